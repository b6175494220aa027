/*
 * Turns weight events into stored changes, new states and reminder updates. add() hands each event
 * to a coroutine, which emits a loading or saving state, awaits the repository and then emits
 * ready or failure. Because handlers interleave at their awaits, each one copies the current state
 * afresh after waiting instead of reusing the copy it made before. Reminders are synced last, once
 * the new state is out, and their failures stay inside syncReminders().
 */
#include "features/weight/presentation/weight_bloc.h"

#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid_service.h"
#include "features/water_weight/presentation/kept_log.h"
#include "features/weight/domain/ports/weight_reminder_port.h"
#include "features/weight/domain/weight_repository.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString weightRefused = u"وزن باید بین ۲۰ تا ۴۰۰ کیلوگرم باشد."_s;
const QString entryFailed = u"ثبت وزن انجام نشد."_s;

// The ordering key that write() passes to placeKept: plain integer microseconds, so two entries
// compare by instant.
qint64 recordedAt(const WeightEntry &entry)
{
    return entry.recordedAt.microsecondsSinceEpoch();
}

} // namespace

WeightBloc::WeightBloc(Dependencies dependencies) : _d(std::move(dependencies)) {}

bool WeightBloc::isValidWeight(double kg)
{
    // Both bounds are inclusive: 20 and 400 pass, 19.9 and 400.1 do not. NaN and the infinities
    // are refused.
    return std::isfinite(kg) && kg >= 20 && kg <= 400;
}

std::optional<QString> WeightBloc::validate(const WeightSettings &s)
{
    // The two targets come as a pair or not at all. With this settled, the next check may test
    // only the minimum and still dereference both. An equal minimum and maximum is accepted.
    if (s.targetMinKg.has_value() != s.targetMaxKg.has_value())
        return u"برای محدوده هدف، حداقل و حداکثر وزن را با هم وارد کن."_s;
    if (s.targetMinKg
        && (!isValidWeight(*s.targetMinKg) || !isValidWeight(*s.targetMaxKg) || *s.targetMinKg > *s.targetMaxKg))
        return u"محدوده وزن هدف معتبر نیست."_s;
    // Written as a negated range so that NaN is refused too: every comparison with NaN is false,
    // which a plain "below 80 or above 250" would let through.
    if (s.heightCm && !(*s.heightCm >= 80 && *s.heightCm <= 250))
        return u"قد باید بین ۸۰ تا ۲۵۰ سانتی‌متر باشد."_s;
    if (s.reminderEveryDays < 1 || s.reminderEveryDays > 90)
        return u"فاصله یادآوری وزن باید بین ۱ تا ۹۰ روز باشد."_s;
    return std::nullopt;
}

std::optional<QString> WeightBloc::normalizeNote(const QString &note)
{
    QString trimmed = note.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (trimmed.size() > 300) {
        // A cut never leaves half a surrogate pair.
        qsizetype end = 300;
        // With an emoji at indexes 299 and 300, the unit at 299 is a high surrogate, so the note
        // is cut to 299 units rather than 300.
        if (trimmed.at(end - 1).isHighSurrogate())
            --end;
        trimmed.truncate(end);
    }
    return trimmed;
}

void WeightBloc::add(WeightEvent event)
{
    // Events that arrive after closing are dropped before any handler starts.
    if (isClosed())
        return;
    std::visit(
        [this](auto &e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, WeightStarted>) {
                spawnReported(start(e.selectedDate));
            } else if constexpr (std::is_same_v<E, WeightFeatureAvailabilityChanged>) {
                spawnReported(availability(e.enabled));
            } else if constexpr (std::is_same_v<E, WeightEntryAdded>) {
                if (!isValidWeight(e.weightKg))
                    return emitMessage(weightRefused);
                // The id is made here, before the store is asked, so the stored entry and the kept
                // one share it.
                WeightEntry entry{.id = _d.uuid->generateSortable(),
                                  .weightKg = e.weightKg,
                                  .recordedAt = e.recordedAt,
                                  .source = HealthRecordSource::manual,
                                  .note = normalizeNote(e.note)};
                // The tracker page compares this success text with its own copy to decide on the
                // haptic, so the two must stay identical.
                spawnReported(write(std::move(entry), {}, true, u"وزن ثبت شد."_s, entryFailed));
            } else if constexpr (std::is_same_v<E, WeightEntryUpdated>) {
                if (!isValidWeight(e.weightKg))
                    return emitMessage(weightRefused);
                // The id and source come from the event, so an edit replaces the same entry and
                // keeps where it came from.
                WeightEntry entry{.id = e.id,
                                  .weightKg = e.weightKg,
                                  .recordedAt = e.recordedAt,
                                  .source = e.source,
                                  .note = normalizeNote(e.note)};
                spawnReported(write(std::move(entry), {}, false, u"رکورد وزن ویرایش شد."_s, entryFailed));
            } else if constexpr (std::is_same_v<E, WeightEntryDeleted>) {
                spawnReported(write(std::nullopt, e.id, false, u"رکورد وزن حذف شد."_s, u"حذف رکورد وزن انجام نشد."_s));
            } else {
                spawnReported(changeSettings(e.settings));
            }
        },
        event);
}

void WeightBloc::emitMessage(QString message)
{
    // Only status and message change; the entries and settings carry over, so a refused input
    // loses nothing on screen.
    WeightMachineState next = state();
    next.status = WeightStatus::ready;
    next.message = std::move(message);
    emitState(std::move(next));
}

