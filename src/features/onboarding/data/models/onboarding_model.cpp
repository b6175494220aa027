/*
 * Converts a profile to a stored map and back, with a helper for each kind of leniency in reading.
 * Ids and times must be present and valid, the name, the flag and the numbers may be absent but
 * not of another type, and enum values fall back on anything unreadable.
 */
#include "features/onboarding/data/models/onboarding_model.h"

#include "core/errors/core_error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Never returns, so callers may use the checked value right after the test.
[[noreturn]] void invalid(const QString &key)
{
    throw FormatError(u"Invalid onboarding profile field \""_s + key + u"\"."_s);
}

// A stored null counts as absent, which is how the null written for an unset completedAt reads
// back as none.
const Value *field(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    return value && !value->isNull() ? value : nullptr;
}

QString requiredText(const ValueMap &map, const QString &key)
{
    const Value *value = field(map, key);
    if (!value || !value->isString())
        invalid(key);
    return value->toString();
}

DateTime requiredTime(const ValueMap &map, const QString &key)
{
    const std::optional<DateTime> time = DateTime::tryParse(requiredText(map, key));
    if (!time)
        invalid(key);
    return time->toUtc();
}

// Only a missing value gives the fallback, which is returned unclamped and so must lie in the
// range itself. With fallback 6 and range 1 to 10, a stored 14 gives 10, 0 gives 1 and no value
// gives 6.
int clampedWholeNumber(const ValueMap &map, const QString &key, int fallback, int low, int high)
{
    const Value *value = field(map, key);
    if (!value)
        return fallback;
    if (!value->isInt())
        invalid(key);
    // Clamped as qint64 before narrowing: 5000000000 ends at the upper bound instead of being cut
    // to an unrelated int.
    return int(std::clamp<qint64>(value->toInt(), low, high));
}

// An unknown name and a value that is not text both give the fallback without an error.
template <typename E>
E named(const ValueMap &map, const QString &key, E fallback)
{
    const Value *value = field(map, key);
    if (!value || !value->isString())
        return fallback;
    return enumFromName<E>(value->toString()).value_or(fallback);
}

} // namespace

// Enums are stored by name, so reordering the enumerators keeps old records readable, while
// renaming one makes its records fall back. The keys must match those in fromMap.
ValueMap OnboardingModel::toMap() const
{
    const OnboardingProfile &p = _profile;
    return ValueMap{
        {Value(u"id"_s), Value(p.id)},
        {Value(u"userId"_s), Value(p.userId)},
        {Value(u"displayName"_s), Value(p.displayName)},
        {Value(u"chronotype"_s), Value(enumName(p.chronotype))},
        {Value(u"baselineEnergy"_s), Value(qint64(p.baselineEnergy))},
        {Value(u"notificationsEnabled"_s), Value(p.notificationsEnabled)},
        {Value(u"morningReminderMinuteOfDay"_s), Value(qint64(p.morningReminderMinuteOfDay))},
        {Value(u"nightlyReminderMinuteOfDay"_s), Value(qint64(p.nightlyReminderMinuteOfDay))},
        {Value(u"currentStep"_s), Value(enumName(p.currentStep))},
        {Value(u"createdAt"_s), Value(p.createdAt.toUtc().toIso8601String())},
        {Value(u"updatedAt"_s), Value(p.updatedAt.toUtc().toIso8601String())},
        {Value(u"completedAt"_s), p.completedAt ? Value(p.completedAt->toUtc().toIso8601String()) : Value()},
    };
}

OnboardingModel OnboardingModel::fromMap(const ValueMap &map)
{
    OnboardingProfile p;
    p.id = requiredText(map, u"id"_s);
    p.userId = requiredText(map, u"userId"_s);
    if (const Value *name = field(map, u"displayName"_s)) {
        if (!name->isString())
            invalid(u"displayName"_s);
        p.displayName = name->toString();
    }
    p.chronotype = named(map, u"chronotype"_s, Chronotype::balanced);
    p.baselineEnergy = clampedWholeNumber(map, u"baselineEnergy"_s, 6, 1, 10);
    if (const Value *enabled = field(map, u"notificationsEnabled"_s)) {
        if (!enabled->isBool())
            invalid(u"notificationsEnabled"_s);
        p.notificationsEnabled = enabled->toBool();
    }
    // Minutes of the day: 480 is 08:00, 1260 is 21:00 and 1439 is 23:59.
    p.morningReminderMinuteOfDay = clampedWholeNumber(map, u"morningReminderMinuteOfDay"_s, 480, 0, 1439);
    p.nightlyReminderMinuteOfDay = clampedWholeNumber(map, u"nightlyReminderMinuteOfDay"_s, 1260, 0, 1439);
    p.currentStep = named(map, u"currentStep"_s, OnboardingStep::welcome);
    p.createdAt = requiredTime(map, u"createdAt"_s);
    p.updatedAt = requiredTime(map, u"updatedAt"_s);
    // Absent is fine, but a value that is present must parse like the other times.
    if (field(map, u"completedAt"_s))
        p.completedAt = requiredTime(map, u"completedAt"_s);
    return OnboardingModel(std::move(p));
}

} // namespace vevuvi
