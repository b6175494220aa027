/*
 * Turns the records of a partner's shared cycle snapshot into Persian display strings and short
 * row lists. Wire words pass through one table lookup whose fallback gives an unknown word a
 * neutral text. Small labels feed the larger lines: mood, symptom and pain labels are joined into
 * the rows of a day, and the confidence label closes the prediction line. Nothing is kept between
 * calls, and the current moment is passed in by the caller where expiry matters.
 */
#include "features/cycle_tracker/presentation/period_partner/period_partner_texts.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/date_time.h"
#include "core/extensions/string_x.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi::period_partner_texts {

namespace {

using Names = std::initializer_list<std::pair<const char16_t *, const char16_t *>>;

// Scans the table in order and compares exactly, case included, so "Calm" would not match "calm".
// The tables hold no empty name, so callers may pass an empty string for an absent value and get
// the fallback.
QString lookup(Names names, const QString &wire, const QString &fallback)
{
    for (const auto &[name, label] : names)
        if (wire == QStringView(name))
            return QString::fromUtf16(label);
    return fallback;
}

// Fallback for moods and symptoms alike: it says that something was logged without naming it, so a
// wire word missing from the tables still yields a label.
const QString recorded = u"ثبت‌شده"_s;

constexpr qsizetype shownCycleCount = 4;
constexpr qsizetype shownInsightCount = 7;

// Takes items from the end without sorting, so "newest first" holds only if the incoming list runs
// from oldest to newest. With six items and a count of four, the result holds indices 5, 4, 3, 2.
template <typename T>
QList<T> lastNewestFirst(const QList<T> &items, qsizetype count)
{
    QList<T> shown;
    shown.reserve(std::min(count, items.size()));
    // The index is signed, so an empty list starts at -1 and the loop is skipped.
    for (qsizetype i = items.size() - 1; i >= 0 && shown.size() < count; --i)
        shown.append(items[i]);
    return shown;
}

} // namespace

QString moodLabel(const QString &tag)
{
    return lookup({{u"calm", u"آرام"},
                   {u"happy", u"شاد"},
                   {u"energetic", u"پرانرژی"},
                   {u"sensitive", u"حساس"},
                   {u"sad", u"غمگین"},
                   {u"anxious", u"مضطرب"},
                   {u"irritable", u"تحریک‌پذیر"},
                   {u"low", u"بی‌حال"},
                   {u"other", u"سایر"}},
                  tag, recorded);
}

// An absent type and an unknown word end in the same neutral label.
QString symptomLabel(const std::optional<QString> &type)
{
    if (!type)
        return recorded;
    return lookup({{u"bloating", u"نفخ"},
                   {u"fatigue", u"خستگی"},
                   {u"headache", u"سردرد"},
                   {u"breastTenderness", u"حساسیت سینه"},
                   {u"acne", u"جوش"},
                   {u"nausea", u"تهوع"},
                   {u"digestiveChanges", u"تغییرات گوارشی"},
                   {u"cravings", u"ویار غذایی"},
                   {u"dizziness", u"سرگیجه"},
                   {u"sleepDifficulty", u"اختلال خواب"},
                   {u"bodyAches", u"بدن‌درد"},
                   {u"hotFlashes", u"گرگرفتگی"},
                   {u"nightSweats", u"تعریق شبانه"},
                   {u"vaginalDryness", u"خشکی واژن"},
                   {u"brainFog", u"مه ذهنی"},
                   {u"other", u"سایر"}},
                  *type, recorded);
}

// An absent or unknown location becomes the general word for pain. An absent or unknown intensity
// becomes an empty string, which drops the parentheses. The intensity "none" is a known word, so
// it does appear in them.
QString painLabel(const PeriodPartnerPain &pain)
{
    const QString place = lookup({{u"lowerAbdomen", u"زیر شکم"},
                                  {u"lowerBack", u"کمر"},
                                  {u"pelvis", u"لگن"},
                                  {u"head", u"سر"},
                                  {u"breasts", u"سینه"},
                                  {u"generalized", u"بدن"},
                                  {u"other", u"سایر"}},
                                 pain.location.value_or(QString()), u"درد"_s);
    const QString intensity =
        lookup({{u"none", u"ندارم"}, {u"mild", u"خفیف"}, {u"moderate", u"متوسط"}, {u"severe", u"شدید"}},
               pain.intensity.value_or(QString()), QString());
    return intensity.isEmpty() ? place : place + u" ("_s + intensity + u")"_s;
}

// Anything other than "high" and "medium", unknown words included, reads as the lowest level, so
// an unrecognised value is not shown as more reliable than it may be.
QString confidenceLabel(const QString &confidence)
{
    if (confidence == u"high"_s)
        return u"بیشتر"_s;
    if (confidence == u"medium"_s)
        return u"متوسط"_s;
    return u"کم"_s;
}

// The phase tile comes before the cycle day tile, and phases other than "menstrual" add none. The
// placeholder goes in only when neither applies, so the returned list has at least one tile.
QList<Tile> todayTiles(const PeriodPartnerToday &today)
{
    QList<Tile> tiles;
    if (today.currentPhase == u"menstrual"_s)
        tiles.append({u"وضعیت امروز"_s, u"پریود ثبت‌شده"_s});
    if (today.cycleDay)
        tiles.append({u"روز سیکل"_s, u"روز "_s + StringX::persianNumber(*today.cycleDay)});
    if (tiles.isEmpty())
        tiles.append({u"امروز"_s, u"اطلاعاتی برای نمایش به اشتراک گذاشته نشده"_s});
    return tiles;
}

