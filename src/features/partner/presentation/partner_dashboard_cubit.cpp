/*
 * Gathers the dashboard from five shared-life and sharing reads, sorts the results and publishes
 * them as one state, then fetches the pictures in a second step. A failed read discards the whole
 * pass, so the lists in the state always come from the same pass. The live refresh calls the same
 * load silently, and _loadRunning keeps passes from overlapping. The pictures have their own
 * success flag, avatarsLoaded, so their failure never affects the lists.
 */
#include "features/partner/presentation/partner_dashboard_cubit.h"

#include "core/shared/clock_service.h"
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/presentation/partner_feature_cubit.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Marks a pass as running for its lifetime, while the machine lives.
class RunningPassMark {
public:
    RunningPassMark(QObject *cubit, bool *flag) : _alive(cubit), _flag(flag) { *_flag = true; }
    // The flag is a member of the cubit, so it is written only while the cubit exists.
    ~RunningPassMark()
    {
        if (_alive)
            *_flag = false;
    }
    RunningPassMark(const RunningPassMark &) = delete;
    RunningPassMark &operator=(const RunningPassMark &) = delete;

private:
    QPointer<QObject> _alive;
    bool *_flag;
};

bool waitsForMyAnswer(const PartnerSharedTask &task)
{
    return task.assignedToMe && task.assignmentStatus == PartnerSharedAssignmentStatus::pending;
}

// The two overloads let latestUpdateFirst handle records whose update time is plain and records
// where it is optional.
std::optional<DateTime> updateTime(const DateTime &time)
{
    return time;
}

const std::optional<DateTime> &updateTime(const std::optional<DateTime> &time)
{
    return time;
}

// Records without an update time go last.
template <typename T>
void latestUpdateFirst(QList<T> &records)
{
    // Two records without a time compare as equal and keep their order. Example: none, 10:00,
    // 12:00 becomes 12:00, 10:00, none.
    std::stable_sort(records.begin(), records.end(), [](const T &a, const T &b) {
        const std::optional<DateTime> first = updateTime(a.updatedAt);
        const std::optional<DateTime> second = updateTime(b.updatedAt);
        return first && (!second || second->isBefore(*first));
    });
}

} // namespace

bool PartnerDashboardState::hasContent() const
{
    return !sharedTasks.isEmpty() || !sharedEvents.isEmpty() || !sharedGoals.isEmpty() || !sharedHabits.isEmpty()
           || !partnerFeed.isEmpty();
}

bool isPartnerSurfaceFeature(const QString &featureId)
{
    return !featureId.trimmed().isEmpty();
}

bool partnerDashboardTaskBefore(const PartnerSharedTask &a, const PartnerSharedTask &b)
{
    const bool aDone = a.status == PartnerSharedTaskStatus::completed;
    const bool bDone = b.status == PartnerSharedTaskStatus::completed;
    // The statuses differ here, so a goes first exactly when b is the completed one.
    if (aDone != bDone)
        return bDone;
    const bool aWaits = waitsForMyAnswer(a);
    const bool bWaits = waitsForMyAnswer(b);
    if (aWaits != bWaits)
        return aWaits;
    // The due time wins over the scheduled one: a task scheduled for 09:00 and due at 14:00 sorts
    // as 14:00.
    const std::optional<DateTime> aKey = a.dueAt ? a.dueAt : a.scheduledAt;
    const std::optional<DateTime> bKey = b.dueAt ? b.dueAt : b.scheduledAt;
    if (!aKey && !bKey)
        return b.updatedAt.isBefore(a.updatedAt);
    // Only one has a time here, so a goes first exactly when it is the dated one. Swapping the
    // arguments gives the opposite answer, as a sort comparison requires.
    if (!aKey || !bKey)
        return aKey.has_value();
    return aKey->isBefore(*bKey);
}

PartnerDashboardCubit::PartnerDashboardCubit(std::shared_ptr<PartnerAvatarSource> avatars,
                                             std::shared_ptr<PartnerInvalidationSource> invalidations,
                                             std::shared_ptr<PartnerSharedLifeRepository> sharedLife,
                                             std::shared_ptr<PartnerSharingRepository> sharing,
                                             std::shared_ptr<TimerSource> timers, std::shared_ptr<ClockService> clock)
    : Cubit<PartnerDashboardState>(PartnerDashboardState{}),
      _avatars(std::move(avatars)),
      _invalidations(std::move(invalidations)),
      _sharedLife(std::move(sharedLife)),
      _sharing(std::move(sharing)),
      _timers(std::move(timers)),
      _clock(std::move(clock))
{
}

// Defined where PartnerLiveRefresh is complete, which its unique_ptr needs.
PartnerDashboardCubit::~PartnerDashboardCubit() = default;

