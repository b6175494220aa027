/*
 * Checks the path of a message from the feedback calls through the controller to the pill that
 * draws it. The controller tests move time with advance and count notifications, which shows when
 * a message is dropped, replaced or expires. The host tests build a window around an
 * AppFeedbackHost and compare the pill's rectangle as footers, bars, dialogs and guides come and
 * go. The last tests drive the pill directly: its morph between two states at chosen moments, and
 * how it cuts or wraps text. Motion policy is static state, so tests that depend on it set it
 * before they build or change a pill.
 */
#include "core/design_system/feedback/app_dynamic_island.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "feedback_fixture.h"
#include "support/persian_text.h"
#include "support/widget_events.h"

#include <QHBoxLayout>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using Tone = AppDynamicIslandTone;

class FeedbackController : public testing::FeedbackTest {};

// The window runs from the message that was shown, not from the one that was dropped. The third
// call comes at 3000 + 6000 = 9000 ms: past 8 s from the first, but just 6 s after the dropped
// second.
TEST_F(FeedbackController, KeyWithADedupeWindowDropsANewTextInsideItAndShowsOneAfter)
{
    AppFeedback::show(u"اول"_s, {.duration = 0ms, .feedbackKey = u"K"_s, .dedupeWindow = 8s});
    advance(3000);
    // The key is compared without its surrounding spaces, so this one counts as the same key.
    AppFeedback::show(u"دوم"_s, {.duration = 0ms, .feedbackKey = u" K "_s, .dedupeWindow = 8s});
    EXPECT_EQ(shown(), u"اول"_s);
    advance(6000);
    AppFeedback::show(u"سوم"_s, {.duration = 0ms, .feedbackKey = u"K"_s, .dedupeWindow = 8s});
    EXPECT_EQ(shown(), u"سوم"_s);
    // Without a window both are shown.
    AppFeedback::show(u"چهارم"_s, {.feedbackKey = u"L"_s});
    // The same key with a new text and no window replaces the message at once.
    AppFeedback::show(u"پنجم"_s, {.feedbackKey = u"L"_s});
    EXPECT_EQ(shown(), u"پنجم"_s);
}

TEST_F(FeedbackController, SameKeyAndTextNeitherNotifiesNorExtendsTheMessage)
{
    AppFeedback::show(u"ذخیره شد"_s, {.feedbackKey = u"save"_s});
    EXPECT_EQ(notifications, 1);
    advance(1000);
    AppFeedback::show(u"ذخیره شد"_s, {.feedbackKey = u"save"_s});
    EXPECT_EQ(notifications, 1);
    // A message lives 2200 + 420 = 2620 ms here. This brings the clock to 2619 counted from the
    // first call; had the repeat at 1000 extended it, the message would still be up one
    // millisecond later.
    advance(2200 + 420 - 1000 - 1);
    EXPECT_EQ(shown(), u"ذخیره شد"_s);
    advance(1);
    EXPECT_FALSE(controller->currentItem());
    // One notification for showing and one for going; the repeat added none.
    EXPECT_EQ(notifications, 2);
}

TEST_F(FeedbackController, BlankMessagesZeroDurationsAndDismissKeys)
{
    AppFeedback::show(u"پیام"_s, {.duration = 0ms, .feedbackKey = u"a"_s});
    // Spaces alone count as no message, so the one on screen is not replaced by an empty pill.
    AppFeedback::show(u"   "_s);
    EXPECT_EQ(shown(), u"پیام"_s);
    // A duration of zero means no expiry: a minute later the message is still there until it is
    // dismissed.
    advance(60000);
    EXPECT_EQ(shown(), u"پیام"_s);
    // A key that does not match the current message leaves it alone; a call without a key
    // dismisses whatever is showing.
    AppFeedback::dismiss(u"b"_s);
    EXPECT_EQ(shown(), u"پیام"_s);
    AppFeedback::dismiss();
    EXPECT_FALSE(controller->currentItem());
}

