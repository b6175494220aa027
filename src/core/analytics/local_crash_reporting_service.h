#pragma once

#include "core/analytics/crash_reporting_service.h"

#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;
class UuidService;

// The crash log in the analytics box of the active data scope: the newest 50 reports,
// each with its message cut to 3000 characters, its stack to 20000 and its metadata made
// JSON-safe with sensitive keys hidden.
class LocalCrashReportingService final : public CrashReportingService {
public:
    static constexpr int maxReports = 50;
    static constexpr int maxMessageLength = 3000;
    static constexpr int maxStackTraceLength = 20000;
    static constexpr int maxMetadataEntries = 64;
    static constexpr int maxMetadataDepth = 5;
    static constexpr int maxMetadataItems = 50;
    static constexpr int maxMetadataTextLength = 1000;
    static constexpr const char16_t *keyPrefix = u"crash:";
    static constexpr const char16_t *maxDepthMarker = u"<max-depth>";

    LocalCrashReportingService(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                               std::shared_ptr<UuidService> uuid);
    ~LocalCrashReportingService() override;
    LocalCrashReportingService(const LocalCrashReportingService &) = delete;
    LocalCrashReportingService &operator=(const LocalCrashReportingService &) = delete;

    // Marks the service initialised and prunes, once. StateError after dispose(); a
    // pruning failure reaches the caller with the service already initialised.
    void initialize() override;
    bool isInitialized() const noexcept { return _initialized; }
    // Does nothing before initialize() or after dispose(); swallows every failure.
    void recordError(std::exception_ptr error, const StackTrace &stackTrace, const QString &reason,
                     const ValueMap &metadata = {}) noexcept override;
    // Records that do not decode are skipped. StateError before initialize() and after
    // dispose(); store failures reach the caller.
    QList<CrashReport> readReports() override;
    void dispose() override;

    // "" below 1; otherwise at most `max` characters, never splitting a surrogate pair.
    static QString _truncate(const QString &text, int max);
    // The first 64 entries, each value made JSON-safe.
    static ValueMap _sanitizeMetadata(const ValueMap &metadata);
    static Value _jsonSafe(const Value &value, int depth);

private:
    void prune();

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<UuidService> _uuid;
    bool _initialized = false;
    bool _disposed = false;
};

} // namespace vevuvi
