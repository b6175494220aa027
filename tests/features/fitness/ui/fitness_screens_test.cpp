// The fitness screens on real machines over an in-memory repository: the editor's checks and its
// close on the machine's answer, the log's figures and layout, the history's day cards, the
// analytics' series and words, the trend chart's repaint rule, the step trend card, and the
// timeline's and the analytics' last rows clear of the status pill.
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/states/state_views.h"
#include "features/fitness/domain/analytics/fitness_analytics.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "features/fitness/presentation/fitness_activity_ui.h"
#include "features/fitness/presentation/fitness_analytics_ui.h"
#include "features/fitness/presentation/fitness_history_bloc.h"
#include "features/fitness/ui/pages/fitness_activity_page.h"
#include "features/fitness/ui/pages/fitness_analytics_page.h"
#include "features/fitness/ui/pages/fitness_history_page.h"
#include "features/fitness/ui/widgets/activity_editor_sheet.h"
#include "features/fitness/ui/widgets/fitness_trend_chart.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"
#include "features/fitness/ui/widgets/step_trend_summary_card.h"

#include "core/errors/app_exception.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/fitness_repository_stub.h"
#include "support/persian_text.h"
#include "support/pill_window.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Activities kept in memory; a save can be held or made to fail.
class ScreenActivities final : public testing::FitnessRepositoryStub {
public:
    // Both date bounds are ignored, so a test gets every kept activity whatever range the caller
    // asks for, and range rules must come from the code above the repository.
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        requireUser(userId);
        // Sorting a local copy leaves `kept` in the order of the saves, which tests read through
        // `kept.first()`.
        QList<FitnessActivity> out = kept;
        // The arguments are swapped in the comparison, so the newest start comes first. Two
        // activities with the same start have no fixed order, since `std::sort` is not stable.
        std::sort(out.begin(), out.end(),
                  [](const auto &a, const auto &b) { return b.startedAt.isBefore(a.startedAt); });
        co_return out;
    }
    // The activity is taken by value, so it stays in the coroutine's frame while a held save is
    // suspended and the caller has moved on.
    QCoro::Task<void> saveActivity(FitnessActivity activity) override
    {
        // The wait gives control back to the event loop every 2 ms, so the test can look at the
        // screen in mid-save and then clear `hold`. Setting `hold` without pumping events
        // afterwards would leave the save suspended.
        while (hold)
            co_await QCoro::sleepFor(2ms);
        // The failure is decided after the hold and before the list is touched, so a failed save
        // leaves `kept` exactly as it was.
        if (failSave)
            throw CacheException(u"write failed"_s);
        // Removing the same id before appending makes a save both create and update. Saving an
        // edited activity leaves one entry, now at the end of the list.
        kept.removeIf([&](const FitnessActivity &a) { return a.id == activity.id; });
        kept << activity;
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        requireUser(userId);
        // The explicit copy gives the caller a list of its own and leaves `workouts` filled for
        // the next read.
        co_return QList<WorkoutSession>(workouts);
    }
    // Unlike `saveActivity`, this appends without looking for the same id, so saving a session
    // twice would keep it twice.
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override
    {
        workouts << session;
        // The listener is told after the append, so a read it starts at once already finds the new
        // session. With nobody watching, the empty function is skipped, since calling it would
        // throw.
        if (onChange)
            onChange();
        co_return;
    }
    // There is room for one listener: a second watch replaces the first, and the callable in
    // either handle clears whichever is set. That callable captures `this`, so it must not run
    // after the store is gone.
    WatchHandle watchCalendarChanges(std::function<void()> told) override
    {
        onChange = std::move(told);
        return WatchHandle([this] { onChange = {}; });
    }
    QList<FitnessActivity> kept;
    QList<WorkoutSession> workouts;
    // Set while a watch is in place and empty otherwise.
    std::function<void()> onChange;
    bool failSave = false;
    // Read again on each turn of the waiting loop, so clearing it releases a save that is already
    // under way.
    bool hold = false;
};

// The common start of the screen tests: a fixed clock, an empty store and a machine already loaded
// for user u1. Tests that need records put them in the store and send the started event again.
struct ScreenRig {
    // Saturday 15 March 2025, 10:00.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    std::shared_ptr<ScreenActivities> store = std::make_shared<ScreenActivities>();
    // Members are initialised in the order they are declared, and this initialiser uses `store`
    // and `clock`, so both must stay above it.
    std::shared_ptr<FitnessActivityBloc> bloc = std::make_shared<FitnessActivityBloc>(FitnessActivityBloc::Dependencies{
        std::make_shared<GetActivities>(store), std::make_shared<SaveActivity>(store),
        std::make_shared<DeleteActivity>(store), std::make_shared<testing::FakeUuidService>(), clock});
    ScreenRig()
    {
        bloc->add(FitnessActivityStarted{u"u1"_s});
        // Waiting for ready here means a test's own events meet a loaded machine, and the pages it
        // builds do not start out in the loading state.
        testing::pumpUntil([this] { return bloc->state().status == FitnessActivityStatus::ready; });
    }
    // The order matters. A save still held would keep the machine busy, so the hold is lifted
    // first, the running work is pumped to its end, and then the machine is closed.
    ~ScreenRig()
    {
        store->hold = false;
        testing::pumpUntil([this] { return !bloc->state().busy(); });
        bloc->close();
    }
    // Makes a walk for the same user the constructor starts with. It has no distance, so a test
    // that needs one sets it afterwards.
    FitnessActivity walk(const QString &id, const DateTime &start, int minutes) const
    {
        return FitnessActivity{.id = id,
                               .userId = u"u1"_s,
                               .type = FitnessActivityType::walking,
                               .startedAt = start,
                               .duration = std::chrono::minutes(minutes),
                               .createdAt = start,
                               .updatedAt = start};
    }
};

