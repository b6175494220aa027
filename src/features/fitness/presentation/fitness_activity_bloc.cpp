#include "features/fitness/presentation/fitness_activity_bloc.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/save_activity.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

bool inHalfOpen(const DateTime &t, const DateTime &start, const DateTime &end)
{
    return !t.isBefore(start) && t.isBefore(end);
}

} // namespace

QList<FitnessActivity> FitnessActivityState::activitiesForDay(const DateTime &day) const
{
    QList<FitnessActivity> result;
    for (const FitnessActivity &a : activities) {
        if (a.startedAt.year() == day.year() && a.startedAt.month() == day.month() && a.startedAt.day() == day.day())
            result.append(a);
    }
    return result;
}

Duration FitnessActivityState::durationInRange(const DateTime &start, const DateTime &end) const
{
    Duration total{0};
    for (const FitnessActivity &a : activities) {
        if (inHalfOpen(a.startedAt, start, end))
            total += a.duration;
    }
    return total;
}

int FitnessActivityState::activeDaysInRange(const DateTime &start, const DateTime &end) const
{
    QSet<QString> days;
    for (const FitnessActivity &a : activities) {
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
    if (input.duration <= Duration{0} || input.duration > 24h)
        throw ArgumentError(u"Must be above zero and at most 24 hours."_s, u"duration"_s);
    if (input.startedAt.isAfter(now.add(300s)))
        throw ArgumentError(u"Cannot be more than five minutes ahead."_s, u"startedAt"_s);
    if (input.distanceMeters && (!std::isfinite(*input.distanceMeters) || *input.distanceMeters < 0))
        throw ArgumentError(u"Must be finite and not negative."_s, u"distanceMeters"_s);
}

QCoro::Task<> FitnessActivityBloc::onEvent(Event event)
{
    if (auto *e = std::get_if<FitnessActivityStarted>(&event))
        co_await started(e->userKey);
    else if (auto *e = std::get_if<FitnessActivityCreateRequested>(&event))
        co_await create(std::move(*e));
    else if (auto *e = std::get_if<FitnessActivityUpdateRequested>(&event))
        co_await update(std::move(*e));
    else if (auto *e = std::get_if<FitnessActivityDeleteRequested>(&event))
        co_await remove(e->id);
    else if (std::holds_alternative<FitnessActivityUndoRequested>(event))
        co_await undo();
    else {
        FitnessActivityState next = state();
        if (next.status == FitnessActivityStatus::failure)
            next.status = FitnessActivityStatus::ready;
        next.message.reset();
        next.errorMessage.reset();
        emitState(std::move(next));
    }
}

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
    next.messageToken += 1;
    if (requestId)
        next.failedRequestId = requestId;
    emitState(std::move(next));
}

QCoro::Task<> FitnessActivityBloc::reload(FitnessActivityLastAction action, QString message,
                                          std::optional<FitnessActivityUndo> undo, std::optional<QString> requestId)
{
    const auto get = _d.getActivities;
    QList<FitnessActivity> activities = co_await get->call(state().userId);
    if (isClosed())
        co_return;
    FitnessActivityState next = state();
    next.status = FitnessActivityStatus::ready;
    next.activities = std::move(activities);
    next.lastAction = action;
    next.undo = std::move(undo);
    next.message = std::move(message);
    next.errorMessage.reset();
    next.messageToken += 1;
    if (requestId)
        next.completedRequestId = requestId;
    emitState(std::move(next));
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
    if (state().userId.isEmpty())
        co_return;
    const Dependencies d = _d;
    emitSaving(true);
    try {
        const DateTime now = d.clock->now();
        validate(request.input, now);
        const FitnessActivityInput &in = request.input;
        FitnessActivity activity{
            .id = d.uuid->generateSortable(),
            .userId = state().userId,
            .type = in.type,
            .title = trimmedOrNone(in.title),
            .customTypeLabel =
                in.type == FitnessActivityType::other ? trimmedOrNone(in.customTypeLabel) : std::nullopt,
            .startedAt = in.startedAt,
            .duration = in.duration,
            .distanceMeters = in.distanceMeters,
            .intensity = in.intensity,
            .source = FitnessRecordSource::manual,
            .note = in.note.trimmed(),
            .createdAt = now,
            .updatedAt = now,
        };
        activity = activity.validated();
        co_await d.saveActivity->call(activity);
        if (isClosed())
            co_return;
        co_await reload(FitnessActivityLastAction::created, u"فعالیت ثبت شد."_s,
                        FitnessActivityUndo{FitnessActivityUndoKind::removeCreated, activity}, request.requestId);
    } catch (...) {
        fail(u"ثبت فعالیت ناموفق بود. اطلاعات واردشده را بررسی کنید."_s, request.requestId);
    }
}

QCoro::Task<> FitnessActivityBloc::update(FitnessActivityUpdateRequested request)
{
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
        const FitnessActivityInput &in = request.input;
        FitnessActivityPatch patch;
        patch.type = in.type;
        patch.title = trimmedOrNone(in.title);
        patch.clearTitle = !patch.title;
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
        const FitnessActivity changed = found->copyWith(patch);
        co_await d.saveActivity->call(changed);
        if (isClosed())
            co_return;
        co_await reload(FitnessActivityLastAction::updated, u"تغییرات فعالیت ذخیره شد."_s,
                        FitnessActivityUndo{FitnessActivityUndoKind::restorePrevious, *found}, request.requestId);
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
    emitSaving(true);
    try {
        co_await d.deleteActivity->call(state().userId, found->id);
        if (isClosed())
            co_return;
        co_await reload(FitnessActivityLastAction::deleted, u"فعالیت حذف شد."_s,
                        FitnessActivityUndo{FitnessActivityUndoKind::restoreDeleted, *found}, std::nullopt);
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
    emitSaving(false);
    try {
        if (held->kind == FitnessActivityUndoKind::removeCreated)
            co_await d.deleteActivity->call(state().userId, held->activity.id);
        else
            co_await d.saveActivity->call(held->activity);
        if (isClosed())
            co_return;
        co_await reload(FitnessActivityLastAction::undone, u"تغییر قبلی برگردانده شد."_s, std::nullopt, std::nullopt);
    } catch (...) {
        fail(u"بازگردانی تغییر ناموفق بود."_s);
    }
}

} // namespace vevuvi
