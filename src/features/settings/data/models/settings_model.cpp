/*
 * Converts a settings record to its stored map and back. Reading goes through StrictFields, with
 * one reader for the top level and one for each nested group, so absent entries and wrong types
 * are treated alike across them. The theme is handled apart, since a bad value there gives the
 * default instead of an error. The two directions share their keys only by spelling, so a key
 * renamed in one must be renamed in the other.
 */
#include "features/settings/data/models/settings_model.h"

#include "core/errors/core_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// 2^63: doubles at or above it (or below -2^63) do not fit a whole number.
constexpr double int64Limit = 9223372036854775808.0;

// Strict reads of one map of the stored record; `prefix` names the group in the errors.
class StrictFields {
public:
    StrictFields(const ValueMap &map, QString prefix) : _map(map), _prefix(std::move(prefix)) {}

    // Marked noreturn so that number() can end in this call without returning a value.
    [[noreturn]] void invalid(const QString &key) const
    {
        // The prefix tells equal keys apart: "enabled" read with the prefix "api." is reported as
        // "api.enabled", while the top level has an empty prefix.
        throw FormatError(u"Invalid stored settings value for \"%1\"."_s.arg(_prefix + key));
    }

    // The value, or null for an absent or null one.
    const Value *present(const QString &key) const
    {
        const Value *value = _map.find(key);
        return value && !value->isNull() ? value : nullptr;
    }

    QString text(const QString &key, const QString &fallback) const
    {
        const Value *value = present(key);
        if (!value)
            return fallback;
        if (!value->isString())
            invalid(key);
        return value->toString();
    }

    bool flag(const QString &key, bool fallback) const
    {
        const Value *value = present(key);
        if (!value)
            return fallback;
        if (!value->isBool())
            invalid(key);
        return value->toBool();
    }

    // An int as it is, a finite double cut toward zero; never a bool.
    qint64 number(const QString &key, qint64 fallback) const
    {
        const Value *value = present(key);
        if (!value)
            return fallback;
        if (value->isInt())
            return value->toInt();
        if (value->isDouble()) {
            const double number = value->toDouble();
            // The bounds are uneven on purpose: 2^63 is one past the largest qint64, while -2^63
            // is the smallest and still fits. The test must precede the cast, as converting an
            // out-of-range double is undefined. A stored -2.7 becomes -2.
            if (std::isfinite(number) && number < int64Limit && number >= -int64Limit)
                return qint64(std::trunc(number));
        }
        // Reached by values of other kinds and by doubles that failed the range test.
        invalid(key);
    }

    int clamped(const QString &key, int fallback, int low, int high) const
    {
        // Clamped in 64 bits before narrowing, so a huge value gives the bound and not a wrapped
        // int: 5000000000 with the bounds 5 and 240 gives 240.
        return int(std::clamp<qint64>(number(key, fallback), low, high));
    }

    // Unlike clamped(), this checks only that the number fits an int and throws if it does not. A
    // minute of day stored as 1500 therefore comes back as 1500.
    int whole(const QString &key, int fallback) const
    {
        const qint64 read = number(key, fallback);
        if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
            invalid(key);
        return int(read);
    }

    // A nested map; an absent or null one has no entries.
    ValueMap group(const QString &key) const
    {
        // The empty map for an absent group makes each read inside it fall back to its default, so
        // fromMap needs no separate case for records without that group.
        const Value *value = present(key);
        if (!value)
            return {};
        if (!value->isMap())
            invalid(key);
        return value->toMap();
    }

private:
    // A reference, not a copy: the map must outlive the reader. That is why fromMap keeps each
    // group in a named local; a temporary passed to the constructor would be gone before the first
    // read.
    const ValueMap &_map;
    QString _prefix;
};

Value timeText(const std::optional<DateTime> &time)
{
    // No time is stored as a null entry, which present() later treats like an absent one, so it
    // survives the round trip.
    return time ? Value(time->toUtc().toIso8601String()) : Value();
}

} // namespace

ValueMap SettingsModel::toMap() const
{
    const AppSettings &s = settings;
    const NotificationPreferences &n = s.notificationPreferences;
    const PrivacyPreferences &p = s.privacyPreferences;
    const ApiAccessSettings &a = s.apiAccessSettings;
    // VorrelSettingsLocalDataSource compares this map with the stored one, so adding or renaming a
    // key makes it rewrite older records when it next merges a subset into them.
    return ValueMap{
        {u"displayName"_s, s.displayName},
        {u"localeCode"_s, s.localeCode},
        {u"theme"_s, enumName(s.theme)},
        {u"firstDayOfWeek"_s, s.firstDayOfWeek},
        {u"defaultFocusMinutes"_s, s.defaultFocusMinutes},
        {u"autoBackupEnabled"_s, s.autoBackupEnabled},
        {u"nutritionEnabled"_s, s.nutritionEnabled},
        {u"notifications"_s, ValueMap{{u"enabled"_s, n.enabled},
                                      {u"taskReminders"_s, n.taskReminders},
                                      {u"habitReminders"_s, n.habitReminders},
                                      {u"partnerUpdates"_s, n.partnerUpdates},
                                      {u"morningCheckIn"_s, n.morningCheckIn},
                                      {u"nightlyReview"_s, n.nightlyReview},
                                      {u"morningMinuteOfDay"_s, n.morningMinuteOfDay},
                                      {u"nightlyMinuteOfDay"_s, n.nightlyMinuteOfDay}}},
        {u"privacy"_s, ValueMap{{u"privacyModeEnabled"_s, p.privacyModeEnabled},
                                {u"biometricLockEnabled"_s, p.biometricLockEnabled},
                                {u"analyticsEnabled"_s, p.analyticsEnabled},
                                {u"clearClipboardOnBackground"_s, p.clearClipboardOnBackground},
                                {u"localOnlyMode"_s, p.localOnlyMode}}},
        {u"api"_s, ValueMap{{u"enabled"_s, a.enabled},
                            {u"allowCellularData"_s, a.allowCellularData},
                            {u"backgroundSyncEnabled"_s, a.backgroundSyncEnabled}}},
        {u"updatedAt"_s, timeText(s.updatedAt)},
    };
}

