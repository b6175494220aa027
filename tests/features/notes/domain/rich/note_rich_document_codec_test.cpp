// Note content: the prefixed JSON form and the legacy Markdown-like text.
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using R = NoteFormatRange;
// Content that starts with this prefix has its remainder parsed as JSON; the cases below show what
// happens when that remainder is an array or broken.
const QString P = u"VEVUVI_RICH_NOTE_V1:"_s;

TEST(NoteRichDocumentCodecTest, EncodesCompactlyInMemberOrder)
{
    // Empty style lists and an empty heading map leave no key behind, so a plain note costs only
    // `version` and `text`.
    EXPECT_EQ(NoteRichDocumentCodec::encode({u"a"_s, {}, {}, {}, {}}), P + uR"({"version":1,"text":"a"})"_s);
    // The text has a real line break, while the raw string below spells it as the two-character
    // JSON escape. The ranges overlap so that each list is seen to be written on its own.
    const NoteRichDocument full{u"سلام\nb"_s, {R{0, 2}}, {R{1, 3}}, {R{2, 4}}, {{1, 2}}};
    EXPECT_EQ(NoteRichDocumentCodec::encode(full),
              P
                  + uR"({"version":1,"text":"سلام\nb","bold":[{"start":0,"end":2}],"italic":[{"start":1,"end":3}],)"
                    uR"("underline":[{"start":2,"end":4}],"headings":{"1":2}})"_s);
    EXPECT_EQ(NoteRichDocumentCodec::decode(NoteRichDocumentCodec::encode(full)), full);
    EXPECT_EQ(NoteRichDocumentCodec::decode(P + uR"({"version":1,"text":"a"})"_s), (NoteRichDocument{u"a"_s}));

    // A lone surrogate still encodes.
    const QString lone = QString(QChar(0xD800)) + u"x"_s;
    // Only the prefix and the trailing `x` are checked, so what the surrogate itself turns into is
    // left open.
    const QString encoded = NoteRichDocumentCodec::encode({lone, {}, {}, {}, {}});
    EXPECT_TRUE(encoded.startsWith(P));
    EXPECT_TRUE(NoteRichDocumentCodec::decode(encoded).text.endsWith(u'x'));
}

TEST(NoteRichDocumentCodecTest, DropsRangesAndHeadingsThatDoNotFitOneByOne)
{
    const NoteRichDocument document = NoteRichDocumentCodec::decode(
        P
        + uR"({"text":"abc\nd","bold":[{"start":0,"end":9},{"start":1,"end":1},{"start":"1","end":2.7},7,)"
          uR"({"start":-1,"end":2}],"italic":{"start":0,"end":1},)"
          uR"("headings":{"x":1,"0":0,"1":4,"2":1,"0":"3","1":2}})"_s);
    EXPECT_EQ(document.text, u"abc\nd"_s);
    EXPECT_EQ(document.bold, QList<R>({R{1, 2}}));
    EXPECT_TRUE(document.italic.isEmpty());
    EXPECT_EQ(document.headings, (QMap<int, int>{{0, 3}, {1, 2}}));
}

TEST(NoteRichDocumentCodecTest, ReadsBrokenRichContentAsText)
{
    // An array after the prefix is legacy content, the prefix part of the first line.
    const NoteRichDocument array = NoteRichDocumentCodec::decode(P + uR"(["*i*"])"_s);
    // The prefix is text of the first line too, so its underscores pair up as italic markup.
    EXPECT_EQ(array.text, uR"(VEVUVIRICHNOTE_V1:["i"])"_s);
    // Positions count in the converted text: RICH follows the six letters of VEVUVI, giving 6-10,
    // and `i` lands at 20. The third underscore has no partner and stays.
    EXPECT_EQ(array.italic, QList<R>({R{6, 10}, R{20, 21}}));
    // Broken JSON is the whole raw text.
    const NoteRichDocument broken = NoteRichDocumentCodec::decode(P + u"{\"text\": \n- **a**"_s);
    // The list marker and the asterisks survive, so the legacy conversion is not tried on a broken
    // object.
    EXPECT_EQ(broken, (NoteRichDocument{P + u"{\"text\": \n- **a**"_s}));
    EXPECT_EQ(NoteRichDocumentCodec::decode(P + uR"({"text":null})"_s).text, u""_s);
    EXPECT_EQ(NoteRichDocumentCodec::decode(P + uR"({"text":12})"_s).text, u"12"_s);
}

TEST(NoteRichDocumentCodecTest, ConvertsLegacyLines)
{
    struct Case {
        QString content;
        NoteRichDocument document;
    };
    // Ranges refer to the output: in `• a b c` the bold `b` sits at 4. Four hashes, a hash with
    // nothing after it, a trailing carriage return and an unclosed pair all leave the text as it
    // was. Backticks go without leaving a style.
    const Case cases[] = {
        {u""_s, {}},
        {u"## Title"_s, {u"Title"_s, {}, {}, {}, {{0, 2}}}},
        {u"a\n  # b\n"_s, {u"a\nb\n"_s, {}, {}, {}, {{1, 1}}}},
        {u"#### w"_s, {u"#### w"_s}},
        {u"# "_s, {u"# "_s}},
        {u"- [x] w"_s, {u"☑ w"_s}},
        {u"* [X] w"_s, {u"☑ w"_s}},
        {u"* [ ] w"_s, {u"☐ w"_s}},
        {u"+ w"_s, {u"• w"_s}},
        {u">"_s, {u"❝ "_s}},
        {u"> q"_s, {u"❝ q"_s}},
        {u"# a\r"_s, {u"# a\r"_s}},
        {u"- a\r"_s, {u"- a\r"_s}},
        {u"a **b** c"_s, {u"a b c"_s, {R{2, 3}}}},
        {u"- a **b** c"_s, {u"• a b c"_s, {R{4, 5}}}},
        {u"x\n__b__ *i* _j_ `c`"_s, {u"x\nb i j c"_s, {R{2, 3}}, {R{4, 5}, R{6, 7}}}},
        {u"**unclosed"_s, {u"**unclosed"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteRichDocumentCodec::decode(c.content), c.document) << c.content.toStdString();
    EXPECT_FALSE(NoteRichDocumentCodec::isRichContent(u"# a"_s));
    EXPECT_EQ(NoteRichDocumentCodec::plainText(u"- [ ] a"_s), u"☐ a"_s);
}

} // namespace
} // namespace vevuvi
