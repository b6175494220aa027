// The rich body's model driven with values, as the text field would drive it.
#include "features/notes/presentation/editor/rich_note_editing_controller.h"

#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using R = NoteFormatRange;
using Ranges = QList<R>;
using A = RichNoteEditingController::Attribute;

// A row gives only the text before and after plus the caret, so the controller has to work out for
// itself what was inserted or removed.
struct EditCase {
    const char *name;
    QString text;
    Ranges bold;
    // The edit: the new text and caret.
    QString next;
    qint64 caret;
    Ranges expected;
};

class ControllerEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ControllerEditTest, RangesFollowTheEdit)
{
    const EditCase &c = GetParam();
    RichNoteEditingController controller({c.text, c.bold, {}, {}, {}});
    controller.setValue(NoteTextValue::collapsed(c.next, c.caret));
    EXPECT_EQ(controller.ranges(A::bold), c.expected);
}

// Typing at either edge of a range extends it. In `DeletedAcross`, characters 2 to 8 go: bold 4-10
// loses its first four, and the remaining `ij` slides to 2-4. In `ReplacedInside`, the four
// characters `defg` become one `X`, so the end moves from 10 to 7. In the last row the typing lies
// outside both ranges, yet the edit sorts and joins them into 0-6.
INSTANTIATE_TEST_SUITE_P(
    Edits, ControllerEditTest,
    ::testing::Values(
        EditCase{"TypedAtTheEnd", u"abcdefgh"_s, {R{0, 5}}, u"abcdeXfgh"_s, 6, {R{0, 6}}},
        EditCase{"TypedAtTheStart", u"abcdefgh"_s, {R{0, 5}}, u"Xabcdefgh"_s, 1, {R{0, 6}}},
        EditCase{"TypedAfterTheRange", u"abcdefgh"_s, {R{0, 5}}, u"abcdefgXh"_s, 8, {R{0, 5}}},
        EditCase{"DeletedAcross", u"abcdefghijkl"_s, {R{4, 10}}, u"abijkl"_s, 2, {R{2, 4}}},
        EditCase{"ReplacedInside", u"abcdefghijkl"_s, {R{0, 10}}, u"abcXhijkl"_s, 4, {R{0, 7}}},
        EditCase{"OverlapsMergeOnTheFirstEdit", u"abcdefgh"_s, {R{3, 6}, R{0, 4}}, u"abcdefghX"_s, 9, {R{0, 6}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RichNoteEditingControllerTest, LoadsOverlappingRangesUnchanged)
{
    // Loading keeps the order and overlap as stored, so merely opening a note does not alter its
    // ranges.
    RichNoteEditingController controller({u"abcdefgh"_s, {R{3, 6}, R{0, 4}}, {}, {}, {}});
    EXPECT_EQ(controller.ranges(A::bold), Ranges({R{3, 6}, R{0, 4}}));
}

TEST(RichNoteEditingControllerTest, ToggleOverASelectionAddsThenRemovesExactlyThatSpan)
{
    RichNoteEditingController controller({u"abcdefghij"_s, {R{0, 3}}, {}, {}, {}});
    controller.setValue(NoteTextValue::selected(controller.text(), 1, 6));
    // Only 1-3 of the selection 1-6 is bold, and a partly styled selection counts as not active,
    // so the first toggle adds.
    EXPECT_FALSE(controller.isBoldActive());
    controller.toggleBold();
    EXPECT_EQ(controller.ranges(A::bold), Ranges({R{0, 6}}));
    EXPECT_TRUE(controller.isBoldActive());
    controller.toggleBold();
    // The second toggle clears 1-6 whole and does not bring back the original 0-3; only the
    // character before the selection stays bold.
    EXPECT_EQ(controller.ranges(A::bold), Ranges({R{0, 1}}));
}

TEST(RichNoteEditingControllerTest, PendingStylesApplyToTypedTextUntilTheCaretMoves)
{
    RichNoteEditingController controller({u"plain"_s, {}, {}, {}, {}});
    controller.setValue(NoteTextValue::collapsed(u"plain"_s, 5));
    // With no selection there is nothing to style yet, so the choice waits for the next typed
    // text.
    controller.toggleBold();
    EXPECT_TRUE(controller.isBoldActive());
    controller.setValue(NoteTextValue::collapsed(u"plainX"_s, 6));
    controller.setValue(NoteTextValue::collapsed(u"plainXY"_s, 7));
    EXPECT_EQ(controller.ranges(A::bold), Ranges({R{5, 7}}));
    // The caret alone moves: the pending style is forgotten.
    controller.setValue(NoteTextValue::collapsed(u"plainXY"_s, 2));
    // An optional tells three cases apart: no choice made, style on, and style off.
    EXPECT_FALSE(controller.pending(A::bold).has_value());
    EXPECT_FALSE(controller.isBoldActive());

    // Inside bold, a pending "off" splits the range.
    controller.setValue(NoteTextValue::collapsed(u"plainXY"_s, 6));
    // The caret is between X and Y, inside bold 5-7, so this toggle means off. The typed `z` takes
    // place 6 unstyled and Y moves on to 7-8.
    controller.toggleBold();
    controller.setValue(NoteTextValue::collapsed(u"plainXzY"_s, 7));
    EXPECT_EQ(controller.ranges(A::bold), Ranges({R{5, 6}, R{7, 8}}));
}

TEST(RichNoteEditingControllerTest, LineMarkersToggleOverTheSelectedLinesAndKeepThemSelected)
{
    RichNoteEditingController controller({u"a\n• b\nc"_s, {}, {}, {}, {}});
    // One line of three already has a bullet. The first toggle adds only the missing ones, growing
    // the text from 7 to 11 characters; the second finds all marked and removes them.
    controller.setValue(NoteTextValue::selected(controller.text(), 0, 7));
    controller.toggleBulletList();
    EXPECT_EQ(controller.text(), u"• a\n• b\n• c"_s);
    EXPECT_EQ(controller.value(), NoteTextValue::selected(u"• a\n• b\n• c"_s, 0, 11));
    controller.toggleBulletList();
    EXPECT_EQ(controller.text(), u"a\nb\nc"_s);
    EXPECT_EQ(controller.value(), NoteTextValue::selected(u"a\nb\nc"_s, 0, 5));

    RichNoteEditingController checks({u"☑ x\n  ☑ y"_s, {}, {}, {}, {}});
    checks.setValue(NoteTextValue::selected(checks.text(), 0, 9));
    // Checked items become unchecked and do not lose their marker; the indent of the second line
    // stays.
    checks.toggleChecklist();
    EXPECT_EQ(checks.text(), u"☐ x\n  ☐ y"_s);

    RichNoteEditingController empty;
    // Empty text still counts as one line, so it receives a marker.
    empty.toggleBulletList();
    EXPECT_EQ(empty.value(), NoteTextValue::selected(u"• "_s, 0, 2));
}

TEST(RichNoteEditingControllerTest, AMarkerNeverTakesAStyleAndARangeAtItsPlaceContinuesAfterIt)
{
    RichNoteEditingController controller({u"bold"_s, {R{0, 4}}, {}, {}, {}});
    controller.setValue(NoteTextValue::collapsed(u"bold"_s, 2));
    controller.toggleQuote();
    EXPECT_EQ(controller.text(), u"❝ bold"_s);
    // The marker and its space are two characters, so bold moves from 0-4 to 2-6. Typing at the
    // same place would have extended the range instead.
    EXPECT_EQ(controller.ranges(A::bold), Ranges({R{2, 6}}));
}

TEST(RichNoteEditingControllerTest, HeadingsFollowJoinsAndSplitsOfLines)
{
    RichNoteEditingController controller({u"ab\ncd\nef"_s, {}, {}, {}, {{0, 1}, {1, 2}, {2, 3}}});
    // Join line 1 to line 0.
    controller.setValue(NoteTextValue::collapsed(u"abcd\nef"_s, 2));
    EXPECT_EQ(controller.headings(), (QMap<int, int>{{0, 1}, {1, 3}}));
    // Split line 0.
    controller.setValue(NoteTextValue::collapsed(u"a\nbcd\nef"_s, 2));
    // The part before the split keeps the heading, the new line gets none, and the heading below
    // shifts down by one.
    EXPECT_EQ(controller.headings(), (QMap<int, int>{{0, 1}, {2, 3}}));
}

TEST(RichNoteEditingControllerTest, ToggleHeadingSetsEveryLineThenClearsThem)
{
    RichNoteEditingController controller({u"a\nb"_s, {}, {}, {}, {{0, 2}}});
    controller.setValue(NoteTextValue::selected(controller.text(), 0, 3));
    EXPECT_FALSE(controller.isHeadingActive());
    controller.toggleHeading();
    EXPECT_EQ(controller.headings(), (QMap<int, int>{{0, 2}, {1, 2}}));
    EXPECT_TRUE(controller.isHeadingActive());
    controller.toggleHeading();
    EXPECT_TRUE(controller.headings().isEmpty());
    // A selection that ends at a line's start leaves that line out.
    controller.setValue(NoteTextValue::selected(controller.text(), 0, 2));
    controller.toggleHeading(7);
    EXPECT_EQ(controller.headings(), (QMap<int, int>{{0, 3}}));
}

TEST(RichNoteEditingControllerTest, RunsAndDocumentCarryTheStyles)
{
    RichNoteEditingController controller({u"ab\ncd"_s, {R{0, 2}}, {R{1, 3}}, {}, {{1, 1}}});
    const QList<NoteTextRun> runs = controller.runs();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[0], (NoteTextRun{0, 1, {true, false, false, 0, false}}));
    EXPECT_EQ(runs[1], (NoteTextRun{1, 1, {true, true, false, 0, false}}));
    EXPECT_EQ(runs[2], (NoteTextRun{2, 1, {false, true, false, 0, false}}));
    EXPECT_EQ(runs[3], (NoteTextRun{3, 2, {false, false, false, 1, false}}));
    const NoteRunStyle heading = RichNoteEditingController::styleFor(runs[3].signature, 16);
    EXPECT_DOUBLE_EQ(heading.fontSize, 16 * 1.55);
    // The boldness comes from the heading level, as the run's own bold flag is false.
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.lineHeight, 1.45);

    // Decoding the encoded content must give back the same document, or styles would be lost
    // between saving and reopening.
    EXPECT_EQ(NoteRichDocumentCodec::decode(controller.encodedContent()), controller.document());
    // Empty text yields one default run, so the list is not empty even then.
    EXPECT_EQ(RichNoteEditingController().runs(), QList<NoteTextRun>({NoteTextRun{}}));
}

} // namespace
} // namespace vevuvi
