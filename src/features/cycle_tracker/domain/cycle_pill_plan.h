#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"
#include "core/shared/enum_names.h"
#include "features/cycle_tracker/domain/cycle_day.h"

#include <QString>

#include <optional>
#include <utility>

namespace vevuvi {

enum class CycleContraceptionMethod {
    none,
    combinedPill,
    progestinOnlyPill,
    hormonalIud,
    copperIud,
    implant,
    injection,
    patch,
    ring,
    other
};
constexpr auto enumNameTable(CycleContraceptionMethod)
{
    return enumNames(u"none", u"combinedPill", u"progestinOnlyPill", u"hormonalIud", u"copperIud", u"implant",
                     u"injection", u"patch", u"ring", u"other");
}

// A pill method: the ones a pill plan describes.
constexpr bool isPillMethod(CycleContraceptionMethod method) noexcept
{
    return method == CycleContraceptionMethod::combinedPill || method == CycleContraceptionMethod::progestinOnlyPill;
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

enum class CyclePillReminderMode { off, notification, alarm };
constexpr auto enumNameTable(CyclePillReminderMode)
{
    return enumNames(u"off", u"notification", u"alarm");
}

enum class CyclePillTimelineState { beforeStart, activeHormone, hormoneFree, placebo, stopped, afterEnd };
constexpr auto enumNameTable(CyclePillTimelineState)
{
    return enumNames(u"beforeStart", u"activeHormone", u"hormoneFree", u"placebo", u"stopped", u"afterEnd");
}

// The first and last day of one pill-free or placebo break.
struct CyclePillWindow {
    DateTime start;
    DateTime end;

    bool operator==(const CyclePillWindow &) const = default;
};

// The user's pill programme and its pack arithmetic. Every question takes any time of a day
// and counts in calendar days, so a clock change does not shift the pack.
class CycleContraceptivePillPlan {
public:
    struct Fields {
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
        int reminderHour = 9;
        int reminderMinute = 0;
        CyclePillReminderMode reminderMode = CyclePillReminderMode::notification;
        std::optional<QString> catalogId;
        // The medication that mirrors the plan.
        std::optional<QString> medicationId;
        std::optional<QString> ingredientSummary;

        bool operator==(const Fields &) const = default;
    };

    // What a copy changes: not given keeps; the two days clear when given none.
    struct Changes {
        Clearable<DateTime> endsOn;
        Clearable<DateTime> stoppedOn;
        std::optional<CyclePillReminderMode> reminderMode;
        std::optional<QString> medicationId;
    };

    // Throws ArgumentError or RangeError naming the first field that fails; days are reduced
    // to their calendar day.
    explicit CycleContraceptivePillPlan(Fields fields);

    // Checked like a new plan.
    CycleContraceptivePillPlan copyWith(const Changes &changes) const;

    const Fields &fields() const noexcept { return _f; }
    const QString &displayName() const noexcept { return _f.displayName; }
    CycleContraceptionMethod method() const noexcept { return _f.method; }
    CyclePillRegimenKind regimenKind() const noexcept { return _f.regimenKind; }
    int activeHormoneDays() const noexcept { return _f.activeHormoneDays; }
    int inactiveDays() const noexcept { return _f.inactiveDays; }
    CyclePillInactiveDayMode inactiveDayMode() const noexcept { return _f.inactiveDayMode; }
    const DateTime &startedOn() const noexcept { return _f.startedOn; }
    const std::optional<DateTime> &endsOn() const noexcept { return _f.endsOn; }
    const std::optional<DateTime> &stoppedOn() const noexcept { return _f.stoppedOn; }
    int reminderHour() const noexcept { return _f.reminderHour; }
    int reminderMinute() const noexcept { return _f.reminderMinute; }
    CyclePillReminderMode reminderMode() const noexcept { return _f.reminderMode; }
    const std::optional<QString> &catalogId() const noexcept { return _f.catalogId; }
    const std::optional<QString> &medicationId() const noexcept { return _f.medicationId; }
    const std::optional<QString> &ingredientSummary() const noexcept { return _f.ingredientSummary; }

    bool operator==(const CycleContraceptivePillPlan &) const = default;

    int packLength() const noexcept { return _f.activeHormoneDays + _f.inactiveDays; }
    bool hasBreak() const noexcept { return _f.regimenKind != CyclePillRegimenKind::continuous && _f.inactiveDays > 0; }
    bool isContinuous() const noexcept { return !hasBreak(); }
    bool activeOn(const DateTime &date) const;
    // 1 to the pack length and round again with a break; growing without one. None while not active.
    std::optional<int> regimenDayOn(const DateTime &date) const;
    CyclePillTimelineState stateOn(const DateTime &date) const;
    std::optional<int> activePillNumberOn(const DateTime &date) const;
    // The 1-based day of the break, on a pill-free or placebo day.
    std::optional<int> inactiveDayNumberOn(const DateTime &date) const;
    // The break holding the day or the next one, cut at the programme's end or stop.
    std::optional<CyclePillWindow> inactiveWindowOnOrAfter(const DateTime &date) const;
    // A pill is due: a hormone or a placebo day.
    bool doseExpectedOn(const DateTime &date) const;
    // The first day on or after the date that opens a pack, within the programme; none
    // without a break.
    std::optional<DateTime> nextPackStartOnOrAfter(const DateTime &date) const;

private:
    Fields _f;
};

} // namespace vevuvi
