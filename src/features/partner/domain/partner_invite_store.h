#pragma once

#include "features/partner/domain/partner_space.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

// The invite the user made and still waits on, kept on the device per user. A blank user id
// is an ArgumentError.
class PartnerInviteStore {
public:
    virtual ~PartnerInviteStore() = default;

    // None when nothing readable is stored; an expired invite is still given.
    virtual QCoro::Task<std::optional<PartnerInvite>> read(QString userId) = 0;
    virtual QCoro::Task<void> write(QString userId, PartnerInvite invite) = 0;
    virtual QCoro::Task<void> clear(QString userId) = 0;
};

} // namespace vevuvi
