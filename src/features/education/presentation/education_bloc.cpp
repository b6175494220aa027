/*
 * Runs the education section's two state machines, one for the setup and its changes, the other
 * for the shown destination. An event enters onEvent, which picks the work by the variant's
 * alternative: start and refresh load the whole setup, onboard takes the setup its use case gives
 * back, and a single change goes to mutation as a step that stores it and returns a patch. These
 * handlers emit copies of the current state made by copyWith. They read the state again after an
 * await, because another handler may have emitted in the meantime.
 */
#include "features/education/presentation/education_bloc.h"

#include "core/errors/error_mapper.h"
#include "features/education/domain/education_study_session.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

// Tasks are named before they are awaited: g++ 12 destroys a temporary built inside a co_await twice.

namespace vevuvi {

namespace {

// The record put over the one with its id; gives the id.
template <typename T>
QString replaced(QList<T> &list, const T &record)
{
    // Found before writing, so that a list without the id is not detached.
    const auto found =
        std::find_if(list.cbegin(), list.cend(), [&record](const T &kept) { return kept.id == record.id; });
    // A record whose id is not in the list is not added: the list stays as it is and the id is
    // still given. Otherwise the record keeps its position; in a list a, b, c a new b is written
    // at index 1. The index is needed because a const iterator cannot be written through.
    if (found != list.cend())
        list[found - list.cbegin()] = record;
    return record.id;
}

template <typename T>
void removeById(QList<T> &list, const QString &id)
{
    // An id that is not in the list removes nothing, so a record already gone by the time its
    // deletion ends does no harm here.
    list.removeIf([&id](const T &record) { return record.id == id; });
}

// Gives the removed id.
template <typename T>
QString removed(QList<T> &list, const QString &id)
{
    removeById(list, id);
    return id;
}

// Picks the success text by the item's kind. The switch has no default, so compilers that check
// enum switches can warn when a new kind is left out; the assignment case breaks to the final
// return, which also covers a value outside the listed ones.
QString agendaCreatedMessage(const EducationAgendaItem &item)
{
    switch (item.kind) {
    case EducationAgendaKind::classSession:
        return u"کلاس اضافه شد."_s;
    case EducationAgendaKind::exam:
        return u"امتحان اضافه شد."_s;
    case EducationAgendaKind::assignment:
        break;
    }
    return u"تکلیف اضافه شد."_s;
}

// Orders plans by target date, earliest first. The sort is stable, so plans with the same date
// keep their relative order and do not swap places after an unrelated change.
void sortPlans(QList<EducationStudyPlan> &plans)
{
    std::stable_sort(plans.begin(), plans.end(), [](const EducationStudyPlan &a, const EducationStudyPlan &b) {
        return a.targetDate.isBefore(b.targetDate);
    });
}

} // namespace

// Copies the current state, applies the given values and only then the clear flags. That order is
// what lets a flag win: with both `failure` and `clearFailure` set, the result has no failure.
EducationState EducationState::copyWith(Changes changes) const
{
    EducationState next = *this;
    if (changes.status)
        next.status = *changes.status;
    if (changes.setup)
        next.setup = std::move(*changes.setup);
    // An empty optional means "not given", so passing one keeps the old failure. Removing it takes
    // clearFailure; the same goes for the message, the mutation kind and the target.
    if (changes.failure)
        next.failure = std::move(changes.failure);
    if (changes.message)
        next.message = std::move(changes.message);
    if (changes.mutationStatus)
        next.mutationStatus = *changes.mutationStatus;
    if (changes.mutationKind)
        next.mutationKind = changes.mutationKind;
    if (changes.mutationTargetId)
        next.mutationTargetId = std::move(changes.mutationTargetId);
    if (changes.clearFailure)
        next.failure.reset();
    if (changes.clearMessage)
        next.message.reset();
    // Leaves message and failure alone; they have their own flags.
    if (changes.clearMutation) {
        next.mutationStatus = EducationMutationStatus::idle;
        next.mutationKind.reset();
        next.mutationTargetId.reset();
    }
    if (changes.clearMutationTarget)
        next.mutationTargetId.reset();
    return next;
}

// In concurrent mode a second event can be handled while an earlier one waits, so onboard and
// mutation each check for a save in progress themselves.
EducationBloc::EducationBloc(Dependencies dependencies)
    : Bloc(EducationState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

// Loads the setup for the first time or anew and has the reminders planned from it. A reminder
// failure comes through the same call, so it ends in the failure state even if the setup itself
// was loaded.
QCoro::Task<> EducationBloc::start()
{
    // The setup is not cleared, so a repeated start keeps the old one in the state while loading.
    emitState(state().copyWith(
        {.status = EducationViewStatus::loading, .clearFailure = true, .clearMessage = true, .clearMutation = true}));
    // The copy lives in the coroutine's frame and holds the use cases for as long as the call is
    // awaited.
    const Dependencies d = _d;
    std::optional<EducationSetup> setup;
    // The error is carried out of the catch block, so that one isClosed check below covers both
    // outcomes.
    std::exception_ptr error;
    try {
        QCoro::Task<EducationSetup> loading = (*d.getSetup)(true);
        setup = co_await std::move(loading);
    } catch (...) {
        error = std::current_exception();
    }
    // The machine may have been closed during the await; its result is then dropped without an
    // emit.
    if (isClosed())
        co_return;
    if (error) {
        emitState(state().copyWith(
            {.status = EducationViewStatus::failure, .failure = ErrorMapper::map(error), .clearMutation = true}));
        co_return;
    }
    // With no error the optional is filled, so it can be dereferenced here.
    emitState(state().copyWith({.status = EducationViewStatus::ready,
                                .setup = std::move(*setup),
                                .clearFailure = true,
                                .clearMutation = true}));
}

// Reloads quietly: no loading state is emitted and the reminders are not planned again.
QCoro::Task<> EducationBloc::refresh()
{
    const Dependencies d = _d;
    std::optional<EducationSetup> setup;
    std::exception_ptr error;
    try {
        QCoro::Task<EducationSetup> loading = (*d.getSetup)();
        setup = co_await std::move(loading);
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        // Status and setup stay as they were, so a ready section stays ready with its old data and
        // just gains a failure.
        emitState(state().copyWith({.failure = ErrorMapper::map(error)}));
        co_return;
    }
    // Also brings the section out of an earlier failed start, as the status becomes ready whatever
    // it was.
    emitState(
        state().copyWith({.status = EducationViewStatus::ready, .setup = std::move(*setup), .clearFailure = true}));
}

// Stores the onboarding input and replaces the whole setup with the one the use case gives back,
// so no patch is needed.
QCoro::Task<> EducationBloc::onboard(EducationOnboardingInput input)
{
    // Looks at the view status, whereas mutation looks at mutationStatus; the two guards do not
    // block each other.
    if (state().status == EducationViewStatus::saving)
        co_return;
    // Emitted before the await, so that a second request arriving meanwhile finds the saving
    // status and returns.
    emitState(state().copyWith({.status = EducationViewStatus::saving, .clearFailure = true, .clearMessage = true}));
    const Dependencies d = _d;
    std::optional<EducationSetup> setup;
    std::exception_ptr error;
    try {
        QCoro::Task<EducationSetup> writing = d.completeOnboarding->call(std::move(input));
        setup = co_await std::move(writing);
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        // The status goes back to ready, not failure, and the setup is kept. If it had no profile,
        // isOnboarded still gives false and onboarding can be sent again.
        emitState(state().copyWith({.status = EducationViewStatus::ready, .failure = ErrorMapper::map(error)}));
        co_return;
    }
    emitState(state().copyWith({.status = EducationViewStatus::ready,
                                .setup = std::move(*setup),
                                .message = u"فضای تحصیلی‌ات آماده شد."_s,
                                .clearFailure = true}));
}

QCoro::Task<> EducationBloc::mutation(EducationMutationKind kind, std::optional<QString> target,
                                      std::function<QCoro::Task<MutationResult>()> step)
{
    // Only saving blocks. A success or failure that has not been acknowledged yet does not hold up
    // the next change.
    if (state().mutationStatus == EducationMutationStatus::saving)
        co_return;
    EducationState::Changes saving{.mutationStatus = EducationMutationStatus::saving,
                                   .mutationKind = kind,
                                   .mutationTargetId = target,
                                   .clearFailure = true,
                                   .clearMessage = true};
    // An empty target alone would read as "not given" and keep the previous one. For example,
    // after deleting course c1, a create would be reported as saving with target c1.
    saving.clearMutationTarget = !target;
    emitState(state().copyWith(std::move(saving)));
    std::optional<MutationResult> result;
    std::exception_ptr error;
    try {
        // `step` is a parameter and so lives in this coroutine's frame. That matters because a
        // lambda coroutine reaches its captures through the closure object, which must exist until
        // the await ends.
        QCoro::Task<MutationResult> storing = step();
        result = co_await std::move(storing);
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        EducationState::Changes failed{.failure = ErrorMapper::map(error),
                                       .mutationStatus = EducationMutationStatus::failure,
                                       .mutationKind = kind,
                                       .mutationTargetId = target};
        // Needed as in the saving state: a failed create must not name the target of an earlier
        // change.
        failed.clearMutationTarget = !target;
        emitState(state().copyWith(std::move(failed)));
        co_return;
    }
    // The setup is taken out of the kept state before the patch: lists that only the machine
    // holds are then changed in place instead of copied whole. Nothing reads the state until
    // the next one is in place.
    EducationSetup setup = std::move(const_cast<EducationState &>(state()).setup);
    // Runs on the setup as it is now, not as it was when the change began, so a refresh that ended
    // during the save is kept. It has to come before the emit, which moves the setup away and
    // needs the id.
    const QString id = result->patch(setup);
    // For a create, the patch's id is the first target known; the saving state had none. The
    // success stays in the state until it is acknowledged or another change or start replaces it.
    emitState(state().copyWith({.setup = std::move(setup),
                                .message = std::move(result->message),
                                .mutationStatus = EducationMutationStatus::success,
                                .mutationKind = kind,
                                .mutationTargetId = id,
                                .clearFailure = true}));
}

// Turns an event into work by testing the variant's alternatives in turn. `event` is held by value
// in the coroutine's frame, so the pointers from std::get_if stay valid across the awaits. Each
// branch that changes a record builds a step, which stores through a use case and returns the
// patch and message for mutation to apply.
QCoro::Task<> EducationBloc::onEvent(EducationEvent event)
{
    using Kind = EducationMutationKind;
    using Result = MutationResult;
    // Copied by value into each step, so a step does not depend on the machine's own member.
    const Dependencies d = _d;
    if (std::holds_alternative<EducationStarted>(event)) {
        QCoro::Task<> starting = start();
        co_await std::move(starting);
    } else if (std::holds_alternative<EducationRefreshRequested>(event)) {
        QCoro::Task<> refreshing = refresh();
        co_await std::move(refreshing);
    } else if (auto *onboarding = std::get_if<EducationOnboardingCompleted>(&event)) {
        QCoro::Task<> running = onboard(std::move(onboarding->input));
        co_await std::move(running);
    } else if (std::holds_alternative<EducationMutationAcknowledged>(event)) {
        // Keeps the message, which has its own event for being dismissed.
        emitState(state().copyWith({.clearFailure = true, .clearMutation = true}));
    } else if (std::holds_alternative<EducationMessageDismissed>(event)) {
        emitState(state().copyWith({.clearMessage = true}));
    } else if (auto *courseCreate = std::get_if<EducationCourseCreateRequested>(&event)) {
        // The lambda is mutable so that it can move its input into the use case. The input is
        // spent after that, so a step can be run just once.
        const auto step = [d, input = std::move(courseCreate->input)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationCourse> creating = d.createCourse->call(std::move(input));
            const EducationCourse course = co_await std::move(creating);
            // The patch captures the stored course by value, because it is called after this
            // coroutine has finished.
            co_return Result{[course](EducationSetup &setup) {
                                 setup.courses.append(course);
                                 // Sorted again by creation time after appending, as the stored
                                 // course need not be the newest in the list. Equal times keep
                                 // their order.
                                 std::stable_sort(
                                     setup.courses.begin(), setup.courses.end(),
                                     [](const auto &a, const auto &b) { return a.createdAt.isBefore(b.createdAt); });
                                 return course.id;
                             },
                             u"درس اضافه شد."_s};
        };
        // No target is given, as the id is known only once the course has been stored.
        QCoro::Task<> running = mutation(Kind::createCourse, std::nullopt, step);
        co_await std::move(running);
    } else if (auto *courseUpdate = std::get_if<EducationCourseUpdateRequested>(&event)) {
        // Must be read before the next statement moves the input into the step.
        const QString target = courseUpdate->input.course.id;
        const auto step = [d, input = std::move(courseUpdate->input)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationCourse> updating = d.updateCourse->call(std::move(input));
            const EducationCourse course = co_await std::move(updating);
            // Patches with the course the use case gave back, not with the input, so the state
            // shows what was stored.
            co_return Result{[course](EducationSetup &setup) { return replaced(setup.courses, course); },
                             u"درس به‌روزرسانی شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::updateCourse, target, step);
        co_await std::move(running);
    } else if (auto *courseDelete = std::get_if<EducationCourseDeleteRequested>(&event)) {
        const QString target = courseDelete->courseId;
        const auto step = [d, target]() -> QCoro::Task<Result> {
            QCoro::Task<void> deleting = d.deleteCourse->call(target);
            co_await std::move(deleting);
            co_return Result{[target](EducationSetup &setup) {
                                 // One generic test serves the five lists whose records carry a
                                 // courseId. The course itself is matched by its id instead.
                                 const auto ofCourse = [&target](const auto &record) {
                                     return record.courseId == target;
                                 };
                                 removeById(setup.courses, target);
                                 // The setup is not reloaded after a deletion, so the records that
                                 // belong to the course have to be taken out here too. Otherwise
                                 // they would stay in the state and point to a course that is
                                 // gone.
                                 setup.agendaItems.removeIf(ofCourse);
                                 setup.chapters.removeIf(ofCourse);
                                 setup.studySessions.removeIf(ofCourse);
                                 setup.testSessions.removeIf(ofCourse);
                                 setup.studyPlans.removeIf(ofCourse);
                                 return target;
                             },
                             u"درس حذف شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::deleteCourse, target, step);
        co_await std::move(running);
    } else if (auto *agendaCreate = std::get_if<EducationAgendaCreateRequested>(&event)) {
        const auto step = [d, input = std::move(agendaCreate->input)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationAgendaItem> creating = d.createAgendaItem->call(std::move(input));
            const EducationAgendaItem item = co_await std::move(creating);
            co_return Result{[item](EducationSetup &setup) {
                                 setup.agendaItems.append(item);
                                 // Puts the new item in its place by scheduled time; items at the
                                 // same time stay in the order they were added.
                                 std::stable_sort(setup.agendaItems.begin(), setup.agendaItems.end(),
                                                  [](const auto &a, const auto &b) {
                                                      return a.scheduledAt.isBefore(b.scheduledAt);
                                                  });
                                 return item.id;
                             },
                             agendaCreatedMessage(item)};
        };
        QCoro::Task<> running = mutation(Kind::createAgendaItem, std::nullopt, step);
        co_await std::move(running);
    } else if (auto *agendaUpdate = std::get_if<EducationAgendaUpdateRequested>(&event)) {
        // Taken before the input is moved, as for a course.
        const QString target = agendaUpdate->input.item.id;
        const auto step = [d, input = std::move(agendaUpdate->input)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationAgendaItem> updating = d.updateAgendaItem->call(std::move(input));
            const EducationAgendaItem item = co_await std::move(updating);
            co_return Result{[item](EducationSetup &setup) { return replaced(setup.agendaItems, item); },
                             u"برنامه به‌روزرسانی شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::updateAgendaItem, target, step);
        co_await std::move(running);
    } else if (auto *agendaDelete = std::get_if<EducationAgendaDeleteRequested>(&event)) {
        // A copy of the id goes into both the step and the patch, so neither refers back to the
        // event.
        const QString target = agendaDelete->itemId;
        const auto step = [d, target]() -> QCoro::Task<Result> {
            QCoro::Task<void> deleting = d.deleteAgendaItem->call(target);
            co_await std::move(deleting);
            co_return Result{[target](EducationSetup &setup) { return removed(setup.agendaItems, target); },
                             u"مورد حذف شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::deleteAgendaItem, target, step);
        co_await std::move(running);
    } else if (auto *toggle = std::get_if<EducationAssignmentToggleRequested>(&event)) {
        const QString target = toggle->item.id;
        const auto step = [d, item = std::move(toggle->item)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationAgendaItem> toggling = d.toggleAssignment->call(std::move(item));
            const EducationAgendaItem stored = co_await std::move(toggling);
            // The stored item decides the text: with a completedAt it is reported as done, without
            // one as opened again.
            co_return Result{[stored](EducationSetup &setup) { return replaced(setup.agendaItems, stored); },
                             stored.completedAt ? u"تکلیف انجام شد."_s : u"تکلیف دوباره باز شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::toggleAssignment, target, step);
        co_await std::move(running);
    } else if (auto *planCreate = std::get_if<EducationStudyPlanCreateRequested>(&event)) {
        const auto step = [d, input = std::move(planCreate->input)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationStudyPlan> creating = d.createStudyPlan->call(std::move(input));
            const EducationStudyPlan plan = co_await std::move(creating);
            co_return Result{[plan](EducationSetup &setup) {
                                 setup.studyPlans.append(plan);
                                 // Uses the same ordering as a plan update, so both leave the list
                                 // by target date.
                                 sortPlans(setup.studyPlans);
                                 return plan.id;
                             },
                             u"برنامه مطالعه آماده شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::createStudyPlan, std::nullopt, step);
        co_await std::move(running);
    } else if (auto *planUpdate = std::get_if<EducationStudyPlanUpdateRequested>(&event)) {
        const QString target = planUpdate->input.plan.id;
        const auto step = [d, input = std::move(planUpdate->input)]() mutable -> QCoro::Task<Result> {
            QCoro::Task<EducationStudyPlan> updating = d.updateStudyPlan->call(std::move(input));
            const EducationStudyPlan plan = co_await std::move(updating);
            co_return Result{[plan](EducationSetup &setup) {
                                 replaced(setup.studyPlans, plan);
                                 // The update may have changed the target date. With plans on days
                                 // 3, 5 and 8, moving the first to day 6 must give 5, 6, 8, while
                                 // replacing alone would leave 6, 5, 8.
                                 sortPlans(setup.studyPlans);
                                 return plan.id;
                             },
                             u"برنامه مطالعه به‌روزرسانی شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::updateStudyPlan, target, step);
        co_await std::move(running);
    } else if (auto *planDelete = std::get_if<EducationStudyPlanDeleteRequested>(&event)) {
        const QString target = planDelete->planId;
        const auto step = [d, target]() -> QCoro::Task<Result> {
            QCoro::Task<void> deleting = d.deleteStudyPlan->call(target);
            co_await std::move(deleting);
            // Only the plan itself is taken out; the other lists of the setup are left alone.
            co_return Result{[target](EducationSetup &setup) { return removed(setup.studyPlans, target); },
                             u"برنامه مطالعه حذف شد."_s};
        };
        QCoro::Task<> running = mutation(Kind::deleteStudyPlan, target, step);
        co_await std::move(running);
    }
}

EducationNavigationBloc::EducationNavigationBloc() : Bloc(EducationNavigationState{}, BlocMode::concurrent) {}

QCoro::Task<> EducationNavigationBloc::onEvent(EducationNavigationEvent event)
{
    // std::get is enough while the variant has a single alternative. With a second one it would
    // throw for that event, and a dispatch like the one above would be needed.
    const EducationDestination destination = std::get<EducationDestinationSelected>(event).destination;
    // Selecting the destination already shown emits nothing.
    if (destination != state().destination)
        emitState(EducationNavigationState{destination});
    // Nothing is awaited here, so this statement is what makes the function a coroutine that can
    // give a Task.
    co_return;
}

} // namespace vevuvi
