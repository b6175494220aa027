// The capacity context from the real prediction and forecast over scripted cycle records.
#include "features/cycle_tracker/adapters/vevuvi_cycle_capacity_context_adapter.h"

#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/ports/cycle_life_data_port.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Answers from whatever the case seeded and ignores the user id it is given, so these tests do not
// show whether the right id is passed on.
class CapacityCycleRecords final : public CycleRepository {
public:
    CycleSettings settings{u"u1"_s};
    std::optional<CycleProfile> profile;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;

    // The readers hand out copies, so what a caller does with the result leaves the seeded records
    // as they were.
    QCoro::Task<CycleSettings> getSettings(QString) override { co_return CycleSettings(settings); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override
    {
        co_return std::optional<CycleProfile>(profile);
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return QList<MenstrualCycle>(cycles); }
    // Overriding one getDayLogs hides the base's other overloads of that name; the using
    // declaration after it makes them callable on this type again.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return QList<CycleDayLog>(logs); }
    using CycleRepository::getDayLogs;
};

// With no sleep, mood or other daily data to learn from, the forecast can rest on the cycle
// records alone.
class NoLifeData final : public CycleLifeDataPort {
public:
    QCoro::Task<QList<CycleLifeDailyData>> loadDailyData(DateTime, DateTime, QString) override
    {
        co_return QList<CycleLifeDailyData>{};
    }
};

// Has a time of day on purpose of the calls below: the adapter is handed a moment, while the
// logged day is its calendar day.
const DateTime kCapacityDay = DateTime::local(2026, 5, 20, 10, 30);

// For 29 days before 20 May this gives a cycle starting on 21 April with its period ended on 25
// April, five days counting both ends. 20 May is then day 30 of that cycle, the day the first case
// names as the expected first day.
MenstrualCycle cycleStartedDaysBefore(int days)
{
    const DateTime start = addCalendarDays(kCapacityDay, -days);
    return MenstrualCycle({.id = u"c1"_s,
                           .userId = u"u1"_s,
                           .startDate = start,
                           .periodEndDate = addCalendarDays(start, 4),
                           .periodEndStatus = PeriodEndStatus::ended,
                           .createdAt = start,
                           .updatedAt = start});
}

// The note reveals which basis the adapter used: this one goes with general population priors, the
// next with the user's own pattern.
const QString kPopulationNote = u"وضعیت جسمی احتمالی نزدیک این روزها فقط بهعنوان یک زمینه کوچک در نظر گرفته شده."_s;
const QString kPersonalNote = u"الگوی شخصی سیکل هم کمی در برآورد ظرفیت امروز در نظر گرفته شده."_s;

struct CapacityCase {
    const char *name;
    std::function<void(CapacityCycleRecords &)> seed;
    // Unset when a case does not fix the exact size; if a note is expected, the adjustment must
    // still be below zero.
    std::optional<double> adjustment;
    // An empty note means that no context at all is expected, not a context without a note.
    QString note;
};

TEST(VevuviCycleCapacityContextAdapter_Context, FollowsTheDaysForecastAndTheSettings)
{
    const QList<CapacityCase> cases = {
        {"population priors on the expected first day",
         [](CapacityCycleRecords &r) { r.cycles = {cycleStartedDaysBefore(29)}; }, -0.16, kPopulationNote},
        {"fatigue logged today rests on her own data",
         [](CapacityCycleRecords &r) {
             // The same cycle as in the first case, so the severe fatigue logged for the day is
             // what changes the note from the population one to the personal one.
             r.cycles = {cycleStartedDaysBefore(29)};
             r.logs = {
                 CycleDayLog({.id = u"l1"_s,
                              .userId = u"u1"_s,
                              .date = calendarDay(kCapacityDay),
                              .observations = {.symptoms = {{CycleSymptomType::fatigue, CycleIntensity::severe}}}})};
         },
         std::nullopt, kPersonalNote},
        {"pregnancy mode",
         [](CapacityCycleRecords &r) {
             // The cycle would give a context by itself, as the first case shows; the profile's
             // mode is what suppresses it.
             r.cycles = {cycleStartedDaysBefore(29)};
             r.profile = CycleProfile({.id = u"p"_s, .userId = u"u1"_s, .mode = CycleTrackingMode::pregnancy});
         },
         std::nullopt,
         {}},
        {"predictions switched off",
         [](CapacityCycleRecords &r) {
             // Differs from the first case in this one setting, so the missing context can be put
             // down to it.
             r.cycles = {cycleStartedDaysBefore(29)};
             r.settings = r.settings.copyWith({.showPredictions = false});
         },
         std::nullopt,
         {}},
        {"no records, no signal", [](CapacityCycleRecords &) {}, std::nullopt, {}},
    };
    for (const CapacityCase &c : cases) {
        SCOPED_TRACE(c.name);
        // New records for each case, since a seed sets just the parts it cares about and the rest
        // must be at their defaults.
        auto records = std::make_shared<CapacityCycleRecords>();
        c.seed(*records);
        // The adapter and the forecast are given the same records; with separate ones the
        // prediction and the forecast could describe different cycles.
        VevuviCycleCapacityContextAdapter adapter(
            records, std::make_shared<CalculateCyclePrediction>(),
            std::make_shared<CalculateCycleBodyMoodForecast>(records, std::make_shared<NoLifeData>()));
        const std::optional<DailyCapacityContext> context =
            testing::waitFor(adapter.loadContext(kCapacityDay, u"u1"_s));
        if (c.note.isEmpty()) {
            EXPECT_FALSE(context);
            continue;
        }
        // Stops the test here, as the lines below dereference the context.
        ASSERT_TRUE(context);
        EXPECT_PERSIAN_EQ(context->note, c.note);
        EXPECT_LT(context->capacityAdjustment, 0.0);
        if (c.adjustment)
            EXPECT_NEAR(context->capacityAdjustment, *c.adjustment, 1e-9);
    }
}

} // namespace
} // namespace vevuvi
