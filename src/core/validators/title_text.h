#pragma once

#include <QString>
#include <QStringView>

namespace vevuvi {

// The characters a title may not hold, shared by every kind of title.
class TitleText {
public:
    TitleText() = delete;

    // U+0000–U+001F and U+007F, except tab, line feed and carriage return.
    static bool hasControl(QStringView text);
    // A high surrogate without the low one after it, or a low one without its high one: the
    // store could keep neither, so the title is refused rather than written as a substitute.
    static bool hasLoneSurrogate(QStringView text);
    // Without the bidi embedding, override and isolate controls (U+202A–U+202E and
    // U+2066–U+2069), which would turn the title, or what is drawn after it, around.
    static QString withoutBidiControls(const QString &text);
};

} // namespace vevuvi
