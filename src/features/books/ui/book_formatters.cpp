/*
 * Turns a book's numbers, names and reading time into short Persian texts; the functions keep no
 * state and fall back to a fixed wording when the total or the authors are missing.
 */
#include "features/books/ui/book_formatters.h"

#include "core/extensions/string_x.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString BookFormatters::pages(const Book &book)
{
    if (!book.totalPages)
        return u"%1 صفحه خوانده‌شده"_s.arg(StringX::persianNumber(book.currentPage));
    return u"صفحه %1 از %2"_s.arg(StringX::persianNumber(book.currentPage), StringX::persianNumber(*book.totalPages));
}

QString BookFormatters::progress(const Book &book)
{
    return StringX::persianNumber(book.progressPercent()) + u"٪"_s;
}

QString BookFormatters::authors(const Book &book)
{
    if (book.authors.isEmpty())
        return u"نویسنده نامشخص"_s;
    return book.authors.join(u"، "_s);
}

QString BookFormatters::duration(Duration duration)
{
    // Seconds are cut, not rounded, and hours never roll over into days: 119 s gives 1 minute, 65
    // minutes give 1 hour and 5 minutes, 1500 minutes give 25 hours.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    if (minutes < 1)
        return u"۰ دقیقه"_s;
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    if (hours == 0)
        return u"%1 دقیقه"_s.arg(StringX::persianNumber(minutes));
    if (rest == 0)
        return u"%1 ساعت"_s.arg(StringX::persianNumber(hours));
    return u"%1 ساعت و %2 دقیقه"_s.arg(StringX::persianNumber(hours), StringX::persianNumber(rest));
}

} // namespace vevuvi
