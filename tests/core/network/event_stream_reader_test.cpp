/*
 * Checks that EventStreamReader turns the bytes of an event stream into the same items wherever
 * the body is cut, and that malformed UTF-8 is an error. Pieces go in through feed, which returns
 * the items completed so far, and finish gives whatever the last line still holds. Most cases go
 * through readPieces, which uses a new reader for each body, because a reader keeps a partial
 * line, a partial character, the current event name and a past failure between calls.
 */
#include "core/network/event_stream_reader.h"

#include "core/errors/core_error.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Prints a marker for a missing name, so that it can be told from an empty one. It stands outside
// the unnamed namespace because argument-dependent lookup would not find it there.
void PrintTo(const EventStreamData &item, std::ostream *out)
{
    *out << "{" << (item.event ? item.event->toStdString() : std::string("<none>")) << ", " << item.data.toStdString()
         << "}";
}

namespace {

EventStreamData item(std::optional<QString> event, QString data)
{
    return EventStreamData{std::move(event), std::move(data)};
}

// Joins the items from every feed with those from finish. Without finish, a last line that has no
// line break would be lost.
QList<EventStreamData> readPieces(const QList<QByteArray> &pieces)
{
    EventStreamReader reader;
    QList<EventStreamData> out;
    for (const QByteArray &piece : pieces)
        out += reader.feed(piece);
    out += reader.finish();
    return out;
}

struct LineCase {
    const char *name;
    QByteArray body;
    QList<EventStreamData> expected;
};

class EventStreamReaderLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(EventStreamReaderLines, GiveTheSameDataHoweverTheBodyIsCut)
{
    const LineCase &c = GetParam();
    const QByteArray &body = c.body;
    EXPECT_EQ(readPieces({body}), c.expected);

    // Every cut into two and three pieces (inside lines, line breaks and characters).
    for (qsizetype i = 0; i <= body.size(); ++i) {
        for (qsizetype j = i; j <= body.size(); ++j) {
            const QList<EventStreamData> got = readPieces({body.first(i), body.sliced(i, j - i), body.sliced(j)});
            ASSERT_EQ(got, c.expected) << "cut at " << i << " and " << j;
        }
    }
    // One byte per piece splits every line break pair and every multibyte character at once.
    QList<QByteArray> bytes;
    for (char byte : body)
        bytes.append(QByteArray(1, byte));
    EXPECT_EQ(readPieces(bytes), c.expected);
}

// Each data line gives its own item, and a name lasts until a blank line: in
// name_kept_until_blank_line both 1 and 2 carry a, and 3 has no name. CRLF counts as one break; as
// two it would make a blank line and lose the name in crlf_breaks. LF followed by CR is two
// breaks, so in mixed_breaks the name a is gone before data 1. Field names are case-sensitive and
// need a colon, but the space after it is optional.
INSTANTIATE_TEST_SUITE_P(
    Rules, EventStreamReaderLines,
    ::testing::Values(
        LineCase{"named_event",
                 "event: revision\ndata: {\"revision\": 4}\n\n",
                 {item(u"revision"_s, u"{\"revision\": 4}"_s)}},
        LineCase{"no_name", "data: 1\n", {item(std::nullopt, u"1"_s)}},
        LineCase{"name_kept_until_blank_line",
                 "event: a\ndata: 1\ndata: 2\n\ndata: 3\n",
                 {item(u"a"_s, u"1"_s), item(u"a"_s, u"2"_s), item(std::nullopt, u"3"_s)}},
        LineCase{
            "comments_and_empty_data_skipped", ": hello\ndata:   \n:data: no\ndata:x\n", {item(std::nullopt, u"x"_s)}},
        LineCase{"other_lines_skipped",
                 "id: 5\nretry: 10\nEVENT: y\nevent\ndata\nevent:x\nDATA: no\ndata: z\n",
                 {item(u"x"_s, u"z"_s)}},
        LineCase{"trimmed", "event:   spaced  \ndata: \t {\"a\":1}   \n", {item(u"spaced"_s, u"{\"a\":1}"_s)}},
        LineCase{"cr_breaks", "event: a\rdata: 1\r\rdata: 2\r", {item(u"a"_s, u"1"_s), item(std::nullopt, u"2"_s)}},
        LineCase{"crlf_breaks",
                 "event: a\r\ndata: 1\r\n\r\ndata: 2\r\n",
                 {item(u"a"_s, u"1"_s), item(std::nullopt, u"2"_s)}},
        LineCase{"mixed_breaks",
                 "event: a\n\rdata: 1\r\n\ndata: 2",
                 {item(std::nullopt, u"1"_s), item(std::nullopt, u"2"_s)}},
        LineCase{"last_line_without_break", "event: e\ndata: tail", {item(u"e"_s, u"tail"_s)}},
        LineCase{
            "multibyte", u"event: ر\ndata: {\"t\":\"سلام 😀\"}\n"_s.toUtf8(), {item(u"ر"_s, u"{\"t\":\"سلام 😀\"}"_s)}},
        LineCase{"byte_order_mark_at_start",
                 "\xEF\xBB\xBF"
                 "data: 1\n",
                 {item(std::nullopt, u"1"_s)}}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(EventStreamReader, MalformedUtf8_FailsWhereverTheBodyIsCut_AndStaysFailed)
{
    const QList<QByteArray> bad = {
        "\xff", "\x80", "\xc3\x28", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\xf0\x9f\x98"};
    for (const QByteArray &sequence : bad) {
        const QByteArray body = "data: a" + sequence + "\n";
        SCOPED_TRACE(body.toHex().toStdString());
        for (qsizetype i = 0; i <= body.size(); ++i) {
            // Depending on the cut, the error may come from feed or only from finish; readPieces
            // calls both, so either one satisfies the check.
            EXPECT_THROW(readPieces({body.first(i), body.sliced(i)}), FormatError) << "cut at " << i;
        }
        // A character cut short by the end of the body.
        if (sequence.size() > 1) {
            EXPECT_THROW(readPieces({"data: a" + sequence.first(sequence.size() - 1)}), FormatError);
        }
    }

    EventStreamReader reader;
    EXPECT_EQ(reader.feed("data: 1\n"), QList<EventStreamData>{item(std::nullopt, u"1"_s)});
    EXPECT_THROW(reader.feed("\xff\n"), FormatError);
    // The input is valid again, but the reader has lost its place in the stream, so feed and
    // finish must both keep failing.
    EXPECT_THROW(reader.feed("data: 2\n"), FormatError);
    EXPECT_THROW(reader.finish(), FormatError);
}

TEST(EventStreamReader, ByteOrderMarkInsideTheBody_IsKept)
{
    // Only a mark at the very start of the body is dropped. Here it becomes part of the field
    // name, so the line is no longer a data line and is skipped.
    EXPECT_EQ(readPieces({"data: 1\n", "\xEF\xBB\xBF"
                                       "data: 2\n"}),
              QList<EventStreamData>{item(std::nullopt, u"1"_s)});
    // Inside a value the mark is kept as a character, and trimming does not remove it.
    EXPECT_EQ(readPieces({"data: \xEF\xBB\xBFx\n"}), QList<EventStreamData>{item(std::nullopt, u"\uFEFFx"_s)});
}

} // namespace
} // namespace vevuvi
