#pragma once

#include "core/shared/enum_names.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace vevuvi {

enum class SyncConflictPolicy { manual, remoteWins };

constexpr auto enumNameTable(SyncConflictPolicy)
{
    return enumNames(u"manual", u"remoteWins");
}

// "SyncConflictPolicy." and the value's name.
QString toString(SyncConflictPolicy policy);

// The single records that follow the account, under the same ids on every client.
namespace SyncRecordIds {
inline constexpr const char16_t *featureToggles = u"2bd93ca7-8f7f-4de6-9b20-8c01ba5e81c4";
inline constexpr const char16_t *syncedSettings = u"38f0b9b8-c266-4736-8d4e-b235bda3a765";
inline constexpr const char16_t *nutritionGoal = u"2635a750-dd07-4480-a75f-d4f5e1bb90a7";
inline constexpr const char16_t *accountAlarms = u"7ce3bd44-a8d9-423f-8c10-93bd17d2a970";
inline constexpr const char16_t *educationProfile = u"96fb6130-b991-48ec-9d1a-408365651326";
inline constexpr const char16_t *hydrationSettings = u"b8a0396a-fc71-4aba-9636-c6f47ea1a0ba";
inline constexpr const char16_t *weightSettings = u"64bf9f54-d6ee-418a-b961-e819e0a80750";
inline constexpr const char16_t *fitnessSettings = u"f8124368-8bb9-48cc-a319-4e831ff4d35e";
} // namespace SyncRecordIds

// A UUID in canonical 36-character form, hex digits in either case, version 0–8 and variant
// 8, 9, a or b; the nil and the all-f UUIDs too.
bool isAcceptedSyncRecordId(QStringView text) noexcept;

struct SyncEntityDefinition {
    QString entityType;
    QString boxName;
    int schemaVersion = 1;
    std::optional<QSet<QString>> fixedRecordIds;
    SyncConflictPolicy conflictPolicy = SyncConflictPolicy::manual;

    // Any id without fixed ids, else only those.
    bool acceptsRecordId(const QString &recordId) const;
    // A UUID this definition accepts, or one of the ids the budget keeps the same on every
    // device ("p-1403-07" for a month's budget, the default account and categories).
    bool isAcceptedKey(const QString &recordId) const;
};

// The fixed table of synced entity types.
class SyncEntityRegistry {
public:
    // The standard table.
    SyncEntityRegistry();
    // StateError "Duplicate sync entity type: …" or "Duplicate sync box: …".
    explicit SyncEntityRegistry(QList<SyncEntityDefinition> definitions);

    const QList<SyncEntityDefinition> &definitions() const noexcept { return _definitions; }
    const SyncEntityDefinition *byEntityType(const QString &entityType) const;
    const SyncEntityDefinition *byBoxName(const QString &boxName) const;

    static QList<SyncEntityDefinition> standardDefinitions();

private:
    QList<SyncEntityDefinition> _definitions;
};

} // namespace vevuvi
