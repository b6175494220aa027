// The shared look of a book: display texts, the drawn cover and the reading progress bar.
#include "features/books/data/book_cover_images.h"
#include "features/books/ui/book_cover.h"
#include "features/books/ui/book_formatters.h"
#include "features/books/ui/books_animated_progress.h"

#include "support/event_pump.h"

#include <QCoroTask>
#include <QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Leaving the total as nullopt makes a book of unknown length, for which the page text takes a
// different form.
Book bookOn(int page, std::optional<int> total, QStringList authors = {})
{
    Book book;
    book.id = u"b1"_s;
    book.title = u"T"_s;
    book.currentPage = page;
    book.totalPages = total;
    book.status = BookStatus::reading;
    book.authors = std::move(authors);
    return book;
}

TEST(BookFormatters, Texts)
{
    struct Case {
        QString actual;
        QString expected;
    };
    // With a total the text reads page 12 of 300; without one it only counts pages read. Progress
    // is 120 / 300 = 40 percent. Durations are cut to whole minutes, never rounded up: 59 s is 0
    // minutes, and 2 h 59 min 59 s stays at 59 minutes. A part that is zero is left out once there
    // is a full hour, so 60 minutes reads as one hour.
    const Case cases[] = {
        {BookFormatters::pages(bookOn(0, std::nullopt)), u"۰ صفحه خوانده‌شده"_s},
        {BookFormatters::pages(bookOn(12, 300)), u"صفحه ۱۲ از ۳۰۰"_s},
        {BookFormatters::progress(bookOn(120, 300)), u"۴۰٪"_s},
        {BookFormatters::authors(bookOn(0, 10)), u"نویسنده نامشخص"_s},
        {BookFormatters::authors(bookOn(0, 10, {u"الف"_s, u"ب"_s})), u"الف، ب"_s},
        {BookFormatters::duration(40s), u"۰ دقیقه"_s},
        {BookFormatters::duration(59s), u"۰ دقیقه"_s},
        {BookFormatters::duration(45min), u"۴۵ دقیقه"_s},
        {BookFormatters::duration(60min), u"۱ ساعت"_s},
        {BookFormatters::duration(65min), u"۱ ساعت و ۵ دقیقه"_s},
        {BookFormatters::duration(90min), u"۱ ساعت و ۳۰ دقیقه"_s},
        {BookFormatters::duration(2h + 59min + 59s), u"۲ ساعت و ۵۹ دقیقه"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(BookCover, ColourIndicesTakeTheAbsoluteSeedFirst)
{
    struct Case {
        int seed;
        int base;
        int accent;
    };
    // For -9 the base is 9 % 7 = 2 and the accent (2 + 2) % 7 = 4. Taking the remainder first
    // would give -2 in C++, which is no valid index. Seed 5 shows the accent wrapping round: (5 +
    // 2) % 7 = 0.
    const Case cases[] = {{0, 0, 2}, {5, 5, 0}, {-9, 2, 4}, {36912027, 36912027 % 7, (36912027 % 7 + 2) % 7}};
    for (const Case &c : cases)
        EXPECT_EQ(BookCover::colourIndices(c.seed), std::make_pair(c.base, c.accent)) << c.seed;
}

TEST(BookCover, SameSeed_SameColours)
{
    QWidget host;
    EXPECT_EQ(BookCover::placeholderColours(41, &host), BookCover::placeholderColours(41, &host));
    // Both signs land on base index 41 % 7 = 6.
    EXPECT_EQ(BookCover::placeholderColours(41, &host), BookCover::placeholderColours(-41, &host));
    EXPECT_NE(BookCover::placeholderColours(1, &host).first, BookCover::placeholderColours(2, &host).first);
}

TEST(BookCover, TitleAndLinesByHeight)
{
    EXPECT_EQ(BookCover::shownTitle(u"   "_s), u"کتاب من"_s);
    EXPECT_EQ(BookCover::shownTitle(u" شازده کوچولو "_s), u"شازده کوچولو"_s);
    struct Case {
        double height;
        int lines;
        bool compact;
    };
    // The heights sit on both sides of each step: the third line comes at 100, the fourth at 142,
    // and the compact look ends at 118.
    const Case cases[] = {{99, 2, true},   {100, 3, true},  {117, 3, true},
                          {118, 3, false}, {141, 3, false}, {142, 4, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(BookCover::titleLines(c.height), c.lines) << c.height;
        EXPECT_EQ(BookCover::isCompact(c.height), c.compact) << c.height;
    }
}

// Pictures by address, answered when the test says.
class FakeCovers final : public BookCoverImages {
public:
    std::optional<QImage> cached(const QString &address) const override
    {
        return kept.contains(address) ? std::optional<QImage>(kept.value(address)) : std::nullopt;
    }
    QCoro::Task<std::optional<QImage>> load(QString address) override
    {
        asked.append(address);
        // The short sleep makes the load finish only after the event loop has run, so a cover can
        // be seen without its picture first.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // An address without an entry yields an empty optional, the same as a picture that failed
        // to load.
        co_return answers.value(address);
    }
    QHash<QString, QImage> kept;
    QHash<QString, std::optional<QImage>> answers;
    QStringList asked;
};

QImage picture()
{
    QImage image(4, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

TEST(BookCover, PictureOrPlaceholderByAddress)
{
    auto covers = std::make_shared<FakeCovers>();
    covers->kept.insert(u"https://x/kept"_s, picture());
    covers->answers.insert(u"https://x/new"_s, picture());
    covers->answers.insert(u"https://x/broken"_s, std::nullopt);
    struct Case {
        std::optional<QString> address;
        bool asked;
        bool shownAtOnce;
        bool shownAtLast;
    };
    // A kept picture is there at once and is not asked for again. A new one is asked for and
    // arrives later, while a broken one is asked for and leaves the placeholder. No address and a
    // blank address are treated alike and cause no load.
    const Case cases[] = {
        {std::nullopt, false, false, false},         {u"   "_s, false, false, false},
        {u"https://x/kept"_s, false, true, true},    {u"https://x/new"_s, true, false, true},
        {u"https://x/broken"_s, true, false, false},
    };
    for (const Case &c : cases) {
        covers->asked.clear();
        BookCover cover({.title = u"T"_s, .coverSeed = 3, .coverUrl = c.address}, covers);
        const QString label = c.address.value_or(u"none"_s);
        // Read before any pumping, so only a picture taken from the cache can be here already.
        EXPECT_EQ(cover.image().has_value(), c.shownAtOnce) << label.toStdString();
        testing::pumpTurns(30);
        EXPECT_EQ(!covers->asked.isEmpty(), c.asked) << label.toStdString();
        EXPECT_EQ(cover.image().has_value(), c.shownAtLast) << label.toStdString();
    }
}

TEST(BooksAnimatedProgress, ClampsValueAndThickness)
{
    struct Case {
        double value;
        double thickness;
        double shown;
        double drawnThickness;
    };
    // Values are held between 0 and 1, so 1.4 shows as 1 and -0.2 as 0. A thickness of 5 is raised
    // to the minimum of 9, while 12 stays as given.
    const Case cases[] = {{1.4, 12, 1, 12}, {-0.2, 5, 0, 9}, {0.4, 9, 0.4, 9}};
    for (const Case &c : cases) {
        BooksAnimatedProgress bar(c.value, c.thickness);
        EXPECT_DOUBLE_EQ(bar.value(), c.shown);
        EXPECT_DOUBLE_EQ(bar.thickness(), c.drawnThickness);
        // The height follows the raised thickness and not the requested one, so the layout leaves
        // enough room for the bar.
        EXPECT_EQ(bar.sizeHint().height(), int(c.drawnThickness));
    }
}

} // namespace
} // namespace vevuvi