TEST(FitnessScreenTexts, DurationsAndDistancesReadAsTheLogAndTheAnalyticsShowThem)
{
    // One table runs through both formatters, so the log and the analytics cannot drift apart.
    // Seconds are dropped and not rounded: 59 min 59 s reads as 59 minutes. A zero part is left
    // out, so 120 min is 2 hours with no minutes, yet a zero duration still reads as 0 minutes.
    const struct {
        Duration duration;
        QString text;
    } durations[] = {{0s, u"۰ دقیقه"_s},
                     {59min + 59s, u"۵۹ دقیقه"_s},
                     {120min, u"۲ ساعت"_s},
                     {95min, u"۱ ساعت و ۳۵ دقیقه"_s},
                     {150min, u"۲ ساعت و ۳۰ دقیقه"_s},
                     {1440min, u"۲۴ ساعت"_s}};
    for (const auto &c : durations) {
        EXPECT_EQ(FitnessActivityUi::durationLabel(c.duration), c.text);
        EXPECT_EQ(FitnessAnalyticsUi::duration(c.duration), c.text);
    }
    // The unit and the number of decimals are chosen from the unrounded metres. 999.6 stays in
    // metres and reads 1000, while 9999 keeps two decimals and reads 10.00 km; from 10000 on there
    // is one. 12250 m is exactly 12.25 km and must round up to 12.3. The U+200E mark keeps number
    // and unit in left-to-right order inside Persian text.
    const struct {
        double meters;
        QString text;
    } distances[] = {{850, u"۸۵۰ متر"_s},         {999.4, u"۹۹۹ متر"_s},       {999.6, u"۱۰۰۰ متر"_s},
                     {1000, u"\u200E۱٫۰۰ km"_s},  {5432, u"\u200E۵٫۴۳ km"_s},  {9999, u"\u200E۱۰٫۰۰ km"_s},
                     {10000, u"\u200E۱۰٫۰ km"_s}, {12250, u"\u200E۱۲٫۳ km"_s}, {12345, u"\u200E۱۲٫۳ km"_s}};
    for (const auto &c : distances)
        EXPECT_EQ(FitnessActivityUi::distanceLabel(c.meters), c.text) << c.meters;
    // A weight with a fraction keeps one decimal, so 82.24 reads 82.2, and a whole one shows none.
    EXPECT_EQ(FitnessAnalyticsUi::weight(82.24), u"\u200E۸۲٫۲ kg"_s);
    EXPECT_EQ(FitnessAnalyticsUi::weight(140), u"\u200E۱۴۰ kg"_s);
    // 300 / 7 is about 42.86 and rounds to 43; the next case pins that an exact half, 42.5, also
    // goes up.
    EXPECT_EQ(FitnessAnalyticsUi::percent(300.0 / 7), u"۴۳٪"_s);
    EXPECT_EQ(FitnessAnalyticsUi::percent(42.5), u"۴۳٪"_s);
}

TEST(FitnessScreenTexts, TypedMinutesAndKilometresAreReadInEveryDigitSet)
{
    // Accepted minutes run from 1 to 1440, which is 24 hours. A fraction is refused and not cut to
    // 45, and too long a duration has a message of its own. An empty expected error means the text
    // was accepted.
    const struct {
        QString typed;
        std::optional<int> minutes;
        QString error;
    } minutes[] = {{u"۴۵"_s, 45, {}},
                   {u" 30 "_s, 30, {}},
                   {u"1440"_s, 1440, {}},
                   {u"45.5"_s, std::nullopt, u"مدت معتبر وارد کن."_s},
                   {u"0"_s, std::nullopt, u"مدت معتبر وارد کن."_s},
                   {u"-5"_s, std::nullopt, u"مدت معتبر وارد کن."_s},
                   {u""_s, std::nullopt, u"مدت معتبر وارد کن."_s},
                   {u"1441"_s, std::nullopt, u"مدت نمی‌تواند بیشتر از ۲۴ ساعت باشد."_s}};
    for (const auto &c : minutes) {
        // The error string is new for each case, so a message left by an earlier row cannot
        // satisfy a later one.
        QString error;
        EXPECT_EQ(ActivityEditorForm::parseMinutes(c.typed, &error), c.minutes) << c.typed.toStdString();
        EXPECT_TRUE(samePersianText(error, c.error)) << c.typed.toStdString();
    }
    // A blank field and an unreadable one both give no number; the `empty` flag tells them apart,
    // so a distance left out need not be treated as a mistake. The Persian decimal mark, the comma
    // and the point are all read as the decimal separator.
    const struct {
        QString typed;
        std::optional<double> km;
        bool empty;
    } kms[] = {{u"۳٫۵"_s, 3.5, false},      {u"3,5"_s, 3.5, false},         {u" 2.25 "_s, 2.25, false},
               {u""_s, std::nullopt, true}, {u"-1"_s, std::nullopt, false}, {u"abc"_s, std::nullopt, false}};
    for (const auto &c : kms) {
        bool empty = false;
        EXPECT_EQ(ActivityEditorForm::parseKilometres(c.typed, &empty), c.km) << c.typed.toStdString();
        EXPECT_EQ(empty, c.empty) << c.typed.toStdString();
    }
}

