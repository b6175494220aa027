/*
 * Drives the alarms page, its animated list and the editor as a user would, with real widgets over
 * a cubit and an in-memory bridge. A test first fills the bridge or its failure switches, then
 * shows a page through one of two helpers, acts on it, pumps the event loop and reads widgets, the
 * bridge or the feedback pill. Pumping matters because much of the page follows the cubit's state
 * only on a later turn of the loop. The motion policy and the feedback controller are shared by
 * the whole process, so the fixture sets them up before every test and cleans up after it.
 */
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/permissions/permission_service.h"
#include "core/shared/spawn.h"
#include "features/alarms/alarm_samples.h"
#include "features/alarms/presentation/alarm_cubit.h"
#include "features/alarms/ui/pages/alarm_editor_page.h"
#include "features/alarms/ui/pages/alarms_page.h"
#include "features/alarms/ui/widgets/alarm_list.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_permission_platform.h"
#include "support/lazy_rows.h"
#include "support/persian_text.h"
#include "support/row_lines.h"
#include "support/test_page_stack.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::sampleAlarm;
using testing::wait;

// Text of the feedback pill now on show, or an empty string when there is none. The controller
// outlives a single test, which is why SetUp dismisses what an earlier one left.
QString feedbackText()
{
    const auto &item = AppFeedback::controller()->currentItem();
    return item ? item->message : QString();
}

// A window with a page stack, a clock at 2024-05-08 09:00 and a cubit over a list in memory.
class AlarmsUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppMotionPolicy::setFollowApplicationState(false);
        // With reduced motion, changes settle without waiting for animations. The list test turns
        // motion back on for itself, and TearDown resets the switch for the next test.
        AppMotionPolicy::setPlatformReduceMotion(true);
        clock->setNow(DateTime::local(2024, 5, 8, 9, 0));
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(1100, 900);
        stack = new testing::TestPageStack(&window);
        stack->host()->setGeometry(0, 0, 1100, 900);
        AppFeedback::dismiss();
    }
    // The order counts: pages are popped while the cubit they use is still open, the loop runs so
    // their pending tasks can finish, and only then is the cubit closed.
    void TearDown() override
    {
        // Pushed pages are popped, so the pushes waiting for their results end.
        while (stack && stack->canPop())
            stack->pop();
        testing::pumpTurns();
        window.hide();
        // Stays null in a test that builds its widgets without showing a page or an editor.
        if (cubit)
            cubit->close();
        AppMotionPolicy::setPlatformReduceMotion(false);
    }

    // Shows the alarms page as the stack's root. The cubit loads before the page is built, so
    // whatever the test wants in the first view has to be in the bridge before this call.
    AlarmsPage *showPage(std::shared_ptr<PermissionService> permissions = nullptr)
    {
        cubit = std::make_shared<AlarmCubit>(bridge, clock);
        wait(cubit->load());
        auto *page = new AlarmsPage(cubit, nullptr, std::move(permissions));
        stack->setRoot(page);
        window.show();
        testing::pumpTurns();
        return page;
    }

    // Opens the editor above a blank root page, so there is something to return to when it closes.
    // It uses the cubit a test already has or loads a new one. No alarm means a new one is being
    // made.
    AlarmEditorPage *showEditor(std::optional<AlarmEntry> alarm = std::nullopt,
                                std::optional<AlarmEditorPrefill> prefill = std::nullopt)
    {
        if (!cubit) {
            cubit = std::make_shared<AlarmCubit>(bridge, clock);
            wait(cubit->load());
        }
        stack->setRoot(new QWidget);
        auto *editor = new AlarmEditorPage({cubit, std::move(alarm), std::move(prefill), nullptr});
        // The push ends only when the page is popped, so it is started without waiting for it. The
        // page is made beforehand, and the builder just hands it over, which lets the caller keep
        // a typed pointer.
        spawnReported(stack->push(std::make_unique<AppPageRoute>(
            AppPageRoute::PlainBuilder([editor] { return static_cast<QWidget *>(editor); }))));
        window.show();
        stack->finishTransitions();
        testing::pumpTurns();
        return editor;
    }

    QWidget window;
    testing::TestPageStack *stack = nullptr;
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::MemoryAlarmBridge> bridge = std::make_shared<testing::MemoryAlarmBridge>();
    std::shared_ptr<AlarmCubit> cubit;
};

