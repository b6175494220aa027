/*
 * Turns recorded cycles and day logs into at most three notices, by three independent passes that
 * append to one list. The first two read the natural cycles, newest first, and stop at their first
 * finding, so a notice speaks of the most recent case. The third checks spotting logs against the
 * periods of all cycles, natural or not, however old they are.
 */
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "core/extensions/string_x.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Natural cycles, newest start first; equal starts keep their order.
std::vector<const MenstrualCycle *> naturalNewestFirst(const QList<MenstrualCycle> &cycles)
{
    // Pointers into the caller's list, so the result is usable only while that list lives
    // unchanged.
    std::vector<const MenstrualCycle *> natural;
    for (const MenstrualCycle &cycle : cycles) {
        if (cycle.bleedingContext() == CycleBleedingContext::naturalCycle)
            natural.push_back(&cycle);
    }
    // True when `a` starts on a later day than `b`; the time within the day does not count.
    std::stable_sort(natural.begin(), natural.end(), [](const MenstrualCycle *a, const MenstrualCycle *b) {
        return calendarDaysBetween(b->startDate(), a->startDate()) > 0;
    });
    return natural;
}

// A day inside a recorded period of any cycle; a period without an end covers its start and
// the seven days after it.
bool isObservedPeriodDay(const QList<MenstrualCycle> &cycles, const DateTime &date)
{
    for (const MenstrualCycle &cycle : cycles) {
        const qint64 sinceStart = calendarDaysBetween(cycle.startDate(), date);
        if (sinceStart < 0)
            continue;
        if (cycle.periodEndDate()) {
            // The end day counts: for a period from the 3rd to the 7th, the 7th is inside and the
            // 8th is not. A miss moves on to the next cycle, which may still cover the day.
            if (calendarDaysBetween(date, *cycle.periodEndDate()) >= 0)
                return true;
        } else if (sinceStart <= 7) {
            return true;
        }
    }
    return false;
}

} // namespace

QList<CycleHealthNotice> CycleHealthNoticeEvaluator::evaluate(const QList<MenstrualCycle> &cycles,
                                                              const QList<CycleDayLog> &dayLogs) const
{
    QList<CycleHealthNotice> notices;
    const std::vector<const MenstrualCycle *> natural = naturalNewestFirst(cycles);

    const std::size_t looked = std::min<std::size_t>(natural.size(), windowSize);
    for (std::size_t i = 0; i < looked; ++i) {
        const std::optional<int> length = natural[i]->periodLengthDays();
        // Eight days is the first length reported. A cycle without a length is passed over but
        // still uses one of the twelve places.
        if (length && *length > 7) {
            notices.append(
                {u"خونریزی طولانی ثبت شده"_s,
                 u"در یکی از پریودها "_s + StringX::persianNumber(*length)
                     + u" روز خونریزی ثبت شده است. اگر این الگو تکرار می‌شود یا نگران‌کننده است، بررسی با پزشک می‌تواند مفید باشد."_s});
            break;
        }
    }

    int completeSeen = 0;
    for (const MenstrualCycle *cycle : natural) {
        // Skipped before counting, so a cycle without a next start takes no place among the
        // twelve, unlike in the loop above.
        if (!cycle->nextCycleStartDate())
            continue;
        if (++completeSeen > windowSize)
            break;
        const qint64 gap = calendarDaysBetween(cycle->startDate(), *cycle->nextCycleStartDate());
        const QString days = StringX::persianNumber(gap);
        // Gaps of 21 to 45 days match no branch, and the loop goes on to an older cycle. With 28,
        // 50 and 100 days, newest first, only the 50 is reported.
        if (gap < 21) {
            notices.append(
                {u"فاصله کوتاه بین دو پریود ثبت شده"_s,
                 u"یک فاصله "_s + days
                     + u" روزه بین پریودها در تاریخچه دیده می‌شود. این فقط یک مشاهده از ثبت‌های شماست، نه تشخیص پزشکی."_s});
            break;
        }
        // Tested before the 45-day limit, which a gap of 90 or more would also pass.
        if (gap >= 90) {
            notices.append({u"فاصله بسیار طولانی در تاریخچه"_s,
                            u"بین دو شروع پریود حدود "_s + days
                                + u" روز فاصله ثبت شده است. در صورت نبود توضیح مشخص، بررسی تخصصی مناسب است."_s});
            break;
        }
        if (gap > 45) {
            notices.append(
                {u"فاصله طولانی بین دو پریود ثبت شده"_s,
                 u"یک فاصله "_s + days
                     + u" روزه بین پریودها در تاریخچه دیده می‌شود. اگر این فاصله‌ها ادامه دارند، مطرح‌کردن آن با پزشک می‌تواند مفید باشد."_s});
            break;
        }
    }

    int spottingOutside = 0;
    for (const CycleDayLog &log : dayLogs) {
        if (log.bleeding() == BleedingIntensity::spotting && !isObservedPeriodDay(cycles, log.date()))
            ++spottingOutside;
    }
    // One spotting log outside the periods gives no notice; it takes two.
    if (spottingOutside >= 2) {
        notices.append(
            {u"لکه‌بینی بین پریودها ثبت شده"_s,
             u"در چند روز خارج از بازه پریود، لکه‌بینی ثبت شده است. تارنل فقط این الگو را نشان می‌دهد؛ علت آن نیاز به ارزیابی بالینی دارد."_s});
    }
    return notices;
}

} // namespace vevuvi