// The editor opens with Persian digits and reads its own texts back as the activity's values.
TEST(FitnessActivityEditor, OpenedFieldsShowPersianDigitsAndReadBackTheActivity)
{
    ScreenRig rig;
    // With no activity to edit, the form opens on a default of 30 minutes.
    ActivityEditorForm fresh(rig.bloc, rig.clock, std::nullopt);
    EXPECT_EQ(fresh.durationField()->text(), u"۳۰"_s);
    const struct {
        int minutes;
        double meters;
        QString duration;
        QString distance;
    } cases[] = {{45, 3500, u"۴۵"_s, u"۳٫۵۰"_s}, {90, 12'250, u"۹۰"_s, u"۱۲٫۲۵"_s}, {1, 800, u"۱"_s, u"۰٫۸۰"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        FitnessActivity activity = rig.walk(u"a"_s, rig.clock->now(), c.minutes);
        activity.distanceMeters = c.meters;
        ActivityEditorForm form(rig.bloc, rig.clock, activity);
        EXPECT_EQ(form.durationField()->text(), c.duration);
        EXPECT_EQ(form.distanceField()->text(), c.distance);
        EXPECT_EQ(ActivityEditorForm::parseMinutes(form.durationField()->text(), nullptr), c.minutes);
        // The comparison of doubles is exact on purpose. These distances are whole tens of metres,
        // so the field's two decimals hold them without loss: 12250 m is shown as 12.25 and reads
        // back as 12.25.
        EXPECT_EQ(ActivityEditorForm::parseKilometres(form.distanceField()->text(), nullptr), c.meters / 1000);
    }
}

TEST(FitnessActivityEditor, AStartMoreThanFiveMinutesAheadIsRefusedWithTheValuesKept_OneWithinIsSaved)
{
    ScreenRig rig;
    ActivityEditorForm form(rig.bloc, rig.clock, std::nullopt);
    form.durationField()->setText(u"۴۵"_s);
    // 301 s is one second past the five minutes allowed, and 299 s further down is one second
    // inside them. The start at exactly 300 s is not pinned.
    form.setStartedAt(rig.clock->now() + Duration(301s));
    EXPECT_FALSE(form.submit());
    // A refusal happens inside `submit()`: no result is returned and no request is left waiting,
    // so the form can be sent again at once.
    EXPECT_FALSE(form.pendingRequest());
    EXPECT_EQ(form.durationField()->text(), u"۴۵"_s);
    EXPECT_TRUE(rig.store->kept.isEmpty());

    form.setStartedAt(rig.clock->now() + Duration(299s));
    // `submit()` returns the values it sent, not the outcome. The outcome arrives later, through
    // `saved()`.
    const std::optional<FitnessActivityFormResult> sent = form.submit();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->duration, Duration(45min));
    ASSERT_TRUE(form.pendingRequest());
    // It closes only on the machine's answer to its own request.
    EXPECT_FALSE(form.saved());
    // The machine answers from the event loop, so `saved()` can fill only while events are pumped.
    ASSERT_TRUE(testing::pumpUntil([&] { return form.saved().has_value(); }));
    EXPECT_FALSE(form.pendingRequest());
    // One entry shows that the refused attempt wrote nothing and the accepted one wrote once.
    ASSERT_EQ(rig.store->kept.size(), 1);
}

TEST(FitnessActivityEditor, AFailedStoreKeepsTheEditorOpenWithEveryValue_ATypeWithoutDistanceDropsIt)
{
    ScreenRig rig;
    rig.store->failSave = true;
    ActivityEditorForm form(rig.bloc, rig.clock, std::nullopt);
    form.toggleDetails();
    form.distanceField()->setText(u"3,5"_s);
    form.titleField()->setText(u"  عصرانه  "_s);
    ASSERT_TRUE(form.submit());
    // The request is cleared on failure as well as on success, so its end alone does not mean the
    // activity was stored; `saved()` tells the two apart.
    ASSERT_TRUE(testing::pumpUntil([&] { return !form.pendingRequest(); }));
    EXPECT_FALSE(form.saved());
    // The fields keep the raw text, with its comma and outer spaces. Parsing and trimming apply to
    // the result that is sent and are not written back to the fields.
    EXPECT_EQ(form.distanceField()->text(), u"3,5"_s);
    EXPECT_EQ(form.titleField()->text(), u"  عصرانه  "_s);
    EXPECT_TRUE(form.submitButton()->isEnabled());

    rig.store->failSave = false;
    // The same form is sent again without retyping anything, so these values come from what the
    // failed attempt left behind: "3,5" km becomes 3500 m and the title loses its outer spaces.
    const std::optional<FitnessActivityFormResult> walk = form.submit();
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->distanceMeters, 3500.0);
    EXPECT_EQ(walk->title, u"عصرانه"_s);
    ASSERT_TRUE(testing::pumpUntil([&] { return form.saved().has_value(); }));

    // Yoga has no distance: what the field still holds is not sent.
    ActivityEditorForm yoga(rig.bloc, rig.clock, rig.store->kept.first());
    EXPECT_TRUE(yoga.showsDetails());
    yoga.setType(FitnessActivityType::yoga);
    const std::optional<FitnessActivityFormResult> edited = yoga.submit();
    ASSERT_TRUE(edited);
    EXPECT_FALSE(edited->distanceMeters);
    ASSERT_TRUE(testing::pumpUntil([&] { return yoga.saved().has_value(); }));
    // The edit kept the walk's id, so the store replaced the entry, and `first()` is the edited
    // activity and not the old one.
    EXPECT_FALSE(rig.store->kept.first().distanceMeters);
}

