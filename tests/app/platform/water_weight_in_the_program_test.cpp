// Water and weight in the running program: quick add's water and weight sheets, the widget's
// "add 250 ml" on the account's water machine, Today's cards and the day's water reminders after a
// restart over the same store, Today's water card opening the tracker, whose history deletes
// and restores, and Today's weight card opening the weight tracker, where a weight is logged in
// pounds.
#include "program_fixture.h"

#include "app/root/session_fan_out.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/today_compact_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/today_section_texts.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_summaries.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/water/data/services/local_water_reminder_service.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/water/ui/pages/water_history_page.h"
#include "features/water/ui/pages/water_tracker_page.h"
#include "features/water/ui/pages/water_tracker_parts.h"
#include "features/water/ui/sheets/water_sheets.h"
#include "features/water_weight/ui/weight_recent_history_card.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "features/weight/ui/pages/weight_history_page.h"
#include "features/weight/ui/pages/weight_tracker_page.h"
#include "features/weight/ui/sheets/weight_sheets.h"

#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <QCoroTask>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Drives the real water and weight screens of a running program and checks that the account's
// machines, the widgets and the store agree. Each test switches both features on, acts through
// sheets, cards or trackers, and waits on machine state, because the work finishes on later turns
// of the event loop. Each then restarts the program and reads the same data again. The blocs come
// from the fixture's scope, so they are fetched anew after a restart; the pointers fetched before
// it belong to the earlier run. The helpers that list reminder ids put the scheduled slots beside
// the plan worked out from the current state.
class WaterWeightInTheProgramTest : public testing::ProgramFixture {
protected:
    void TearDown() override
    {
        // The fan-out was built on the fixture's container and scope, so it goes before the base
        // class tears those down.
        fanOut.reset();
        ProgramFixture::TearDown();
    }
    // The account shell's fan-out: the machines that follow a feature's switch hear of it.
    void followSwitches()
    {
        // Called again after a restart, this replaces the earlier fan-out with one built on the
        // current scope.
        fanOut = std::make_unique<SessionFanOut>(container, *scope);
        fanOut->watchFeatures();
    }
    void showBothInToday()
    {
        turnFeatureOn(u"water"_s);
        turnFeatureOn(u"weight"_s);
        pump(20);
    }
    // A second start over the same store and secrets.
    void restart()
    {
        // The scope is a new one from here on, which is why the fan-out is attached after the
        // program is up again and not before.
        restartProgram();
        followSwitches();
    }
    // The texts of the widget's AppText children.
    static QStringList textsIn(const QWidget *root)
    {
        // The search goes through all descendants, hidden ones included, so a match proves that
        // the text was set, not that it can be seen.
        QStringList texts;
        for (const AppText *text : root->findChildren<AppText *>())
            texts << text->text();
        return texts;
    }
    // The water reminders pending, by id, and the ones the day's plan wants now.
    QList<int> pendingWaterSlots() const
    {
        // Other reminders can be scheduled in the same service, so only ids in the half-open range
        // from firstSlotId up to firstSlotId + slotCount are kept; the id at the upper bound is
        // already outside.
        QList<int> ids;
        for (const int id : notifications->scheduledIds()) {
            if (id >= LocalWaterReminderService::firstSlotId
                && id < LocalWaterReminderService::firstSlotId + LocalWaterReminderService::slotCount)
                ids << id;
        }
        // The result is compared as a list, where order counts. The planned ids are left in the
        // order of the plan, so the comparison relies on the plan running by ascending id.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<int> plannedWaterSlots(const WaterMachineState &water) const
    {
        // The plan is computed afresh from the fixture's clock, the settings and the day's
        // entries. A drink or a changed setting therefore changes the expected ids on the next
        // call.
        QList<int> ids;
        for (const WaterReminderSlot &slot :
             LocalWaterReminderService::plan(clock->now(), water.hydrationSettings, water.waterHistoryEntries))
            ids << slot.id;
        return ids;
    }
    DashboardPage *openToday()
    {
        QWidget *routed = open(u"/dashboard"_s);
        routed->resize(1300, 900);
        routed->show();
        // The bloc is looked up on every pass, since it may not be there on the first one, and the
        // page counts as loaded only once its dashboard has a value. The outcome of the wait is
        // not returned; callers check the page and its cards themselves.
        pumpUntil([&] {
            auto bloc = scope->get<DashboardBloc>();
            return bloc && bloc->state().dashboard.has_value();
        });
        pump(20);
        return findIn<DashboardPage>(routed);
    }

    std::unique_ptr<SessionFanOut> fanOut;
};

TEST_F(WaterWeightInTheProgramTest, QuickAddsAndTheWidgetShowOnTodayAndStayAfterARestart)
{
    // The fan-out has to be listening before the features are switched on, or it would miss those
    // switches.
    followSwitches();
    showBothInToday();
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(1300, 900);
    // The window gets real show and layout handling without appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    runLoop(5);
    const std::shared_ptr<WaterBlocPort> water = scope->get<WaterBlocPort>();
    const std::shared_ptr<WeightBlocPort> weight = scope->get<WeightBlocPort>();
    ASSERT_TRUE(water && weight);
    // The settings are copied just below, so the machine must have loaded them first; otherwise
    // the event would send back values from before the load.
    ASSERT_TRUE(pumpUntil([&] { return water->state().status == WaterStatus::ready; }));

    // The day's water reminders on.
    HydrationSettings reminded = water->state().hydrationSettings;
    // The event carries the whole settings object. Changing one field of a copy leaves the
    // account's other water settings as they are.
    reminded.remindersEnabled = true;
    water->add(HydrationSettingsChanged{reminded});
    ASSERT_TRUE(pumpUntil([&] { return water->state().hydrationSettings.remindersEnabled; }));

    // Quick add's water: the sheet, 250 ml, the message with its undo.
    testing::QuickAddRecorder quickAdd;
    // The window is handed over as the place for the sheet, which is why the sheet is then looked
    // up among the window's descendants.
    ASSERT_TRUE(quickAdd.run(container, u"water"_s, pageContext(), &window));
    runLoop(10);
    auto *amountSheet = window.findChild<WaterAmountSheet *>();
    ASSERT_NE(amountSheet, nullptr);
    amountSheet->amountField()->setText(u"250"_s);
    amountSheet->addButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterConsumedMl() == 250; }));
    const std::shared_ptr<AppFeedbackController> feedback = container.get<AppFeedbackController>();
    // The message is waited for on its own, as it may arrive on a later turn than the new total.
    ASSERT_TRUE(pumpUntil([&] { return feedback->currentItem().has_value(); }));
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"۲۵۰ میلی‌لیتر اضافه شد."_s);
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    // Today's slots after the drink are pending.
    ASSERT_FALSE(plannedWaterSlots(water->state()).isEmpty());
    // Both sides are worked out again on every pass, so the wait ends when scheduling has caught
    // up with the state of that moment.
    EXPECT_TRUE(pumpUntil([&] { return pendingWaterSlots() == plannedWaterSlots(water->state()); }))
        << "pending " << pendingWaterSlots().size() << ", planned " << plannedWaterSlots(water->state()).size();

    // Quick add's weight: typed with Persian digits and a comma.
    ASSERT_TRUE(quickAdd.run(container, u"weight"_s, pageContext(), &window));
    runLoop(10);
    auto *entrySheet = window.findChild<WeightEntrySheet *>();
    ASSERT_NE(entrySheet, nullptr);
    // "۷۲,۵" must come out as 72.5. That value is exact in binary, so the wait below can compare
    // with == and needs no tolerance.
    entrySheet->weightField()->setText(u"۷۲,۵"_s);
    entrySheet->confirmButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return weight->state().currentWeightKg() == std::optional<double>(72.5); }));

    // The widget's action writes through the store; Today's card shows it at once.
    DashboardPage *today = openToday();
    ASSERT_NE(today, nullptr);
    auto *waterCard = today->findChild<DashboardWaterSummary *>();
    auto *weightCard = today->findChild<DashboardWeightSummary *>();
    ASSERT_TRUE(waterCard && weightCard);
    const HomeWidgetActionPerformers::Entry *offered = homeWidgetActionPerformers(container)->find(u"add_water_250"_s);
    ASSERT_TRUE(offered && offered->performer);
    // waitFor runs the event loop until the performer's coroutine is done. The payload names the
    // action, the account u1 and the water feature, and the callback passed with it answers true
    // every time.
    const HomeWidgetActionResult result = QCoro::waitFor(offered->performer->perform(
        HomeWidgetActionPayload{u"add_water_250"_s, {}, u"u1"_s, u"water"_s}, [] { return true; }));
    EXPECT_TRUE(result.performed);
    // The sheet's 250 ml and the widget's 250 ml add up to 500, so the action went to the same
    // account's day and did not replace the earlier drink.
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterConsumedMl() == 500; }));
    // The expected text comes from the same function and the current state, so this checks that
    // the card is up to date and leaves the wording open.
    EXPECT_TRUE(textsIn(waterCard).contains(waterCardTexts(water->state()).amounts))
        << textsIn(waterCard).join(u" | "_s).toStdString();

    restart();
    // The page, cards and blocs below are all looked up again, so what they show was read back
    // from the store and not kept in memory.
    DashboardPage *again = openToday();
    ASSERT_NE(again, nullptr);
    const std::shared_ptr<WaterBlocPort> waterAgain = scope->get<WaterBlocPort>();
    const std::shared_ptr<WeightBlocPort> weightAgain = scope->get<WeightBlocPort>();
    ASSERT_TRUE(pumpUntil([&] { return waterAgain->state().waterConsumedMl() == 500; }));
    ASSERT_TRUE(pumpUntil([&] { return weightAgain->state().currentWeightKg() == std::optional<double>(72.5); }));
    auto *waterCardAgain = again->findChild<DashboardWaterSummary *>();
    auto *weightCardAgain = again->findChild<DashboardWeightSummary *>();
    ASSERT_TRUE(waterCardAgain && weightCardAgain);
    EXPECT_TRUE(textsIn(waterCardAgain).contains(waterCardTexts(waterAgain->state()).amounts))
        << textsIn(waterCardAgain).join(u" | "_s).toStdString();
    const QStringList weightTexts = textsIn(weightCardAgain);
    // The comma typed earlier is shown as the Persian decimal separator, "۷۲٫۵". The texts are
    // joined because the number may stand in any one of them.
    EXPECT_TRUE(weightTexts.join(u' ').contains(u"۷۲٫۵"_s)) << weightTexts.join(u" | "_s).toStdString();
    // The reminders setting stayed, and the day's slots are planned again at the start.
    EXPECT_TRUE(waterAgain->state().hydrationSettings.remindersEnabled);
    EXPECT_TRUE(pumpUntil([&] { return pendingWaterSlots() == plannedWaterSlots(waterAgain->state()); }))
        << "pending " << pendingWaterSlots().size() << ", planned " << plannedWaterSlots(waterAgain->state()).size();
}

