/*
 * Gives note tests a NoteBloc over in-memory notes, with fakes for time and ids. The constructor
 * writes the process-wide motion policy and feedback controller, and the destructor puts them
 * back, so one test's settings do not reach the next. A test acts on the bloc, then calls settle()
 * before it looks at the outcome.
 */
#pragma once

#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "features/notes/in_memory_note_repository.h"
#include "features/notes/note_samples.h"

#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/fake_uuid_service.h"

#include <gtest/gtest.h>

namespace vevuvi::testing {

// A note machine over notes in memory, fake timers, motion on and a feedback controller to read.
class NotesUiFixture : public ::testing::Test {
protected:
    NotesUiFixture()
    {
        AppMotionPolicy::setFollowApplicationState(false);
        AppMotionPolicy::reportLifecycleState(Qt::ApplicationActive);
        AppMotionPolicy::setPlatformReduceMotion(false);
        // Members are initialised before this body runs, so clock and feedbackTimers already exist
        // here.
        feedback = std::make_shared<AppFeedbackController>(clock, feedbackTimers);
        AppFeedback::setController(feedback);
    }
    ~NotesUiFixture() override
    {
        AppFeedback::setController(nullptr);
        AppMotionPolicy::reportLifecycleState(std::nullopt);
        AppMotionPolicy::setFollowApplicationState(true);
    }

    // The extra turns let work run that the last event left in the event loop. The result of
    // pumpUntil is dropped, so a bloc that stays busy does not fail the test here.
    void settle()
    {
        pumpUntil([&] { return bloc->pendingEvents() == 0; }, 2000);
        pumpTurns(5, 3);
    }

    static Note note(const QString &id, const QString &title, const QString &content = QStringLiteral("c"),
                     int hour = 10)
    {
        return sampleNote(id, title, content, DateTime::utc(2024, 3, 1, hour));
    }

    std::shared_ptr<FakeClockService> clock = std::make_shared<FakeClockService>();
    std::shared_ptr<FakeTimerSource> timers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<FakeTimerSource> feedbackTimers = std::make_shared<FakeTimerSource>();
    std::shared_ptr<AppFeedbackController> feedback;
    std::shared_ptr<InMemoryNoteRepository> repository = std::make_shared<InMemoryNoteRepository>();
    std::shared_ptr<FakeUuidService> uuid = std::make_shared<FakeUuidService>();
    // Stays below repository, uuid and clock: members are initialised in declaration order, and
    // this one is built from all three.
    std::shared_ptr<NoteBloc> bloc = makeNoteBloc(repository, uuid, clock);
};

} // namespace vevuvi::testing
