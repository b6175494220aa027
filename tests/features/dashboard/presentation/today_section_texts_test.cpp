// What the today summary cards show: the water, weight and calorie lines from their machines'
// states, and the cycle, activity and shared-life cards from scripted reads.
#include "features/dashboard/presentation/today_section_texts.h"

#include "core/errors/core_error.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/water/domain/ltr_measurement.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

QString ltr(const QString &value, const QString &unit)
{
    return ltrMeasurement(value, unit);
}

// ---- Nutrition, water, weight ----

struct NutritionCase {
    const char *name;
    double target;
    QList<double> calories;
    QString amounts;
    double progress;
    bool over;
    QString entries;
};

TEST(TodaySummaryTexts, Nutrition_LineBarAndCount)
{
    const NutritionCase cases[] = {
        {"over target", 600, {750}, u"750 / 600 kcal"_s, 1, true, u"1 ثبت غذایی امروز"_s},
        {"no target, nothing eaten", 0, {}, u"0 / 0 kcal"_s, 0, false, u"هنوز غذایی ثبت نشده"_s},
        {"no target, something eaten", 0, {10}, u"10 / 0 kcal"_s, 0, true, u"1 ثبت غذایی امروز"_s},
        {"halves away from zero",
         2000.5,
         {500, 250.5},
         u"751 / 2001 kcal"_s,
         750.5 / 2000.5,
         false,
         u"2 ثبت غذایی امروز"_s},
    };
    for (const NutritionCase &c : cases) {
        NutritionMachineState state;
        state.targetCalories = c.target;
        for (double calories : c.calories)
            state.entries.append(FoodEntry{.id = u"f"_s, .name = u"غذا"_s, .calories = calories, .consumedAt = {}});
        const NutritionCardTexts texts = nutritionCardTexts(state);
        EXPECT_EQ(texts.amounts, c.amounts) << c.name;
        EXPECT_DOUBLE_EQ(texts.progress, c.progress) << c.name;
        EXPECT_EQ(texts.overTarget, c.over) << c.name;
        EXPECT_PERSIAN_EQ(texts.entriesLine, c.entries) << c.name;
    }
}

TEST(TodaySummaryTexts, WaterLitres_WholeWithoutDecimals_OthersWithTwo)
{
    const std::pair<double, QString> cases[] = {
        {2000, u"۲"_s}, {1500, u"۱.۵۰"_s}, {333, u"۰.۳۳"_s}, {750, u"۰.۷۵"_s}, {0, u"۰"_s}};
    for (const auto &[ml, text] : cases)
        EXPECT_EQ(waterLiters(ml), text) << ml;
}

TEST(TodaySummaryTexts, Water_AmountsProgressAndQuickAmount)
{
    WaterMachineState state;
    state.status = WaterStatus::ready;
    state.hydrationSettings = HydrationSettings{.dailyGoalMl = 2000, .quickAddAmountsMl = {}};
    state.waterEntries = {WaterEntry{.id = u"a"_s, .amountMl = 500, .consumedAt = {}},
                          WaterEntry{.id = u"b"_s, .amountMl = 250, .consumedAt = {}}};
    WaterCardTexts texts = waterCardTexts(state);
    EXPECT_EQ(texts.amounts, u"۰.۷۵ / ۲ لیتر"_s);
    EXPECT_DOUBLE_EQ(texts.progress, 0.375);
    // An empty list offers 250 ml.
    EXPECT_EQ(texts.quickAmountMl, 250);
    EXPECT_EQ(texts.quickAddLabel, ltr(u"۲۵۰"_s, u"ml"_s));
    EXPECT_FALSE(texts.saving);

    state.hydrationSettings.quickAddAmountsMl = {300, 500};
    state.status = WaterStatus::saving;
    texts = waterCardTexts(state);
    EXPECT_EQ(texts.quickAddLabel, ltr(u"۳۰۰"_s, u"ml"_s));
    EXPECT_TRUE(texts.saving);

    // The default settings: 2500 ml, first amount 250.
    EXPECT_EQ(waterCardTexts(WaterMachineState{}).amounts, u"۰ / ۲.۵۰ لیتر"_s);
}