TEST_F(WaterWeightInTheProgramTest, TodaysWaterCardOpensTheTrackerWhoseAddUndoesAndWhoseHistoryDeletesAndRestores)
{
    showBothInToday();
    const std::shared_ptr<WaterBlocPort> water = scope->get<WaterBlocPort>();
    ASSERT_TRUE(water);

    // Today's water card, as Today builds it from the program's sections, opens "/life/water".
    QStringList opened;
    TodayContext today;
    today.page = pageContext();
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    // Opening is recorded instead of carried out, so the test can check the path and later open
    // the route itself.
    today.open = [&opened](const QString &path) { opened.append(path); };
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.featureId == u"water"_s)
            section = &s;
    }
    ASSERT_NE(section, nullptr);
    // The section returns a bare widget without a parent here, so the test owns it and deletes it
    // below.
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    auto *compact = findIn<TodayCompactCard>(card.get());
    ASSERT_TRUE(compact && compact->card()->tactileSurface());
    // The click goes to the tactile surface inside the card, the part that takes the press.
    testing::clickWidget(compact->card()->tactileSurface());
    // The whole list is compared, so a click that opened the path twice would fail as well.
    ASSERT_EQ(opened, QStringList{u"/life/water"_s});
    card.reset();

    // The route shows the real tracker on the scope's machine, in a page stack with overlays.
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->resize(1300, 900);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1300, 900);
    // The path reported by the card is used here, which ties the card's link to the page that the
    // route builds.
    QWidget *routed = open(opened.front());
    EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
    auto *tracker = findIn<WaterTrackerPage>(routed);
    ASSERT_NE(tracker, nullptr);
    // The fixture's list gives up the page without deleting it, because the stack takes it over on
    // the next line. Without this the page would have two owners.
    pages.back().release();
    stack->setRoot(routed);
    window->show();
    // The quick add buttons are used right after this, so the tracker must have left its loading
    // state.
    ASSERT_TRUE(pumpUntil([&] { return tracker->body() == WaterTrackerPage::Body::content; }));

    // 250 ml from the one-tap button, then its undo from the feedback.
    const std::shared_ptr<AppFeedbackController> feedback = container.get<AppFeedbackController>();
    ASSERT_FALSE(tracker->quickAddPanel()->buttons().isEmpty());
    testing::clickWidget(tracker->quickAddPanel()->buttons().front()->tactileSurface());
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterConsumedMl() == 250; }));
    // One 250 ml tap fills one glass of the ten: the text reads "1 of 10".
    EXPECT_EQ(tracker->glassesStrip()->countText()->text(), u"۱ از ۱۰"_s);
    ASSERT_TRUE(pumpUntil([&] {
        return feedback->currentItem()
               && feedback->currentItem()->actionLabel == std::optional<QString>(u"بازگردانی"_s);
    }));
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"آب ثبت شد."_s);
    // Calls what the message's action button would run.
    feedback->currentItem()->onAction();
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterConsumedMl() == 0; }));
    // A total of 0 alone could also come from a correcting entry; the empty history shows that the
    // undo removed the intake itself.
    EXPECT_TRUE(water->state().waterHistoryEntries.isEmpty());

    // Add once more and open the history from the tracker.
    tracker->addWater(330);
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterHistoryEntries.size() == 1; }));
    // The coroutine is started and not awaited, so the test can go on and work with the page it
    // opens.
    spawnReported(tracker->openHistory());
    // The page change is brought to its end at once, so that topPage() below is the history.
    stack->finishTransitions();
    runLoop(10);
    auto *history = qobject_cast<WaterHistoryPage *>(stack->topPage());
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->groups().size(), 1);
    // A copy, since the entry is about to leave the list; its id is needed again after the
    // restart.
    const WaterIntake intake = history->groups().front().intakes.front();

    // Delete it through the confirmation, then restore it from the feedback.
    spawnReported(history->deleteIntake(intake));
    runLoop(10);
    OverlaySurface *top = stack->host()->topSurface();
    ASSERT_NE(top, nullptr);
    auto *dialog = top->findChild<AppDialog *>();
    ASSERT_NE(dialog, nullptr);
    // The button is picked by its label, "delete", so the order of the dialog's buttons does not
    // matter.
    AppButton *confirm = nullptr;
    for (AppButton *button : dialog->findChildren<AppButton *>())
        if (button->label() == u"حذف"_s)
            confirm = button;
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    // Waits for the machine and the open page together: the page must follow the deletion without
    // being opened again.
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterHistoryEntries.isEmpty() && history->showsEmpty(); }));
    ASSERT_TRUE(pumpUntil([&] {
        return feedback->currentItem()
               && feedback->currentItem()->actionLabel == std::optional<QString>(u"بازگردانی"_s);
    }));
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"رکورد آب حذف شد."_s);
    feedback->currentItem()->onAction();
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterHistoryEntries.size() == 1 && !history->showsEmpty(); }));

    // After a restart the restored intake stands.
    stack->host()->dismissAll();
    runLoop(5);
    // Deleting the window takes the stack and its pages along. This comes before the restart, so
    // no page outlives the scope it was built on.
    window.reset();
    runLoop(5);
    restart();
    const std::shared_ptr<WaterBlocPort> again = scope->get<WaterBlocPort>();
    auto *trackerAgain = findIn<WaterTrackerPage>(open(u"/life/water"_s));
    ASSERT_NE(trackerAgain, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return again->state().waterHistoryEntries.size() == 1; }));
    // The same id as before the deletion: restoring brings back the same record and does not log a
    // new one with the same amount.
    EXPECT_EQ(again->state().waterHistoryEntries.front().id, intake.id);
    EXPECT_EQ(again->state().waterHistoryEntries.front().amountMl, 330);
}

