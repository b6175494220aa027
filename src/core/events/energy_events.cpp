/*
 * Builds the two energy events and turns their fields into payload maps. Each constructor first
 * copies its record id into the base as the aggregate id and then moves the whole struct into
 * _fields, which payload() reads afresh on each call.
 */
#include "core/events/energy_events.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Keeps the first occurrence of each name: the set answers whether a name was seen, while the list
// holds the order. For example, mood, sleep, mood becomes mood, sleep.
QStringList withoutRepeats(const QStringList &names)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (!seen.contains(name)) {
            seen.insert(name);
            kept.append(name);
        }
    }
    return kept;
}

} // namespace

MorningCheckInSubmittedEvent::MorningCheckInSubmittedEvent(Fields fields)
    : DomainEvent(u"energy_map"_s, fields.checkInId, u"morning_check_in"_s), _fields(std::move(fields))
{
}

QString MorningCheckInSubmittedEvent::name() const
{
    return u"morning_check_in.submitted"_s;
}

ValueMap MorningCheckInSubmittedEvent::payload() const
{
    ValueMap map;
    map.insert(u"checkInId"_s, _fields.checkInId);
    map.insert(u"userId"_s, _fields.userId);
    map.insert(u"sleepMinutes"_s, _fields.sleepMinutes);
    map.insert(u"sleepQuality"_s, _fields.sleepQuality);
    map.insert(u"moodScore"_s, _fields.moodScore);
    map.insert(u"energyScore"_s, _fields.energyScore);
    map.insert(u"submittedAt"_s, eventTimeText(_fields.submittedAt));
    return map;
}

EnergyProfileUpdatedEvent::EnergyProfileUpdatedEvent(Fields fields)
    : DomainEvent(u"energy_map"_s, fields.profileId, u"energy_profile"_s), _fields(std::move(fields))
{
    // Works on the member because the parameter was already moved from in the initializer list;
    // changedFields() and payload() therefore both see the reduced list.
    _fields.changedFields = withoutRepeats(_fields.changedFields);
}

QString EnergyProfileUpdatedEvent::name() const
{
    return u"energy_profile.updated"_s;
}

ValueMap EnergyProfileUpdatedEvent::payload() const
{
    ValueMap map;
    map.insert(u"profileId"_s, _fields.profileId);
    map.insert(u"userId"_s, _fields.userId);
    map.insert(u"previousRevision"_s, _fields.previousRevision);
    map.insert(u"currentRevision"_s, _fields.currentRevision);
    map.insert(u"changedFields"_s, Value::stringList(_fields.changedFields));
    return map;
}

} // namespace vevuvi
