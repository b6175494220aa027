// The note body's painting: after every kind of edit, from the keyboard or the toolbar, each
// character is drawn as the controller's runs say, though only the touched blocks are repainted.
#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include "features/notes/presentation/editor/rich_note_editing_controller.h"

#include "support/event_pump.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Attribute = RichNoteEditingController::Attribute;

// How one character looks, in a form that compares exactly. The size is in quarter points, held as
// a whole number, and 0 means that no size is set.
struct Drawn {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int pointSize = 0;
    friend bool operator==(const Drawn &, const Drawn &) = default;
};

// Makes a failed comparison readable: bold text at 18 points prints as "B--72".
std::ostream &operator<<(std::ostream &os, const Drawn &d)
{
    return os << (d.bold ? "B" : "-") << (d.italic ? "I" : "-") << (d.underline ? "U" : "-") << d.pointSize;
}

// Only a weight of exactly 700 counts as bold. A format without a point size gives 0, so an
// unformatted character equals a default Drawn.
Drawn drawnFrom(const QTextCharFormat &format)
{
    return {format.fontWeight() == 700, format.fontItalic(), format.fontUnderline(),
            format.hasProperty(QTextFormat::FontPointSize) ? int(format.fontPointSize() * 4) : 0};
}

// The first offset whose drawing differs from the controller's runs, with both drawings; -1
// when every character agrees.
struct Mismatch {
    qint64 offset = -1;
    Drawn painted;
    Drawn expected;
};

// Spreads the controller's runs over one Drawn per character, then walks the document's blocks and
// compares each character with what its layout carries. It visits only characters that the edit
// holds, so text missing from the end of the edit is not noticed here; the caller compares the
// texts for that.
Mismatch firstMismatch(const RichNoteTextEdit &edit, const RichNoteEditingController &controller)
{
    // A font set in points reports a pixel size of -1, and 16 is used in its place.
    const double base =
        edit.document()->defaultFont().pixelSize() > 0 ? edit.document()->defaultFont().pixelSize() : 16;
    // Offsets that no run covers keep the default, which means drawn without any style.
    QList<Drawn> expected(controller.text().size());
    for (const NoteTextRun &run : controller.runs(false)) {
        const NoteRunStyle style = RichNoteEditingController::styleFor(run.signature, base);
        const NoteFormatSignature &s = run.signature;
        // An unstyled run must carry no format at all, and a run outside headings no size of its
        // own. Heading sizes are in pixels: 24 pixels times 0.75 is 18 points, or 72 quarter
        // points, truncated the same way as in drawnFrom().
        const Drawn d = (!s.bold && !s.italic && !s.underline && s.headingLevel == 0)
                            ? Drawn{}
                            : Drawn{style.bold, style.italic, style.underline,
                                    s.headingLevel > 0 ? int(style.fontSize * 0.75 * 4) : 0};
        for (qint64 i = run.start; i < run.start + run.length; ++i)
            expected[i] = d;
    }
    // The highlighter leaves its formats on the block's layout and not in the document's own
    // character formats, so the layout is what has to be read.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
        // A block's length counts its closing separator, which is no visible character.
        for (int i = 0; i < block.length() - 1; ++i) {
            Drawn painted;
            // When ranges overlap, the last one that covers the character replaces the earlier
            // result as a whole; styles are not merged.
            for (const QTextLayout::FormatRange &f : formats) {
                if (f.start <= i && i < f.start + f.length)
                    painted = drawnFrom(f.format);
            }
            // Each block separator takes one position, just as a line break does in the
            // controller's text, so both sides share the same offsets. An offset past the
            // controller's text is reported as a mismatch too.
            const qint64 offset = block.position() + i;
            if (offset >= expected.size() || !(painted == expected[offset]))
                return {offset, painted, offset < expected.size() ? expected[offset] : Drawn{}};
        }
    }
    return {};
}

// Five lines: a heading, bold and italic runs that cross a line break, underline, a checklist.
NoteRichDocument sample()
{
    return {u"Title line\nalpha bold beta\ngamma delta\n☐ item one\nlast words here"_s,
            {{17, 32}},
            {{0, 5}, {40, 45}},
            {{50, 54}},
            {{0, 1}, {3, 2}}};
}

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct EditCase {
    const char *name;
    std::function<void(RichNoteTextEdit &, RichNoteEditingController &)> edit;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the
// object's raw bytes.
void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

// Without an anchor this only places the caret. With one it selects from anchor to position and
// leaves the caret at position: 44 with anchor 8 selects 8 to 44.
void caretAt(RichNoteTextEdit &edit, int position, int anchor = -1)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor < 0 ? position : anchor);
    if (anchor >= 0)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the move has no effect until the cursor is set back.
    edit.setTextCursor(cursor);
}

class RichNoteTextEditPaintTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(RichNoteTextEditPaintTest, EveryCharacterIsDrawnAsTheRunsSay)
{
    RichNoteEditingController controller(sample());
    RichNoteTextEdit edit(&controller);
    edit.resize(500, 400);
    edit.show();
    edit.setFocus();
    // The first full pass is queued by the highlighter.
    ASSERT_TRUE(testing::pumpUntil([&] { return firstMismatch(edit, controller).offset < 0; }));

    // No pumping follows the edit: the drawing is compared as soon as the edit returns, so a
    // repaint that comes later counts as a mismatch.
    GetParam().edit(edit, controller);

    EXPECT_EQ(edit.toPlainText(), controller.text());
    // The text comparison cannot replace this one. A line separator inside a block also reads as a
    // line break in toPlainText(), but it adds no block.
    EXPECT_EQ(edit.document()->blockCount(), controller.text().count(u'\n') + 1);
    const Mismatch m = firstMismatch(edit, controller);
    EXPECT_EQ(m.offset, -1) << "painted " << m.painted << ", expected " << m.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RichNoteTextEditPaintTest,
    ::testing::Values(
        EditCase{"type_inside_bold",
                 [](auto &edit, auto &) {
                     // Between "bol" and "d", inside the bold run.
                     caretAt(edit, 20);
                     QTest::keyClicks(&edit, u"xyz"_s);
                 }},
        EditCase{"type_after_bold_extends_it",
                 [](auto &edit, auto &) {
                     // The exclusive end of the bold run, right after "gamma".
                     caretAt(edit, 32);
                     QTest::keyClicks(&edit, u"ab"_s);
                 }},
        EditCase{"pending_bold_on_the_last_line",
                 [](auto &edit, auto &controller) {
                     // After "words", where nothing is bold. Toggling without a selection can only
                     // affect what is typed next.
                     caretAt(edit, 60);
                     controller.toggleBold();
                     QTest::keyClicks(&edit, u"qq"_s);
                 }},
        EditCase{"backspace_joins_a_heading_line",
                 [](auto &edit, auto &) {
                     caretAt(edit, 27);
                     QTest::keyClick(&edit, Qt::Key_Backspace);
                 }},
        EditCase{"enter_splits_the_heading_line",
                 [](auto &edit, auto &) {
                     // Splits "Title" from " line", exactly where the italic run ends.
                     caretAt(edit, 5);
                     QTest::keyClick(&edit, Qt::Key_Return);
                 }},
        EditCase{"shift_enter_is_a_line_of_its_own",
                 [](auto &edit, auto &) {
                     // By default Qt turns Shift+Enter into a line separator inside the same
                     // block; the block count checked afterwards demands a real new line.
                     caretAt(edit, 20);
                     QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
                     QTest::keyClicks(&edit, u"n"_s);
                 }},
        EditCase{"lines_deleted_across_styles",
                 [](auto &edit, auto &) {
                     // From inside "line" to just before the last letter of "item": three line
                     // breaks go, and a piece of one heading meets a piece of another.
                     caretAt(edit, 44, 8);
                     QTest::keyClick(&edit, Qt::Key_Delete);
                 }},
        EditCase{"selection_replaced_by_typing",
                 [](auto &edit, auto &) {
                     // The selection runs from "alpha" into "gamma", so one typed letter replaces
                     // a line break and half of the bold run.
                     caretAt(edit, 30, 12);
                     QTest::keyClicks(&edit, u"w"_s);
                 }},
        EditCase{"paste_of_lines_in_the_middle",
                 [](auto &edit, auto &) {
                     caretAt(edit, 14);
                     // Three kinds of break: the carriage return and line feed count as one, so
                     // the paste makes three new lines and not four.
                     QApplication::clipboard()->setText(u"one\r\ntwo\u2028three\nfour"_s);
                     edit.paste();
                     EXPECT_TRUE(edit.toPlainText().contains(u"one\ntwo\nthree\nfour"_s));
                 }},
        EditCase{"paste_whose_tail_repeats_what_it_replaces",
                 [](auto &edit, auto &) {
                     // Seen as one letter typed before "beta", though the paste spans two lines.
                     caretAt(edit, 32, 22);
                     QApplication::clipboard()->setText(u"Xbeta\ngamma"_s);
                     edit.paste();
                     EXPECT_TRUE(edit.toPlainText().contains(u"bold Xbeta\ngamma delta"_s));
                 }},
        EditCase{"undo_of_a_paste",
                 [](auto &edit, auto &) {
                     caretAt(edit, 14);
                     QApplication::clipboard()->setText(u"a\nb\nc"_s);
                     edit.paste();
                     edit.undo();
                 }},
        EditCase{"toolbar_bold_across_lines",
                 [](auto &edit, auto &controller) {
                     // Reaches from the first heading up to the start of the last line, over text
                     // that is partly bold already.
                     caretAt(edit, 50, 3);
                     controller.toggleBold();
                 }},
        EditCase{"toolbar_underline_off_again",
                 [](auto &edit, auto &controller) {
                     // Exactly the underlined word "last", so the toggle takes the underline away.
                     caretAt(edit, 54, 50);
                     controller.toggleUnderline();
                 }},
        EditCase{"toolbar_heading_on_the_last_line",
                 [](auto &edit, auto &controller) {
                     caretAt(edit, 60);
                     controller.toggleHeading(1);
                 }},
        EditCase{"toolbar_bullets_shift_what_follows",
                 [](auto &edit, auto &controller) {
                     caretAt(edit, 30, 12);
                     controller.toggleBulletList();
                 }},
        EditCase{"load_of_the_same_text_restyled",
                 [](auto &, auto &controller) {
                     // The text stays the same, so a repaint driven by text changes alone would
                     // leave the old styles standing.
                     NoteRichDocument restyled = sample();
                     restyled.bold = {{60, 64}};
                     restyled.italic = {};
                     restyled.headings = {{4, 3}};
                     controller.load(restyled);
                 }},
        EditCase{"load_of_unsorted_ranges", [](auto &, auto &controller) {
                     NoteRichDocument d = sample();
                     // Besides being out of order, 2 to 8 and 5 to 12 overlap and together cross
                     // the break at 10.
                     d.bold = {{40, 45}, {2, 8}, {5, 12}};
                     controller.load(d);
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

// What a paste inserts: plain text, each line break of any kind one line of the note; HTML
// offered alone as its text, the pictures leaving no mark.
TEST(RichNoteTextEditPasteTest, PasteInsertsPlainTextOrTheTextOfHtmlOfferedAlone)
{
    // A null plain or html means that the clipboard does not offer that format at all, which is
    // different from offering an empty one.
    struct Case {
        const char *name;
        QString plain;
        QString html;
        QString inserted;
    };
    // Plain text wins when both formats are there. U+FFFC, the mark that stands for an embedded
    // object, is dropped, and half of a surrogate pair becomes U+FFFD, while a full pair and the
    // zero-width non-joiner come through unchanged.
    const Case cases[] = {
        {"plain line breaks of every kind", u"a\r\nb\rc\u2028d\u2029e"_s, {}, u"a\nb\nc\nd\ne"_s},
        {"plain with an object mark", u"x\ufffcy"_s, {}, u"xy"_s},
        {"plain beside html", u"plain"_s, u"<b>html</b>"_s, u"plain"_s},
        {"html list", {}, u"<ul><li>شیر</li><li>نان <b>تازه</b></li></ul>"_s, u"شیر\nنان تازه"_s},
        {"html picture between words", {}, u"a<img src=\"https://example.org/x.png\">b"_s, u"ab"_s},
        {"html paragraphs with a joiner",
         {},
         u"<p>می\u200cخواهم</p><p dir=rtl>نمی\u200cدانم</p>"_s,
         u"می\u200cخواهم\nنمی\u200cدانم"_s},
        {"html picture alone", {}, u"<img src=\"x.png\">"_s, {}},
        {"plain with a lone surrogate", u"a"_s + QChar(0xd83d) + u"b"_s + QChar(0xde00), {}, u"a\ufffdb\ufffd"_s},
        {"html with a lone surrogate", {}, u"a"_s + QChar(0xdc00) + u"\U0001F600"_s, u"a\ufffd\U0001F600"_s},
    };
    for (const Case &c : cases) {
        // A fresh controller and editor for each case keep offset 14, inside "alpha", valid.
        RichNoteEditingController controller(sample());
        RichNoteTextEdit edit(&controller);
        const QString before = edit.toPlainText();
        caretAt(edit, 14);
        auto *mime = new QMimeData;
        if (!c.plain.isNull())
            mime->setText(c.plain);
        if (!c.html.isNull())
            mime->setHtml(c.html);
        // The clipboard takes ownership of mime, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
        // Holds for the picture alone as well, although pasting it inserts nothing.
        EXPECT_TRUE(edit.canPaste()) << c.name;
        edit.paste();
        const QString expected = before.left(14) + c.inserted + before.mid(14);
        EXPECT_EQ(edit.toPlainText(), expected) << c.name;
        EXPECT_EQ(controller.text(), expected) << c.name;
        EXPECT_EQ(edit.document()->blockCount(), expected.count(u'\n') + 1) << c.name;
    }
}

} // namespace
} // namespace vevuvi
