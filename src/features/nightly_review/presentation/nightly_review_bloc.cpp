/*
 * Turns review events into states. Edits are applied at once and mark the state as edited;
 * loading, submitting and reading the history first emit a busy status, await a use case or the
 * repository, then emit the result or a failure. Since other events can be handled during an
 * await, the handlers fetch the state again afterwards instead of reusing a copy taken before it.
 * The edited flag links the paths: a reload of the same user and day leaves the form alone while
 * it is set.
 */
#include "features/nightly_review/presentation/nightly_review_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/shared/clock_service.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nightly_review/domain/usecases/nightly_review_use_cases.h"

#include <QPointer>

namespace vevuvi {

namespace {

// Compares calendar days in local time, because two times on one UTC date can fall on different
// local days. At UTC+3:30, 19:00 and 21:00 UTC on 4 May are 22:30 on 4 May and 00:30 on 5 May, so
// the result is false.
bool sameDay(const DateTime &a, const DateTime &b)
{
    const DateTime x = a.toLocal();
    const DateTime y = b.toLocal();
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

} // namespace

NightlyReviewBloc::NightlyReviewBloc(Dependencies dependencies)
    : Bloc(NightlyReviewState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

QCoro::Task<> NightlyReviewBloc::onEvent(NightlyReviewEvent event)
{
    // The event is a by-value parameter and lives in the coroutine frame, so this pointer into it
    // stays valid across the await.
    if (auto *e = std::get_if<NightlyReviewStarted>(&event)) {
        QCoro::Task<> loading = started(*e);
        co_await std::move(loading);
    } else if (auto *e = std::get_if<NightlyReviewScoresChanged>(&event)) {
        // With scores 5, 5, 5 and an event that holds only focus 7, the result is 5, 7, 5.
        edit([&](NightlyReviewState &s) {
            s.mood = e->mood.value_or(s.mood);
            s.focus = e->focus.value_or(s.focus);
            s.anxiety = e->anxiety.value_or(s.anxiety);
        });
    } else if (auto *e = std::get_if<NightlyReviewNotesChanged>(&event)) {
        edit([&](NightlyReviewState &s) { s.notes = e->notes; });
    } else if (auto *e = std::get_if<NightlyReviewDecisionChanged>(&event)) {
        edit([&](NightlyReviewState &s) {
            for (auto &entry : s.decisions) {
                // Replacing in place keeps the task's position in the list. The return leaves only
                // the lambda; edit still sets the flag and emits.
                if (entry.first == e->decision.taskId()) {
                    entry.second = e->decision;
                    return;
                }
            }
            s.decisions.append({e->decision.taskId(), e->decision});
        });
    } else if (std::holds_alternative<NightlyReviewSubmitRequested>(event)) {
        QCoro::Task<> submitting = submitRequested();
        co_await std::move(submitting);
    } else if (std::holds_alternative<NightlyReviewHistoryRequested>(event)) {
        QCoro::Task<> loading = historyRequested();
        co_await std::move(loading);
    }
}

// Copies, changes and emits without an await in between, so no other handler's emission is lost.
// The status stays as it was.
void NightlyReviewBloc::edit(const std::function<void(NightlyReviewState &)> &change)
{
    NightlyReviewState next = state();
    change(next);
    next.edited = true;
    emitState(std::move(next));
}

// Call it from a catch block: the exception being handled is what gets mapped. The form's values
// and the edited flag are kept, so the user can try again.
void NightlyReviewBloc::fail()
{
    NightlyReviewState failed = state();
    failed.status = NightlyReviewStatus::failure;
    failed.failure = ErrorMapper::mapCurrent();
    emitState(std::move(failed));
}

QCoro::Task<> NightlyReviewBloc::started(NightlyReviewStarted event)
{
    // The bloc may be destroyed during an await. The guarded pointer then turns null, and the
    // copied dependencies keep the use cases and repository alive until the coroutine ends.
    const QPointer<NightlyReviewBloc> self(this);
    const auto d = _d;
    NightlyReviewState loading = state();
    loading.status = NightlyReviewStatus::loading;
    loading.failure.reset();
    emitState(std::move(loading));
    const DateTime date = event.date.value_or(d.clock->now());
    try {
        QCoro::Task<QList<Task>> reading = (*d.getUnfinishedTasks)(date);
        const QList<Task> unfinished = co_await std::move(reading);
        if (!self || isClosed())
            co_return;
        // Reads the current state at each call and is asked twice, because the user may edit while
        // the stored review is being looked up. Edits that belong to another user or day do not
        // count and give way to the load.
        const auto keepsEdits = [&] {
            const NightlyReviewState &now = state();
            return now.edited && now.userId == event.userId && now.date && sameDay(*now.date, date);
        };
        if (keepsEdits()) {
            // Edits not sent yet stay: only the day's tasks are read again.
            NightlyReviewState next = state();
            next.status = NightlyReviewStatus::ready;
            next.unfinished = unfinished;
            emitState(std::move(next));
            co_return;
        }
        QCoro::Task<std::optional<NightlyReview>> lookup = d.repository->getForDate(date, event.userId);
        const std::optional<NightlyReview> existing = co_await std::move(lookup);
        if (!self || isClosed())
            co_return;
        NightlyReviewState next = state();
        next.status = NightlyReviewStatus::ready;
        next.unfinished = unfinished;
        // The fresh task list is taken either way; the form's fields are replaced only when there
        // are no edits to keep. A day without a stored review starts at 5, 5, 5 with no note and
        // no decisions.
        if (!keepsEdits()) {
            next.userId = event.userId;
            next.date = date;
            next.mood = existing ? existing->moodScore : 5;
            next.focus = existing ? existing->focusScore : 5;
            next.anxiety = existing ? existing->anxietyScore : 5;
            next.notes = existing ? existing->notes : QString();
            next.decisions.clear();
            if (existing) {
                // Reduces the stored decisions to one per task: the later one wins but takes the
                // earlier one's place. Decisions for A, B and A again end as the second A, then B.
                for (const DeferredTaskDecision &decision : existing->decisions) {
                    bool replaced = false;
                    for (auto &entry : next.decisions) {
                        if (entry.first == decision.taskId()) {
                            entry.second = decision;
                            replaced = true;
                        }
                    }
                    if (!replaced)
                        next.decisions.append({decision.taskId(), decision});
                }
            }
            next.edited = false;
        }
        emitState(std::move(next));
    } catch (...) {
        if (self && !isClosed())
            fail();
    }
}

QCoro::Task<> NightlyReviewBloc::submitRequested()
{
    // The date and user are set by a finished load, so a submission before that is ignored without
    // a change of state.
    if (!state().date || state().userId.isEmpty())
        co_return;
    const QPointer<NightlyReviewBloc> self(this);
    const auto d = _d;
    NightlyReviewState submitting = state();
    submitting.status = NightlyReviewStatus::submitting;
    submitting.failure.reset();
    emitState(std::move(submitting));
    try {
        // This refers to the bloc's live state, so everything needed from it is copied into the
        // input before the first await.
        const NightlyReviewState &s = state();
        QList<DeferredTaskDecision> decisions;
        decisions.reserve(s.decisions.size());
        for (const auto &entry : s.decisions)
            decisions.append(entry.second);
        SubmitNightlyReviewInput input{
            s.userId, *s.date, MoodScore(s.mood), FocusScore(s.focus), AnxietyScore(s.anxiety), s.notes, decisions};
        // The callback holds its own guarded pointer, so it can be asked after the bloc is gone.
        // The use case then throws, and the catch block below makes the same check and emits
        // nothing.
        QCoro::Task<NightlyReview> running =
            (*d.submitNightlyReview)(std::move(input), [self] { return !self || self->isClosed(); });
        const NightlyReview saved = co_await std::move(running);
        if (!self || isClosed())
            co_return;
        NightlyReviewState next = state();
        next.status = NightlyReviewStatus::success;
        // The message is built from the review that the submission returned, not from the form.
        next.coachingMessage = (*d.generateCoachingMessage)(saved);
        next.saved = saved;
        next.edited = false;
        emitState(std::move(next));
    } catch (...) {
        if (self && !isClosed())
            fail();
    }
}

QCoro::Task<> NightlyReviewBloc::historyRequested()
{
    const QPointer<NightlyReviewBloc> self(this);
    const auto d = _d;
    NightlyReviewState loading = state();
    loading.status = NightlyReviewStatus::loading;
    emitState(std::move(loading));
    try {
        QCoro::Task<QList<NightlyReview>> reading = d.repository->getReviews();
        const QList<NightlyReview> history = co_await std::move(reading);
        if (!self || isClosed())
            co_return;
        // Only the status and the history change, so a form being edited keeps its values and its
        // edited flag.
        NightlyReviewState next = state();
        next.status = NightlyReviewStatus::ready;
        next.history = history;
        emitState(std::move(next));
    } catch (...) {
        if (self && !isClosed())
            fail();
    }
}

} // namespace vevuvi