TEST_F(FeedbackController, StatusChangeUnderAMessageWaitsForIt)
{
    AppFeedback::show(u"در حال ذخیره"_s);
    const int before = notifications;
    controller->setPersistent(u"cloud_off_rounded"_s, u"آفلاین"_s, false, Tone::offline);
    // The new status is stored silently, since what is visible has not changed yet.
    EXPECT_EQ(notifications, before);
    EXPECT_EQ(controller->visibleItem().message, u"در حال ذخیره"_s);
    // The call gave no options, so being busy follows from the text itself.
    EXPECT_TRUE(controller->visibleItem().busy);
    // The same 2620 ms lifetime; after it the visible item falls back to the standing status, now
    // the one set meanwhile.
    advance(2620);
    EXPECT_EQ(controller->visibleItem().message, u"آفلاین"_s);
    EXPECT_EQ(controller->visibleItem().tone, Tone::offline);
    // The same status again notifies nothing.
    const int after = notifications;
    controller->setPersistent(u"cloud_off_rounded"_s, u"آفلاین"_s, false, Tone::offline);
    EXPECT_EQ(notifications, after);
}

TEST_F(FeedbackController, SnackBarTextTwiceWithin450MsShowsOnceAndItsActionOnlyWithACallback)
{
    // The messenger is usable without a widget to look it up from.
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(nullptr);
    messenger.showSnackBar({.text = u"  "_s});
    EXPECT_EQ(notifications, 0);
    messenger.showSnackBar({.text = u"پیام قدیمی"_s, .actionLabel = u"برگرد"_s});
    // A label without a callback would be a button that does nothing, so the label is dropped.
    EXPECT_FALSE(controller->currentItem()->actionLabel);
    // A snack bar carries no key of its own here; the messenger gives it one with this prefix.
    EXPECT_TRUE(controller->currentItem()->feedbackKey->startsWith(u"legacy:"_s));
    messenger.hideCurrentSnackBar();
    advance(200);
    // 200 ms after the first showing. The text is dropped although the first message is already
    // hidden, so the repeat check does not depend on what is on screen.
    messenger.showSnackBar({.text = u"پیام قدیمی"_s});
    EXPECT_FALSE(controller->currentItem());
    // Now 500 ms after the first showing and 300 after the dropped one: shown again, so a dropped
    // repeat does not restart the 450 ms.
    advance(300);
    bool ran = false;
    messenger.showSnackBar({.text = u"پیام قدیمی"_s, .actionLabel = u"برگرد"_s, .onAction = [&] { ran = true; }});
    ASSERT_TRUE(controller->currentItem());
    EXPECT_EQ(controller->currentItem()->actionLabel, u"برگرد"_s);
}

// A message number tells two equal texts apart: a new number is a new event and gets through
// inside the repeat window, the same number is one message delivered twice.
TEST_F(FeedbackController, TheSameFailureTwiceIn100Ms_ShowsTwiceUnderNewMessageNumbers_OnceUnderOne)
{
    const AppFeedbackMessenger messenger = AppFeedbackMessenger::of(nullptr);
    const QString failure = u"ذخیره ممکن نشد"_s;
    messenger.showSnackBar({.text = failure, .messageNumber = 1});
    EXPECT_EQ(notifications, 1);
    advance(100);
    messenger.showSnackBar({.text = failure, .messageNumber = 2});
    EXPECT_EQ(notifications, 2) << "a second failure is told while the first is still up";
    EXPECT_EQ(shown(), failure);
    // It lives its own time from the second showing.
    advance(4000 + 420 - 1);
    // A snack bar lives 4000 + 420 ms here, counted from the second showing at 100 ms. On the
    // first one's time it would have been gone 100 ms earlier.
    EXPECT_EQ(shown(), failure);
    advance(1);
    EXPECT_FALSE(controller->currentItem());

    // The same number again is the same message: shown once.
    messenger.showSnackBar({.text = failure, .messageNumber = 3});
    advance(100);
    messenger.showSnackBar({.text = failure, .messageNumber = 3});
    // Shown, shown again, expired, shown under number 3: that makes four, and the repeat under
    // number 3 adds nothing.
    EXPECT_EQ(notifications, 4);
}

// The icon is part of the input, since the tone is inferred from the text and the icon together.
struct ToneCase {
    QString message;
    QString icon;
    Tone tone;
};

