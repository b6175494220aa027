/*
 * Groups daily snapshots into the bars or points of a trend chart and folds them into one number
 * per bucket. `from` sorts a copy by date and hands it to the grouping helper for the period; the
 * fold methods then only read the finished buckets. They walk the same list in the same order, so
 * entry i of a series belongs to entry i of the labels. A bucket exists just where a snapshot
 * falls, so a gap in the input leaves no empty bucket behind.
 */
#include "features/analytics/domain/life_trend_buckets.h"

#include "core/datetime/date_only.h"
#include "core/datetime/persian_date_converter.h"
#include "core/extensions/string_x.h"

#include <QMap>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Monday first, as DateTime::weekday counts.
constexpr std::array<const char16_t *, 7> weekdayLetters = {u"د", u"س", u"چ", u"پ", u"ج", u"ش", u"ی"};

// Month 1 sits at index 0 in both name tables; persianMonthBuckets gets that index as key % 12.
constexpr std::array<const char16_t *, 12> shortMonthNames = {u"فرو", u"ارد", u"خرد", u"تیر", u"مرد", u"شهر",
                                                              u"مهر", u"آبا", u"آذر", u"دی",  u"بهم", u"اسف"};

constexpr std::array<const char16_t *, 12> fullMonthNames = {
    u"فروردین", u"اردیبهشت", u"خرداد", u"تیر", u"مرداد", u"شهریور", u"مهر", u"آبان", u"آذر", u"دی", u"بهمن", u"اسفند"};

QString fullPersianDate(const DateTime &date)
{
    return StringX::toPersianDigits(PersianDateConverter::fromGregorian(date).toString());
}

QString weekdayLetter(const DateTime &date)
{
    return QString::fromUtf16(weekdayLetters[std::size_t(date.weekday() - 1)]);
}

bool earlier(const LifeDailySnapshot &a, const LifeDailySnapshot &b)
{
    return a.date.isBefore(b.date);
}

// Makes one bucket per snapshot, even for two of the same date. With sparse labels a run from day
// 3 to day 12 of a month is labelled 3, 5, 10 and 12; the other days keep an empty label, so the
// labels still line up with the values.
QList<LifeTrendBucket> dayBuckets(const QList<LifeDailySnapshot> &sorted, bool sparseLabels)
{
    QList<LifeTrendBucket> buckets;
    buckets.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const LifeDailySnapshot &snapshot = sorted[i];
        const PersianDate persian = PersianDateConverter::fromGregorian(snapshot.date);
        QString label;
        if (!sparseLabels) {
            label = weekdayLetter(snapshot.date);
        } else {
            const bool edge = i == 0 || i == sorted.size() - 1;
            if (edge || persian.day() == 1 || persian.day() % 5 == 0)
                label = StringX::persianNumber(persian.day());
        }
        buckets.append({label, StringX::toPersianDigits(persian.toString()), {snapshot}});
    }
    return buckets;
}

// The Saturday that starts the week of the day.
DateTime weekSaturday(const DateTime &date)
{
    const DateTime day = dateOnly(date);
    // The inner remainder can be negative in C++, hence the added week and the second remainder.
    // With Monday as 1 and Saturday as 6, a Monday gives -5 and so 2 days back; a Friday gives 6
    // and a Saturday 0.
    const int back =
        ((day.weekday() - DateTime::saturday) % DateTime::daysPerWeek + DateTime::daysPerWeek) % DateTime::daysPerWeek;
    // Early in a month the day number drops to zero or below, so this relies on `local` to roll
    // back into the previous month. Stepping by calendar day instead of by hours keeps the result
    // at midnight across a clock change.
    return DateTime::local(day.year(), day.month(), day.day() - back);
}

QList<LifeTrendBucket> calendarWeekBuckets(const QList<LifeDailySnapshot> &sorted)
{
    // Keyed by the Saturday's instant, so the weeks come out in order.
    QMap<qint64, QList<LifeDailySnapshot>> weeks;
    for (const LifeDailySnapshot &snapshot : sorted)
        weeks[weekSaturday(snapshot.date).microsecondsSinceEpoch()].append(snapshot);

    QList<LifeTrendBucket> buckets;
    buckets.reserve(weeks.size());
    for (auto it = weeks.cbegin(); it != weeks.cend(); ++it) {
        QList<LifeDailySnapshot> days = it.value();
        std::stable_sort(days.begin(), days.end(), earlier);
        // The key is the week's Saturday even when the snapshots start midweek, so the label may
        // name a day the bucket does not hold. The tooltip names the first and last days it does
        // hold.
        const PersianDate saturday =
            PersianDateConverter::fromGregorian(DateTime::fromMicrosecondsSinceEpoch(it.key(), false));
        const QString label = StringX::persianNumber(saturday.month()) + u'/' + StringX::persianNumber(saturday.day());
        const QString tooltip = fullPersianDate(days.first().date) + u" تا "_s + fullPersianDate(days.last().date);
        buckets.append({label, tooltip, days});
    }
    return buckets;
}

