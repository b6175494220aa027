// A book's notes page over a scripted library machine and a scripted watch of the notes.
#include "features/books/ui/pages/book_notes_page.h"

#include "support/event_pump.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stands in for the library's state machine. Events sent to it are stored and change nothing, so
// the page sees a new state only when the test calls show, one step at a time.
class ScriptedBooks final : public BooksBlocPort {
public:
    void add(BooksBlocEvent event) override { events.push_back(std::move(event)); }
    void show(BooksState state) { emitState(std::move(state)); }
    std::vector<BooksBlocEvent> events;
};

// createdAt is the same for each note, so a list order that a test expects can only come from the
// pin and updatedAt. updatedDay is a day of June 2025 and has to stay within 1 to 30.
Note note(QString id, QStringList tags, int updatedDay, bool pinned = false, bool archived = false)
{
    NoteFields f;
    f.id = id;
    f.title = u"یادداشت "_s + id;
    f.tags = std::move(tags);
    f.isPinned = pinned;
    f.isArchived = archived;
    f.createdAt = DateTime::local(2025, 6, 1);
    f.updatedAt = DateTime::local(2025, 6, updatedDay);
    return Note(f);
}

Book book()
{
    Book b;
    b.id = u"b1"_s;
    b.title = u"سووشون"_s;
    b.addedAt = DateTime::local(2025, 1, 1);
    return b;
}

// Status and list are set independently. Ready with an empty list is how a test says the load
// worked but the book is not in the library.
BooksState withBooks(BooksStatus status, QList<Book> books)
{
    BooksState state;
    state.status = status;
    state.books = std::move(books);
    return state;
}

// Hands the page's listeners to the test.
struct ScriptedWatch {
    // Both listeners are filled when the page starts the watch. A test may call them only after
    // opened has turned 1.
    NotesListener data;
    NotesErrorListener error;
    int opened = 0;
    bool cancelled = false;

    // The returned function and the handle's callback both keep this pointer, so the ScriptedWatch
    // has to outlive the page. The tests declare it before the page, which makes it the later one
    // to be destroyed.
    BookNotesWatch watch()
    {
        return [this](NotesListener onData, NotesErrorListener onError) {
            ++opened;
            data = std::move(onData);
            error = std::move(onError);
            return WatchHandle([this] { cancelled = true; });
        };
    }
};

// Three notes drop out: onlyBook has no tag naming a book, archived is archived, and other names
// b2. The note called tagged stays although it lacks the general book tag, so the tag with the id
// alone decides.
TEST(BookNotesRules, ABookKeepsItsOwnUnarchivedNotes_PinnedFirstThenLatest)
{
    const QString mine = u"book:b1"_s;
    // The input is deliberately out of order. Pins go first, by day 4 then 2, and the rest follow
    // by day 8 then 3, so pinnedOld from day 2 still precedes latest from day 8.
    const QList<Note> notes{
        note(u"onlyBook"_s, {u"book"_s}, 9),
        note(u"tagged"_s, {mine}, 3),
        note(u"archived"_s, {u"book"_s, mine}, 10, false, true),
        note(u"other"_s, {u"book"_s, u"book:b2"_s}, 10),
        note(u"pinnedOld"_s, {u"book"_s, mine}, 2, true),
        note(u"pinnedNew"_s, {u"book"_s, mine, u"book-quote"_s}, 4, true),
        note(u"latest"_s, {u"book"_s, mine, u"book-quote"_s}, 8),
    };
    QStringList ids;
    for (const Note &n : BookNotesPage::notesOf(notes, u"b1"_s))
        ids.append(n.id());
    EXPECT_EQ(ids, (QStringList{u"pinnedNew"_s, u"pinnedOld"_s, u"latest"_s, u"tagged"_s}));
}

