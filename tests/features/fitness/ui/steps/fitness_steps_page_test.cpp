// The steps page over a real steps machine, an in-memory store and a fake port at Tehran time:
// the goal ring and line, the goal sheet's reading and range, the hour metrics, the metrics'
// stacking, the one-shot messages and the synced layout whatever the counter says.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/ui/steps/fitness_steps_page.h"
#include "features/fitness/ui/steps/hourly_step_chart.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"
#include "support/persian_text.h"
#include "support/step_counter_port_stub.h"
#include "support/test_page_stack.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Settings and records are public, so a test fills them before opening the page and reads back
// what was saved. The user id is ignored in every query.
class StepsPageStore final : public testing::FitnessRepositoryStub {
public:
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override { co_return settings; }
    QCoro::Task<void> saveSettings(FitnessSettings s) override
    {
        settings = s;
        co_return;
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        // Returns a copy of the whole list whatever range was asked for, so narrowing to a period
        // is left to the code above the store.
        co_return QList<StepDailyRecord>(records);
    }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime day) override
    {
        // The match is on the exact DateTime, so a record must carry the start of its day, as
        // today() gives it, to be found.
        for (const auto &r : records)
            if (r.date == day)
                co_return r;
        co_return std::nullopt;
    }
    std::optional<FitnessSettings> settings;
    QList<StepDailyRecord> records;
};

// Answers as an unsupported platform unless a test changes it before opening the page.
class StepsPagePort final : public testing::StepCounterPortStub {
public:
    QCoro::Task<StepCounterAvailability> availability() override { co_return answer; }
    QCoro::Task<QList<StepCounterHourlySnapshot>> readHourlyHistory(int) override
    {
        // The requested span is ignored, which lets a test feed in snapshots of other days or with
        // impossible hours and see how they are handled.
        co_return QList<StepCounterHourlySnapshot>(hours);
    }
    StepCounterAvailability answer = StepCounterAvailability::unsupportedPlatform;
    QList<StepCounterHourlySnapshot> hours;
};

// Holds everything one page needs. Set the store and the port first, then call open(), which loads
// them; page, host and sheet() are usable only after that.
struct StepsPageRig {
    // Tuesday 18 March 2025, 10:15 in Tehran.
    explicit StepsPageRig(const DateTime &now = DateTime::local(2025, 3, 18, 10, 15))
        : clock(std::make_shared<testing::FakeClockService>(now))
    {
        // The port and the store already exist here, since their member initializers run before
        // this body. Permission is granted at once, so no test waits on a prompt.
        auto coordinator = std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
            .port = port,
            .repository = store,
            .clock = clock,
            .permission = [](bool) -> QCoro::Task<AppPermissionStatus> { co_return AppPermissionStatus::granted; }});
        bloc = std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
            coordinator, std::make_shared<EnsureFitnessSettings>(store, clock),
            std::make_shared<SaveFitnessSettings>(store), std::make_shared<StepTrendCalculator>(), clock});
    }
    ~StepsPageRig()
    {
        // Pending work finishes first, then the window takes the page down, and only then is the
        // machine closed. In another order the page could still be listening to a closed machine,
        // or a task could outlive the widgets it updates.
        settle();
        window.reset();
        bloc->close();
    }
    void settle()
    {
        // An empty queue is not enough, because a handled event may still have work running, so
        // the busy flag must be down too. The extra turns let the event loop deliver what the last
        // state change posted.
        testing::pumpUntil([this] { return bloc->pendingEvents() == 0 && !bloc->state().isBusy; });
        testing::pumpTurns(5, 3);
    }
    // Replaces all records with a single one for 18 March 2025, the day of the default clock. A
    // rig built for another day would not see it as today's.
    void today(qint64 steps)
    {
        const DateTime day = DateTime::local(2025, 3, 18);
        store->records = {StepDailyRecord{.userId = u"u1"_s, .date = day, .steps = steps, .updatedAt = day}};
    }
    // Passing nullopt stores settings that have no goal, which differs from storing no settings at
    // all.
    void goal(std::optional<int> goal)
    {
        FitnessSettings s;
        s.userId = u"u1"_s;
        s.personalStepGoal = goal;
        store->settings = s;
    }
    // The page is built and shown before the machine is started, so it goes through the change
    // from the initial state to the loaded one. The stack is a child of the window and is deleted
    // with it, so the raw pointers kept here must not be used after the window is reset.
    FitnessStepsPage *open(FitnessStepsPage::Callbacks callbacks = {}, const QString &user = u"u1"_s)
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 900);
        auto *stack = new testing::TestPageStack(window.get());
        stack->host()->resize(800, 900);
        page = new FitnessStepsPage(bloc, clock, std::move(callbacks));
        stack->setRoot(page);
        host = stack->host();
        window->show();
        bloc->add(FitnessStepsStarted{user});
        settle();
        return page;
    }
    // Gives null both when no overlay is open and when the top one holds no goal form. Needs
    // open() first, as the host is null until then.
    StepGoalForm *sheet() const
    {
        OverlaySurface *top = host->topSurface();
        return top ? top->findChild<StepGoalForm *>() : nullptr;
    }
    std::shared_ptr<testing::FakeClockService> clock;
    std::shared_ptr<StepsPagePort> port = std::make_shared<StepsPagePort>();
    std::shared_ptr<StepsPageStore> store = std::make_shared<StepsPageStore>();
    std::shared_ptr<FitnessStepsBloc> bloc;
    std::unique_ptr<QWidget> window;
    FitnessStepsPage *page = nullptr;
    OverlayHost *host = nullptr;
};

