#pragma once

#include "features/partner/domain/partner_space.h"

#include <QCoroTask>

#include <optional>

namespace vevuvi {

// The account's partner space on the server.
class PartnerRepository {
public:
    virtual ~PartnerRepository() = default;

    // None when the account has no partner space.
    virtual QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() = 0;
};

// While the partner space is not part of the program: there is no space.
class NoPartnerRepository final : public PartnerRepository {
public:
    QCoro::Task<std::optional<PartnerSpace>> getCurrentSpace() override;
};

} // namespace vevuvi
