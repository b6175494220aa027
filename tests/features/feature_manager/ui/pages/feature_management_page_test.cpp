/*
 * Shows the real feature management page in an overlay host, presses its switches and buttons as a
 * user would, and checks what the page displays and what the bloc behind it saves. A test calls
 * show to build the window and loads features either before or after it, depending on whether the
 * loading view matters. Work that passes through the bloc is awaited with waitIdle, while purely
 * visual changes need only settle. Most tests share the window made by show; the last one uses
 * windows with a status pill instead.
 */
#include "features/feature_manager/ui/pages/feature_management_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/text_helpers.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/feature_manager_bloc_fixture.h"
#include "features/feature_manager/ui/widgets/feature_visibility_tile.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/pill_window.h"
#include "support/widget_events.h"

#include <QApplication>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FeatureManagementPageTest : public testing::FeatureManagerBlocFixture {
protected:
    void SetUp() override
    {
        // The bloc must exist before show can hand it to a page.
        FeatureManagerBlocFixture::SetUp();
        AppMotionPolicy::setFollowApplicationState(false);
        // With motion reduced, views change without running animations that settle would have to
        // outlast. The policy is shared by the whole process, which is why TearDown sets it back.
        AppMotionPolicy::setPlatformReduceMotion(true);
    }
    void TearDown() override
    {
        // Tests that never call show leave the host null. Overlays are dismissed and given time to
        // go before the window is destroyed, and the window goes before the base closes the bloc
        // the page listens to.
        if (host)
            host->dismissAll();
        settle();
        window.reset();
        AppMotionPolicy::setPlatformReduceMotion(false);
        FeatureManagerBlocFixture::TearDown();
    }

    // The returned page and the host belong to the window's widget tree, so both pointers are good
    // only until the window is reset or show is called again.
    FeatureManagementPage *show(int width = 1100)
    {
        window = std::make_unique<QWidget>();
        host = new OverlayHost(window.get());
        window->resize(width, 900);
        // No layout ties the host to the window, so tests that resize the window set this geometry
        // again themselves.
        host->setGeometry(0, 0, width, 900);
        page = new FeatureManagementPage(bloc);
        host->setContent(page);
        window->show();
        settle();
        return page;
    }
    static void settle()
    {
        // Handling one batch of events can post more, such as layout after a state change, hence
        // several passes. It waits for no condition, so use waitIdle when the bloc still has work.
        for (int i = 0; i < 6; ++i)
            QApplication::processEvents();
    }
    void waitIdle()
    {
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->pendingEvents() == 0; }));
        settle();
    }
    // Null when no overlay is open; call show first, as the host is used unchecked.
    AppDialog *dialog() const { return host->topSurface() ? host->topSurface()->findChild<AppDialog *>() : nullptr; }
    // Presses the dialog's button with that label.
    void answer(const QString &label)
    {
        ASSERT_TRUE(dialog());
        for (AppButton *button : dialog()->findChildren<AppButton *>()) {
            // Compared by helper and not by ==, so differences in how the same Persian text is
            // written do not hide the button.
            if (samePersianText(button->text(), label)) {
                button->click();
                waitIdle();
                // Return at once: the click can close the dialog and delete the buttons still left
                // in the list.
                return;
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString();
    }
    void click(QAbstractButton *button)
    {
        ASSERT_TRUE(button);
        testing::clickWidget(button);
        settle();
    }

    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
    FeatureManagementPage *page = nullptr;
};

TEST_F(FeatureManagementPageTest, ShowsTheFourSectionsAfterLoading)
{
    show();
    // Nothing has been sent to the bloc yet, and its initial state already shows as loading.
    EXPECT_EQ(page->shownKey(), u"loading"_s);
    run(FeatureManagerStarted{});
    settle();
    ASSERT_EQ(page->shownKey(), u"sections"_s);
    const QStringList titles = page->sectionTitles();
    ASSERT_EQ(titles.size(), 4);
    EXPECT_PERSIAN_EQ(titles[0], u"هسته اصلی"_s);
    EXPECT_PERSIAN_EQ(titles[1], u"سلامت و تندرستی"_s);
    EXPECT_PERSIAN_EQ(titles[2], u"رشد و یادگیری"_s);
    EXPECT_PERSIAN_EQ(titles[3], u"مدیریت شخصی"_s);
    EXPECT_TRUE(page->isTwoColumn());

    FeatureTile *tasks = page->tile(u"tasks"_s);
    ASSERT_TRUE(tasks);
    // The text after the dot says "always enabled" and is added for features that cannot be
    // switched off. Travel, checked at the end, shows its registry description alone.
    EXPECT_PERSIAN_EQ(tasks->descriptionText(), u"مدیریت کارها و برنامه روزانه · همیشه فعال"_s);
    // The switch stays on and cannot be pressed, so the page offers no way to ask for something
    // the bloc would ignore.
    EXPECT_FALSE(tasks->featureSwitch()->isEnabled());
    EXPECT_TRUE(tasks->featureSwitch()->isChecked());
    // Twelve pixels below the top edge hits the tile's header, the part that opens a tile; the
    // middle of an open tile would lie on its placements.
    testing::clickWidget(tasks, QPoint(tasks->width() / 2, 12));
    EXPECT_FALSE(tasks->isOpen());
    EXPECT_PERSIAN_EQ(page->tile(u"travel"_s)->descriptionText(), FeatureRegistry::byId(u"travel"_s)->description);
}

TEST_F(FeatureManagementPageTest, NarrowWindowsStackTheSections)
{
    show(700);
    run(FeatureManagerStarted{});
    settle();
    // The sections are stacked at 700 and side by side at 1000, so the change happens somewhere
    // between the two and follows a live resize.
    EXPECT_FALSE(page->isTwoColumn());
    window->resize(1000, 900);
    host->setGeometry(0, 0, 1000, 900);
    settle();
    EXPECT_TRUE(page->isTwoColumn());
}

TEST_F(FeatureManagementPageTest, AFailedFirstLoadShowsTheErrorViewWhoseRetryLoadsAgain)
{
    // Set before the first start, so no list was ever loaded. That is the case in which the whole
    // page gives way to the error view.
    gated->failLoads = true;
    show();
    run(FeatureManagerStarted{});
    settle();
    ASSERT_EQ(page->shownKey(), u"failure"_s);
    EXPECT_PERSIAN_EQ(page->errorView()->titleText()->text(), u"قابلیت‌ها بارگذاری نشدند."_s);
    ASSERT_TRUE(page->errorView()->retryButton());
    EXPECT_PERSIAN_EQ(page->errorView()->retryButton()->text(), u"تلاش دوباره"_s);

    gated->failLoads = false;
    page->errorView()->retryButton()->click();
    waitIdle();
    // One failed load and one from the retry button; pressing it sends a single new start.
    EXPECT_EQ(gated->loads, 2);
    EXPECT_EQ(page->shownKey(), u"sections"_s);
}

TEST_F(FeatureManagementPageTest, EverySwitchIsDisabledWhileSavingAndTheBarRuns)
{
    show();
    started();
    settle();
    SharedFuture<void> gate;
    // Keeps the save from finishing, so the page can be examined while the bloc stays in saving.
    gated->saveGate = gate;
    click(page->tile(u"travel"_s)->featureSwitch()); // switching on asks nothing
    ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == FeatureManagerStatus::saving; }));
    settle();
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(page->progressBar()->isVisible());
    EXPECT_FALSE(page->resetButton()->isEnabled());
    // Travel is the feature being saved; goals and water stand for those that are not, and they
    // are locked as well.
    for (const QString &id : {u"travel"_s, u"goals"_s, u"water"_s}) {
        EXPECT_FALSE(page->tile(id)->featureSwitch()->isEnabled()) << id.toStdString();
        EXPECT_FALSE(page->tile(id)->placement(u"life"_s)->switchButton()->isEnabled());
    }
    gate.complete();
    waitIdle();
    EXPECT_FALSE(page->progressBar()->isVisible());
    EXPECT_TRUE(page->tile(u"travel"_s)->featureSwitch()->isChecked());
    // Switches that were locked only because of the save must become usable again.
    EXPECT_TRUE(page->tile(u"goals"_s)->featureSwitch()->isEnabled());
}

