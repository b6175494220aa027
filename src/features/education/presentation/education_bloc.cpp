#include "features/education/presentation/education_bloc.h"

#include "core/errors/error_mapper.h"
#include "features/education/domain/education_study_session.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

// Tasks are named before they are awaited: g++ 12 destroys a temporary built inside a co_await twice.

namespace vevuvi {

namespace {

template <typename T>
void replaceById(QList<T> &list, const T &record)
{
    for (T &kept : list) {
        if (kept.id == record.id) {
            kept = record;
            return;
        }
    }
}

template <typename T>
void removeById(QList<T> &list, const QString &id)
{
    list.removeIf([&id](const T &record) { return record.id == id; });
}

// A deletion gives back the id it removed.
QCoro::Task<QString> deleting(QCoro::Task<void> work, QString id)
{
    co_await std::move(work);
    co_return id;
}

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

void sortPlans(QList<EducationStudyPlan> &plans)
{
    std::stable_sort(plans.begin(), plans.end(), [](const EducationStudyPlan &a, const EducationStudyPlan &b) {
        return a.targetDate.isBefore(b.targetDate);
    });
}

std::function<QString(const QString &)> fixed(QString text)
{
    return [text = std::move(text)](const QString &) { return text; };
}

} // namespace

EducationState EducationState::copyWith(Changes changes) const
{
    EducationState next = *this;
    if (changes.status)
        next.status = *changes.status;
    if (changes.setup)
        next.setup = std::move(*changes.setup);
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
    if (changes.clearMutation) {
        next.mutationStatus = EducationMutationStatus::idle;
        next.mutationKind.reset();
        next.mutationTargetId.reset();
    }
    if (changes.clearMutationTarget)
        next.mutationTargetId.reset();
    return next;
}

EducationBloc::EducationBloc(Dependencies dependencies)
    : Bloc(EducationState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

QCoro::Task<> EducationBloc::start()
{
    emitState(state().copyWith(
        {.status = EducationViewStatus::loading, .clearFailure = true, .clearMessage = true, .clearMutation = true}));
    const Dependencies d = _d;
    std::optional<EducationSetup> setup;
    std::exception_ptr error;
    try {
        QCoro::Task<EducationSetup> loading = (*d.getSetup)(true);
        setup = co_await std::move(loading);
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        emitState(state().copyWith(
            {.status = EducationViewStatus::failure, .failure = ErrorMapper::map(error), .clearMutation = true}));
        co_return;
    }
    emitState(state().copyWith({.status = EducationViewStatus::ready,
                                .setup = std::move(*setup),
                                .clearFailure = true,
                                .clearMutation = true}));
}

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
        emitState(state().copyWith({.failure = ErrorMapper::map(error)}));
        co_return;
    }
    emitState(
        state().copyWith({.status = EducationViewStatus::ready, .setup = std::move(*setup), .clearFailure = true}));
}

QCoro::Task<> EducationBloc::onboard(EducationOnboardingInput input)
{
    if (state().status == EducationViewStatus::saving)
        co_return;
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
        emitState(state().copyWith({.status = EducationViewStatus::ready, .failure = ErrorMapper::map(error)}));
        co_return;
    }
    emitState(state().copyWith({.status = EducationViewStatus::ready,
                                .setup = std::move(*setup),
                                .message = u"فضای تحصیلی‌ات آماده شد."_s,
                                .clearFailure = true}));
}

bool EducationBloc::beginMutation(EducationMutationKind kind, std::optional<QString> target)
{
    if (state().mutationStatus == EducationMutationStatus::saving)
        return false;
    EducationState::Changes changes{.mutationStatus = EducationMutationStatus::saving,
                                    .mutationKind = kind,
                                    .mutationTargetId = target,
                                    .clearFailure = true,
                                    .clearMessage = true};
    changes.clearMutationTarget = !target;
    emitState(state().copyWith(std::move(changes)));
    return true;
}

template <typename R>
QCoro::Task<> EducationBloc::finishMutation(EducationMutationKind kind, std::optional<QString> target,
                                            QCoro::Task<R> work, Patch<R> patch,
                                            std::function<QString(const R &)> message)
{
    std::optional<R> result;
    std::exception_ptr error;
    try {
        result = co_await std::move(work);
    } catch (...) {
        error = std::current_exception();
    }
    if (isClosed())
        co_return;
    if (error) {
        EducationState::Changes changes{.failure = ErrorMapper::map(error),
                                        .mutationStatus = EducationMutationStatus::failure,
                                        .mutationKind = kind,
                                        .mutationTargetId = target};
        changes.clearMutationTarget = !target;
        emitState(state().copyWith(std::move(changes)));
        co_return;
    }
    EducationSetup setup = state().setup;
    const QString id = patch(*result, setup);
    emitState(state().copyWith({.setup = std::move(setup),
                                .message = message(*result),
                                .mutationStatus = EducationMutationStatus::success,
                                .mutationKind = kind,
                                .mutationTargetId = id,
                                .clearFailure = true}));
}