QList<LifeTrendBucket> persianMonthBuckets(const QList<LifeDailySnapshot> &sorted)
{
    QMap<int, QList<LifeDailySnapshot>> months;
    for (const LifeDailySnapshot &snapshot : sorted) {
        const PersianDate persian = PersianDateConverter::fromGregorian(snapshot.date);
        // Counting months across years keeps the same month of two years apart and in order: month
        // 12 of 1403 gives 16847, month 1 of 1404 gives 16848.
        months[persian.year() * 12 + persian.month() - 1].append(snapshot);
    }

    QList<LifeTrendBucket> buckets;
    buckets.reserve(months.size());
    for (auto it = months.cbegin(); it != months.cend(); ++it) {
        QList<LifeDailySnapshot> days = it.value();
        std::stable_sort(days.begin(), days.end(), earlier);
        // Undoes the key's year part: 16847 % 12 is 11, the last name in the tables.
        const std::size_t month = std::size_t(it.key() % 12);
        const int year = PersianDateConverter::fromGregorian(days.first().date).year();
        buckets.append({QString::fromUtf16(shortMonthNames[month]),
                        QString::fromUtf16(fullMonthNames[month]) + u' ' + StringX::persianNumber(year), days});
    }
    return buckets;
}

} // namespace

LifeTrendBuckets LifeTrendBuckets::from(const QList<LifeDailySnapshot> &snapshots, TrendReportPeriod period)
{
    if (snapshots.isEmpty())
        return {};
    QList<LifeDailySnapshot> sorted = snapshots;
    // The grouping helpers need this order, as dayBuckets labels the first and last entries as the
    // edges. Snapshots with equal dates stay in the order they were given.
    std::stable_sort(sorted.begin(), sorted.end(), earlier);
    switch (period) {
    case TrendReportPeriod::weekly:
        return LifeTrendBuckets(dayBuckets(sorted, false));
    case TrendReportPeriod::monthly:
        return LifeTrendBuckets(dayBuckets(sorted, true));
    case TrendReportPeriod::quarterly:
        return LifeTrendBuckets(calendarWeekBuckets(sorted));
    case TrendReportPeriod::yearly:
        return LifeTrendBuckets(persianMonthBuckets(sorted));
    }
    // Reached when the period matches none of the cases; the chart then has no buckets.
    return {};
}

QStringList LifeTrendBuckets::labels() const
{
    QStringList labels;
    labels.reserve(_buckets.size());
    for (const LifeTrendBucket &bucket : _buckets)
        labels.append(bucket.label);
    return labels;
}

QStringList LifeTrendBuckets::tooltipLabels() const
{
    QStringList tooltips;
    tooltips.reserve(_buckets.size());
    for (const LifeTrendBucket &bucket : _buckets)
        tooltips.append(bucket.tooltip);
    return tooltips;
}

// A bucket of real zeros and one without data both give 0.0 here; only `present` tells them apart.
QList<double> LifeTrendBuckets::sum(const Selector &selector) const
{
    QList<double> sums;
    sums.reserve(_buckets.size());
    for (const LifeTrendBucket &bucket : _buckets) {
        double total = 0.0;
        for (const LifeDailySnapshot &snapshot : bucket.snapshots)
            total += selector(snapshot);
        sums.append(total);
    }
    return sums;
}

QList<bool> LifeTrendBuckets::present(const Predicate &predicate) const
{
    QList<bool> flags;
    flags.reserve(_buckets.size());
    for (const LifeTrendBucket &bucket : _buckets)
        flags.append(std::any_of(bucket.snapshots.cbegin(), bucket.snapshots.cend(), predicate));
    return flags;
}

LifeTrendSeries LifeTrendBuckets::lastPresent(const Predicate &predicate, const Selector &selector) const
{
    LifeTrendSeries series;
    series.values.reserve(_buckets.size());
    series.present.reserve(_buckets.size());
    for (const LifeTrendBucket &bucket : _buckets) {
        // Days lie oldest first in a bucket, so searching from the back stops at the latest match.
        const auto last = std::find_if(bucket.snapshots.crbegin(), bucket.snapshots.crend(), predicate);
        const bool found = last != bucket.snapshots.crend();
        // The dereference has to wait for `found`, since crend points at no snapshot.
        series.values.append(found ? selector(*last) : 0.0);
        series.present.append(found);
    }
    return series;
}

LifeTrendSeries LifeTrendBuckets::averagePresent(const Predicate &predicate, const Selector &selector) const
{
    LifeTrendSeries series;
    series.values.reserve(_buckets.size());
    series.present.reserve(_buckets.size());
    for (const LifeTrendBucket &bucket : _buckets) {
        double total = 0.0;
        int count = 0;
        for (const LifeDailySnapshot &snapshot : bucket.snapshots) {
            // A failing day is left out of the divisor as well as the total: 4000, a day without
            // data and 6000 average to 5000, not 3333.
            if (!predicate(snapshot))
                continue;
            total += selector(snapshot);
            ++count;
        }
        // Without a qualifying day the count is zero, so the division is skipped and the false
        // flag marks the 0.0 as a filler.
        series.values.append(count > 0 ? total / count : 0.0);
        series.present.append(count > 0);
    }
    return series;
}

} // namespace vevuvi