QCoro::Task<void> WeightBloc::syncReminders(QList<WeightEntry> entries, WeightSettings settings)
{
    try {
        // The flag is read here, at call time. When it is off, the call cancels the reminder
        // instead of planning one, so callers need not check it first.
        if (!state().featureEnabled) {
            QCoro::Task<void> cancelled = _d.reminders->cancelReminder();
            co_await std::move(cancelled);
            co_return;
        }
        // The list is oldest first, so its last element is the latest weigh-in; an empty list
        // passes none.
        std::optional<WeightEntry> latest = entries.isEmpty() ? std::nullopt : std::optional(entries.last());
        QCoro::Task<void> synced = _d.reminders->syncReminder(std::move(latest), _d.clock->now(), settings);
        co_await std::move(synced);
    } catch (...) {
        // Best effort: reminders never change the state.
    }
}

QCoro::Task<void> WeightBloc::start(std::optional<DateTime> date)
{
    // This guard works because the loading status is emitted below before the first await, so a
    // second start already sees it.
    if (state().status == WeightStatus::loading)
        co_return;
    // Holds the machine alive until the coroutine ends, even if its last outside owner lets go
    // during an await. The machine must therefore be owned by a shared_ptr.
    const auto keep = shared_from_this();
    WeightMachineState loading = state();
    loading.status = WeightStatus::loading;
    loading.selectedDate = date.value_or(_d.clock->now());
    loading.message.reset();
    emitState(std::move(loading));
    try {
        QCoro::Task<WeightSettings> readingSettings = _d.repository->getSettings();
        WeightSettings settings = co_await std::move(readingSettings);
        QCoro::Task<QList<WeightEntry>> readingEntries = _d.repository->getEntries();
        QList<WeightEntry> entries = co_await std::move(readingEntries);
        // Copied again because other handlers may have emitted during the two reads; reusing the
        // earlier copy would undo their changes.
        WeightMachineState ready = state();
        ready.status = WeightStatus::ready;
        ready.weightSettings = settings;
        ready.weightEntries = entries;
        emitState(std::move(ready));
        if (state().featureEnabled) {
            QCoro::Task<void> synced = syncReminders(std::move(entries), std::move(settings));
            co_await std::move(synced);
        }
    } catch (...) {
        // Entries and settings from an earlier load stay in the state, so a failed reload does not
        // empty the views.
        WeightMachineState failed = state();
        failed.status = WeightStatus::failure;
        failed.message = u"اطلاعات وزن بارگذاری نشد."_s;
        emitState(std::move(failed));
    }
}

QCoro::Task<void> WeightBloc::availability(bool enabled)
{
    const auto keep = shared_from_this();
    if (enabled) {
        WeightMachineState next = state();
        // The flag is set before the load is requested, because start() syncs reminders only while
        // it is on.
        next.featureEnabled = true;
        next.message.reset();
        emitState(std::move(next));
        add(WeightStarted{_d.clock->now()});
        co_return;
    }
    // A failed cancel is swallowed so that the feature still ends up switched off in the state.
    try {
        QCoro::Task<void> cancelled = _d.reminders->cancelReminder();
        co_await std::move(cancelled);
    } catch (...) {
    }
    WeightMachineState next = state();
    next.featureEnabled = false;
    next.message.reset();
    emitState(std::move(next));
}

// A value in saving means store it; without one, deletingId names the entry to delete. isNew
// matters only when saving.
QCoro::Task<void> WeightBloc::write(std::optional<WeightEntry> saving, QString deletingId, bool isNew, QString success,
                                    QString failure)
{
    const auto keep = shared_from_this();
    WeightMachineState busy = state();
    busy.status = WeightStatus::saving;
    busy.message.reset();
    emitState(std::move(busy));
    try {
        if (saving) {
            QCoro::Task<void> saved = _d.repository->saveEntry(*saving);
            co_await std::move(saved);
        } else {
            QCoro::Task<void> deleted = _d.repository->deleteEntry(deletingId);
            co_await std::move(deleted);
        }
        // The kept entries move only the written one.
        WeightMachineState ready = state();
        if (saving)
            placeKept(ready.weightEntries, *saving, !isNew, recordedAt);
        else
            dropKept(ready.weightEntries, deletingId);
        ready.status = WeightStatus::ready;
        ready.message = success;
        emitState(std::move(ready));
    } catch (...) {
        WeightMachineState failed = state();
        failed.status = WeightStatus::failure;
        failed.message = failure;
        emitState(std::move(failed));
        co_return;
    }
    // Reached only after a successful write, since the catch returns. The entries passed on
    // already include the change.
    if (state().featureEnabled) {
        QCoro::Task<void> synced = syncReminders(state().weightEntries, state().weightSettings);
        co_await std::move(synced);
    }
}

QCoro::Task<void> WeightBloc::changeSettings(WeightSettings settings)
{
    // Checked before the saving status is emitted, so refused settings never reach the repository.
    if (const std::optional<QString> refused = validate(settings)) {
        emitMessage(*refused);
        co_return;
    }
    const auto keep = shared_from_this();
    WeightMachineState busy = state();
    busy.status = WeightStatus::saving;
    busy.message.reset();
    emitState(std::move(busy));
    try {
        QCoro::Task<void> saved = _d.repository->saveSettings(settings);
        co_await std::move(saved);
        WeightMachineState ready = state();
        ready.status = WeightStatus::ready;
        ready.weightSettings = settings;
        ready.message = u"تنظیمات وزن ذخیره شد."_s;
        emitState(std::move(ready));
    } catch (...) {
        WeightMachineState failed = state();
        failed.status = WeightStatus::failure;
        failed.message = u"تنظیمات وزن ذخیره نشد."_s;
        emitState(std::move(failed));
        co_return;
    }
    // No check of the feature flag is needed here: syncReminders() reads it and cancels when it is
    // off.
    QCoro::Task<void> synced = syncReminders(state().weightEntries, settings);
    co_await std::move(synced);
}

} // namespace vevuvi
