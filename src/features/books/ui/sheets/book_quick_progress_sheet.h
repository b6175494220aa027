#pragma once

#include "features/books/domain/book.h"
#include "features/books/ui/book_quick_progress_presenter.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppText;
class AppTextField;
class BookCoverImages;

enum class BookQuickProgressKind { today, currentPage, baseline };

// Asks how far a book was read: pages read today, the current page, or a page reached earlier
// that does not count as today's reading. It records nothing; it closes with the page reached.
class BookQuickProgressSheet final : public QWidget {
    Q_OBJECT

public:
    explicit BookQuickProgressSheet(Book book, std::shared_ptr<BookCoverImages> covers = {}, QWidget *parent = nullptr);

    // None when the sheet is closed without a page.
    static QCoro::Task<std::optional<BookQuickProgressResult>> show(QWidget *context, Book book,
                                                                    std::shared_ptr<BookCoverImages> covers = {});

    // The whole number of the text in any digit set; none for empty text or one too large.
    static std::optional<qint64> parseValue(const QString &text);
    // The page and mode the value gives, or the error to show.
    static std::variant<BookQuickProgressResult, QString> evaluate(const Book &book, BookQuickProgressKind kind,
                                                                   const QString &text);
    static QString hint(const Book &book, BookQuickProgressKind kind);
    // Only ASCII, Persian and Arabic-Indic digits of the text.
    static QString digitsOnly(const QString &text);

    BookQuickProgressKind kind() const noexcept { return _kind; }
    void selectKind(BookQuickProgressKind kind);
    AppTextField *field() const noexcept { return _field; }
    const std::optional<QString> &error() const noexcept { return _error; }
    QStringList chipLabels() const;
    void pressChip(int index);
    // Closes with the result when the value is fine, else shows the error.
    std::optional<BookQuickProgressResult> submit();

private:
    void refresh();

    Book _book;
    BookQuickProgressKind _kind = BookQuickProgressKind::today;
    std::optional<QString> _error;
    QList<QWidget *> _modeCards;
    AppTextField *_field = nullptr;
    QWidget *_chips = nullptr;
    QList<QPair<QString, qint64>> _chipValues;
    AppButton *_submit = nullptr;
};

// The presenter that opens the sheet.
std::shared_ptr<BookQuickProgressPresenter> makeBookQuickProgressPresenter(std::shared_ptr<BookCoverImages> covers);

} // namespace vevuvi
