/*
 * Turns energy events into states for the screens. An event first emits a loading or saving state,
 * then awaits the use cases, and ends in either a ready state or a failure. New states start as
 * copies of the current one, so data that an event does not touch stays visible. Exceptions from
 * the use cases are caught in the handlers and become part of the state.
 */
#include "features/energy_map/presentation/energy_bloc.h"

#include "core/errors/error_mapper.h"
#include "core/shared/clock_service.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

EnergyBloc::EnergyBloc(Dependencies dependencies) : Bloc(EnergyState{}), _d(std::move(dependencies)) {}

// The event is taken by value and so lives in the coroutine frame; the get_if pointers into it
// stay valid across the awaits.
QCoro::Task<> EnergyBloc::onEvent(EnergyEvent event)
{
    if (auto *e = std::get_if<EnergyStarted>(&event)) {
        QCoro::Task<> loading = started(e->userId);
        co_await std::move(loading);
    } else if (std::holds_alternative<EnergyRefreshRequested>(event)) {
        // A refresh is a full load for the user already in the state.
        QCoro::Task<> loading = started(state().userId);
        co_await std::move(loading);
    } else if (auto *e = std::get_if<EnergyProfileSaveRequested>(&event)) {
        QCoro::Task<> saving = saveRequested(*e);
        co_await std::move(saving);
    } else if (auto *e = std::get_if<MorningCheckInRequested>(&event)) {
        QCoro::Task<> saving = checkIn(*e);
        co_await std::move(saving);
    }
}

// The plan is derived from the check-in, so both are set together; without a check-in the plan is
// cleared as well.
void EnergyBloc::withToday(EnergyState &next, const std::optional<MorningCheckIn> &today) const
{
    next.lastCheckIn = today;
    next.planRecommendation = today ? std::optional<MorningPlanRecommendation>(_planner.call(*today)) : std::nullopt;
}

// Call it from a catch block: mapCurrent gets no argument and depends on the exception being
// handled at that moment. The profile, estimate and tasks of the current state are kept, so the
// screen can go on showing them.
void EnergyBloc::fail()
{
    EnergyState failed = state();
    failed.status = EnergyViewStatus::failure;
    failed.failure = ErrorMapper::mapCurrent();
    failed.messageNumber = state().messageNumber + 1;
    emitState(std::move(failed));
}

// The user goes into the loading state at once, so a failed load still leaves the requested user
// for a later refresh. An old failure is dropped here, before the new attempt.
QCoro::Task<> EnergyBloc::started(QString userId)
{
    EnergyState loading = state();
    loading.status = EnergyViewStatus::loading;
    loading.userId = userId;
    loading.failure.reset();
    emitState(std::move(loading));
    try {
        const std::optional<EnergyProfile> profile = _d.getProfile->call(userId);
        EnergyState next = state();
        next.status = EnergyViewStatus::ready;
        next.userId = userId;
        // The recommendation would throw without a profile and turn the load into a failure. A
        // missing profile is a normal, ready state instead, and today's check-in is still shown.
        if (!profile) {
            next.profile.reset();
            next.current.reset();
            withToday(next, _d.repository->getCheckInForDate(userId, _d.clock->now()));
        } else {
            QCoro::Task<EnergyRecommendation> recommending = _d.recommendation->call(userId);
            const EnergyRecommendation recommendation = co_await std::move(recommending);
            next.profile = profile;
            next.current = recommendation.current;
            next.recommendedTasks = recommendation.tasks;
            withToday(next, _d.repository->getCheckInForDate(userId, _d.clock->now()));
        }
        // Emitted after the last read: if one of them throws, the half-filled copy is discarded
        // and the failure state is built from the loading one.
        emitState(std::move(next));
    } catch (...) {
        fail();
    }
}

QCoro::Task<> EnergyBloc::saveRequested(EnergyProfileSaveRequested request)
{
    EnergyState saving = state();
    saving.status = EnergyViewStatus::saving;
    saving.failure.reset();
    emitState(std::move(saving));
    try {
        const QString userId = state().userId;
        QCoro::Task<EnergyProfile> storing =
            _d.saveProfile->call(request.baselineEnergy, request.timeBlocks, request.chronotype, userId);
        const EnergyProfile profile = co_await std::move(storing);
        // The estimate reads the stored profile, so it has to wait until the save has finished.
        QCoro::Task<CurrentEnergyState> estimating = _d.currentEnergy->call(userId);
        const CurrentEnergyState current = co_await std::move(estimating);
        // Copied after the awaits, so that it builds on the state as it is now and not as it was
        // before the save.
        EnergyState next = state();
        next.status = EnergyViewStatus::ready;
        next.profile = profile;
        next.current = current;
        next.message = u"نقشهٔ انرژی ذخیره شد."_s;
        next.messageNumber = state().messageNumber + 1;
        emitState(std::move(next));
    } catch (...) {
        fail();
    }
}

QCoro::Task<> EnergyBloc::checkIn(MorningCheckInRequested request)
{
    EnergyState saving = state();
    saving.status = EnergyViewStatus::saving;
    saving.failure.reset();
    emitState(std::move(saving));
    try {
        const QString userId = state().userId;
        QCoro::Task<MorningCheckIn> submitting =
            _d.submitCheckIn->call(request.moodScore, request.energyScore, request.stressScore, request.focusScore,
                                   request.note, request.sleepMinutes, request.sleepQuality, userId);
        // A rejected score or sleep value is rethrown at this await and ends in fail().
        const MorningCheckIn stored = co_await std::move(submitting);
        EnergyState next = state();
        next.status = EnergyViewStatus::ready;
        // Without a profile the stored check-in and its plan stand alone, as after a load.
        if (!_d.getProfile->call(userId)) {
            next.profile.reset();
            next.current.reset();
        } else {
            QCoro::Task<EnergyRecommendation> recommending = _d.recommendation->call(userId);
            const EnergyRecommendation recommendation = co_await std::move(recommending);
            next.current = recommendation.current;
            next.recommendedTasks = recommendation.tasks;
        }
        // Uses the record that the save returned, which includes sleep kept from an earlier
        // submission of the day, and spares a second lookup.
        withToday(next, stored);
        next.message = u"چک‌این صبحگاهی ثبت شد."_s;
        next.messageNumber = state().messageNumber + 1;
        emitState(std::move(next));
    } catch (...) {
        fail();
    }
}

} // namespace vevuvi
