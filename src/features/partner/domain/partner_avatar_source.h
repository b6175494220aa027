#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <optional>

namespace vevuvi {

// The two pictures of the partner dashboard, each an encoded image file; none when the person
// has none or it could not be had.
struct PartnerAvatarBundle {
    std::optional<QByteArray> self;
    std::optional<QByteArray> partner;
};

// Loads the user's own avatar and the partner's.
class PartnerAvatarSource {
public:
    virtual ~PartnerAvatarSource() = default;
    virtual QCoro::Task<PartnerAvatarBundle> load() = 0;
};

} // namespace vevuvi
