/*
 * Turns feature events into repository calls and publishes each outcome as a state: loading or
 * saving first, then ready or failure. Edits start from the feature in the current state, so they
 * do nothing for an id that isn't loaded. Both edit paths share one save step, which puts the
 * stored feature back into the list. Turning education off and resetting also cancel its
 * reminders.
 */
#include "features/feature_manager/presentation/feature_manager_bloc.h"

#include "core/errors/app_database_exception.h"
#include "core/errors/error_mapper.h"
#include "core/errors/exception_info.h"
#include "core/notifications/notification_scheduler.h"
#include "features/feature_manager/domain/feature_registry.h"
#include "features/feature_manager/domain/repositories/feature_repository.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString errorText(const std::exception_ptr &error)
{
    // A store that cannot be written says so in Persian, as on every screen.
    try {
        // Rethrowing is how the type behind an exception_ptr is found. Other types are swallowed
        // below and described by their text, or by their type name if they have none.
        if (error)
            std::rethrow_exception(error);
    } catch (const AppDatabaseException &) {
        return ErrorMapper::map(error).message();
    } catch (...) {
    }
    return exceptionText(error).value_or(exceptionTypeName(error));
}

// Not on the dashboard, in quick add or on the Life hub where it could be.
bool showsNowhere(const AppFeature &f)
{
    // A placement flag on an unsupported place doesn't count, so such a feature is still treated
    // as hidden.
    return !(f.supportsToday && f.showInToday) && !(f.supportsQuickAdd && f.showInQuickAdd)
           && !(f.supportsLife && f.showInLife);
}

} // namespace

FeatureManagerBloc::FeatureManagerBloc(std::shared_ptr<FeatureRepository> repository,
                                       std::shared_ptr<NotificationScheduler> scheduler)
    : Bloc(FeatureManagerState{}), _repository(std::move(repository)), _scheduler(std::move(scheduler))
{
}

void FeatureManagerBloc::add(FeatureManagerEvent event)
{
    // Drops a start while an earlier one is queued or running. The count goes up here rather than
    // in load, so that starts still waiting in the queue are counted too.
    if (std::holds_alternative<FeatureManagerStarted>(event)) {
        if (_startsPending > 0)
            return;
        ++_startsPending;
    }
    Bloc::add(std::move(event));
}

QCoro::Task<> FeatureManagerBloc::onEvent(FeatureManagerEvent event)
{
    if (std::holds_alternative<FeatureManagerStarted>(event)) {
        QCoro::Task<> loading = load();
        co_await loading;
    } else if (auto *toggled = std::get_if<FeatureToggleRequested>(&event)) {
        QCoro::Task<> toggling = toggle(std::move(*toggled));
        co_await toggling;
    } else if (auto *changed = std::get_if<FeatureVisibilityChanged>(&event)) {
        QCoro::Task<> changing = changeVisibility(std::move(*changed));
        co_await changing;
    } else {
        // Takes whatever the branches above leave over, so a new event type needs its own branch
        // or it would reset the user's choices.
        QCoro::Task<> resetting = reset();
        co_await resetting;
    }
}

QCoro::Task<> FeatureManagerBloc::load()
{
    // The local copy keeps the repository alive while the coroutine is suspended.
    const std::shared_ptr<FeatureRepository> repository = _repository;
    if (state().status != FeatureManagerStatus::loading) {
        emitState(state().copyWith(FeatureManagerStatus::loading, std::nullopt, std::nullopt, true));
        std::exception_ptr failed;
        try {
            QList<AppFeature> features = co_await repository->getFeatures();
            emitState(state().copyWith(FeatureManagerStatus::ready, std::move(features)));
        } catch (...) {
            failed = std::current_exception();
        }
        if (failed)
            emitState(state().copyWith(FeatureManagerStatus::failure, std::nullopt, errorText(failed)));
    }
    // Runs on success, on failure and when loading was skipped. A path that missed it would leave
    // the count above zero, and add would drop every later start.
    --_startsPending;
}

