/*
 * Builds the Persian body texts of task and habit reminders. A text comes from a small list of
 * variants, chosen by hashing a key made of the kind of reminder, the item's id and, for timed
 * offsets, the minutes. The choice is therefore repeatable: the same input gives the same sentence
 * in every run. Numbers are written in Persian digits before they enter the text.
 */
#include "core/notifications/notification_copy.h"

#include "core/extensions/string_x.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Works on a copy, as the variant lists are shared and constant. A variant without the placeholder
// comes back unchanged.
QString withNumber(const QString &variant, qint64 number)
{
    return QString(variant).replace(u"<N>"_s, NotificationCopy::fa(number));
}

// Order and length of this list are part of the result: pick() takes the hash modulo the size, so
// adding or moving a sentence changes the text of existing items. These sentences carry no number
// placeholder, because taskBody() returns them as they are.
const QStringList &taskDayVariants()
{
    static const QStringList variants{
        u"این کار برای امروزته؛ هر وقت آماده بودی، یه قدم کوچیک شروعش کن 🌿"_s,
        u"یه یادآوری دوستانه برای امروز؛ لازم نیست همه‌چیز رو یکجا انجام بدی."_s,
        u"این یکی توی برنامه امروزته؛ آروم شروعش کن، ادامه‌ش راحت‌تر می‌شه ✨"_s,
        u"یه کار برای امروز منتظرته؛ اگر وقتش رسیده، بزن بریم."_s,
    };
    return variants;
}

// Also used for negative offsets, and likewise returned without filling in a number.
const QStringList &taskNowVariants()
{
    static const QStringList variants{
        u"وقتشه 🌿 اگر آماده‌ای، همین الان یه شروع کوچیک بزن."_s,
        u"این کار رسید به زمانش؛ حتی یه شروع دو دقیقه‌ای هم حسابه."_s,
        u"الان نوبت این کاره؛ فقط شروعش کن، ادامه‌ش خودش میاد ✨"_s,
        u"یه تلنگر دوستانه: وقت این کار رسیده."_s,
    };
    return variants;
}

const QStringList &taskMinutesVariants()
{
    static const QStringList variants{
        u"<N> دقیقه دیگه وقتشه؛ یه کم فضا براش باز کن 🌿"_s,
        u"<N> دقیقه دیگه نوبت این کاره. آماده‌ای؟"_s,
        u"فقط <N> دقیقه مونده؛ اگر چیزی دستته، آروم جمعش کن."_s,
        u"<N> دقیقه تا شروع؛ یه یادآوری کوچیک که غافلگیر نشی ✨"_s,
    };
    return variants;
}

const QStringList &taskHoursVariants()
{
    static const QStringList variants{
        u"<N> ساعت دیگه وقتشه؛ فعلاً فقط یادت باشه توی برنامه‌ست."_s,
        u"حدود <N> ساعت تا این کار مونده؛ یه تلنگر زودهنگام ✨"_s,
        u"<N> ساعت دیگه نوبتش می‌رسه؛ لازم نیست الان کاری بکنی."_s,
        u"این کار <N> ساعت دیگه توی برنامه‌ته؛ وقتی رسید، آماده باش 🌿"_s,
    };
    return variants;
}

const QStringList &taskDaysVariants()
{
    static const QStringList variants{
        u"<N> روز تا این کار مونده؛ یه یادآوری زودهنگام برای برنامه‌ریزی بهتر."_s,
        u"این کار <N> روز دیگه توی برنامه‌ته؛ فعلاً فقط توی ذهنت نگهش دار 🌿"_s,
        u"<N> روز دیگه نوبت این کار می‌رسه؛ وقت داری آروم آماده‌ش کنی."_s,
        u"یه نگاه به جلو: <N> روز تا این کار مونده ✨"_s,
    };
    return variants;
}

// For offsets of an hour or more that are neither whole hours below a day nor whole days, such as
// 90 or 1500 minutes.
const QStringList &taskOffsetVariants()
{
    static const QStringList variants{
        u"<N> دقیقه تا این کار مونده؛ یه یادآوری کوچیک برای اینکه غافلگیر نشی."_s,
        u"حدود <N> دقیقه دیگه وقتشه؛ آروم آماده‌ش کن 🌿"_s,
        u"<N> دقیقه تا شروع؛ هنوز وقت داری کار فعلیت رو جمع کنی."_s,
        u"یه تلنگر دوستانه: <N> دقیقه دیگه نوبت این کاره ✨"_s,
    };
    return variants;
}

} // namespace

