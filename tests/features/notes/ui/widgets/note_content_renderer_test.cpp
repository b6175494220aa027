// A note's body as drawn: line kinds, offsets, runs and direction.
#include "features/notes/ui/widgets/note_content_renderer.h"

#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using Kind = NoteRenderLine::Kind;

// Encodes a note as stored rich content. The braces fill text, bold, italic, underline and
// headings in that order, and underline is left empty. Ranges are start and exclusive end;
// headings map a line index to a level.
QString rich(QString text, QList<NoteFormatRange> bold = {}, QList<NoteFormatRange> italic = {},
             QMap<int, int> headings = {})
{
    return NoteRichDocumentCodec::encode({std::move(text), std::move(bold), std::move(italic), {}, headings});
}

TEST(NoteContentRendererTest, BlankContentShowsTheEmptyLabel)
{
    // The last case is an encoded document, not blank as a string: its decoded text has to be
    // looked at to find it blank.
    for (const QString &content : {u""_s, u"   "_s, u"\n\n"_s, rich(u" \n "_s)}) {
        NoteContentRenderer renderer(content, u"این یادداشت خالی است."_s);
        EXPECT_TRUE(renderer.isShowingEmptyLabel());
        EXPECT_GT(renderer.heightForWidth(300), 0);
    }
}

TEST(NoteContentRendererTest, LinesKeepTheirDocumentOffsets)
{
    // The letter a is at 0 and the two line breaks at 1 and 2, so b starts at 3.
    const QList<NoteRenderLine> lines = NoteContentRenderer::renderLines(u"a\n\nb"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].kind, Kind::blank);
    EXPECT_EQ(lines[2].documentOffset, 3);

    NoteContentRenderer renderer(u"a\n\nb"_s, u"x"_s);
    renderer.resize(300, renderer.heightForWidth(300));
    const QList<int> tops = renderer.lineTops();
    ASSERT_EQ(tops.size(), 3);
    // An 8-pixel strip with a 7-pixel gap on each side.
    EXPECT_EQ(tops[2] - tops[1], 8 + 7);
}

TEST(NoteContentRendererTest, MarkersDecideTheLineKindAndTheTextAfterThem)
{
    const QList<NoteRenderLine> lines =
        NoteContentRenderer::renderLines(rich(u"  ☑ word\n☐\n• \n❝ q\n• head"_s, {{4, 8}}, {}, {{4, 2}}));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].kind, Kind::checklist);
    EXPECT_TRUE(lines[0].checked);
    EXPECT_EQ(lines[0].documentOffset, 4);
    EXPECT_EQ(lines[0].text, u"word"_s);
    EXPECT_EQ(lines[0].runs, QList<NoteRenderRun>({{0, 4, true, false, false}}));
    EXPECT_EQ(lines[1].kind, Kind::plain);
    EXPECT_EQ(lines[2].kind, Kind::bullet);
    EXPECT_EQ(lines[2].text, u""_s);
    EXPECT_EQ(lines[3].kind, Kind::quote);
    EXPECT_EQ(lines[4].kind, Kind::heading);
    EXPECT_EQ(lines[4].text, u"• head"_s);
}

TEST(NoteContentRendererTest, OverlappingStylesMakeFourRuns)
{
    // Bold covers 0 to 3 and italic 2 to 5, so the text is cut at 2, 3 and 5. A run holds start
    // and length, not start and end.
    const QList<NoteRenderLine> lines = NoteContentRenderer::renderLines(rich(u"abcdef"_s, {{0, 3}}, {{2, 5}}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].runs, QList<NoteRenderRun>({{0, 2, true, false, false},
                                                   {2, 1, true, true, false},
                                                   {3, 2, false, true, false},
                                                   {5, 1, false, false, false}}));
}

TEST(NoteContentRendererTest, EachLineTakesItsOwnDirection)
{
    // One Persian letter turns the first line right to left although it begins in Latin.
    const QList<NoteRenderLine> lines = NoteContentRenderer::renderLines(u"latin ب\nlatin\n☐ سلام"_s);
    EXPECT_TRUE(lines[0].rightToLeft);
    EXPECT_FALSE(lines[1].rightToLeft);
    EXPECT_TRUE(lines[2].rightToLeft);
}

TEST(NoteContentRendererTest, PlainTextDropsMarkersAndFoldsEmptyLines)
{
    // Four line breaks enclose three empty lines, which fold into one.
    EXPECT_EQ(NoteContentRenderer::toPlainText(u"• a\n\n\n\n☑ b"_s), u"a\n\nb"_s);
    // Only the first marker goes, together with the indent before it; a line without a marker
    // keeps its indent.
    EXPECT_EQ(NoteContentRenderer::toPlainText(u"  • • x\n  y"_s), u"• x\n  y"_s);
}

} // namespace
} // namespace vevuvi
