// The notes box through the local data source and the repository, on a real store.
#include "features/notes/data/repositories/note_repository_impl.h"

#include "core/database/app_database.h"
#include "core/errors/app_exception.h"
#include "features/notes/data/datasources/vorrel_note_local_data_source.h"
#include "features/notes/data/mappers/note_mapper.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include "../../note_samples.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/persian_text.h"
#include "support/store_scope_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::expectThrows;
using testing::sampleNote;

// Checks listing, searching, creating, updating, removing and watching notes through the
// repository and its local source, on a real store with the remote side disabled. The store is
// initialized before the local source is built on its database. Some tests put raw values into
// this box, or call the local source directly, to reach records that the repository would not
// write itself. Lists are reduced to ids so that content and order are compared in one step.
const QString kBox = u"vevuvi_notes"_s;

class NoteRepositoryTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        local = std::make_shared<VorrelNoteLocalDataSource>(database);
        repository = std::make_shared<NoteRepositoryImpl>(local, std::make_shared<DisabledNoteRemoteDataSource>());
    }

    static Note note(const QString &id, bool pinned, int hour, bool archived = false, QString title = u"t"_s,
                     QString content = u"c"_s, QStringList tags = {})
    {
        // All notes share one date, so the hour alone decides which is newer.
        NoteFields f = sampleNote(id, std::move(title), std::move(content), DateTime::utc(2024, 3, 1, hour)).fields();
        f.isPinned = pinned;
        f.isArchived = archived;
        f.tags = std::move(tags);
        return Note(std::move(f));
    }

    static QStringList ids(const QList<Note> &notes)
    {
        QStringList out;
        for (const Note &n : notes)
            out.append(n.id());
        return out;
    }

    std::shared_ptr<VorrelNoteLocalDataSource> local;
    std::shared_ptr<NoteRepositoryImpl> repository;
};

TEST_F(NoteRepositoryTest, ListsPinnedFirstThenNewestAndLeavesArchivedOut)
{
    EXPECT_TRUE(repository->getNotes().isEmpty());
    repository->create(note(u"a"_s, true, 8));
    repository->create(note(u"b"_s, false, 12));
    repository->create(note(u"c"_s, false, 10));
    repository->create(note(u"z"_s, false, 13, true));
    // "a" is the oldest, at 8, but leads because it is pinned; "b" at 12 then comes before "c" at
    // 10.
    EXPECT_EQ(ids(repository->getNotes()), QStringList({u"a"_s, u"b"_s, u"c"_s}));
    // Passing true lets archived notes in, and "z" at 13 takes its place by time, not at the end.
    EXPECT_EQ(ids(repository->getNotes(true)), QStringList({u"a"_s, u"z"_s, u"b"_s, u"c"_s}));
}

TEST_F(NoteRepositoryTest, SearchFindsTitleRichContentAndTagsInAnyCaseButNeverArchived)
{
    // The range 2 to 6 spans WORD, with the end left out. As the content is stored encoded, a
    // match shows that the search works on the decoded text.
    const QString bold = NoteRichDocumentCodec::encode({u"a WORD b"_s, {{2, 6}}, {}, {}, {}});
    repository->create(note(u"tag"_s, false, 9, false, u"x"_s, u"y"_s, {u"myword"_s}));
    repository->create(note(u"rich"_s, false, 8, false, u"x"_s, bold));
    repository->create(note(u"title"_s, false, 7, false, u"Word!"_s));
    repository->create(note(u"old"_s, false, 10, true, u"word"_s));
    repository->create(note(u"other"_s, false, 11));
    // The query is trimmed and its case ignored. The hits come newest first, at 9, 8 and 7, and
    // the archived "old" stays out although its title matches.
    EXPECT_EQ(ids(repository->search(u" WoRd "_s)), QStringList({u"tag"_s, u"rich"_s, u"title"_s}));
    // The prefix of rich content is not searched.
    EXPECT_TRUE(repository->search(u"VEVUVI"_s).isEmpty());
    // A blank query is no filter: of the five stored notes it returns the four that are not
    // archived.
    EXPECT_EQ(repository->search(u"   "_s).size(), 4);
}

