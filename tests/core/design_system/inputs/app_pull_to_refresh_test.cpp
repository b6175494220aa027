/*
 * Drives a pull-to-refresh widget with synthetic wheel, mouse and shortcut events and checks when
 * its refresh callback starts and ends. The fixture's callback counts itself in `refreshes`, then
 * suspends on a copy of `gate`, so a refresh keeps running until a test completes that future.
 * Events are sent straight to the viewport, so the expectations can follow each call without
 * pumping the event loop. The last test uses no fixture and destroys the widget and its scroll
 * area in both orders.
 */
#include "core/design_system/inputs/app_pull_to_refresh.h"

#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/shared/shared_future.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi {
namespace {

// A tall page in a scroll area whose refresh waits for the test's gate.
class AppPullToRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is a value member and owns the scroll area through Qt's parent link, so the
        // raw pointers of the fixture are never deleted by hand.
        scroll = new QScrollArea(&window);
        scroll->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        pull = new AppPullToRefresh(
            scroll,
            [this]() -> QCoro::Task<void> {
                ++refreshes;
                // The coroutine awaits its own copy, because release() and the early-finish test
                // replace `gate` while a refresh may still be waiting on the old one.
                SharedFuture<void> wait = gate;
                co_await wait;
            },
            content);
        column->addWidget(pull);
        auto *tall = new QWidget(content);
        // Content taller than the 600 pixel area gives the scroll bar a range, without which
        // setValue(200) would stay at 0.
        tall->setMinimumHeight(2000);
        column->addWidget(tall);
        scroll->setWidget(content);
        window.resize(400, 600);
        scroll->resize(400, 600);
        window.show();
    }

    void wheel(int delta)
    {
        // The sign of the vertical angle delta is the direction: 120 is one notch up, -120 one
        // notch down.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &event);
    }

    // Sends a press, a single move and a release, taking the pointer from y = 20 to y = 20 +
    // distance. The move names no changed button but holds the left one, as Qt reports a real
    // drag; the release names the left button and holds none.
    void drag(int distance)
    {
        QWidget *viewport = scroll->viewport();
        const QPointF from(50, 20);
        const QPointF to(50, 20 + distance);
        QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }

    void release()
    {
        // The new gate is in place before the old one completes, since completing resumes the
        // waiting refresh at once. A refresh started after this call waits on the new gate.
        SharedFuture<void> done = std::exchange(gate, SharedFuture<void>());
        done.complete();
    }

    QWidget window;
    QScrollArea *scroll = nullptr;
    AppPullToRefresh *pull = nullptr;
    SharedFuture<void> gate;
    int refreshes = 0;
};

TEST_F(AppPullToRefreshTest, AWheelTurnUpAtTheTopRefreshesOnceUntilTheRefreshEnds)
{
    EXPECT_FALSE(pull->isVisible());
    wheel(120);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(pull->isRefreshing());
    EXPECT_TRUE(pull->isVisible());
    EXPECT_TRUE(pull->indicator()->isBusy());
    // A second pull while one runs starts nothing.
    wheel(120);
    // Emitting the signal by hand runs the connected slots without depending on key delivery or an
    // active window.
    Q_EMIT pull->shortcut()->activated();
    EXPECT_EQ(refreshes, 1);
    release();
    EXPECT_FALSE(pull->isRefreshing());
    EXPECT_FALSE(pull->isVisible());
    EXPECT_FALSE(pull->indicator()->isBusy());

    // Down, or up below the top, pulls nothing.
    wheel(-120);
    scroll->verticalScrollBar()->setValue(200);
    wheel(120);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(AppPullToRefreshTest, F5RefreshesOnlyWhileTheScrollAreaIsShown)
{
    Q_EMIT pull->shortcut()->activated();
    EXPECT_EQ(refreshes, 1);
    release();
    scroll->hide();
    // The signal is emitted although the area is hidden, so an unchanged count shows that the pull
    // itself checks visibility, not that Qt held the key back.
    Q_EMIT pull->shortcut()->activated();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(pull->isRefreshing());
}

TEST_F(AppPullToRefreshTest, ADragPastThePullDistanceRefreshes)
{
    // The limit is inclusive: one pixel short does nothing, the exact distance refreshes.
    drag(AppPullToRefresh::pullDistance - 1);
    EXPECT_EQ(refreshes, 0);
    drag(AppPullToRefresh::pullDistance);
    EXPECT_EQ(refreshes, 1);
    release();
}

TEST_F(AppPullToRefreshTest, FinishEndsEarlyAndAnOldRefreshDoesNotEndALaterOne)
{
    // This copy shares its state with the future the first refresh awaits, so that refresh can
    // still be completed after `gate` has been replaced.
    SharedFuture<void> first = gate;
    wheel(120);
    pull->finish();
    EXPECT_FALSE(pull->isRefreshing());
    gate = SharedFuture<void>();
    wheel(120);
    EXPECT_EQ(refreshes, 2);
    // Only now does the first refresh resume, after finish() already ended it for the widget. The
    // busy state belongs to the second refresh by then and must stay until release().
    first.complete();
    EXPECT_TRUE(pull->isRefreshing());
    release();
    EXPECT_FALSE(pull->isRefreshing());
}

TEST(AppPullToRefresh, OutlivedByItsScrollAreaAndOutlivingIt)
{
    {
        QScrollArea scroll;
        auto *pull = new AppPullToRefresh(&scroll, {});
        delete pull;
        // The shortcut is looked for among the scroll area's children, so one left behind by the
        // deleted widget would be counted here.
        EXPECT_EQ(scroll.findChildren<QShortcut *>().size(), 0);
    }
    auto scroll = std::make_unique<QScrollArea>();
    AppPullToRefresh pull(scroll.get(), {});
    // With the area gone, shortcut() must read as null and not as a dangling pointer, and
    // refresh() must stay callable, even with the empty callback given here.
    scroll.reset();
    EXPECT_EQ(pull.shortcut(), nullptr);
    EXPECT_NO_THROW(pull.refresh());
}

} // namespace
} // namespace vevuvi
