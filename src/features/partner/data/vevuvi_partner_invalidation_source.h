#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "features/partner/domain/partner_invalidation_source.h"

#include <chrono>
#include <memory>
#include <optional>

namespace vevuvi {

class ApiClient;
class NetworkInfo;
class TimerSource;

// The one client of "/api/v1/partner/events": the first listener opens the connection, the
// last one leaving closes it. A "changed" event names the topics; "reconnect" closes the
// connection. After a connection that gave a body the next attempt waits 1 s, else the wait
// doubles up to 30 s. A 401, 403 or 404 stops the stream and tells the listeners, until
// every listener has left. Deliveries are posted to the event loop. When the machine's network
// comes back after it was gone, the connection (or the wait for the next attempt) gives way to
// a new attempt at once: a connection opened before the loss may never tell that it died.
class VevuviPartnerInvalidationSource final : public PartnerInvalidationSource {
public:
    static constexpr const char16_t *eventsPath = u"/api/v1/partner/events";

    VevuviPartnerInvalidationSource(std::shared_ptr<ApiClient> api, std::shared_ptr<TimerSource> timers,
                                    Duration initialDelay = std::chrono::seconds(1),
                                    Duration maximumDelay = std::chrono::seconds(30),
                                    std::shared_ptr<NetworkInfo> network = {});
    ~VevuviPartnerInvalidationSource() override;
    VevuviPartnerInvalidationSource(const VevuviPartnerInvalidationSource &) = delete;
    VevuviPartnerInvalidationSource &operator=(const VevuviPartnerInvalidationSource &) = delete;

    Subscription listen(OnChange onChange, OnError onError = {}) override;

    // The invalidation of a "changed" event's data: its `topics` list's texts, trimmed,
    // without empty ones; none when nothing is left or the data has no such list.
    static std::optional<PartnerInvalidation> invalidationOf(const Value &data);

    // A connection is open or being opened.
    bool isConnecting() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace vevuvi