QCoro::Task<> EducationBloc::onEvent(EducationEvent event)
{
    using Kind = EducationMutationKind;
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
        emitState(state().copyWith({.clearFailure = true, .clearMutation = true}));
    } else if (std::holds_alternative<EducationMessageDismissed>(event)) {
        emitState(state().copyWith({.clearMessage = true}));
    } else if (auto *courseCreate = std::get_if<EducationCourseCreateRequested>(&event)) {
        if (!beginMutation(Kind::createCourse, std::nullopt))
            co_return;
        QCoro::Task<EducationCourse> work = d.createCourse->call(std::move(courseCreate->input));
        Patch<EducationCourse> patch = [](const EducationCourse &course, EducationSetup &setup) {
            setup.courses.append(course);
            std::stable_sort(setup.courses.begin(), setup.courses.end(),
                             [](const auto &a, const auto &b) { return a.createdAt.isBefore(b.createdAt); });
            return course.id;
        };
        std::function<QString(const EducationCourse &)> message = [](const auto &) { return u"درس اضافه شد."_s; };
        QCoro::Task<> finishing =
            finishMutation(Kind::createCourse, std::nullopt, std::move(work), std::move(patch), std::move(message));
        co_await std::move(finishing);
    } else if (auto *courseUpdate = std::get_if<EducationCourseUpdateRequested>(&event)) {
        const QString target = courseUpdate->input.course.id;
        if (!beginMutation(Kind::updateCourse, target))
            co_return;
        QCoro::Task<EducationCourse> work = d.updateCourse->call(std::move(courseUpdate->input));
        Patch<EducationCourse> patch = [](const EducationCourse &course, EducationSetup &setup) {
            replaceById(setup.courses, course);
            return course.id;
        };
        std::function<QString(const EducationCourse &)> message = [](const auto &) {
            return u"درس به‌روزرسانی شد."_s;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::updateCourse, target, std::move(work), std::move(patch), std::move(message));
        co_await std::move(finishing);
    } else if (auto *courseDelete = std::get_if<EducationCourseDeleteRequested>(&event)) {
        const QString target = courseDelete->courseId;
        if (!beginMutation(Kind::deleteCourse, target))
            co_return;
        QCoro::Task<QString> work = deleting(d.deleteCourse->call(target), target);
        Patch<QString> patch = [](const QString &id, EducationSetup &setup) {
            const auto ofCourse = [&id](const auto &record) { return record.courseId == id; };
            removeById(setup.courses, id);
            setup.agendaItems.removeIf(ofCourse);
            setup.chapters.removeIf(ofCourse);
            setup.studySessions.removeIf(ofCourse);
            setup.testSessions.removeIf(ofCourse);
            setup.studyPlans.removeIf(ofCourse);
            return id;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::deleteCourse, target, std::move(work), std::move(patch), fixed(u"درس حذف شد."_s));
        co_await std::move(finishing);
    } else if (auto *agendaCreate = std::get_if<EducationAgendaCreateRequested>(&event)) {
        if (!beginMutation(Kind::createAgendaItem, std::nullopt))
            co_return;
        QCoro::Task<EducationAgendaItem> work = d.createAgendaItem->call(std::move(agendaCreate->input));
        Patch<EducationAgendaItem> patch = [](const EducationAgendaItem &item, EducationSetup &setup) {
            setup.agendaItems.append(item);
            std::stable_sort(setup.agendaItems.begin(), setup.agendaItems.end(),
                             [](const auto &a, const auto &b) { return a.scheduledAt.isBefore(b.scheduledAt); });
            return item.id;
        };
        QCoro::Task<> finishing = finishMutation<EducationAgendaItem>(
            Kind::createAgendaItem, std::nullopt, std::move(work), std::move(patch), agendaCreatedMessage);
        co_await std::move(finishing);
    } else if (auto *agendaUpdate = std::get_if<EducationAgendaUpdateRequested>(&event)) {
        const QString target = agendaUpdate->input.item.id;
        if (!beginMutation(Kind::updateAgendaItem, target))
            co_return;
        QCoro::Task<EducationAgendaItem> work = d.updateAgendaItem->call(std::move(agendaUpdate->input));
        Patch<EducationAgendaItem> patch = [](const EducationAgendaItem &item, EducationSetup &setup) {
            replaceById(setup.agendaItems, item);
            return item.id;
        };
        std::function<QString(const EducationAgendaItem &)> message = [](const auto &) {
            return u"برنامه به‌روزرسانی شد."_s;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::updateAgendaItem, target, std::move(work), std::move(patch), std::move(message));
        co_await std::move(finishing);
    } else if (auto *agendaDelete = std::get_if<EducationAgendaDeleteRequested>(&event)) {
        const QString target = agendaDelete->itemId;
        if (!beginMutation(Kind::deleteAgendaItem, target))
            co_return;
        QCoro::Task<QString> work = deleting(d.deleteAgendaItem->call(target), target);
        Patch<QString> patch = [](const QString &id, EducationSetup &setup) {
            removeById(setup.agendaItems, id);
            return id;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::deleteAgendaItem, target, std::move(work), std::move(patch), fixed(u"مورد حذف شد."_s));
        co_await std::move(finishing);
    } else if (auto *toggle = std::get_if<EducationAssignmentToggleRequested>(&event)) {
        const QString target = toggle->item.id;
        if (!beginMutation(Kind::toggleAssignment, target))
            co_return;
        QCoro::Task<EducationAgendaItem> work = d.toggleAssignment->call(std::move(toggle->item));
        Patch<EducationAgendaItem> patch = [](const EducationAgendaItem &item, EducationSetup &setup) {
            replaceById(setup.agendaItems, item);
            return item.id;
        };
        std::function<QString(const EducationAgendaItem &)> message = [](const EducationAgendaItem &item) {
            return item.completedAt ? u"تکلیف انجام شد."_s : u"تکلیف دوباره باز شد."_s;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::toggleAssignment, target, std::move(work), std::move(patch), std::move(message));
        co_await std::move(finishing);
    } else if (auto *planCreate = std::get_if<EducationStudyPlanCreateRequested>(&event)) {
        if (!beginMutation(Kind::createStudyPlan, std::nullopt))
            co_return;
        QCoro::Task<EducationStudyPlan> work = d.createStudyPlan->call(std::move(planCreate->input));
        Patch<EducationStudyPlan> patch = [](const EducationStudyPlan &plan, EducationSetup &setup) {
            setup.studyPlans.append(plan);
            sortPlans(setup.studyPlans);
            return plan.id;
        };
        std::function<QString(const EducationStudyPlan &)> message = [](const auto &) {
            return u"برنامه مطالعه آماده شد."_s;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::createStudyPlan, std::nullopt, std::move(work), std::move(patch), std::move(message));
        co_await std::move(finishing);
    } else if (auto *planUpdate = std::get_if<EducationStudyPlanUpdateRequested>(&event)) {
        const QString target = planUpdate->input.plan.id;
        if (!beginMutation(Kind::updateStudyPlan, target))
            co_return;
        QCoro::Task<EducationStudyPlan> work = d.updateStudyPlan->call(std::move(planUpdate->input));
        Patch<EducationStudyPlan> patch = [](const EducationStudyPlan &plan, EducationSetup &setup) {
            replaceById(setup.studyPlans, plan);
            sortPlans(setup.studyPlans);
            return plan.id;
        };
        std::function<QString(const EducationStudyPlan &)> message = [](const auto &) {
            return u"برنامه مطالعه به‌روزرسانی شد."_s;
        };
        QCoro::Task<> finishing =
            finishMutation(Kind::updateStudyPlan, target, std::move(work), std::move(patch), std::move(message));
        co_await std::move(finishing);
    } else if (auto *planDelete = std::get_if<EducationStudyPlanDeleteRequested>(&event)) {
        const QString target = planDelete->planId;
        if (!beginMutation(Kind::deleteStudyPlan, target))
            co_return;
        QCoro::Task<QString> work = deleting(d.deleteStudyPlan->call(target), target);
        Patch<QString> patch = [](const QString &id, EducationSetup &setup) {
            removeById(setup.studyPlans, id);
            return id;
        };
        QCoro::Task<> finishing = finishMutation(Kind::deleteStudyPlan, target, std::move(work), std::move(patch),
                                                 fixed(u"برنامه مطالعه حذف شد."_s));
        co_await std::move(finishing);
    }
}

EducationNavigationBloc::EducationNavigationBloc() : Bloc(EducationNavigationState{}, BlocMode::concurrent) {}

QCoro::Task<> EducationNavigationBloc::onEvent(EducationNavigationEvent event)
{
    const EducationDestination destination = std::get<EducationDestinationSelected>(event).destination;
    if (destination != state().destination)
        emitState(EducationNavigationState{destination});
    co_return;
}

} // namespace vevuvi