TEST_F(FeatureManagementPageTest, TheSameFailedSaveTwiceIsToldTwiceAndTheStateDeliveredAgainIsNot)
{
    // The pill on fake time: nothing goes away by itself, so each change is a showing.
    const auto feedbackClock = std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 15, 9));
    const auto feedback =
        std::make_shared<AppFeedbackController>(feedbackClock, std::make_shared<testing::FakeTimerSource>());
    // The controller is shared by the whole process, so it is taken away again at the end of the
    // test.
    AppFeedback::setController(feedback);
    int shown = 0;
    QObject::connect(feedback.get(), &AppFeedbackController::changed, [&] { ++shown; });
    show();
    started();
    settle();
    gated->failSaves = true;
    click(page->tile(u"travel"_s)->featureSwitch());
    waitIdle();
    EXPECT_EQ(shown, 1);
    // The clock moves a little, but the fake timers fire nothing, so the first message is still
    // showing when the second failure comes.
    feedbackClock->advance(std::chrono::milliseconds(100));
    click(page->tile(u"travel"_s)->featureSwitch());
    waitIdle();
    EXPECT_EQ(shown, 2) << "a second failure is told while the first is still up";
    ASSERT_TRUE(feedback->currentItem());
    EXPECT_TRUE(feedback->currentItem()->message.contains(u"save failed"_s));
    // Repeats the signal with an unchanged state. The message number is the same as before, so the
    // page must not tell the failure again.
    Q_EMIT bloc->changed();
    settle();
    EXPECT_EQ(shown, 2);
    AppFeedback::setController(nullptr);
}

