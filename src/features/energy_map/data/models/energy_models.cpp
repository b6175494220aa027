/*
 * Converts energy profiles, check-ins and sleep records to the maps they are stored as, and back.
 * fromEntity writes times as UTC text, and toEntity turns them into local time. Reading does not
 * reject a record for a missing or unreadable field: numbers, texts and the chronotype get
 * defaults, and times are filled from the moment passed in. For check-ins and sleep records,
 * readsTheClock tells whether that moment was needed, so the data source knows which entities it
 * cannot keep. The keys written and read must stay the same on both sides.
 */
#include "features/energy_map/data/models/energy_models.h"

#include "core/shared/json_fields.h"
#include "core/shared/value_text.h"

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The fallback also covers numbers that do not fit an int: 3000000000 gives the fallback and not a
// wrapped negative number.
int whole(const Value &value, int fallback)
{
    if (value.isNull())
        return fallback;
    const std::optional<qint64> number = wholeNumberOf(value);
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return fallback;
    return int(*number);
}

// Like whole, but a value that cannot be used stays absent, so the caller can tell it from a real
// number.
std::optional<int> optionalWhole(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    const std::optional<qint64> number = wholeNumberOf(value);
    if (!number || *number < INT_MIN || *number > INT_MAX)
        return std::nullopt;
    return int(*number);
}

// Null is caught first and becomes an empty text. A record without an id thus has an empty one,
// which is what the data source refuses to store.
QString text(const Value &value)
{
    return value.isNull() ? QString() : valueText(value);
}

// Empty if the value cannot be read as a time. toEntity and readsTheClock both go through here, so
// they agree on which times are missing.
std::optional<DateTime> localTime(const Value &value)
{
    const std::optional<DateTime> utc = utcTimeOf(value);
    return utc ? std::optional<DateTime>(utc->toLocal()) : std::nullopt;
}

// Written in UTC, so the stored text does not depend on the time zone of the device.
Value utcText(const DateTime &time)
{
    return Value(time.toUtc().toIso8601String());
}

Value field(const ValueMap &map, const char16_t *key)
{
    return map.value(QString::fromUtf16(key));
}

} // namespace

EnergyRecordModel::EnergyRecordModel(const ValueMap &map)
{
    // A map keyed by texts only is kept as it is (the usual stored form).
    if (std::all_of(map.begin(), map.end(), [](const auto &entry) { return entry.key.isString(); })) {
        _map = map;
        return;
    }
    // Fields are looked up by text keys, so a key of another type would never be found. Such keys
    // are turned into their text and the values are left as they are.
    _map.reserve(map.size());
    for (const auto &entry : map)
        _map.insert(entry.key.isString() ? entry.key : Value(valueText(entry.key)), entry.value);
}

QString EnergyRecordModel::id() const
{
    return text(field(_map, u"id"));
}

QString EnergyRecordModel::userId() const
{
    return text(field(_map, u"userId"));
}

EnergyProfileModel EnergyProfileModel::fromEntity(const EnergyProfile &p)
{
    // Each block becomes a map of its own with the four keys that toEntity reads back.
    ValueList blocks;
    for (const EnergyTimeBlock &block : p.timeBlocks()) {
        ValueMap map;
        map.insert(u"startMinute"_s, block.startMinute);
        map.insert(u"endMinute"_s, block.endMinute);
        map.insert(u"energyScore"_s, block.energyScore);
        map.insert(u"label"_s, block.label);
        blocks.append(Value(std::move(map)));
    }
    ValueMap m;
    m.insert(u"id"_s, p.id());
    m.insert(u"userId"_s, p.userId());
    m.insert(u"chronotype"_s, enumName(p.chronotype()));
    m.insert(u"baselineEnergy"_s, p.baselineEnergy());
    m.insert(u"createdAt"_s, utcText(p.createdAt()));
    m.insert(u"updatedAt"_s, utcText(p.updatedAt()));
    m.insert(u"revision"_s, p.revision());
    m.insert(u"timeBlocks"_s, Value(std::move(blocks)));
    return EnergyProfileModel(m);
}

EnergyProfile EnergyProfileModel::toEntity(const DateTime &now) const
{
    EnergyProfileFields f;
    f.id = text(field(_map, u"id"));
    f.userId = text(field(_map, u"userId"));
    const Value chronotype = field(_map, u"chronotype");
    // Only a text that names a Chronotype counts. Any other type, an unknown name or a missing
    // value gives balanced.
    f.chronotype = (chronotype.isString() ? enumFromName<Chronotype>(chronotype.toString()) : std::nullopt)
                       .value_or(Chronotype::balanced);
    f.baselineEnergy = whole(field(_map, u"baselineEnergy"), 6);
    f.createdAt = localTime(field(_map, u"createdAt")).value_or(now.toUtc());
    f.updatedAt = localTime(field(_map, u"updatedAt")).value_or(now.toUtc());
    f.revision = whole(field(_map, u"revision"), 1);
    const Value blocks = field(_map, u"timeBlocks");
    if (blocks.isAnyList()) {
        for (const Value &item : blocks.asList().value_or(ValueList{})) {
            // An item that is not a map is passed over, and the blocks around it are still read.
            if (!item.isMap())
                continue;
            // Wrapped as a record model only to get its keys turned into texts, like those of the
            // outer map.
            const EnergyRecordModel block(item.toMap());
            // An empty map still gives a block: minutes 0 to 60, energy 6 and no label. The
            // numbers are not checked against a range here.
            f.timeBlocks.append({whole(field(block.map(), u"startMinute"), 0),
                                 whole(field(block.map(), u"endMinute"), 60),
                                 whole(field(block.map(), u"energyScore"), 6), text(field(block.map(), u"label"))});
        }
    }
    return EnergyProfile(std::move(f));
}

