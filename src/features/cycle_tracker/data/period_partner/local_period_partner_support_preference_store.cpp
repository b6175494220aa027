/*
 * Keeps one record per user in the preferences box, a map with a list of names under "selected"
 * and a text under "customText". Reading and writing both build the key first, so a blank user id
 * throws before the database is reached. One table ties enum values to stored names in both
 * directions. Reading is lenient: a record, item or name it cannot use is dropped, not reported.
 */
#include "features/cycle_tracker/data/period_partner/local_period_partner_support_preference_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

using Preference = PeriodPartnerSupportPreference;

// The texts are what is stored, so renaming one makes records already written lose that choice
// when read. A value without a row gets an empty text from nameOf, which the read then drops.
constexpr std::array<std::pair<Preference, const char16_t *>, 9> names{{
    {Preference::affection, u"affection"},
    {Preference::hugIfWanted, u"hugIfWanted"},
    {Preference::personalSpace, u"personalSpace"},
    {Preference::listenOnly, u"listenOnly"},
    {Preference::practicalHelp, u"practicalHelp"},
    {Preference::lighterPlans, u"lighterPlans"},
    {Preference::smallGesture, u"smallGesture"},
    {Preference::noPeriodJokes, u"noPeriodJokes"},
    {Preference::doNotAttributeConflictToPeriod, u"doNotAttributeConflictToPeriod"},
}};

QString preferencesBox()
{
    return QString::fromUtf16(DatabaseBoxes::preferences);
}

std::optional<Preference> preferenceNamed(const QString &name)
{
    for (const auto &[preference, text] : names)
        if (name == QStringView(text))
            return preference;
    return std::nullopt;
}

PeriodPartnerSupportPreferences preferencesOf(const Value &stored)
{
    PeriodPartnerSupportPreferences preferences;
    if (!stored.isMap())
        return preferences;
    ValueMap map;
    // Keys are turned into text first, so the lookups below find "selected" and "customText" by a
    // string key whatever type the stored key had.
    for (const ValueMap::Entry &entry : stored.toMap())
        map.insert(Value(plainText(entry.key)), entry.value);
    if (const Value *selected = map.find(Value(u"selected"_s))) {
        if (const std::optional<ValueList> items = selected->asList()) {
            for (const Value &item : *items) {
                if (item.isNull())
                    continue;
                const std::optional<Preference> preference = preferenceNamed(plainText(item));
                // A name not in the table is skipped, and a repeated one counts once at its first
                // place: listenOnly, affection, listenOnly reads as listenOnly, affection.
                if (preference && !preferences.selected.contains(*preference))
                    preferences.selected.append(*preference);
            }
        }
    }
    if (const Value *custom = map.find(Value(u"customText"_s)); custom && !custom->isNull())
        preferences.customText = plainText(*custom);
    return preferences;
}

} // namespace

LocalPeriodPartnerSupportPreferenceStore::LocalPeriodPartnerSupportPreferenceStore(
    std::shared_ptr<AppDatabase> database)
    : _database(std::move(database))
{
}

// Trimming makes "u1" and " u1 " share one record; read and write both go through here, so they
// agree on it.
QString LocalPeriodPartnerSupportPreferenceStore::key(const QString &userId)
{
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(u"Must not be blank."_s, u"userId"_s);
    return u"period_partner_support_preferences_v1:"_s + trimmed;
}

QString LocalPeriodPartnerSupportPreferenceStore::nameOf(PeriodPartnerSupportPreference preference)
{
    for (const auto &[value, text] : names)
        if (value == preference)
            return QString::fromUtf16(text);
    return {};
}

QCoro::Task<PeriodPartnerSupportPreferences> LocalPeriodPartnerSupportPreferenceStore::read(QString userId)
{
    const QString storedKey = key(userId);
    const std::optional<Value> stored = _database->get<Value>(preferencesBox(), Value(storedKey));
    co_return stored ? preferencesOf(*stored) : PeriodPartnerSupportPreferences{};
}

QCoro::Task<void> LocalPeriodPartnerSupportPreferenceStore::write(QString userId,
                                                                  PeriodPartnerSupportPreferences preferences)
{
    const QString storedKey = key(userId);
    ValueList selected;
    selected.reserve(preferences.selected.size());
    // Repeats in the given selection are stored as they are; preferencesOf folds them on the way
    // back.
    for (const Preference preference : std::as_const(preferences.selected))
        selected.append(Value(nameOf(preference)));
    // The custom text is trimmed here and not on reading, so what comes back can differ from what
    // was passed in by its outer spaces.
    const Value record(ValueMap{{u"selected"_s, Value(selected)}, {u"customText"_s, preferences.customText.trimmed()}});
    _database->put(preferencesBox(), Value(storedKey), record, true);
    co_return;
}

} // namespace vevuvi
