/*
 * Holds the goal editor's form state and moves it through the identity, progress and review steps.
 * Field setters copy the state, change the copy and hand it to _update, which drops outdated
 * errors and marks the form dirty. Navigation and submission instead run _validateStep and emit
 * the state themselves, with the errors it found. Numbers stay as typed text in the state and are
 * parsed only when validated.
 */
#include "features/goals/presentation/editor/goal_editor_cubit.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using goal_editor::GoalMilestoneDraft;

namespace {

using F = GoalEditorField;
using C = GoalSuccessCriterion;

// Milestone-based and hybrid goals share the final return, so a hybrid goal starts with the
// milestone criterion alone and gains others through toggleSuccessCriterion.
QList<C> defaultCriteria(GoalType type)
{
    switch (type) {
    case GoalType::numeric:
        return {C::numericTarget};
    case GoalType::habitBased:
        return {C::habitConsistency};
    case GoalType::milestoneBased:
    case GoalType::hybrid:
        break;
    }
    return {C::allMilestones};
}

// The first message for a field wins and later ones are dropped, so the order of the checks
// decides what the user reads.
void addError(GoalEditorFieldErrors &errors, GoalEditorField field, const QString &message)
{
    for (const auto &entry : errors) {
        if (entry.first == field)
            return;
    }
    errors.append({field, message});
}

} // namespace

// Colours are ARGB values with full alpha. The last return serves the category other as well as
// any value outside the enum.
GoalCategoryAppearance goalCategoryAppearance(GoalCategory category)
{
    switch (category) {
    case GoalCategory::education:
        return {0xFF6E78A8, 2};
    case GoalCategory::work:
        return {0xFF718FB0, 3};
    case GoalCategory::personal:
        return {0xFFAAA1C8, 13};
    case GoalCategory::financial:
        return {0xFFD0AA62, 14};
    case GoalCategory::health:
        return {0xFF4F8F87, 4};
    case GoalCategory::other:
        break;
    }
    return {0xFF6C9A8B, 1};
}

// The general message is the first error added, while the full list goes along for the individual
// fields. No errors give a default result, the same one _validateAll returns on success.
GoalEditorValidation GoalEditorValidation::fromErrors(const GoalEditorFieldErrors &errors)
{
    if (errors.isEmpty())
        return {};
    return {errors.front().second, errors};
}

// The base class is initialised before _clock, so clock->now() runs while the parameter still
// holds the pointer that is moved afterwards. The clock must not be null.
GoalEditorCubit::GoalEditorCubit(std::optional<Goal> goal, std::shared_ptr<ClockService> clock)
    : Cubit<GoalEditorState>(GoalEditorState::initial(goal, clock->now())), _clock(std::move(clock))
{
}

// Common exit of the field setters. The errors are rebuilt from the current state, so anything a
// caller puts into next.fieldErrors is overwritten. The general message goes on every edit, even
// when errors of other fields remain, and the form turns dirty even if the new value equals the
// old one.
void GoalEditorCubit::_update(GoalEditorState next, const QSet<GoalEditorField> &clearErrors)
{
    GoalEditorFieldErrors kept;
    for (const auto &entry : state().fieldErrors) {
        if (!clearErrors.contains(entry.first))
            kept.append(entry);
    }
    next.fieldErrors = kept;
    next.validationMessage = std::nullopt;
    next.isDirty = true;
    emitState(std::move(next));
}

void GoalEditorCubit::updateTitle(const QString &text)
{
    GoalEditorState next = state();
    next.title = text;
    _update(std::move(next), {F::title});
}

void GoalEditorCubit::updateDescription(const QString &text)
{
    GoalEditorState next = state();
    next.description = text;
    _update(std::move(next));
}

void GoalEditorCubit::updateImportanceReason(const QString &text)
{
    GoalEditorState next = state();
    next.importanceReason = text;
    _update(std::move(next));
}

void GoalEditorCubit::updateCategory(GoalCategory category)
{
    GoalEditorState next = state();
    next.category = category;
    // The category's look is applied only until the user picks an icon or colour; from then on a
    // change of category leaves both alone.
    if (!next.appearanceCustomized) {
        const GoalCategoryAppearance look = goalCategoryAppearance(category);
        next.colorValue = look.colorValue;
        next.iconCodePoint = look.iconCodePoint;
    }
    _update(std::move(next));
}

