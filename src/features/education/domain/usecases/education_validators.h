#pragma once

#include "core/datetime/date_time.h"
#include "features/education/domain/entities/education_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// Texts are trimmed first and counted in UTF-16 code units; a refusal is a ValidationException
// with a Persian message and the code "validation_error".

// A course's title and instructor name.
class EducationCourseValidator {
public:
    EducationCourseValidator() = delete;

    static constexpr qsizetype maxLength = 80;

    // 1 … 80 long.
    static QString validateTitle(const QString &text);
    // None when blank; at most 80 long.
    static std::optional<QString> cleanInstructor(const QString &text);
};

// An agenda item's title, note, weekdays and class length.
class EducationAgendaValidator {
public:
    EducationAgendaValidator() = delete;

    static constexpr qsizetype maxTitleLength = 120;
    static constexpr qsizetype maxNoteLength = 600;
    static constexpr int defaultClassMinutes = 60;
    static constexpr int minClassMinutes = 15;
    static constexpr int maxClassMinutes = 480;

    static QString validateTitle(const QString &text);
    static std::optional<QString> cleanNote(const QString &text);
    // A weekly class's days 1 … 7, distinct, ascending, else the local weekday of `scheduledAt`;
    // empty for anything else.
    static QList<int> validateWeekdays(EducationAgendaKind kind, EducationAgendaRecurrence recurrence,
                                       const DateTime &scheduledAt, const QList<int> &weekdays);
    // A class's length (60 when none is given, 15 … 480); none for exams and assignments.
    static std::optional<int> classDuration(EducationAgendaKind kind, std::optional<int> durationMinutes);
};

// Weekday numbers 1 … 7 kept, repeats dropped, ascending.
QList<int> cleanEducationWeekdays(const QList<int> &weekdays);
// Trimmed; none when blank.
std::optional<QString> normalizedEducationText(const std::optional<QString> &text);

} // namespace vevuvi
