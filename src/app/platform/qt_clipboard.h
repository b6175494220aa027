#pragma once

#include "core/security/clipboard.h"

namespace vevuvi {

// The system clipboard through QClipboard.
class QtClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
    bool ownsContent() const override;
};

} // namespace vevuvi
