// Renders the book library (empty, shelf and list), a book's details with its goal and schedule
// sheets, the editor, a book's notes, the reading statistics, the quick progress sheet, Today's
// reading card and the covers and bars in the light and the dark theme at 390, 980, 1300 and 1440
// points, one PNG per
// scene, theme and width, for a person to look at.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     books_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_repository.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/books_animated_progress.h"
#include "features/books/ui/pages/book_details_page.h"
#include "features/books/ui/pages/book_editor_page.h"
#include "features/books/ui/pages/book_notes_page.h"
#include "features/books/ui/pages/book_statistics_page.h"
#include "features/books/ui/pages/books_page.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"
#include "features/books/ui/sheets/book_reading_plan_sheets.h"
#include "features/books/ui/today_books_card.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The fixed present for this gallery. Dates counted back from it keep their distance to "today"
// whatever day the program is run.
DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// A library that stays in the state it is given.
class FixedBooks final : public BooksBlocPort {
public:
    // The state is emitted during construction, so a page finds it as soon as it is given the
    // port.
    explicit FixedBooks(BooksState state) { emitState(std::move(state)); }
    // Events are dropped: whatever a page asks for, the library in the picture stays the same.
    void add(BooksBlocEvent) override {}
};

// daysAgo sets two dates: the last reading, and the adding 30 days before that. With daysAgo 2 the
// book was last read on 13 June and added on 14 May. A total of nullopt stands for a book of
// unknown length.
Book bookOf(const QString &id, const QString &title, QStringList authors, BookStatus status, int page,
            std::optional<int> total, int seed, std::optional<int> rating = std::nullopt, int daysAgo = 1)
{
    Book b;
    b.id = id;
    b.title = title;
    b.authors = std::move(authors);
    b.status = status;
    b.currentPage = page;
    b.totalPages = total;
    b.coverSeed = seed;
    b.rating = rating;
    b.addedAt = galleryNow() - std::chrono::hours(24 * (daysAgo + 30));
    b.lastReadAt = galleryNow() - std::chrono::hours(24 * daysAgo);
    return b;
}

// Other functions use positions in this list: 0 for the details and quick progress, 3 and 7 as the
// completed books of the statistics, 4 as the book without a length. The editor and the notes use
// the ids b2 and b1. Reordering changes those scenes.
QList<Book> seededLibrary()
{
    // The entries cover awkward cases as well as plain ones: b5 has a title of spaces, no author
    // and no length, b6 a title too long for two lines, b4 two authors and a negative cover seed,
    // and b7 a current page without a total.
    return {
        bookOf(u"b1"_s, u"بوف کور"_s, {u"صادق هدایت"_s}, BookStatus::reading, 120, 300, 36912027, std::nullopt, 0),
        bookOf(u"b2"_s, u"سمفونی مردگان"_s, {u"عباس معروفی"_s}, BookStatus::reading, 40, 352, 11, 4, 2),
        bookOf(u"b3"_s, u"کلیدر"_s, {u"محمود دولت‌آبادی"_s}, BookStatus::paused, 610, 2836, 5),
        bookOf(u"b4"_s, u"شازده کوچولو"_s, {u"آنتوان دو سنت‌اگزوپری"_s, u"احمد شاملو"_s},
               BookStatus::completed, 96, 96, -9, 5, 12),
        bookOf(u"b5"_s, u"   "_s, {}, BookStatus::wantToRead, 0, std::nullopt, 2, std::nullopt, 20),
        bookOf(u"b6"_s,
               u"جای خالی سلوچ، با عنوانی بلند که در دو خط جا نمی‌شود"_s,
               {u"محمود دولت‌آبادی"_s}, BookStatus::wantToRead, 0, 420, 3, std::nullopt, 25),
        bookOf(u"b7"_s, u"چشم‌هایش"_s, {u"بزرگ علوی"_s}, BookStatus::abandoned, 75, std::nullopt, 6, 2, 40),
        bookOf(u"b8"_s, u"سووشون"_s, {u"سیمین دانشور"_s}, BookStatus::completed, 320, 320, 4, 5, 60),
    };
}

