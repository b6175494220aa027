#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "core/sync/sync_revision_source.h"

#include <chrono>
#include <optional>

namespace vevuvi {

class ApiClient;
class NetworkInfo;
class TimerSource;

// Reads "/api/v1/sync/events" through the server client's pipeline. A data line whose object
// holds a "revision" of at least 0 is announced; an event named "reconnect" closes the
// connection. The loop connects again after the server ends the stream, after a failed
// connection or a malformed body, waiting 1 s doubling to 30 s; the wait starts again at 1 s
// once a connection delivered an event-stream line. A refused session (401 or 403) or any
// other error ends the watch with that error. When the machine's network comes back after it
// was gone, the connection (or the wait) gives way to a new attempt at once: a connection opened
// before the loss may never tell that it died.
class VevuviSyncRevisionSource final : public SyncRevisionSource {
public:
    static constexpr const char16_t *eventsPath = u"/api/v1/sync/events";

    VevuviSyncRevisionSource(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerSource> timers,
                             Duration minimumDelay = std::chrono::seconds(1),
                             Duration maximumDelay = std::chrono::seconds(30),
                             std::shared_ptr<NetworkInfo> network = {});
    ~VevuviSyncRevisionSource() override;

    std::unique_ptr<SyncRevisionWatch> watchRevisions(SyncRevisionListener listener) override;

    // The revision a data line's JSON announces: an integer as it is, another number truncated,
    // text read as a decimal number; none for anything else or below 0.
    static std::optional<qint64> revisionOf(const Value &data);

private:
    std::shared_ptr<ApiClient> _api;
    std::shared_ptr<TimerSource> _timers;
    Duration _minimumDelay;
    Duration _maximumDelay;
    std::shared_ptr<NetworkInfo> _network;
};

} // namespace vevuvi
