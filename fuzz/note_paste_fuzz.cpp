// Pastes the fuzzer's bytes into a note body, once as the clipboard's HTML and once as its plain
// text. The pasted text must be what the body's document reads back, one block per line (the
// editor's model counts lines by "\n"), a second paste of it must give it unchanged, and the
// note holding it must encode to content that decodes to the same text and styles.

#include "fuzz_support.h"

#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/presentation/editor/note_pasted_text.h"
#include "features/notes/presentation/editor/rich_note_editing_controller.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

void guiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        app = new QGuiApplication(argc, argv);
    }
}

// A heading, styles that cross a line break, a checklist line.
NoteRichDocument note()
{
    return {u"عنوان یادداشت\nمی‌خواهم bold متن\n☐ کار"_s,
            {{16, 30}},
            {{0, 5}},
            {{31, 34}},
            {{0, 2}}};
}

bool inBounds(const QList<NoteFormatRange> &ranges, qsizetype size)
{
    for (const NoteFormatRange &range : ranges) {
        if (range.start < 0 || range.start >= range.end || range.end > size)
            return false;
    }
    return true;
}

void checkPasted(const QString &pasted, qsizetype at)
{
    for (const QChar c : pasted) {
        VEVUVI_FUZZ_CHECK(c != u'\r' && c != QChar::LineSeparator && c != QChar::ParagraphSeparator);
        VEVUVI_FUZZ_CHECK(c != QChar::ObjectReplacementCharacter && c != QChar::Nbsp);
        VEVUVI_FUZZ_CHECK(c.unicode() != 0xfdd0 && c.unicode() != 0xfdd1);
    }
    VEVUVI_FUZZ_CHECK(notePastedPlainText(pasted) == pasted);

    // As the body's document holds it.
    QTextDocument document;
    QTextCursor(&document).insertText(pasted);
    VEVUVI_FUZZ_CHECK(document.toPlainText() == pasted);
    VEVUVI_FUZZ_CHECK(document.blockCount() == pasted.count(u'\n') + 1);

    // As the editor's model takes it at a caret, and as the note stores it.
    RichNoteEditingController controller(note());
    const QString before = controller.text();
    at %= before.size() + 1;
    controller.setValue(NoteTextValue::collapsed(before.left(at) + pasted + before.mid(at), at + pasted.size()));
    const NoteRichDocument edited = controller.document();
    VEVUVI_FUZZ_CHECK(edited.text.size() == before.size() + pasted.size());
    for (const QList<NoteFormatRange> *ranges : {&edited.bold, &edited.italic, &edited.underline})
        VEVUVI_FUZZ_CHECK(inBounds(*ranges, edited.text.size()));
    const qsizetype lines = edited.text.count(u'\n') + 1;
    for (auto it = edited.headings.cbegin(); it != edited.headings.cend(); ++it)
        VEVUVI_FUZZ_CHECK(0 <= it.key() && it.key() < lines);
    const QString content = controller.encodedContent();
    VEVUVI_FUZZ_CHECK(NoteRichDocumentCodec::isRichContent(content));
    const NoteRichDocument stored = NoteRichDocumentCodec::decode(content);
    VEVUVI_FUZZ_CHECK(stored.text == edited.text);
    VEVUVI_FUZZ_CHECK(stored.bold == edited.bold && stored.italic == edited.italic
                      && stored.underline == edited.underline);
    VEVUVI_FUZZ_CHECK(stored.headings == edited.headings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    guiApplication();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QMimeData html;
    html.setData(u"text/html"_s, bytes);
    checkPasted(notePastedText(html), qsizetype(size));
    QMimeData plain;
    plain.setData(u"text/plain"_s, bytes);
    checkPasted(notePastedText(plain), qsizetype(size) / 2);
    return 0;
}
