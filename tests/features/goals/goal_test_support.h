/*
 * Builds small goal values with fixed defaults, and turns an expected ArgumentError into a value
 * that a test can inspect. The default times are fixed in UTC, so they don't depend on when or
 * where a test runs.
 */
#pragma once

#include "core/errors/core_error.h"
#include "features/goals/domain/entities/goal.h"

#include <QString>

#include <gtest/gtest.h>

namespace vevuvi::testing {

// An active milestone-based goal with nothing else set.
inline GoalFields goalFields(const QString &id = QStringLiteral("g1"), const QString &title = QStringLiteral("Run"))
{
    GoalFields f;
    f.id = id;
    f.title = title;
    f.successCriteria = {GoalSuccessCriterion::allMilestones};
    f.createdAt = DateTime::utc(2024, 3, 1, 9, 0);
    f.updatedAt = f.createdAt;
    return f;
}

inline Milestone milestone(const QString &id, double weight = 0.0, QStringList linkedTaskIds = {})
{
    return Milestone(
        {.id = id, .title = QStringLiteral("Step ") + id, .weight = weight, .linkedTaskIds = std::move(linkedTaskIds)});
}

inline GoalChangeRecord changeRecord(const QString &id, const DateTime &at)
{
    return GoalChangeRecord(id, at, QStringLiteral("Changed"), GoalChangeType::edited);
}

// The ArgumentError the call throws; none is a test failure.
template <typename F>
ArgumentError argumentError(F call)
{
    try {
        call();
    } catch (const ArgumentError &error) {
        return error;
    }
    // This records the failure without ending the function, so an empty error still has to be
    // returned. Exceptions of other types pass through to the caller.
    ADD_FAILURE() << "no ArgumentError";
    return ArgumentError(QString());
}

} // namespace vevuvi::testing