QCoro::Task<void> PartnerDashboardCubit::load(bool silent, bool refreshAvatars)
{
    if (_loadRunning)
        co_return;
    // Declared before the mark, so a shared cubit outlives the resetting of the flag.
    const std::shared_ptr<StateMachineBase> keepAlive = weak_from_this().lock();
    const QPointer<PartnerDashboardCubit> self(this);
    const RunningPassMark mark(this, &_loadRunning);
    const std::shared_ptr<PartnerSharedLifeRepository> sharedLife = _sharedLife;
    const std::shared_ptr<PartnerSharingRepository> sharing = _sharing;

    // Loading is shown by a visible load without content and by the first load of all, even a
    // silent one. A visible load over existing content keeps its status, and a silent one after a
    // failure leaves failure showing until it succeeds.
    PartnerDashboardState marked = state();
    if (!silent && !marked.hasContent())
        marked.status = PartnerDashboardStatus::loading;
    else if (marked.status == PartnerDashboardStatus::initial)
        marked.status = PartnerDashboardStatus::loading;
    emitState(std::move(marked));

    // Converted to local time before the day is taken, so the window starts at the user's
    // midnight. From 1 March, 45 days reach to 15 April.
    const DateTime now = _clock->now().toLocal();
    const DateTime from = DateTime::local(now.year(), now.month(), now.day());
    const DateTime to = from.add(std::chrono::hours(24 * windowDays));

    std::optional<QList<PartnerSharedTask>> tasks;
    std::optional<QList<PartnerSharedEvent>> events;
    std::optional<QList<PartnerSharedGoal>> goals;
    std::optional<QList<PartnerSharedHabit>> habits;
    std::optional<QList<PartnerShareItem>> feed;
    std::exception_ptr first;
    QCoro::Task<void> tasksDone = collectPartnerResult(sharedLife->getTasks(), &tasks, &first);
    QCoro::Task<void> eventsDone = collectPartnerResult(sharedLife->getEvents(from, to), &events, &first);
    QCoro::Task<void> goalsDone = collectPartnerResult(sharedLife->getGoals(), &goals, &first);
    QCoro::Task<void> habitsDone = collectPartnerResult(sharedLife->getHabits(), &habits, &first);
    QCoro::Task<void> feedDone = collectPartnerResult(sharing->getFeed(std::nullopt, feedLimit, false), &feed, &first);
    // The collecting tasks write through pointers into this frame, so all five are awaited before
    // any return, even if one has already failed.
    co_await std::move(tasksDone);
    co_await std::move(eventsDone);
    co_await std::move(goalsDone);
    co_await std::move(habitsDone);
    co_await std::move(feedDone);
    if (!self || isClosed())
        co_return;
    // Nothing from a failed pass is published, not even the reads that worked. Old content stays
    // up as ready; failure shows only when there is nothing to show.
    if (first) {
        PartnerDashboardState failed = state();
        failed.status = failed.hasContent() ? PartnerDashboardStatus::ready : PartnerDashboardStatus::failure;
        emitState(std::move(failed));
        co_return;
    }

    PartnerDashboardState ready = state();
    ready.status = PartnerDashboardStatus::ready;
    ready.sharedTasks = std::move(*tasks);
    std::stable_sort(ready.sharedTasks.begin(), ready.sharedTasks.end(), &partnerDashboardTaskBefore);
    ready.sharedEvents = std::move(*events);
    std::stable_sort(
        ready.sharedEvents.begin(), ready.sharedEvents.end(),
        [](const PartnerSharedEvent &a, const PartnerSharedEvent &b) { return a.startsAt.isBefore(b.startsAt); });
    ready.sharedGoals = std::move(*goals);
    latestUpdateFirst(ready.sharedGoals);
    ready.sharedHabits = std::move(*habits);
    latestUpdateFirst(ready.sharedHabits);
    ready.partnerFeed.clear();
    // The limit applied to the request, so dropping items without a feature can leave fewer than
    // 100.
    for (PartnerShareItem &item : *feed) {
        if (isPartnerSurfaceFeature(item.featureId))
            ready.partnerFeed.append(std::move(item));
    }
    latestUpdateFirst(ready.partnerFeed);
    // Read before the state is moved away on the next line.
    const bool avatarsWanted = refreshAvatars || !ready.avatarsLoaded;
    emitState(std::move(ready));
    // The lists are already out, so slow pictures do not hold them back. The pass still counts as
    // running until the pictures are done.
    if (avatarsWanted)
        co_await loadAvatars();
}

QCoro::Task<void> PartnerDashboardCubit::loadAvatars()
{
    const std::shared_ptr<PartnerAvatarSource> avatars = _avatars;
    const QPointer<PartnerDashboardCubit> self(this);
    std::optional<PartnerAvatarBundle> bundle;
    try {
        bundle = co_await avatars->load();
    } catch (...) {
        // A failed pass leaves the pictures as they were; the next load tries again.
    }
    // An empty bundle means the read threw; avatarsLoaded then stays as it was.
    if (!bundle || !self || isClosed())
        co_return;
    PartnerDashboardState next = state();
    next.selfAvatarBytes = std::move(bundle->self);
    next.partnerAvatarBytes = std::move(bundle->partner);
    next.avatarsLoaded = true;
    emitState(std::move(next));
}

// The fresh state also has avatarsLoaded unset, so the next completed load fetches the pictures
// again.
void PartnerDashboardCubit::reset()
{
    stopAutoRefresh();
    if (!isClosed())
        emitState(PartnerDashboardState{});
}

void PartnerDashboardCubit::startAutoRefresh()
{
    if (!_liveRefresh) {
        const QPointer<PartnerDashboardCubit> self(this);
        _liveRefresh = std::make_unique<PartnerLiveRefresh>(
            _invalidations, QSet<QString>{u"connection"_s, u"shared_*"_s, u"sharing_*"_s},
            [self]() -> QCoro::Task<void> {
                // No busy check is needed, because load itself returns at once while a pass runs.
                if (!self || self->isClosed())
                    co_return;
                co_await self->load(true);
            },
            _timers);
    }
    _liveRefresh->start();
}

// The refresher is stopped but kept, so startAutoRefresh can start the same one again.
void PartnerDashboardCubit::stopAutoRefresh()
{
    if (_liveRefresh)
        _liveRefresh->stop();
}

void PartnerDashboardCubit::onClose()
{
    stopAutoRefresh();
}

} // namespace vevuvi
