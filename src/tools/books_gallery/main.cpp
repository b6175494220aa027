// Renders the book library (empty, shelf and list), the quick progress sheet, Today's reading card
// and the covers and bars in the light and the dark theme at 390, 980 and 1440 points, one PNG per
// scene, theme and width, for a person to look at.
// The clock stands at 2025-06-15 10:00 local time (run it with TZ=Asia/Tehran).
//
//     books_gallery <output folder> [name filter]
//
// Exits with 1 when a picture could not be written.

#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/books/domain/book_reading_plan.h"
#include "features/books/domain/book_repository.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_quick_progress_presenter.h"
#include "features/books/ui/books_animated_progress.h"
#include "features/books/ui/pages/books_page.h"
#include "features/books/ui/sheets/book_quick_progress_sheet.h"
#include "features/books/ui/today_books_card.h"
#include "tools/gallery_support/gallery_main.h"
#include "tools/gallery_support/picture_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

DateTime galleryNow()
{
    return DateTime::local(2025, 6, 15, 10, 0);
}

// A library that stays in the state it is given.
class FixedBooks final : public BooksBlocPort {
public:
    explicit FixedBooks(BooksState state) { emitState(std::move(state)); }
    void add(BooksBlocEvent) override {}
};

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

QList<Book> seededLibrary()
{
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
    state.summary = BookLibrarySummary::calculate(books, galleryNow(), {});
    state.summary->pagesThisMonth = 134;
    return state;
}

class NoSheet final : public BookQuickProgressPresenter {
public:
    QCoro::Task<std::optional<BookQuickProgressResult>> show(const Book &, QWidget *) override
    {
        co_return std::nullopt;
    }
};

QWidget *libraryPage(QList<Book> books, BooksPage::ViewMode mode)
{
    auto *page = new BooksPage(std::make_shared<FixedBooks>(libraryState(std::move(books))), {},
                               std::make_shared<NoSheet>(), nullptr);
    page->setViewMode(mode);
    return page;
}

QWidget *looks(int width)
{
    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->setSpacing(14);
    const QList<Book> books = seededLibrary();
    const int columns = width >= 900 ? 8 : 4;
    for (int i = 0; i < books.size(); ++i) {
        const Book &b = books[i];
        const double height = i % 3 == 0 ? 99 : i % 3 == 1 ? 118 : 160;
        grid->addWidget(new BookCover({.title = b.title,
                                       .coverSeed = b.coverSeed,
                                       .width = height * 0.7,
                                       .height = height,
                                       .radius = 14,
                                       .raised = i % 2 == 0}),
                        i / columns, i % columns, Qt::AlignTop);
    }
    int row = int(books.size() / columns) + 1;
    for (const double value : {-0.2, 0.0, 0.4, 1.0, 1.4})
        grid->addWidget(new BooksAnimatedProgress(value, 5), row++, 0, 1, columns);
    return holder;
}

// Books that stay as they are.
class FixedLibrary final : public BookRepository {
public:
    explicit FixedLibrary(QList<Book> books) : _books(std::move(books)) {}
    QCoro::Task<QList<Book>> getBooks() override { co_return _books; }
    QCoro::Task<std::optional<Book>> getBookById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveBook(Book) override { co_return; }
    QCoro::Task<void> deleteBook(QString) override { co_return; }
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString>) override { co_return {}; }
    QCoro::Task<void> saveProgressEntry(ReadingProgressEntry) override { co_return; }
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener) override
    {
        onData(_books);
        return {};
    }
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener) override
    {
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
    auto builder = std::make_shared<BookTodaySummaryBuilder>(std::make_shared<BookReadingGoalCalculator>());
    for (const QList<Book> &books : {seededLibrary(), QList<Book>{}}) {
        TodayBooksSection::Sources sources{std::make_shared<FixedLibrary>(books), nullptr, nullptr, builder,
                                           [] { return galleryNow(); }};
        column->addWidget(new TodayBooksSection(std::move(sources), {}));
    }
    TodayBooksSection::Sources loading{nullptr, nullptr, nullptr, builder, [] { return galleryNow(); }};
    column->addWidget(new TodayBooksSection(std::move(loading), {}));
    column->addStretch(1);
    holder->setMaximumWidth(std::min(width - 24, 520));
    return holder;
}

struct Scene {
    QString name;
    std::function<QWidget *(int width)> build;
    std::function<void(QWidget *content, OverlayHost *host)> open;
};

QPixmap render(const Scene &scene, int width)
{
    gallery::PictureWindow window(width, width >= 900 ? 900 : 844);
    QWidget *content = scene.build(width);
    QPixmap picture;
    {
        window.show(content);
        gallery::settle(window.host(), 20);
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
             spawnBestEffort(BookQuickProgressSheet::show(content, seededLibrary()[0]));
         }},
        {u"covers_and_bars"_s, looks, {}},
        {u"today_card"_s, todayCards, {}},
    };
    return gallery::runGallery(
        argc, argv, u"books_gallery"_s,
        [scenes] {
            QList<gallery::Picture> pictures;
            for (const Scene &scene : scenes)
                pictures.append({scene.name, [scene](int width) { return render(scene, width); }});
            return pictures;
        },
        {390, 980, 1440});
}