void GoalEditorCubit::updateStartDate(std::optional<DateTime> date)
{
    GoalEditorState next = state();
    next.startDate = std::move(date);
    // The check of the two dates reports on the target date, so moving the start has to clear that
    // field's error too.
    _update(std::move(next), {F::targetDate});
}

void GoalEditorCubit::updateTargetDate(std::optional<DateTime> date)
{
    GoalEditorState next = state();
    next.targetDate = std::move(date);
    _update(std::move(next), {F::targetDate});
}

// Replaces the chosen criteria with the type's default but, unlike selectProgressMethod, leaves
// the match policy and the field errors as they are.
void GoalEditorCubit::selectType(GoalType type)
{
    GoalEditorState next = state();
    next.type = type;
    next.successCriteria = defaultCriteria(type);
    _update(std::move(next));
}

// Sets type and criterion together so that the pair passes the consistency checks in
// _validateStep. The match policy goes back to all, and errors of the measuring fields are cleared
// because they may concern inputs the new method doesn't use.
void GoalEditorCubit::selectProgressMethod(GoalProgressMethod method)
{
    GoalEditorState next = state();
    switch (method) {
    case GoalProgressMethod::steps:
        next.type = GoalType::milestoneBased;
        next.successCriteria = {C::allMilestones};
        break;
    case GoalProgressMethod::numeric:
        next.type = GoalType::numeric;
        next.successCriteria = {C::numericTarget};
        break;
    case GoalProgressMethod::habit:
        next.type = GoalType::habitBased;
        next.successCriteria = {C::habitConsistency};
        // Only blank fields get the defaults of 30 days and 80 percent, so figures typed earlier
        // survive a switch to another method and back.
        if (next.targetHabitDaysText.trimmed().isEmpty())
            next.targetHabitDaysText = u"۳۰"_s;
        if (next.targetHabitAdherenceText.trimmed().isEmpty())
            next.targetHabitAdherenceText = u"۸۰"_s;
        break;
    case GoalProgressMethod::manual:
        // Manual goals share their type with step goals; the criterion alone tells them apart.
        next.type = GoalType::milestoneBased;
        next.successCriteria = {C::manual};
        break;
    case GoalProgressMethod::advanced:
        // Leaves before _update, so choosing advanced neither alters the criteria nor marks the
        // form dirty.
        return;
    }
    next.criteriaMatchPolicy = GoalCriteriaMatchPolicy::all;
    _update(std::move(next), {F::progressMethod, F::startValue, F::currentValue, F::targetValue, F::unit,
                              F::activityCount, F::habitDays, F::habitAdherence});
}

void GoalEditorCubit::toggleSuccessCriterion(GoalSuccessCriterion criterion)
{
    GoalEditorState next = state();
    // removeOne reports whether the criterion was there, which makes this a toggle. The last one
    // can be removed as well; _validateStep then asks for a method.
    if (!next.successCriteria.removeOne(criterion))
        next.successCriteria.append(criterion);
    _update(std::move(next));
}

void GoalEditorCubit::updateCriteriaMatchPolicy(GoalCriteriaMatchPolicy policy)
{
    GoalEditorState next = state();
    next.criteriaMatchPolicy = policy;
    _update(std::move(next));
}

void GoalEditorCubit::updateStartValue(const QString &text)
{
    GoalEditorState next = state();
    next.startValueText = text;
    _update(std::move(next), {F::startValue});
}

void GoalEditorCubit::updateCurrentValue(const QString &text)
{
    GoalEditorState next = state();
    next.currentValueText = text;
    _update(std::move(next), {F::currentValue});
}

void GoalEditorCubit::updateSimpleCurrentValue(const QString &text)
{
    GoalEditorState next = state();
    // While a goal is being created, its start value follows the current value, so progress begins
    // at the figure entered. An existing goal keeps its recorded start.
    if (!next.goal)
        next.startValueText = text;
    next.currentValueText = text;
    _update(std::move(next), {F::currentValue});
}