class ToneInference : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneInference, FirstMatchingWordListWins)
{
    EXPECT_EQ(AppFeedback::inferTone(GetParam().message, GetParam().icon), GetParam().tone);
}

// Order matters where a text fits two lists: the second row holds both an error word and the saved
// wording, and error wins. Two rows drop the zero-width non-joiners, which must not change the
// tone. A text that matches nothing ends as info.
INSTANTIATE_TEST_SUITE_P(Words, ToneInference,
                         ::testing::Values(ToneCase{u"در حال ذخیره"_s, u"info_outline_rounded"_s, Tone::loading},
                                           ToneCase{u"خطا: ذخیره شد"_s, u"info_outline_rounded"_s, Tone::error},
                                           ToneCase{u"عنوان را وارد کنید"_s, u"info_outline_rounded"_s, Tone::warning},
                                           ToneCase{u"به‌روزرسانی شد"_s, u"info_outline_rounded"_s,
                                                    Tone::success},
                                           ToneCase{withoutNonJoiners(u"به‌روزرسانی شد"_s),
                                                    u"info_outline_rounded"_s, Tone::success},
                                           ToneCase{withoutNonJoiners(u"نمی‌تواند خالی باشد"_s),
                                                    u"info_outline_rounded"_s, Tone::warning},
                                           ToneCase{u"تمام"_s, u"done_rounded"_s, Tone::success},
                                           ToneCase{u"سلام"_s, u"info_outline_rounded"_s, Tone::info}));

// The three numbers are the distance from the right edge, the distance from the bottom and the
// greatest width of the pill.
TEST(FeedbackPlacement, CornerAndWidthFollowTheWindowClass)
{
    EXPECT_EQ(AppFeedbackHost::placementFor(390, 0), (AppFeedbackPlacement{14, 92, 360}));
    // In a narrow window the bottom inset is added to the distance: 92 + 20 = 112.
    EXPECT_EQ(AppFeedbackHost::placementFor(390, 20), (AppFeedbackPlacement{14, 112, 360}));
    // The width gives way below 360 when the window is too narrow for it.
    EXPECT_EQ(AppFeedbackHost::placementFor(200, 0), (AppFeedbackPlacement{14, 92, 180}));
    // In a wider window the same inset of 20 leaves the distance at 18.
    EXPECT_EQ(AppFeedbackHost::placementFor(800, 20), (AppFeedbackPlacement{20, 18, 360}));
    EXPECT_EQ(AppFeedbackHost::placementFor(1300, 0), (AppFeedbackPlacement{20, 18, 360}));
}

class FeedbackHostTest : public testing::FeedbackTest {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the policy is changed and put back
        // while the base fixture is set up.
        FeedbackTest::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        // With reduced motion the pill is in its final place and state straight after a change, so
        // the tests can read its geometry without waiting for a morph.
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        AppMotionPolicy::setPlatformReduceMotion(false);
        FeedbackTest::TearDown();
    }
};

// A footer at the start edge (the expanded sidebar's toggle and signed-in name) keeps the
// pill in its corner but lifted over it, and lets it down again when it goes.
TEST_F(FeedbackHostTest, PillIsLiftedOverAStartEdgeFooter)
{
    QWidget window;
    auto *host = new AppFeedbackHost(new QWidget, controller, &window);
    window.resize(1280, 720);
    host->resize(1280, 720);
    window.show();
    host->placeIsland();
    // The margin is 18, and one more pixel goes because QRect::bottom() and right() name the last
    // pixel inside: 720 - 18 - 1 = 701.
    EXPECT_EQ(host->island()->geometry().bottom(), 720 - 18 - 1);

    AppSystemInsets::setStartFooter(&window, 84);
    // The footer's 84 and a gap of 8 replace the margin of 18, so the bottom edge moves from 701
    // to 627. The test does not call placeIsland again: the host has to follow the footer by
    // itself.
    EXPECT_EQ(host->island()->geometry().bottom(), 720 - 84 - 8 - 1);
    EXPECT_EQ(host->island()->geometry().right(), 1280 - 20 - 1);
    AppSystemInsets::setStartFooter(&window, 0);
    EXPECT_EQ(host->island()->geometry().bottom(), 720 - 18 - 1);
}

