#include "features/energy_map/data/repositories/energy_repository_impl.h"

#include "core/events/energy_events.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "core/shared/clock_service.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Both parameters are taken by value so that the coroutine frame keeps the dispatcher and the
// event alive while it is suspended. The dispatch result is dropped, so callers can't tell from
// here how the dispatch went.
QCoro::Task<void> publish(std::shared_ptr<EventDispatcher> dispatcher, DomainEventPtr event)
{
    QCoro::Task<EventDispatchResult> dispatch = dispatcher->dispatch(std::move(event));
    co_await std::move(dispatch);
}

} // namespace

EnergyRepositoryImpl::EnergyRepositoryImpl(std::shared_ptr<EnergyLocalDataSource> local,
                                           std::shared_ptr<EnergyRemoteDataSource> remote,
                                           std::shared_ptr<EventDispatcher> dispatcher,
                                           std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _remote(std::move(remote)), _dispatcher(std::move(dispatcher)), _clock(std::move(clock))
{
}

std::optional<EnergyProfile> EnergyRepositoryImpl::getProfile(const QString &userId) const
{
    const std::optional<EnergyProfileModel> model = _local->getProfile(userId);
    if (!model)
        return std::nullopt;
    return model->toEntity(_clock->utcNow());
}

QCoro::Task<EnergyProfile> EnergyRepositoryImpl::saveProfile(EnergyProfile profile)
{
    // The comparison below needs the values from before the write, so this read must stay ahead of
    // putProfile. A stored profile out of bounds throws here, before anything is written.
    const std::optional<EnergyProfile> previous = getProfile(profile.userId());
    _local->putProfile(EnergyProfileModel::fromEntity(profile));
    QStringList changed;
    // Without a stored profile every comparison counts as a change and all three names are listed.
    // A save that alters none of them still sends the event, with an empty list.
    if (!previous || previous->baselineEnergy() != profile.baselineEnergy())
        changed << u"baselineEnergy"_s;
    if (!previous || previous->chronotype() != profile.chronotype())
        changed << u"chronotype"_s;
    if (!previous || previous->timeBlocks() != profile.timeBlocks())
        changed << u"timeBlocks"_s;
    // A first save reports previous revision 0, which can't be mistaken for a real one because a
    // profile's revision is at least 1.
    QCoro::Task<void> publishing =
        publish(_dispatcher, std::make_shared<const EnergyProfileUpdatedEvent>(EnergyProfileUpdatedEvent::Fields{
                                 .profileId = profile.id(),
                                 .userId = profile.userId(),
                                 .previousRevision = previous ? previous->revision() : 0,
                                 .currentRevision = profile.revision(),
                                 .changedFields = changed,
                             }));
    co_await std::move(publishing);
    co_return profile;
}

QList<MorningCheckIn> EnergyRepositoryImpl::getCheckIns(const QString &userId, const DateTime &from,
                                                        const DateTime &to) const
{
    return _local->checkInsBetween(userId, from, to, _clock->utcNow());
}

std::optional<MorningCheckIn> EnergyRepositoryImpl::getCheckInForDate(const QString &userId, const DateTime &day) const
{
    const DateTime from = DateTime::local(day.year(), day.month(), day.day());
    // The range includes both ends, so one tick is taken off the next midnight to keep a check-in
    // at 00:00 out of this day. Going through the next calendar day instead of adding 24 hours
    // stays right on days when the clocks change. On the 31st this asks for day 32 and relies on
    // DateTime::local to carry it into the next month.
    const DateTime to = DateTime::local(day.year(), day.month(), day.day() + 1).subtract(Duration(1));
    const QList<MorningCheckIn> checkIns = getCheckIns(userId, from, to);
    if (checkIns.isEmpty())
        return std::nullopt;
    // The list is ordered oldest first, so the last entry is the latest of the day.
    return checkIns.last();
}

QCoro::Task<MorningCheckIn> EnergyRepositoryImpl::saveCheckIn(MorningCheckIn checkIn)
{
    _local->putCheckIn(MorningCheckInModel::fromEntity(checkIn));
    QCoro::Task<void> submitted =
        publish(_dispatcher, std::make_shared<const MorningCheckInSubmittedEvent>(MorningCheckInSubmittedEvent::Fields{
                                 .checkInId = checkIn.id,
                                 .userId = checkIn.userId,
                                 .sleepMinutes = checkIn.sleepMinutes,
                                 .sleepQuality = checkIn.sleepQuality,
                                 .moodScore = checkIn.moodScore,
                                 .energyScore = checkIn.energyScore,
                                 .submittedAt = checkIn.submittedAt,
                             }));
    co_await std::move(submitted);
    // Starts after the submitted event has been dispatched, so listeners of the two events run in
    // that order. An exception from the first dispatch skips this one, while the check-in stays
    // stored.
    QCoro::Task<void> changed =
        publish(_dispatcher, std::make_shared<const WellnessDataChangedEvent>(WellnessDataChangedEvent::Fields{
                                 .changeType = u"check_in_saved"_s,
                                 .entityId = checkIn.id,
                                 .kind = WellnessDataKind::morningCheckIn,
                                 .effectiveAt = checkIn.date,
                             }));
    co_await std::move(changed);
    co_return checkIn;
}

QList<SleepRecord> EnergyRepositoryImpl::getSleepRecords(const QString &userId, const DateTime &from,
                                                         const DateTime &to) const
{
    return _local->sleepRecordsBetween(userId, from, to, _clock->utcNow());
}

QCoro::Task<SleepRecord> EnergyRepositoryImpl::saveSleepRecord(SleepRecord record)
{
    _local->putSleepRecord(SleepRecordModel::fromEntity(record));
    // The change is dated by waking, the same time getSleepRecords selects by: a night from 23:00
    // to 07:00 belongs to the second day.
    QCoro::Task<void> changed =
        publish(_dispatcher, std::make_shared<const WellnessDataChangedEvent>(WellnessDataChangedEvent::Fields{
                                 .changeType = u"sleep_saved"_s,
                                 .entityId = record.id,
                                 .kind = WellnessDataKind::sleep,
                                 .effectiveAt = record.wakeTime,
                             }));
    co_await std::move(changed);
    co_return record;
}

} // namespace vevuvi