QString formatDate(QDate date, AppDateFormatStyle style)
{
    return DateFormatter::format(DateTime::local(date.year(), date.month(), date.day(), 12), style);
}

QString predictionLine(const PeriodPartnerPrediction &prediction)
{
    const QString level = u"میزان اتکا "_s + confidenceLabel(prediction.confidence);
    // Only a reversed window is dropped. One that starts and ends on the same day passes this
    // check and is written as a range.
    if (prediction.windowEnd < prediction.windowStart)
        return level;
    const auto noon = [](QDate d) { return DateTime::local(d.year(), d.month(), d.day(), 12); };
    return u"بازه تخمینی: "_s + DateFormatter::formatRange(noon(prediction.windowStart), noon(prediction.windowEnd))
           + u" • "_s + level;
}

QList<PeriodPartnerCalendarCycle> shownCycles(const QList<PeriodPartnerCalendarCycle> &calendar)
{
    return lastNewestFirst(calendar, shownCycleCount);
}

// Gives the range from start to end once the period's end is known, and otherwise a line with the
// start alone.
QString cycleText(const PeriodPartnerCalendarCycle &cycle)
{
    const QString start = formatDate(cycle.startDate, AppDateFormatStyle::compact);
    if (cycle.periodEndDate)
        return start + u" تا "_s + formatDate(*cycle.periodEndDate, AppDateFormatStyle::compact);
    return u"شروع پریود: "_s + start;
}

QList<PeriodPartnerDailyInsight> shownInsights(const QList<PeriodPartnerDailyInsight> &insights)
{
    return lastNewestFirst(insights, shownInsightCount);
}

// The order is fixed: moods, symptoms, pain. Each kind takes one line however many entries it has,
// so the moods calm and sad share a line, joined by the Persian comma. With all three lists absent
// or empty the result is empty, and the caller has no line to show under that date.
QStringList insightLines(const PeriodPartnerDailyInsight &insight)
{
    QStringList lines;
    if (insight.moodTags && !insight.moodTags->isEmpty()) {
        QStringList labels;
        for (const QString &tag : *insight.moodTags)
            labels << moodLabel(tag);
        lines << u"حال ثبت‌شده: "_s + labels.join(u"، "_s);
    }
    if (insight.symptoms && !insight.symptoms->isEmpty()) {
        QStringList labels;
        for (const PeriodPartnerSymptom &symptom : *insight.symptoms)
            labels << symptomLabel(symptom.type);
        lines << u"علائم: "_s + labels.join(u"، "_s);
    }
    if (insight.pain && !insight.pain->isEmpty()) {
        QStringList labels;
        for (const PeriodPartnerPain &pain : *insight.pain)
            labels << painLabel(pain);
        lines << u"درد: "_s + labels.join(u"، "_s);
    }
    return lines;
}

// One pass that keeps the best candidate so far. The list may be in any order, since update times
// are compared directly.
std::optional<PartnerSharedStatus> partnersStatus(const QList<PartnerSharedStatus> &statuses, const DateTime &now)
{
    std::optional<PartnerSharedStatus> newest;
    for (const PartnerSharedStatus &status : statuses) {
        // A status expiring exactly at `now` already counts as expired, because its expiry must
        // lie after it.
        if (status.isMine || !status.expiresAt.isAfter(now))
            continue;
        // The comparison is strict, so a later entry with the same time does not replace the one
        // held. Updates at 10:00, 12:00 and 12:00 leave the second entry.
        if (!newest || status.updatedAt.isAfter(newest->updatedAt))
            newest = status;
    }
    return newest;
}

QString partnerStatusText(const PartnerSharedStatus &status)
{
    const QString note = status.note.trimmed();
    // A written note wins over the sentence for any kind; one made only of spaces counts as no
    // note.
    if (!note.isEmpty())
        return note;
    switch (status.kind) {
    case PartnerSharedStatusKind::available:
        return u"گفته الان حالش خوبه."_s;
    case PartnerSharedStatusKind::busy:
        return u"گفته الان درگیر کارهای خودشه."_s;
    case PartnerSharedStatusKind::needSpace:
        return u"گفته الان کمی فضای شخصی می‌خواد."_s;
    case PartnerSharedStatusKind::wantTalk:
        return u"گفته الان دوست داره حرف بزنه و شنیده بشه."_s;
    // A custom status has no sentence of its own, so without a note it leaves the switch for the
    // general one below.
    case PartnerSharedStatusKind::custom:
        break;
    }
    return u"یک پیام مستقیم فرستاده."_s;
}

QString statusClock(const DateTime &time)
{
    // Hour and minute are read after the conversion, so a moment stored in another zone shows as
    // the reader's own time of day.
    const DateTime local = time.toLocal();
    return StringX::toPersianDigits(
        u"%1:%2"_s.arg(local.hour(), 2, 10, QChar(u'0')).arg(local.minute(), 2, 10, QChar(u'0')));
}

} // namespace vevuvi::period_partner_texts