QCoro::Task<> FeatureManagerBloc::toggle(FeatureToggleRequested event)
{
    const std::optional<AppFeature> current = state().feature(event.featureId);
    // Ends without a state change or a write.
    if (!current || current->alwaysEnabled)
        co_return;
    AppFeature next = *current;
    next.enabled = event.enabled;
    // Switching on a feature that is hidden everywhere would have no visible effect, so its
    // supported placements return to their defaults: books comes back on Today and Life. A feature
    // that is visible somewhere, or was already on, keeps its placements.
    if (event.enabled && !current->enabled && showsNowhere(*current)) {
        if (const std::optional<AppFeature> d = FeatureRegistry::byId(next.id)) {
            if (next.supportsToday)
                next.showInToday = d->showInToday;
            if (next.supportsQuickAdd)
                next.showInQuickAdd = d->showInQuickAdd;
            if (next.supportsLife)
                next.showInLife = d->showInLife;
        }
    }
    QCoro::Task<> saving = save(next);
    co_await saving;
    if (next.id == u"education"_s && !event.enabled) {
        QCoro::Task<> cancelling = cancelEducationReminders();
        co_await cancelling;
    }
}

QCoro::Task<> FeatureManagerBloc::changeVisibility(FeatureVisibilityChanged event)
{
    const std::optional<AppFeature> current = state().feature(event.featureId);
    if (!current || current->alwaysEnabled)
        co_return;
    AppFeature next = *current;
    // These conditions test whether the event carries a value, not what the value is. A field left
    // empty keeps the current choice, and a carried false does switch the placement off.
    if (event.showInToday)
        next.showInToday = *event.showInToday;
    if (event.showInQuickAdd)
        next.showInQuickAdd = *event.showInQuickAdd;
    if (event.showInLife)
        next.showInLife = *event.showInLife;
    if (event.pinnedInLife)
        next.pinnedInLife = *event.pinnedInLife;
    // True only for a carried false; an empty optional doesn't equal it. Coming after the pin
    // assignment, it wins even when the same event asks for a pin.
    if (event.showInLife == false)
        next.pinnedInLife = false;
    QCoro::Task<> saving = save(next);
    co_await saving;
}

QCoro::Task<> FeatureManagerBloc::save(AppFeature feature)
{
    const std::shared_ptr<FeatureRepository> repository = _repository;
    emitState(state().copyWith(FeatureManagerStatus::saving, std::nullopt, std::nullopt, true));
    std::exception_ptr failed;
    try {
        // The list takes what the repository returns, not what was sent, because saving may
        // correct the feature.
        const AppFeature stored = co_await repository->updateFeature(feature);
        // Read after the await, so the list is the one current at that moment and not a copy from
        // before the write.
        QList<AppFeature> features = state().features;
        for (AppFeature &f : features) {
            if (f.id == stored.id)
                f = stored;
        }
        emitState(state().copyWith(FeatureManagerStatus::ready, std::move(features)));
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed)
        emitState(state().copyWith(FeatureManagerStatus::failure, std::nullopt, errorText(failed)));
}

QCoro::Task<> FeatureManagerBloc::reset()
{
    const std::shared_ptr<FeatureRepository> repository = _repository;
    emitState(state().copyWith(FeatureManagerStatus::saving, std::nullopt, std::nullopt, true));
    // Filled inside the try and needed after it, hence declared outside.
    std::optional<QList<AppFeature>> features;
    std::exception_ptr failed;
    try {
        features = co_await repository->resetFeatures();
    } catch (...) {
        failed = std::current_exception();
    }
    if (failed) {
        emitState(state().copyWith(FeatureManagerStatus::failure, std::nullopt, errorText(failed)));
        co_return;
    }
    // Education is off by default, so a reset leaves its reminders without a purpose. They are
    // cancelled before ready is published, and a failed reset returns earlier and leaves them
    // alone.
    QCoro::Task<> cancelling = cancelEducationReminders();
    co_await cancelling;
    emitState(state().copyWith(FeatureManagerStatus::ready, std::move(features)));
}

QCoro::Task<> FeatureManagerBloc::cancelEducationReminders()
{
    const std::shared_ptr<NotificationScheduler> scheduler = _scheduler;
    if (!scheduler)
        co_return;
    // Cancelling is a best effort: an error ends here, so it can't turn a choice that is already
    // stored into a failure state.
    try {
        co_await scheduler->cancelAllEducationReminders();
    } catch (...) {
    }
}

} // namespace vevuvi
