#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace vevuvi {

// Asks before an item leaves its goal, for another goal or for none.
class GoalLinkChangeDialog {
public:
    GoalLinkChangeDialog() = delete;

    // True at once without a previous goal or for the same goal; otherwise the user's answer.
    // The titles come from `goals` ("هدف قبلی" and "هدف جدید" for ones not among them).
    static QCoro::Task<bool> confirm(QWidget *context, QString itemTitle, QString kindWord,
                                     std::optional<QString> newGoalId, std::optional<QString> previousGoalId,
                                     QList<Goal> goals);

    struct Texts {
        QString title;
        QString message;
        QString confirmLabel;
    };
    // What the dialog says for a change; none when no dialog is needed.
    static std::optional<Texts> textsFor(const QString &itemTitle, const QString &kindWord,
                                         const std::optional<QString> &newGoalId,
                                         const std::optional<QString> &previousGoalId, const QList<Goal> &goals);
};

} // namespace vevuvi