TEST_F(FeatureManagementPageTest, SwitchingOffAsksFirstAndOnlyTheConfirmationSwitchesOff)
{
    show();
    started();
    settle();
    AppSwitch *notes = page->tile(u"notes"_s)->featureSwitch();
    click(notes);
    ASSERT_TRUE(dialog());
    EXPECT_PERSIAN_EQ(dialog()->title(), u"غیرفعال کردن «یادداشت‌ها»؟"_s);
    // While the question is open the switch still shows the real state; it must not flip ahead of
    // the answer.
    EXPECT_TRUE(notes->isChecked());
    // Cancel: nothing may reach the repository, which the save counter confirms.
    answer(u"انصراف"_s);
    EXPECT_TRUE(feature(u"notes"_s).enabled);
    EXPECT_EQ(gated->saves, 0);

    click(notes);
    // The confirming button, labelled with the word for disabling. Only this answer leads to a
    // save.
    answer(u"غیرفعال کردن"_s);
    EXPECT_FALSE(feature(u"notes"_s).enabled);
    EXPECT_FALSE(notes->isChecked());
    // Placements of a disabled feature cannot be used.
    EXPECT_FALSE(page->tile(u"notes"_s)->placement(u"quickAdd"_s)->switchButton()->isEnabled());
}

TEST_F(FeatureManagementPageTest, AnOpenedTileShowsItsPlacementsAndEachSwitchSendsOnlyItsOwn)
{
    AppFeature nutrition = *FeatureRegistry::byId(u"nutrition"_s);
    nutrition.enabled = true;
    // Starts with life off so that the pin row is locked, and can be seen to unlock once life is
    // switched on.
    nutrition.showInLife = false;
    startedWith(nutrition);
    show();
    FeatureTile *tile = page->tile(u"nutrition"_s);
    testing::clickWidget(tile, QPoint(tile->width() / 2, 12));
    settle();
    ASSERT_TRUE(tile->isOpen());
    QStringList titles;
    // Rows are collected in the order they appear: today, life, pin, quick add. Zero-width
    // non-joiners are removed on both sides so that their use in the labels does not matter.
    for (FeatureVisibilityTile *row : tile->findChildren<FeatureVisibilityTile *>())
        titles.append(withoutNonJoiners(row->titleText()->text()));
    EXPECT_EQ(titles, (QStringList{withoutNonJoiners(u"نمایش در امروز"_s), withoutNonJoiners(u"نمایش در زندگی"_s),
                                   withoutNonJoiners(u"سنجاق در دسترسی سریع"_s),
                                   withoutNonJoiners(u"نمایش در افزودن سریع"_s)}));
    // The pin needs the Life hub.
    EXPECT_FALSE(tile->placement(u"pin"_s)->switchButton()->isEnabled());
    EXPECT_TRUE(tile->placement(u"life"_s)->switchButton()->isEnabled());

    click(tile->placement(u"life"_s)->switchButton());
    waitIdle();
    EXPECT_TRUE(feature(u"nutrition"_s).showInLife);
    // Today was on already and must stay so: the life switch sends its own placement and leaves
    // the others alone.
    EXPECT_TRUE(feature(u"nutrition"_s).showInToday);
    EXPECT_TRUE(tile->placement(u"pin"_s)->switchButton()->isEnabled());
    click(tile->placement(u"pin"_s)->switchButton());
    waitIdle();
    EXPECT_TRUE(feature(u"nutrition"_s).pinnedInLife);
    // One save for life and one for the pin; the preparation is not counted because it goes past
    // the gated repository.
    EXPECT_EQ(gated->saves, 2);

    // A feature without quick add has no such row.
    EXPECT_FALSE(page->tile(u"travel"_s)->placement(u"quickAdd"_s));
}

TEST_F(FeatureManagementPageTest, TheResetButtonAsksAndResets)
{
    AppFeature travel = *FeatureRegistry::byId(u"travel"_s);
    // Differs from the default, so the reset has a visible effect on both the state and the
    // switch.
    travel.enabled = true;
    startedWith(travel);
    show();
    click(page->resetButton());
    ASSERT_TRUE(dialog());
    EXPECT_PERSIAN_EQ(dialog()->title(), u"بازنشانی قابلیت‌ها؟"_s);
    answer(u"بازنشانی"_s);
    EXPECT_FALSE(feature(u"travel"_s).enabled);
    EXPECT_FALSE(page->tile(u"travel"_s)->featureSwitch()->isChecked());
}

