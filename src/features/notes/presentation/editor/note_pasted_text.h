#pragma once

#include <QString>

class QMimeData;

namespace vevuvi {

// What a paste into the note body inserts: the plain text of the clipboard, or, when it offers
// HTML only, the text of that HTML (no style, picture or link is kept, nothing it names is
// loaded). Line breaks of every kind become "\n", pictures leave no placeholder and a lone
// surrogate becomes U+FFFD, so the body's document holds one block per line of the text, reads
// back exactly this text, and the note stores it unchanged.
QString notePastedText(const QMimeData &source);

// The same for a text already taken from a clipboard.
QString notePastedPlainText(QString text);

} // namespace vevuvi