TEST_F(AlarmsUiTest, WithoutAlarmsThePageSaysSoAndShowsTheEmptyState)
{
    AlarmsPage *page = showPage();
    // isVisibleTo asks whether the widget would be seen if the page were, so the checks do not
    // depend on the window's own state.
    EXPECT_TRUE(page->unsupportedCard()->isVisibleTo(page));
    EXPECT_TRUE(page->heroCard()->isVisibleTo(page));
    EXPECT_TRUE(page->privacyCard()->isVisibleTo(page));
    EXPECT_PERSIAN_EQ(page->heroTitle()->text(), u"فعلاً آلارم فعالی نداری"_s);
    EXPECT_EQ(page->countText()->text(), u"۰"_s);
    EXPECT_TRUE(page->emptyState()->isVisibleTo(page));
    for (QWidget *card : page->permissionCards())
        EXPECT_FALSE(card->isVisibleTo(page));

    // A saved alarm hides the empty state; a passed one-shot asks for a review.
    AlarmEntry passed = sampleAlarm(u"p"_s, 7, 0, true, AlarmRepeatMode::once);
    passed.date = DateTime::local(2024, 5, 1);
    EXPECT_TRUE(wait(cubit->save(passed)));
    testing::pumpTurns();
    EXPECT_PERSIAN_EQ(page->heroTitle()->text(), u"یک آلارم روشن نیاز به بازبینی زمان دارد"_s);
    // The passed one-shot still counts as switched on, although the title above says it has no
    // time to ring.
    EXPECT_EQ(page->countText()->text(), u"۱"_s);
    // Presence is the animated share of the widget that is shown; 0.0 means that it has gone
    // completely.
    EXPECT_DOUBLE_EQ(page->emptyState()->presence(), 0.0);
}

TEST_F(AlarmsUiTest, AnEngineWithMissingCapabilitiesGetsTheirCards)
{
    // The cards stand in the order exact alarms, full screen, battery. Two abilities are missing,
    // so the first and third cards show and the second does not.
    bridge->reported = {
        .supported = true, .exactAlarmsAllowed = false, .fullScreenAllowed = true, .batteryUnrestricted = false};
    AlarmsPage *page = showPage();
    EXPECT_FALSE(page->unsupportedCard()->isVisibleTo(page));
    const QList<QWidget *> cards = page->permissionCards();
    EXPECT_TRUE(cards.at(0)->isVisibleTo(page));
    EXPECT_FALSE(cards.at(1)->isVisibleTo(page));
    EXPECT_TRUE(cards.at(2)->isVisibleTo(page));
}

TEST_F(AlarmsUiTest, TheHeroStandsBesideThePrivacyCardFrom900)
{
    // The limit itself belongs to the wide layout: 899 stacks the cards, 900 puts them side by
    // side.
    EXPECT_FALSE(AlarmsPage::heroesSideBySide(899));
    EXPECT_TRUE(AlarmsPage::heroesSideBySide(900));
    AlarmsPage *page = showPage();
    window.resize(1500, 900);
    // The host's size is set by hand after each window resize, so both have to change together for
    // the page to see the new width.
    stack->host()->setGeometry(0, 0, 1500, 900);
    testing::pumpTurns();
    EXPECT_TRUE(page->heroBesidePrivacy());
    window.resize(600, 900);
    stack->host()->setGeometry(0, 0, 600, 900);
    testing::pumpTurns();
    EXPECT_FALSE(page->heroBesidePrivacy());
}

TEST_F(AlarmsUiTest, ALinkedAlarmOpensItsSheetNeverTheEditor)
{
    AlarmEntry linked = sampleAlarm(u"t"_s, 8);
    linked.sourceType = AlarmSourceType::task;
    bridge->stored = {linked};
    AlarmsPage *page = showPage();
    // Started without waiting, because the test still has to find the sheet and press its button.
    spawnReported(page->openEditor(linked));
    testing::pumpTurns();
    // The sheet lies in the overlay and not on the page stack, so the depth stays at one. An
    // editor would have made it two.
    EXPECT_EQ(stack->depth(), 1);
    auto *sheet = stack->host()->findChild<BottomSheetContainer *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_PERSIAN_EQ(sheet->title(), u"آلارم متصل به کار"_s);
    auto *done = sheet->findChild<AppButton *>(u"alarmsLinkedSheetDone"_s);
    ASSERT_NE(done, nullptr);
    done->click();
    testing::pumpTurns();

    // A personal one opens the editor on the page's own machine.
    spawnReported(page->openEditor(sampleAlarm(u"p"_s, 9)));
    testing::pumpTurns();
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_NE(qobject_cast<AlarmEditorPage *>(stack->topPage()), nullptr);
}

