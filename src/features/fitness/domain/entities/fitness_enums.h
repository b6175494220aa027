/*
 * Defines the fixed choices used by the fitness entities, each enum with a table of its names. The
 * tables hold names without values, so position is the only link: adding, moving or removing an
 * enumerator needs the same change in its table.
 */
#pragma once

#include "core/shared/enum_names.h"

namespace vevuvi {

enum class FitnessActivityType {
    walking,
    running,
    cycling,
    swimming,
    hiking,
    yoga,
    pilates,
    football,
    basketball,
    volleyball,
    tennis,
    badminton,
    padel,
    dance,
    rowing,
    skiing,
    strengthTraining,
    hiit,
    mobility,
    teamSport,
    // FitnessActivity starts with this type, so an activity whose type was left unset needs a
    // custom label to pass its checks.
    other
};
// The argument only picks the overload by its type; its value is not read.
constexpr auto enumNameTable(FitnessActivityType)
{
    return enumNames(u"walking", u"running", u"cycling", u"swimming", u"hiking", u"yoga", u"pilates", u"football",
                     u"basketball", u"volleyball", u"tennis", u"badminton", u"padel", u"dance", u"rowing", u"skiing",
                     u"strengthTraining", u"hiit", u"mobility", u"teamSport", u"other");
}

enum class FitnessActivityIntensity { notTracked, light, moderate, vigorous };
constexpr auto enumNameTable(FitnessActivityIntensity)
{
    return enumNames(u"notTracked", u"light", u"moderate", u"vigorous");
}

enum class FitnessRecordSource { manual, androidStepCounter, healthConnect, wearable, imported };
constexpr auto enumNameTable(FitnessRecordSource)
{
    return enumNames(u"manual", u"androidStepCounter", u"healthConnect", u"wearable", u"imported");
}

enum class FitnessWeightUnit { kilograms, pounds };
constexpr auto enumNameTable(FitnessWeightUnit)
{
    return enumNames(u"kilograms", u"pounds");
}

enum class FitnessDistanceUnit { metric, imperial };
constexpr auto enumNameTable(FitnessDistanceUnit)
{
    return enumNames(u"metric", u"imperial");
}

} // namespace vevuvi
