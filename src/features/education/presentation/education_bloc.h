#pragma once

#include "core/errors/failure.h"
#include "core/shared/state_machine.h"
#include "features/education/domain/education_setup.h"
#include "features/education/domain/usecases/education_agenda_use_cases.h"
#include "features/education/domain/usecases/education_course_use_cases.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class GetEducationSetup;

enum class EducationViewStatus { initial, loading, ready, saving, failure };
enum class EducationMutationStatus { idle, saving, success, failure };
enum class EducationMutationKind {
    createCourse,
    updateCourse,
    deleteCourse,
    createAgendaItem,
    updateAgendaItem,
    deleteAgendaItem,
    toggleAssignment,
    createStudyPlan,
    updateStudyPlan,
    deleteStudyPlan
};

// The education section's state. It has no ==, so every emitted state reaches the screens.
struct EducationState {
    EducationViewStatus status = EducationViewStatus::initial;
    EducationSetup setup;
    std::optional<Failure> failure;
    // Shown once.
    std::optional<QString> message;
    EducationMutationStatus mutationStatus = EducationMutationStatus::idle;
    std::optional<EducationMutationKind> mutationKind;
    std::optional<QString> mutationTargetId;

    bool isOnboarded() const { return setup.profile.has_value(); }

    // Given fields replace the kept ones; the clear flags win over given values.
    struct Changes {
        std::optional<EducationViewStatus> status;
        std::optional<EducationSetup> setup;
        std::optional<Failure> failure;
        std::optional<QString> message;
        std::optional<EducationMutationStatus> mutationStatus;
        std::optional<EducationMutationKind> mutationKind;
        std::optional<QString> mutationTargetId;
        bool clearFailure = false;
        bool clearMessage = false;
        // Status idle, no kind and no target.
        bool clearMutation = false;
        bool clearMutationTarget = false;
    };
    EducationState copyWith(Changes changes) const;
};

struct EducationStarted {};
struct EducationRefreshRequested {};
struct EducationOnboardingCompleted {
    EducationOnboardingInput input;
};
struct EducationCourseCreateRequested {
    CreateEducationCourseInput input;
};
struct EducationCourseUpdateRequested {
    UpdateEducationCourseInput input;
};
struct EducationCourseDeleteRequested {
    QString courseId;
};
struct EducationAgendaCreateRequested {
    CreateEducationAgendaItemInput input;
};
struct EducationAgendaUpdateRequested {
    UpdateEducationAgendaItemInput input;
};
struct EducationAgendaDeleteRequested {
    QString itemId;
};
struct EducationAssignmentToggleRequested {
    EducationAgendaItem item;
};
struct EducationStudyPlanCreateRequested {
    CreateEducationStudyPlanInput input;
};
struct EducationStudyPlanUpdateRequested {
    UpdateEducationStudyPlanInput input;
};
struct EducationStudyPlanDeleteRequested {
    QString planId;
};
struct EducationMutationAcknowledged {};
struct EducationMessageDismissed {};

using EducationEvent =
    std::variant<EducationStarted, EducationRefreshRequested, EducationOnboardingCompleted,
                 EducationCourseCreateRequested, EducationCourseUpdateRequested, EducationCourseDeleteRequested,
                 EducationAgendaCreateRequested, EducationAgendaUpdateRequested, EducationAgendaDeleteRequested,
                 EducationAssignmentToggleRequested, EducationStudyPlanCreateRequested,
                 EducationStudyPlanUpdateRequested, EducationStudyPlanDeleteRequested, EducationMutationAcknowledged,
                 EducationMessageDismissed>;

// The education section's one machine. Handlers run side by side; a change asked for while
// another is saving is dropped. A change patches the setup current when it ends instead of
// reloading it.
class EducationBloc final : public Bloc<EducationState, EducationEvent> {
    Q_OBJECT

public:
    using Event = EducationEvent;

    struct Dependencies {
        // Asked at each start to plan the reminders again.
        std::shared_ptr<GetEducationSetup> getSetup;
        std::shared_ptr<CompleteEducationOnboarding> completeOnboarding;
        std::shared_ptr<CreateEducationCourse> createCourse;
        std::shared_ptr<UpdateEducationCourse> updateCourse;
        std::shared_ptr<DeleteEducationCourse> deleteCourse;
        std::shared_ptr<CreateEducationAgendaItem> createAgendaItem;
        std::shared_ptr<UpdateEducationAgendaItem> updateAgendaItem;
        std::shared_ptr<DeleteEducationAgendaItem> deleteAgendaItem;
        std::shared_ptr<ToggleEducationAssignment> toggleAssignment;
        std::shared_ptr<CreateEducationStudyPlan> createStudyPlan;
        std::shared_ptr<UpdateEducationStudyPlan> updateStudyPlan;
        std::shared_ptr<DeleteEducationStudyPlan> deleteStudyPlan;
    };

    explicit EducationBloc(Dependencies dependencies);

protected:
    QCoro::Task<> onEvent(EducationEvent event) override;

private:
    // What a stored change does to the setup current when it ends: `patch` applies it and gives
    // the stored record's id (the removed id for a deletion); `message` is shown after it.
    struct MutationResult {
        std::function<QString(EducationSetup &)> patch;
        QString message;
    };

    QCoro::Task<> start();
    QCoro::Task<> refresh();
    QCoro::Task<> onboard(EducationOnboardingInput input);
    // One change of a course, agenda item or plan: dropped while another is saving; otherwise
    // reported saving, then `step` stores it; a throw reports the mapped failure with the same
    // kind and target and leaves the setup as it is.
    QCoro::Task<> mutation(EducationMutationKind kind, std::optional<QString> target,
                           std::function<QCoro::Task<MutationResult>()> step);

    Dependencies _d;
};

enum class EducationDestination { home, courses, progress };

struct EducationNavigationState {
    EducationDestination destination = EducationDestination::home;
    friend bool operator==(const EducationNavigationState &, const EducationNavigationState &) = default;
};

struct EducationDestinationSelected {
    EducationDestination destination = EducationDestination::home;
};
using EducationNavigationEvent = std::variant<EducationDestinationSelected>;

// Which destination of the education section is shown; starts at home.
class EducationNavigationBloc final : public Bloc<EducationNavigationState, EducationNavigationEvent> {
    Q_OBJECT

public:
    EducationNavigationBloc();

protected:
    QCoro::Task<> onEvent(EducationNavigationEvent event) override;
};

} // namespace vevuvi
