/*
 * Declares the use cases that change agenda items and study plans, with the input structs for
 * creating and editing them. Each class holds a copy of the shared services and offers one virtual
 * `call` that returns a QCoro task; a refused input surfaces as an exception when that task is
 * awaited. Inputs carry raw form values, which `call` trims, checks and converts before storing.
 */
#pragma once

#include "features/education/domain/education_setup.h"
#include "features/education/domain/usecases/education_use_case_services.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

struct CreateEducationAgendaItemInput {
    QString courseId;
    // Decides which other fields count: a recurrence is kept for class sessions only.
    EducationAgendaKind kind = EducationAgendaKind::assignment;
    QString title;
    // Local.
    DateTime scheduledAt;
    // Passed with the kind through classDuration, whose result is stored instead of this value.
    std::optional<int> durationMinutes;
    EducationAgendaRecurrence recurrence = EducationAgendaRecurrence::none;
    QList<int> weekdays;
    QString note;
};

// `item` supplies the identity and the untouched fields; the rest replaces its values. An empty
// duration, weekday list or note clears the old one, so fill in those that should stay.
struct UpdateEducationAgendaItemInput {
    EducationAgendaItem item;
    EducationAgendaKind kind = EducationAgendaKind::assignment;
    QString title;
    DateTime scheduledAt;
    std::optional<int> durationMinutes;
    EducationAgendaRecurrence recurrence = EducationAgendaRecurrence::none;
    QList<int> weekdays;
    QString note;
};

// Times of day in both dates are dropped, as dateOnly reduces them to local midnights.
struct CreateEducationStudyPlanInput {
    QString courseId;
    QString title;
    DateTime startsOn;
    DateTime targetDate;
    // The default lies outside the accepted 10 to 240, so a caller that forgets it is refused.
    int minutesPerSession = 0;
    QList<int> weekdays;
    std::optional<QString> targetAgendaItemId;
};

// An empty `targetAgendaItemId` removes the plan's exam. The course can't be changed here; it is
// taken from `plan`.
struct UpdateEducationStudyPlanInput {
    EducationStudyPlan plan;
    QString title;
    DateTime startsOn;
    DateTime targetDate;
    int minutesPerSession = 0;
    QList<int> weekdays;
    std::optional<QString> targetAgendaItemId;
};

// Stores the item of a course in the setup (refused otherwise), then plans its reminders.
class CreateEducationAgendaItem {
public:
    explicit CreateEducationAgendaItem(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~CreateEducationAgendaItem() = default;
    // Taken by value: the coroutine keeps its own copy, whereas a reference could dangle once it
    // suspends.
    virtual QCoro::Task<EducationAgendaItem> call(CreateEducationAgendaItemInput input);

private:
    EducationUseCaseServices _s;
};

// Keeps the item's course and completion time.
class UpdateEducationAgendaItem {
public:
    explicit UpdateEducationAgendaItem(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~UpdateEducationAgendaItem() = default;
    virtual QCoro::Task<EducationAgendaItem> call(UpdateEducationAgendaItemInput input);

private:
    EducationUseCaseServices _s;
};

// Refuses a blank id, then deletes the item and cancels its reminders.
class DeleteEducationAgendaItem {
public:
    explicit DeleteEducationAgendaItem(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~DeleteEducationAgendaItem() = default;
    virtual QCoro::Task<void> call(QString itemId);

private:
    EducationUseCaseServices _s;
};

// Marks an assignment done, or opens it again.
class ToggleEducationAssignment {
public:
    explicit ToggleEducationAssignment(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~ToggleEducationAssignment() = default;
    virtual QCoro::Task<EducationAgendaItem> call(EducationAgendaItem item);

private:
    EducationUseCaseServices _s;
};

// A plan is refused when it leaves no study day.
class CreateEducationStudyPlan {
public:
    explicit CreateEducationStudyPlan(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~CreateEducationStudyPlan() = default;
    virtual QCoro::Task<EducationStudyPlan> call(CreateEducationStudyPlanInput input);

    // The local midnight that begins the day of `at`, in UTC.
    static DateTime dateOnly(const DateTime &at);

private:
    EducationUseCaseServices _s;
};

// Requires the plan and its course to be in the current setup, then applies the same checks as
// creation.
class UpdateEducationStudyPlan {
public:
    explicit UpdateEducationStudyPlan(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~UpdateEducationStudyPlan() = default;
    virtual QCoro::Task<EducationStudyPlan> call(UpdateEducationStudyPlanInput input);

private:
    EducationUseCaseServices _s;
};

// Deletes by trimmed id, then cancels the plan's reminders; a blank id is refused.
class DeleteEducationStudyPlan {
public:
    explicit DeleteEducationStudyPlan(EducationUseCaseServices services) : _s(std::move(services)) {}
    virtual ~DeleteEducationStudyPlan() = default;
    virtual QCoro::Task<void> call(QString planId);

private:
    EducationUseCaseServices _s;
};

} // namespace vevuvi