TEST(TodaySummaryTexts, Water_AQuickAddEndsOnItsOwnEntryOrAFailure)
{
    const std::optional<QString> noted = u"old"_s;
    struct Case {
        const char *name;
        WaterStatus status;
        std::optional<QString> id;
        std::optional<QString> message;
        bool settled;
        bool message_shown;
    };
    const Case cases[] = {
        {"saving", WaterStatus::saving, u"old"_s, std::nullopt, false, false},
        {"refused amount keeps the old id", WaterStatus::ready, u"old"_s,
         u"مقدار آب باید بین ۵۰ تا ۵۰۰۰ میلی‌لیتر باشد."_s, false, false},
        {"saved", WaterStatus::ready, u"new"_s, u"آب ثبت شد."_s, true, true},
        {"saved with another message", WaterStatus::ready, u"new"_s, u"ثبت آب بازگردانده شد."_s, true, false},
        {"failure", WaterStatus::failure, u"old"_s, u"خطا"_s, true, false},
    };
    for (const Case &c : cases) {
        WaterMachineState state;
        state.status = c.status;
        state.undoableWaterEntryId = c.id;
        state.message = c.message;
        EXPECT_EQ(waterAddSettled(state, noted), c.settled) << c.name;
        if (c.settled)
            EXPECT_EQ(waterAddedMessage(state, 250).has_value(), c.message_shown) << c.name;
    }
    WaterMachineState saved;
    saved.status = WaterStatus::ready;
    saved.message = u"آب ثبت شد."_s;
    EXPECT_PERSIAN_EQ(*waterAddedMessage(saved, 250), u"۲۵۰ میلی‌لیتر اضافه شد."_s);
}

struct WeightCase {
    const char *name;
    WeightUnit unit;
    QList<double> kilograms;
    QString value;
    QString detail;
};

TEST(TodaySummaryTexts, Weight_LatestAndChangeFromStart)
{
    const QString hint = u"برای ثبت و مشاهده rivu لمس کن"_s;
    const WeightCase cases[] = {
        {"kilograms, a loss",
         WeightUnit::kilogram,
         {82.4, 80.0},
         ltr(u"۸۰.۰"_s, u"kg"_s),
         u"از شروع "_s + ltr(u"-۲.۴"_s, u"kg"_s)},
        {"pounds", WeightUnit::pound, {82.4, 80.0}, ltr(u"۱۷۶.۴"_s, u"lb"_s), u"از شروع "_s + ltr(u"-۵.۳"_s, u"lb"_s)},
        {"a gain takes a plus",
         WeightUnit::kilogram,
         {70, 71.5},
         ltr(u"۷۱.۵"_s, u"kg"_s),
         u"از شروع "_s + ltr(u"+۱.۵"_s, u"kg"_s)},
        {"under 0.05 kg", WeightUnit::kilogram, {70, 70.04}, ltr(u"۷۰.۰"_s, u"kg"_s), hint},
        {"one entry", WeightUnit::kilogram, {64.25}, ltr(u"۶۴.۳"_s, u"kg"_s), hint},
        {"no entry", WeightUnit::pound, {}, u"هنوز ثبت نشده"_s, hint},
    };
    for (const WeightCase &c : cases) {
        WeightMachineState state;
        state.weightSettings.unit = c.unit;
        for (double kg : c.kilograms)
            state.weightEntries.append(WeightEntry{.id = u"w"_s, .weightKg = kg});
        const WeightCardTexts texts = weightCardTexts(state);
        EXPECT_EQ(texts.value, c.value) << c.name;
        EXPECT_EQ(texts.detail, c.detail) << c.name;
    }
}

// ---- Cycle ----