TEST(FitnessActivityLog, LastFridayCountsNeitherTodayNorThisWeek_AndTheOverviewStacksBelow1024)
{
    ScreenRig rig;
    // The Persian week begins on Saturday, so Friday 14 March belongs to the week before. Only
    // Saturday's 95 minutes count for today and for this week, as 1 hour 35 minutes on one active
    // day, while the log's total still counts both records.
    rig.store->kept = {rig.walk(u"fri"_s, DateTime::local(2025, 3, 14, 18, 0), 60),
                       rig.walk(u"sat"_s, DateTime::local(2025, 3, 15, 7, 0), 95)};
    // The rig loaded an empty store in its constructor, so records put in afterwards are seen only
    // once the machine starts again.
    rig.bloc->add(FitnessActivityStarted{u"u1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return rig.bloc->state().activities.size() == 2; }));
    FitnessActivityPage page(rig.bloc, nullptr, rig.clock);
    page.resize(1023, 800);
    page.show();
    // Layout work is delivered through the event loop, so the turns are run before the page is
    // read, here and after the resize to 1024, the first width that is side by side.
    testing::pumpTurns();
    EXPECT_EQ(page.body(), FitnessActivityPage::Body::content);
    EXPECT_EQ(page.heroTitle(), u"۱ فعالیت امروز"_s);
    EXPECT_EQ(page.heroLine(), u"مجموع امروز: ۱ ساعت و ۳۵ دقیقه"_s);
    EXPECT_EQ(page.weekActiveDaysText(), u"۱"_s);
    EXPECT_EQ(page.weekTimeText(), u"۱ ساعت و ۳۵ دقیقه"_s);
    EXPECT_EQ(page.countText(), u"۲ ثبت"_s);
    EXPECT_FALSE(page.isSideBySide());
    page.resize(1024, 800);
    testing::pumpTurns();
    EXPECT_TRUE(page.isSideBySide());
}

TEST(FitnessActivityLog, TodaysFiguresCountACompletedWorkout_OneSavedLaterToo)
{
    ScreenRig rig;
    rig.store->kept = {rig.walk(u"run"_s, DateTime::local(2025, 3, 15, 7, 0), 20)};
    // Each session gets an end 25 minutes after its start, even the one in progress, so it is the
    // status and not a missing end that keeps that one out of the figures.
    const auto workout = [](const QString &id, WorkoutSessionStatus status, int startHour) {
        WorkoutSession session;
        session.id = id;
        session.userId = u"u1"_s;
        session.status = status;
        session.startedAt = DateTime::local(2025, 3, 15, startHour, 0);
        session.endedAt = DateTime::local(2025, 3, 15, startHour, 25);
        return session;
    };
    rig.store->workouts = {workout(u"gym"_s, WorkoutSessionStatus::completed, 8),
                           workout(u"open"_s, WorkoutSessionStatus::inProgress, 9)};
    rig.bloc->add(FitnessActivityStarted{u"u1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return rig.bloc->state().activities.size() == 1; }));
    FitnessActivityPage::Callbacks callbacks;
    // The page gets the workouts straight from the store, beside the activities it takes from the
    // machine's state.
    callbacks.workouts = rig.store;
    FitnessActivityPage page(rig.bloc, nullptr, rig.clock, callbacks);
    page.resize(800, 800);
    page.show();
    // Workouts are read asynchronously, so the test waits for the title. The walk's 20 minutes and
    // the completed workout's 25 make 45; the open session adds nothing.
    ASSERT_TRUE(testing::pumpUntil([&] { return page.heroTitle() == u"۲ فعالیت امروز"_s; }));
    EXPECT_EQ(page.heroLine(), u"مجموع امروز: ۴۵ دقیقه"_s);

    // No event goes to the machine here, so the new total can reach the page only through the
    // store's change notice. Another 25 minutes turn 45 into 70, shown as 1 hour 10 minutes.
    testing::waitFor(rig.store->saveWorkoutSession(workout(u"evening"_s, WorkoutSessionStatus::completed, 9)));
    ASSERT_TRUE(testing::pumpUntil([&] { return page.heroTitle() == u"۳ فعالیت امروز"_s; }));
    EXPECT_EQ(page.heroLine(), u"مجموع امروز: ۱ ساعت و ۱۰ دقیقه"_s);
}

TEST(FitnessActivityLog, TheFirstRunShowsTheEmptyStateWithItsButton_GoneWhileASaveRuns)
{
    ScreenRig rig;
    FitnessActivityPage page(rig.bloc, nullptr, rig.clock);
    page.resize(800, 800);
    page.show();
    testing::pumpTurns();
    ASSERT_NE(page.emptyState(), nullptr);
    ASSERT_NE(page.emptyState()->actionButton(), nullptr);
    EXPECT_EQ(page.emptyState()->actionButton()->label(), u"ثبت اولین فعالیت"_s);
    ASSERT_NE(page.actionButton(u"تاریخچه"_s), nullptr);
    // Taken before the save and compared at the end: going from the empty state to a list with one
    // record must update the content in place and not build it again.
    const int builds = page.contentBuilds();

    // Without the hold the save could finish before the saving state is looked at.
    rig.store->hold = true;
    FitnessActivityInput input;
    input.startedAt = rig.clock->now();
    input.duration = 30min;
    rig.bloc->add(FitnessActivityCreateRequested{input, u"r1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return rig.bloc->state().status == FitnessActivityStatus::saving; }));
    testing::pumpTurns();
    ASSERT_NE(page.emptyState(), nullptr);
    // The actions leave the screen in different ways: the empty state stays but loses its button,
    // the create button stays but is disabled, and the history button is taken away.
    EXPECT_EQ(page.emptyState()->actionButton(), nullptr);
    EXPECT_FALSE(page.createButton()->isEnabled());
    EXPECT_EQ(page.actionButton(u"تاریخچه"_s), nullptr);
    rig.store->hold = false;
    ASSERT_TRUE(testing::pumpUntil([&] { return rig.bloc->state().status == FitnessActivityStatus::ready; }));
    testing::pumpTurns();
    EXPECT_EQ(page.emptyState(), nullptr);
    EXPECT_EQ(page.countText(), u"۱ ثبت"_s);
    EXPECT_EQ(page.contentBuilds(), builds);
}

TEST(FitnessHistoryDayCards, HeaderPillAndDetailLines)
{
    FitnessHistoryDay day;
    day.date = DateTime::local(2025, 3, 15);
    // The title is three spaces, which counts as no title, so the row falls back to the name of
    // the type.
    day.activities = {FitnessActivity{.id = u"a"_s,
                                      .userId = u"u1"_s,
                                      .type = FitnessActivityType::yoga,
                                      .title = u"   "_s,
                                      .startedAt = DateTime::local(2025, 3, 15, 7, 5),
                                      .duration = 45min}};
    day.stepRecord = StepDailyRecord{.userId = u"u1"_s, .date = day.date, .steps = 1};
    FitnessHistoryDayCard card(day, {}, {});
    EXPECT_EQ(card.headerText(), u"شنبه، ۲۵ اسفند ۱۴۰۳"_s);
    EXPECT_EQ(card.stepPillText(), u"👣 ۱ قدم"_s);
    EXPECT_EQ(card.rowTitles(), QStringList{u"یوگا"_s});
    // The detail line is built by a static function from the activity alone, so the distance can
    // be added below without making a new card. Without a distance that part and its bullet are
    // left out.
    EXPECT_EQ(FitnessHistoryDayCard::activityDetail(day.activities[0]), u"۰۷:۰۵ • ۴۵ دقیقه"_s);
    day.activities[0].distanceMeters = 3500;
    EXPECT_EQ(FitnessHistoryDayCard::activityDetail(day.activities[0]), u"۰۷:۰۵ • ۴۵ دقیقه • \u200E۳٫۵۰ km"_s);
}

TEST(FitnessAnalyticsScreen, RangesAreCutIntoAtMostNineBuckets)
{
    // The sums fit a bucket size of days / 9 rounded up. 7 days give size 1 and seven buckets, 30
    // give size 4 and seven full buckets with 2 days left over, and 90 give size 10 and exactly
    // nine.
    const struct {
        int days;
        QList<double> sums;
    } cases[] = {
        {7, {1, 1, 1, 1, 1, 1, 1}}, {30, {4, 4, 4, 4, 4, 4, 4, 2}}, {90, {10, 10, 10, 10, 10, 10, 10, 10, 10}}};
    for (const auto &c : cases) {
        QList<DailyFitnessMetric> days;
        // The day number runs up to 90, so the dates rely on days past the end of January carrying
        // over into the following months.
        for (int i = 0; i < c.days; ++i)
            days << DailyFitnessMetric{.date = DateTime::local(2025, 1, 1 + i)};
        // Each day counts as 1, so a bucket's value is simply the number of days it covers.
        const FitnessAnalyticsSeries series =
            fitnessAnalyticsSeries(days, [](const DailyFitnessMetric &) { return 1.0; });
        EXPECT_EQ(series.values, c.sums) << c.days;
        EXPECT_EQ(series.labels.size(), c.sums.size());
    }
    // An empty range gives no buckets at all, not one bucket of zero.
    EXPECT_TRUE(fitnessAnalyticsSeries({}, [](const DailyFitnessMetric &) { return 1.0; }).values.isEmpty());
}

TEST(FitnessAnalyticsScreen, CorrelationCardsWriteTheSignedCoefficientAndItsDirection)
{
    // 0.2 already counts as a direction while -0.19 is still weak. The sign is always written in
    // these cases, so zero reads +0.00.
    const struct {
        double r;
        QString coefficient;
        QString direction;
    } cases[] = {{0.2, u"+۰٫۲۰"_s, u"هم‌جهت"_s},
                 {-0.19, u"-۰٫۱۹"_s, u"رابطه ضعیف"_s},
                 {0, u"+۰٫۰۰"_s, u"رابطه ضعیف"_s},
                 {-0.5, u"-۰٫۵۰"_s, u"خلاف‌جهت"_s}};
    for (const auto &c : cases) {
        EXPECT_EQ(fitnessCorrelationCoefficientText(c.r), c.coefficient);
        EXPECT_TRUE(samePersianText(fitnessCorrelationDirection(c.r), c.direction)) << c.r;
    }
}

// Activities and workouts for the analytics; reads can be held.
class AnalyticsRecords final : public testing::FitnessRepositoryStub {
public:
    // User and range are ignored here, so which records fall inside a report is decided by the use
    // case under test.
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        // As the hold comes before the failure, `fail` can still be changed while a read is
        // waiting.
        while (hold)
            co_await QCoro::sleepFor(2ms);
        if (fail)
            throw CacheException(u"activities unreadable"_s);
        // A copy: co_return would move the member out.
        const QList<FitnessActivity> copy = activities;
        co_return copy;
    }
    // Workout reads can be neither held nor failed; the activities read alone steers a report into
    // loading or failure.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        const QList<WorkoutSession> copy = workouts;
        co_return copy;
    }
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    bool hold = false;
    bool fail = false;
};

// A report that cannot be made shows the error view with the statistics icon; its retry loads again.
TEST(FitnessAnalyticsScreen, AFailedFirstReportShowsTheErrorViewAndItsRetryLoads)
{
    const auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    const auto store = std::make_shared<AnalyticsRecords>();
    // Set before the started event, so the very first report fails and the page has no earlier
    // content to fall back on.
    store->fail = true;
    const DateTime start = DateTime::local(2025, 3, 14, 8, 0);
    store->activities << FitnessActivity{.id = u"a"_s,
                                         .userId = u"u1"_s,
                                         .type = FitnessActivityType::yoga,
                                         .startedAt = start,
                                         .duration = 30min,
                                         .createdAt = start,
                                         .updatedAt = start};
    auto bloc = std::make_shared<FitnessAnalyticsBloc>(std::make_shared<GetFitnessAnalytics>(store, clock));
    FitnessAnalyticsPage page(bloc);
    page.resize(1000, 800);
    page.show();
    bloc->add(FitnessAnalyticsStarted{u"u1"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::failure; }));
    ASSERT_EQ(page.body(), FitnessAnalyticsPage::Body::failure);
    // The failure view is an `EmptyState` too, so the body check above is what tells it from a
    // page without records.
    auto *error = qobject_cast<EmptyState *>(page.content());
    ASSERT_NE(error, nullptr);
    EXPECT_PERSIAN_EQ(error->titleText()->text(), u"تحلیل در دسترس نیست"_s);
    EXPECT_PERSIAN_EQ(error->messageText()->text(), u"محاسبه آمار فعالیت بدنی ممکن نشد."_s);
    EXPECT_EQ(error->iconCircle()->iconName(), u"query_stats_rounded"_s);
    ASSERT_NE(error->actionButton(), nullptr);

    // Cleared before the click, because the retry reads the store again.
    store->fail = false;
    error->actionButton()->click();
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::ready; }));
    EXPECT_EQ(page.body(), FitnessAnalyticsPage::Body::content);
    bloc->close();
}

