/*
 * Holds the rules of a book as three independent, stateless classes: one checks the fields, one
 * derives the reading status from a page, one computes a number for the drawn cover. The checks
 * run in a fixed order and stop at the first failure through a helper that throws. Nothing here
 * changes the book passed in, so trimmed values serve the checks alone.
 */
#include "features/books/domain/book_rules.h"

#include "core/errors/app_exception.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Without a field name the exception carries the general message and an empty field map.
[[noreturn]] void refuse(const QString &message, const QString &field = {}, const QString &fieldMessage = {})
{
    FieldErrors fields;
    if (!field.isEmpty())
        fields.insert(field, fieldMessage);
    throw ValidationException(message, u"validation_error"_s, fields);
}

// Absent text counts as length 0 and so passes every limit.
qsizetype trimmedLength(const std::optional<QString> &text)
{
    return text ? text->trimmed().size() : 0;
}

QString withoutSpacesAndHyphens(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'-')
            kept.append(c);
    }
    return kept;
}

// Strict mode rejects malformed text instead of repairing it. An address without a scheme, such as
// "example.com/a.jpg", is relative and fails.
bool isWebAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

} // namespace

void BookValidator::validate(const Book &book) const
{
    const QString title = book.title.trimmed();
    if (title.isEmpty())
        refuse(u"نام کتاب را وارد کنید."_s, u"title"_s, u"نام کتاب نمی‌تواند خالی باشد."_s);
    if (title.size() > 180)
        refuse(u"نام کتاب بیش از حد طولانی است."_s, u"title"_s, u"حداکثر ۱۸۰ نویسه."_s);
    if (book.authors.size() > 12)
        refuse(u"تعداد نویسندگان ثبت‌شده بیش از حد است."_s);
    for (const QString &author : book.authors) {
        if (author.trimmed().size() > 120)
            refuse(u"نام نویسنده بیش از حد طولانی است."_s);
    }
    if (book.totalPages && (*book.totalPages < 1 || *book.totalPages > 100000))
        refuse(u"تعداد صفحات معتبر نیست."_s, u"totalPages"_s, u"تعداد صفحات باید بیشتر از صفر باشد."_s);
    if (book.currentPage < 0)
        refuse(u"صفحه فعلی نمی‌تواند منفی باشد."_s);
    if (book.totalPages && book.currentPage > *book.totalPages)
        refuse(u"صفحه فعلی نمی‌تواند از تعداد کل صفحات بیشتر باشد."_s);
    // Together with the check above, a completed book of 300 pages must stand at exactly 300; with
    // no known length this rule does not apply.
    if (book.status == BookStatus::completed && book.totalPages && book.currentPage < *book.totalPages)
        refuse(
            u"برای کتاب تمام‌شده، پیشرفت باید به صفحه آخر رسیده باشد."_s);
    if (book.startedAt && book.finishedAt && book.finishedAt->isBefore(*book.startedAt))
        refuse(u"تاریخ پایان مطالعه نمی‌تواند قبل از شروع باشد."_s);
    // The text members are references into `book`, so the table copies no text but must not
    // outlive this call.
    const struct {
        const std::optional<QString> &text;
        qsizetype limit;
        QString label;
    } texts[] = {
        {book.description, 4000, u"توضیحات"_s},
        {book.publisher, 160, u"ناشر"_s},
        {book.metadataSource, 80, u"منبع اطلاعات"_s},
        {book.externalId, 180, u"شناسه خارجی"_s},
    };
    for (const auto &text : texts) {
        if (trimmedLength(text.text) > text.limit)
            refuse(text.label + u" بیش از حد طولانی است."_s);
    }
    if (book.publishedYear && (*book.publishedYear < 1 || *book.publishedYear > 3000))
        refuse(u"سال انتشار معتبر نیست."_s);
    if (book.rating && (*book.rating < 1 || *book.rating > 5))
        refuse(u"امتیاز کتاب باید بین ۱ تا ۵ باشد."_s);
    // A cover of blanks alone counts as no cover and passes.
    const QString cover = book.coverUrl.value_or(QString()).trimmed();
    if (!cover.isEmpty() && !isWebAddress(cover))
        refuse(u"آدرس جلد کتاب معتبر نیست."_s);
    // The length is taken after the separators are dropped, so "0-306-40615-2" counts as ten
    // characters.
    const QString isbn10 = withoutSpacesAndHyphens(book.isbn10.value_or(QString()));
    if (!isbn10.isEmpty() && isbn10.size() != 10)
        refuse(u"ISBN-10 معتبر نیست."_s); // ascii-digits: the standard's own name
    const QString isbn13 = withoutSpacesAndHyphens(book.isbn13.value_or(QString()));
    if (!isbn13.isEmpty() && isbn13.size() != 13)
        refuse(u"ISBN-13 معتبر نیست."_s); // ascii-digits: the standard's own name
}

// The last-page test must come first, or a completed book saved at its last page would fall back
// to reading. With 300 pages, page 300 gives completed, and going back to 120 gives reading. Page
// 0 keeps the status, and paused or abandoned books stay so until the last page.
BookStatus BookProgressCalculator::statusForPage(const Book &book, int page) const
{
    if (book.totalPages && *book.totalPages > 0 && page >= *book.totalPages)
        return BookStatus::completed;
    if (page > 0 && (book.status == BookStatus::wantToRead || book.status == BookStatus::completed))
        return BookStatus::reading;
    return book.status;
}

int BookCoverSeedResolver::resolve(const QStringList &authors, const std::optional<QString> &isbn13,
                                   const QString &title) const
{
    // Case and outer spaces do not change the seed, but the order of the authors does.
    QStringList parts{title.trimmed().toLower()};
    for (const QString &author : authors)
        parts.append(author.trimmed().toLower());
    parts.append(isbn13.value_or(QString()).trimmed());
    const QString joined = parts.join(u'|');
    quint32 value = 17;
    constexpr quint32 mask = (1u << 29) - 1;
    // Title "a" without authors or ISBN joins to "a|": 17 * 37 + 97 = 726, then 726 * 37 + 124 =
    // 26986. The product may wrap at 32 bits, which leaves the low 29 bits kept by the mask
    // intact. Other constants or another order of parts would give existing books different seeds.
    for (const QChar unit : joined)
        value = (value * 37u + unit.unicode()) & mask;
    return int(value);
}

} // namespace vevuvi
