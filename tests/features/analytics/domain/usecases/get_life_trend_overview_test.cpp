// The overview's ranges in calendar days, the user id it reads under, and its change signals.
#include "features/analytics/domain/usecases/get_life_trend_overview.h"

#include "core/security/token_manager.h"
#include "features/analytics/domain/life_guidance_engine.h"
#include "features/analytics/domain/life_pattern_engine.h"
#include "support/fake_clock.h"
#include "support/fake_secure_storage.h"
#include "support/wait_for.h"

#include "../life_source_fakes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeClockService;
using testing::FakeSecureStorage;
using testing::ScriptedLifeSources;

// Runs the overview against scripted sources, a fake clock and fake storage, then checks its
// signal building and number display directly through static functions. The rig holds the shared
// collaborators: a test fills the sources, sets the user callback or stores a session first, and
// only then makes the use case and calls it. The range and user tests read the recorded arguments
// back from the fitness source to see what was asked for. The signal tests need no rig, as they
// pass two lists of daily snapshots straight in.
struct OverviewRig {
    ScriptedLifeSources sources;
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::utc(2025, 3, 10, 8));
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<TokenManager> tokens = std::make_shared<TokenManager>(clock, storage);
    GetLifeTrendOverview::CurrentUserId currentUserId;

    // The callback is copied at this moment, so it has to be set before the use case is made.
    // Sources and tokens are shared and may still change afterwards.
    std::unique_ptr<GetLifeTrendOverview> make()
    {
        return std::make_unique<GetLifeTrendOverview>(GetLifeTrendOverview::Dependencies{
            .repositories = sources.repositories(),
            .tokens = tokens,
            .currentUserId = currentUserId,
            .patterns = std::make_shared<LifePatternEngine>(),
            .guidance = std::make_shared<LifeGuidanceEngine>(),
        });
    }

    // An empty id stores a session that has tokens but names no user. Both expiry dates lie after
    // the fake clock's 10 March 2025, so the session is still valid when the overview looks for
    // it.
    void storeSession(std::optional<QString> userId)
    {
        testing::waitFor(tokens->saveSession({.accessToken = u"a"_s,
                                              .refreshToken = u"r"_s,
                                              .accessExpiresAt = DateTime::utc(2025, 4, 1),
                                              .refreshExpiresAt = DateTime::utc(2025, 5, 1),
                                              .userId = std::move(userId)}));
    }
};

DateTime civil(int year, int month, int day)
{
    return DateTime::local(year, month, day);
}