TEST_F(WaterWeightInTheProgramTest, TodaysWeightCardOpensTheTrackerWhereAWeightIsLoggedInPounds)
{
    showBothInToday();
    const std::shared_ptr<WeightBlocPort> weight = scope->get<WeightBlocPort>();
    ASSERT_TRUE(weight);

    // Today's weight card, as Today builds it from the program's sections, opens "/life/weight".
    QStringList opened;
    TodayContext today;
    today.page = pageContext();
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    today.open = [&opened](const QString &path) { opened.append(path); };
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections()) {
        if (s.featureId == u"weight"_s)
            section = &s;
    }
    ASSERT_NE(section, nullptr);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    // Starting is optional for a section. The returned handle is kept so that what was started
    // lives on through the test.
    std::shared_ptr<void> started = section->start ? section->start(today) : nullptr;
    pump(5);
    auto *surface = findIn<AppTactileSurface>(card.get());
    ASSERT_NE(surface, nullptr);
    testing::clickWidget(surface);
    ASSERT_EQ(opened, QStringList{u"/life/weight"_s});
    card.reset();

    // The route shows the real tracker on the scope's machine, in a page stack with overlays.
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->resize(1300, 900);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1300, 900);
    QWidget *routed = open(opened.front());
    EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
    auto *tracker = findIn<WeightTrackerPage>(routed);
    ASSERT_NE(tracker, nullptr);
    pages.back().release();
    stack->setRoot(routed);
    window->show();
    ASSERT_TRUE(pumpUntil([&] { return tracker->body() == WeightTrackerPage::Body::content; }));

    // Pounds from the settings sheet, then 160 lb from the add button's sheet.
    spawnReported(tracker->editWeightSettings());
    pump(5);
    auto *goal = stack->host()->findChild<WeightGoalSheet *>();
    ASSERT_NE(goal, nullptr);
    goal->changeUnit(WeightUnit::pound);
    ASSERT_TRUE(goal->submit());
    // The new unit must have reached the machine before the entry sheet opens, or the 160 typed
    // there could be taken as kilograms.
    ASSERT_TRUE(pumpUntil([&] { return weight->state().weightSettings.unit == WeightUnit::pound; }));
    tracker->addButton()->press();
    pump(5);
    auto *entry = stack->host()->findChild<WeightEntrySheet *>();
    ASSERT_NE(entry, nullptr);
    entry->weightField()->setText(u"۱۶۰"_s);
    ASSERT_TRUE(entry->submit());
    ASSERT_TRUE(pumpUntil([&] { return weight->state().weightEntries.size() == 1; }));
    // Weights are stored in kilograms whatever the unit shown: 160 lb is about 72.57 kg. The
    // conversion is not exact in binary, hence the tolerance.
    EXPECT_NEAR(weight->state().weightEntries.front().weightKg, unitToKilograms(160, WeightUnit::pound), 1e-6);
    ASSERT_TRUE(pumpUntil([&] { return !tracker->recentHistory()->rowTexts().isEmpty(); }));
    // U+2066 and U+2069 isolate the text as left to right, which keeps the number before "lb" in
    // the right-to-left layout. The typed 160 is shown with one decimal.
    EXPECT_EQ(tracker->recentHistory()->rowTexts().front(), QChar(0x2066) + u"۱۶۰٫۰ lb"_s + QChar(0x2069));

    // The history opens from the tracker and shows the entry in pounds.
    spawnReported(tracker->openHistory());
    stack->finishTransitions();
    runLoop(10);
    auto *history = qobject_cast<WeightHistoryPage *>(stack->topPage());
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_EQ(history->unit(), WeightUnit::pound);

    // After a restart the entry and the unit stand.
    const QString id = weight->state().weightEntries.front().id;
    stack->host()->dismissAll();
    runLoop(5);
    window.reset();
    runLoop(5);
    // The section was started with the present container and scope, so its handle is let go before
    // the restart replaces them.
    started.reset();
    restart();
    const std::shared_ptr<WeightBlocPort> again = scope->get<WeightBlocPort>();
    auto *trackerAgain = findIn<WeightTrackerPage>(open(u"/life/weight"_s));
    ASSERT_NE(trackerAgain, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return again->state().weightEntries.size() == 1; }));
    EXPECT_EQ(again->state().weightEntries.front().id, id);
    // The unit is kept with the account's settings, apart from the entry, so it is checked on its
    // own.
    EXPECT_EQ(again->state().weightSettings.unit, WeightUnit::pound);
}

} // namespace
} // namespace vevuvi
