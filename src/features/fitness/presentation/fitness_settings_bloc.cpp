/*
 * Turns the events of the fitness settings screen into stored settings and emitted states. A start
 * loads the settings and routines and passes them to the reminder sync and the step counter; later
 * changes edit a copy of the loaded settings, store it and emit it only once the store has
 * succeeded. The status in the state doubles as the lock: while it is loading or saving, changes
 * return without effect. A start must therefore succeed before any change can be made.
 */
#include "features/fitness/presentation/fitness_settings_bloc.h"

#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "features/fitness/domain/services/routine_reminder_sync.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// In concurrent mode one handler can begin while another is suspended, so the changes rely on
// busy() and not on the event queue to keep apart.
FitnessSettingsBloc::FitnessSettingsBloc(Dependencies dependencies)
    : Bloc(FitnessSettingsState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

FitnessSettingsBloc::~FitnessSettingsBloc() = default;

QCoro::Task<> FitnessSettingsBloc::onEvent(Event event)
{
    if (auto *e = std::get_if<FitnessSettingsStarted>(&event)) {
        co_await started(e->userKey);
    } else if (auto *e = std::get_if<FitnessRoutineReminderToggled>(&event)) {
        const bool on = e->enabled;
        // The flag is copied into the lambda, so the change does not depend on the event. Only
        // this switch passes save() a message; the others pass none and finish silently.
        co_await save([on](FitnessSettings &s) { s.routineReminderEnabled = on; },
                      on ? u"یادآوری برنامه‌های زمان‌بندی‌شده فعال شد."_s
                         : u"یادآوری برنامه‌ها خاموش شد."_s);
    } else if (auto *e = std::get_if<FitnessRoutineReminderMinutesChanged>(&event)) {
        const int minutes = e->minutes;
        co_await save([minutes](FitnessSettings &s) { s.routineReminderMinutesBefore = minutes; }, std::nullopt);
    } else if (auto *e = std::get_if<FitnessNotificationPrivacyChanged>(&event)) {
        const bool hide = e->hideContent;
        co_await save([hide](FitnessSettings &s) { s.hideNotificationContent = hide; }, std::nullopt);
    } else if (auto *e = std::get_if<FitnessStepCountNotificationToggled>(&event)) {
        co_await stepCountNotificationToggled(e->enabled);
    } else if (auto *e = std::get_if<FitnessExportNotesChanged>(&event)) {
        const bool include = e->includeNotes;
        co_await save([include](FitnessSettings &s) { s.includeNotesInExport = include; }, std::nullopt);
    } else if (std::holds_alternative<FitnessExportRequested>(event)) {
        // This build has no export: nothing runs and nothing stays disabled.
        FitnessSettingsState next = state();
        next.exportLoading = false;
        emitState(std::move(next));
    } else if (std::holds_alternative<FitnessSettingsMessageConsumed>(event)) {
        // Clears both texts but keeps messageToken, so the next message still gets a number higher
        // than the last one shown.
        FitnessSettingsState next = state();
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    }
}

// Keeps the settings and routines already in the state. The failure status does not count as busy,
// so after a failed save the user can try again at once; after a failed first start there are
// still no settings, and save() keeps returning early.
void FitnessSettingsBloc::failure(const QString &text)
{
    FitnessSettingsState next = state();
    next.status = FitnessSettingsStatus::failure;
    next.errorMessage = text;
    next.message.reset();
    ++next.messageToken;
    emitState(std::move(next));
}

// Reminders are secondary to the settings: an error here is swallowed, so it cannot turn a
// finished load or save into a failure.
QCoro::Task<> FitnessSettingsBloc::syncReminders(FitnessSettings settings, QList<Routine> routines)
{
    if (!_d.reminders)
        co_return;
    try {
        // Copied before the call because settings is moved in the same argument list, and the
        // order in which arguments are evaluated is not fixed.
        const QString userId = settings.userId;
        co_await _d.reminders->sync(_d.clock->now(), std::move(routines), std::move(settings), userId);
    } catch (...) {
    }
}

// Hands over the goal first and the switch second, the order stepCountNotificationToggled() uses
// too. Errors are swallowed, so a start still reaches ready without the notification.
QCoro::Task<> FitnessSettingsBloc::syncStepCounterNotification(FitnessSettings settings)
{
    if (!_d.stepCounter)
        co_return;
    try {
        co_await _d.stepCounter->setStepNotificationGoal(settings.personalStepGoal);
        co_await _d.stepCounter->setStepCountNotificationEnabled(settings.showStepCountNotification);
    } catch (...) {
    }
}

QCoro::Task<> FitnessSettingsBloc::started(QString userId)
{
    userId = userId.trimmed();
    if (userId.isEmpty())
        co_return;
    {
        // Emitting loading before the first co_await makes busy() true, which holds off changes
        // until the settings have arrived.
        FitnessSettingsState next = state();
        next.status = FitnessSettingsStatus::loading;
        next.userId = userId;
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        const FitnessSettings settings = co_await _d.ensureFitnessSettings->call(userId);
        const QList<Routine> routines = co_await _d.getRoutines->call(userId);
        // Both syncs are awaited before ready is emitted, so changes stay blocked until they end.
        co_await syncReminders(settings, routines);
        co_await syncStepCounterNotification(settings);
        if (isClosed())
            co_return;
        FitnessSettingsState next = state();
        next.status = FitnessSettingsStatus::ready;
        next.settings = settings;
        next.routines = routines;
        next.errorMessage.reset();
        emitState(std::move(next));
    } catch (...) {
        failure(u"تنظیمات فعالیت بدنی بارگذاری نشد."_s);
    }
}

// Runs one change through a fixed sequence: edit a copy, stamp it, validate it, store it, sync the
// reminders, emit ready. A missing message also clears the one shown before.
QCoro::Task<> FitnessSettingsBloc::save(std::function<void(FitnessSettings &)> change, std::optional<QString> message)
{
    // With two quick toggles, the first emits saving before it suspends, so the second finds
    // busy() true and is dropped, not queued.
    if (!state().settings || state().busy())
        co_return;
    {
        FitnessSettingsState next = state();
        next.status = FitnessSettingsStatus::saving;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        // The edit works on a copy, so if validation or storing throws, the state still holds the
        // old values.
        FitnessSettings changed = *state().settings;
        change(changed);
        changed.updatedAt = _d.clock->now();
        changed = changed.validated();
        co_await _d.saveFitnessSettings->call(changed);
        // Runs after the store, so reminders are never synced from settings that failed to save.
        // The routines are those read at the last start.
        co_await syncReminders(changed, state().routines);
        if (isClosed())
            co_return;
        FitnessSettingsState next = state();
        next.status = FitnessSettingsStatus::ready;
        next.settings = changed;
        next.message = message;
        // The token counts messages, so a silent save leaves it unchanged.
        if (message)
            ++next.messageToken;
        emitState(std::move(next));
    } catch (...) {
        failure(u"ذخیره تنظیمات انجام نشد."_s);
    }
}

// Unlike save(), this may need the notification permission first, and it applies the result to the
// step counter instead of the reminders. Turning the switch off never asks for permission.
QCoro::Task<> FitnessSettingsBloc::stepCountNotificationToggled(bool enabled)
{
    if (!state().settings || state().busy())
        co_return;
    if (enabled && _d.notificationPermission) {
        const PermissionResult result = co_await _d.notificationPermission->request();
        if (isClosed())
            co_return;
        const AppPermissionStatus s = result.status;
        // Limited and provisional grants are enough, and so is a platform that requires no
        // permission.
        const bool granted = s == AppPermissionStatus::granted || s == AppPermissionStatus::limited
                             || s == AppPermissionStatus::provisional || s == AppPermissionStatus::notRequired;
        if (!granted) {
            // A refusal stores nothing, so the switch keeps its previous value. The text depends
            // on the status: permanently denied or restricted points to the device settings, any
            // other refusal only says that permission is needed.
            FitnessSettingsState next = state();
            next.status = FitnessSettingsStatus::ready;
            next.message =
                s == AppPermissionStatus::permanentlyDenied || s == AppPermissionStatus::restricted
                    ? u"برای نمایش اعلان ثابت گام‌ها، اجازه اعلان را از تنظیمات دستگاه فعال کن."_s
                    : u"برای نمایش اعلان ثابت گام‌ها، اجازه اعلان لازم است."_s;
            ++next.messageToken;
            emitState(std::move(next));
            co_return;
        }
    }
    {
        FitnessSettingsState next = state();
        next.status = FitnessSettingsStatus::saving;
        next.errorMessage.reset();
        emitState(std::move(next));
    }
    try {
        FitnessSettings changed = *state().settings;
        changed.showStepCountNotification = enabled;
        changed.updatedAt = _d.clock->now();
        co_await _d.saveFitnessSettings->call(changed);
        if (_d.stepCounter) {
            // The counter is told only after the store succeeded, goal before switch.
            co_await _d.stepCounter->setStepNotificationGoal(changed.personalStepGoal);
            co_await _d.stepCounter->setStepCountNotificationEnabled(enabled);
        }
        if (isClosed())
            co_return;
        FitnessSettingsState next = state();
        next.status = FitnessSettingsStatus::ready;
        next.settings = changed;
        next.message = enabled
                           ? u"تعداد گام‌ها در اعلان ثابت نمایش داده می‌شود."_s
                           : u"نمایش تعداد گام در اعلان ثابت خاموش شد."_s;
        ++next.messageToken;
        emitState(std::move(next));
    } catch (...) {
        failure(u"تغییر اعلان ثابت گام‌ها انجام نشد."_s);
    }
}

} // namespace vevuvi