// A page's fixed bottom bar (the workout's finish button) and its floating button stay
// uncovered: the standing status and a message sit above them, at every window class, and the
// pill comes down again when the page goes.
TEST_F(FeedbackHostTest, PillStaysAboveAPagesBottomBarAndFloatingButton)
{
    // One wide and one phone-sized window, since the pill's margins differ between them.
    for (const QSize size : {QSize(1280, 720), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        QWidget window;
        auto *pages = new QWidget;
        auto *host = new AppFeedbackHost(pages, controller, &window);
        window.resize(size);
        host->resize(size);
        window.show();
        host->placeIsland();
        // The pill's place with no page over the stack, kept to compare with once the page has
        // gone.
        const QRect free = host->island()->geometry();

        // A bar with its own children, as a page's bar has.
        auto *bar = new QWidget;
        bar->setFixedHeight(120);
        (new QHBoxLayout(bar))->addWidget(new QWidget);
        auto *fab = new QWidget;
        fab->setFixedSize(120, 56);
        AppScaffoldOptions options;
        options.bottomBar = bar;
        options.floatingButton = fab;
        auto *page = new AppScaffold(new QWidget, options, pages);
        // The page stack here is a plain widget without a layout, so the page is given its size by
        // hand.
        page->setGeometry(pages->rect());
        page->show();
        // Lets pending layout and other posted events run, so the bar and the button have their
        // places before the pill is compared with them.
        QApplication::processEvents();
        // The bar and the button sit inside the page, so their rectangles are taken into the
        // host's coordinates before they are compared with the pill's.
        const auto clear = [&](const char *what) {
            SCOPED_TRACE(what);
            const QRect pill = host->island()->geometry();
            for (QWidget *part : {bar, fab}) {
                const QRect rect(part->mapTo(host, QPoint()), part->size());
                EXPECT_FALSE(rect.intersects(pill)) << part->metaObject()->className();
            }
            // Lifting the pill must not push it out through the top of the window.
            EXPECT_GE(pill.top(), 0);
        };
        clear("standing status");
        AppFeedback::show(u"تمرین ثبت شد"_s);
        clear("message");
        // Brings back the standing status, so the comparison with the first geometry is between
        // pills with the same content.
        controller->dismiss();

        page->hide();
        QApplication::processEvents();
        EXPECT_EQ(host->island()->geometry(), free);
    }
}

// A page that, on its way out as the window closes, posts a message and withdraws its footer
// from the window, as the shell's pages do.
class LeavingPage final : public QWidget {
public:
    // Neither pointer is owned; the controller and the list must both outlive the page, because
    // the destructor uses them.
    LeavingPage(AppFeedbackController *controller, QStringList *seen) : _controller(controller), _seen(seen) {}
    ~LeavingPage() override
    {
        // The cast works while the parent is still a whole AppFeedbackHost. If the page were
        // deleted from the QWidget or QObject destructor instead, the host's own part would be
        // gone, the cast would give nullptr and nothing would be recorded.
        AppFeedbackHost *host = qobject_cast<AppFeedbackHost *>(parentWidget());
        AppSystemInsets::setStartFooter(window(), 0);
        _controller->show(u"خداحافظ"_s);
        // Reads the text back from the pill rather than from the controller, which proves that the
        // notification still reached the host.
        if (host)
            _seen->append(host->island()->toState().message);
    }

private:
    AppFeedbackController *_controller;
    QStringList *_seen;
};

// The window goes with its pages: they leave while the host is still whole, so what they do on
// the way out reaches a live pill, and nothing reaches the host once it is gone.
TEST_F(FeedbackHostTest, ClosingTheWindow_PagesLeaveWhileTheHostIsWhole)
{
    QStringList seen;
    // Held by a pointer so the test can destroy the window, and with it the host and page, at a
    // chosen moment while the controller lives on.
    auto window = std::make_unique<QWidget>();
    window->resize(1280, 720);
    auto *host = new AppFeedbackHost(new LeavingPage(controller.get(), &seen), controller, window.get());
    host->resize(1280, 720);
    window->show();
    AppSystemInsets::setStartFooter(window.get(), 84);
    window.reset();
    // Exactly one entry: the page left once, and its host was whole when it did.
    EXPECT_EQ(seen, QStringList{u"خداحافظ"_s});

    // The controller outlives the window and its host.
    controller->show(u"بعدی"_s);
    // This call comes after the host is gone, so the controller must no longer notify it.
    EXPECT_EQ(shown(), u"بعدی"_s);
}

// A host moved to another window forgets the first, even when that window is gone first.
TEST_F(FeedbackHostTest, HostMovedToAnotherWindow_FollowsTheNewWindowsFooter)
{
    auto first = std::make_unique<QWidget>();
    QWidget second;
    first->resize(1280, 720);
    second.resize(1280, 720);
    auto *host = new AppFeedbackHost(new QWidget, controller, first.get());
    host->resize(1280, 720);
    first->show();
    host->setParent(&second);
    // The host has been moved out by now, so it survives its first window; its ties to that window
    // must not.
    first.reset();
    second.show();
    // QWidget::setParent hides the widget it moves, so showing the new window is not enough.
    host->show();

    AppSystemInsets::setStartFooter(&second, 84);
    // 627 as in the footer test, this time from the second window's footer.
    EXPECT_EQ(host->island()->geometry().bottom(), 720 - 84 - 8 - 1);
}

TEST_F(FeedbackHostTest, PillSitsAtTheBottomRightAndATapDismissesThenRunsTheAction)
{
    QWidget window;
    AppSystemInsets::setBottom(&window, 20);
    auto *host = new AppFeedbackHost(new QWidget, controller, &window);
    window.resize(390, 844);
    host->resize(390, 844);
    window.show();
    host->placeIsland();
    const QRect pill = host->island()->geometry();
    EXPECT_EQ(pill.right(), 390 - 14 - 1);
    // The distance of 112 is 92 plus the bottom inset of 20 set on the window before the host was
    // built.
    EXPECT_EQ(pill.bottom(), 844 - 112 - 1);
    EXPECT_GE(pill.height(), 36);
    EXPECT_EQ(host->island()->toState().message, u"آنلاین"_s);
    // The standing status is not announced to assistive technology; the message shown below is,
    // once.
    EXPECT_FALSE(host->island()->isLiveRegion());

    int runs = 0;
    AppFeedback::show(u"حذف شد"_s, {.actionLabel = u"برگرداندن"_s, .onAction = [&] {
                                        // Checked inside the callback because the order matters:
                                        // the message is already dismissed when the action runs,
                                        // so an action can show a new message without losing it to
                                        // that dismissal.
                                        EXPECT_FALSE(controller->currentItem());
                                        ++runs;
                                    }});
    EXPECT_TRUE(host->island()->isLiveRegion());
    EXPECT_EQ(host->island()->announcementCount(), 1);
    EXPECT_LE(host->island()->width(), 360);
    testing::clickWidget(host->island());
    // Also proves that the check inside the callback was reached.
    EXPECT_EQ(runs, 1);
}

// The standing status gives way to whatever opens over the window: a dialog on the page stack's
// host below it, and a guide's layer; it comes back in the same place when they close. A
// message shown meanwhile is not held back.
TEST_F(FeedbackHostTest, StandingStatusYieldsUnderADialogOrAGuideAndKeepsItsPlaceOtherwise)
{
    QWidget window;
    // The page stack is an overlay host of its own, below the feedback host, so a dialog pushed on
    // it is not on the window's host.
    auto *pages = new OverlayHost;
    pages->setContent(new QWidget);
    auto *host = new AppFeedbackHost(pages, controller, &window);
    window.resize(1280, 720);
    host->resize(1280, 720);
    window.show();
    host->placeIsland();
    const QRect place = host->island()->geometry();
    ASSERT_TRUE(host->island()->isVisible());

    OverlaySurface *dialog = pages->push(new QWidget, {});
    EXPECT_FALSE(host->island()->isVisible());
    AppFeedback::show(u"ذخیره شد"_s);
    EXPECT_TRUE(host->island()->isVisible()) << "a message still shows over the dialog";
    controller->dismiss();
    // The message gave way to the standing status, which still has to stay hidden because the
    // dialog is open.
    EXPECT_FALSE(host->island()->isVisible());
    dialog->close({});
    EXPECT_TRUE(host->island()->isVisible());
    EXPECT_EQ(host->island()->geometry(), place);

    // A layer (a guide's steps) on the window's own host.
    auto *guide = new QWidget;
    OverlayHost::of(&window)->addLayer(guide);
    EXPECT_FALSE(host->island()->isVisible());
    // The guide goes by being deleted, with no call to the host, so the host has to notice the
    // removal of a layer by itself.
    delete guide;
    EXPECT_TRUE(host->island()->isVisible());
    EXPECT_EQ(host->island()->geometry(), place);
}

// The icon is the same in all states built here, so two of them differ in message, tone or busy
// alone.
IslandVisualState state(const QString &message, Tone tone, bool busy = false)
{
    return {message, u"info_outline_rounded"_s, tone, std::nullopt, {}, busy};
}

TEST(IslandMorph, ChannelsAtKeyMoments)
{
    const IslandVisualState from = state(u"قبلی"_s, Tone::info);
    const IslandVisualState to = state(u"بعدی"_s, Tone::loading, true);
    // What is expected at moment t, which runs from 0 to 1; an empty bar means that the frame has
    // no busy bar at all.
    struct Row {
        double t;
        bool showsTo;
        double textWidth, textOpacity, textOffset, iconOpacity, iconScale;
        std::optional<double> bar;
    };
    // Cubic ease-out, 1 - (1 - x)^3, at x = 0.2 / 0.23: about 0.998, so the old text is almost
    // fully closed.
    const double e02 = 1 - std::pow(1 - 0.2 / 0.23, 3);
    // The old content folds up first and the new one unfolds after the switch, which falls between
    // 0.2 and 0.31. At 0.5 the new text has about 0.56 of its width yet is still invisible, while
    // the icon is nearly at full size: 0.12 + 0.88 * 0.994, about 0.995.
    const Row rows[] = {
        {0.0, false, 1, 1, 0, 1, 1, std::nullopt},
        {0.2, false, 1 - e02, 0, -4, 1 - (1 - std::pow(1 - 0.1 / 0.15, 3)), 1 - 0.88 * e02, std::nullopt},
        {0.31, true, 0, 0, 7, 0, 0.12, 0.0},
        {0.5, true, 1 - std::pow(1 - 0.07 / 0.29, 3), 0, 7, 1 - std::pow(0.1, 3),
         0.12 + 0.88 * (1 - std::pow(1 - 0.18 / 0.22, 3)), 0.0},
        {1.0, true, 1, 1, 0, 1, 1, 1.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.t);
        // frameAt computes a frame from its arguments alone, so no widget or running animation is
        // needed.
        const IslandFrame f = AppDynamicIsland::frameAt(row.t, from, to);
        EXPECT_EQ(f.showsTo, row.showsTo);
        EXPECT_NEAR(f.textWidth, row.textWidth, 1e-9);
        EXPECT_NEAR(f.textOpacity, row.textOpacity, 1e-9);
        EXPECT_NEAR(f.textOffset, row.textOffset, 1e-9);
        EXPECT_NEAR(f.iconOpacity, row.iconOpacity, 1e-9);
        EXPECT_NEAR(f.iconScale, row.iconScale, 1e-9);
        EXPECT_EQ(f.busyBar.has_value(), row.bar.has_value());
        // The line above already reports a bar that is present on one side alone; this guard keeps
        // the optionals from being read when empty.
        if (f.busyBar && row.bar) {
            EXPECT_NEAR(*f.busyBar, *row.bar, 1e-9);
        }
    }
    // The dot covers the gap while the content is exchanged: about 0.98 at 0.2, and gone again at
    // the end.
    EXPECT_NEAR(AppDynamicIsland::frameAt(0.2, from, to).dotOpacity, 1 - std::pow(1 - 0.1 / 0.14, 3), 1e-9);
    EXPECT_NEAR(AppDynamicIsland::frameAt(1.0, from, to).dotOpacity, 0, 1e-9);
}

TEST(IslandMorph, AChangeBeforeTheSwitchKeepsTheContentStillOnScreen)
{
    // Reduced motion has to be off, since the test needs a morph that runs; following the
    // application state is off so that an inactive window does not decide it.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::setPlatformReduceMotion(false);
    QWidget window;
    auto *island = new AppDynamicIsland(&window);
    window.show();
    island->setState(state(u"الف"_s, Tone::info));
    island->setState(state(u"ب"_s, Tone::success));
    ASSERT_TRUE(island->morph()->isAnimating());
    // The animation's time is set by hand, so the moment of the interruption does not depend on
    // the clock.
    island->morph()->animation()->setCurrentTime(100); // t ≈ 0.24
    island->setState(state(u"پ"_s, Tone::error));
    // The switch had not come yet, so the second state was never on screen and is skipped: the
    // morph starts again from the first.
    EXPECT_EQ(island->fromState().message, u"الف"_s);
    EXPECT_EQ(island->toState().message, u"پ"_s);
    island->morph()->animation()->setCurrentTime(300); // t ≈ 0.71
    island->setState(state(u"ت"_s, Tone::warning));
    // After the switch the third state is what the user sees, so it becomes the new starting
    // point.
    EXPECT_EQ(island->fromState().message, u"پ"_s);
    // A state that looks the same replaces the target without a new morph.
    island->morph()->jumpToEnd();
    island->setState(state(u"ت"_s, Tone::warning));
    EXPECT_FALSE(island->morph()->isAnimating());
    AppMotionPolicy::setPlatformReduceMotion(true);
}

TEST(IslandMessage, ALongMessageIsCutToOneLineUnlessItWraps)
{
    AppMotionPolicy::setFollowApplicationState(false);
    // States take effect without a morph, so sizeHint and the drawn text are final right after
    // setState.
    AppMotionPolicy::setPlatformReduceMotion(true);
    QWidget window;
    auto *island = new AppDynamicIsland(&window);
    window.show();
    const QString longText =
        u"لازم نیست همه‌چیز را همین امشب حل کنی. فقط یک تصمیم کوچک برای فردا کافی است."_s;
    island->setState(state(longText, Tone::info));
    const QSize oneLine = island->sizeHint();
    // drawnMessage gives the text as it is painted, which here is the message cut to the room of
    // one line.
    EXPECT_NE(island->drawnMessage(), longText);
    EXPECT_TRUE(island->drawnMessage().endsWith(u'…')) << island->drawnMessage().toStdString();
    // A cut message uses the full width allowed before it loses any text.
    EXPECT_EQ(oneLine.width(), AppDynamicIsland::maxWidth);

    IslandVisualState whole = state(longText, Tone::info);
    whole.wraps = true;
    island->setState(whole);
    EXPECT_EQ(island->drawnMessage(), longText);
    const QSize wrapped = island->sizeHint();
    // Wrapping keeps the same width limit and grows downwards instead.
    EXPECT_GT(wrapped.height(), oneLine.height());
    EXPECT_LE(wrapped.width(), AppDynamicIsland::maxWidth);
    // A narrower bound takes more lines.
    island->setMaximumPillWidth(200);
    EXPECT_GT(island->sizeHint().height(), wrapped.height());
    EXPECT_LE(island->sizeHint().width(), 200);
    // The bound stays on the pill between states, so it is put back before the short text is
    // measured.
    island->setMaximumPillWidth(AppDynamicIsland::maxWidth);

    // A text that fits keeps the one-line pill, wrapping or not.
    IslandVisualState shortText = state(u"ذخیره شد."_s, Tone::success);
    shortText.wraps = true;
    island->setState(shortText);
    EXPECT_EQ(island->drawnMessage(), u"ذخیره شد."_s);
    // Allowing the wrap changes nothing while the text fits: the height equals that of the cut
    // one-line pill.
    EXPECT_EQ(island->sizeHint().height(), oneLine.height());
}

} // namespace
} // namespace vevuvi
