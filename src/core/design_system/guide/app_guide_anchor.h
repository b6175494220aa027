#pragma once

#include "core/guides/app_guide_controller.h"
#include "core/guides/app_guide_scope.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

namespace vevuvi {

class Timer;
class TimerSource;

// Marks its child as the element of tour steps with this anchor id: while it exists, the
// child is registered with the anchor registry of the scope's controller (and moved along
// when the scope gets another controller or the id changes).
class AppGuideAnchor : public QWidget {
    Q_OBJECT

public:
    AppGuideAnchor(QString anchorId, AppGuideScope *scope, QWidget *child, QWidget *parent = nullptr);
    ~AppGuideAnchor() override;

    const QString &anchorId() const noexcept { return _anchorId; }
    void setAnchorId(const QString &anchorId);
    QWidget *child() const noexcept { return _child; }
    AppGuideController *controller() const { return _controller.data(); }

private:
    void follow(AppGuideController *controller);
    void registerChild();
    void unregisterChild();

    QString _anchorId;
    QPointer<AppGuideScope> _scope;
    QPointer<AppGuideController> _controller;
    QWidget *_child;
};

// Asks for a feature's tour the first time its page shows with a guide scope present:
// 720 ms later, if it still exists and its page is current (or it is outside any navigator),
// it sends an offer request for the tour on the command bus.
class AppGuideFirstVisitTrigger : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultDelay{720};

    AppGuideFirstVisitTrigger(QString guideId, AppGuideScope *scope, QWidget *child,
                              std::shared_ptr<TimerSource> timers = nullptr,
                              std::chrono::milliseconds delay = defaultDelay, QWidget *parent = nullptr);
    ~AppGuideFirstVisitTrigger() override;

    const QString &guideId() const noexcept { return _guideId; }
    bool isScheduled() const noexcept { return _scheduled; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void maybeSchedule();
    void fire();

    QString _guideId;
    QPointer<AppGuideScope> _scope;
    std::shared_ptr<TimerSource> _timers;
    std::chrono::milliseconds _delay;
    std::unique_ptr<Timer> _timer;
    bool _scheduled = false;
};

} // namespace vevuvi