void GoalEditorCubit::updateTargetValue(const QString &text)
{
    GoalEditorState next = state();
    next.targetValueText = text;
    _update(std::move(next), {F::targetValue});
}

void GoalEditorCubit::updateUnit(const QString &text)
{
    GoalEditorState next = state();
    next.unit = text;
    _update(std::move(next), {F::unit});
}

void GoalEditorCubit::updateTargetActivityCount(const QString &text)
{
    GoalEditorState next = state();
    next.targetActivityCountText = text;
    _update(std::move(next), {F::activityCount});
}

void GoalEditorCubit::updateTargetHabitDays(const QString &text)
{
    GoalEditorState next = state();
    next.targetHabitDaysText = text;
    _update(std::move(next), {F::habitDays});
}

void GoalEditorCubit::updateTargetHabitAdherence(const QString &text)
{
    GoalEditorState next = state();
    next.targetHabitAdherenceText = text;
    _update(std::move(next), {F::habitAdherence});
}

void GoalEditorCubit::addMilestone(GoalMilestoneDraft draft)
{
    GoalEditorState next = state();
    // An id that came with the draft is kept; only a blank one is replaced, since updates and
    // removals find milestones by id.
    if (draft.id.trimmed().isEmpty())
        draft.id = _newMilestoneId();
    // Taken before the append, so the third milestone gets order 2, matching its index.
    draft.order = int(next.milestones.size());
    next.milestones.append(std::move(draft));
    _update(std::move(next), {F::milestones});
}

void GoalEditorCubit::updateMilestone(const GoalMilestoneDraft &draft)
{
    GoalEditorState next = state();
    // An unknown id changes no milestone, yet the form still becomes dirty. The draft's own order
    // is ignored, because orders are renumbered from the positions right after.
    for (GoalMilestoneDraft &milestone : next.milestones) {
        if (milestone.id == draft.id)
            milestone = draft;
    }
    next.milestones = _normalizeOrders(std::move(next.milestones));
    _update(std::move(next), {F::milestones});
}

void GoalEditorCubit::removeMilestone(const QString &id)
{
    GoalEditorState next = state();
    next.milestones.removeIf([&id](const GoalMilestoneDraft &milestone) { return milestone.id == id; });
    next.milestones = _normalizeOrders(std::move(next.milestones));
    _update(std::move(next), {F::milestones});
}

void GoalEditorCubit::reorderMilestones(int oldIndex, int newIndex)
{
    GoalEditorState next = state();
    // oldIndex must be a valid index. newIndex is a position in the list before the removal, so a
    // move towards the end is reduced by one: in A, B, C, moving 0 to 2 leaves B, C, inserts at 1
    // and gives B, A, C.
    GoalMilestoneDraft moved = next.milestones.takeAt(oldIndex);
    next.milestones.insert(newIndex <= oldIndex ? newIndex : newIndex - 1, std::move(moved));
    next.milestones = _normalizeOrders(std::move(next.milestones));
    _update(std::move(next), {F::milestones});
}

void GoalEditorCubit::distributeMilestoneWeightsEqually()
{
    // With no milestones there is nothing to share out, and returning here also avoids dividing by
    // zero.
    const qsizetype count = state().milestones.size();
    if (count == 0)
        return;
    GoalEditorState next = state();
    // Rounds the share to two decimals: three milestones give 33.33 each, seven give 14.29.
    const double share = std::floor(100.0 / double(count) * 100.0 + 0.5) / 100.0;
    double given = 0.0;
    for (qsizetype i = 0; i < count; ++i) {
        if (i + 1 < count) {
            next.milestones[i].weight = share;
            given += share;
        } else {
            // The last milestone takes what is left, so the rounding doesn't stop the weights from
            // adding up to 100: with three it gets 33.34, with seven about 14.26.
            next.milestones[i].weight = 100.0 - given;
        }
    }
    _update(std::move(next), {F::milestones});
}

