#pragma once

#include "core/shared/clock_service.h"
#include "core/shared/state_machine.h"
#include "features/goals/presentation/editor/goal_editor_state.h"

#include <QSet>

#include <memory>
#include <optional>

namespace vevuvi {

// How a category looks when the user has not picked colour and icon; the icon is the number
// of a persisted icon (school, work bag, person, wallet, heart, flag).
struct GoalCategoryAppearance {
    qint64 colorValue;
    int iconCodePoint;
};
GoalCategoryAppearance goalCategoryAppearance(GoalCategory category);

// The outcome of validating one or more editor steps.
struct GoalEditorValidation {
    std::optional<QString> message;
    GoalEditorFieldErrors fieldErrors;

    bool isValid() const noexcept { return fieldErrors.isEmpty(); }
    static GoalEditorValidation fromErrors(const GoalEditorFieldErrors &errors);
};

// The goal editor's state machine: edits, steps and validation. Every call emits before it
// returns; it saves nothing.
class GoalEditorCubit final : public Cubit<GoalEditorState> {
public:
    explicit GoalEditorCubit(std::optional<Goal> goal = std::nullopt,
                             std::shared_ptr<ClockService> clock = SystemClockService::shared());

    void updateTitle(const QString &text);
    void updateDescription(const QString &text);
    void updateImportanceReason(const QString &text);
    void updateCategory(GoalCategory category);
    void updateStartDate(std::optional<DateTime> date);
    void updateTargetDate(std::optional<DateTime> date);
    void selectType(GoalType type);
    void selectProgressMethod(GoalProgressMethod method);
    void toggleSuccessCriterion(GoalSuccessCriterion criterion);
    void updateCriteriaMatchPolicy(GoalCriteriaMatchPolicy policy);
    void updateStartValue(const QString &text);
    void updateCurrentValue(const QString &text);
    // A new goal starts where it is now; an edited one keeps its start.
    void updateSimpleCurrentValue(const QString &text);
    void updateTargetValue(const QString &text);
    void updateUnit(const QString &text);
    void updateTargetActivityCount(const QString &text);
    void updateTargetHabitDays(const QString &text);
    void updateTargetHabitAdherence(const QString &text);
    void addMilestone(goal_editor::GoalMilestoneDraft draft);
    void updateMilestone(const goal_editor::GoalMilestoneDraft &draft);
    void removeMilestone(const QString &id);
    // `newIndex` counts positions before the removal, so the list's size moves to the end.
    void reorderMilestones(int oldIndex, int newIndex);
    void distributeMilestoneWeightsEqually();
    void updateIcon(int codePoint);
    void updateColor(qint64 argb);
    void resetAppearanceToCategory();
    void updatePostCreateAction(GoalPostCreateAction action);

    void nextStep();
    void previousStep();
    void goToStep(GoalEditorStep step);
    void clearValidationMessage();
    bool validateForSubmission(bool asDraft);
    GoalStatus submissionStatus(bool asDraft) const;
    void markClean();
    void restoreDraft(const ValueMap &payload);

private:
    void _update(GoalEditorState next, const QSet<GoalEditorField> &clearErrors = {});
    bool _validateThrough(int lastIndex);
    GoalEditorValidation _validateAll(bool asDraft);
    GoalEditorValidation _validateStep(GoalEditorStep step, bool asDraft) const;
    void _addMeasurementErrors(const GoalEditorState &s, GoalEditorFieldErrors &errors) const;
    void _addMilestoneErrors(const GoalEditorState &s, GoalEditorFieldErrors &errors) const;
    static QList<goal_editor::GoalMilestoneDraft> _normalizeOrders(QList<goal_editor::GoalMilestoneDraft> drafts);
    QString _newMilestoneId();

    std::shared_ptr<ClockService> _clock;
    int _milestoneCounter = 0;
};

} // namespace vevuvi
