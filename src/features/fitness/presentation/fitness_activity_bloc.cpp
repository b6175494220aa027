/*
 * Keeps one user's list of activities and carries out the requests to create, change, delete and
 * undo. `onEvent` hands each event to a coroutine; the four changes show the saving status, call a
 * use case, then let `patch` put the single stored activity into the list, falling back to
 * `reload`. The list stays in the order of `listedBefore`, on which the binary searches depend.
 * Events may overlap at an await, so handlers copy what they need beforehand and afterwards check
 * `isClosed` and read `state()` afresh. Exceptions from a change end in `fail`, which keeps the
 * list and the undo.
 */
#include "features/fitness/presentation/fitness_activity_bloc.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Text of nothing but spaces counts as absent: "  run " gives "run", "   " gives no value.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// The start belongs to the range and the end does not, so an activity that begins exactly where
// two adjoining ranges meet is counted once.
bool inHalfOpen(const DateTime &t, const DateTime &start, const DateTime &end)
{
    return !t.isBefore(start) && t.isBefore(end);
}

// Builds the complete record from the form. The caller supplies id and time, so both timestamps
// are equal on a new activity, and `validated()` runs last, once all the fields are set.
FitnessActivity newActivity(const FitnessActivityInput &in, const QString &id, const QString &userId,
                            const DateTime &now)
{
    FitnessActivity activity;
    activity.id = id;
    activity.userId = userId;
    activity.type = in.type;
    activity.title = trimmedOrNone(in.title);
    // A label typed for another type is dropped; it has a meaning only for `other`.
    if (in.type == FitnessActivityType::other)
        activity.customTypeLabel = trimmedOrNone(in.customTypeLabel);
    activity.startedAt = in.startedAt;
    activity.duration = in.duration;
    activity.distanceMeters = in.distanceMeters;
    activity.intensity = in.intensity;
    activity.source = FitnessRecordSource::manual;
    activity.note = in.note.trimmed();
    activity.createdAt = now;
    activity.updatedAt = now;
    return activity.validated();
}

FitnessActivity changedActivity(const FitnessActivity &found, const FitnessActivityInput &in, const DateTime &now)
{
    // In a patch an empty optional does not erase anything, so emptying a field needs its `clear`
    // flag. Id, user and creation time are not in the patch.
    FitnessActivityPatch patch;
    patch.type = in.type;
    patch.title = trimmedOrNone(in.title);
    // A blank title in the form therefore removes the stored one: "  " trims to no value and sets
    // the flag.
    patch.clearTitle = !patch.title;
    // A blank label of an other activity keeps the stored one.
    if (in.type == FitnessActivityType::other)
        patch.customTypeLabel = trimmedOrNone(in.customTypeLabel);
    else
        patch.clearCustomTypeLabel = true;
    patch.distanceMeters = in.distanceMeters;
    patch.clearDistanceMeters = !in.distanceMeters;
    patch.startedAt = in.startedAt;
    patch.duration = in.duration;
    patch.intensity = in.intensity;
    patch.note = in.note.trimmed();
    patch.source = FitnessRecordSource::manual;
    patch.updatedAt = now;
    return found.copyWith(patch);
}

// The order of a read: the newest start first, equal starts by id (the store's key order).
bool listedBefore(const FitnessActivity &a, const FitnessActivity &b)
{
    // Equal moments must fall through to the id. Without that tie-break two activities with the
    // same start would have no fixed order and `listedAt` could miss one.
    if (!a.startedAt.isAtSameMomentAs(b.startedAt))
        return b.startedAt.isBefore(a.startedAt);
    return a.id < b.id;
}

// Where `likely` stands in `list` when it is listed as it is; -1 otherwise.
qsizetype listedAt(const QList<FitnessActivity> &list, const FitnessActivity &likely)
{
    // A binary search, so `list` must already be sorted by `listedBefore`. It finds the entry only
    // if start and id both match: with starts 10:00, 09:00 and 08:00, the 09:00 activity gives 1,
    // but the same id with its start changed to 11:00 gives -1.
    const auto at = std::lower_bound(list.cbegin(), list.cend(), likely, &listedBefore);
    return at != list.cend() && at->id == likely.id ? at - list.cbegin() : -1;
}

