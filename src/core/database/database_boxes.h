#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace vevuvi {

// The catalogue of logical box names, in opening order (closed in reverse), and the set of
// those opened with the store cipher. A name outside the catalogue cannot be used.
class DatabaseBoxes {
public:
    // Never scoped, never encrypted, first in the catalogue.
    static constexpr const char16_t *metadata = u"vevuvi_database_metadata";
    static constexpr const char16_t *preferences = u"vevuvi_preferences";
    static constexpr const char16_t *cache = u"vevuvi_cache";
    static constexpr const char16_t *authSessions = u"vevuvi_auth_sessions";
    static constexpr const char16_t *syncQueue = u"vevuvi_sync_queue_v2_secure";
    static constexpr const char16_t *syncMetadata = u"vevuvi_sync_metadata_v2_secure";
    static constexpr const char16_t *tasks = u"vevuvi_tasks";
    static constexpr const char16_t *habits = u"vevuvi_habits";
    static constexpr const char16_t *goals = u"vevuvi_goals";
    static constexpr const char16_t *milestones = u"vevuvi_milestones";
    static constexpr const char16_t *analytics = u"vevuvi_analytics";
    static constexpr const char16_t *versionHistory = u"vevuvi_version_history";

    // The 75 names in catalogue order.
    static const QStringList &all();
    // The 50 names opened encrypted.
    static const QSet<QString> &encrypted();

    // Exact, case-sensitive.
    static bool isKnown(const QString &name);
    static bool isEncrypted(const QString &name);

    // Checks the catalogue; StateError on an empty one, a blank or padded name, or one
    // without the metadata box.
    static void validate();
    static void validate(const QStringList &catalogue);
};

} // namespace vevuvi
