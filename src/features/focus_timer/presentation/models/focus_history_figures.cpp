/*
 * Turns focus sessions into the numbers and Persian texts shown for a history: status words, clock
 * and date texts, per-session percentages and score, overall efficiency with advice, and a
 * seven-day chart. The functions keep no state; whatever depends on time takes `now` from the
 * caller, so one moment gives consistent figures. Durations are cut to whole seconds before ratios
 * are formed, and each division is guarded against a zero total.
 */
#include "features/focus_timer/presentation/models/focus_history_figures.h"

#include "core/datetime/persian_date_converter.h"
#include "core/extensions/string_x.h"
#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

qint64 wholeSeconds(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

// With an end time the pause is measured there and no longer depends on `now`; without one, it is
// measured at `now`.
Duration pauseTimeOf(const FocusSession &session, const DateTime &now)
{
    return session.pauseDurationAt(session.endedAt.value_or(now));
}

// Local midnight of the day of `time`.
DateTime localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

QString focusStatusWord(FocusSessionStatus status)
{
    switch (status) {
    case FocusSessionStatus::active:
        return u"فعال"_s;
    case FocusSessionStatus::paused:
        return u"مکث"_s;
    case FocusSessionStatus::completed:
        return u"کامل"_s;
    case FocusSessionStatus::stopped:
        return u"متوقف‌شده"_s;
    case FocusSessionStatus::interrupted:
        return u"قطع‌شده"_s;
    case FocusSessionStatus::abandoned:
        return u"رهاشده"_s;
    case FocusSessionStatus::cancelled:
        return u"لغوشده"_s;
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about an unhandled status.
    return {};
}

QString focusPauseReasonWord(FocusPauseReason reason)
{
    switch (reason) {
    case FocusPauseReason::manual:
        return u"دستی"_s;
    case FocusPauseReason::appBackground:
        return u"خروج از برنامه"_s;
    case FocusPauseReason::system:
        return u"سیستم"_s;
    case FocusPauseReason::sessionConflict:
        return u"شروع تمرکز دیگر"_s;
    }
    return {};
}

// Cuts toward zero: 119 s gives 1.
qint64 wholeMinutes(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::minutes>(duration).count();
}

// Hours appear only when above zero and are not padded: 3725 s reads 1:02:05 and 59.9 s reads
// 00:59, in Persian digits. A negative remainder reads 00:00.
QString focusClockText(Duration remaining)
{
    const qint64 total = std::max<qint64>(0, wholeSeconds(remaining));
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 seconds = total % 60;
    const QString tail = StringX::toPersianDigits(
        u"%1:%2"_s.arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0')));
    return hours > 0 ? StringX::toPersianDigits(QString::number(hours)) + u':' + tail : tail;
}

QString focusDateText(const DateTime &time)
{
    // Converted to local time first, so the date is that of the user's day.
    const PersianDate date = PersianDateConverter::fromGregorian(time.toLocal());
    return StringX::toPersianDigits(u"%1/%2/%3"_s.arg(date.year()).arg(date.month()).arg(date.day()));
}

// Example: 1500 s of focus out of 1500 s planned, with two pauses totalling 300 s, gives
// efficiency 1500 / 1800 = 83% and fulfilment 100%. The score is 100 − 8 − 5/3 = 90 when
// completed, 75 otherwise.
FocusSessionFigures FocusSessionFigures::of(const FocusSession &session, const DateTime &now)
{
    FocusSessionFigures f;
    f.pauseTime = pauseTimeOf(session, now);
    f.pauseCount = int(session.pauseIntervals.size());
    const double a = double(wholeSeconds(session.actualDuration));
    const double q = double(wholeSeconds(f.pauseTime));
    const double p = double(wholeSeconds(session.plannedDuration));
    f.efficiencyPercent = a > 0 ? int(std::round(a / (a + q) * 100)) : 0;
    // Overtime may pass 100%, but the figure stops at 999.
    f.fulfilmentPercent = p > 0 ? int(std::round(std::clamp(a / p * 100, 0.0, 999.0))) : 0;
    double score = 100 - 4.0 * f.pauseCount;
    // One point per three whole minutes paused, at most 35, which is reached at 105 minutes.
    score -= std::min(double(wholeMinutes(f.pauseTime)) / 3.0, 35.0);
    if (session.status != FocusSessionStatus::completed)
        score -= 15;
    // The clamp matters with many pauses: 30 of them alone would give −20.
    f.score = int(std::round(std::clamp(score, 0.0, 100.0)));
    return f;
}

int FocusEfficiency::sharePercent() const
{
    // Rounded for display, while the advice tests the raw share: 0.846 shows as 85 yet misses the
    // 0.85 limit.
    return int(std::round(share * 100));
}

FocusEfficiency FocusEfficiency::of(const QList<FocusSession> &sessions, const DateTime &now)
{
    FocusEfficiency e;
    for (const FocusSession &session : sessions) {
        e.focus += session.actualDuration;
        e.pauses += pauseTimeOf(session, now);
        e.pauseCount += int(session.pauseIntervals.size());
    }
    // Durations are summed before being cut to seconds, so fractions of single sessions are not
    // lost. An empty list leaves the share at 0 and gets the last advice.
    const qint64 total = wholeSeconds(e.focus + e.pauses);
    e.share = total != 0 ? double(wholeSeconds(e.focus)) / double(total) : 0.0;
    // The first match wins, so order matters: a share of 0.9 with 5 pauses and 10 minutes paused
    // fails the first three tests and gets the 0.6 advice.
    if (e.share >= 0.85 && e.pauseCount <= 2)
        e.advice = u"ریتم تمرکزت پایدار بوده؛ همین طول راند و الگوی استراحت را حفظ کن."_s;
    else if (e.pauseCount >= 8)
        e.advice =
            u"تعداد مکث‌ها زیاد شده؛ راندها را کوتاه‌تر کن و اعلان‌ها را قبل از شروع ببند."_s;
    else if (e.pauses >= std::chrono::minutes(30))
        e.advice =
            u"زمان مکث نسبتاً زیاد است؛ برای استراحت‌ها تایمر مشخص بگذار تا بازگشت به کار راحت‌تر شود."_s;
    else if (e.share >= 0.6)
        e.advice = u"الگوی کلی مناسب است؛ برای ثبات بیشتر، قبل از شروع هدف جلسه را دقیق انتخاب کن."_s;
    else
        e.advice =
            u"نسبت تمرکز پایین است؛ جلسه بعد را با یک کار مشخص و راند ۲۰ تا ۲۵ دقیقه‌ای شروع کن."_s;
    return e;
}

FocusWeek FocusWeek::of(const QList<FocusSession> &sessions, const DateTime &now)
{
    const DateTime today = localDay(now);
    QList<DateTime> days;
    FocusWeek week;
    // Oldest day first, today at index 6. Early in a month the day number drops to zero or below
    // (on the 3rd, i = 0 passes −3), so this relies on DateTime::local rolling back into the
    // previous month.
    for (int i = 0; i < 7; ++i) {
        // Calendar days, so a clock change neither skips nor merges one.
        days << DateTime::local(today.year(), today.month(), today.day() - (6 - i));
        // The day of the Jalali month, as the page's dates read.
        const PersianDate day = PersianDateConverter::fromGregorian(days.back());
        week.labels << StringX::toPersianDigits(QString::number(day.day()));
    }
    QList<qint64> seconds(7, 0);
    for (const FocusSession &session : sessions) {
        // Both sides are local midnights built the same way, so equality finds the day. A session
        // counts wholly on the day it started, even past midnight; one outside the seven days
        // gives −1.
        const qsizetype index = days.indexOf(localDay(session.startedAt));
        if (index < 0)
            continue;
        Duration amount = session.actualDuration;
        // An unfinished session counts its completed focus plus the elapsed part of a current
        // focus phase; a current break adds nothing.
        if (!session.isFinished()) {
            amount = session.completedFocusDuration;
            if (session.currentPhase == FocusTimerPhase::focus)
                amount += session.phaseElapsedAt(now);
        }
        const qint64 s = wholeSeconds(amount);
        if (s > 0)
            seconds[index] += s;
    }
    // Fractions are kept, so 90 s becomes 1.5, and the seven values line up with the labels.
    for (qint64 s : seconds)
        week.minutes << double(s) / 60.0;
    return week;
}

} // namespace vevuvi