TEST(TodayCycleTexts, OnlyAWomanTrackingHerOwnCycleGetsTheOwnerCard)
{
    EXPECT_TRUE(usesCycleOwnerExperience(u"  Female "_s));
    EXPECT_TRUE(usesCycleOwnerExperience(u"FEMALE"_s));
    EXPECT_FALSE(usesCycleOwnerExperience(u"male"_s));
    EXPECT_FALSE(usesCycleOwnerExperience(u"other"_s));
    EXPECT_FALSE(usesCycleOwnerExperience(std::nullopt));

    EXPECT_EQ(cycleFixedCardTexts(u"MALE"_s).title, u"اطلاعات پارتنر"_s);
    EXPECT_PERSIAN_EQ(cycleFixedCardTexts(u" male"_s).detail,
                      u"برای دیدن اطلاعاتی که پارتنرت به اشتراک میگذارد وارد بخش پریود شو."_s);
    for (const std::optional<QString> &gender : {std::optional<QString>(), std::optional<QString>(u"other"_s)}) {
        EXPECT_EQ(cycleFixedCardTexts(gender).title, u"پریود"_s);
        EXPECT_EQ(cycleFixedCardTexts(gender).detail, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s);
    }
}

// Each read hands out a copy (GCC 12 moves a member named in co_return).
class ScriptedCycleRepository final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;

    QCoro::Task<CycleSettings> getSettings(QString userId) override
    {
        users.append(userId);
        co_return CycleSettings(settings);
    }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString userId) override
    {
        users.append(userId);
        if (failing)
            throw StateError(u"read failed"_s);
        co_return std::optional<CycleProfile>(profile);
    }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString userId) override
    {
        users.append(userId);
        co_return QList<MenstrualCycle>(cycles);
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId) override
    {
        users.append(userId);
        co_return QList<CycleDayLog>(logs);
    }
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString userId, DateTime from, DateTime to) override
    {
        ranges.append({from, to});
        QCoro::Task<QList<CycleDayLog>> all = CycleRepository::getDayLogs(std::move(userId), from, to);
        co_return co_await std::move(all);
    }

    CycleSettings settings;
    std::optional<CycleProfile> profile;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    bool failing = false;
    QStringList users;
    QList<std::pair<DateTime, DateTime>> ranges;
};

class ScriptedPrediction final : public CalculateCyclePrediction {
public:
    CyclePrediction call(const QList<MenstrualCycle> &cycles, const DateTime &now, const QList<CycleDayLog> &dayLogs,
                         const std::optional<CycleProfile> &, const CycleSettings &) const override
    {
        ++calls;
        lastCycles = cycles.size();
        lastLogs = dayLogs;
        lastNow = now;
        return prediction;
    }
    CyclePrediction prediction;
    mutable int calls = 0;
    mutable qsizetype lastCycles = 0;
    mutable QList<CycleDayLog> lastLogs;
    mutable DateTime lastNow;
};

class ScriptedStatus final : public CycleObservedStatusResolver {
public:
    ObservedCycleStatus resolve(const QList<MenstrualCycle> &, const DateTime &,
                                const QList<CycleDayLog> &) const override
    {
        return status;
    }
    ObservedCycleStatus status;
};

class TodayCycleLoad : public ::testing::Test {
protected:
    TodayCycleData load(QString userId = u"u1"_s)
    {
        return wait(loadTodayCycle(repository, prediction, std::move(userId), now));
    }

    std::shared_ptr<ScriptedCycleRepository> repository = std::make_shared<ScriptedCycleRepository>();
    std::shared_ptr<ScriptedPrediction> prediction = std::make_shared<ScriptedPrediction>();
    const DateTime now = DateTime::local(2026, 12, 14, 15, 30);
    const DateTime today = DateTime::local(2026, 12, 14);
};

TEST_F(TodayCycleLoad, AGuestOrABlankIdReadsTheGuestsData)
{
    for (const QString &id : {u"local-user"_s, u"  "_s, QString()}) {
        repository->users.clear();
        load(id);
        ASSERT_FALSE(repository->users.isEmpty());
        for (const QString &asked : std::as_const(repository->users))
            EXPECT_EQ(asked, u"local-user"_s) << id.toStdString();
    }
}