BooksState libraryState(QList<Book> books)
{
    BooksState state;
    state.status = BooksStatus::ready;
    state.books = books;
    // The summary is calculated from the same books and the gallery's clock, so its figures agree
    // with the shelf. The month's pages are put in afterwards, because assigning the summary would
    // overwrite them.
    state.summary = BookLibrarySummary::calculate(books, galleryNow(), {});
    // An empty library has no reading this month: a book's entries leave with it.
    if (!books.isEmpty())
        state.summary->pagesThisMonth = 134;
    return state;
}

class NoSheet final : public BookQuickProgressPresenter {
public:
    // Answers at once with no result, as when a sheet is closed without saving. The pages need a
    // presenter, but the quick progress scene opens the real sheet itself.
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *) override
    {
        co_return std::nullopt;
    }
};

QWidget *libraryPage(QList<Book> books, BooksPage::ViewMode mode)
{
    auto *page = new BooksPage(std::make_shared<FixedBooks>(libraryState(std::move(books))), {},
                               std::make_shared<NoSheet>(), nullptr);
    // Set explicitly, so the shelf and list pictures do not depend on the page's initial mode.
    page->setViewMode(mode);
    return page;
}

// A plan and insights that stay in the state they are given.
class FixedPlan final : public BookReadingPlanBlocPort {
public:
    // Works like FixedBooks: one state emitted at construction, and later events ignored, so the
    // plan cannot change while the page settles.
    explicit FixedPlan(BookReadingPlanState state) { emitState(std::move(state)); }
    void add(BookReadingPlanBlocEvent) override {}
};

class FixedInsights final : public BookInsightsBlocPort {
public:
    explicit FixedInsights(BookInsightsState state) { emitState(std::move(state)); }
    void add(BookInsightsBlocEvent) override {}
};

Book detailedBook()
{
    // Keeps the first book's id, page 120 and length of 300, and adds the details that the shelf
    // entries leave out. The plan figures in detailsPage() rely on those two page numbers.
    Book b = seededLibrary()[0];
    b.rating = 4;
    b.publisher = u"نشر چشمه"_s;
    b.publishedYear = 1399;
    b.isbn13 = u"9789643620001"_s;
    b.startedAt = galleryNow() - std::chrono::hours(24 * 12);
    b.description =
        u"راوی در اتاقی کوچک، برای سایه‌اش از زندگی‌ای می‌نویسد که میان خواب و بیداری می‌گذرد؛ "
        u"رمانی کوتاه که هر بار خواندنش چیز تازه‌ای نشان می‌دهد."_s;
    return b;
}