TEST(GetLifeTrendOverviewTest, Range_CalendarDaysAndThePreviousRangeBeforeIt)
{
    // The previous range has as many days as the current one and ends the day before it. For 5 to
    // 20 March with today the 10th, the end is cut to the 10th; that leaves six days, so the
    // previous range is 27 February to 4 March. A start after today is pulled back to today as
    // well, giving one day. Times of day do not matter: 23:59 to 00:00 on the same date is still
    // one day.
    const struct {
        const char *name;
        DateTime from;
        DateTime to;
        DateTime now;
        DateTime first;
        DateTime last;
        DateTime previousFirst;
        DateTime previousLast;
    } cases[] = {
        {"1st to 7th after a 30-day month", DateTime::local(2025, 5, 1, 9), DateTime::local(2025, 5, 7, 22),
         DateTime::local(2025, 6, 2, 14), civil(2025, 5, 1), civil(2025, 5, 7), civil(2025, 4, 24), civil(2025, 4, 30)},
        {"to after today", DateTime::local(2025, 3, 5), DateTime::local(2025, 3, 20), DateTime::local(2025, 3, 10, 14),
         civil(2025, 3, 5), civil(2025, 3, 10), civil(2025, 2, 27), civil(2025, 3, 4)},
        {"from after today too", DateTime::local(2025, 3, 12), DateTime::local(2025, 3, 20),
         DateTime::local(2025, 3, 10, 14), civil(2025, 3, 10), civil(2025, 3, 10), civil(2025, 3, 9),
         civil(2025, 3, 9)},
        {"one day", DateTime::local(2025, 3, 1, 23, 59), DateTime::local(2025, 3, 1), DateTime::local(2025, 3, 10),
         civil(2025, 3, 1), civil(2025, 3, 1), civil(2025, 2, 28), civil(2025, 2, 28)},
        {"across Nowruz's clock change", DateTime::local(2021, 3, 21), DateTime::local(2021, 3, 23, 23),
         DateTime::local(2021, 4, 1), civil(2021, 3, 21), civil(2021, 3, 23), civil(2021, 3, 18), civil(2021, 3, 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per case keeps the recorded spans to those of a single call.
        OverviewRig rig;
        const LifeTrendOverview overview = testing::waitFor(rig.make()->call(c.from, c.to, c.now));
        // Stops the test before front() and back() are used, which must not be called on an empty
        // list.
        ASSERT_FALSE(overview.days.isEmpty());
        ASSERT_EQ(overview.days.size(), overview.previousDays.size());
        EXPECT_EQ(overview.days.front().date, c.first);
        EXPECT_EQ(overview.days.back().date, c.last);
        EXPECT_EQ(overview.previousDays.front().date, c.previousFirst);
        EXPECT_EQ(overview.previousDays.back().date, c.previousLast);
        // One window for both ranges, ending at the last day's last microsecond.
        ASSERT_EQ(rig.sources.fitness->activitySpans.size(), 1);
        EXPECT_EQ(rig.sources.fitness->activitySpans[0].first, c.previousFirst);
        EXPECT_EQ(rig.sources.fitness->activitySpans[0].second, LifeSnapshotBuilder::windowEnd(c.last));
    }
}

TEST(GetLifeTrendOverviewTest, UserId_SignedInThenStoredSessionThenLocalUser)
{
    // The id is captured by value, and the coroutine reads it from the closure. The closure must
    // therefore outlive the task, which it does inside the use case that the full expression keeps
    // alive.
    const auto signedIn = [](std::optional<QString> id) -> GetLifeTrendOverview::CurrentUserId {
        return [id]() -> QCoro::Task<std::optional<QString>> { co_return id; };
    };
    // No co_ keyword appears in the body, so this is an ordinary function that throws when called,
    // before there is a task to await. The overview must survive that too.
    const GetLifeTrendOverview::CurrentUserId failing = []() -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("auth unreachable");
    };
    const struct {
        const char *name;
        GetLifeTrendOverview::CurrentUserId currentUserId;
        // The outer optional says whether a session is stored at all, the inner one whether it has
        // a user id. std::nullopt leaves the outer one empty, while std::optional<QString>() fills
        // it with an empty inner one.
        std::optional<std::optional<QString>> stored;
        QString expected;
    } cases[] = {
        {"nobody, no token", {}, std::nullopt, u"local-user"_s},
        {"nobody signed in, no token", signedIn(std::nullopt), std::nullopt, u"local-user"_s},
        {"signed in wins", signedIn(u" u1 "_s), std::optional<QString>(u"t1"_s), u"u1"_s},
        {"blank user, stored id", signedIn(u"  "_s), std::optional<QString>(u"t1"_s), u"t1"_s},
        {"failing callback, stored id", failing, std::optional<QString>(u"t1"_s), u"t1"_s},
        {"stored session without id", signedIn(std::nullopt), std::optional<QString>(), u"local-user"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OverviewRig rig;
        rig.currentUserId = c.currentUserId;
        if (c.stored)
            rig.storeSession(*c.stored);
        testing::waitFor(rig.make()->call(civil(2025, 3, 9), civil(2025, 3, 10), DateTime::local(2025, 3, 10, 12)));
        // The id passed to the step read stands as evidence of the choice. " u1 " arrives trimmed,
        // and a blank id counts as nobody, so the stored session is tried next and "local-user"
        // comes last.
        ASSERT_EQ(rig.sources.fitness->stepUserIds.size(), 1);
        EXPECT_EQ(rig.sources.fitness->stepUserIds[0], c.expected);
    }
}

TEST(GetLifeTrendOverviewTest, Load_TodayFeedsTheGuidanceAndTheDaysCarryTheRecords)
{
    OverviewRig rig;
    // One step record for today is the only data in either range.
    rig.sources.fitness->steps = {StepDailyRecord{.date = DateTime::local(2025, 3, 10), .steps = 4200}};
    const LifeTrendOverview overview = testing::waitFor(
        rig.make()->call(civil(2025, 3, 4), DateTime::local(2025, 3, 10, 23), DateTime::local(2025, 3, 10, 12)));
    ASSERT_EQ(overview.days.size(), 7);
    EXPECT_TRUE(overview.days.back().hasStepData);
    EXPECT_EQ(overview.days.back().steps, 4200);
    // Without steps in the previous range there is nothing to compare with, so the single signal
    // is the one that says data is building up.
    EXPECT_EQ(overview.signals.size(), 1);
    EXPECT_EQ(overview.signals[0].id, u"building"_s);
    ASSERT_FALSE(overview.personalization.connections.isEmpty());
    EXPECT_EQ(overview.personalization.connections[0].id, u"steps"_s);
    // Today has data and nothing to mend.
    ASSERT_EQ(overview.recommendations.size(), 1);
    EXPECT_EQ(overview.recommendations[0].id, u"steady-day"_s);
}

// Starts from an empty snapshot so that a test states just the fields it means, then applies the
// setter at once. Index 0 is 1 March 2025.
LifeDailySnapshot signalDay(int index, const std::function<void(LifeDailySnapshot &)> &set)
{
    LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2025, 3, 1 + index));
    set(day);
    return day;
}