TEST_F(TodayCycleLoad, HistoryStartsAtTheNewestNaturalCycle_TodayWithoutOne)
{
    const TodayCycleData none = load();
    EXPECT_EQ(none.today, today);
    ASSERT_EQ(repository->ranges.size(), 2);
    EXPECT_EQ(repository->ranges[0], std::pair(today, today));
    EXPECT_EQ(repository->ranges[1], std::pair(today, today));

    repository->ranges.clear();
    repository->cycles = {
        MenstrualCycle{.id = u"old"_s, .startDate = DateTime::local(2026, 10, 20)},
        MenstrualCycle{.id = u"new"_s, .startDate = DateTime::local(2026, 11, 18)},
        MenstrualCycle{.id = u"withdrawal"_s,
                       .startDate = DateTime::local(2026, 12, 1),
                       .bleedingContext = CycleBleedingContext::withdrawalBleed},
    };
    repository->logs = {CycleDayLog{.date = DateTime::local(2026, 11, 1), .flow = CycleFlow::light},
                        CycleDayLog{.date = DateTime::local(2026, 11, 20), .flow = CycleFlow::heavy},
                        CycleDayLog{.date = today.add(std::chrono::hours(9)), .flow = CycleFlow::medium}};
    const TodayCycleData data = load();
    ASSERT_EQ(repository->ranges.size(), 2);
    EXPECT_EQ(repository->ranges[1].first, DateTime::local(2026, 11, 18));
    ASSERT_EQ(data.todayLogs.size(), 1);
    // The prediction sees every cycle and the logs since the history start.
    EXPECT_EQ(prediction->lastCycles, 3);
    EXPECT_EQ(prediction->lastLogs.size(), 2);
    EXPECT_EQ(prediction->lastNow, today);
}

TEST_F(TodayCycleLoad, NoPredictionInPregnancy_UnderAnActivePill_OrWithPredictionsOff)
{
    struct Case {
        const char *name;
        std::function<void(ScriptedCycleRepository &)> set;
        bool predicted;
    };
    const Case cases[] = {
        {"plain", [](ScriptedCycleRepository &) {}, true},
        {"pregnancy",
         [](ScriptedCycleRepository &r) { r.profile = CycleProfile{.trackingMode = CycleTrackingMode::pregnancy}; },
         false},
        {"predictions off", [](ScriptedCycleRepository &r) { r.settings.showPredictions = false; }, false},
        {"pill active today",
         [this](ScriptedCycleRepository &r) {
             r.settings.pillPlan = CycleContraceptivePillPlan{.displayName = u"LD"_s, .startedOn = today};
         },
         false},
        {"pill stopped yesterday",
         [this](ScriptedCycleRepository &r) {
             r.settings.pillPlan = CycleContraceptivePillPlan{.displayName = u"LD"_s,
                                                              .startedOn = DateTime::local(2026, 11, 1),
                                                              .stoppedOn = today.subtract(std::chrono::hours(24))};
         },
         true},
    };
    for (const Case &c : cases) {
        *repository = ScriptedCycleRepository{};
        c.set(*repository);
        prediction->calls = 0;
        const TodayCycleData data = load();
        EXPECT_EQ(data.prediction.has_value(), c.predicted) << c.name;
        EXPECT_EQ(prediction->calls, c.predicted ? 1 : 0) << c.name;
    }
}

TEST_F(TodayCycleLoad, AFailedReadFailsTheLoad)
{
    repository->failing = true;
    EXPECT_THROW(load(), StateError);
}

TodayCycleData cycleData(const DateTime &today)
{
    TodayCycleData data;
    data.today = today;
    return data;
}