// The width is ignored, but the parameter lets the function serve directly as a Scene's build.
QWidget *detailsPage(int)
{
    const Book book = detailedBook();
    QList<Book> books = seededLibrary();
    // The detailed copy replaces the plain entry, so the library state and the plan summary
    // describe the same book under the same id.
    books[0] = book;
    BookReadingPlanSummary summary;
    summary.book = book;
    BookReadingGoal goal;
    goal.bookId = book.id;
    goal.dailyPageTarget = 20;
    goal.dailyMinuteTarget = 30;
    // Twelve days ahead, which is 27 June, and stored in UTC, unlike the local times around it.
    goal.finishBy = (galleryNow() + std::chrono::hours(24 * 12)).toUtc();
    summary.goal = goal;
    // Today's figures stay below both targets, 12 of 20 pages and 25 of 30 minutes, so each goal
    // is shown partly met.
    summary.pagesToday = 12;
    summary.minutesToday = 25;
    // Agrees with the book and the deadline: 300 - 120 = 180 pages left over 12 days makes 15 a
    // day. It is written by hand, so it must be changed along with either of them.
    summary.requiredDailyPages = 15;
    BookReadingPlanState plan;
    plan.status = BookReadingPlanStatus::ready;
    plan.bookId = book.id;
    plan.summary = summary;
    BookInsightsState insights;
    insights.status = BookInsightsStatus::ready;
    insights.bookId = book.id;
    // Builds one history entry counted back in hours from the gallery's clock. Pages, target page
    // and minutes are each optional, since a focus session has a duration but no pages, and a
    // progress entry the reverse.
    const auto item = [](const QString &id, BookReadingHistoryKind kind, int hoursAgo, std::optional<int> pages,
                         std::optional<int> toPage, std::optional<int> minutes) {
        BookReadingHistoryItem i;
        i.id = id;
        i.kind = kind;
        i.occurredAt = galleryNow() - std::chrono::hours(hoursAgo);
        i.pagesRead = pages;
        i.toPage = toPage;
        if (minutes)
            i.duration = std::chrono::minutes(*minutes);
        return i;
    };
    // Newest first. Read from h5 upwards the pages add up: 76, then +40 gives 116, -8 gives 108
    // and +12 gives 120, the book's current page. The -8 shows how a step back in the book is
    // drawn.
    insights.history = {item(u"h1"_s, BookReadingHistoryKind::progress, 1, 12, 120, std::nullopt),
                        item(u"h2"_s, BookReadingHistoryKind::focus, 2, std::nullopt, std::nullopt, 65),
                        item(u"h3"_s, BookReadingHistoryKind::progress, 26, -8, 108, std::nullopt),
                        item(u"h4"_s, BookReadingHistoryKind::progress, 50, 40, 116, std::nullopt),
                        item(u"h5"_s, BookReadingHistoryKind::progress, 74, 76, 76, std::nullopt),
                        item(u"h6"_s, BookReadingHistoryKind::progress, 98, 5, 5, std::nullopt)};
    return new BookDetailsPage(book.id, std::make_shared<FixedBooks>(libraryState(books)),
                               std::make_shared<FixedPlan>(plan), std::make_shared<FixedInsights>(insights), {},
                               std::make_shared<NoSheet>(), nullptr);
}

QWidget *looks(int width)
{
    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->setSpacing(14);
    const QList<Book> books = seededLibrary();
    // With eight books, a window of 900 or more gets one row of covers and a phone gets two rows
    // of four.
    const int columns = width >= 900 ? 8 : 4;
    for (int i = 0; i < books.size(); ++i) {
        const Book &b = books[i];
        // Heights cycle through 99, 118 and 160 by position, and the width is 0.7 of the height,
        // so 160 gives 112. Raised and flat covers alternate as well.
        const double height = i % 3 == 0 ? 99 : i % 3 == 1 ? 118 : 160;
        grid->addWidget(new BookCover({.title = b.title,
                                       .coverSeed = b.coverSeed,
                                       .width = height * 0.7,
                                       .height = height,
                                       .radius = 14,
                                       .raised = i % 2 == 0}),
                        i / columns, i % columns, Qt::AlignTop);
    }
    // The first row for the bars, below the covers. Eight books in four columns fill rows 0 and 1,
    // so the bars start at row 3 and row 2 stays empty.
    int row = int(books.size() / columns) + 1;
    // -0.2 and 1.4 lie outside the range from 0 to 1, so the picture also shows what the bar does
    // with values that are too small or too large. Each bar spans the full grid.
    for (const double value : {-0.2, 0.0, 0.4, 1.0, 1.4})
        grid->addWidget(new BooksAnimatedProgress(value, 5), row++, 0, 1, columns);
    return holder;
}

// Books that stay as they are.
class FixedLibrary final : public BookRepository {
public:
    explicit FixedLibrary(QList<Book> books) : _books(std::move(books)) {}
    QCoro::Task<QList<Book>> getBooks() override { co_return _books; }
    // Gives no book for any id, even a stored one: the data of this repository comes only through
    // getBooks() and watchBooks().
    QCoro::Task<std::optional<Book>> getBookById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveBook(Book) override { co_return; }
    QCoro::Task<void> deleteBook(QString) override { co_return; }
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString>) override { co_return {}; }
    QCoro::Task<void> saveProgressEntry(ReadingProgressEntry) override { co_return; }
    // The listener is called before this returns, so a subscriber receives the books before it
    // holds the handle. Nothing is sent later, which is why an empty handle is enough.
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener) override
    {
        onData(_books);
        return {};
    }
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener) override
    {
        // An empty list is still delivered, so a subscriber learns that there are no entries and
        // is not left waiting for a first answer.
        onData({});
        return {};
    }

