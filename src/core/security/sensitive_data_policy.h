#pragma once

#include "core/shared/value.h"

#include <QSet>
#include <QString>

namespace vevuvi {

// Hides the values of sensitive keys in metadata maps before they go into diagnostics.
class SensitiveDataPolicy {
public:
    static constexpr const char16_t *redacted = u"<redacted>";

    // The listed key names, lower case.
    static const QSet<QString> &sensitiveKeys();
    // Whether the key, in lower case, is one of them (a key that merely contains one is not).
    static bool isSensitive(const QString &key);
    // A copy in the same order with every sensitive key's value replaced by "<redacted>".
    static ValueMap sanitizeMetadata(const ValueMap &metadata);
};

} // namespace vevuvi