TEST(FitnessAnalyticsScreen, ThreeActiveDaysOfSevenAndTwelveOfThirteenRecords_ARefreshKeepsTheContent)
{
    const auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    const auto store = std::make_shared<AnalyticsRecords>();
    // Yoga on 13, 14 and 15 March gives three active days out of seven.
    for (int d = 0; d < 3; ++d) {
        const DateTime start = DateTime::local(2025, 3, 13 + d, 8, 0);
        store->activities << FitnessActivity{.id = u"a%1"_s.arg(d),
                                             .userId = u"u1"_s,
                                             .type = FitnessActivityType::yoga,
                                             .startedAt = start,
                                             .duration = 30min,
                                             .createdAt = start,
                                             .updatedAt = start};
    }
    // The workout falls on 14 March, a day that already has an activity, so the active days stay
    // at three and the consistency is 3 / 7, about 43%.
    const DateTime start = DateTime::local(2025, 3, 14, 18, 0);
    WorkoutSession workout{.id = u"w"_s,
                           .userId = u"u1"_s,
                           .title = u"همه"_s,
                           .startedAt = start,
                           .endedAt = start + Duration(1h),
                           .status = WorkoutSessionStatus::completed,
                           .createdAt = start,
                           .updatedAt = start};
    // Thirteen exercises with their own ids and names, A to M, each with one completed set, give
    // one record more than the twelve cards the page shows.
    for (int e = 0; e < 13; ++e) {
        WorkoutExercise exercise{.id = u"x%1"_s.arg(e),
                                 .exerciseId = u"e%1"_s.arg(e),
                                 .exerciseNameSnapshot = u"حرکت %1"_s.arg(QChar(u'A' + e)),
                                 .orderIndex = e};
        exercise.sets << WorkoutSet{.id = u"s%1"_s.arg(e),
                                    .weightKg = 40.0,
                                    .reps = 8,
                                    .completedAt = start + Duration(std::chrono::minutes(e))};
        workout.exercises << exercise;
    }
    store->workouts = {workout};
    auto bloc = std::make_shared<FitnessAnalyticsBloc>(std::make_shared<GetFitnessAnalytics>(store, clock));
    FitnessAnalyticsPage page(bloc);
    EXPECT_EQ(page.body(), FitnessAnalyticsPage::Body::empty);
    page.resize(1000, 800);
    page.show();
    bloc->add(FitnessAnalyticsStarted{u"u1"_s});
    bloc->add(FitnessAnalyticsRangeChanged{FitnessTimeRange::sevenDays});
    ASSERT_TRUE(testing::pumpUntil([&] {
        // Two events were sent in a row, and the machine may become ready for its first range
        // before the second is handled. Checking the range as well keeps the wait from ending on
        // the wrong report.
        return bloc->state().status == FitnessAnalyticsStatus::ready
               && bloc->state().range == FitnessTimeRange::sevenDays;
    }));
    ASSERT_TRUE(bloc->state().report);
    EXPECT_EQ(bloc->state().report->days.size(), 7);
    // The workout is not part of this count, which covers the three yoga activities.
    EXPECT_EQ(bloc->state().report->activityCount, 3);
    ASSERT_EQ(page.body(), FitnessAnalyticsPage::Body::content);
    const auto cards = page.overviewCards();
    ASSERT_EQ(cards.size(), 5); // no distance card without a distance
    EXPECT_EQ(cards[4], qMakePair(u"۴۳٪"_s, u"پیوستگی ثبت‌شده"_s));
    EXPECT_EQ(cards[2].first, u"۳"_s);
    // No steps and no distance: the time and volume charts and the exercise progress.
    EXPECT_EQ(page.charts().size(), 3); // time, volume and the exercise progress
    EXPECT_EQ(page.content()->findChildren<QWidget *>(u"fitnessRecordCard"_s).size(), 12);
    EXPECT_EQ(page.content()->findChild<QWidget *>(u"fitnessLifeSection"_s), nullptr);

    // A refresh keeps what is shown while it loads; a range change clears it.
    const int builds = page.contentBuilds();
    store->hold = true;
    bloc->add(FitnessAnalyticsRefreshed{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::loading; }));
    EXPECT_EQ(page.body(), FitnessAnalyticsPage::Body::content);
    EXPECT_EQ(page.contentBuilds(), builds);
    // The range chips are disabled while a report loads, even though the old content stays in
    // view.
    EXPECT_FALSE(page.rangeChips()->chip(FitnessTimeRange::allTime)->isEnabled());
    store->hold = false;
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::ready; }));
    // Held again so that the loading state of the range change lasts long enough to be seen.
    store->hold = true;
    bloc->add(FitnessAnalyticsRangeChanged{FitnessTimeRange::thirtyDays});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::loading; }));
    EXPECT_EQ(page.body(), FitnessAnalyticsPage::Body::loading);
    store->hold = false;
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == FitnessAnalyticsStatus::ready; }));
    EXPECT_EQ(page.body(), FitnessAnalyticsPage::Body::content);
    bloc->close();
}

