#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace vevuvi {

// Obtains a Google id token for the person at the keyboard.
class GoogleIdentityProvider {
public:
    virtual ~GoogleIdentityProvider() = default;
    virtual bool isAvailable() const = 0;
    // A trimmed, non-empty, checked id token; an AppException fit to show otherwise.
    virtual QCoro::Task<QString> requestIdToken() = 0;
    // Forgets any Google session of the provider's own; never needs the network.
    virtual QCoro::Task<void> signOut() = 0;
};

} // namespace vevuvi
