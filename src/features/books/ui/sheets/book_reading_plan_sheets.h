#pragma once

#include "core/datetime/date_time.h"
#include "features/books/domain/book.h"
#include "features/books/domain/book_reading_goal.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>
#include <variant>

namespace vevuvi {

class AppSelectionChip;
class AppText;
class AppTextField;
class DateTimePicker;

// What the goal sheet hands back; each target may be none.
struct BookReadingGoalDraft {
    std::optional<int> dailyPageTarget;
    std::optional<int> dailyMinuteTarget;
    std::optional<DateTime> finishBy;
    friend bool operator==(const BookReadingGoalDraft &, const BookReadingGoalDraft &) = default;
};

struct BookReadingScheduleDraft {
    DateTime scheduledAt;
    Duration duration{0};
    friend bool operator==(const BookReadingScheduleDraft &, const BookReadingScheduleDraft &) = default;
};

// Sets a book's daily page and minute targets and the day to finish it by. Only checks that each
// target is a whole number of at least 1; the goal's bounds are checked where it is saved.
class BookReadingGoalSheet final : public QWidget {
    Q_OBJECT

public:
    // The field is empty (none), invalid, or a target.
    struct Target {
        bool valid = true;
        std::optional<int> value;
    };

    BookReadingGoalSheet(Book book, std::optional<BookReadingGoal> goal, DateTime now, QWidget *parent = nullptr);

    // None when the sheet is dismissed.
    static QCoro::Task<std::optional<BookReadingGoalDraft>>
    show(QWidget *context, Book book, std::optional<BookReadingGoal> goal, DateTime now = DateTime::now());

    // ASCII, Persian or Arabic-Indic digits, and a decimal separator when the fraction is zero.
    static Target parseTarget(const QString &text);
    static std::variant<BookReadingGoalDraft, QString> evaluate(const QString &pages, const QString &minutes,
                                                                const std::optional<DateTime> &finishBy);

    AppTextField *pagesField() const noexcept { return _pages; }
    AppTextField *minutesField() const noexcept { return _minutes; }
    DateTimePicker *finishPicker() const noexcept { return _finish; }
    AppText *totalPagesNote() const noexcept { return _note; }
    const std::optional<QString> &error() const noexcept { return _error; }
    void setFinishBy(std::optional<DateTime> finishBy);
    // Closes with the draft when the fields are fine, else shows the error.
    std::optional<BookReadingGoalDraft> submit();

private:
    Book _book;
    std::optional<DateTime> _finishBy;
    std::optional<QString> _error;
    AppTextField *_pages;
    AppTextField *_minutes;
    DateTimePicker *_finish;
    AppText *_note;
    AppText *_errorText;
};

// Picks the start and the length of a reading session for the task list.
class BookReadingScheduleSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int defaultMinutes = 30;
    static const QList<int> &lengths();

    explicit BookReadingScheduleSheet(DateTime now, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<BookReadingScheduleDraft>> show(QWidget *context, DateTime now = DateTime::now());

    DateTimePicker *startPicker() const noexcept { return _start; }
    const QList<AppSelectionChip *> &chips() const noexcept { return _chips; }
    int minutes() const noexcept { return _minutes; }
    void setMinutes(int minutes);
    void setStart(std::optional<DateTime> start);
    const std::optional<QString> &error() const noexcept { return _error; }
    std::optional<BookReadingScheduleDraft> submit();

private:
    std::optional<DateTime> _startAt;
    int _minutes = defaultMinutes;
    std::optional<QString> _error;
    DateTimePicker *_start;
    QList<AppSelectionChip *> _chips;
    AppText *_errorText;
};

} // namespace vevuvi
