#pragma once

#include <QString>

namespace vevuvi {

// The system clipboard as the privacy manager uses it.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the content with the text; may throw.
    virtual void setText(const QString &text) = 0;
    // True while the content was put there by this application.
    virtual bool ownsContent() const = 0;
};

} // namespace vevuvi