private:
    QList<Book> _books;
};

QWidget *todayCards(int width)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setSpacing(12);
    // One builder is shared by all three sections; the books come from each section's own sources.
    auto builder = std::make_shared<BookTodaySummaryBuilder>(std::make_shared<BookReadingGoalCalculator>());
    // The first card has the full library and the second an empty one, so both outcomes of a
    // finished load are in the picture.
    for (const QList<Book> &books : {seededLibrary(), QList<Book>{}}) {
        TodayBooksSection::Sources sources{std::make_shared<FixedLibrary>(books), nullptr, nullptr, builder,
                                           [] { return galleryNow(); }};
        column->addWidget(new TodayBooksSection(std::move(sources), {}));
    }
    // With no repository no books can arrive, so this third card stays as it is before any data
    // comes.
    TodayBooksSection::Sources loading{nullptr, nullptr, nullptr, builder, [] { return galleryNow(); }};
    column->addWidget(new TodayBooksSection(std::move(loading), {}));
    column->addStretch(1);
    // Leaves 24 points free on a phone and stops at 520 on a wide window: 390 gives 366, and 1440
    // gives 520.
    holder->setMaximumWidth(std::min(width - 24, 520));
    // Today's column starts at the right, as the page's does.
    auto *outer = new QWidget;
    auto *row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 0, 0);
    // The holder has the only stretch factor, so it takes the row's width until it reaches its
    // maximum; the empty item after it takes what is left.
    row->addWidget(holder, 1);
    row->addStretch(0);
    return outer;
}

QWidget *editorPage(bool editing, bool refused)
{
    auto books = std::make_shared<FixedBooks>(libraryState(seededLibrary()));
    // b2 is in the seeded library, so the editor has a book to fill its fields from. Without an id
    // the page starts a new book.
    auto *page = new BookEditorPage(books, editing ? std::optional<QString>(u"b2"_s) : std::nullopt, {});
    // The details are opened first so that the total-pages field and its message are in view. The
    // 0 is there to be refused by save(), and even an accepted save would change nothing, because
    // FixedBooks drops events.
    if (refused) {
        page->setDetailsExpanded(true);
        page->field(BookEditorPage::Field::totalPages)->setText(u"0"_s);
        page->save();
    }
    return page;
}

Note noteOf(const QString &id, const QString &title, const QString &content, bool quote, int daysAgo,
            bool pinned = false)
{
    NoteFields f;
    f.id = id;
    f.title = title;
    f.content = content;
    // Ties the note to the book with id b1, the one whose notes page is opened. Quotes get one
    // more tag, which is how they are told apart from plain notes.
    f.tags = {u"book"_s, u"book:b1"_s};
    if (quote)
        f.tags.append(u"book-quote"_s);
    f.isPinned = pinned;
    // Created a day before the last update, so no note has an update older than its creation.
    f.createdAt = galleryNow() - std::chrono::hours(24 * (daysAgo + 1));
    f.updatedAt = galleryNow() - std::chrono::hours(24 * daysAgo);
    return Note(f);
}