// Scrolled to its end under the status pill, each page's last row stays above the pill: the
// timeline and the analytics over a month of records, in a wide and in a compact window.
TEST(FitnessPagesUnderThePill, ScrolledToItsEndTheLastRowStaysAboveThePill)
{
    const auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10, 0));
    const auto store = std::make_shared<AnalyticsRecords>();
    for (int d = 0; d < 30; ++d) {
        // Days past 28 carry over into March, so the thirty records run from 14 February to 15
        // March, the clock's own day.
        const DateTime start = DateTime::local(2025, 2, 14 + d, 8, 0);
        store->activities << FitnessActivity{.id = u"a%1"_s.arg(d),
                                             .userId = u"u1"_s,
                                             .type = FitnessActivityType::walking,
                                             .startedAt = start,
                                             .duration = 30min,
                                             .distanceMeters = 2500.0,
                                             .createdAt = start,
                                             .updatedAt = start};
    }
    const struct {
        const char *name;
        std::function<QWidget *()> open;
        // `shown` casts without a check, so it must name the same page class that `open` creates
        // in its row.
        std::function<bool(QWidget *)> shown;
        QString scroll;
    } pages[] = {
        {"history",
         [&] {
             // This reference ends when the lambda returns, so the machine has to be kept alive by
             // the page or by its own running work.
             auto bloc = std::make_shared<FitnessHistoryBloc>(std::make_shared<GetFitnessHistory>(store, clock));
             bloc->add(FitnessHistoryStarted{u"u1"_s});
             return new FitnessHistoryPage(bloc);
         },
         [](QWidget *page) {
             return static_cast<FitnessHistoryPage *>(page)->body() == FitnessHistoryPage::Body::days;
         },
         u"fitnessHistoryScroll"_s},
        {"analytics",
         [&] {
             auto bloc = std::make_shared<FitnessAnalyticsBloc>(std::make_shared<GetFitnessAnalytics>(store, clock));
             bloc->add(FitnessAnalyticsStarted{u"u1"_s});
             return new FitnessAnalyticsPage(bloc);
         },
         [](QWidget *page) {
             return static_cast<FitnessAnalyticsPage *>(page)->body() == FitnessAnalyticsPage::Body::content;
         },
         u"fitnessAnalyticsScroll"_s},
    };
    // A compact window's pill sits higher, over the bottom bar's room.
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        for (const auto &c : pages) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(size.width());
            // Each page gets a new window at each size, so no scroll position or layout carries
            // over from the case before.
            testing::PillWindow window(size.width(), size.height());
            QWidget *page = c.open();
            window.host->setContent(page);
            ASSERT_TRUE(testing::pumpUntil([&] { return c.shown(page); }));
            // The records are in place by now, but the scroll range is settled by layout, which
            // needs further turns of the event loop.
            testing::pumpTurns();
            auto *scroll = page->findChild<QScrollArea *>(c.scroll);
            ASSERT_TRUE(scroll);
            // A page short enough to fit would pass the overlap check without proving anything,
            // and so would a hidden pill; these checks rule out both.
            ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must scroll";
            ASSERT_TRUE(window.feedback->island()->isVisible());
            // Zero is allowed: the last row may touch the pill's edge but not go under it.
            EXPECT_LE(window.contentOverlapAtEnd(scroll), 0);
        }
    }
}

