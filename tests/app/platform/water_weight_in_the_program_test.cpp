// Water and weight in the running program: quick add's water and weight sheets, the widget's
// "add 250 ml" on the account's water machine, Today's cards and the day's water reminders after a
// restart over the same store.
#include "program_fixture.h"

#include "app/root/session_fan_out.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/typography/app_text.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/today_section_texts.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_summaries.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/water/data/services/local_water_reminder_service.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/water/ui/sheets/water_sheets.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "features/weight/ui/sheets/weight_sheets.h"

#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/quick_add_recorder.h"

#include <QCoroTask>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

class WaterWeightInTheProgramTest : public testing::ProgramFixture {
protected:
    void TearDown() override
    {
        fanOut.reset();
        ProgramFixture::TearDown();
    }
    // The account shell's fan-out: the machines that follow a feature's switch hear of it.
    void followSwitches()
    {
        fanOut = std::make_unique<SessionFanOut>(container, *scope);
        fanOut->watchFeatures();
    }
    PageContext context() const
    {
        PageContext c;
        c.scope = scope;
        c.state = std::make_shared<AppState>(state);
        c.userKey = u"u1"_s;
        return c;
    }
    void pump(int rounds = 50)
    {
        for (int i = 0; i < rounds; ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
    }
    template <typename Predicate>
    bool pumpUntil(Predicate done)
    {
        for (int i = 0; i < 300 && !done(); ++i) {
            timers->advance(std::chrono::milliseconds(20));
            runLoop(5);
        }
        return done();
    }
    void showBothInToday()
    {
        auto features = scope->get<FeatureManagerBloc>();
        ASSERT_TRUE(features);
        runLoop(20);
        for (const QString &id : {u"water"_s, u"weight"_s}) {
            features->add(FeatureToggleRequested{id, true});
            features->add(FeatureVisibilityChanged{.featureId = id, .showInToday = true});
        }
        pump(20);
    }
    // A second start over the same store and secrets.
    void restart()
    {
        TearDown();
        engine = std::make_shared<boxstore::VorrelImpl>();
        notifications = std::make_shared<testing::FakeNotificationFacility>();
        SetUp();
        followSwitches();
    }
    // The texts of the widget's AppText children.
    static QStringList textsIn(const QWidget *root)
    {
        QStringList texts;
        for (const AppText *text : root->findChildren<AppText *>())
            texts << text->text();
        return texts;
    }
    // The water reminders pending, by id, and the ones the day's plan wants now.
    QList<int> pendingWaterSlots() const
    {
        QList<int> ids;
        for (const int id : notifications->scheduledIds()) {
            if (id >= LocalWaterReminderService::firstSlotId
                && id < LocalWaterReminderService::firstSlotId + LocalWaterReminderService::slotCount)
                ids << id;
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<int> plannedWaterSlots(const WaterMachineState &water) const
    {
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
    followSwitches();
    showBothInToday();
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(1300, 900);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    runLoop(5);
    const std::shared_ptr<WaterBlocPort> water = scope->get<WaterBlocPort>();
    const std::shared_ptr<WeightBlocPort> weight = scope->get<WeightBlocPort>();
    ASSERT_TRUE(water && weight);
    ASSERT_TRUE(pumpUntil([&] { return water->state().status == WaterStatus::ready; }));

    // The day's water reminders on.
    HydrationSettings reminded = water->state().hydrationSettings;
    reminded.remindersEnabled = true;
    water->add(HydrationSettingsChanged{reminded});
    ASSERT_TRUE(pumpUntil([&] { return water->state().hydrationSettings.remindersEnabled; }));

    // Quick add's water: the sheet, 250 ml, the message with its undo.
    testing::QuickAddRecorder quickAdd;
    ASSERT_TRUE(quickAdd.run(container, u"water"_s, context(), &window));
    runLoop(10);
    auto *amountSheet = window.findChild<WaterAmountSheet *>();
    ASSERT_NE(amountSheet, nullptr);
    amountSheet->amountField()->setText(u"250"_s);
    amountSheet->addButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterConsumedMl() == 250; }));
    const std::shared_ptr<AppFeedbackController> feedback = container.get<AppFeedbackController>();
    ASSERT_TRUE(pumpUntil([&] { return feedback->currentItem().has_value(); }));
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, u"۲۵۰ میلی‌لیتر اضافه شد."_s);
    EXPECT_EQ(feedback->currentItem()->actionLabel, std::optional<QString>(u"بازگردانی"_s));
    // Today's slots after the drink are pending.
    ASSERT_FALSE(plannedWaterSlots(water->state()).isEmpty());
    EXPECT_TRUE(pumpUntil([&] { return pendingWaterSlots() == plannedWaterSlots(water->state()); }))
        << "pending " << pendingWaterSlots().size() << ", planned " << plannedWaterSlots(water->state()).size();

    // Quick add's weight: typed with Persian digits and a comma.
    ASSERT_TRUE(quickAdd.run(container, u"weight"_s, context(), &window));
    runLoop(10);
    auto *entrySheet = window.findChild<WeightEntrySheet *>();
    ASSERT_NE(entrySheet, nullptr);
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
    const HomeWidgetActionResult result = QCoro::waitFor(offered->performer->perform(
        HomeWidgetActionPayload{u"add_water_250"_s, {}, u"u1"_s, u"water"_s}, [] { return true; }));
    EXPECT_TRUE(result.performed);
    ASSERT_TRUE(pumpUntil([&] { return water->state().waterConsumedMl() == 500; }));
    EXPECT_TRUE(textsIn(waterCard).contains(waterCardTexts(water->state()).amounts))
        << textsIn(waterCard).join(u" | "_s).toStdString();

    restart();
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
    EXPECT_TRUE(weightTexts.join(u' ').contains(u"۷۲.۵"_s)) << weightTexts.join(u" | "_s).toStdString();
    // The reminders setting stayed, and the day's slots are planned again at the start.
    EXPECT_TRUE(waterAgain->state().hydrationSettings.remindersEnabled);
    EXPECT_TRUE(pumpUntil([&] { return pendingWaterSlots() == plannedWaterSlots(waterAgain->state()); }))
        << "pending " << pendingWaterSlots().size() << ", planned " << plannedWaterSlots(waterAgain->state()).size();
}

} // namespace
} // namespace vevuvi
