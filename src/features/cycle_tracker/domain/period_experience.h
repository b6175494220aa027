#pragma once

#include "core/shared/enum_names.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// Whether the user tracks her own cycle or follows a partner's shared one.
enum class PeriodExperienceRole { owner, partner };
constexpr auto enumNameTable(PeriodExperienceRole)
{
    return enumNames(u"owner", u"partner");
}

// Where the cycle entry page leads.
enum class PeriodExperienceDestination { choose, owner, partner };

// The chosen role, per user. A blank user id fails with ArgumentError naming "userId"; store
// failures reach the caller.
class PeriodExperiencePreferenceStore {
public:
    virtual ~PeriodExperiencePreferenceStore() = default;

    // None for nothing stored and for anything that is not a role's exact name.
    virtual QCoro::Task<std::optional<PeriodExperienceRole>> read(QString userId) = 0;
    virtual QCoro::Task<void> write(QString userId, PeriodExperienceRole role) = 0;
    virtual QCoro::Task<void> clear(QString userId) = 0;
};

// The role's page; the role choice when none is chosen.
class PeriodExperienceRoleResolver {
public:
    PeriodExperienceDestination resolve(std::optional<PeriodExperienceRole> role) const noexcept
    {
        if (!role)
            return PeriodExperienceDestination::choose;
        return *role == PeriodExperienceRole::owner ? PeriodExperienceDestination::owner
                                                    : PeriodExperienceDestination::partner;
    }
};

} // namespace vevuvi
