/*
 * Reads one day's cycle data and turns it into the title and detail of a card. Loading is the only
 * asynchronous step and gathers the reads into a single value; the text functions then work from
 * that value and their other arguments alone. The card is chosen by precedence: the lock, then
 * pregnancy, then a pill plan active today, then the recorded cycle with its prediction. Loading
 * skips the prediction for pregnancy and an active pill plan, so both halves must keep the same
 * conditions.
 */
#include "features/cycle_tracker/presentation/today_cycle_texts.h"

#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString persian(qint64 number)
{
    return StringX::persianNumber(number);
}

// Converts to local time before dropping the clock part, since the calendar day can differ. At an
// offset of +3:30, 22:30 UTC is already 02:00 on the next day, and that next day is the one
// returned.
DateTime localMidnight(const DateTime &moment)
{
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

// An absent gender becomes an empty string, which matches neither "female" nor "male" in the
// checks below.
QString normalisedGender(const std::optional<QString> &gender)
{
    return gender ? gender->trimmed().toLower() : QString();
}

} // namespace

bool usesCycleOwnerExperience(const std::optional<QString> &gender)
{
    return normalisedGender(gender) == u"female"_s;
}

// Only "male" gets the partner wording. An absent or other value gets the general period text,
// which is also what the locked card uses.
CycleCardTexts cycleFixedCardTexts(const std::optional<QString> &gender)
{
    if (normalisedGender(gender) == u"male"_s)
        return {
            u"اطلاعات پارتنر"_s,
            u"برای دیدن اطلاعاتی که پارتنرت به اشتراک می‌گذارد وارد بخش پریود شو."_s};
    return {u"پریود"_s, u"برای مشاهده یا ثبت اطلاعات وارد بخش پریود شو."_s};
}

// The parameters are taken by value so that the coroutine frame owns them across its suspensions;
// references could dangle once the caller has moved on.
QCoro::Task<TodayCycleData> loadTodayCycle(std::shared_ptr<CycleRepository> repository,
                                           std::shared_ptr<CalculateCyclePrediction> calculator, QString userId,
                                           DateTime now)
{
    // Trimming only decides whether the id is blank. An id with spaces around other characters is
    // passed on unchanged.
    const QString user = userId.trimmed().isEmpty() ? u"local-user"_s : userId;
    TodayCycleData data;
    data.today = localMidnight(now);
    data.settings = co_await repository->getSettings(user);
    // Behind the lock nothing of the cycle itself is read.
    if (data.settings.biometricLockEnabled()) {
        data.locked = true;
        co_return data;
    }
    data.profile = co_await repository->getProfile(user);
    data.cycles = co_await repository->getCycles(user);
    data.todayLogs = co_await repository->getDayLogs(user, data.today, data.today);

    // Only natural cycles decide how far back the day logs are read. The full cycle list still
    // goes to the calculator.
    QList<MenstrualCycle> natural;
    for (const MenstrualCycle &cycle : std::as_const(data.cycles)) {
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.append(cycle);
    }
    // Sorts by start date, latest first, so the first element is the most recent natural cycle
    // whatever order the repository returned.
    std::stable_sort(natural.begin(), natural.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isAfter(b.startDate());
    });
    // The history runs from the latest natural start through today. With starts on 1 and 29 March
    // and today 10 April, it covers 29 March to 10 April. Without a natural cycle it is today
    // alone.
    const DateTime historyStart = natural.isEmpty() ? data.today : natural.first().startDate();
    QCoro::Task<QList<CycleDayLog>> historyRead = repository->getDayLogs(user, historyStart, data.today);
    const QList<CycleDayLog> history = co_await std::move(historyRead);

    const bool pregnancy = data.profile && data.profile->mode() == CycleTrackingMode::pregnancy;
    const bool pillToday = data.settings.pillPlan() && data.settings.pillPlan()->activeOn(data.today);
    // When any of these conditions fails the prediction stays empty, and the detail line falls
    // back to its general text.
    if (data.settings.showPredictions() && !pregnancy && !pillToday) {
        // Stands in when the caller passes no calculator. It is declared outside the conditional
        // expression because the reference below must stay valid during the call.
        const CalculateCyclePrediction fallback;
        const CalculateCyclePrediction &calculate = calculator ? *calculator : fallback;
        data.prediction = calculate.call(data.cycles, data.today, history, data.profile, data.settings);
    }
    co_return data;
}

