#pragma once

#include "core/datetime/date_time.h"
#include "features/books/domain/book.h"

#include <QString>

namespace vevuvi {

// The Persian display texts of a book, numbers in Persian digits.
struct BookFormatters {
    BookFormatters() = delete;

    // "صفحه ۱۲ از ۳۰۰", or "۱۲ صفحه خوانده‌شده" without a total.
    static QString pages(const Book &book);
    // "۴۵٪".
    static QString progress(const Book &book);
    // The authors joined by "، ", or "نویسنده نامشخص".
    static QString authors(const Book &book);
    // "۱ ساعت و ۵ دقیقه", "۲ ساعت", "۴۵ دقیقه"; under a minute "۰ دقیقه".
    static QString duration(Duration duration);
};

} // namespace vevuvi
