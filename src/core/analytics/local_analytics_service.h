#pragma once

#include "core/analytics/analytics_service.h"

#include <memory>

namespace vevuvi {

class AppDatabase;

// Usage events in the analytics box of the active data scope, one record per event under
// "event:" + id, at most 5000 of them. The box also holds crash reports and daily metrics,
// which are left alone. Collection follows the boolean "analytics_collection_enabled" in
// the preferences box (missing or not a boolean: off).
//
// readEvents, deleteEvents and prune need initialize() (or reloadActiveScope()) first;
// after dispose() every operation but collectionEnabled fails with StateError. Store
// failures reach the caller.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr int maxStoredEvents = 5000;
    static constexpr const char16_t *keyPrefix = u"event:";
    static constexpr const char16_t *collectionEnabledKey = u"analytics_collection_enabled";

    explicit LocalAnalyticsService(std::shared_ptr<AppDatabase> database);
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService &) = delete;
    LocalAnalyticsService &operator=(const LocalAnalyticsService &) = delete;

    // A failure while reading or pruning leaves collection off and the service initialised;
    // it is not reported.
    void initialize() override;
    // Collection is off until the switch has been read; failures reach the caller.
    void reloadActiveScope() override;
    bool collectionEnabled() const override { return _collectionEnabled; }
    bool isInitialized() const noexcept { return _initialized; }

    // Prunes as well once the cap is passed.
    bool record(const AnalyticsEvent &event) override;
    // ArgumentValueError ("limit") for a negative limit. Records that do not decode are
    // skipped.
    QList<AnalyticsEvent> readEvents(std::optional<int> limit = std::nullopt) override;
    // Ids are trimmed; blank and repeated ones are dropped. One store operation.
    int deleteEvents(const QStringList &ids) override;
    int prune() override;

    [[nodiscard]] Subscription events(std::function<void(const AnalyticsEvent &)> onEvent,
                                      std::function<void()> onDone = {}) override;

    // Closes the events stream, once.
    void dispose() override;

private:
    void checkNotDisposed() const;
    void checkReady() const;
    bool readCollectionSwitch() const;
    int storedEventCount() const;

    std::shared_ptr<AppDatabase> _database;
    Broadcast<AnalyticsEvent> _events{BroadcastDelivery::sync};
    bool _initialized = false;
    bool _collectionEnabled = false;
    bool _disposed = false;
};

} // namespace vevuvi