TEST(FitnessStepsPage, TheGoalRingAndLineFollowTheStoredGoal)
{
    // The ring stops at full while the text goes on: 12000 of 8000 steps is 1.5, shown as a ring
    // of 1.0 and as 150 percent. With 2345 of 10000 the ring keeps 0.2345 and the text shows 23
    // percent. A goal of zero reads the same as no goal, so nothing is divided by it.
    const struct {
        std::optional<int> goal;
        qint64 steps;
        double ring;
        QString line;
        QString button;
    } rows[] = {
        {8000, 12000, 1.0, u"۱۵۰٪ از هدف ۸۰۰۰ قدم"_s, u"ویرایش هدف"_s},
        {10000, 2345, 0.2345, u"۲۳٪ از هدف ۱۰۰۰۰ قدم"_s, u"ویرایش هدف"_s},
        {std::nullopt, 5000, 0.0, u"اگر دوست داری، یک هدف شخصی برای خودت انتخاب کن."_s, u"تعیین هدف شخصی"_s},
        {0, 5000, 0.0, u"اگر دوست داری، یک هدف شخصی برای خودت انتخاب کن."_s, u"تعیین هدف شخصی"_s},
    };
    for (const auto &row : rows) {
        // A new rig for each row keeps the goal and the state of one row from leaking into the
        // next.
        StepsPageRig rig;
        rig.today(row.steps);
        rig.goal(row.goal);
        FitnessStepsPage *page = rig.open();
        EXPECT_FALSE(page->isLoadingShown());
        EXPECT_NEAR(page->ring()->progressTarget(), row.ring, 1e-9) << row.steps;
        EXPECT_PERSIAN_EQ(page->goalLine(), row.line);
        EXPECT_PERSIAN_EQ(page->goalButtonLabel(), row.button);
    }
}

TEST(FitnessStepsPage, TheGoalSheetReadsThreeDigitSetsAndKeepsItsRange)
{
    // The accepted rows cover Persian and Arabic digits, both thousands separators and surrounding
    // spaces. Both ends of the range, 100 and 100000, are allowed, and the values just outside, 99
    // and 100001, are refused, as are signs, letters, decimals and empty text.
    const struct {
        QString typed;
        std::optional<int> accepted;
    } rows[] = {
        {u"۱۲٬۵۰۰"_s, 12500},    {u"12,500"_s, 12500},     {u" 12500 "_s, 12500},   {u"١٢٥٠٠"_s, 12500},
        {u"100"_s, 100},         {u"100000"_s, 100000},    {u"99"_s, std::nullopt}, {u"100001"_s, std::nullopt},
        {u"-5"_s, std::nullopt}, {u"abc"_s, std::nullopt}, {u""_s, std::nullopt},   {u"12.5"_s, std::nullopt},
    };
    for (const auto &row : rows) {
        StepGoalForm form(std::nullopt);
        form.field()->setText(row.typed);
        // The value submit() returns and the one result() keeps must agree, also after a refusal,
        // where both are empty.
        EXPECT_EQ(form.submit(), row.accepted) << row.typed.toStdString();
        EXPECT_EQ(form.result(), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(form.field()->errorText(), std::nullopt);
        } else {
            EXPECT_PERSIAN_EQ(form.field()->errorText().value_or(QString()), u"یک عدد بین ۱۰۰ تا ۱۰۰٬۰۰۰ وارد کن."_s);
            // Typing clears the error.
            form.field()->lineEdit()->insert(u"1"_s);
            EXPECT_EQ(form.field()->errorText(), std::nullopt);
        }
    }
    // The remove button depends on whether a goal is stored, not on its size: a stored zero can
    // still be removed, although the page itself presents it as no goal.
    EXPECT_EQ(StepGoalForm(std::nullopt).removeButton(), nullptr);
    StepGoalForm zero(0);
    ASSERT_NE(zero.removeButton(), nullptr);
    EXPECT_EQ(zero.field()->text(), u"۰"_s);
    zero.removeButton()->click();
    // Removal is reported as -1, so it can be told from the empty result of a refused entry. No
    // typed goal can equal it, since those start at 100.
    EXPECT_EQ(zero.result(), -1);
}