// Drops the activity with `id` from `list` and puts `stored` in its place in the order. It is
// looked for where `stored` or `listed` (a form the list may hold) stands, and with `listed`
// given, by a scan when neither stands there; a new activity is not looked for further.
void placeActivity(QList<FitnessActivity> &list, const QString &id, const std::optional<FitnessActivity> &stored,
                   const std::optional<FitnessActivity> &listed)
{
    qsizetype index = listed ? listedAt(list, *listed) : -1;
    // For a new activity this catches a reload that already brought it in meanwhile; inserting
    // without looking would list it twice.
    if (index < 0 && stored)
        index = listedAt(list, *stored);
    // The slow path, for an entry whose start was changed since `listed` was taken.
    if (index < 0 && listed) {
        const auto found =
            std::find_if(list.cbegin(), list.cend(), [&](const FitnessActivity &a) { return a.id == id; });
        if (found != list.cend())
            index = found - list.cbegin();
    }
    // Removal comes before the insertion search so that the old entry cannot linger beside the new
    // one. For a start moved from 09:00 to 11:00 in the list 10:00, 09:00, 08:00, index 1 is
    // removed and the activity goes in at 0. Without `stored` the work ends here, which is a
    // deletion.
    if (index >= 0)
        list.removeAt(index);
    if (stored) {
        const auto at = std::upper_bound(list.cbegin(), list.cend(), *stored, &listedBefore);
        list.insert(at - list.cbegin(), *stored);
    }
}

} // namespace

QList<FitnessActivity> FitnessActivityState::activitiesForDay(const DateTime &day) const
{
    QList<FitnessActivity> result;
    for (const FitnessActivity &a : activities) {
        // Compares calendar fields, so the time of day in `day` does not matter. The result keeps
        // the list's order.
        if (a.startedAt.year() == day.year() && a.startedAt.month() == day.month() && a.startedAt.day() == day.day())
            result.append(a);
    }
    return result;
}

Duration FitnessActivityState::durationInRange(const DateTime &start, const DateTime &end) const
{
    Duration total{0};
    for (const FitnessActivity &a : activities) {
        // The start alone decides, and the duration counts in full: an hour begun at 23:30 adds 60
        // minutes to a range that ends at midnight.
        if (inHalfOpen(a.startedAt, start, end))
            total += a.duration;
    }
    return total;
}

int FitnessActivityState::activeDaysInRange(const DateTime &start, const DateTime &end) const
{
    QSet<QString> days;
    for (const FitnessActivity &a : activities) {
        // The set keeps one key per calendar day, however many activities it has. The dashes keep
        // keys apart: month 1, day 11 and month 11, day 1 would otherwise both read 111.
        if (inHalfOpen(a.startedAt, start, end))
            days.insert(u"%1-%2-%3"_s.arg(a.startedAt.year()).arg(a.startedAt.month()).arg(a.startedAt.day()));
    }
    return int(days.size());
}

FitnessActivityBloc::FitnessActivityBloc(Dependencies dependencies)
    : Bloc(FitnessActivityState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
}

void FitnessActivityBloc::validate(const FitnessActivityInput &input, const DateTime &now)
{
    // Exactly 24 hours passes. The errors thrown here are caught in `create` and `update`, which
    // show their own message instead.
    if (input.duration <= Duration{0} || input.duration > 24h)
        throw ArgumentError(u"Must be above zero and at most 24 hours."_s, u"duration"_s);
    // At 12:00 a start of 12:05 is accepted and one a second later is refused.
    if (input.startedAt.isAfter(now.add(300s)))
        throw ArgumentError(u"Cannot be more than five minutes ahead."_s, u"startedAt"_s);
    // The finite test is needed besides the sign test, because NaN compared with 0 is false and
    // would slip through.
    if (input.distanceMeters && (!std::isfinite(*input.distanceMeters) || *input.distanceMeters < 0))
        throw ArgumentError(u"Must be finite and not negative."_s, u"distanceMeters"_s);
}

QCoro::Task<> FitnessActivityBloc::onEvent(Event event)
{
    if (auto *e = std::get_if<FitnessActivityStarted>(&event)) {
        const QString userId = e->userKey;
        co_await started(userId);
        co_return;
    }
    if (auto *e = std::get_if<FitnessActivityCreateRequested>(&event)) {
        FitnessActivityCreateRequested request = *e;
        co_await create(std::move(request));
        co_return;
    }
    if (auto *e = std::get_if<FitnessActivityUpdateRequested>(&event)) {
        FitnessActivityUpdateRequested request = *e;
        co_await update(std::move(request));
        co_return;
    }
    if (auto *e = std::get_if<FitnessActivityDeleteRequested>(&event)) {
        const QString id = e->id;
        co_await remove(id);
        co_return;
    }
    if (std::holds_alternative<FitnessActivityUndoRequested>(event)) {
        co_await undo();
        co_return;
    }
    // What is left is a request to dismiss the message. Only a failure turns into ready; a running
    // save keeps its status.
    FitnessActivityState next = state();
    if (next.status == FitnessActivityStatus::failure)
        next.status = FitnessActivityStatus::ready;
    next.message.reset();
    next.errorMessage.reset();
    emitState(std::move(next));
}

