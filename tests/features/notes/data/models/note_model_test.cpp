// The note entity's rules and derived views, and its stored record.
#include "features/notes/data/mappers/note_mapper.h"

#include "core/errors/argument_value_error.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include "../../note_samples.h"
#include "support/expect_throws.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::sampleNote;

// Fixes how a note validates, compares, copies and previews itself, and how its stored record is
// written and read. Writing goes from the entity through NoteMapper::toModel to a map with a set
// key order; reading goes through NoteModel::fromMap and back to an entity. The reading tests
// mostly build on the smallest usable record, with id, title and content, and add or replace
// single keys to see which odd values fall back to a default and which throw.
ValueMap record(std::initializer_list<std::pair<Value, Value>> extra)
{
    ValueMap map{{u"id"_s, u"n1"_s}, {u"title"_s, u"t"_s}, {u"content"_s, u""_s}};
    for (const auto &[key, value] : extra)
        map.insert(key, value);
    return map;
}

TEST(NoteTest, RefusesABlankIdAndARevisionBelowOneByName)
{
    NoteFields blank;
    blank.id = u"  "_s;
    const ArgumentValueError idError = expectThrows<ArgumentValueError>([&] { Note{blank}; });
    EXPECT_EQ(idError.name(), u"id"_s);
    // Spaces alone count as blank, yet the error carries the value as it was given, both spaces
    // included, not a trimmed one.
    EXPECT_EQ(idError.invalidValue(), Value(u"  "_s));

    NoteFields zero;
    zero.id = u"n1"_s;
    zero.revision = 0;
    const ArgumentValueError revisionError = expectThrows<ArgumentValueError>([&] { Note{zero}; });
    EXPECT_EQ(revisionError.name(), u"revision"_s);
    EXPECT_EQ(revisionError.invalidValue(), Value(qint64(0)));

    // Copying goes through the same check, so an existing note cannot be taken below revision 1
    // either.
    EXPECT_THROW(sampleNote().copyWith({.revision = 0}), ArgumentError);
}

TEST(NoteTest, EqualityIsIdAndRevisionAndTagsKeepInsertionOrder)
{
    // The titles differ but id and revision match, so the notes are equal. A changed title alone
    // is therefore invisible to ==.
    EXPECT_EQ(sampleNote(u"n1"_s, u"a"_s), sampleNote(u"n1"_s, u"b"_s));
    EXPECT_NE(sampleNote(), sampleNote().copyWith({.revision = 2}));

    NoteFields f = sampleNote().fields();
    // The second "travel" is dropped and the first keeps its place, while "travel:1" counts as a
    // different tag. The trailing "a" shows that nothing is sorted.
    f.tags = {u"travel"_s, u"travel:1"_s, u"travel"_s, u"a"_s};
    EXPECT_EQ(Note(f).tags(), QStringList({u"travel"_s, u"travel:1"_s, u"a"_s}));
}

TEST(NoteTest, CopyWithClearsOrKeepsTheDay)
{
    const Note marked = sampleNote().copyWith({.todayDate = DateTime::local(2024, 3, 2, 23, 59)});
    EXPECT_TRUE(marked.copyWith({.title = u"x"_s}).todayDate().has_value());
    // An explicitly given empty optional clears the day, whereas leaving the field out, as in the
    // line above, keeps it.
    EXPECT_FALSE(marked.copyWith({.todayDate = std::optional<DateTime>()}).todayDate().has_value());

    // Only the calendar day counts: 23:59 on 2 March matches midnight of the same date.
    EXPECT_TRUE(marked.isAddedToDate(DateTime::local(2024, 3, 2)));
    EXPECT_FALSE(marked.isAddedToDate(DateTime::local(2024, 3, 3)));
    EXPECT_FALSE(sampleNote().isAddedToDate(DateTime::local(2024, 3, 2)));
}