TEST(TodayCycleTexts, CardTitleAndDetail)
{
    const DateTime today = DateTime::local(2026, 12, 14);
    const DateTime start = today;
    const CycleContraceptivePillPlan pills{.displayName = u"LD"_s, .startedOn = start};
    const QString prompt = u"ثبت امروز و مشاهده جزئیات پریود"_s;
    const QString bleedingMayStart = u"خونریزی ممکنه در این بازه شروع بشه؛ برنامه بسته طبق تاریخ خودش ادامه داره"_s;
    struct Case {
        const char *name;
        std::function<void(TodayCycleData &)> set;
        ObservedCycleStatus status;
        QString title;
        QString detail;
        bool pregnancy = false;
        bool periodDay = false;
    };
    const Case cases[] = {
        {"no cycle yet", [](TodayCycleData &) {}, {}, u"هنوز شروع پریود ثبت نشده"_s, prompt},
        {"cycle day", [](TodayCycleData &) {}, {5, false}, u"روز ۵ چرخه"_s, prompt},
        {"a logged period day whatever the prediction",
         [&](TodayCycleData &d) {
             d.prediction = CyclePrediction{.confidence = PredictionConfidence::high,
                                            .mostLikelyNextPeriodStart = today.add(std::chrono::hours(24 * 5))};
         },
         {2, true},
         u"روز ۲ چرخه"_s,
         u"قاعدگی ثبتشده • برای ثبت امروز لمس کنید"_s,
         false,
         true},
        {"pregnancy",
         [](TodayCycleData &d) { d.profile = CycleProfile{.trackingMode = CycleTrackingMode::pregnancy}; },
         {9, true},
         u"حالت بارداری فعال است"_s,
         u"پیشبینی پریود و باروری متوقف شده است"_s,
         true,
         true},
        {"pill started today",
         [&](TodayCycleData &d) { d.settings.pillPlan = pills; },
         {},
         u"LD • قرص ۱"_s,
         u"برنامه قرص فعاله • برای وضعیت امروز وارد پریود شو"_s},
        {"first pill-free day",
         [&](TodayCycleData &d) {
             d.settings.pillPlan = pills;
             d.settings.pillPlan->startedOn = DateTime::local(2026, 11, 23);
         },
         {},
         u"فاصله بین بستهها • روز ۱"_s,
         bleedingMayStart},
        {"third placebo day",
         [&](TodayCycleData &d) {
             d.settings.pillPlan = pills;
             d.settings.pillPlan->startedOn = DateTime::local(2026, 11, 21);
             d.settings.pillPlan->inactiveDayMode = CyclePillInactiveDayMode::placeboPills;
         },
         {},
         u"LD • قرص غیرفعال ۳"_s,
         bleedingMayStart},
        {"pill stopped yesterday falls back to the cycle",
         [&](TodayCycleData &d) {
             d.settings.pillPlan = pills;
             d.settings.pillPlan->startedOn = DateTime::local(2026, 11, 1);
             d.settings.pillPlan->stoppedOn = DateTime::local(2026, 12, 13);
         },
         {12, false},
         u"روز ۱۲ چرخه"_s,
         prompt},
    };
    for (const Case &c : cases) {
        TodayCycleData data = cycleData(today);
        c.set(data);
        ScriptedStatus resolver;
        resolver.status = c.status;
        const CycleCardTexts texts = cycleCardTexts(data, resolver);
        EXPECT_PERSIAN_EQ(texts.title, c.title) << c.name;
        EXPECT_PERSIAN_EQ(texts.detail, c.detail) << c.name;
        EXPECT_EQ(texts.pregnancy, c.pregnancy) << c.name;
        EXPECT_EQ(texts.periodDay, c.periodDay) << c.name;
    }
}

TEST(TodayCycleTexts, PredictionDetail)
{
    const DateTime today = DateTime::local(2026, 12, 14);
    const auto day = [&](int offset) { return DateTime::local(2026, 12, 14 + offset); };
    const auto predicted = [&](int mostLikely, std::optional<std::pair<int, int>> window,
                               CyclePredictionBasis basis = CyclePredictionBasis::personalRepeated) {
        CyclePrediction p{
            .confidence = PredictionConfidence::medium, .basis = basis, .mostLikelyNextPeriodStart = day(mostLikely)};
        if (window) {
            p.nextPeriodWindowStart = day(window->first);
            p.nextPeriodWindowEnd = day(window->second);
        }
        return p;
    };
    struct Case {
        const char *name;
        bool show;
        std::optional<CyclePrediction> prediction;
        QString detail;
    };
    const QString prompt = u"ثبت امروز و مشاهده جزئیات پریود"_s;
    const Case cases[] = {
        {"no prediction", true, std::nullopt, prompt},
        {"insufficient data", true, CyclePrediction{.mostLikelyNextPeriodStart = day(5)}, prompt},
        {"predictions off", false, predicted(5, std::nullopt), prompt},
        {"no most likely day", true, CyclePrediction{.confidence = PredictionConfidence::high}, prompt},
        {"five days, before the window", true, predicted(5, std::pair(3, 7)), u"پریود بعدی احتمالاً حدود ۵ روز دیگر"_s},
        {"tomorrow", true, predicted(1, std::nullopt), u"پریود بعدی احتمالاً حدود فرداست"_s},
        {"today", true, predicted(0, std::nullopt), u"پریود بعدی احتمالاً حوالی امروز است"_s},
        {"past", true, predicted(-2, std::nullopt), u"زمان تخمینی نزدیک شده؛ وضعیت پریود را بررسی کن"_s},
        {"inside, population prior", true, predicted(2, std::pair(0, 4), CyclePredictionBasis::populationPrior),
         u"الان داخل بازه اولیه شروع پریود هستی"_s},
        {"inside at its end, reported length", true,
         predicted(-1, std::pair(-3, 0), CyclePredictionBasis::userReportedTypicalLength),
         u"الان داخل بازه اولیه شروع پریود هستی"_s},
        {"inside, personal", true, predicted(2, std::pair(0, 4)), u"الان داخل بازه احتمالی شروع پریود هستی"_s},
        {"after the window", true, predicted(-4, std::pair(-6, -1)),
         u"بازه پیشبینی قبلی گذشته؛ ثبت پریود را بررسی کن"_s},
    };
    for (const Case &c : cases) {
        CycleSettings settings;
        settings.showPredictions = c.show;
        EXPECT_PERSIAN_EQ(cyclePredictionDetail(settings, c.prediction, today), c.detail) << c.name;
    }
}