// Returns a copy, so the caller still holds the earlier form after the list has changed during an
// await.
std::optional<FitnessActivity> FitnessActivityBloc::find(const QString &id) const
{
    for (const FitnessActivity &a : state().activities) {
        if (a.id == id)
            return a;
    }
    return std::nullopt;
}

void FitnessActivityBloc::emitSaving(bool clearUndo)
{
    FitnessActivityState next = state();
    next.status = FitnessActivityStatus::saving;
    next.lastAction = FitnessActivityLastAction::none;
    next.message.reset();
    next.errorMessage.reset();
    // A new change gives up the previous undo at once. `undo` itself passes false, so a failed
    // attempt leaves the offer standing.
    if (clearUndo)
        next.undo.reset();
    emitState(std::move(next));
}

void FitnessActivityBloc::fail(const QString &message, std::optional<QString> requestId)
{
    if (isClosed())
        return;
    FitnessActivityState next = state();
    next.status = FitnessActivityStatus::failure;
    next.errorMessage = message;
    next.message.reset();
    // The rising token tells two failures with the same text apart.
    next.messageToken += 1;
    if (requestId)
        next.failedRequestId = requestId;
    emitState(std::move(next));
}

QCoro::Task<> FitnessActivityBloc::reload(ReloadOutcome outcome)
{
    // The local copy of the pointer keeps the use case alive while its task is suspended.
    const auto get = _d.getActivities;
    QList<FitnessActivity> activities = co_await get->call(state().userId);
    if (isClosed())
        co_return;
    FitnessActivityState next = state();
    next.activities = std::move(activities);
    showDone(next, std::move(outcome));
    emitState(std::move(next));
}

QCoro::Task<> FitnessActivityBloc::patch(ReloadOutcome outcome, QString userId, QString id, bool removed,
                                         std::optional<FitnessActivity> listed)
{
    std::optional<FitnessActivity> stored;
    // A deleted activity has nothing to read back. For another user than the one shown the read is
    // skipped too, since the list is reloaded below.
    if (!removed && state().userId == userId) {
        const auto get = _d.getActivities;
        QCoro::Task<std::optional<FitnessActivity>> read = get->byId(userId, id);
        stored = co_await std::move(read);
        if (isClosed())
            co_return;
    }
    // The user is compared again because it can change during the read. An activity missing from
    // the store also leads to a full reload, as the list no longer matches it.
    if (state().userId != userId || (!removed && !stored)) {
        co_await reload(std::move(outcome));
        co_return;
    }
    // In place: the kept list is not copied for one activity.
    changeState([&](FitnessActivityState &next) {
        placeActivity(next.activities, id, stored, listed);
        showDone(next, std::move(outcome));
    });
}

void FitnessActivityBloc::showDone(FitnessActivityState &state, ReloadOutcome outcome)
{
    state.status = FitnessActivityStatus::ready;
    state.lastAction = outcome.action;
    // Replaces the undo even when the outcome has none, so an undone change cannot be undone
    // again.
    state.undo = std::move(outcome.undo);
    state.message = std::move(outcome.message);
    state.errorMessage.reset();
    state.messageToken += 1;
    if (outcome.requestId)
        state.completedRequestId = outcome.requestId;
}

QCoro::Task<> FitnessActivityBloc::started(QString userId)
{
    const QString user = userId.trimmed();
    if (user.isEmpty()) {
        fail(u"شناسه حساب برای فعالیت بدنی در دسترس نیست."_s);
        co_return;
    }
    const auto get = _d.getActivities;
    const bool saving = state().status == FitnessActivityStatus::saving;
    // The user and the loading status are shown before the read, so a save ending meanwhile
    // compares against the new user in `patch`. While a save runs this step is skipped.
    if (!saving) {
        FitnessActivityState loading = state();
        loading.status = FitnessActivityStatus::loading;
        loading.userId = user;
        loading.lastAction = FitnessActivityLastAction::none;
        loading.message.reset();
        loading.errorMessage.reset();
        loading.undo.reset();
        emitState(std::move(loading));
    }
    try {
        QList<FitnessActivity> activities = co_await get->call(user);
        if (isClosed())
            co_return;
        FitnessActivityState next = state();
        next.userId = user;
        next.activities = std::move(activities);
        // A save still running keeps its status, message and undo; it reloads when it ends.
        if (next.status != FitnessActivityStatus::saving) {
            next.status = FitnessActivityStatus::ready;
            next.errorMessage.reset();
        }
        emitState(std::move(next));
    } catch (...) {
        if (state().status != FitnessActivityStatus::saving)
            fail(u"فعالیت‌ها بارگذاری نشدند."_s);
    }
}

