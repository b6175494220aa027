#pragma once

#include "core/shared/broadcast.h"

#include <QSet>
#include <QString>

#include <functional>

namespace vevuvi {

// A change on the partner side, naming the topics it affects.
struct PartnerInvalidation {
    QSet<QString> topics;

    // A change of the connection or of every sharing always counts.
    bool affectsAny(const QSet<QString> &wanted) const;
};

// The stream of partner changes.
class PartnerInvalidationSource {
public:
    virtual ~PartnerInvalidationSource() = default;

    [[nodiscard]] virtual Subscription listen(std::function<void(const PartnerInvalidation &)> onChange) = 0;
};

// A source that never signals.
class SilentPartnerInvalidationSource final : public PartnerInvalidationSource {
public:
    Subscription listen(std::function<void(const PartnerInvalidation &)> onChange) override;

private:
    Broadcast<PartnerInvalidation> _never;
};

} // namespace vevuvi
