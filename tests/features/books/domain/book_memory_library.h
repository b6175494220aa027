/*
 * Keeps books, entries, goals and sessions in plain public containers and serves them through
 * three repository interfaces, so one object can stand in for several arguments of a use case.
 * Tests fill and inspect the containers directly, without going through the methods. The
 * coroutines never wait on anything: each works on the containers and finishes with co_return or
 * an exception.
 */
#pragma once

#include "features/books/domain/book_reading_goal.h"
#include "features/books/domain/book_repository.h"
#include "features/books/domain/book_today_sources.h"

#include <QMap>

#include <algorithm>
#include <stdexcept>

namespace vevuvi::testing {

// A library held in memory: books by id, entries in the order saved, goals by book id. Watches
// tell nothing after their first list. `failEntrySave` makes the next entry save throw.
class MemoryLibrary final : public BookRepository,
                            public BookReadingGoalRepository,
                            public BookReadingActivityRepository {
public:
    QMap<QString, Book> books;
    QList<ReadingProgressEntry> entries;
    QMap<QString, BookReadingGoal> goals;
    QList<BookReadingSession> sessions;
    bool failEntrySave = false;
    int bookSaves = 0;

    // The map sorts by its key, so books come back by id and not in library order.
    QCoro::Task<QList<Book>> getBooks() override { co_return books.values(); }
    // The id is taken by value because a coroutine can outlive the caller's argument; its own copy
    // lives as long as the task.
    QCoro::Task<std::optional<Book>> getBookById(QString id) override
    {
        const auto found = books.constFind(id);
        co_return found == books.cend() ? std::nullopt : std::optional(*found);
    }
    QCoro::Task<void> saveBook(Book book) override
    {
        // Counts overwriting saves as well as new books.
        ++bookSaves;
        books.insert(book.id, book);
        co_return;
    }
    QCoro::Task<void> deleteBook(QString id) override
    {
        books.remove(id);
        // Entries go with their book, but goals and sessions are left in place.
        entries.removeIf([&id](const ReadingProgressEntry &entry) { return entry.bookId == id; });
        co_return;
    }
    QCoro::Task<QList<ReadingProgressEntry>> getProgressEntries(std::optional<QString> bookId) override
    {
        QList<ReadingProgressEntry> kept;
        for (const ReadingProgressEntry &entry : entries) {
            // No book id means all entries; a given one keeps just its own, still in the order
            // saved and not by time.
            if (!bookId || entry.bookId == *bookId)
                kept.append(entry);
        }
        co_return kept;
    }
    QCoro::Task<void> saveProgressEntry(ReadingProgressEntry entry) override
    {
        // The exchange reads and clears the flag in one step, so exactly one save fails, nothing
        // is appended, and the next one works.
        if (std::exchange(failEntrySave, false))
            throw std::runtime_error("disk full");
        // Appends without looking at the id, so saving the same entry twice leaves two.
        entries.append(entry);
        co_return;
    }
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener) override
    {
        if (onData)
            onData(books.values());
        return {};
    }
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener) override
    {
        if (onData)
            onData(entries);
        return {};
    }

    QCoro::Task<std::optional<BookReadingGoal>> getForBook(QString bookId) override
    {
        const auto found = goals.constFind(bookId);
        co_return found == goals.cend() ? std::nullopt : std::optional(*found);
    }
    QCoro::Task<void> save(BookReadingGoal goal) override
    {
        // Keyed by book, so a second goal for the same book replaces the first.
        goals.insert(goal.bookId, goal);
        co_return;
    }
    QCoro::Task<void> deleteForBook(QString bookId) override
    {
        goals.remove(bookId);
        co_return;
    }
    WatchHandle watchAll(BookReadingGoalsListener onData, std::function<void(std::exception_ptr)>) override
    {
        if (onData)
            onData(goals.values());
        return {};
    }

    QCoro::Task<QList<BookReadingSession>> getAllSessions() override { co_return sessions; }
};

} // namespace vevuvi::testing
