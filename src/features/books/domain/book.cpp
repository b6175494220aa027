/*
 * Computes the figures derived from a single book record and from its reading entries. Nothing
 * here reads a clock or a store: copyWith is handed the time of change, and activityAt only picks
 * among stored times.
 */
#include "features/books/domain/book.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

double Book::progress() const
{
    if (totalPages && *totalPages > 0)
        return std::clamp(double(currentPage) / double(*totalPages), 0.0, 1.0);
    return status == BookStatus::completed ? 1.0 : 0.0;
}

int Book::progressPercent() const
{
    return int(std::round(progress() * 100.0));
}

DateTime Book::activityAt() const
{
    if (lastReadAt)
        return *lastReadAt;
    if (updatedAt)
        return *updatedAt;
    return addedAt;
}

Book Book::copyWith(const DateTime &changedAt, const BookChanges &changes) const
{
    Book copy = *this;
    copy.updatedAt = changedAt;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.currentPage)
        copy.currentPage = *changes.currentPage;
    if (changes.startedAt)
        copy.startedAt = changes.startedAt;
    if (changes.finishedAt)
        copy.finishedAt = changes.finishedAt;
    // Runs after the assignment above, so the clear flag wins when both are given.
    if (changes.clearFinishedAt)
        copy.finishedAt.reset();
    if (changes.lastReadAt)
        copy.lastReadAt = changes.lastReadAt;
    if (changes.rating)
        copy.rating = changes.rating;
    if (changes.clearRating)
        copy.rating.reset();
    return copy;
}

int netPages(QList<ReadingProgressEntry> entries)
{
    // The order matters because of the floor at 0: entries of 10, -30 and 20 pages run 10, 0, 20
    // and give 20, while a plain sum gives 0. The stable sort keeps the given order for equal
    // times.
    std::stable_sort(entries.begin(), entries.end(), [](const ReadingProgressEntry &a, const ReadingProgressEntry &b) {
        return a.recordedAt.isBefore(b.recordedAt);
    });
    int total = 0;
    for (const ReadingProgressEntry &entry : entries)
        total = std::max(0, total + entry.pagesRead);
    return total;
}

} // namespace vevuvi
