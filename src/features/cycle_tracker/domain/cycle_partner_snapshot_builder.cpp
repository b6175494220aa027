/*
 * Turns cycles, a prediction, a day log and a set of sharing choices into Persian text lines.
 * build picks the latest cycle begun by the given day, then appends a heading, the lines whose
 * choice is on and whose data exists, and a closing note, in a fixed order. The file-local helpers
 * choose the cycle and join labels.
 */
#include "features/cycle_tracker/domain/cycle_partner_snapshot_builder.h"

#include "core/extensions/string_x.h"
#include "features/cycle_tracker/domain/cycle_day.h"
#include "features/cycle_tracker/domain/cycle_labels.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kListSeparator = u"، "_s;

// The cycle with the latest start not after the day.
const MenstrualCycle *latestCycle(const QList<MenstrualCycle> &cycles, const DateTime &date)
{
    // The list may come in any order. On equal start days the first in the list wins, because only
    // a strictly later start replaces it. The pointer leads into the caller's list and must not
    // outlive it; null means no cycle has begun by the day.
    const MenstrualCycle *latest = nullptr;
    for (const MenstrualCycle &cycle : cycles) {
        if (calendarDaysBetween(cycle.startDate(), date) < 0)
            continue;
        if (!latest || calendarDaysBetween(latest->startDate(), cycle.startDate()) > 0)
            latest = &cycle;
    }
    return latest;
}

QString phaseLabel(CyclePhase phase)
{
    return phase == CyclePhase::menstrual ? u"قاعدگی"_s : u"نامشخص"_s;
}

template <typename T, typename Label>
QString joinedLabels(const QList<T> &values, Label label)
{
    QStringList labels;
    labels.reserve(values.size());
    for (const T &value : values)
        labels.append(label(value));
    return labels.join(kListSeparator);
}

} // namespace

CyclePartnerSnapshotBuilder::CyclePartnerSnapshotBuilder(CyclePhaseEstimator phaseEstimator)
    : _phaseEstimator(phaseEstimator)
{
}

CyclePartnerSnapshot CyclePartnerSnapshotBuilder::build(const QList<MenstrualCycle> &cycles,
                                                        const std::optional<CyclePrediction> &prediction,
                                                        const CyclePartnerSharingSettings &sharing,
                                                        const DateTime &date,
                                                        const std::optional<CycleDayLog> &dayLog) const
{
    if (!sharing.enabled)
        return {};
    QStringList lines{u"خلاصه پریود از تارنل"_s};
    const MenstrualCycle *latest = latestCycle(cycles, date);

    if (sharing.shareCyclePhase && latest) {
        const CyclePhase phase = _phaseEstimator.estimate(*latest, date);
        if (phase != CyclePhase::unknown)
            lines.append(u"وضعیت امروز: "_s + phaseLabel(phase));
    }
    if (sharing.sharePredictedPeriod && prediction && prediction->mostLikelyNextPeriodStart()) {
        // Counts calendar days from the date: 10 March to a central date of 14 March gives 4. The
        // central date itself gives 0 and still counts as upcoming; only a day past it asks for a
        // new entry.
        const qint64 days = calendarDaysBetween(date, *prediction->mostLikelyNextPeriodStart());
        if (days < 0)
            lines.append(
                u"تاریخ مرکزی پیش‌بینی قبلی گذشته است؛ نیاز به ثبت جدید دارد."_s);
        else
            lines.append(u"شروع پریود بعدی: حدود "_s + StringX::persianNumber(days) + u" روز دیگر (تخمینی)"_s);
    }
    if (sharing.shareGeneralCalendar && latest) {
        // The start day is day 1, hence the added one below: a start on 1 March seen on 5 March
        // reads as day 5.
        const qint64 sinceStart = calendarDaysBetween(latest->startDate(), date);
        if (sinceStart >= 0)
            lines.append(u"روز سیکل: "_s + StringX::persianNumber(sinceStart + 1));
    }
    // The log's own day is not compared with the date, while the lines speak of today, so the
    // caller must pass the log of that same day.
    if (dayLog) {
        if (sharing.shareMood && !dayLog->moodTags().isEmpty())
            lines.append(u"خلق امروز: "_s + joinedLabels(dayLog->moodTags(), &CycleLabels::mood));
        if (sharing.shareSymptoms && !dayLog->symptoms().isEmpty())
            lines.append(u"علائم امروز: "_s + joinedLabels(dayLog->symptoms(), [](const CycleSymptomEntry &entry) {
                             return CycleLabels::symptom(entry.type);
                         }));
        if (sharing.sharePain && !dayLog->pain().isEmpty())
            lines.append(u"درد ثبت‌شده: "_s + joinedLabels(dayLog->pain(), [](const CyclePainEntry &entry) {
                             return CycleLabels::painLocation(entry.location);
                         }));
        if (sharing.shareSexualActivity && dayLog->sexualActivity())
            lines.append(u"فعالیت جنسی امروز: "_s + CycleLabels::sexualActivity(dayLog->sexualActivity()));
        // Trimmed first, so a note of nothing but spaces adds no line.
        const QString note = dayLog->note().trimmed();
        if (sharing.sharePrivateNote && !note.isEmpty())
            lines.append(u"یادداشت خصوصی: "_s + note);
    }
    // Added whatever the choices, so an enabled summary holds at least the heading and this line.
    lines.append(
        u"این خلاصه با انتخاب صاحب داده ساخته شده و پیش‌بینی‌ها قطعی نیستند."_s);
    return {lines};
}

} // namespace vevuvi
