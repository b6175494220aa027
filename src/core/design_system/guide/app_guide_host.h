#pragma once

#include "core/guides/app_guide_controller.h"
#include "core/shared/broadcast.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppGuideScope;
class Timer;
class TimerSource;
struct AppGuideDefinition;

namespace guide_detail {
class GuideOverlay;
}

// What the user answered to an offer of a tour.
enum class GuideOfferDecision { start, later, dismissForever };

struct AppGuideHostOptions {
    // Offer the main tour (also needs "main_shell" among the handled ids).
    bool offerMainTour = false;
    // A tour to offer once the host has first been shown.
    std::optional<QString> firstVisitGuideId;
    // The tours this host runs; requests for any other id are ignored.
    QSet<QString> handledGuideIds;
    // Run before a tour starts (the shell switches to the tab that holds its elements).
    std::function<QCoro::Task<void>(const AppGuideDefinition &)> prepare;
    // The host deletes the controller when it goes.
    bool ownsController = false;
    // The waits and frames; a Qt timer source of the host's own when none is given.
    std::shared_ptr<TimerSource> timers;
};

// Hosts guided tours around its child: offers the main tour 450 ms and its first-visit tour
// 760 ms after it is first shown, answers the command bus's offer and replay requests for the
// tours it handles, and while a tour runs lays the spotlight overlay over the window (a
// non-modal layer of the overlay host). Views below reach the controller through scope().
class AppGuideHost : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds frame{16};
    static constexpr std::chrono::milliseconds mainTourOfferDelay{450};
    static constexpr std::chrono::milliseconds featureOfferDelay{760};
    static constexpr int routeWaitFrames = 90;

    AppGuideHost(AppGuideController *controller, QWidget *child, AppGuideHostOptions options,
                 QWidget *parent = nullptr);
    ~AppGuideHost() override;

    AppGuideController *controller() const;
    // Moves to another controller (the old one is deleted when this host owned it).
    void setController(AppGuideController *controller);
    AppGuideScope *scope() const noexcept { return _scope; }
    QWidget *child() const noexcept { return _child; }
    // Puts the hosted content in place (deleting the previous one); content built after the
    // host can reach scope().
    void setChild(QWidget *child);
    const AppGuideHostOptions &options() const noexcept { return _options; }

    bool isOfferOpen() const noexcept { return _offerOpen; }
    // The tour the open offer is for; empty while none is open.
    const QString &offeredGuideId() const noexcept { return _offeredGuideId; }
    // Takes the open offer away, as "later": its page is no longer the one shown. The offer
    // also goes by itself when a page comes over the host's page or the host is hidden.
    void withdrawOffer();
    // The overlay while a tour runs, else null.
    guide_detail::GuideOverlay *overlay() const;
    // True outside any navigator, else when the navigator says this host's page is current.
    bool isRouteCurrent() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onControllerChanged();
    void dropOverlay();
    void onFeatureRequest(bool replay, const QString &guideId);
    QCoro::Task<void> offerMainTour();
    QCoro::Task<void> offerFeatureGuide(QString guideId);
    QCoro::Task<void> replayGuide(QString guideId);
    QCoro::Task<GuideOfferDecision> showOfferDialog(QString guideId, QString title, QString message);
    void onPageTransition(QWidget *incoming);
    QCoro::Task<bool> waitUntilCurrentRoute();
    QCoro::Task<void> prepare(QString guideId);
    bool handles(const QString &guideId) const { return _options.handledGuideIds.contains(guideId); }

    QPointer<AppGuideController> _controller;
    QWidget *_child;
    AppGuideHostOptions _options;
    std::shared_ptr<TimerSource> _timers;
    AppGuideScope *_scope;
    QPointer<guide_detail::GuideOverlay> _overlay;
    std::unique_ptr<Timer> _mainOfferTimer;
    std::unique_ptr<Timer> _featureOfferTimer;
    Subscription _commands;
    Subscription _requests;
    bool _offerOpen = false;
    QString _offeredGuideId;
    QPointer<QWidget> _offerDialog;
    QMetaObject::Connection _transitions;
    bool _shownOnce = false;
};

} // namespace vevuvi