// The has-data flag is set along with the value, because a 0 with the flag is a measured zero and
// not a missing day. The growing list size supplies the index, which gives consecutive dates.
QList<LifeDailySnapshot> stepsDays(const QList<int> &values)
{
    QList<LifeDailySnapshot> days;
    for (int v : values) {
        days.append(signalDay(int(days.size()), [v](LifeDailySnapshot &d) {
            d.hasStepData = true;
            d.steps = v;
        }));
    }
    return days;
}

QList<LifeDailySnapshot> focusDays(const QList<int> &minutes)
{
    QList<LifeDailySnapshot> days;
    for (int v : minutes) {
        days.append(signalDay(int(days.size()), [v](LifeDailySnapshot &d) {
            d.hasFocusData = true;
            d.focusMinutes = v;
        }));
    }
    return days;
}

// Pairs are completed first, planned second. The init-captures copy the structured bindings into
// real variables, since before C++20 a lambda could not capture such names directly.
QList<LifeDailySnapshot> taskDays(const QList<std::pair<int, int>> &completedOfPlanned)
{
    QList<LifeDailySnapshot> days;
    for (const auto &[done, planned] : completedOfPlanned) {
        days.append(signalDay(int(days.size()), [done = done, planned = planned](LifeDailySnapshot &d) {
            d.hasTaskData = true;
            d.tasksCompleted = done;
            d.tasksPlanned = planned;
        }));
    }
    return days;
}

