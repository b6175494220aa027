/*
 * Stores energy profiles, morning check-ins and sleep records in three boxes, each record under
 * its own id, and answers reads by user or by time range through indexes on those boxes. Check-ins
 * and sleep records are kept together with their entity, so a range read can hand out entities
 * without parsing maps again. Records that depend on the current time stay out of the time index
 * and are filed in a slice of their own, which recordsBetween reads afresh at the caller's moment
 * and merges in. The constructor adds the indexes and keeps their numbers, which the reads need.
 */
#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"

#include <algorithm>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString kProfiles = u"vevuvi_energy_profiles"_s;
const QString kCheckIns = u"vevuvi_morning_check_ins"_s;
const QString kSleep = u"vevuvi_sleep_records"_s;
// The one key of the clock indexes. clockSlice files records under it and recordsBetween looks
// them up by it, so both must use the same text.
const QString kReadsTheClock = u"clock"_s;

template <typename Model>
std::optional<Model> recordOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    return Model(stored.toMap());
}

template <typename Model, typename Entity>
std::optional<KeptEnergyRecord<Model, Entity>> keptOf(const Value &stored)
{
    if (!stored.isMap())
        return std::nullopt;
    Model model(stored.toMap());
    // Read at any moment: only records that read the clock depend on it, and those are read
    // again at each range read.
    Entity entity = model.toEntity(DateTime());
    // Asked before the model is moved into the result on the next line.
    const bool readsTheClock = model.readsTheClock();
    return KeptEnergyRecord<Model, Entity>{std::move(model), std::move(entity), readsTheClock};
}

// The id is checked before anything is written, so a refused record leaves the box as it was.
template <typename Model>
void putRecord(ModelBox<Model> &box, const Model &model, const QString &refusal)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(refusal);
    box.put(id, Value(model.toMap()));
}

// The record kept as it is read now, without reading it again.
template <typename Model, typename Entity>
void putKept(ModelBox<KeptEnergyRecord<Model, Entity>> &box, const Model &model, const QString &refusal)
{
    const QString id = model.id();
    if (id.isEmpty())
        throw ValidationException(refusal);
    // The kept entity is read from this same value and not from the caller's model, so it matches
    // what reading the stored record yields.
    const Value stored(model.toMap());
    std::optional<KeptEnergyRecord<Model, Entity>> kept;
    try {
        kept = keptOf<Model, Entity>(stored);
    } catch (...) {
        // Stored as given; the box leaves it out as it reads it.
    }
    if (kept)
        box.put(id, stored, *kept);
    else
        box.put(id, stored);
}

// Returns the models of all users, including those that read the clock. The entities stay behind.
template <typename Model, typename Entity>
QList<Model> modelsOf(const ModelBox<KeptEnergyRecord<Model, Entity>> &box)
{
    QList<Model> models;
    const QList<KeptEnergyRecord<Model, Entity>> &all = box.all();
    models.reserve(all.size());
    for (const KeptEnergyRecord<Model, Entity> &kept : all)
        models.append(kept.model);
    return models;
}

// The user's records whose time (`timeOf`) lies in [from, to]; by time, then by key.
template <typename Model, typename Entity, typename TimeOf>
QList<Entity> recordsBetween(const ModelBox<KeptEnergyRecord<Model, Entity>> &box, int byTime, int readingTheClock,
                             const QString &userId, const DateTime &from, const DateTime &to, const DateTime &now,
                             TimeOf timeOf)
{
    using Kept = KeptEnergyRecord<Model, Entity>;
    // The key travels with the entity because it settles the order of equal times.
    QList<std::pair<QString, Entity>> found;
    const auto take = [&](const QString &key, const Entity &entity) {
        // The time index and the clock slice hold the records of all users, so the user is sorted
        // out here.
        if (entity.userId != userId)
            return;
        const DateTime &time = timeOf(entity);
        // Needed above all for the clock slice, which is not limited by time. Both ends count as
        // inside.
        if (!time.isBefore(from) && !time.isAfter(to))
            found.append({key, entity});
    };
    // The upper bound given to the box is exclusive, so one microsecond is added to include `to`:
    // for a `to` of 1000 the walk ends before 1001. The largest value is passed on unchanged, as
    // adding one would overflow.
    const qint64 high = to.microsecondsSinceEpoch();
    box.forEachInRange(byTime, from.microsecondsSinceEpoch(),
                       high == std::numeric_limits<qint64>::max() ? high : high + 1,
                       [&](const QString &key, const Kept &kept) { take(key, kept.entity); });
    bool readAgain = false;
    // The kept entity of these records was read with a default DateTime, so a new one is made with
    // `now`. A check-in without a date is then dated now and found only if now lies in the range,
    // while one that lacks just submittedAt keeps its own date.
    box.forEachInSlice(readingTheClock, kReadsTheClock, [&](const QString &key, const Kept &kept) {
        readAgain = true;
        take(key, kept.model.toEntity(now));
    });
    // Reread records were appended behind the others: times 10 and 30 followed by 20 must become
    // 10, 20, 30. Without such records the order of the range walk stands and the sort is saved.
    if (readAgain) {
        std::stable_sort(found.begin(), found.end(), [&](const auto &a, const auto &b) {
            const qint64 at = timeOf(a.second).microsecondsSinceEpoch();
            const qint64 bt = timeOf(b.second).microsecondsSinceEpoch();
            return at != bt ? at < bt : a.first < b.first;
        });
    }
    QList<Entity> records;
    records.reserve(found.size());
    for (auto &[key, entity] : found)
        records.append(std::move(entity));
    return records;
}

