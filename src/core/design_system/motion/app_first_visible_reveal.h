#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

namespace vevuvi {

class AppMotionController;
class AppMotionEffect;
class AppMotionSessionScope;
class AppMotionVisitRegistry;

// A gentle entrance the first time a place of the interface is seen in a session: the
// child rises from `beginOffset` and fades in from `beginOpacity`. The place is named by
// a context key claimed in the session's visit registry; without a session scope each
// instance plays at most once. A reveal built off screen, or while the window is in the
// background, waits until it is visible before it spends its key.
class AppFirstVisibleReveal : public QWidget {
    Q_OBJECT

public:
    struct Options {
        std::chrono::milliseconds delay{0};
        std::chrono::milliseconds duration{260};
        QPointF beginOffset{0.0, 8.0};
        double beginOpacity = 0.94;
    };

    AppFirstVisibleReveal(QString contextKey, QWidget *child, QWidget *parent = nullptr);
    AppFirstVisibleReveal(QString contextKey, QWidget *child, Options options, QWidget *parent = nullptr);
    ~AppFirstVisibleReveal() override;

    const QString &contextKey() const noexcept { return _contextKey; }
    // A new key starts over: unresolved, at rest, and resolves again when visible.
    void setContextKey(QString contextKey);
    const Options &options() const noexcept { return _options; }
    QWidget *child() const noexcept { return _child; }

    bool isResolved() const noexcept { return _resolved; }
    bool isAnimating() const noexcept { return _animating; }
    // 0 … 1 through the movement (1 at rest).
    double progress() const;
    double shownOpacity() const;
    QPointF shownOffset() const;

    // The driver, running 0 → 1 over delay + duration during a reveal.
    AppMotionController *driver() const noexcept { return _driver; }

    // Looks again at visibility, the registry in scope and the motion settings.
    void dependenciesChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    void resolveIfVisible();
    void reset();
    void applyFrame();
    void watchScope();

    QString _contextKey;
    Options _options;
    QPointer<QWidget> _child;
    AppMotionController *_driver;
    AppMotionEffect *_effect;
    bool _resolved = false;
    bool _animating = false;
    bool _locallyClaimed = false;
    QPointer<AppMotionVisitRegistry> _registry;
    bool _seenRegistry = false;
    QPointer<AppMotionSessionScope> _watchedScope;
};

} // namespace vevuvi