// The editor the page opens asks for motion detection before a steps mission is saved, as the
// editor of the route does.
TEST_F(AlarmsUiTest, TheEditorOpenedFromThePageChecksAStepsMissionsPermission)
{
    auto platform = std::make_shared<testing::FakePermissionPlatform>();
    // Motion detection now has to be asked for at run time, which a steps mission depends on.
    platform->needingRuntime = {AppPermission::activityRecognition};
    AlarmEntry walk = sampleAlarm(u"w"_s, 7);
    AlarmMission steps;
    steps.type = AlarmMissionType::steps;
    steps.target = 20;
    walk.missions = {steps};
    bridge->stored = {walk};
    AlarmsPage *page = showPage(std::make_shared<PermissionService>(platform));
    spawnReported(page->openEditor(walk));
    testing::pumpTurns();
    stack->finishTransitions();
    auto *editor = qobject_cast<AlarmEditorPage *>(stack->topPage());
    ASSERT_NE(editor, nullptr);
    // Compared as a difference, so the check holds whatever the bridge counted before.
    const int savesBefore = bridge->saves;
    wait(editor->save());
    EXPECT_PERSIAN_EQ(feedbackText(), u"برای استفاده از مأموریت قدم، اجازه تشخیص حرکت را فعال کن."_s);
    EXPECT_EQ(bridge->saves, savesBefore);
    // Save returned without storing anything, and the editor stays open so that the user can grant
    // the permission and try again.
    EXPECT_EQ(stack->topPage(), editor);
}

TEST_F(AlarmsUiTest, AMessageIsShownOnceAndCleared)
{
    showPage();
    bridge->failSave = true;
    EXPECT_FALSE(wait(cubit->save(sampleAlarm(u"a"_s, 7))));
    testing::pumpTurns();
    EXPECT_PERSIAN_EQ(feedbackText(), u"ذخیره آلارم ناموفق بود. دوباره تلاش کن."_s);
    // The page clears the message once it has passed it to the pill, otherwise a later state
    // change could show it again.
    EXPECT_FALSE(cubit->state().message);
}

TEST_F(AlarmsUiTest, TheCardsSwitchThroughTheCubitAndIgnoreASecondPress)
{
    bridge->stored = {sampleAlarm(u"a"_s, 7, 0, false)};
    AlarmsPage *page = showPage();
    AlarmCard *card = page->list()->cardAt(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->timeText()->text(), u"۰۷:۰۰"_s);
    // The hour has to stay left of the minutes even though the interface around it reads from
    // right to left.
    EXPECT_EQ(card->timeText()->layoutDirection(), Qt::LeftToRight);
    card->enabledSwitch()->click();
    testing::pumpTurns();
    EXPECT_TRUE(bridge->stored.last().enabled);
    // The card is fetched again and not read through the old pointer, since the reload after a
    // save may have replaced it.
    EXPECT_TRUE(page->list()->cardAt(0)->alarm().enabled);
}