template <typename Kept>
std::optional<QString> clockSlice(const Kept &kept)
{
    return kept.readsTheClock ? std::optional<QString>(kReadsTheClock) : std::nullopt;
}

} // namespace

// The database pointer is copied for the first two boxes and moved into the third. Members are
// initialized in the order of their declaration, so _sleep must stay declared last of the three,
// or another box would get an empty pointer.
VorrelEnergyLocalDataSource::VorrelEnergyLocalDataSource(std::shared_ptr<AppDatabase> database)
    : _profiles(std::make_unique<ModelBox<EnergyProfileModel>>(database, kProfiles, &recordOf<EnergyProfileModel>)),
      _checkIns(
          std::make_unique<ModelBox<KeptCheckIn>>(database, kCheckIns, &keptOf<MorningCheckInModel, MorningCheckIn>)),
      _sleep(std::make_unique<ModelBox<KeptSleepRecord>>(std::move(database), kSleep,
                                                         &keptOf<SleepRecordModel, SleepRecord>))
{
    _byUser =
        _profiles->addIndex([](const EnergyProfileModel &model) -> std::optional<QString> { return model.userId(); });
    // A record that reads the clock has no lasting date to be filed under. It goes into the clock
    // index instead, so each record is in exactly one of the two and recordsBetween cannot return
    // it twice.
    _checkInsByDate = _checkIns->addRangeIndex([](const KeptCheckIn &kept) -> std::optional<qint64> {
        if (kept.readsTheClock)
            return std::nullopt;
        return kept.entity.date.microsecondsSinceEpoch();
    });
    _checkInsReadingTheClock = _checkIns->addIndex(&clockSlice<KeptCheckIn>);
    _sleepByWakeTime = _sleep->addRangeIndex([](const KeptSleepRecord &kept) -> std::optional<qint64> {
        if (kept.readsTheClock)
            return std::nullopt;
        return kept.entity.wakeTime.microsecondsSinceEpoch();
    });
    _sleepReadingTheClock = _sleep->addIndex(&clockSlice<KeptSleepRecord>);
}

VorrelEnergyLocalDataSource::~VorrelEnergyLocalDataSource() = default;

std::optional<EnergyProfileModel> VorrelEnergyLocalDataSource::getProfile(const QString &userId) const
{
    // Profiles are stored by id and not by user, so a user may have several. The first one is
    // taken.
    const QList<EnergyProfileModel> profiles = _profiles->slice(_byUser, userId);
    if (profiles.isEmpty())
        return std::nullopt;
    return profiles.first();
}

void VorrelEnergyLocalDataSource::putProfile(const EnergyProfileModel &model)
{
    putRecord(*_profiles, model, u"شناسهٔ پروفایل انرژی معتبر نیست."_s);
}

QList<MorningCheckInModel> VorrelEnergyLocalDataSource::getCheckIns() const
{
    return modelsOf(*_checkIns);
}

void VorrelEnergyLocalDataSource::putCheckIn(const MorningCheckInModel &model)
{
    putKept(*_checkIns, model, u"شناسهٔ چک‌این معتبر نیست."_s);
}

QList<SleepRecordModel> VorrelEnergyLocalDataSource::getSleepRecords() const
{
    return modelsOf(*_sleep);
}

void VorrelEnergyLocalDataSource::putSleepRecord(const SleepRecordModel &model)
{
    putKept(*_sleep, model, u"شناسهٔ خواب معتبر نیست."_s);
}

QList<MorningCheckIn> VorrelEnergyLocalDataSource::checkInsBetween(const QString &userId, const DateTime &from,
                                                                   const DateTime &to, const DateTime &now) const
{
    return recordsBetween(*_checkIns, _checkInsByDate, _checkInsReadingTheClock, userId, from, to, now,
                          [](const MorningCheckIn &checkIn) -> const DateTime & { return checkIn.date; });
}

QList<SleepRecord> VorrelEnergyLocalDataSource::sleepRecordsBetween(const QString &userId, const DateTime &from,
                                                                    const DateTime &to, const DateTime &now) const
{
    return recordsBetween(*_sleep, _sleepByWakeTime, _sleepReadingTheClock, userId, from, to, now,
                          [](const SleepRecord &record) -> const DateTime & { return record.wakeTime; });
}

} // namespace vevuvi