void GoalEditorCubit::updateIcon(int codePoint)
{
    GoalEditorState next = state();
    next.iconCodePoint = codePoint;
    // From here on updateCategory no longer replaces the look, and that includes the colour,
    // although only the icon was chosen.
    next.appearanceCustomized = true;
    _update(std::move(next));
}

void GoalEditorCubit::updateColor(qint64 argb)
{
    GoalEditorState next = state();
    next.colorValue = argb;
    next.appearanceCustomized = true;
    _update(std::move(next));
}

void GoalEditorCubit::resetAppearanceToCategory()
{
    GoalEditorState next = state();
    const GoalCategoryAppearance look = goalCategoryAppearance(next.category);
    next.colorValue = look.colorValue;
    next.iconCodePoint = look.iconCodePoint;
    // Clearing the flag makes later category changes bring their own look again.
    next.appearanceCustomized = false;
    _update(std::move(next));
}

void GoalEditorCubit::updatePostCreateAction(GoalPostCreateAction action)
{
    GoalEditorState next = state();
    next.postCreateAction = action;
    _update(std::move(next));
}

void GoalEditorCubit::nextStep()
{
    if (state().currentStep == GoalEditorStep::review)
        return;
    // Only the step being left is checked, and with the full rules rather than those for a draft.
    // If it fails, the step stays and its errors replace the previous ones.
    const GoalEditorValidation validation = _validateStep(state().currentStep, false);
    GoalEditorState next = state();
    if (validation.isValid()) {
        // The arithmetic on steps needs consecutive enum values with identity first and review
        // last; the early returns here and in previousStep keep the result within them.
        next.currentStep = GoalEditorStep(next.stepIndex() + 1);
        next.validationMessage = std::nullopt;
        next.fieldErrors.clear();
    } else {
        next.validationMessage = validation.message;
        next.fieldErrors = validation.fieldErrors;
    }
    emitState(std::move(next));
}

// Going back validates nothing. The general message is removed, but field errors stay, so marked
// fields are still marked on return.
void GoalEditorCubit::previousStep()
{
    if (state().currentStep == GoalEditorStep::identity)
        return;
    GoalEditorState next = state();
    next.currentStep = GoalEditorStep(next.stepIndex() - 1);
    next.validationMessage = std::nullopt;
    emitState(std::move(next));
}

void GoalEditorCubit::goToStep(GoalEditorStep step)
{
    // Going back, or staying, is free; going forward requires every step before the target to
    // pass. On failure _validateThrough has already emitted the failing step with its errors, so
    // nothing more may be emitted here.
    if (int(step) > state().stepIndex() && !_validateThrough(int(step) - 1))
        return;
    GoalEditorState next = state();
    next.currentStep = step;
    next.validationMessage = std::nullopt;
    emitState(std::move(next));
}

// Checks the steps from the first up to and including lastIndex and stops at the first failure,
// which becomes the current step. A negative lastIndex passes at once.
bool GoalEditorCubit::_validateThrough(int lastIndex)
{
    for (int index = 0; index <= lastIndex; ++index) {
        const GoalEditorValidation validation = _validateStep(GoalEditorStep(index), false);
        if (!validation.isValid()) {
            GoalEditorState next = state();
            next.currentStep = GoalEditorStep(index);
            next.validationMessage = validation.message;
            next.fieldErrors = validation.fieldErrors;
            emitState(std::move(next));
            return false;
        }
    }
    return true;
}

void GoalEditorCubit::clearValidationMessage()
{
    // Avoids emitting an unchanged state. Field errors are kept when the message is cleared.
    if (!state().validationMessage)
        return;
    GoalEditorState next = state();
    next.validationMessage = std::nullopt;
    emitState(std::move(next));
}

// Moves the editor to the first failing step but doesn't store the errors; validateForSubmission
// does that with the returned result. The review step has no checks of its own in _validateStep.
GoalEditorValidation GoalEditorCubit::_validateAll(bool asDraft)
{
    for (const GoalEditorStep step : {GoalEditorStep::identity, GoalEditorStep::progress, GoalEditorStep::review}) {
        GoalEditorValidation validation = _validateStep(step, asDraft);
        if (!validation.isValid()) {
            GoalEditorState next = state();
            next.currentStep = step;
            emitState(std::move(next));
            return validation;
        }
    }
    return {};
}