SettingsModel SettingsModel::fromMap(const ValueMap &map)
{
    const StrictFields fields(map, QString());
    // Fallbacks are read from default-constructed objects, here and for each group below, so a
    // default is changed in the entity and not in this function.
    const AppSettings defaults;
    AppSettings s;
    s.displayName = fields.text(u"displayName"_s, defaults.displayName);
    s.localeCode = fields.text(u"localeCode"_s, defaults.localeCode);
    // Read with present() and not text(), because text() would throw for a theme that is not a
    // string. Here that case and an unknown name both end at the default.
    const Value *theme = fields.present(u"theme"_s);
    s.theme = theme && theme->isString() ? enumFromName<AppThemePreference>(theme->toString()).value_or(defaults.theme)
                                         : defaults.theme;
    // A stored 0 becomes 1 and a 9 becomes 7, without an error; the focus length below is treated
    // the same way.
    s.firstDayOfWeek = fields.clamped(u"firstDayOfWeek"_s, defaults.firstDayOfWeek, 1, 7);
    s.defaultFocusMinutes = fields.clamped(u"defaultFocusMinutes"_s, defaults.defaultFocusMinutes, 5, 240);
    s.autoBackupEnabled = fields.flag(u"autoBackupEnabled"_s, defaults.autoBackupEnabled);
    s.nutritionEnabled = fields.flag(u"nutritionEnabled"_s, defaults.nutritionEnabled);

    const ValueMap notificationMap = fields.group(u"notifications"_s);
    const StrictFields nf(notificationMap, u"notifications."_s);
    const NotificationPreferences n;
    // Designated initializers must follow the declaration order of the members, so reordering the
    // struct means reordering these lines too.
    s.notificationPreferences = NotificationPreferences{
        .enabled = nf.flag(u"enabled"_s, n.enabled),
        .taskReminders = nf.flag(u"taskReminders"_s, n.taskReminders),
        .habitReminders = nf.flag(u"habitReminders"_s, n.habitReminders),
        .partnerUpdates = nf.flag(u"partnerUpdates"_s, n.partnerUpdates),
        .morningCheckIn = nf.flag(u"morningCheckIn"_s, n.morningCheckIn),
        .nightlyReview = nf.flag(u"nightlyReview"_s, n.nightlyReview),
        .morningMinuteOfDay = nf.whole(u"morningMinuteOfDay"_s, n.morningMinuteOfDay),
        .nightlyMinuteOfDay = nf.whole(u"nightlyMinuteOfDay"_s, n.nightlyMinuteOfDay),
    };

    const ValueMap privacyMap = fields.group(u"privacy"_s);
    const StrictFields pf(privacyMap, u"privacy."_s);
    const PrivacyPreferences p;
    s.privacyPreferences = PrivacyPreferences{
        .privacyModeEnabled = pf.flag(u"privacyModeEnabled"_s, p.privacyModeEnabled),
        .biometricLockEnabled = pf.flag(u"biometricLockEnabled"_s, p.biometricLockEnabled),
        .analyticsEnabled = pf.flag(u"analyticsEnabled"_s, p.analyticsEnabled),
        .clearClipboardOnBackground = pf.flag(u"clearClipboardOnBackground"_s, p.clearClipboardOnBackground),
        .localOnlyMode = pf.flag(u"localOnlyMode"_s, p.localOnlyMode),
    };

    const ValueMap apiMap = fields.group(u"api"_s);
    const StrictFields af(apiMap, u"api."_s);
    const ApiAccessSettings a;
    s.apiAccessSettings = ApiAccessSettings{
        .enabled = af.flag(u"enabled"_s, a.enabled),
        .allowCellularData = af.flag(u"allowCellularData"_s, a.allowCellularData),
        .backgroundSyncEnabled = af.flag(u"backgroundSyncEnabled"_s, a.backgroundSyncEnabled),
    };

    if (const Value *updatedAt = fields.present(u"updatedAt"_s)) {
        // Text and date-time values are both accepted. Text that does not parse and values of
        // other kinds leave this empty, which leads to the throw below.
        std::optional<DateTime> parsed;
        if (updatedAt->isString())
            parsed = DateTime::tryParse(updatedAt->toString());
        else if (updatedAt->isAnyDateTime())
            parsed = updatedAt->toDateTime();
        if (!parsed)
            fields.invalid(u"updatedAt"_s);
        s.updatedAt = parsed->toUtc();
    }
    return SettingsModel{s};
}

} // namespace vevuvi