// Tries the answers in order: no usable prediction, today inside the window, the window already
// past, and last a count of days to the likely start. A missing window, or one still ahead, leads
// to the count.
QString cyclePredictionDetail(const CycleSettings &settings, const std::optional<CyclePrediction> &prediction,
                              const DateTime &today)
{
    if (!settings.showPredictions() || !prediction || prediction->confidence() == PredictionConfidence::insufficientData
        || !prediction->mostLikelyNextPeriodStart())
        return u"ثبت امروز و مشاهده جزئیات پریود"_s;
    if (prediction->nextPeriodWindowStart() && prediction->nextPeriodWindowEnd()) {
        const bool beforeStart = calendarDaysBetween(*prediction->nextPeriodWindowStart(), today) < 0;
        const bool afterEnd = calendarDaysBetween(*prediction->nextPeriodWindowEnd(), today) > 0;
        // Both ends belong to the window. For the 10th to the 14th, today counts as inside on the
        // 10th and on the 14th, as the difference is then zero.
        if (!beforeStart && !afterEnd) {
            // A prediction based on population figures or on the length the user typed in gets the
            // wording for an initial window.
            const bool early = prediction->basis() == CyclePredictionBasis::populationPrior
                               || prediction->basis() == CyclePredictionBasis::userReportedTypicalLength;
            return early ? u"الان داخل بازه اولیه شروع پریود هستی"_s : u"الان داخل بازه احتمالی شروع پریود هستی"_s;
        }
        if (afterEnd)
            return u"بازه پیش‌بینی قبلی گذشته؛ ثبت پریود را بررسی کن"_s;
    }
    // Counted in calendar days, so a clock change between the two does not cut a day off.
    const qint64 days = calendarDaysBetween(today, *prediction->mostLikelyNextPeriodStart());
    // With today the 5th and the likely start on the 12th the count is 7. Tomorrow and today have
    // their own sentences, and a negative count, a start already behind, falls to the last line.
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
    // Returns before the resolver runs, because a locked load carries no cycles or logs, and
    // resolving them would look like an empty history.
    if (data.locked)
        return cycleFixedCardTexts(u"female"_s);
    const ObservedCycleStatus status = resolver.resolve(data.cycles, data.today, data.todayLogs);
    CycleCardTexts texts;
    texts.pregnancy = data.profile && data.profile->mode() == CycleTrackingMode::pregnancy;
    texts.periodDay = status.isObservedPeriodDay;
    // A plan that is not active today is treated as no plan, so the card goes back to the recorded
    // cycle.
    const std::optional<CycleContraceptivePillPlan> plan =
        data.settings.pillPlan() && data.settings.pillPlan()->activeOn(data.today) ? data.settings.pillPlan()
                                                                                   : std::nullopt;
    const std::optional<CyclePillTimelineState> pill = plan ? std::optional(plan->stateOn(data.today)) : std::nullopt;

    // The order matters: the second branch removes a missing cycle day before the third reads it,
    // and the branches after that run only with a plan. A pill state not named here shows the
    // plan's name alone.
    if (texts.pregnancy)
        texts.title = u"حالت بارداری فعال است"_s;
    else if (!plan && !status.cycleDay)
        texts.title = u"هنوز شروع پریود ثبت نشده"_s;
    else if (!plan)
        texts.title = u"روز "_s + persian(*status.cycleDay) + u" چرخه"_s;
    else if (pill == CyclePillTimelineState::activeHormone)
        texts.title = plan->displayName() + u" • قرص "_s + persian(plan->activePillNumberOn(data.today).value_or(1));
    else if (pill == CyclePillTimelineState::placebo)
        texts.title =
            plan->displayName() + u" • قرص غیرفعال "_s + persian(plan->inactiveDayNumberOn(data.today).value_or(1));
    else if (pill == CyclePillTimelineState::hormoneFree)
        texts.title = u"فاصله بین بسته‌ها • روز "_s
                      + persian(plan->inactiveDayNumberOn(data.today).value_or(1));
    else
        texts.title = plan->displayName();

    // Follows the title's precedence. With an active plan an observed period day does not change
    // this line, though the `periodDay` flag set above still reports it.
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

} // namespace vevuvi
