/*
 * Defines the closed value sets of the education feature and gives each one a table of text names.
 * The enumNameTable overloads are chosen by the type of their unnamed argument, whose value is
 * ignored. Each table lists its names in the order of the enumerators, so a value added or moved
 * in an enum needs the same change in its table.
 */
#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

enum class EducationTrack { university, school, entranceExam, selfStudy };
enum class EducationAgendaKind { assignment, exam, classSession };
enum class EducationAgendaRecurrence { none, weekly };
enum class EducationChapterStage { notStarted, studying, reviewing, mastered };
enum class EducationStudyActivityType { study, review, practice, classSession };
enum class EducationStudySessionSource { focus, manual };
// The order is the reverse of EducationStudySessionSource: manual is 0 here and 1 there, so the
// numbers of the two enums cannot be exchanged.
enum class EducationTestSessionSource { manual, focus };

constexpr auto enumNameTable(EducationTrack)
{
    return enumNames(u"university", u"school", u"entranceExam", u"selfStudy");
}
constexpr auto enumNameTable(EducationAgendaKind)
{
    return enumNames(u"assignment", u"exam", u"classSession");
}
constexpr auto enumNameTable(EducationAgendaRecurrence)
{
    return enumNames(u"none", u"weekly");
}
constexpr auto enumNameTable(EducationChapterStage)
{
    return enumNames(u"notStarted", u"studying", u"reviewing", u"mastered");
}
constexpr auto enumNameTable(EducationStudyActivityType)
{
    return enumNames(u"study", u"review", u"practice", u"classSession");
}
constexpr auto enumNameTable(EducationStudySessionSource)
{
    return enumNames(u"focus", u"manual");
}
constexpr auto enumNameTable(EducationTestSessionSource)
{
    return enumNames(u"manual", u"focus");
}

// "EducationAgendaKind.exam": the enumeration's name, a point and the value's name, for logs.
QString diagnosticName(EducationTrack value);
QString diagnosticName(EducationAgendaKind value);
QString diagnosticName(EducationAgendaRecurrence value);
QString diagnosticName(EducationChapterStage value);
QString diagnosticName(EducationStudyActivityType value);
QString diagnosticName(EducationStudySessionSource value);
QString diagnosticName(EducationTestSessionSource value);

} // namespace vevuvi