TEST(TodayCycleTexts, DaysToTheNextPeriodAreCalendarDays)
{
    // Across the spring clock change of zones that have one, two days are 47 hours apart.
    const DateTime today = DateTime::local(2026, 3, 28);
    CycleSettings settings;
    const CyclePrediction prediction{.confidence = PredictionConfidence::medium,
                                     .mostLikelyNextPeriodStart = DateTime::local(2026, 3, 30)};
    EXPECT_PERSIAN_EQ(cyclePredictionDetail(settings, prediction, today), u"پریود بعدی احتمالاً حدود ۲ روز دیگر"_s);
}

// ---- Fitness ----

class ScriptedFitness final : public FitnessRepository {
public:
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, DateTime from, DateTime to) override
    {
        asked.append(userId);
        range = {from, to};
        co_return QList<FitnessActivity>(activities);
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, DateTime, DateTime) override
    {
        co_return QList<WorkoutSession>(workouts);
    }
    QCoro::Task<QList<Routine>> getRoutines(QString) override { co_return QList<Routine>(routines); }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime) override
    {
        co_return std::optional<StepDailyRecord>(steps);
    }

    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    QList<Routine> routines;
    std::optional<StepDailyRecord> steps;
    QStringList asked;
    std::pair<DateTime, DateTime> range;
};

class ScriptedSteps final : public StepCounterPort {
public:
    QCoro::Task<StepCounterAvailability> availability() override { co_return answer; }
    StepCounterAvailability answer = StepCounterAvailability::available;
};

class ScriptedSchedule final : public RoutineScheduleResolver {
public:
    QList<RoutineOccurrence> occurrences(const DateTime &, const QList<Routine> &, const DateTime &) const override
    {
        return planned;
    }
    QList<RoutineOccurrence> planned;
};

class TodayFitnessLoad : public ::testing::Test {
protected:
    FitnessCardTexts card()
    {
        return fitnessCardTexts(wait(loadTodayFitness(repository, steps, schedule, u"u1"_s, now)));
    }
    FitnessActivity activity(int minutes)
    {
        return FitnessActivity{
            .id = u"a"_s, .type = u"walk"_s, .startedAt = now, .duration = std::chrono::minutes(minutes)};
    }

    std::shared_ptr<ScriptedFitness> repository = std::make_shared<ScriptedFitness>();
    std::shared_ptr<ScriptedSteps> steps = std::make_shared<ScriptedSteps>();
    std::shared_ptr<ScriptedSchedule> schedule = std::make_shared<ScriptedSchedule>();
    const DateTime now = DateTime::local(2026, 12, 14, 10, 0);
};