// A book's notes as its route shows them, under the route's bar.
QWidget *notesPage(bool empty)
{
    auto books = std::make_shared<FixedBooks>(libraryState(seededLibrary()));
    auto *route = new BookNotesRoutePage(books, u"b1"_s, {}, {}, {});
    // The route builds its own notes page. The notes are handed directly to that inner page, while
    // the route is what gets returned and drawn with its bar.
    BookNotesPage *page = route->notesPage();
    // No notes are set and the quotes filter is chosen, so the picture shows the empty state of
    // that filter and not of the whole page.
    if (empty) {
        page->setNotes(QList<Note>{});
        page->setFilter(BookNotesPage::Filter::quotes);
        return route;
    }
    // Mixes a pinned quote, a plain note, and a quote whose title is only spaces, so that the list
    // also has to show a note without a usable title.
    page->setNotes(QList<Note>{
        noteOf(
            u"n1"_s, u"نقل‌قول از بوف کور"_s,
            u"❝ در زندگی زخم‌هایی هست که مثل خوره روح را آهسته در انزوا می‌خورد و می‌تراشد."_s,
            true, 1, true),
        noteOf(
            u"n2"_s, u"یادداشت بوف کور"_s,
            u"راوی دو جهان موازی را روایت می‌کند؛ زمان در فصل دوم به عقب برمی‌گردد و تصویرها تکرار می‌شوند."_s,
            false, 3),
        noteOf(u"n3"_s, u"   "_s, u"❝ من فقط به سایه‌ام می‌نویسم."_s, true, 9),
        noteOf(u"n4"_s, u"نکته‌ای درباره‌ی نثر"_s, QString(), false, 30),
    });
    return route;
}

BookReadingStatistics seededYear()
{
    BookReadingStatistics s;
    s.totalPagesRead = 4315;
    // Equal to the sum of the week below: 12 + 30 + 18 + 26 = 86. Changing one of them means
    // changing the other.
    s.pagesThisWeek = 86;
    // The same 412 as the last entry of the recent months, so the month's total and its column in
    // the chart agree.
    s.pagesThisMonth = 412;
    s.totalReadingTime = std::chrono::hours(141) + std::chrono::minutes(20);
    s.readingTimeThisWeek = std::chrono::hours(2) + std::chrono::minutes(35);
    s.readingTimeThisMonth = std::chrono::hours(13) + std::chrono::minutes(5);
    s.booksCompletedThisMonth = 2;
    s.activeDaysThisMonth = 17;
    const int week[] = {12, 0, 30, 18, 0, 26, 0};
    // Seven days from 14 to 20 June. The day number is simply counted up, which works because the
    // week stays inside one month.
    for (int i = 0; i < 7; ++i)
        s.weekDays.append({DateTime::local(2025, 6, 14 + i), week[i]});
    // First days of six successive Persian months, from Dey 1403 to Khordad 1404. They are written
    // out because they fall on different Gregorian days, between the 19th and the 22nd.
    const int starts[][3] = {{2024, 12, 21}, {2025, 1, 20}, {2025, 2, 19}, {2025, 3, 21}, {2025, 4, 21}, {2025, 5, 22}};
    const int months[] = {520, 318, 604, 455, 690, 412};
    for (int i = 0; i < 6; ++i)
        s.recentMonths.append({DateTime::local(starts[i][0], starts[i][1], starts[i][2]), months[i]});
    QList<Book> books = seededLibrary();
    // Positions 3 and 7 are the completed books. They get finish dates of 11 June and 6 May here,
    // since the seeded library sets none.
    Book first = books[3];
    first.finishedAt = galleryNow() - std::chrono::hours(24 * 4);
    Book second = books[7];
    second.finishedAt = galleryNow() - std::chrono::hours(24 * 40);
    // Leaves one completed book with a rating and one without, so the list shows both forms.
    second.rating.reset();
    s.recentlyCompleted = {first, second};
    return s;
}

QWidget *statisticsPage(bool failed)
{
    BookInsightsState state;
    state.status = failed ? BookInsightsStatus::failure : BookInsightsStatus::ready;
    // A failure carries only a message and a ready state only statistics, so the failed picture
    // has no figures to fall back on.
    if (failed)
        state.message = u"آمار مطالعه بارگذاری نشد."_s;
    else
        state.statistics = seededYear();
    return new BookStatisticsPage(std::make_shared<FixedInsights>(state));
}

