#pragma once

#include "core/events/domain_event.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

enum class GoalConnectionItemType { task, habit };
constexpr auto enumNameTable(GoalConnectionItemType)
{
    return enumNames(u"task", u"habit");
}

enum class GoalConnectionChangeType { linked, unlinked, transferred, milestoneChanged, completionChanged, itemUpdated };
constexpr auto enumNameTable(GoalConnectionChangeType)
{
    return enumNames(u"linked", u"unlinked", u"transferred", u"milestoneChanged", u"completionChanged", u"itemUpdated");
}

// A task or habit changed in a way that matters to the goal it serves (or served).
// Source "goal_connections"; the aggregate type is the item type's name.
class GoalConnectionChangedEvent final : public DomainEvent {
public:
    struct Fields {
        GoalConnectionItemType itemType;
        QString itemId;
        GoalConnectionChangeType changeType;
        std::optional<QString> previousGoalId;
        std::optional<QString> currentGoalId;
        std::optional<QString> previousMilestoneId;
        std::optional<QString> currentMilestoneId;
    };

    static QString eventTypeName() { return QStringLiteral("GoalConnectionChangedEvent"); }

    explicit GoalConnectionChangedEvent(Fields fields);

    GoalConnectionItemType itemType() const noexcept { return _fields.itemType; }
    const QString &itemId() const noexcept { return _fields.itemId; }
    GoalConnectionChangeType changeType() const noexcept { return _fields.changeType; }
    const std::optional<QString> &previousGoalId() const noexcept { return _fields.previousGoalId; }
    const std::optional<QString> &currentGoalId() const noexcept { return _fields.currentGoalId; }
    const std::optional<QString> &previousMilestoneId() const noexcept { return _fields.previousMilestoneId; }
    const std::optional<QString> &currentMilestoneId() const noexcept { return _fields.currentMilestoneId; }

    // Whether the goal is the previous or the current one.
    bool affectsGoal(const QString &goalId) const;

    // "goal.connection_changed".
    QString name() const override;
    // "itemType" and "changeType" (names), "itemId", then each of "previousGoalId",
    // "currentGoalId", "previousMilestoneId", "currentMilestoneId" that is present.
    ValueMap payload() const override;
    QString typeName() const override { return eventTypeName(); }

private:
    Fields _fields;
};

} // namespace vevuvi