TEST_F(AlarmsUiTest, TheListAnimatesRemovalsAndInsertionsAndReordersAtOnce)
{
    // Set back to full motion, because this test is about which changes count as animated removals
    // and insertions.
    AppMotionPolicy::setPlatformReduceMotion(false);
    AlarmAnimatedList list({sampleAlarm(u"a"_s, 6), sampleAlarm(u"b"_s, 7), sampleAlarm(u"c"_s, 8)}, {}, {});
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.show();
    testing::pumpTurns();
    QList<int> removed;
    QList<int> inserted;
    QObject::connect(&list, &AppMotionEntityListView::entryRemoved, [&](int i, bool) { removed << i; });
    QObject::connect(&list, &AppMotionEntityListView::entryInserted, [&](int i, bool) { inserted << i; });
    list.setAlarms({sampleAlarm(u"b"_s, 7), sampleAlarm(u"d"_s, 9)}, {});
    // From a, b, c to b, d: c goes first at 2, then a at 0. Working from the end keeps the lower
    // positions valid. Then d enters at 1, behind the remaining b.
    EXPECT_EQ(removed, (QList<int>{2, 0}));
    EXPECT_EQ(inserted, QList<int>{1});

    // A changed time reorders without motion.
    removed.clear();
    inserted.clear();
    // The same two ids in a new order. It counts as a move, so neither signal may fire.
    list.setAlarms({sampleAlarm(u"d"_s, 5), sampleAlarm(u"b"_s, 7)}, {});
    EXPECT_TRUE(removed.isEmpty());
    EXPECT_TRUE(inserted.isEmpty());
    ASSERT_EQ(list.items().size(), 2);
    EXPECT_EQ(list.items().at(0).id, u"d"_s);
    EXPECT_EQ(list.cardAt(0)->alarm().id, u"d"_s);

    // Repeated ids are all shown and each switch names its own entry.
    list.setAlarms({sampleAlarm(u"x"_s, 5), sampleAlarm(u"x"_s, 6)}, {});
    // Both entries share the id x, so the second card must be matched by position: it has to carry
    // the 06:00 entry and not repeat the first.
    EXPECT_EQ(list.cardAt(1)->alarm().hour, 6);
}

TEST_F(AlarmsUiTest, ManyAlarms_AScreenOfCardsIsBuilt_TheRestAsTheyScrollIn_InTabOrder)
{
    // Hours climb with i: 250 gives 20:10 and 299 gives 23:59. The minute wraps inside an hour, as
    // with 59 at 04:59 and 60 at 04:00, so the shown order is not quite the index order. Later
    // checks therefore take their order from the list itself.
    for (int i = 0; i < 300; ++i)
        bridge->stored << sampleAlarm(u"a%1"_s.arg(i, 3, 10, QChar(u'0')), i * 24 / 300, i % 60);
    // A window on the (offscreen) screen, so it takes the keyboard focus.
    window.setAttribute(Qt::WA_DontShowOnScreen, false);
    window.resize(420, 800);
    stack->host()->setGeometry(0, 0, 420, 800);
    showPage();
    auto *scroll = window.findChild<QScrollArea *>(u"alarmsScroll"_s);
    auto *list = window.findChild<AlarmAnimatedList *>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entryCount(), 300);
    // How many cards were built for the first view. The entry count above already covers all 300,
    // built or not.
    const int first = list->builtCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 30) << "only the cards the window reaches";
    // Kept to be compared at the end, when real cards have replaced every estimated height.
    const int rangeBefore = scroll->verticalScrollBar()->maximum();
    // Null for an entry that has no card yet, so callers have to check it before use.
    auto cardAt = [&](int i) {
        QWidget *entry = list->builtEntryAt(i);
        return entry ? entry->findChild<AlarmCard *>() : nullptr;
    };

    // Tab past the last built card goes on to the next alarm's card, Shift+Tab comes back.
    const QList<QWidget *> lastStops = testing::lazy_rows::tabStops(list->builtEntryAt(first - 1));
    ASSERT_FALSE(lastStops.isEmpty());
    // A widget gets the keyboard focus only in an active window, so this comes before setFocus.
    window.activateWindow();
    lastStops.last()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lastStops.last()->hasFocus());
    QTest::keyClick(lastStops.last(), Qt::Key_Tab);
    testing::pumpTurns();
    // The Tab key alone must have caused the next card to be built; nothing has scrolled the list
    // by hand.
    ASSERT_GT(list->builtCount(), first);
    const QList<QWidget *> nextStops = testing::lazy_rows::tabStops(list->builtEntryAt(first));
    ASSERT_FALSE(nextStops.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nextStops.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    testing::pumpTurns();
    EXPECT_EQ(QApplication::focusWidget(), lastStops.last());
    // Taken after the Tab steps, since they built more cards. The update below must leave this
    // count as it is.
    const int reached = list->builtCount();

    // Far below the built cards: one alarm renamed, another removed.
    QList<AlarmEntry> alarms = list->items();
    alarms[200].label = u"بیداری"_s;
    // The entry at 250 is a250, so everything after it moves up by one and a251 takes its place.
    alarms.removeAt(250);
    list->setAlarms(alarms, {});
    testing::pumpTurns();
    EXPECT_EQ(list->builtCount(), reached) << "an unbuilt card changes without building";
    EXPECT_EQ(list->entryCount(), 299);

    // Going through the whole list builds every card, including the renamed one, which must now
    // show data it was given while unbuilt.
    testing::lazy_rows::scrollToTheEnd(scroll);
    ASSERT_EQ(list->builtCount(), 299);
    for (int i = 0; i < 299; ++i) {
        ASSERT_NE(cardAt(i), nullptr) << i;
        EXPECT_EQ(cardAt(i)->alarm().id, alarms[i].id) << i;
    }
    EXPECT_EQ(cardAt(200)->alarm().label, u"بیداری"_s);
    EXPECT_EQ(cardAt(250)->alarm().id, u"a251"_s);
    // The scroll range may differ by at most a twentieth, five percent, from the first estimate. A
    // larger jump would move the scroll bar under the user's hand.
    EXPECT_NEAR(scroll->verticalScrollBar()->maximum(), rangeBefore, rangeBefore / 20)
        << "the stand-ins were sized from the built cards";
    // Cards were built at different times, so every neighbouring pair is checked: the last stop of
    // one card must lead to the first stop of the next.
    for (int i = 1; i < 299; ++i) {
        const QList<QWidget *> above = testing::lazy_rows::tabStops(list->builtEntryAt(i - 1));
        const QList<QWidget *> below = testing::lazy_rows::tabStops(list->builtEntryAt(i));
        ASSERT_FALSE(above.isEmpty());
        ASSERT_FALSE(below.isEmpty());
        EXPECT_EQ(testing::lazy_rows::nextTabStop(above.last()), below.first()) << i;
    }
    QWidget *last = list->builtEntryAt(298);
    // Reaching the last card must really bring it into view; a wrong content height would leave
    // part of the list out of reach.
    scroll->ensureWidgetVisible(last, 0, 0);
    testing::pumpTurns();
    EXPECT_FALSE(last->visibleRegion().isEmpty()) << "the last card is on screen";
}