struct Scene {
    QString name;
    std::function<QWidget *(int width)> build;
    // Empty for scenes that are just a page. Otherwise it runs once the page has been shown and
    // settled, and opens a sheet over it.
    std::function<void(QWidget *content, OverlayHost *host)> open;
};

QPixmap render(const Scene &scene, int width)
{
    // The same two heights as a phone and a desktop: 390 gives 844, while 980, 1300 and 1440 give
    // 900.
    gallery::PictureWindow window(width, width >= 900 ? 900 : 844);
    QWidget *content = scene.build(width);
    QPixmap picture;
    {
        window.show(content);
        // The page settles before the sheet is opened, and again afterwards, so the picture
        // catches neither of them halfway through its layout.
        gallery::settle(window.host(), 20);
        // Calling an empty std::function throws, so scenes without a sheet have to be skipped
        // here.
        if (scene.open) {
            scene.open(content, window.host());
            gallery::settle(window.host(), 20);
        }
        picture = window.grab(12);
        window.close();
    }
    QApplication::processEvents();
    return picture;
}

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    const QList<Scene> scenes{
        {u"library_empty"_s, [](int) { return libraryPage({}, BooksPage::ViewMode::shelf); }, {}},
        {u"library_shelf"_s, [](int) { return libraryPage(seededLibrary(), BooksPage::ViewMode::shelf); }, {}},
        {u"library_list"_s, [](int) { return libraryPage(seededLibrary(), BooksPage::ViewMode::list); }, {}},
        {u"quick_progress_sheet"_s, [](int) { return libraryPage(seededLibrary(), BooksPage::ViewMode::shelf); },
         [](QWidget *content, OverlayHost *) {
             // The sheet is started and not awaited, because it would finish only when closed and
             // the picture needs it open. The content widget tells the sheet where it belongs.
             spawnBestEffort(BookQuickProgressSheet::show(content, seededLibrary()[0]));
         }},
        {u"book_details"_s, detailsPage, {}},
        {u"reading_goal_sheet"_s, detailsPage,
         [](QWidget *content, OverlayHost *) {
             // Only the page target is set, so the sheet opens with one goal given and the other
             // left at its default.
             BookReadingGoal goal;
             goal.dailyPageTarget = 20;
             spawnBestEffort(BookReadingGoalSheet::show(content, detailedBook(), goal, galleryNow()));
         }},
        {u"reading_goal_sheet_no_length"_s, detailsPage,
         [](QWidget *content, OverlayHost *) {
             // Book 4 has no total length and no goal is passed, so the sheet has to manage
             // without a page count to plan from. The details page behind it still shows the first
             // book.
             spawnBestEffort(BookReadingGoalSheet::show(content, seededLibrary()[4], std::nullopt, galleryNow()));
         }},
        {u"reading_schedule_sheet"_s, detailsPage,
         [](QWidget *content, OverlayHost *) {
             spawnBestEffort(BookReadingScheduleSheet::show(content, galleryNow()));
         }},
        {u"editor_create"_s, [](int) { return editorPage(false, false); }, {}},
        {u"editor_edit"_s, [](int) { return editorPage(true, false); }, {}},
        {u"editor_refused"_s, [](int) { return editorPage(false, true); }, {}},
        {u"notes"_s, [](int) { return notesPage(false); }, {}},
        {u"notes_no_quotes"_s, [](int) { return notesPage(true); }, {}},
        {u"statistics"_s, [](int) { return statisticsPage(false); }, {}},
        {u"statistics_failed"_s, [](int) { return statisticsPage(true); }, {}},
        {u"covers_and_bars"_s, looks, {}},
        {u"today_card"_s, todayCards, {}},
    };
    return gallery::runGallery(
        argc, argv, u"books_gallery"_s,
        [scenes] {
            // Each entry copies its scene, so drawing a picture later does not depend on this loop
            // or its list. The widths handed to runGallery include 980 and 1300, two desktop sizes
            // between the phone and the widest window.
            QList<gallery::Picture> pictures;
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 980, 1300, 1440});
}
