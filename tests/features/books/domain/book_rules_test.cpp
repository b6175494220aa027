/*
 * Checks the pure rules about books: which field values the validator refuses and with what
 * message, how a cover seed is derived, and which status follows from a recorded page. The
 * validator cases change one valid 300-page book, so a refusal can be put down to that change. The
 * cases compare whole messages, which makes the wording part of what is tested.
 */
#include "features/books/domain/book_rules.h"

#include "core/errors/app_exception.h"
#include "features/books/domain/book_library_use_cases.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The baseline has to pass validation by itself, otherwise the cases that expect no message would
// fail for an unrelated reason. Its 300 pages are also the total that the page and status cases
// count against.
Book valid()
{
    Book book;
    book.id = u"b1"_s;
    book.title = u"T"_s;
    book.totalPages = 300;
    book.addedAt = DateTime::local(2025, 6, 1);
    return book;
}

// The message of the first broken rule, or empty when the book passes.
QString refusal(const Book &book)
{
    // Only a ValidationException becomes a message; an exception of another type leaves the helper
    // and fails the test.
    try {
        BookValidator().validate(book);
        return {};
    } catch (const ValidationException &error) {
        return error.message();
    }
}

TEST(BookValidatorTest, EachRuleRefusesJustPastItsBound)
{
    struct Case {
        const char *name;
        std::function<void(Book &)> change;
        QString message;
    };
    const QString title = u"نام کتاب بیش از حد طولانی است."_s;
    // Lengths count after trimming: the author of 120 letters plus two spaces is 122 characters
    // long and passes. The ISBN-13 case is 13 characters with its space but holds 12 digits, so it
    // is refused.
    const Case cases[] = {
        {"title of 180", [](Book &b) { b.title = QString(180, u'a'); }, {}},
        {"title of 181", [](Book &b) { b.title = QString(181, u'a'); }, title},
        {"blank title", [](Book &b) { b.title = u"  "_s; }, u"نام کتاب را وارد کنید."_s},
        {"12 authors", [](Book &b) { b.authors = QStringList(12, u"A"_s); }, {}},
        {"13 authors", [](Book &b) { b.authors = QStringList(13, u"A"_s); },
         u"تعداد نویسندگان ثبت‌شده بیش از حد است."_s},
        {"author of 120 with spaces", [](Book &b) { b.authors = {u" "_s + QString(120, u'a') + u" "_s}; }, {}},
        {"author of 121", [](Book &b) { b.authors = {QString(121, u'a')}; }, u"نام نویسنده بیش از حد طولانی است."_s},
        {"100000 pages", [](Book &b) { b.totalPages = 100000; }, {}},
        {"100001 pages", [](Book &b) { b.totalPages = 100001; }, u"تعداد صفحات معتبر نیست."_s},
        {"page above total", [](Book &b) { b.currentPage = 301; },
         u"صفحه فعلی نمی‌تواند از تعداد کل صفحات بیشتر باشد."_s},
        {"completed short of the end",
         [](Book &b) {
             b.status = BookStatus::completed;
             b.currentPage = 0;
         },
         u"برای کتاب تمام‌شده، پیشرفت باید به صفحه آخر رسیده باشد."_s},
        {"year 3000", [](Book &b) { b.publishedYear = 3000; }, {}},
        {"year 3001", [](Book &b) { b.publishedYear = 3001; }, u"سال انتشار معتبر نیست."_s},
        {"publisher of 161", [](Book &b) { b.publisher = QString(161, u'p'); }, u"ناشر بیش از حد طولانی است."_s},
        {"ftp cover", [](Book &b) { b.coverUrl = u"ftp://example.org/c.jpg"_s; }, u"آدرس جلد کتاب معتبر نیست."_s},
        {"relative cover", [](Book &b) { b.coverUrl = u"covers/c.jpg"_s; }, u"آدرس جلد کتاب معتبر نیست."_s},
        {"capital https cover", [](Book &b) { b.coverUrl = u"HTTPS://EXAMPLE.ORG/C.JPG"_s; }, {}},
        {"isbn-10 of hyphens", [](Book &b) { b.isbn10 = u"- - -"_s; }, {}},
        {"isbn-13 of 12 digits", [](Book &b) { b.isbn13 = u"978012345 678"_s; }, u"ISBN-13 معتبر نیست."_s},
        {"rating 6", [](Book &b) { b.rating = 6; }, u"امتیاز کتاب باید بین ۱ تا ۵ باشد."_s},
    };
    for (const Case &c : cases) {
        // A fresh book for each case keeps one change from leaking into the next.
        Book book = valid();
        c.change(book);
        EXPECT_EQ(refusal(book), c.message) << c.name;
    }
}

TEST(BookRulesTest, TheCoverSeedAndTheStatusOfARecordedPage)
{
    const BookCoverSeedResolver seeds;
    // The literal pins the derivation itself, while the next check only shows that case and
    // surrounding spaces make no difference.
    EXPECT_EQ(seeds.resolve({}, std::nullopt, u"abc"_s), 36912027);
    EXPECT_EQ(seeds.resolve({u" A "_s}, u"1"_s, u" ABC "_s), seeds.resolve({u"a"_s}, u"1"_s, u"abc"_s));

    struct Case {
        BookStatus status;
        int page;
        BookStatus expected;
    };
    const BookProgressCalculator calculator;
    // With 300 pages, page 300 completes even an abandoned book, and page 50 leaves a paused one
    // paused. A completed book goes back to reading at page 120 but stays completed at page 0.
    for (const Case &c :
         {Case{BookStatus::wantToRead, 10, BookStatus::reading}, Case{BookStatus::paused, 50, BookStatus::paused},
          Case{BookStatus::abandoned, 300, BookStatus::completed},
          Case{BookStatus::completed, 0, BookStatus::completed},
          Case{BookStatus::completed, 120, BookStatus::reading}}) {
        Book book = valid();
        book.status = c.status;
        EXPECT_EQ(calculator.statusForPage(book, c.page), c.expected) << int(c.status) << " " << c.page;
    }
}

} // namespace
} // namespace vevuvi
