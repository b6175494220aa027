// The notes state machine over an in-memory repository.
#include "features/notes/presentation/bloc/note_bloc.h"

#include "../../in_memory_note_repository.h"
#include "../../note_samples.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::sampleNote;

// Records each state the machine announces, so a test can check the states passed through on the
// way as well as the last one.
class NoteBlocTest : public ::testing::Test {
protected:
    NoteBlocTest()
    {
        // The constructor body runs after all members are built, so `bloc` and `states` exist by
        // now. The state is copied, as the machine's own moves on.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { states.append(bloc->state()); });
    }

    // Returns only when the queue is empty, so the lines after a call see the event's final state.
    void send(NoteEvent event)
    {
        bloc->add(std::move(event));
        testing::pumpUntil([&] { return bloc->pendingEvents() == 0; });
    }

    QList<NoteViewStatus> statuses() const
    {
        QList<NoteViewStatus> out;
        for (const NoteState &s : states)
            out.append(s.status);
        return out;
    }

    std::shared_ptr<testing::InMemoryNoteRepository> repository = std::make_shared<testing::InMemoryNoteRepository>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2024, 5, 1, 12));
    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
    // Members are initialised in declaration order, so this must stay below the repository, clock
    // and id service it is given.
    std::shared_ptr<NoteBloc> bloc = testing::makeNoteBloc(repository, uuid, clock);
    QList<NoteState> states;
};

TEST_F(NoteBlocTest, LoadsAndSearchesKeepingTheQueryAsTyped)
{
    send(NoteStarted{});
    EXPECT_EQ(statuses(), QList({NoteViewStatus::loading, NoteViewStatus::ready}));
    EXPECT_TRUE(bloc->state().notes.isEmpty());

    // The list is changed behind the machine's back; the search that follows picks it up, so a
    // search reads the repository again.
    repository->notes = {sampleNote(u"a"_s, u"apple"_s), sampleNote(u"b"_s, u"pear"_s)};
    send(NoteSearchChanged{u"  "_s});
    EXPECT_EQ(bloc->state().query, u"  "_s);
    EXPECT_EQ(bloc->state().notes.size(), 2);
    // `app` matches `apple` but not `pear`. The narrowed result goes to `notes`, while `allNotes`
    // keeps both.
    send(NoteSearchChanged{u"app"_s});
    EXPECT_EQ(bloc->state().notes.size(), 1);
    EXPECT_EQ(bloc->state().allNotes.size(), 2);

    repository->failReads = true;
    send(NoteStarted{});
    EXPECT_EQ(bloc->state().status, NoteViewStatus::failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"فرمت یادداشت معتبر نیست."_s);
    // A failed load reports the failure but keeps the notes from the last good one.
    EXPECT_EQ(bloc->state().allNotes.size(), 2);
}

TEST_F(NoteBlocTest, CreateTrimsTheTitleRefusesABlankNoteAndCarriesItsRequestId)
{
    send(NoteCreateRequested{{u"   "_s, u""_s, {}, std::nullopt, false}, 7});
    EXPECT_EQ(bloc->state().status, NoteViewStatus::failure);
    // The refusal carries the id of the request that caused it, so the sender can match the two.
    EXPECT_EQ(bloc->state().requestId, 7u);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(),
                      u"یادداشت نمی‌تواند کاملاً خالی باشد."_s);
    EXPECT_TRUE(repository->notes.isEmpty());

    // A body is enough to save a note with a blank title. The tags are given out of alphabetical
    // order to show that their order is kept.
    send(NoteCreateRequested{{u"   "_s, u"body"_s, {u"b"_s, u"a"_s}, std::nullopt, true}, 8});
    ASSERT_EQ(repository->notes.size(), 1);
    const Note created = repository->notes[0];
    EXPECT_EQ(created.title(), u""_s);
    EXPECT_EQ(created.revision(), 1);
    EXPECT_EQ(created.tags(), QStringList({u"b"_s, u"a"_s}));
    EXPECT_TRUE(created.showEveryDay());
    EXPECT_EQ(bloc->state().status, NoteViewStatus::ready);
    EXPECT_EQ(bloc->state().requestId, 8u);
    EXPECT_EQ(bloc->state().savedNote, created);
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"یادداشت ساخته شد."_s);
    // The last state is the finished save, so the one before it is the save in progress, which
    // already carries the request id.
    EXPECT_EQ(states[states.size() - 2].status, NoteViewStatus::saving);
    EXPECT_EQ(states[states.size() - 2].requestId, 8u);

    // A reload that fails after the write still names the note written, so a second save
    // updates it instead of making a copy.
    repository->failReads = true;
    // `failReads` stops the reload but not `create`, so this note is stored although the status
    // ends as a failure.
    send(NoteCreateRequested{{u"x"_s, u""_s, {}, std::nullopt, false}, 9});
    EXPECT_EQ(bloc->state().status, NoteViewStatus::failure);
    ASSERT_TRUE(bloc->state().savedNote.has_value());
    EXPECT_EQ(bloc->state().savedNote->title(), u"x"_s);

    // Other actions carry no request id.
    repository->failReads = false;
    send(NoteStarted{});
    EXPECT_FALSE(bloc->state().requestId.has_value());
}