MorningCheckInModel MorningCheckInModel::fromEntity(const MorningCheckIn &c)
{
    ValueMap m;
    m.insert(u"id"_s, c.id);
    m.insert(u"userId"_s, c.userId);
    m.insert(u"date"_s, utcText(c.date));
    // An absent value is written as null under its key, which optionalWhole reads back as absent.
    m.insert(u"sleepMinutes"_s, c.sleepMinutes ? Value(*c.sleepMinutes) : Value());
    m.insert(u"sleepQuality"_s, c.sleepQuality ? Value(*c.sleepQuality) : Value());
    m.insert(u"moodScore"_s, c.moodScore);
    m.insert(u"energyScore"_s, c.energyScore);
    m.insert(u"stressScore"_s, c.stressScore);
    m.insert(u"focusScore"_s, c.focusScore);
    m.insert(u"note"_s, c.note);
    m.insert(u"submittedAt"_s, utcText(c.submittedAt));
    return MorningCheckInModel(m);
}

MorningCheckIn MorningCheckInModel::toEntity(const DateTime &now) const
{
    MorningCheckIn c;
    c.id = text(field(_map, u"id"));
    c.userId = text(field(_map, u"userId"));
    c.date = localTime(field(_map, u"date")).value_or(now.toLocal());
    c.sleepMinutes = optionalWhole(field(_map, u"sleepMinutes"));
    c.sleepQuality = optionalWhole(field(_map, u"sleepQuality"));
    // Sleep length and quality count only as a pair. A record with 420 minutes but no readable
    // quality ends up with neither.
    if (!c.sleepMinutes || !c.sleepQuality) {
        c.sleepMinutes.reset();
        c.sleepQuality.reset();
    }
    c.moodScore = whole(field(_map, u"moodScore"), 5);
    c.energyScore = whole(field(_map, u"energyScore"), 5);
    c.stressScore = whole(field(_map, u"stressScore"), 5);
    c.focusScore = whole(field(_map, u"focusScore"), 5);
    c.note = text(field(_map, u"note"));
    c.submittedAt = localTime(field(_map, u"submittedAt")).value_or(now.toUtc());
    return c;
}

// Must name every time that toEntity fills from `now`. A time left out here would let the data
// source keep an entity dated by the default DateTime it was first read with.
bool MorningCheckInModel::readsTheClock() const
{
    return !localTime(field(_map, u"date")) || !localTime(field(_map, u"submittedAt"));
}

SleepRecordModel SleepRecordModel::fromEntity(const SleepRecord &r)
{
    ValueMap m;
    m.insert(u"id"_s, r.id);
    m.insert(u"userId"_s, r.userId);
    m.insert(u"sleepStart"_s, utcText(r.sleepStart));
    m.insert(u"wakeTime"_s, utcText(r.wakeTime));
    m.insert(u"quality"_s, r.quality);
    m.insert(u"interruptions"_s, r.interruptions);
    m.insert(u"createdAt"_s, utcText(r.createdAt));
    return SleepRecordModel(m);
}

SleepRecord SleepRecordModel::toEntity(const DateTime &now) const
{
    SleepRecord r;
    r.id = text(field(_map, u"id"));
    r.userId = text(field(_map, u"userId"));
    // 25200 seconds are seven hours, counted back from now: read at 07:00, a record without a
    // start begins at 00:00.
    r.sleepStart = localTime(field(_map, u"sleepStart")).value_or(now.toLocal().subtract(std::chrono::seconds(25200)));
    r.wakeTime = localTime(field(_map, u"wakeTime")).value_or(now.toLocal());
    r.quality = whole(field(_map, u"quality"), 5);
    r.interruptions = whole(field(_map, u"interruptions"), 0);
    r.createdAt = localTime(field(_map, u"createdAt")).value_or(now.toUtc());
    return r;
}

// One missing time is enough. A record that lacks only createdAt is also read again at each range
// read, although its wake time is known.
bool SleepRecordModel::readsTheClock() const
{
    return !localTime(field(_map, u"sleepStart")) || !localTime(field(_map, u"wakeTime"))
           || !localTime(field(_map, u"createdAt"));
}

} // namespace vevuvi
