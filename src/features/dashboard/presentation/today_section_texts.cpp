#include "features/dashboard/presentation/today_section_texts.h"

#include "core/errors/core_error.h"
#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/nutrition/domain/daily_calorie_summary.h"
#include "features/water/domain/ltr_measurement.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString persian(qint64 number)
{
    return StringX::persianNumber(number);
}

// Rounded to a whole number, halves away from zero.
qint64 whole(double value)
{
    return qint64(std::round(value));
}

DateTime localMidnight(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

// --- Nutrition ---

NutritionCardTexts nutritionCardTexts(const NutritionMachineState &state)
{
    const DailyCalorieSummary summary(state.targetCalories, state.entries);
    NutritionCardTexts texts;
    texts.progress = std::clamp(summary.progress(), 0.0, 1.0);
    texts.overTarget = summary.isOverTarget();
    texts.amounts = QString::number(whole(summary.consumedCalories())) + u" / "_s
                    + QString::number(whole(state.targetCalories)) + u" kcal"_s;
    const qsizetype count = state.entries.size();
    texts.entriesLine = count > 0 ? QString::number(count) + u" ثبت غذایی امروز"_s : u"هنوز غذایی ثبت نشده"_s;
    return texts;
}

// --- Water ---

QString waterLiters(double millilitres)
{
    const double litres = millilitres / 1000.0;
    const QString text =
        litres == std::floor(litres) ? QString::number(qint64(litres)) : QString::number(litres, 'f', 2);
    return StringX::toPersianDigits(text);
}

WaterCardTexts waterCardTexts(const WaterMachineState &state)
{
    WaterCardTexts texts;
    texts.amounts =
        waterLiters(state.waterConsumedMl()) + u" / "_s + waterLiters(state.hydrationSettings.dailyGoalMl) + u" لیتر"_s;
    texts.progress = state.waterProgress();
    texts.quickAmountMl =
        state.hydrationSettings.quickAddAmountsMl.isEmpty() ? 250 : state.hydrationSettings.quickAddAmountsMl.first();
    texts.quickAddLabel = ltrMeasurement(persian(whole(texts.quickAmountMl)), u"ml"_s);
    texts.saving = state.status == WaterStatus::saving;
    return texts;
}

bool waterAddSettled(const WaterMachineState &state, const std::optional<QString> &noted)
{
    return state.status == WaterStatus::failure
           || (state.status == WaterStatus::ready && state.undoableWaterEntryId != noted);
}

std::optional<QString> waterAddedMessage(const WaterMachineState &settled, double amountMl)
{
    if (settled.message != u"آب ثبت شد."_s)
        return std::nullopt;
    return persian(whole(amountMl)) + u" میلی‌لیتر اضافه شد."_s;
}

// --- Weight ---

namespace {

double inUnit(WeightUnit unit, double kilograms)
{
    return unit == WeightUnit::pound ? kilograms * 2.2046226218 : kilograms;
}

QString unitName(WeightUnit unit)
{
    return unit == WeightUnit::pound ? u"lb"_s : u"kg"_s;
}

QString weightLabel(WeightUnit unit, double kilograms)
{
    return ltrMeasurement(StringX::toPersianDigits(QString::number(inUnit(unit, kilograms), 'f', 1)), unitName(unit));
}

QString signedWeight(WeightUnit unit, double kilograms)
{
    const double value = inUnit(unit, kilograms);
    const QString number = (value > 0 ? u"+"_s : QString()) + QString::number(value, 'f', 1);
    return ltrMeasurement(StringX::toPersianDigits(number), unitName(unit));
}

} // namespace

WeightCardTexts weightCardTexts(const WeightMachineState &state)
{
    const WeightUnit unit = state.weightSettings.unit;
    WeightCardTexts texts;
    texts.value =
        state.weightEntries.isEmpty() ? u"هنوز ثبت نشده"_s : weightLabel(unit, state.weightEntries.last().weightKg);
    const std::optional<double> change = state.changeFromStartKg();
    texts.detail = change && std::abs(*change) >= 0.05 ? u"از شروع "_s + signedWeight(unit, *change)
                                                       : u"برای ثبت و مشاهده rivu لمس کن"_s;
    return texts;
}

// --- Cycle ---

namespace {

QString normalisedGender(const std::optional<QString> &gender)
{
    return gender ? gender->trimmed().toLower() : QString();
}

} // namespace

bool usesCycleOwnerExperience(const std::optional<QString> &gender)
{
    return normalisedGender(gender) == u"female"_s;
}

CycleCardTexts cycleFixedCardTexts(const std::optional<QString> &gender)
{
    if (normalisedGender(gender) == u"male"_s)
        return {
            u"اطلاعات پارتنر"_s,
            u"برای دیدن اطلاعاتی که پارتنرت به اشتراک می‌گذارد وارد بخش پریود شو."_s};
    return {u"پریود"_s, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s};
}

QCoro::Task<TodayCycleData> loadTodayCycle(std::shared_ptr<CycleRepository> repository,
                                           std::shared_ptr<CalculateCyclePrediction> calculator, QString userId,
                                           DateTime now)
{
    const QString user = userId.trimmed().isEmpty() ? u"local-user"_s : userId;
    TodayCycleData data;
    data.profile = co_await repository->getProfile(user);
    data.cycles = co_await repository->getCycles(user);
    data.settings = co_await repository->getSettings(user);
    data.today = localMidnight(now);
    data.todayLogs = co_await repository->getDayLogs(user, data.today, data.today);

    QList<MenstrualCycle> natural;
    for (const MenstrualCycle &cycle : std::as_const(data.cycles)) {
        if (cycle.bleedingContext == CycleBleedingContext::naturalCycle)
            natural.append(cycle);
    }
    std::stable_sort(natural.begin(), natural.end(),
                     [](const MenstrualCycle &a, const MenstrualCycle &b) { return a.startDate.isAfter(b.startDate); });
    const DateTime historyStart = natural.isEmpty() ? data.today : natural.first().startDate;
    QCoro::Task<QList<CycleDayLog>> historyRead = repository->getDayLogs(user, historyStart, data.today);
    const QList<CycleDayLog> history = co_await std::move(historyRead);

    const bool pregnancy = data.profile && data.profile->trackingMode == CycleTrackingMode::pregnancy;
    const bool pillToday = data.settings.pillPlan && data.settings.pillPlan->activeOn(data.today);
    if (data.settings.showPredictions && !pregnancy && !pillToday) {
        const CalculateCyclePrediction fallback;
        const CalculateCyclePrediction &calculate = calculator ? *calculator : fallback;
        data.prediction = calculate.call(data.cycles, data.today, history, data.profile, data.settings);
    }
    co_return data;
}

QString cyclePredictionDetail(const CycleSettings &settings, const std::optional<CyclePrediction> &prediction,
                              const DateTime &today)
{
    if (!settings.showPredictions || !prediction || prediction->confidence == PredictionConfidence::insufficientData
        || !prediction->mostLikelyNextPeriodStart)
        return u"ثبت امروز و مشاهده جزئیات پریود"_s;
    if (prediction->nextPeriodWindowStart && prediction->nextPeriodWindowEnd) {
        const bool beforeStart = calendarDaysBetween(*prediction->nextPeriodWindowStart, today) < 0;
        const bool afterEnd = calendarDaysBetween(*prediction->nextPeriodWindowEnd, today) > 0;
        if (!beforeStart && !afterEnd) {
            const bool early = prediction->basis == CyclePredictionBasis::populationPrior
                               || prediction->basis == CyclePredictionBasis::userReportedTypicalLength;
            return early ? u"الان داخل بازه اولیه شروع پریود هستی"_s : u"الان داخل بازه احتمالی شروع پریود هستی"_s;
        }
        if (afterEnd)
            return u"بازه پیش‌بینی قبلی گذشته؛ ثبت پریود را بررسی کن"_s;
    }
    // Counted in calendar days, so a clock change between the two does not cut a day off.
    const qint64 days = calendarDaysBetween(today, *prediction->mostLikelyNextPeriodStart);
    if (days > 1)
        return u"پریود بعدی احتمالاً حدود "_s + persian(days) + u" روز دیگر"_s;
    if (days == 1)
        return u"پریود بعدی احتمالاً حدود فرداست"_s;
    if (days == 0)
        return u"پریود بعدی احتمالاً حوالی امروز است"_s;
    return u"زمان تخمینی نزدیک شده؛ وضعیت پریود را بررسی کن"_s;
}

CycleCardTexts cycleCardTexts(const TodayCycleData &data, const CycleObservedStatusResolver &resolver)
{
    const ObservedCycleStatus status = resolver.resolve(data.cycles, data.today, data.todayLogs);
    CycleCardTexts texts;
    texts.pregnancy = data.profile && data.profile->trackingMode == CycleTrackingMode::pregnancy;
    texts.periodDay = status.isObservedPeriodDay;
    const std::optional<CycleContraceptivePillPlan> plan =
        data.settings.pillPlan && data.settings.pillPlan->activeOn(data.today) ? data.settings.pillPlan : std::nullopt;
    const std::optional<CyclePillTimelineState> pill = plan ? std::optional(plan->stateOn(data.today)) : std::nullopt;

    if (texts.pregnancy)
        texts.title = u"حالت بارداری فعال است"_s;
    else if (!plan && !status.cycleDay)
        texts.title = u"هنوز شروع پریود ثبت نشده"_s;
    else if (!plan)
        texts.title = u"روز "_s + persian(*status.cycleDay) + u" چرخه"_s;
    else if (pill == CyclePillTimelineState::activeHormone)
        texts.title = plan->displayName + u" • قرص "_s + persian(plan->activePillNumberOn(data.today).value_or(1));
    else if (pill == CyclePillTimelineState::placebo)
        texts.title =
            plan->displayName + u" • قرص غیرفعال "_s + persian(plan->inactiveDayNumberOn(data.today).value_or(1));
    else if (pill == CyclePillTimelineState::hormoneFree)
        texts.title = u"فاصله بین بسته‌ها • روز "_s
                      + persian(plan->inactiveDayNumberOn(data.today).value_or(1));
    else
        texts.title = plan->displayName;

    if (texts.pregnancy)
        texts.detail = u"پیش‌بینی پریود و باروری متوقف شده است"_s;
    else if (!plan && status.isObservedPeriodDay)
        texts.detail = u"قاعدگی ثبت‌شده • برای ثبت امروز لمس کنید"_s;
    else if (!plan)
        texts.detail = cyclePredictionDetail(data.settings, data.prediction, data.today);
    else if (pill == CyclePillTimelineState::hormoneFree || pill == CyclePillTimelineState::placebo)
        texts.detail = u"خونریزی ممکنه در این بازه شروع بشه؛ برنامه بسته طبق تاریخ خودش ادامه داره"_s;
    else
        texts.detail = u"برنامه قرص فعاله • برای وضعیت امروز وارد پریود شو"_s;
    return texts;
}

// --- Fitness ---

QCoro::Task<TodayFitnessSnapshot> loadTodayFitness(std::shared_ptr<FitnessRepository> repository,
                                                   std::shared_ptr<StepCounterPort> stepCounter,
                                                   std::shared_ptr<RoutineScheduleResolver> schedule, QString userId,
                                                   DateTime now)
{
    const DateTime today = localMidnight(now);
    // The next midnight, not 24 hours on: a day with a clock change is not 24 hours long.
    const DateTime end = DateTime::local(today.year(), today.month(), today.day() + 1);

    // Started together, awaited in turn.
    QCoro::Task<QList<FitnessActivity>> activitiesRead = repository->getActivities(userId, today, end);
    QCoro::Task<QList<WorkoutSession>> workoutsRead = repository->getWorkoutSessions(userId, today, end);
    QCoro::Task<QList<Routine>> routinesRead = repository->getRoutines(userId);
    QCoro::Task<std::optional<StepDailyRecord>> stepsRead = repository->getStepRecordForDay(userId, today);
    QCoro::Task<StepCounterAvailability> availabilityRead = stepCounter->availability();
    const QList<FitnessActivity> activities = co_await std::move(activitiesRead);
    const QList<WorkoutSession> workouts = co_await std::move(workoutsRead);
    const QList<Routine> routines = co_await std::move(routinesRead);
    const std::optional<StepDailyRecord> record = co_await std::move(stepsRead);
    const StepCounterAvailability availability = co_await std::move(availabilityRead);

    TodayFitnessSnapshot snapshot;
    for (const FitnessActivity &activity : activities)
        snapshot.activeDuration += activity.duration;
    for (const WorkoutSession &workout : workouts) {
        if (workout.status != WorkoutSessionStatus::completed)
            continue;
        const Duration length = workout.endedAt.value_or(workout.updatedAt) - workout.startedAt;
        if (length > Duration{0})
            snapshot.activeDuration += length;
    }
    const RoutineScheduleResolver fallback;
    const QList<RoutineOccurrence> occurrences = (schedule ? *schedule : fallback).occurrences(today, routines, end);
    if (!occurrences.isEmpty()) {
        const auto found = std::find_if(routines.begin(), routines.end(), [&](const Routine &routine) {
            return routine.id == occurrences.first().routineId;
        });
        if (found != routines.end())
            snapshot.routine = *found;
    }
    if (record && availability != StepCounterAvailability::unsupportedPlatform)
        snapshot.steps = record->steps;
    co_return snapshot;
}

QString fitnessDurationText(Duration duration)
{
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    if (minutes < 60)
        return persian(minutes) + u" دقیقه"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return persian(hours) + u" ساعت"_s;
    return persian(hours) + u" ساعت و "_s + persian(rest) + u" دقیقه"_s;
}

QString fitnessRoutineLabel(const QString &title)
{
    const QString trimmed = title.trimmed();
    if (!trimmed.isEmpty() && trimmed != u"برنامه من"_s)
        return u"تمرین امروز: "_s + trimmed;
    return u"تمرین برنامه‌ریزی‌شده برای امروز"_s;
}

FitnessCardTexts fitnessCardTexts(const std::optional<TodayFitnessSnapshot> &snapshot)
{
    if (!snapshot)
        return {u"اطلاعات امروز در دسترس نیست"_s, u"برای ثبت فعالیت لمس کن"_s};
    const QString summary = snapshot->activeDuration == Duration{0} ? u"هنوز فعالیتی ثبت نشده"_s
                                                                    : fitnessDurationText(snapshot->activeDuration);
    FitnessCardTexts texts;
    texts.headline = snapshot->steps ? persian(*snapshot->steps) + u" قدم"_s : summary;
    if (snapshot->routine)
        texts.detail = fitnessRoutineLabel(snapshot->routine->title);
    else if (!snapshot->steps)
        texts.detail = u"برای ثبت فعالیت لمس کن"_s;
    else
        texts.detail = summary;
    return texts;
}

// --- Shared life ---

SharedTodayCardTexts sharedTodayCardTexts(const PartnerSharedToday &today)
{
    SharedTodayCardTexts texts;
    const QString partner = today.partnerDisplayName ? today.partnerDisplayName->trimmed() : QString();
    texts.subtitle = partner.isEmpty()
                         ? u"چیزهایی که برای امروز باهم انتخاب کرده‌اید"_s
                         : u"امروز با "_s + partner;

    QList<PartnerSharedTask> open;
    for (const PartnerSharedTask &task : today.tasks) {
        if (task.status != PartnerSharedTaskStatus::completed)
            open.append(task);
    }
    QList<PartnerSharedEvent> events = today.events;
    std::stable_sort(events.begin(), events.end(), [](const PartnerSharedEvent &a, const PartnerSharedEvent &b) {
        return a.startsAt.isBefore(b.startsAt);
    });

    if (today.tasks.isEmpty() && events.isEmpty()) {
        texts.emptyLine =
            u"امروز چیزی در فضای مشترک ندارید؛ اگر خواستید از همین‌جا اضافه کنید."_s;
        return texts;
    }
    if (!open.isEmpty()) {
        texts.taskLine = open.size() == 1
                             ? open.first().title
                             : open.first().title + u" و "_s + QString::number(open.size() - 1) + u" کار دیگر"_s;
    }
    if (!events.isEmpty()) {
        const DateTime start = events.first().startsAt.toLocal();
        texts.eventLine = events.first().title + u" • "_s
                          + u"%1:%2"_s.arg(start.hour(), 2, 10, QChar(u'0')).arg(start.minute(), 2, 10, QChar(u'0'));
    }
    return texts;
}

} // namespace vevuvi