TEST_F(NoteBlocTest, PinArchiveAndUpdateRaiseTheRevisionWithTheirMessages)
{
    repository->notes = {sampleNote(u"a"_s)};
    send(NoteStarted{});
    // Moves the time well past the sample note's own update time, so the new stamp can be told
    // from the old.
    clock->setNow(DateTime::utc(2024, 6, 1));
    // Each step takes the note from the machine's state, which has the revision left by the step
    // before.
    send(NotePinToggled{bloc->state().notes[0]});
    EXPECT_EQ(repository->notes[0].revision(), 2);
    EXPECT_TRUE(repository->notes[0].isPinned());
    EXPECT_TRUE(repository->notes[0].updatedAt().isAtSameMomentAs(DateTime::utc(2024, 6, 1)));
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"وضعیت سنجاق تغییر کرد."_s);

    send(NoteUpdateRequested{bloc->state().notes[0].copyWith({.title = u" new "_s}), 3});
    EXPECT_EQ(repository->notes[0].title(), u"new"_s);
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"یادداشت ذخیره شد."_s);

    send(NoteArchiveToggled{bloc->state().notes[0]});
    // The note leaves the list because archived notes are filtered out by default, but it is still
    // in the repository, where the next step reads it.
    EXPECT_TRUE(bloc->state().notes.isEmpty());
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"وضعیت بایگانی تغییر کرد."_s);

    // An update of a note deleted elsewhere.
    const Note stale = repository->notes[0];
    repository->notes.clear();
    // The update must fail and must not bring the note back.
    send(NoteUpdateRequested{stale, 4});
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"یادداشت پیدا نشد."_s);
    EXPECT_TRUE(repository->notes.isEmpty());
}

TEST_F(NoteBlocTest, DeleteKeepsTheNoteForOneRestore)
{
    repository->notes = {sampleNote(u"a"_s)};
    send(NoteStarted{});
    const Note listed = bloc->state().notes[0];
    send(NoteDeleteRequested{u"a"_s, 5});
    EXPECT_EQ(bloc->state().lastDeletedNote, listed);
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"یادداشت حذف شد."_s);
    EXPECT_EQ(bloc->state().requestId, 5u);

    // The note is copied into the event, so it outlives the state it came from, whose
    // `lastDeletedNote` the restore clears.
    send(NoteRestoreRequested{*bloc->state().lastDeletedNote});
    ASSERT_EQ(repository->notes.size(), 1);
    // Unlike an update, a restore puts the note back with its old revision and update time.
    EXPECT_EQ(repository->notes[0].revision(), listed.revision());
    EXPECT_EQ(repository->notes[0].updatedAt(), listed.updatedAt());
    EXPECT_FALSE(bloc->state().lastDeletedNote.has_value());
    EXPECT_PERSIAN_EQ(*bloc->state().message, u"یادداشت بازگردانده شد."_s);

    // The note is already back, so its id is taken and the second restore is refused as a
    // duplicate.
    send(NoteRestoreRequested{listed});
    EXPECT_EQ(bloc->state().status, NoteViewStatus::failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"این یادداشت از قبل وجود دارد."_s);

    // A note not in the list is still deleted; nothing is kept for it.
    repository->notes.append(sampleNote(u"hidden"_s));
    send(NoteDeleteRequested{u"hidden"_s, std::nullopt});
    EXPECT_EQ(repository->indexOf(u"hidden"_s), -1);
    EXPECT_FALSE(bloc->state().lastDeletedNote.has_value());

    // The same failure twice is two messages; states between them tell nothing new.
    const quint64 number = bloc->state().messageNumber;
    send(NoteRestoreRequested{listed});
    send(NoteRestoreRequested{listed});
    EXPECT_EQ(bloc->state().messageNumber, number + 2);
    send(NoteSearchChanged{u"x"_s});
    EXPECT_EQ(bloc->state().messageNumber, number + 2);
}

TEST_F(NoteBlocTest, AutosaveWritesAtOnceAndMovesOnlyItsOwnStatus)
{
    repository->notes = {sampleNote(u"a"_s)};
    send(NoteStarted{});
    // Drops the states from loading, so that indices 0 and 1 below belong to the autosave.
    states.clear();
    // A direct call, without `send` and its event pumping, so the checks that follow show it
    // finished synchronously.
    const std::optional<Note> stored = bloc->autosaveNow(bloc->state().notes[0].copyWith({.content = u"x"_s}));
    // Written before control returns to the event loop.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(repository->notes[0].content(), u"x"_s);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].autosaveStatus, NoteAutosaveStatus::saving);
    EXPECT_EQ(states[1].autosaveStatus, NoteAutosaveStatus::saved);
    EXPECT_EQ(states[1].autosavedNote->revision(), 2);
    // A successful autosave is silent, unlike a save the user asked for.
    EXPECT_FALSE(states[1].message.has_value());

    repository->notes.clear();
    send(NoteAutosaveRequested{*stored});
    // The general status stays `ready`, so a failed autosave does not turn the whole view into a
    // failure.
    EXPECT_EQ(bloc->state().status, NoteViewStatus::ready);
    EXPECT_EQ(bloc->state().autosaveStatus, NoteAutosaveStatus::failure);
    EXPECT_PERSIAN_EQ(bloc->state().failure->message(), u"یادداشت پیدا نشد."_s);

    // A closed machine still writes.
    repository->notes = {*stored};
    bloc->close();
    bloc->autosaveNow(stored->copyWith({.content = u"late"_s}));
    EXPECT_EQ(repository->notes[0].content(), u"late"_s);
}

} // namespace
} // namespace vevuvi
