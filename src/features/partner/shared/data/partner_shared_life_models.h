#pragma once

#include "core/shared/value.h"
#include "features/partner/shared/domain/partner_shared_goal.h"
#include "features/partner/shared/domain/partner_shared_habit.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/shared/domain/partner_shared_status.h"
#include "features/partner/shared/domain/partner_shared_task.h"

#include <QList>

namespace vevuvi {

// Strict readers of the shared-life answers (FormatError on the first failed check, in the
// order the server's records are read).
struct PartnerSharedLifeModels {
    // "response must be an object." for anything but an object.
    static const ValueMap &requireObject(const Value &json);

    static PartnerSharedTask task(const Value &json, const QString &label = QStringLiteral("response"));
    static PartnerSharedEvent event(const Value &json, const QString &label = QStringLiteral("response"));
    static PartnerSharedHabit habit(const Value &json, const QString &label = QStringLiteral("response"));
    static PartnerSharedGoal goal(const Value &json, const QString &label = QStringLiteral("response"));
    static PartnerSharedStatus status(const Value &json, const QString &label = QStringLiteral("response"));
    static PartnerSharedReactionCount reactionCount(const Value &json);

    static QList<PartnerSharedTask> taskList(const Value &json);
    static QList<PartnerSharedEvent> eventList(const Value &json);
    static QList<PartnerSharedHabit> habitList(const Value &json);
    static QList<PartnerSharedGoal> goalList(const Value &json);
    static QList<PartnerSharedStatus> statusList(const Value &json);
    // The reactions of a reaction summary.
    static QList<PartnerSharedReactionCount> reactionSummary(const Value &json);
    static PartnerSharedToday today(const Value &json);
};

} // namespace vevuvi
