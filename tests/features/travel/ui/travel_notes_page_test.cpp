// The trip notes: only this trip's notes that are not set aside, pinned first, and the list
// following the notes as they change.
#include "features/travel/ui/pages/travel_notes_page.h"

#include "features/notes/domain/note.h"
#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the notes of trip t1 in two ways: as a static selection over a fixed list, and as a page
// fed by hand through the two listeners it gives to its watch. noteOf makes the notes for both;
// hoursAgo is taken off 10 June 2025 UTC, so a larger number means an older note. The page moves
// from loading to empty, list and error as the test calls the listeners.
Note noteOf(const QString &id, QStringList tags, int hoursAgo, bool pinned = false, bool archived = false,
            const QString &title = u"یادداشت"_s)
{
    NoteFields f;
    f.id = id;
    f.title = title;
    f.tags = std::move(tags);
    f.isPinned = pinned;
    f.isArchived = archived;
    f.createdAt = DateTime::utc(2025, 6, 1);
    f.updatedAt = DateTime::utc(2025, 6, 10).add(std::chrono::hours(-hoursAgo));
    return Note(f);
}

TEST(TravelNotesPageTest, OnlyThisTripsNotesThatAreNotSetAside_PinnedThenNewest)
{
    // Each dropped note fails one rule: general lacks the travel:t1 tag, other belongs to t2,
    // archived is set aside, and travel:t10 must not match t1 by its beginning. oldPinned, 50
    // hours old, still precedes new, 1 hour old.
    const QList<Note> notes = {
        noteOf(u"general"_s, {u"travel"_s}, 1),
        noteOf(u"other"_s, {u"travel"_s, u"travel:t2"_s}, 1),
        noteOf(u"archived"_s, {u"travel:t1"_s}, 1, false, true),
        noteOf(u"new"_s, {u"travel"_s, u"travel:t1"_s}, 1),
        noteOf(u"oldPinned"_s, {u"travel:t1"_s}, 50, true),
        noteOf(u"old"_s, {u"travel:t1"_s}, 20),
        noteOf(u"prefix"_s, {u"travel:t10"_s}, 1),
    };
    QStringList ids;
    for (const Note &note : TravelNotesPage::tripNotes(notes, u"t1"_s))
        ids.append(note.id());
    EXPECT_EQ(ids, (QStringList{u"oldPinned"_s, u"new"_s, u"old"_s}));
    EXPECT_EQ(TravelNotesPage::shownTitle(noteOf(u"x"_s, {}, 0, false, false, u"   "_s)), u"بدون عنوان"_s);
}

TEST(TravelNotesPageTest, TheListFollowsTheWatchAndAnErrorReplacesIt)
{
    // The lambdas below hold these four by reference, so they are declared before the page and
    // outlive it.
    NotesListener deliver;
    NotesErrorListener fail;
    int created = 0;
    QString opened;
    TravelNotesPage page(
        u"t1"_s,
        [&](NotesListener onData, NotesErrorListener onError) {
            deliver = std::move(onData);
            fail = std::move(onError);
            return WatchHandle([] {});
        },
        [&] { ++created; }, [&](const QString &id) { opened = id; });
    EXPECT_EQ(page.view(), TravelNotesPage::View::loading);
    deliver({});
    EXPECT_EQ(page.view(), TravelNotesPage::View::empty);
    deliver({noteOf(u"a"_s, {u"travel:t1"_s}, 1)});
    EXPECT_EQ(page.view(), TravelNotesPage::View::list);
    EXPECT_EQ(page.shownIds(), QStringList{u"a"_s});
    page.open(u"a"_s);
    page.create();
    EXPECT_EQ(opened, u"a"_s);
    EXPECT_EQ(created, 1);
    fail(std::make_exception_ptr(std::runtime_error("closed")));
    EXPECT_EQ(page.view(), TravelNotesPage::View::error);
}

} // namespace
} // namespace vevuvi
