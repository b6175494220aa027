/*
 * Runs an education machine over one in-memory store and gives page tests the steps to fill, start
 * and drive it. A test writes its courses and items into the store first and then calls start(),
 * which builds the machine and pumps events until the setup is loaded. Later changes go in as
 * events on the machine, and settle() lets them finish before the test reads the result.
 */
#pragma once

// An education machine over an in-memory store at a fixed clock, started and ready, for the
// section's page tests.
#include "features/education/domain/usecases/get_education_setup.h"
#include "features/education/presentation/education_bloc.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/in_memory_education_repository.h"
#include "support/recording_education_reminders.h"

#include <gtest/gtest.h>

#include <memory>

namespace vevuvi::testing {

// The uuid service and the reminder recorder are created here and live on only through the use
// cases that hold them, so a test can reach the store and the clock but not these two.
inline std::shared_ptr<EducationBloc> educationBlocOver(std::shared_ptr<InMemoryEducationRepository> repository,
                                                        std::shared_ptr<FakeClockService> clock)
{
    auto uuids = std::make_shared<FakeUuidService>();
    auto reminders = std::make_shared<RecordingEducationReminders>();
    const EducationUseCaseServices s{repository, uuids, clock, reminders};
    return std::make_shared<EducationBloc>(EducationBloc::Dependencies{
        std::make_shared<GetEducationSetup>(repository, reminders), std::make_shared<CompleteEducationOnboarding>(s),
        std::make_shared<CreateEducationCourse>(s), std::make_shared<UpdateEducationCourse>(s),
        std::make_shared<DeleteEducationCourse>(s), std::make_shared<CreateEducationAgendaItem>(s),
        std::make_shared<UpdateEducationAgendaItem>(s), std::make_shared<DeleteEducationAgendaItem>(s),
        std::make_shared<ToggleEducationAssignment>(s), std::make_shared<CreateEducationStudyPlan>(s),
        std::make_shared<UpdateEducationStudyPlan>(s), std::make_shared<DeleteEducationStudyPlan>(s)});
}

class EducationUiFixture : public ::testing::Test {
protected:
    // The null check covers a test that never called start(). Members of a derived fixture are
    // destroyed before this body runs, so a page held there is gone by the time the machine
    // closes.
    ~EducationUiFixture() override
    {
        if (bloc)
            bloc->close();
    }

    static EducationCourse course(const QString &id, const QString &title, qint64 color = 0xFF7A8FC4)
    {
        const DateTime at = DateTime::utc(2025, 1, 1);
        return EducationCourse{id, title, {}, color, at, at};
    }
    // Takes the time in any zone and stores it as UTC, so tests can write local times. Completion,
    // recurrence and duration keep their defaults.
    static EducationAgendaItem item(const QString &id, const QString &courseId, EducationAgendaKind kind,
                                    const QString &title, const DateTime &at)
    {
        EducationAgendaItem i;
        i.id = id;
        i.courseId = courseId;
        i.kind = kind;
        i.title = title;
        i.scheduledAt = at.toUtc();
        i.createdAt = DateTime::utc(2025, 1, 1);
        i.updatedAt = i.createdAt;
        return i;
    }
    static EducationAgendaItem weeklyClass(const QString &id, const QString &courseId, const QString &title,
                                           const DateTime &at, QList<int> weekdays, int minutes = 90)
    {
        EducationAgendaItem i = item(id, courseId, EducationAgendaKind::classSession, title, at);
        i.recurrence = EducationAgendaRecurrence::weekly;
        i.weekdays = std::move(weekdays);
        i.durationMinutes = minutes;
        return i;
    }

    // Call before start(), so that the machine's first load finds the profile.
    void withProfile()
    {
        const DateTime at = DateTime::utc(2025, 1, 1);
        repository->setup.profile = EducationProfile{QStringLiteral("p"), EducationTrack::university, {}, {}, at, at};
    }

    // Starts the machine over the store as it is now and waits until it is ready.
    void start()
    {
        bloc = educationBlocOver(repository, clock);
        bloc->add(EducationStarted{});
        ASSERT_TRUE(pumpUntil([this] { return bloc->state().status == EducationViewStatus::ready; }));
    }
    // Runs until the machine's running change has ended.
    void settle()
    {
        // The status alone could pass too early, while an event just added is still queued and
        // nothing is saving yet, so the queue must be empty as well. The extra turns afterwards
        // give widgets time to follow the new state.
        ASSERT_TRUE(pumpUntil([this] {
            return bloc->state().mutationStatus != EducationMutationStatus::saving && !bloc->pendingEvents();
        }));
        pumpTurns(10, 5);
    }

    std::shared_ptr<InMemoryEducationRepository> repository = std::make_shared<InMemoryEducationRepository>();
    // Wednesday 2025-06-18 10:00 local.
    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>(DateTime::local(2025, 6, 18, 10, 0));
    // Null until start() has run.
    std::shared_ptr<EducationBloc> bloc;
};

} // namespace vevuvi::testing