TEST(FitnessTrendCharts, RepaintOnlyForANewValuesListAColourOrAStyle)
{
    FitnessTrendCanvas canvas;
    const FitnessTrendValues values = FitnessTrendValues::create(QList<double>{1, 2, 3});
    EXPECT_TRUE(canvas.setSeries(values, Qt::red, FitnessTrendChartStyle::line));
    // False means nothing changed and no repaint is needed.
    EXPECT_FALSE(canvas.setSeries(values, Qt::red, FitnessTrendChartStyle::line));
    // The same numbers in a newly created list count as a change, so lists are told apart by
    // identity and not compared value by value. To avoid a repaint, a caller has to pass the same
    // `FitnessTrendValues` again.
    EXPECT_TRUE(
        canvas.setSeries(FitnessTrendValues::create(QList<double>{1, 2, 3}), Qt::red, FitnessTrendChartStyle::line));
    EXPECT_TRUE(canvas.setSeries(values, Qt::blue, FitnessTrendChartStyle::bars));

    // With no values the headline is zero put through `formatValue`, even though a label is
    // present.
    FitnessTrendChart empty(FitnessTrendChartData{.title = u"t"_s,
                                                  .values = FitnessTrendValues::create(QList<double>{}),
                                                  .labels = {u"a"_s},
                                                  .formatValue = [](double v) { return QString::number(v); }});
    EXPECT_EQ(empty.headline(), u"0"_s);
    // A summary takes the place of the formatted headline, so no `formatValue` is given here.
    FitnessTrendChart summarised(FitnessTrendChartData{.values = values, .summary = u"۲ میانگین"_s});
    EXPECT_EQ(summarised.headline(), u"۲ میانگین"_s);
}

