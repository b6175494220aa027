/*
 * Loads the partner's calendar data for a date range into one state and sends shared-event changes
 * to the server. A load goes from loadRange through the coalescing runner to runLoad, which
 * records the range in the state along with the data. Live refreshes and the reload after a change
 * read that recorded range, so they have nothing to do until a first load has set it. Create,
 * update and delete wrap their repository call in an action and leave the saving, reloading and
 * reporting to change().
 */
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"

#include "core/shared/timer_source.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString calendarFeatureId = u"calendar"_s;

// What a failure says when it carries no message of its own.
QString fallbackError()
{
    return u"برنامه‌های همراه تازه نشد. دوباره تلاش کن."_s;
}

} // namespace

CalendarPartnerCubit::CalendarPartnerCubit(std::shared_ptr<PartnerRepository> partners,
                                           std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                                           std::shared_ptr<PartnerSharingRepository> sharing,
                                           std::shared_ptr<PartnerInvalidationSource> invalidations,
                                           std::shared_ptr<TimerSource> timers)
    : PartnerFeatureCubit(fallbackError()),
      _partners(std::move(partners)),
      _sharedLife(std::move(sharedLife)),
      _sharing(std::move(sharing)),
      _invalidations(std::move(invalidations)),
      _timers(std::move(timers))
{
}

// Defined here because the header merely forward-declares PartnerLiveRefresh, and the unique_ptr
// needs the complete type to destroy it.
CalendarPartnerCubit::~CalendarPartnerCubit() = default;

void CalendarPartnerCubit::onClose()
{
    // Null when startAutoRefresh() was not called.
    if (_liveRefresh)
        _liveRefresh->stop();
}

QString CalendarPartnerCubit::errorMessageOf(const std::exception_ptr &error)
{
    return partnerErrorMessageOf(error, fallbackError());
}

QCoro::Task<void> CalendarPartnerCubit::refreshUnlessBusy(QPointer<CalendarPartnerCubit> self)
{
    // Static with a QPointer, because a refresh can be due when the cubit is already gone. During
    // a load or a save the refresh is dropped, not queued.
    if (!self || self->isClosed() || self->state().isBusy())
        co_return;
    const CalendarPartnerState &s = self->state();
    if (!s.rangeStart || !s.rangeEnd)
        co_return;
    // The dates are copied into loadRange's parameters, so it does not matter that loading
    // replaces the state they were read from.
    co_await self->loadRange(*s.rangeStart, *s.rangeEnd, true);
}

QCoro::Task<void> CalendarPartnerCubit::loadRange(DateTime start, DateTime end, bool silent)
{
    if (isClosed())
        co_return;
    // Holds the cubit while the coroutine is suspended, if a shared_ptr owns it. Without such an
    // owner the lock gives null, and the QPointer below is what notices a destroyed cubit.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<CalendarPartnerCubit> self(this);
    // The first load marks loads as running until the latest range asked for meanwhile is loaded.
    std::optional<RunningLoad> running;
    if (!_loads.isRunning())
        running.emplace(this);
    // The range travels as one value, so a later request can replace a waiting one whole, with its
    // silent flag. In the last lambda self is tested before isClosed(), since the member must not
    // be called on a destroyed cubit.
    QCoro::Task<void> loading = _loads.run(
        PendingRange{start, end, silent},
        [this](PendingRange range) { return runLoad(range.start, range.end, range.silent); },
        [this, self] { return self && !isClosed(); });
    co_await std::move(loading);
}

