#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractScrollArea;
class QShortcut;

namespace vevuvi {

class AppDeferredBusyIndicator;
class TimerSource;

// Pull-to-refresh for a scrolling page. A wheel turn up, or a drag down by `pullDistance`
// with the left button, while the scroll area stands at its top, or F5 in its window while
// it is shown, starts the refresh; a pull while one runs starts nothing. This widget is the
// busy row the owner places above the content: shown with its deferred busy indicator until
// the refresh's task ends or finish() is called.
class AppPullToRefresh final : public QWidget {
    Q_OBJECT

public:
    using Refresh = std::function<QCoro::Task<void>()>;
    static constexpr int pullDistance = 72;

    // `timers` (for the indicator's delay) defaults to the event loop's timers.
    AppPullToRefresh(QAbstractScrollArea *scroll, Refresh onRefresh, QWidget *parent = nullptr,
                     std::shared_ptr<TimerSource> timers = nullptr);
    ~AppPullToRefresh() override;

    // Runs the refresh unless one runs already; completes when it has ended.
    QCoro::Task<void> refresh();
    bool isRefreshing() const noexcept { return _refreshing; }
    // Ends the running refresh now (the owner saw the new data arrive).
    void finish();

    AppDeferredBusyIndicator *indicator() const noexcept { return _indicator; }
    QShortcut *shortcut() const;

Q_SIGNALS:
    void refreshStarted();
    void refreshFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atTop() const;
    void start();

    QPointer<QAbstractScrollArea> _scroll;
    // Compared as a plain widget: while the scroll area is being destroyed it is no longer one.
    QPointer<QWidget> _viewport;
    Refresh _onRefresh;
    AppDeferredBusyIndicator *_indicator;
    QPointer<QShortcut> _shortcut;
    bool _refreshing = false;
    int _generation = 0;
    std::optional<double> _dragStartY;
};

} // namespace vevuvi