TEST(GetLifeTrendOverviewTest, Signals_ThresholdsAmountsAndTheFallbacks)
{
    // Rows sit on both sides of each limit: 350 steps of change stay silent and 400 speak, half a
    // focus minute is too little and 1.2 enough, 2.5 percentage points are too few and 3 enough.
    // Steps on one side only give no comparison. The means are 4000.5 against 5235 for the falling
    // steps, a difference of 1234.5 shown as 1235, and 728 / 5 = 145.6 against 100 for focus,
    // shown as 46.
    const struct {
        const char *name;
        QList<LifeDailySnapshot> days;
        QList<LifeDailySnapshot> previous;
        QStringList ids;
        QString firstBody;
    } cases[] = {
        {"no real data",
         {LifeDailySnapshot::empty(civil(2025, 3, 1))},
         stepsDays({9000}),
         {u"start"_s},
         u"هر چیزی که در تارنل ثبت کنی، از همین‌جا کنار هم قرار می‌گیرد. لازم نیست برای دیدن این صفحه چند روز صبر کنی."_s},
        {"steps 5000 to 5350",
         stepsDays({5350}),
         stepsDays({5000}),
         {u"building"_s},
         u"۱ روز در این بازه داده واقعی دارد. فعلاً تغییر بزرگی نسبت به بازه قبل دیده نمی‌شود."_s},
        {"steps 5000 to 5400",
         stepsDays({5400}),
         stepsDays({5000}),
         {u"steps"_s},
         u"میانگین این بازه حدود ۴۰۰ قدم بیشتر از بازه قبل است."_s},
        {"steps 1234.5 down",
         stepsDays({4000, 4001}),
         stepsDays({5234, 5236}),
         {u"steps"_s},
         u"میانگین این بازه حدود ۱۲۳۵ قدم کمتر از بازه قبل است."_s},
        {"no steps now", focusDays({20}), stepsDays({5000}), {u"building"_s}, {}},
        {"focus 0 to 0.5", focusDays({0, 1}), focusDays({0}), {u"building"_s}, {}},
        {"focus 0 to 1.2",
         focusDays({1, 1, 1, 1, 2}),
         focusDays({0}),
         {u"focus"_s},
         u"میانگین این بازه حدود ۱٫۲ دقیقه در روز بیشتر از بازه قبل است."_s},
        {"focus 45.6 whole",
         focusDays({145, 146, 146, 146, 145}),
         focusDays({100}),
         {u"focus"_s},
         u"میانگین این بازه حدود ۴۶ دقیقه در روز بیشتر از بازه قبل است."_s},
        {"tasks 62.5 against 60", taskDays({{5, 8}}), taskDays({{3, 5}}), {u"building"_s}, {}},
        {"tasks 63 against 60",
         taskDays({{63, 100}}),
         taskDays({{3, 5}}),
         {u"tasks"_s},
         u"نرخ انجام کارها نسبت به بازه قبل حدود ۳ واحد درصد بیشتر شده است."_s},
        {"tasks down",
         taskDays({{1, 2}}),
         taskDays({{3, 5}}),
         {u"tasks"_s},
         u"نرخ انجام کارها نسبت به بازه قبل حدود ۱۰ واحد درصد کمتر شده است."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<LifeTrendSignal> signals = GetLifeTrendOverview::_buildSignals(c.days, c.previous);
        QStringList ids;
        for (const LifeTrendSignal &s : signals)
            ids.append(s.id);
        EXPECT_EQ(ids, c.ids);
        // An empty expected body means the text is not checked for that row. The second condition
        // protects the index, as a failed EXPECT_EQ on the ids does not end the test.
        if (!c.firstBody.isEmpty() && !signals.isEmpty()) {
            EXPECT_EQ(signals[0].body, c.firstBody);
        }
    }
}

TEST(GetLifeTrendOverviewTest, Signals_FiveFiringKeepTheFourMeansAndBuildingCountsRealDays)
{
    // Fills the five measures at once, with ten tasks planned so that the last argument is also
    // the completion rate in tens of percent.
    const auto everything = [](int steps, int focus, int activity, int sleep, int done) {
        return signalDay(0, [=](LifeDailySnapshot &d) {
            d.hasStepData = true;
            d.steps = steps;
            d.hasFocusData = true;
            d.focusMinutes = focus;
            d.hasActivityData = true;
            d.activityMinutes = activity;
            d.sleepMinutes = sleep;
            d.sleepQuality = 3;
            d.hasTaskData = true;
            d.tasksPlanned = 10;
            d.tasksCompleted = done;
        });
    };
    // Steps, focus, activity, sleep and the task rate (20 % to 90 %) all rise far enough. Four
    // signals are the limit, and tasks come last in the order, so they are the one left out.
    const QList<LifeTrendSignal> signals =
        GetLifeTrendOverview::_buildSignals({everything(9000, 60, 40, 480, 9)}, {everything(5000, 20, 10, 360, 2)});
    ASSERT_EQ(signals.size(), 4);
    EXPECT_EQ(signals[0].id, u"steps"_s);
    EXPECT_EQ(signals[1].id, u"focus"_s);
    EXPECT_EQ(signals[2].id, u"activity"_s);
    EXPECT_EQ(signals[3].id, u"sleep"_s);
    EXPECT_EQ(signals[3].kind, LifeTrendSignalKind::increase);

    // The list has four entries but one is an empty snapshot, so the message must say three days.
    const QList<LifeDailySnapshot> threeDays = {everything(5000, 20, 10, 360, 2), everything(5000, 20, 10, 360, 2),
                                                LifeDailySnapshot::empty(civil(2025, 3, 3)),
                                                everything(5000, 20, 10, 360, 2)};
    // Comparing the list with itself rules out any change, which leaves only the fallback signal.
    const QList<LifeTrendSignal> building = GetLifeTrendOverview::_buildSignals(threeDays, threeDays);
    ASSERT_EQ(building.size(), 1);
    EXPECT_EQ(building[0].kind, LifeTrendSignalKind::information);
    EXPECT_TRUE(building[0].body.startsWith(u"۳ روز"_s));
}

TEST(GetLifeTrendOverviewTest, Display_WholeFromTenOneDecimalBelow)
{
    const struct {
        double value;
        const char16_t *text;
    } cases[] = {{0.0, u"۰٫۰"}, {1.25, u"۱٫۳"}, {9.94, u"۹٫۹"},  {9.96, u"۱۰٫۰"},  {10.0, u"۱۰"},
                 {45.5, u"۴۶"}, {99.4, u"۹۹"},  {100.5, u"۱۰۱"}, {1234.5, u"۱۲۳۵"}};
    for (const auto &c : cases)
        EXPECT_EQ(GetLifeTrendOverview::_display(c.value), QString::fromUtf16(c.text)) << c.value;
}

} // namespace
} // namespace vevuvi