TEST(FitnessStepTrendCard, TodayAboveTheUsualCountReadsAsMoreMovementOnLimitedData)
{
    // 2200 against 2000 is 200 more, or 10%. A comparison over two days also brings the limited
    // data note at the end of the sentence.
    StepTrendSummary summary{.todaySoFar = 2200, .sameTimeAverage = 2000, .comparisonDays = 2};
    StepTrendSummaryCard card(summary);
    EXPECT_TRUE(samePersianText(
        card.sentence(),
        u"تا این ساعت حدود ۱۰٪ بیشتر از الگوی معمول خودت حرکت داشته‌ای؛ بر پایه ۲ روز مشابه • داده محدود."_s));
    EXPECT_EQ(card.lastLine(), u"تا این ساعت: ۲۲۰۰ قدم • معمول خودت: ۲۰۰۰ قدم"_s);
    // The summary leaves this tile's figure unset, so it shows a dash and not a zero.
    EXPECT_EQ(card.tileValue(0), u"—"_s);
    // Qt delivers a resize at once to a visible widget but puts it off for a hidden one, so the
    // card is shown before its width is tested.
    card.show();
    card.resize(519, 400);
    EXPECT_FALSE(card.tilesInOneRow());
    // 520 is the first width with all tiles in one row; at 519 they still wrap.
    card.resize(520, 400);
    EXPECT_TRUE(card.tilesInOneRow());
}

} // namespace
} // namespace vevuvi