TEST(NoteTest, PreviewDropsMarkersFoldsSpacesAndCutsAt140)
{
    struct Case {
        QString content;
        QString preview;
    };
    // Exactly 140 characters pass unchanged. With 141, the first 140 are kept and the ellipsis is
    // added after them, so the preview itself is 141 long.
    const QString long140(140, u'x');
    // Markers at the start of a line are dropped, and line breaks and runs of spaces become one
    // space. Rich content is decoded first, so its encoding never shows in a preview.
    const Case cases[] = {
        {u""_s, u""_s},
        {long140, long140},
        {long140 + u"y"_s, long140 + u"…"_s},
        {u"  • word"_s, u"word"_s},
        {u"  word"_s, u"word"_s},
        {u"☐ a\n\n  ❝ b   c"_s, u"a b c"_s},
        {NoteRichDocumentCodec::encode({u"☑ done\nx"_s, {}, {}, {}, {}}), u"done x"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sampleNote(u"n"_s, u"t"_s, c.content).preview(), c.preview) << c.content.toStdString();
}

TEST(NoteTest, ChecklistItemsComeFromMarkedLinesWithText)
{
    // Indented markers count, but the last line has a box and no text, so three marked lines give
    // two items.
    const auto items = sampleNote(u"n"_s, u"t"_s, u"☐ a\n  ☑ b\n☐ "_s).checklistItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], (NoteChecklistItem{u"a"_s, false}));
    EXPECT_EQ(items[1], (NoteChecklistItem{u"b"_s, true}));
    EXPECT_EQ(sampleNote(u"n"_s, u"t"_s, u"- [x] w"_s).checklistItems(), QList({NoteChecklistItem{u"w"_s, true}}));
    EXPECT_TRUE(sampleNote(u"n"_s, u"t"_s, u""_s).checklistItems().isEmpty());
}

TEST(NoteModelTest, WritesTheRecordInItsKeyOrderAndReadsItBack)
{
    NoteFields f = sampleNote().fields();
    f.tags = {u"b"_s, u"a"_s};
    f.todayDate = DateTime::local(2024, 3, 2, 8);
    f.revision = 4;
    f.attachments = {NoteAttachment(u"a1"_s, u"f.png"_s, u"file:///f.png"_s, u"image/png"_s, 12, std::nullopt,
                                    DateTime::utc(2024, 1, 1))};
    const Note note(f);
    const ValueMap map = NoteMapper::toModel(note).toMap();
    QStringList keys;
    // The keys are gathered by walking the map, so the check covers the order in which the record
    // iterates.
    for (const auto &entry : map)
        keys.append(entry.key.toString());
    EXPECT_EQ(keys, QStringList({u"id"_s, u"title"_s, u"content"_s, u"tags"_s, u"attachments"_s, u"linkedTaskIds"_s,
                                 u"isPinned"_s, u"isArchived"_s, u"todayDate"_s, u"showEveryDay"_s, u"createdAt"_s,
                                 u"updatedAt"_s, u"revision"_s}));
    // createdAt is written in UTC with a Z, but todayDate as local time without a zone, which
    // keeps the chosen day the same wherever the record is read.
    EXPECT_EQ(map.value(u"createdAt"_s), Value(u"2024-03-01T09:00:00.000Z"_s));
    EXPECT_EQ(map.value(u"todayDate"_s), Value(u"2024-03-02T08:00:00.000"_s));

    // Comparing the notes with == would prove only id and revision, so the other fields are
    // checked one by one.
    const Note back = NoteMapper::toEntity(NoteModel::fromMap(map));
    EXPECT_EQ(back.tags(), note.tags());
    EXPECT_EQ(back.revision(), 4);
    EXPECT_TRUE(back.createdAt().isAtSameMomentAs(note.createdAt()));
    EXPECT_EQ(back.todayDate(), note.todayDate());
    ASSERT_EQ(back.attachments().size(), 1);
    EXPECT_EQ(back.attachments()[0].sizeBytes(), 12);
}

