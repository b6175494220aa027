#include "core/datetime/date_formatter.h"

#include "core/datetime/date_time.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr char16_t persianZero = u'\u06F0';
constexpr char16_t arabicIndicZero = u'\u0660';

const std::array<QString, 12> &jalaliMonths()
{
    static const std::array<QString, 12> names = {
        u"فروردین"_s, u"اردیبهشت"_s, u"خرداد"_s, u"تیر"_s, u"مرداد"_s, u"شهریور"_s,
        u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دی"_s,  u"بهمن"_s,  u"اسفند"_s,
    };
    return names;
}

const std::array<QString, 12> &gregorianMonths()
{
    static const std::array<QString, 12> names = {
        u"ژانویه"_s, u"فوریه"_s, u"مارس"_s,    u"آوریل"_s, u"مه"_s,     u"ژوئن"_s,
        u"ژوئیه"_s,  u"اوت"_s,   u"سپتامبر"_s, u"اکتبر"_s, u"نوامبر"_s, u"دسامبر"_s,
    };
    return names;
}

const std::array<QString, 7> &weekdays()
{
    static const std::array<QString, 7> names = {
        u"دوشنبه"_s,            // Monday
        u"سه‌شنبه"_s,   // Tuesday
        u"چهارشنبه"_s,          // Wednesday
        u"پنج‌شنبه"_s, // Thursday
        u"جمعه"_s,              // Friday
        u"شنبه"_s,              // Saturday
        u"یکشنبه"_s,            // Sunday
    };
    return names;
}

// Decimal text of value, filled on the left with zeros to width (the sign stays in front).
QString zeroFill(int value, int width)
{
    if (value < 0)
        return u'-' + QString::number(-static_cast<qint64>(value)).rightJustified(width, u'0');
    return QString::number(value).rightJustified(width, u'0');
}

// The calendar fields of a date: year, month, day and the month's name.
struct CalendarFields {
    int year;
    int month;
    int day;
    QString monthName;
};

CalendarFields fieldsOf(const DateTime &date, DateCalendarSystem calendar)
{
    if (calendar == DateCalendarSystem::gregorian) {
        const int month = date.month();
        return {date.year(), month, date.day(), gregorianMonths()[month - 1]};
    }
    const PersianDate jalali = PersianDateConverter::fromGregorian(date);
    return {jalali.year(), jalali.month(), jalali.day(), jalaliMonths()[jalali.month() - 1]};
}

QString compactForm(const CalendarFields &fields)
{
    return QString::number(fields.day) + u' ' + fields.monthName;
}

QString longForm(const CalendarFields &fields)
{
    return compactForm(fields) + u' ' + QString::number(fields.year);
}

} // namespace

QString DateFormatter::format(const DateTime &date, DateCalendarSystem calendar, AppDateFormatStyle style)
{
    const CalendarFields fields = fieldsOf(date, calendar);
    QString text;
    switch (style) {
    case AppDateFormatStyle::numeric:
        text = zeroFill(fields.year, 4) + u'/' + zeroFill(fields.month, 2) + u'/' + zeroFill(fields.day, 2);
        break;
    case AppDateFormatStyle::compact:
        text = compactForm(fields);
        break;
    case AppDateFormatStyle::long_:
        text = longForm(fields);
        break;
    case AppDateFormatStyle::weekdayLong:
        text = weekdayName(date.weekday()) + u"، "_s + longForm(fields);
        break;
    }
    return toPersianDigits(text);
}

QString DateFormatter::format(const DateTime &date, AppDateFormatStyle style)
{
    return format(date, DateCalendarSystem::persian, style);
}

QString DateFormatter::formatMonthYear(const DateTime &date, DateCalendarSystem calendar)
{
    const CalendarFields fields = fieldsOf(date, calendar);
    return toPersianDigits(fields.monthName + u' ' + QString::number(fields.year));
}

QString DateFormatter::formatRange(const DateTime &start, const DateTime &end, DateCalendarSystem calendar)
{
    if (end.isBefore(start))
        throw ArgumentError(u"End date cannot be before start date."_s);
    const QString first = format(start, calendar, AppDateFormatStyle::compact);
    if (start.year() == end.year() && start.month() == end.month() && start.day() == end.day())
        return first;
    return first + u" تا "_s + format(end, calendar, AppDateFormatStyle::compact);
}

QString DateFormatter::toPersianDigits(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            c = QChar(char16_t(persianZero + (u - u'0')));
    }
    return result;
}

QString DateFormatter::toEnglishDigits(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (u >= persianZero && u <= persianZero + 9)
            c = QChar(char16_t(u'0' + (u - persianZero)));
        else if (u >= arabicIndicZero && u <= arabicIndicZero + 9)
            c = QChar(char16_t(u'0' + (u - arabicIndicZero)));
    }
    return result;
}

QString DateFormatter::jalaliMonthName(int month)
{
    if (month < 1 || month > 12)
        throw RangeError(month, 1, 12, u"month"_s);
    return jalaliMonths()[month - 1];
}

QString DateFormatter::gregorianMonthName(int month)
{
    if (month < 1 || month > 12)
        throw RangeError(month, 1, 12, u"month"_s);
    return gregorianMonths()[month - 1];
}

QString DateFormatter::weekdayName(int weekday)
{
    if (weekday < 1 || weekday > 7)
        throw RangeError(weekday, 1, 7, u"weekday"_s);
    return weekdays()[weekday - 1];
}

} // namespace vevuvi
