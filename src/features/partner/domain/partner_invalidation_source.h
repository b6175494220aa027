#pragma once

#include "core/shared/broadcast.h"

#include <QSet>
#include <QString>

#include <exception>
#include <functional>

namespace vevuvi {

// A change on the partner side, naming the topics it affects (each trimmed, none empty).
struct PartnerInvalidation {
    QSet<QString> topics;

    // "connection" and "sharing_all" touch everyone; otherwise a wanted word matches itself,
    // and a wanted word ending in "*" matches every topic starting with the rest.
    bool affectsAny(const QSet<QString> &wanted) const;
};

// The stream of partner changes. An error reaches the listeners when the stream stopped for
// good (a refused session or no partner stream); it stays silent until every listener left.
class PartnerInvalidationSource {
public:
    using OnChange = std::function<void(const PartnerInvalidation &)>;
    using OnError = std::function<void(std::exception_ptr)>;

    virtual ~PartnerInvalidationSource() = default;

    [[nodiscard]] virtual Subscription listen(OnChange onChange, OnError onError = {}) = 0;
};

// For tests and galleries: a source that never signals.
class SilentPartnerInvalidationSource final : public PartnerInvalidationSource {
public:
    Subscription listen(OnChange onChange, OnError onError = {}) override;

private:
    Broadcast<PartnerInvalidation> _never;
};

} // namespace vevuvi
