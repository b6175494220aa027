#include "features/notes/presentation/editor/note_pasted_text.h"

#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Hands the HTML reader no style sheet, picture or other resource, wherever it points.
class NoResources final : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

QString notePastedPlainText(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate()) {
            // A half of a pair alone (UTF-16 read from bytes) could not be stored as it is.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out.append(c);
                out.append(text[++i]);
            } else {
                out.append(QChar::ReplacementCharacter);
            }
            continue;
        }
        switch (c.unicode()) {
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xfdd0: // a frame's start and end in a text document
        case 0xfdd1:
            out.append(u'\n');
            break;
        case QChar::Nbsp:
            out.append(u' ');
            break;
        case QChar::ObjectReplacementCharacter:
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QString notePastedText(const QMimeData &source)
{
    if (source.hasText())
        return notePastedPlainText(source.text());
    if (source.hasHtml()) {
        const NoResources none;
        return notePastedPlainText(QTextDocumentFragment::fromHtml(source.html(), &none).toPlainText());
    }
    return {};
}

} // namespace vevuvi