bool GoalEditorCubit::validateForSubmission(bool asDraft)
{
    const GoalEditorValidation validation = _validateAll(asDraft);
    // The state must be read after _validateAll, which may have changed the current step; a copy
    // taken earlier would undo that jump. The result is stored on success too, which clears errors
    // from a former attempt.
    GoalEditorState next = state();
    next.validationMessage = validation.message;
    next.fieldErrors = validation.fieldErrors;
    emitState(std::move(next));
    return validation.isValid();
}

GoalStatus GoalEditorCubit::submissionStatus(bool asDraft) const
{
    if (asDraft)
        return GoalStatus::draft;
    const std::optional<Goal> &goal = state().goal;
    // A new goal or a saved draft becomes active when submitted, while any other goal keeps its
    // status, so editing a paused goal doesn't resume it.
    if (!goal || goal->status() == GoalStatus::draft)
        return GoalStatus::active;
    return goal->status();
}

void GoalEditorCubit::markClean()
{
    GoalEditorState next = state();
    next.isDirty = false;
    next.validationMessage = std::nullopt;
    next.fieldErrors.clear();
    emitState(std::move(next));
}

// The payload is read against the goal already being edited, and the resulting state replaces the
// current one without passing through _update.
void GoalEditorCubit::restoreDraft(const ValueMap &payload)
{
    emitState(GoalEditorState::fromDraftMap(payload, state().goal, _clock->now()));
}

// Reports all failing fields of one step without changing the state. A draft skips the progress
// checks but still needs a title of three characters after trimming and dates in order.
GoalEditorValidation GoalEditorCubit::_validateStep(GoalEditorStep step, bool asDraft) const
{
    const GoalEditorState &s = state();
    GoalEditorFieldErrors errors;
    if (step == GoalEditorStep::identity) {
        const QString title = s.title.trimmed();
        if (title.isEmpty())
            addError(errors, F::title, u"عنوان هدف را وارد کن."_s);
        else if (title.size() < 3)
            addError(errors, F::title, u"عنوان هدف باید حداقل سه نویسه داشته باشد."_s);
        // Compared only when both dates are set; equal dates pass.
        if (s.startDate && s.targetDate && s.targetDate->isBefore(*s.startDate))
            addError(errors, F::targetDate,
                     u"تاریخ پایان نمی‌تواند قبل از تاریخ شروع باشد."_s);
    } else if (step == GoalEditorStep::progress && !asDraft) {
        // The chain yields at most one error about the method. A hybrid goal needs no particular
        // criterion, just one or more. The checks after the chain run in any case, so bad figures
        // are reported along with a wrong method.
        if (s.successCriteria.isEmpty())
            addError(errors, F::progressMethod, u"یک روش برای سنجش پیشرفت انتخاب کن."_s);
        else if (s.type == GoalType::milestoneBased && !s.hasCriterion(C::allMilestones) && !s.hasCriterion(C::manual))
            addError(errors, F::progressMethod,
                     u"روش پیشرفت هدف مرحله‌ای یا دستی را مشخص کن."_s);
        else if (s.type == GoalType::numeric && !s.hasCriterion(C::numericTarget))
            addError(errors, F::progressMethod, u"برای هدف عددی، معیار رسیدن به عدد لازم است."_s);
        else if (s.type == GoalType::habitBased && !s.hasCriterion(C::habitConsistency))
            addError(
                errors, F::progressMethod,
                u"برای هدف عادت‌محور، معیار پایبندی به عادت لازم است."_s);
        _addMeasurementErrors(s, errors);
        _addMilestoneErrors(s, errors);
    }
    return GoalEditorValidation::fromErrors(errors);
}