TEST_F(TodayFitnessLoad, ReadsTheCalendarDay)
{
    card();
    EXPECT_EQ(repository->asked, QStringList{u"u1"_s});
    EXPECT_EQ(repository->range.first, DateTime::local(2026, 12, 14));
    EXPECT_EQ(repository->range.second, DateTime::local(2026, 12, 15));

    // A day with a clock change ends at the next midnight, not 24 hours on.
    wait(loadTodayFitness(repository, steps, schedule, u"u1"_s, DateTime::local(2026, 3, 29, 10)));
    EXPECT_EQ(repository->range.first, DateTime::local(2026, 3, 29));
    EXPECT_EQ(repository->range.second, DateTime::local(2026, 3, 30));
}

TEST_F(TodayFitnessLoad, ActiveTimeFromActivitiesAndFinishedWorkouts)
{
    struct Case {
        const char *name;
        QList<int> activityMinutes;
        QList<WorkoutSession> workouts;
        QString headline;
    };
    const DateTime start = now;
    const Case cases[] = {
        {"nothing", {}, {}, u"هنوز فعالیتی ثبت نشده"_s},
        {"45 minutes", {30, 15}, {}, u"۴۵ دقیقه"_s},
        {"an hour", {60}, {}, u"۱ ساعت"_s},
        {"95 minutes with a workout",
         {50},
         {WorkoutSession{
             .id = u"w"_s, .startedAt = start, .endedAt = start.add(std::chrono::minutes(45)), .updatedAt = start}},
         u"۱ ساعت و ۳۵ دقیقه"_s},
        {"a workout without an end counts to its update",
         {},
         {WorkoutSession{.id = u"w"_s, .startedAt = start, .updatedAt = start.add(std::chrono::seconds(20 * 60 + 59))}},
         u"۲۰ دقیقه"_s},
        {"ending before its start adds nothing",
         {10},
         {WorkoutSession{.id = u"w"_s,
                         .startedAt = start,
                         .endedAt = start.subtract(std::chrono::minutes(30)),
                         .updatedAt = start}},
         u"۱۰ دقیقه"_s},
        {"in progress adds nothing",
         {10},
         {WorkoutSession{.id = u"w"_s,
                         .startedAt = start,
                         .endedAt = start.add(std::chrono::minutes(30)),
                         .updatedAt = start,
                         .status = WorkoutSessionStatus::inProgress}},
         u"۱۰ دقیقه"_s},
    };
    for (const Case &c : cases) {
        repository->activities.clear();
        for (int minutes : c.activityMinutes)
            repository->activities.append(activity(minutes));
        repository->workouts = c.workouts;
        const FitnessCardTexts texts = card();
        EXPECT_EQ(texts.headline, c.headline) << c.name;
        EXPECT_EQ(texts.detail, u"برای ثبت فعالیت لمس کن"_s) << c.name;
    }
}

TEST_F(TodayFitnessLoad, StepsShowWhereThePlatformCountsThem)
{
    repository->steps = StepDailyRecord{.day = now, .steps = 850};
    FitnessCardTexts texts = card();
    EXPECT_EQ(texts.headline, u"۸۵۰ قدم"_s);
    EXPECT_EQ(texts.detail, u"هنوز فعالیتی ثبت نشده"_s);

    for (StepCounterAvailability other :
         {StepCounterAvailability::permissionDenied, StepCounterAvailability::sensorUnavailable}) {
        steps->answer = other;
        EXPECT_EQ(card().headline, u"۸۵۰ قدم"_s);
    }
    steps->answer = StepCounterAvailability::unsupportedPlatform;
    EXPECT_EQ(card().headline, u"هنوز فعالیتی ثبت نشده"_s);
}

TEST_F(TodayFitnessLoad, TheDaysFirstPlannedRoutine)
{
    repository->routines = {Routine{.id = u"r1"_s, .title = u" Leg day "_s},
                            Routine{.id = u"r2"_s, .title = u"برنامه من"_s}};
    schedule->planned = {RoutineOccurrence{.routineId = u"r2"_s, .title = u"x"_s, .start = now, .end = now},
                         RoutineOccurrence{.routineId = u"r1"_s, .title = u"y"_s, .start = now, .end = now}};
    EXPECT_PERSIAN_EQ(card().detail, u"تمرین برنامهریزیشده برای امروز"_s);
    schedule->planned.removeFirst();
    EXPECT_EQ(card().detail, u"تمرین امروز: Leg day"_s);
    // An occurrence of a routine the repository does not list gives none.
    schedule->planned = {RoutineOccurrence{.routineId = u"gone"_s, .title = u"x"_s, .start = now, .end = now}};
    EXPECT_EQ(card().detail, u"برای ثبت فعالیت لمس کن"_s);

    EXPECT_PERSIAN_EQ(fitnessRoutineLabel(u"  "_s), u"تمرین برنامهریزیشده برای امروز"_s);
}

