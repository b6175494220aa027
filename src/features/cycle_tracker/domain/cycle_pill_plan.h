#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class CycleContraceptionMethod { none, combinedPill, progestinOnlyPill };
constexpr auto enumNameTable(CycleContraceptionMethod)
{
    return enumNames(u"none", u"combinedPill", u"progestinOnlyPill");
}

enum class CyclePillRegimenKind { cyclic, continuous, custom };
constexpr auto enumNameTable(CyclePillRegimenKind)
{
    return enumNames(u"cyclic", u"continuous", u"custom");
}

enum class CyclePillInactiveDayMode { pillFree, placeboPills };
constexpr auto enumNameTable(CyclePillInactiveDayMode)
{
    return enumNames(u"pillFree", u"placeboPills");
}

enum class CyclePillTimelineState { beforeStart, activeHormone, hormoneFree, placebo, stopped, afterEnd };
constexpr auto enumNameTable(CyclePillTimelineState)
{
    return enumNames(u"beforeStart", u"activeHormone", u"hormoneFree", u"placebo", u"stopped", u"afterEnd");
}

// The user's pill programme and its pack arithmetic. Every question takes any time of a day
// and counts in calendar days, so a clock change does not shift the pack.
struct CycleContraceptivePillPlan {
    QString displayName;
    CycleContraceptionMethod method = CycleContraceptionMethod::combinedPill;
    CyclePillRegimenKind regimenKind = CyclePillRegimenKind::cyclic;
    int activeHormoneDays = 21;
    int inactiveDays = 7;
    CyclePillInactiveDayMode inactiveDayMode = CyclePillInactiveDayMode::pillFree;
    // The first day of the first pack.
    DateTime startedOn;
    // The last day of the programme.
    std::optional<DateTime> endsOn;
    // The first day without a pill.
    std::optional<DateTime> stoppedOn;

    bool operator==(const CycleContraceptivePillPlan &) const = default;

    bool hasBreak() const noexcept { return regimenKind != CyclePillRegimenKind::continuous && inactiveDays > 0; }
    bool activeOn(const DateTime &date) const;
    // 1 to the pack length and round again with a break; growing without one. None while not active.
    std::optional<int> regimenDayOn(const DateTime &date) const;
    CyclePillTimelineState stateOn(const DateTime &date) const;
    std::optional<int> activePillNumberOn(const DateTime &date) const;
    // The 1-based day of the break, on a pill-free or placebo day.
    std::optional<int> inactiveDayNumberOn(const DateTime &date) const;
};

// Calendar days from the day of `from` to the day of `to`, each in its own kind's fields.
qint64 calendarDaysBetween(const DateTime &from, const DateTime &to);

} // namespace vevuvi