// The selected criteria decide what is checked, not the goal's type, so a goal that combines
// several can collect errors from more than one block.
void GoalEditorCubit::_addMeasurementErrors(const GoalEditorState &s, GoalEditorFieldErrors &errors) const
{
    if (s.usesNumericCriterion()) {
        const std::optional<double> start = GoalEditorState::_parseDouble(s.startValueText);
        const std::optional<double> current = GoalEditorState::_parseDouble(s.currentValueText);
        const std::optional<double> target = GoalEditorState::_parseDouble(s.targetValueText);
        if (!start)
            addError(errors, F::startValue, u"مقدار شروع را درست وارد کن."_s);
        if (!current)
            addError(errors, F::currentValue, u"مقدار فعلی را درست وارد کن."_s);
        // The target may lie below the start, as when going from 90 down to 75; only equal values
        // are refused. That comparison needs a readable start, whose absence has its own error.
        if (!target)
            addError(errors, F::targetValue, u"مقدار هدف را وارد کن."_s);
        else if (start && *target == *start)
            addError(errors, F::targetValue, u"مقدار هدف باید با مقدار شروع متفاوت باشد."_s);
        if (s.unit.trimmed().isEmpty())
            addError(errors, F::unit, u"واحد اندازه‌گیری را وارد کن."_s);
    }
    if (s.usesActivityCount()) {
        const std::optional<int> count = GoalEditorState::_parseInt(s.targetActivityCountText);
        if (!count || *count < 1)
            addError(errors, F::activityCount, u"تعداد فعالیت باید بیشتر از صفر باشد."_s);
    }
    if (s.usesHabitCriterion()) {
        const std::optional<int> days = GoalEditorState::_parseInt(s.targetHabitDaysText);
        if (!days || *days < 1)
            addError(errors, F::habitDays, u"مدت حفظ عادت باید بیشتر از صفر روز باشد."_s);
        const std::optional<double> adherence = GoalEditorState::_parseDouble(s.targetHabitAdherenceText);
        if (!adherence || *adherence <= 0.0 || *adherence > 100.0)
            addError(errors, F::habitAdherence, u"درصد پایبندی باید بین ۱ تا ۱۰۰ باشد."_s);
    }
}

// Runs for every goal type, so leftover milestones of a numeric goal are checked too. All problems
// share one field, so the first bad milestone ends the check, and weights are looked at only when
// titles and dates are in order.
void GoalEditorCubit::_addMilestoneErrors(const GoalEditorState &s, GoalEditorFieldErrors &errors) const
{
    for (const GoalMilestoneDraft &milestone : s.milestones) {
        if (milestone.title.trimmed().isEmpty()) {
            addError(errors, F::milestones, u"همه مرحله‌ها باید عنوان داشته باشند."_s);
            return;
        }
        if (milestone.startDate && milestone.targetDate && milestone.targetDate->isBefore(*milestone.startDate)) {
            addError(
                errors, F::milestones,
                u"تاریخ پایان یکی از مرحله‌ها قبل از تاریخ شروع آن است."_s);
            return;
        }
    }
    // The tolerance of 0.01 absorbs floating-point error in the sum: 101 is too much, 99.5 too
    // little, and 99.995 passes. A goal without milestones isn't held to 100.
    const double total = s.totalMilestoneWeight();
    if (total > 100.01)
        addError(errors, F::milestones,
                 u"مجموع وزن مرحله‌ها نمی‌تواند بیشتر از ۱۰۰٪ باشد."_s);
    else if (!s.milestones.isEmpty() && std::fabs(total - 100.0) > 0.01)
        addError(errors, F::milestones,
                 u"مجموع وزن مرحله‌ها باید دقیقاً ۱۰۰٪ باشد."_s);
}

// Makes each order equal to the list index again, closing gaps after a removal and following a
// move.
QList<GoalMilestoneDraft> GoalEditorCubit::_normalizeOrders(QList<GoalMilestoneDraft> drafts)
{
    for (qsizetype i = 0; i < drafts.size(); ++i)
        drafts[i].order = int(i);
    return drafts;
}

QString GoalEditorCubit::_newMilestoneId()
{
    // The counter keeps ids apart when two are made within the same microsecond of the clock; the
    // time, written in base 36, separates those of different editor sessions.
    ++_milestoneCounter;
    return u"milestone-"_s + QString::number(_clock->utcNow().microsecondsSinceEpoch(), 36) + u'-'
           + QString::number(_milestoneCounter);
}

} // namespace vevuvi