TEST(TodayFitnessTexts, TheLeastFormsListNothing_ABlankUserFails)
{
    const auto repository = std::make_shared<EmptyFitnessRepository>();
    const auto steps = std::make_shared<UnsupportedStepCounter>();
    const DateTime now = DateTime::local(2026, 12, 14, 10);
    const TodayFitnessSnapshot snapshot = wait(loadTodayFitness(repository, steps, nullptr, u"local-user"_s, now));
    const FitnessCardTexts texts = fitnessCardTexts(snapshot);
    EXPECT_EQ(texts.headline, u"هنوز فعالیتی ثبت نشده"_s);
    EXPECT_EQ(texts.detail, u"برای ثبت فعالیت لمس کن"_s);

    EXPECT_THROW(wait(loadTodayFitness(repository, steps, nullptr, u" "_s, now)), ArgumentError);
    EXPECT_EQ(fitnessCardTexts(std::nullopt).headline, u"اطلاعات امروز در دسترس نیست"_s);
}

// ---- Shared life ----

PartnerSharedTask sharedTask(const QString &title, PartnerSharedTaskStatus status = PartnerSharedTaskStatus::open)
{
    PartnerSharedTask task;
    task.id = title;
    task.title = title;
    task.status = status;
    return task;
}

PartnerSharedEvent sharedEvent(const QString &title, int hour, int minute)
{
    PartnerSharedEvent event;
    event.id = title;
    event.title = title;
    event.startsAt = DateTime::local(2026, 12, 14, hour, minute).toUtc();
    return event;
}

TEST(TodaySharedLifeTexts, TasksEventsAndTheEmptyDay)
{
    PartnerSharedToday today;
    today.partnerDisplayName = u"  سارا "_s;
    today.tasks = {sharedTask(u"خرید"_s), sharedTask(u"شام"_s, PartnerSharedTaskStatus::completed),
                   sharedTask(u"سینما"_s)};
    today.events = {sharedEvent(u"کلاس"_s, 18, 30), sharedEvent(u"صبحانه"_s, 9, 5)};
    SharedTodayCardTexts texts = sharedTodayCardTexts(today);
    EXPECT_EQ(texts.subtitle, u"امروز با سارا"_s);
    EXPECT_EQ(texts.taskLine, std::optional<QString>(u"خرید و 1 کار دیگر"_s));
    EXPECT_EQ(texts.eventLine, std::optional<QString>(u"صبحانه • 09:05"_s));
    EXPECT_FALSE(texts.emptyLine);

    today.tasks = {sharedTask(u"شام"_s)};
    EXPECT_EQ(sharedTodayCardTexts(today).taskLine, std::optional<QString>(u"شام"_s));

    // Only completed tasks and no event: the header alone.
    today.tasks = {sharedTask(u"شام"_s, PartnerSharedTaskStatus::completed)};
    today.events.clear();
    today.partnerDisplayName = u" "_s;
    texts = sharedTodayCardTexts(today);
    EXPECT_PERSIAN_EQ(texts.subtitle, u"چیزهایی که برای امروز باهم انتخاب کردهاید"_s);
    EXPECT_FALSE(texts.taskLine);
    EXPECT_FALSE(texts.eventLine);
    EXPECT_FALSE(texts.emptyLine);

    today.tasks.clear();
    EXPECT_PERSIAN_EQ(*sharedTodayCardTexts(today).emptyLine,
                      u"امروز چیزی در فضای مشترک ندارید؛ اگر خواستید از همینجا اضافه کنید."_s);
}

} // namespace
} // namespace vevuvi
