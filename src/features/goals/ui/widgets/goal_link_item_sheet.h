#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;

// One task or habit that may be linked to the goal.
struct GoalLinkCandidate {
    QString id;
    QString title;
    QString subtitle;
    // The goal it belongs to now; none without one.
    std::optional<QString> currentGoalTitle;
    QString icon;
};

struct GoalLinkSelection {
    QString itemId;
    // None: directly under the goal.
    std::optional<QString> milestoneId;
    bool operator==(const GoalLinkSelection &) const = default;
};

// The sheet's content: search, the single-choice list, the milestone choice and the confirm
// button, which asks first when the item belongs to another goal.
class GoalLinkItemSheet final : public QWidget {
    Q_OBJECT

public:
    GoalLinkItemSheet(QList<GoalLinkCandidate> candidates, Goal goal, std::optional<QString> initialMilestoneId,
                      QWidget *parent = nullptr);

    // Opens the sheet; the choice, or none when it is closed without confirming.
    static QCoro::Task<std::optional<GoalLinkSelection>> show(QWidget *context, QList<GoalLinkCandidate> candidates,
                                                              Goal goal, std::optional<QString> initialMilestoneId,
                                                              QString title);

    void setSearch(const QString &text);
    void select(const QString &candidateId);
    void chooseMilestone(std::optional<QString> milestoneId);
    // Asks about a transfer when needed, then closes the sheet with the choice.
    QCoro::Task<void> confirm();

    // The ids the list shows now.
    QStringList shownIds() const;
    const std::optional<QString> &selectedId() const noexcept { return _selected; }
    const std::optional<QString> &milestoneId() const noexcept { return _milestone; }
    // Null without candidates.
    AppButton *confirmButton() const noexcept { return _confirm; }
    QWidget *milestoneChoice() const noexcept { return _milestoneChoice; }
    QString noticeText() const;
    // What confirm closed with; none before (or when the sheet is not in an overlay).
    const std::optional<GoalLinkSelection> &result() const noexcept { return _result; }

private:
    void render();
    const GoalLinkCandidate *selectedCandidate() const;

    QList<GoalLinkCandidate> _candidates;
    Goal _goal;
    QString _search;
    std::optional<QString> _selected;
    std::optional<QString> _milestone;
    std::optional<GoalLinkSelection> _result;
    AppTextField *_searchField;
    QWidget *_list;
    QVBoxLayout *_listLayout;
    AppText *_notice;
    QWidget *_milestoneChoice = nullptr;
    AppButton *_confirm = nullptr;
    QStringList _shown;
};

} // namespace vevuvi