TEST(FitnessStepsPage, TheSheetSavesRemovesOrLeavesTheGoal)
{
    StepsPageRig rig;
    rig.goal(8000);
    FitnessStepsPage *page = rig.open();

    // A typed goal is saved and survives a reload.
    page->editGoal();
    StepGoalForm *form = rig.sheet();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->field()->text(), u"۸٬۰۰۰"_s);
    // The prefilled text, separator included, must parse back to the stored goal; otherwise saving
    // an untouched sheet would change it or be refused.
    EXPECT_EQ(StepGoalForm::parseGoal(form->field()->text()), 8000);
    form->field()->setText(u"50"_s);
    form->saveButton()->click();
    // 50 lies below the minimum of 100. Comparing with the same pointer shows that the sheet
    // stayed, rather than being closed and opened again.
    ASSERT_EQ(rig.sheet(), form); // a refused value leaves the sheet open
    form->field()->setText(u"۱۲٬۵۰۰"_s);
    form->saveButton()->click();
    // Saving goes through the machine to the store and the sheet closes meanwhile, so results are
    // read after settling and the form pointer is not used again.
    rig.settle();
    EXPECT_EQ(rig.host->topSurface(), nullptr);
    ASSERT_TRUE(rig.store->settings.has_value());
    EXPECT_EQ(rig.store->settings->personalStepGoal, 12500);
    // The message count is cumulative for the page. One here means that the refused 50 raised no
    // message and the accepted goal raised exactly one.
    EXPECT_EQ(page->shownMessages(), 1);

    // Dismissed (dragged down): nothing changes.
    page->editGoal();
    ASSERT_NE(rig.sheet(), nullptr);
    // Dismissing bypasses the form's buttons, so neither the store nor the message count may move.
    rig.host->topSurface()->dismiss();
    rig.settle();
    EXPECT_EQ(rig.store->settings->personalStepGoal, 12500);
    EXPECT_EQ(page->shownMessages(), 1);

    // "حذف هدف" leaves no goal.
    page->editGoal();
    ASSERT_NE(rig.sheet(), nullptr);
    ASSERT_NE(rig.sheet()->removeButton(), nullptr);
    rig.sheet()->removeButton()->click();
    rig.settle();
    // The form's -1 must reach the store as an absent goal, not as a number.
    EXPECT_EQ(rig.store->settings->personalStepGoal, std::nullopt);
    EXPECT_PERSIAN_EQ(page->goalButtonLabel(), u"تعیین هدف شخصی"_s);
    EXPECT_EQ(page->shownMessages(), 2);
}

TEST(FitnessStepsPage, HourMetricsNameTheBusiestHour)
{
    // The end of the range is the next hour and wraps at midnight, so hour 23 ends at 00 and not
    // at 24.
    EXPECT_EQ(FitnessStepsPage::hourRange(9), u"۰۹–۱۰"_s);
    EXPECT_EQ(FitnessStepsPage::hourRange(23), u"۲۳–۰۰"_s);
    {
        // An available counter without snapshots leaves the busiest hour undecided, while the
        // current hour still reads as zero steps.
        StepsPageRig rig;
        rig.port->answer = StepCounterAvailability::available;
        FitnessStepsPage *page = rig.open();
        EXPECT_PERSIAN_EQ(page->busiestHourText(), u"هنوز مشخص نیست"_s);
        EXPECT_EQ(page->thisHourText(), u"۰ قدم"_s);
    }
    StepsPageRig late(DateTime::local(2025, 3, 18, 23, 40));
    late.port->answer = StepCounterAvailability::available;
    const DateTime day = DateTime::local(2025, 3, 18);
    // Only the first two snapshots may count. Hour 30 does not exist in a day, and its 99999 steps
    // would otherwise win. The last belongs to 17 March, and its 5000 would swell hour 23. What
    // remains is 300 against 450, so hour 23 is the busiest, and at 23:40 it is the current hour
    // too.
    late.port->hours = {{day, 9, 300}, {day, 23, 450}, {day, 30, 99999}, {DateTime::local(2025, 3, 17), 23, 5000}};
    FitnessStepsPage *page = late.open();
    EXPECT_EQ(page->busiestHourText(), u"۲۳–۰۰ • ۴۵۰ قدم"_s);
    EXPECT_EQ(page->thisHourText(), u"۴۵۰ قدم"_s);
    // With nothing picked, the chart selects the current hour, here the last of the day.
    EXPECT_EQ(page->hourlyChart()->selectedHour(), 23);
    EXPECT_PERSIAN_EQ(page->hourlyChart()->rangeText(), u"۲۳ تا ۰۰"_s);
}