QCoro::Task<void> CalendarPartnerCubit::runLoad(DateTime start, DateTime end, bool silent)
{
    // The fetch lambda captures this copy instead of this, so it keeps the repository alive by
    // itself.
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = _sharedLife;
    QCoro::Task<void> loading = loadPartnerData<PartnerSharedEvent>(
        silent, _partners, _sharing, calendarFeatureId,
        [sharedLife, start, end] { return sharedLife->getEvents(start, end); },
        [start, end](CalendarPartnerState &next) {
            // These two fields are what refreshUnlessBusy() and reloadAfterChange() read later to
            // know which range to load again.
            next.rangeStart = start;
            next.rangeEnd = end;
        },
        [](CalendarPartnerState &next, PartnerLoaded<PartnerSharedEvent> *loaded) {
            // A null result empties all three lists and the policy, so nothing of an earlier load
            // stays beside a state without data. Otherwise the lists are moved out, which leaves
            // loaded usable for this one step.
            next.sharedEvents = loaded ? std::move(loaded->shared) : QList<PartnerSharedEvent>();
            next.ownCalendarItems = loaded ? std::move(loaded->own) : QList<PartnerShareItem>();
            next.receivedEvents = loaded ? std::move(loaded->received) : QList<PartnerShareItem>();
            next.calendarPolicy = loaded ? loaded->policy : std::nullopt;
        });
    co_await std::move(loading);
}

QCoro::Task<void> CalendarPartnerCubit::reloadAfterChange()
{
    QCoro::Task<bool> waiting = waitForLoads();
    if (!co_await std::move(waiting))
        co_return;
    // The state is read after the wait, so the reload uses the range of the load that has just
    // ended, not the one shown when the change began.
    const CalendarPartnerState &s = state();
    if (s.rangeStart && s.rangeEnd)
        co_await loadRange(*s.rangeStart, *s.rangeEnd, true);
}

QCoro::Task<CalendarPartnerOutcome> CalendarPartnerCubit::createSharedEvent(QString title, QString description,
                                                                            DateTime startsAt, DateTime endsAt,
                                                                            bool isAllDay,
                                                                            std::optional<QString> location)
{
    // The repository and the arguments are copied into the action, so it depends neither on this
    // nor on the caller's variables.
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    // The lambda is itself a coroutine. Its captures live in the closure, not in the coroutine
    // frame, so the closure must stay alive until its task has finished; it is moved into change()
    // for that.
    Action action = [repo, title, description, startsAt, endsAt, isAllDay, location]() -> QCoro::Task<void> {
        co_await repo->createEvent(title, description, startsAt, endsAt, isAllDay, location);
    };
    co_return co_await change(u"برنامه مشترک اضافه شد."_s, std::move(action));
}

QCoro::Task<CalendarPartnerOutcome> CalendarPartnerCubit::updateSharedEvent(PartnerSharedEvent event, QString title,
                                                                            QString description, DateTime startsAt,
                                                                            DateTime endsAt, bool isAllDay,
                                                                            std::optional<QString> location)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    // The event as it was goes along with the new values, so the repository receives both.
    Action action = [repo, event, title, description, startsAt, endsAt, isAllDay, location]() -> QCoro::Task<void> {
        co_await repo->updateEvent(event, title, description, startsAt, endsAt, isAllDay, location);
    };
    co_return co_await change(u"برنامه مشترک به‌روز شد."_s, std::move(action));
}

QCoro::Task<CalendarPartnerOutcome> CalendarPartnerCubit::deleteSharedEvent(PartnerSharedEvent event)
{
    const std::shared_ptr<PartnerSharedLifeRepository> repo = _sharedLife;
    Action action = [repo, event]() -> QCoro::Task<void> { co_await repo->deleteEvent(event); };
    co_return co_await change(u"برنامه مشترک حذف شد."_s, std::move(action));
}

void CalendarPartnerCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        // The stored callback holds a QPointer, so a call that comes after the cubit's end finds
        // null and returns.
        const QPointer<CalendarPartnerCubit> self(this);
        PartnerLiveRefresh::Refresh refresh = [self] { return refreshUnlessBusy(self); };
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"shared_calendar"_s, u"sharing_calendar"_s},
            std::move(refresh), _timers, std::chrono::seconds(300), std::chrono::milliseconds(350));
    }
    _liveRefresh->start();
}

} // namespace vevuvi