TEST(NoteModelTest, ReadsLooseRecords)
{
    // A missing revision reads as 1, numeric text is parsed, and 3.9 is cut to 3. NaN and 1e300
    // fit no integer and fall back to 1, but 0 is a readable number and meets the note's own
    // refusal.
    EXPECT_EQ(NoteModel::fromMap(record({})).toEntity().revision(), 1);
    EXPECT_EQ(NoteModel::fromMap(record({{u"revision"_s, u"3"_s}})).toEntity().revision(), 3);
    EXPECT_EQ(NoteModel::fromMap(record({{u"revision"_s, 3.9}})).toEntity().revision(), 3);
    EXPECT_EQ(NoteModel::fromMap(record({{u"revision"_s, std::nan("")}})).toEntity().revision(), 1);
    EXPECT_EQ(NoteModel::fromMap(record({{u"revision"_s, 1e300}})).toEntity().revision(), 1);
    EXPECT_THROW(NoteModel::fromMap(record({{u"revision"_s, 0}})).toEntity(), ArgumentError);
    EXPECT_THROW(NoteModel::fromMap(record({{u"id"_s, Value()}})).toEntity(), ArgumentError);
    EXPECT_FALSE(NoteModel::fromMap(record({{u"isPinned"_s, u"true"_s}})).toEntity().isPinned());
    EXPECT_FALSE(NoteModel::fromMap(record({{u"todayDate"_s, u"nope"_s}})).toEntity().todayDate().has_value());

    // Taken before the read, so that a creation time filled in from the current moment cannot be
    // earlier than it.
    const DateTime before = DateTime::now();
    const Note noTimes = NoteModel::fromMap(record({})).toEntity();
    EXPECT_FALSE(noTimes.createdAt().isBefore(before));
    EXPECT_FALSE(noTimes.createdAt().isUtc());

    // List elements are turned into text, so the number 1 becomes the tag "1". A bare string where
    // a list belongs gives an empty list, not a list of one.
    const Note lists = NoteModel::fromMap(record({{u"tags"_s, Value(ValueList{Value(1), Value(u"x"_s)})},
                                                  {u"linkedTaskIds"_s, u"t1"_s}}))
                           .toEntity();
    EXPECT_EQ(lists.tags(), QStringList({u"1"_s, u"x"_s}));
    EXPECT_TRUE(lists.linkedTaskIds().isEmpty());
}

// A record written with keys of another kind is read by their text, the same as one with text keys.
TEST(NoteModelTest, ReadsKeysOfAnotherKindByTheirText)
{
    const ValueMap texts = NoteMapper::toModel(sampleNote()).toMap();
    ValueMap mixed;
    for (const auto &entry : texts)
        mixed.insert(entry.key, entry.value);
    // The integer 7 has to come back under the text "7", with no key of another kind left in the
    // model's map.
    mixed.insert(Value(qint64(7)), Value(u"seven"_s));
    const NoteModel model = NoteModel::fromMap(mixed);
    EXPECT_EQ(model.map().value(u"7"_s), Value(u"seven"_s));
    for (const auto &entry : model.map())
        EXPECT_TRUE(entry.key.isString());
    EXPECT_EQ(model.toEntity().title(), NoteModel::fromMap(texts).toEntity().title());
    EXPECT_EQ(model.toEntity().updatedAt(), NoteModel::fromMap(texts).toEntity().updatedAt());
}

TEST(NoteModelTest, ReadsLooseAttachments)
{
    const ValueMap base{{u"id"_s, u"a"_s}, {u"fileName"_s, u"f"_s}, {u"uri"_s, u"u"_s}};
    const NoteAttachment plain = NoteModel::attachmentFromMap(base);
    EXPECT_EQ(plain.mimeType(), u"application/octet-stream"_s);
    EXPECT_FALSE(plain.checksum().has_value());

    ValueMap sized = base;
    // Fractions are cut, so 12.7 becomes 12, and text gives 0. A negative size is a proper number
    // and is refused, not replaced.
    sized.insert(u"sizeBytes"_s, 12.7);
    EXPECT_EQ(NoteModel::attachmentFromMap(sized).sizeBytes(), 12);
    sized.insert(u"sizeBytes"_s, u"many"_s);
    EXPECT_EQ(NoteModel::attachmentFromMap(sized).sizeBytes(), 0);
    sized.insert(u"sizeBytes"_s, -1);
    EXPECT_THROW(NoteModel::attachmentFromMap(sized), ArgumentError);

    ValueMap blank = base;
    // A missing uri is treated as a missing identifier and throws; it gets no default as the MIME
    // type does.
    blank.remove(u"uri"_s);
    const ArgumentError error = expectThrows<ArgumentError>([&] { NoteModel::attachmentFromMap(blank); });
    EXPECT_EQ(error.message(), u"Attachment identifiers are required."_s);

    // Non-map attachments are skipped.
    const Note note =
        NoteModel::fromMap(record({{u"attachments"_s, Value(ValueList{Value(1), Value(base)})}})).toEntity();
    EXPECT_EQ(note.attachments().size(), 1);
}

} // namespace
} // namespace vevuvi