TEST(FitnessStepsPage, MetricsStackBelow390Pixels)
{
    StepsPageRig rig;
    FitnessStepsPage *page = rig.open();
    StepMetricPair *pair = page->metricPair();
    pair->resize(389, 200);
    // Lets Qt deliver posted layout events before the arrangement is read. The two widths sit on
    // either side of the limit: 389 stacks and 390 is the first to fit side by side.
    QApplication::processEvents();
    EXPECT_FALSE(pair->isSideBySide());
    pair->resize(390, 200);
    QApplication::processEvents();
    EXPECT_TRUE(pair->isSideBySide());
}

TEST(FitnessStepsPage, TheDesktopShowsTheSyncedLayoutWhateverTheCounterSays)
{
    for (const StepCounterAvailability availability :
         {StepCounterAvailability::available, StepCounterAvailability::permissionRequired,
          StepCounterAvailability::permissionDenied, StepCounterAvailability::sensorUnavailable,
          StepCounterAvailability::unavailable, StepCounterAvailability::unsupportedPlatform}) {
        // Each answer gets its own rig, because the port must hold it before the page opens and
        // asks.
        StepsPageRig rig;
        rig.port->answer = availability;
        rig.today(4000);
        FitnessStepsPage *page = rig.open();
        EXPECT_FALSE(page->showsAccessCard());
        EXPECT_FALSE(page->showsLiveWalkCard());
        EXPECT_FALSE(page->showsUnavailablePanel());
        EXPECT_NE(page->findChild<QWidget *>(u"stepSyncedNote"_s), nullptr);
        // isHidden() tells whether the widget itself was hidden, regardless of its parents, so the
        // check does not depend on the window being on screen.
        EXPECT_FALSE(page->findChild<QWidget *>(u"stepSyncedNote"_s)->isHidden());
        EXPECT_FALSE(page->isLoadingShown()) << enumName(availability).toStdString();
        EXPECT_FALSE(page->ring()->isHidden());
    }
}

TEST(FitnessStepsPage, TheSavedWalksOpenOnlyForAUser)
{
    // Declared outside the rig's scope because the callback holds a reference to it and must not
    // outlive it.
    QStringList opened;
    {
        StepsPageRig rig;
        FitnessStepsPage *page = rig.open({[&opened](const QString &user) { opened << user; }});
        ASSERT_TRUE(page->walkHistoryTappable());
        // Activates the card's own surface, so the test covers the path from a tap to the
        // callback, which must receive the user the machine was started with.
        page->walkHistoryCard()->findChild<AppTactileSurface *>()->activate();
        EXPECT_EQ(opened, QStringList{u"u1"_s});
        EXPECT_EQ(page->period(), StepHistoryPeriod::week);
        // Choosing a period on the page must carry through to the chart below it, not only change
        // the page's own value.
        page->setPeriod(StepHistoryPeriod::year);
        EXPECT_EQ(page->periodChart()->period(), StepHistoryPeriod::year);
    }
    // Each round lacks one of the two conditions: "u1" comes without a callback, and the empty
    // user comes with one. Either gap alone must make the card untappable.
    for (const QString &user : {u"u1"_s, QString()}) {
        StepsPageRig rig;
        FitnessStepsPage *page = rig.open(
            user.isEmpty() ? FitnessStepsPage::Callbacks{[](const QString &) {}} : FitnessStepsPage::Callbacks{}, user);
        // Without a route to the walks, or without a user, the card cannot be tapped.
        EXPECT_FALSE(page->walkHistoryTappable()) << user.toStdString();
    }
}

} // namespace
} // namespace vevuvi