TEST_F(NoteRepositoryTest, CreateRefusesAnExistingIdAndUpdateAMissingOne)
{
    const Note a = repository->create(note(u"a"_s, false, 8));
    const ConflictException conflict = expectThrows<ConflictException>([&] { repository->create(a); });
    EXPECT_PERSIAN_EQ(conflict.message(), u"این یادداشت از قبل وجود دارد."_s);
    EXPECT_EQ(conflict.code(), u"conflict"_s);

    repository->remove(u"a"_s);
    // Removing an id that was never stored is quietly accepted.
    repository->remove(u"never"_s);
    const NotFoundException missing = expectThrows<NotFoundException>([&] { repository->update(a); });
    EXPECT_PERSIAN_EQ(missing.message(), u"یادداشت پیدا نشد."_s);
    // The refused update must not have written the note back after its removal.
    EXPECT_FALSE(database->containsKey(kBox, Value(u"a"_s)));
}

TEST_F(NoteRepositoryTest, ANonMapValueIsSkippedByListsButFatalToItsId)
{
    repository->create(note(u"a"_s, false, 8));
    // Written straight to the database, since the repository itself stores notes only as maps.
    database->put(kBox, Value(u"bad"_s), Value(u"text"_s));
    EXPECT_EQ(ids(repository->getNotes()), QStringList({u"a"_s}));
    const CacheException error = expectThrows<CacheException>([&] { local->getById(u"bad"_s); });
    EXPECT_PERSIAN_EQ(error.message(), u"فرمت یادداشت معتبر نیست."_s);
    EXPECT_EQ(error.code(), u"cache_error"_s);
    // Both calls look at what is stored under the id first, so they meet the unreadable value and
    // throw CacheException, not a conflict or a not-found error.
    EXPECT_THROW(repository->create(note(u"bad"_s, false, 1)), CacheException);
    EXPECT_THROW(repository->update(note(u"bad"_s, false, 1)), CacheException);

    // One unreadable record fails the whole read.
    database->put(kBox, Value(u"zero"_s), Value(ValueMap{{u"id"_s, u"zero"_s}, {u"revision"_s, 0}}));
    // This value is a map, so it is not skipped like the text above. Its revision of 0 breaks the
    // note's own rule, and that error passes through the list call.
    EXPECT_THROW(repository->getNotes(), ArgumentError);
}

TEST_F(NoteRepositoryTest, PutRefusesARecordWithoutId)
{
    const ValidationException error = expectThrows<ValidationException>([&] {
        local->put(NoteModel::fromMap(ValueMap{{u"title"_s, u"x"_s}}));
    });
    EXPECT_PERSIAN_EQ(error.message(), u"شناسهٔ یادداشت معتبر نیست."_s);
    EXPECT_EQ(error.code(), u"validation_error"_s);
}

TEST_F(NoteRepositoryTest, WatchEmitsAtOnceThenAfterEveryChangeUntilCancelled)
{
    QList<QStringList> seen;
    std::optional<WatchHandle> handle =
        repository->watchNotes([&](const QList<Note> &notes) { seen.append(ids(notes)); });
    // No events are pumped before this check, so the first list must arrive during the watchNotes
    // call itself.
    EXPECT_EQ(seen, QList<QStringList>({{}}));
    repository->create(note(u"a"_s, false, 8));
    repository->create(note(u"z"_s, false, 9, true));
    // Later lists come through the event loop, so the test waits for them. Storing the archived
    // "z" still sends a list, which is why {"a"} appears twice: equal results are not merged.
    testing::pumpUntil([&] { return seen.size() >= 3; }, 1000);
    EXPECT_EQ(seen, QList<QStringList>({{}, {u"a"_s}, {u"a"_s}}));
    handle.reset();
    repository->remove(u"a"_s);
    // The turns give a late emission time to show up; without them the unchanged count would prove
    // nothing about cancelling.
    testing::pumpTurns(10, 5);
    EXPECT_EQ(seen.size(), 3);
}

} // namespace
} // namespace vevuvi
