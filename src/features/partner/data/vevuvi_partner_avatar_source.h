#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"
#include "features/partner/domain/partner_avatar_source.h"

#include <QString>

#include <chrono>
#include <memory>

namespace vevuvi {

class ApiClient;
class TimerSource;

// Both avatars over the server client, asked for together. A missing, empty or unreadable
// picture is none; a time-out, a server error or another failure worth retrying gets one more
// try 180 ms later.
class VevuviPartnerAvatarSource final : public PartnerAvatarSource {
public:
    static constexpr const char16_t *selfPath = u"/api/v1/account/avatar/content";
    static constexpr const char16_t *partnerPath = u"/api/v1/partner/avatar/content";
    static constexpr Duration retryDelay = std::chrono::milliseconds(180);

    VevuviPartnerAvatarSource(std::shared_ptr<ApiClient> client, std::shared_ptr<TimerSource> timers);

    QCoro::Task<PartnerAvatarBundle> load() override;

    // The body as bytes: bytes as they are, a list of whole numbers as their low eight bits;
    // FormatError for anything else or nothing.
    static QByteArray decodeBytes(const Value &body);

private:
    std::shared_ptr<ApiClient> _client;
    std::shared_ptr<TimerSource> _timers;
};

} // namespace vevuvi