TEST(BookNotesPageView, CountsStayWhateverTheFilter_AndTheEmptyStateOffersTheMissingKind)
{
    QList<BookNoteKind> created;
    QStringList opened;
    BookNotesPage page(
        book(), [&](BookNoteKind kind) { created.append(kind); }, [&](const QString &id) { opened.append(id); });
    page.resize(390, 800);
    page.show();
    // Until the first setNotes the page is loading, which is a different view from having received
    // an empty list.
    EXPECT_EQ(page.view(), BookNotesPage::View::loading);
    // Neither note carries the quote tag, so both count as notes: 2 in all, 2 notes, 0 quotes. n2
    // was updated a day later and leads the list.
    page.setNotes(QList<Note>{note(u"n1"_s, {u"book"_s, u"book:b1"_s}, 3), note(u"n2"_s, {u"book:b1"_s}, 4)});
    struct Case {
        BookNotesPage::Filter filter;
        QStringList shown;
        BookNotesPage::View view;
        QString emptyAction;
    };
    const Case cases[] = {
        {BookNotesPage::Filter::all, {u"n2"_s, u"n1"_s}, BookNotesPage::View::list, {}},
        {BookNotesPage::Filter::notes, {u"n2"_s, u"n1"_s}, BookNotesPage::View::list, {}},
        {BookNotesPage::Filter::quotes, {}, BookNotesPage::View::empty, u"ثبت نقل‌قول"_s},
    };
    // The expected labels are the same in each round, because the counts come from the whole set
    // and not from the filtered rows.
    for (const Case &c : cases) {
        page.setFilter(c.filter);
        EXPECT_EQ(page.chipLabels(),
                  (QStringList{u"همه (۲)"_s, u"یادداشت‌ها (۲)"_s, u"نقل‌قول‌ها (۰)"_s}));
        EXPECT_EQ(page.shownIds(), c.shown);
        EXPECT_EQ(page.view(), c.view);
        EXPECT_EQ(page.emptyAction(), c.emptyAction);
    }
    // The last filter of the loop was quotes. Going back to all on an empty list changes the
    // offered action from recording a quote to writing a new note.
    page.setNotes(QList<Note>{});
    page.setFilter(BookNotesPage::Filter::all);
    EXPECT_EQ(page.emptyAction(), u"یادداشت جدید"_s);
    page.create(BookNoteKind::quote);
    EXPECT_EQ(created, QList<BookNoteKind>{BookNoteKind::quote});
    // The error view replaces the empty one even though notes have been delivered before.
    page.showLoadError();
    EXPECT_EQ(page.view(), BookNotesPage::View::error);
}

TEST(BookNotesRoute, FindsTheBook_FollowsTheNotes_AndShowsWhenTheBookIsGone)
{
    auto books = std::make_shared<ScriptedBooks>();
    ScriptedWatch notes;
    QList<QPair<QString, BookNoteKind>> created;
    QStringList opened;
    auto route = std::make_unique<BookNotesRoutePage>(
        books, u"b1"_s, notes.watch(),
        [&](const Book &b, BookNoteKind kind) {
            created.append({b.title, kind});
        },
        [&](const QString &id) { opened.append(id); });
    route->resize(390, 800);
    route->show();
    // The watch is opened while the library is still loading, so notes do not wait for the book to
    // be found.
    EXPECT_EQ(notes.opened, 1);
    EXPECT_EQ(route->view(), BookNotesRoutePage::View::loading);

    books->show(withBooks(BooksStatus::ready, {book()}));
    // This has to stop the test on failure, since the notes page is dereferenced right below.
    ASSERT_EQ(route->view(), BookNotesRoutePage::View::notes);
    BookNotesPage *page = route->notesPage();
    // Finding the book is not enough for a list: the inner page stays in its own loading view
    // until the watch delivers.
    EXPECT_EQ(page->view(), BookNotesPage::View::loading);
    notes.data({note(u"q"_s, {u"book"_s, u"book:b1"_s, u"book-quote"_s}, 5)});
    EXPECT_EQ(page->shownIds(), QStringList{u"q"_s});
    page->create(BookNoteKind::note);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].first, u"سووشون"_s);
    EXPECT_EQ(created[0].second, BookNoteKind::note);
    page->open(u"q"_s);
    EXPECT_EQ(opened, QStringList{u"q"_s});

    // A new quote written elsewhere shows first among the unpinned ones.
    notes.data({note(u"q"_s, {u"book"_s, u"book:b1"_s, u"book-quote"_s}, 5),
                note(u"new"_s, {u"book"_s, u"book:b1"_s, u"book-quote"_s}, 9)});
    EXPECT_EQ(page->shownIds(), (QStringList{u"new"_s, u"q"_s}));

    // An error after good data takes the list off the screen and shows the error view.
    notes.error(std::make_exception_ptr(std::runtime_error("store")));
    EXPECT_EQ(page->view(), BookNotesPage::View::error);

    books->show(withBooks(BooksStatus::ready, {}));
    EXPECT_EQ(route->view(), BookNotesRoutePage::View::notFound);
    // The route is held by pointer so that it can be destroyed here, while the watch is still
    // alive to record the cancellation.
    route.reset();
    EXPECT_TRUE(notes.cancelled);
}

// A failed load gives no book either, so the route stops waiting and reports not found. Loading
// with an empty list must not be read that way.
TEST(BookNotesRoute, AFailedLibraryLoadEndsAsNotFound)
{
    auto books = std::make_shared<ScriptedBooks>();
    ScriptedWatch notes;
    BookNotesRoutePage route(books, u"b1"_s, notes.watch(), {}, {});
    books->show(withBooks(BooksStatus::loading, {}));
    EXPECT_EQ(route.view(), BookNotesRoutePage::View::loading);
    books->show(withBooks(BooksStatus::failure, {}));
    EXPECT_EQ(route.view(), BookNotesRoutePage::View::notFound);
}

} // namespace
} // namespace vevuvi