// The largest unit that divides the offset exactly is used, with hours only below one day: 45
// gives 45 minutes, 120 gives 2 hours, 2880 gives 2 days, while 1500 stays 1500 minutes. Without a
// time the offset is ignored.
QString NotificationCopy::taskBody(bool hasTime, int offsetMinutes, const QString &taskId)
{
    if (!hasTime)
        return pick(QString(u"task-day:"_s + taskId), taskDayVariants());
    if (offsetMinutes < 1)
        return pick(QString(u"task-now:"_s + taskId), taskNowVariants());
    const QString offset = QString::number(offsetMinutes);
    // The offset is part of the key, so two reminders of one task can get different sentences.
    if (offsetMinutes <= 59)
        return withNumber(pick(QString(u"task-minutes:"_s + taskId + u':' + offset), taskMinutesVariants()),
                          offsetMinutes);
    if (offsetMinutes <= 1439 && offsetMinutes % 60 == 0)
        return withNumber(pick(QString(u"task-hours:"_s + taskId + u':' + offset), taskHoursVariants()),
                          offsetMinutes / 60);
    if (offsetMinutes >= 1440 && offsetMinutes % 1440 == 0)
        return withNumber(pick(QString(u"task-days:"_s + taskId + u':' + offset), taskDaysVariants()),
                          offsetMinutes / 1440);
    return withNumber(pick(QString(u"task-offset:"_s + taskId + u':' + offset), taskOffsetVariants()), offsetMinutes);
}

QString NotificationCopy::habitBody(const QString &habitId, const QString &title, const QString &unit,
                                    double dailyTarget)
{
    // A target of 1 or less, or NaN, gets no goal prefix.
    const QString prefix =
        dailyTarget > 1 ? u"هدف امروز: "_s + formatNumber(dailyTarget) + u' ' + unit + u". "_s : QString();
    const QStringList variants = {
        prefix + u"وقت یه قدم کوچیک برای خودته 🌿"_s,
        prefix + u"امروز هم یه تیک کوچیک به این عادت بده ✨"_s,
        prefix + u"روندهای خوب از همین تکرارهای کوچیک ساخته می‌شن."_s,
        prefix + u"اگه الان وقت مناسبیه، این عادت رو جمع کنیم؟"_s,
        prefix + u"یه یادآوری آروم برای «"_s + title + u"»؛ فقط همون قدم امروز."_s,
    };
    // Only the id enters the key, so a new title, unit or target keeps the same variant and
    // changes just the words filled in.
    return pick(QString(u"habit:"_s + habitId), variants);
}

QString NotificationCopy::pick(QStringView key, const QStringList &variants)
{
    // Also keeps the modulo below from dividing by zero.
    if (variants.isEmpty())
        return QString();
    quint32 h = 17;
    for (const QChar unit : key) {
        // The unsigned product may wrap, which is well defined, and the mask keeps 31 bits. The
        // key "a" gives 17 * 31 + 97 = 624, so it picks index 0 of four variants and index 4 of
        // five.
        h = h * 31u + unit.unicode();
        h &= 0x7FFFFFFFu;
    }
    return variants.at(qsizetype(h % quint32(variants.size())));
}

QString NotificationCopy::formatNumber(double value)
{
    // The finite test comes first because infinity equals its own floor and would pass as a whole
    // number.
    if (std::isfinite(value) && value == std::floor(value))
        return StringX::toPersianDigits(QString::number(value, 'f', 0));
    if (!std::isfinite(value))
        return QString::number(value);
    // std::round rounds halves away from zero; scaling first keeps 2.25 a half.
    const double tenths = std::round(value * 10.0);
    // The sign is kept apart, since a whole part of zero would lose it: -0.5 gives -5 tenths, then
    // 0 and 5, and the text "-0.5" before the digits are converted.
    const bool negative = tenths < 0;
    const double magnitude = std::fabs(tenths);
    const double whole = std::floor(magnitude / 10.0);
    // For 2.25 the tenths are 23, so whole is 2 and the digit 3. A value such as 1.96 rounds to 20
    // tenths and keeps its decimal, as 2.0.
    const int digit = int(magnitude - whole * 10.0);
    const QString text =
        (negative ? u"-"_s : QString()) + QString::number(whole, 'f', 0) + u'.' + QString::number(digit);
    return StringX::toPersianNumberText(text);
}

QString NotificationCopy::fa(qint64 value)
{
    return StringX::toPersianDigits(QString::number(value));
}

} // namespace vevuvi