QCoro::Task<> FitnessActivityBloc::create(FitnessActivityCreateRequested request)
{
    // Without a user the request is dropped silently, with no failure shown.
    if (state().userId.isEmpty())
        co_return;
    const Dependencies d = _d;
    emitSaving(true);
    try {
        const DateTime now = d.clock->now();
        // Validation sits inside the `try` so that bad input ends in `fail` with the request's id,
        // like a failed write.
        validate(request.input, now);
        const FitnessActivity activity = newActivity(request.input, d.uuid->generateSortable(), state().userId, now);
        co_await d.saveActivity->call(activity);
        if (isClosed())
            co_return;
        ReloadOutcome done{FitnessActivityLastAction::created, u"فعالیت ثبت شد."_s,
                           FitnessActivityUndo{FitnessActivityUndoKind::removeCreated, activity}, request.requestId};
        QCoro::Task<> patching = patch(std::move(done), activity.userId, activity.id, false, std::nullopt);
        co_await std::move(patching);
    } catch (...) {
        fail(u"ثبت فعالیت ناموفق بود. اطلاعات واردشده را بررسی کنید."_s, request.requestId);
    }
}

QCoro::Task<> FitnessActivityBloc::update(FitnessActivityUpdateRequested request)
{
    // Looked up before the saving status is shown. The old form is used twice: as the undo and as
    // the hint for where the entry stands in the list.
    const auto found = find(request.id);
    if (!found) {
        fail(u"فعالیت موردنظر پیدا نشد."_s, request.requestId);
        co_return;
    }
    const Dependencies d = _d;
    emitSaving(true);
    try {
        const DateTime now = d.clock->now();
        validate(request.input, now);
        const FitnessActivity changed = changedActivity(*found, request.input, now);
        co_await d.saveActivity->call(changed);
        if (isClosed())
            co_return;
        ReloadOutcome done{FitnessActivityLastAction::updated, u"تغییرات فعالیت ذخیره شد."_s,
                           FitnessActivityUndo{FitnessActivityUndoKind::restorePrevious, *found}, request.requestId};
        QCoro::Task<> patching = patch(std::move(done), changed.userId, changed.id, false, *found);
        co_await std::move(patching);
    } catch (...) {
        fail(u"ویرایش فعالیت ناموفق بود."_s, request.requestId);
    }
}

QCoro::Task<> FitnessActivityBloc::remove(QString id)
{
    const auto found = find(id);
    if (!found)
        co_return;
    const Dependencies d = _d;
    // Held from before the delete, so that `patch` can notice a change of user during it.
    const QString userId = state().userId;
    emitSaving(true);
    try {
        co_await d.deleteActivity->call(userId, found->id);
        if (isClosed())
            co_return;
        ReloadOutcome done{FitnessActivityLastAction::deleted, u"فعالیت حذف شد."_s,
                           FitnessActivityUndo{FitnessActivityUndoKind::restoreDeleted, *found}, std::nullopt};
        QCoro::Task<> patching = patch(std::move(done), userId, found->id, true, *found);
        co_await std::move(patching);
    } catch (...) {
        fail(u"حذف فعالیت ناموفق بود."_s);
    }
}

QCoro::Task<> FitnessActivityBloc::undo()
{
    const auto held = state().undo;
    if (!held || state().userId.isEmpty())
        co_return;
    const Dependencies d = _d;
    const QString userId = state().userId;
    // Undoing a creation deletes the activity; undoing an edit or a deletion saves the held
    // earlier form again.
    const bool removing = held->kind == FitnessActivityUndoKind::removeCreated;
    emitSaving(false);
    try {
        if (removing)
            co_await d.deleteActivity->call(userId, held->activity.id);
        else
            co_await d.saveActivity->call(held->activity);
        if (isClosed())
            co_return;
        ReloadOutcome done{FitnessActivityLastAction::undone, u"تغییر قبلی برگردانده شد."_s, std::nullopt,
                           std::nullopt};
        // The held form also serves as the place to look. After an edit that moved the start, the
        // list holds the newer form elsewhere, so both searches miss and the scan by id finds it.
        // After a deletion nothing is found and the activity is simply inserted.
        QCoro::Task<> patching = patch(std::move(done), removing ? userId : held->activity.userId, held->activity.id,
                                       removing, held->activity);
        co_await std::move(patching);
    } catch (...) {
        fail(u"بازگردانی تغییر ناموفق بود."_s);
    }
}

} // namespace vevuvi
