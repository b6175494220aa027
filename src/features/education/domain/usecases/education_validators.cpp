/*
 * Cleans and checks the texts, weekdays and class lengths that education screens hand in, without
 * reading any stored data. Each function returns the value to store, so callers should use the
 * result and not their input. Blank optional texts become none, while blank titles and values over
 * a limit throw a ValidationException. The course checks also name the field at fault; the agenda
 * checks give a message only.
 */
#include "features/education/domain/usecases/education_validators.h"

#include "core/errors/app_exception.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Drops bad days without an error, then sorts: {7, 3, 3, 0, 9} gives {3, 7}.
QList<int> cleanEducationWeekdays(const QList<int> &weekdays)
{
    QList<int> cleaned;
    for (const int day : weekdays) {
        if (day >= 1 && day <= 7 && !cleaned.contains(day))
            cleaned.append(day);
    }
    std::sort(cleaned.begin(), cleaned.end());
    return cleaned;
}

// None and blank text both come out as none, so callers have a single "not given" case to test.
std::optional<QString> normalizedEducationText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString EducationCourseValidator::validateTitle(const QString &text)
{
    const QString title = text.trimmed();
    if (title.isEmpty())
        throw ValidationException(u"نام درس را وارد کن."_s, u"validation_error"_s,
                                  FieldErrors{{u"title"_s, u"نام درس لازم است."_s}});
    // Measured after trimming, in UTF-16 units; a title of exactly maxLength passes.
    if (title.size() > maxLength)
        throw ValidationException(u"نام درس کمی کوتاه‌تر باشد."_s, u"validation_error"_s,
                                  FieldErrors{{u"title"_s, u"نام درس حداکثر ۸۰ نویسه باشد."_s}});
    return title;
}

std::optional<QString> EducationCourseValidator::cleanInstructor(const QString &text)
{
    const QString name = text.trimmed();
    // The instructor is optional, so a blank name is none and not an error.
    if (name.isEmpty())
        return std::nullopt;
    if (name.size() > maxLength)
        throw ValidationException(u"نام استاد یا مدرس کمی کوتاه‌تر باشد."_s,
                                  u"validation_error"_s,
                                  FieldErrors{{u"instructorName"_s, u"حداکثر ۸۰ نویسه وارد کن."_s}});
    return name;
}

QString EducationAgendaValidator::validateTitle(const QString &text)
{
    const QString title = text.trimmed();
    if (title.isEmpty())
        throw ValidationException(u"عنوان را وارد کن."_s);
    if (title.size() > maxTitleLength)
        throw ValidationException(u"عنوان باید کوتاه‌تر از ۱۲۰ نویسه باشد."_s);
    return title;
}

std::optional<QString> EducationAgendaValidator::cleanNote(const QString &text)
{
    const QString note = text.trimmed();
    if (note.isEmpty())
        return std::nullopt;
    if (note.size() > maxNoteLength)
        throw ValidationException(u"یادداشت باید کوتاه‌تر از ۶۰۰ نویسه باشد."_s);
    return note;
}

// Only a weekly class has weekdays; for anything else the given days are dropped and the list is
// empty.
QList<int> EducationAgendaValidator::validateWeekdays(EducationAgendaKind kind, EducationAgendaRecurrence recurrence,
                                                      const DateTime &scheduledAt, const QList<int> &weekdays)
{
    if (kind != EducationAgendaKind::classSession || recurrence != EducationAgendaRecurrence::weekly)
        return {};
    const QList<int> cleaned = cleanEducationWeekdays(weekdays);
    if (!cleaned.isEmpty())
        return cleaned;
    // With no usable day left, the class repeats on the day it is scheduled. Local time matters
    // here: Monday 22:00 UTC is already Tuesday 01:30 at UTC+3:30.
    return {scheduledAt.toLocal().weekday()};
}

std::optional<int> EducationAgendaValidator::classDuration(EducationAgendaKind kind, std::optional<int> durationMinutes)
{
    if (kind != EducationAgendaKind::classSession)
        return std::nullopt;
    // Only a missing duration gets the default; a given 0 is refused by the range check.
    const int minutes = durationMinutes.value_or(defaultClassMinutes);
    if (minutes < minClassMinutes || minutes > maxClassMinutes)
        throw ValidationException(u"مدت هر جلسه باید بین ۱۵ دقیقه تا ۸ ساعت باشد."_s);
    return minutes;
}

} // namespace vevuvi