TEST_F(AlarmsUiTest, TheEditorsChipRowsReadFromTheRightEdge_SaturdayFirst)
{
    AlarmEditorPage *editor = showEditor();
    const struct {
        AlarmRepeatMode mode;
        QString first;
    } cases[] = {{AlarmRepeatMode::weekly, u"ش"_s}, {AlarmRepeatMode::monthly, u"۱"_s}};
    for (const auto &c : cases) {
        editor->setRepeatMode(c.mode);
        testing::pumpTurns();
        const AppSelectionChip *first = nullptr;
        // The editor holds chips for several choices, so hidden ones are skipped. The text must
        // match in full, which keeps the day ۱ apart from ۱۰.
        for (const AppSelectionChip *chip : editor->findChildren<AppSelectionChip *>())
            if (chip->isVisibleTo(editor) && chip->text() == c.first)
                first = chip;
        ASSERT_NE(first, nullptr) << c.first.toStdString();
        const QWidget *row = first->parentWidget();
        EXPECT_EQ(row->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(first->geometry().right(), row->rect().right()) << c.first.toStdString();
        // Chips wrap onto more lines in a narrow row. Every line has to start at the right edge,
        // so every gap must be zero.
        const QList<int> gaps = testing::lineStartGaps(row);
        EXPECT_EQ(gaps, QList<int>(gaps.size(), 0)) << c.first.toStdString();
    }
}

TEST_F(AlarmsUiTest, TheEditorStartsFiveMinutesAheadAndNamesABlankAlarmByItsKind)
{
    // Five minutes after 23:57 is 00:02 on the next day. The suggested day of the month has to
    // follow, so it comes from 9 May, day 20 of its Persian month.
    clock->setNow(DateTime::local(2024, 5, 8, 23, 57));
    AlarmEditorPage *editor = showEditor();
    EXPECT_PERSIAN_EQ(editor->titleText()->text(), u"آلارم جدید"_s);
    EXPECT_EQ(editor->timeText()->text(), u"۰۰:۰۲"_s);
    EXPECT_EQ(editor->monthlyDays(),
              std::set<int>{PersianDateConverter::fromGregorian(DateTime::local(2024, 5, 9)).day()});
    // Only spaces: the name counts as blank, and the alarm takes the name of its kind.
    editor->nameField()->setText(u"   "_s);
    const AlarmEntry draft = editor->draftAlarm();
    EXPECT_PERSIAN_EQ(draft.label, u"بیدارباش"_s);
    EXPECT_TRUE(draft.enabled);
    EXPECT_EQ(draft.hour, 0);
    EXPECT_EQ(draft.minute, 2);
}

TEST_F(AlarmsUiTest, TheWaterPrefillOpensADailyMistReminder)
{
    // A prefill is no stored alarm, so the title still speaks of a new one while the fields are
    // already filled.
    AlarmEditorPage *editor = showEditor(std::nullopt, AlarmEditorPrefill::waterReminder());
    EXPECT_PERSIAN_EQ(editor->titleText()->text(), u"آلارم جدید"_s);
    EXPECT_PERSIAN_EQ(editor->nameField()->text(), u"یادآوری آب"_s);
    const AlarmEntry draft = editor->draftAlarm();
    EXPECT_EQ(draft.repeatMode, AlarmRepeatMode::daily);
    EXPECT_EQ(draft.visualTheme, AlarmVisualTheme::mist);
    EXPECT_EQ(draft.alarmKind, AlarmKind::reminder);
}

TEST_F(AlarmsUiTest, TheRampStoresOnlyWholeQuarters)
{
    AlarmEditorPage *editor = showEditor();
    // Values go to the nearest multiple of 15, with the middle between two steps deciding: 22
    // falls back to 15 and 23 rises to 30, 52 falls to 45 and 38 rises to 45.
    for (const auto &[moved, stored] : {std::pair{16, 15}, std::pair{22, 15}, std::pair{23, 30}, std::pair{52, 45},
                                        std::pair{60, 60}, std::pair{38, 45}}) {
        editor->gradualSecondsSlider()->setValue(moved);
        EXPECT_EQ(editor->gradualVolumeSeconds(), stored) << moved;
    }
}

TEST_F(AlarmsUiTest, SavingChecksTheDaysAndTheTime)
{
    AlarmEditorPage *editor = showEditor();
    editor->setRepeatMode(AlarmRepeatMode::weekly);
    editor->setWeekdays({});
    wait(editor->save());
    EXPECT_PERSIAN_EQ(feedbackText(), u"حداقل یک روز هفته را انتخاب کن."_s);
    // The refusal comes before the bridge is reached, so no save is counted at all.
    EXPECT_EQ(bridge->saves, 0);

    // A one-shot dated today whose time has passed is saved for tomorrow.
    editor->setRepeatMode(AlarmRepeatMode::once);
    // 08:00 on 8 May is an hour before the fixture's clock, so the date moves to 9 May and the
    // alarm is marked as rearmed.
    editor->setTime(8, 0);
    editor->setOneShotDate(DateTime::local(2024, 5, 8));
    wait(editor->save());
    ASSERT_EQ(bridge->stored.size(), 1);
    EXPECT_EQ(bridge->stored.at(0).date, DateTime::local(2024, 5, 9));
    EXPECT_TRUE(bridge->stored.at(0).oneShotRearmedAt);
}

TEST_F(AlarmsUiTest, AFailedSaveKeepsTheForm)
{
    AlarmEditorPage *editor = showEditor();
    editor->nameField()->setText(u"کلاس"_s);
    // The pill drops a text shown again within 450 ms; an earlier test showed this one.
    testing::pumpTurns(460);
    bridge->failSave = true;
    wait(editor->save());
    testing::pumpTurns();
    EXPECT_EQ(stack->topPage(), editor);
    // The saving mark must be taken back after a failure too, or the form could not be sent again.
    EXPECT_FALSE(editor->isSaving());
    EXPECT_EQ(editor->nameField()->text(), u"کلاس"_s);
    EXPECT_PERSIAN_EQ(feedbackText(), u"ذخیره آلارم ناموفق بود. دوباره تلاش کن."_s);
}

TEST_F(AlarmsUiTest, APastDateIsDroppedWhenEditingStarts)
{
    // Switched off, a week old and with a leftover snooze: opening it must give a draft that can
    // ring again, so the date and snooze go and the switch turns on.
    AlarmEntry old = sampleAlarm(u"o"_s, 6, 0, false, AlarmRepeatMode::once);
    old.date = DateTime::local(2024, 5, 1);
    old.snoozedUntil = DateTime::local(2024, 5, 1, 6, 5);
    AlarmEditorPage *editor = showEditor(old);
    const AlarmEntry draft = editor->draftAlarm();
    EXPECT_FALSE(draft.date);
    EXPECT_TRUE(draft.enabled);
    EXPECT_FALSE(draft.snoozedUntil);
    EXPECT_EQ(draft.id, u"o"_s);
    wait(editor->save());
    ASSERT_EQ(bridge->stored.size(), 1);
    // Without a date the alarm takes the next 06:00. At 09:00 on 8 May that is the morning of 9
    // May.
    EXPECT_EQ(bridge->stored.at(0).nextOccurrence(clock->now()), DateTime::local(2024, 5, 9, 6, 0));
}

TEST_F(AlarmsUiTest, EditingASuspendedAlarmStillSaves)
{
    AlarmEntry held = sampleAlarm(u"h"_s, 10);
    held.suspended = true;
    bridge->stored = {held};
    AlarmEditorPage *editor = showEditor(held);
    EXPECT_PERSIAN_EQ(editor->titleText()->text(), u"ویرایش آلارم"_s);
    wait(editor->save());
    ASSERT_EQ(bridge->stored.size(), 1);
    // The form must carry the suspension through unchanged, since editing is not a way to lift it.
    EXPECT_TRUE(bridge->stored.at(0).suspended);
    EXPECT_EQ(bridge->saves, 1);
}

TEST_F(AlarmsUiTest, FiveMissionsHideTheAddButtonAndTheTestAlwaysFails)
{
    AlarmEditorPage *editor = showEditor();
    EXPECT_TRUE(editor->addMissionButton()->isVisibleTo(editor));
    editor->setMissions(QList<AlarmMission>(5, AlarmMission{}));
    EXPECT_FALSE(editor->addMissionButton()->isVisibleTo(editor));
    // With five missions this returns at once. If it opened the sheet, the wait would have nobody
    // to answer it.
    wait(editor->addMission());
    EXPECT_EQ(editor->missions().size(), 5);
    // The failure is told through the pill, so the awaited call itself ends normally.
    wait(editor->testAlarm());
    EXPECT_PERSIAN_EQ(feedbackText(), u"تست آلارم اجرا نشد. دوباره تلاش کن."_s);
}

TEST_F(AlarmsUiTest, ATypingMissionNeedsAShortPhrase)
{
    AlarmEditorPage *editor = showEditor();
    // Kept as a task, since it stays open until the sheet is submitted and the test has to fill
    // the sheet in first.
    QCoro::Task<void> adding = editor->addMission();
    testing::pumpTurns();
    QWidget *sheet = stack->host()->findChild<QWidget *>(u"alarmMissionEditor"_s);
    ASSERT_NE(sheet, nullptr);
    for (AppSelectionChip *chip : sheet->findChildren<AppSelectionChip *>()) {
        // Picks the typing chip by its text; the phrase field is looked up only after that choice.
        if (samePersianText(chip->text(), u"تایپ جمله"_s))
            chip->click();
    }
    auto *field = sheet->findChild<AppTextField *>();
    ASSERT_NE(field, nullptr);
    // Surrounding spaces do not count: two letters remain, which is too short.
    field->setText(u" ab "_s);
    auto *submit = sheet->findChild<AppButton *>(u"alarmMissionSubmit"_s);
    ASSERT_NE(submit, nullptr);
    submit->click();
    testing::pumpTurns();
    EXPECT_PERSIAN_EQ(feedbackText(), u"یک جمله کوتاه برای تایپ وارد کن."_s);
    // The refused phrase leaves the sheet open and the task pending, so the same field can be
    // corrected and sent again.
    EXPECT_FALSE(adding.isReady());
    field->setText(u"  بیدارم  "_s);
    submit->click();
    wait(adding);
    ASSERT_EQ(editor->missions().size(), 1);
    EXPECT_EQ(editor->missions().at(0).type, AlarmMissionType::typing);
    // A typing mission asks for its phrase once, so the target is 1. The phrase is stored without
    // the spaces typed around it.
    EXPECT_EQ(editor->missions().at(0).target, 1);
    EXPECT_EQ(editor->missions().at(0).phrase, u"بیدارم"_s);
}

} // namespace
} // namespace vevuvi
