#pragma once

#include "core/shared/value.h"
#include "features/auth/domain/user.h"

namespace vevuvi {

// The stored record of a local account: a text-keyed map.
class AuthModel {
public:
    static constexpr int passwordIterations = 120000;

    explicit AuthModel(ValueMap map) : _map(std::move(map)) {}
    // The record of a user with empty password fields.
    static AuthModel user(const User &user);
    // A map read back from storage: every key turned into text.
    static AuthModel fromStored(const ValueMap &stored);

    const ValueMap &map() const noexcept { return _map; }
    // A fresh copy for storage.
    ValueMap toMap() const { return _map; }

private:
    ValueMap _map;
};

} // namespace vevuvi