// A pressed switch holds the focus; while saving every switch is disabled, and a disabled
// focused widget hands the focus on, which the scroll area would follow to the page's end.
TEST_F(FeatureManagementPageTest, AToggleKeepsTheScrollAndTheFocusOfItsSwitch)
{
    struct Case {
        const char *name;
        bool placement;
    };
    // Both cases run in one test, so the end of the loop takes down the window and the gate by
    // hand before the next round.
    for (const Case &c : {Case{"feature switch", false}, Case{"placement switch", true}}) {
        SCOPED_TRACE(c.name);
        // Switching on saves at once; a placement is usable only on an enabled feature.
        AppFeature water = *FeatureRegistry::byId(u"water"_s);
        // Off for the feature switch, so pressing it turns water on without a question; on for the
        // placement switch, which would otherwise be locked.
        water.enabled = c.placement;
        startedWith(water);
        show(700);
        // A low window makes the page taller than its view, so there is something to scroll.
        window->resize(700, 420);
        host->setGeometry(0, 0, 700, 420);
        // A widget can hold the keyboard focus only in an active window, and the check at the end
        // depends on that.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        settle();
        auto *scroll = page->findChild<QScrollArea *>();
        ASSERT_TRUE(scroll);
        FeatureTile *tile = page->tile(u"water"_s);
        if (c.placement) {
            testing::clickWidget(tile, QPoint(tile->width() / 2, 12));
            settle();
            ASSERT_TRUE(tile->isOpen());
        }
        AppSwitch *toggle = c.placement ? tile->placement(u"life"_s)->switchButton() : tile->featureSwitch();
        QScrollBar *bar = scroll->verticalScrollBar();
        // Puts the switch about 150 pixels below the top of the view: one at 600 in the content
        // gives a scroll value of 450.
        bar->setValue(toggle->mapTo(scroll->widget(), QPoint()).y() - 150);
        settle();
        // There must be room left below, or an unwanted jump to the end would not change the value
        // and the test would prove nothing.
        ASSERT_LT(bar->value(), bar->maximum()) << "the page must scroll past the switch";
        const int before = bar->value();
        SharedFuture<void> gate;
        gated->saveGate = gate;
        // The counter runs on from one case to the next, so only the difference is compared.
        const int saves = gated->saves;
        // A pointer press, so the switch takes the focus as it does under a user's click.
        QTest::mouseClick(toggle, Qt::LeftButton);
        ASSERT_TRUE(testing::pumpUntil([this] { return bloc->state().status == FeatureManagerStatus::saving; }));
        settle();
        EXPECT_FALSE(toggle->isEnabled());
        EXPECT_EQ(bar->value(), before) << "while saving";
        gate.complete();
        waitIdle();
        EXPECT_EQ(gated->saves, saves + 1);
        EXPECT_EQ(bar->value(), before) << "after the save";
        // The switch lost the focus when it was disabled, so it has to be given back once the save
        // is over.
        EXPECT_TRUE(toggle->hasFocus());
        // The next round sets a gate of its own; the opened one is not left behind.
        gated->saveGate.reset();
        host->dismissAll();
        window.reset();
        // The host went with the window. Cleared so that TearDown does not use it after the last
        // round.
        host = nullptr;
        settle();
    }
}

TEST_F(FeatureManagementPageTest, TheLastSwitchScrollsClearOfTheStatusPill)
{
    started();
    // From narrow to wide, so the check covers both the stacked and the two-column arrangement.
    for (int width : {390, 800, 1500}) {
        SCOPED_TRACE(width);
        // Brings its own host and feedback pill; the fixture's window and host stay unset in this
        // test.
        testing::PillWindow shown(width, 560);
        auto *pillPage = new FeatureManagementPage(bloc);
        shown.host->setContent(pillPage);
        waitIdle();
        auto *scroll = pillPage->findChild<QScrollArea *>();
        ASSERT_TRUE(scroll);
        // On a page that fits without scrolling the overlap at the end would say nothing.
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
        ASSERT_TRUE(shown.feedback->island()->isVisible());
        // Zero or less means that, scrolled fully down, the last switch ends above the pill or
        // just touches it.
        EXPECT_LE(shown.overlapAtEnd(scroll, pillPage->findChildren<AppSwitch *>()), 0);
    }
}

} // namespace
} // namespace vevuvi
