#pragma once

#include "features/books/domain/book.h"
#include "features/books/presentation/books_machine_ports.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

class AppButton;
class AppDropdownBase;
class AppText;
class AppTextField;
class BookCover;

// Types a book in by hand: a new one without a book id, else the stored one with that id. The
// current page is only shown when editing (progress is recorded elsewhere). It closes once the
// library machine confirms its own save; a refusal keeps every input and shows its message.
class BookEditorPage final : public QWidget {
    Q_OBJECT

public:
    enum class View { loading, missing, form };
    enum class Field { title, authors, totalPages, currentPage, publisher, publishedYear, description };

    BookEditorPage(std::shared_ptr<BooksBlocPort> books, std::optional<QString> bookId, std::function<void()> close,
                   QWidget *parent = nullptr);
    ~BookEditorPage() override;

    // The preview cover's seed for a title as typed.
    static int previewSeed(const QString &title);
    // The authors typed, split at ",", "،" and line breaks, trimmed, blanks dropped.
    static QStringList splitAuthors(const QString &text);
    // The whole number of the trimmed text in any digit set; none for empty or other text.
    static std::optional<int> number(const QString &text);

    bool isEditing() const noexcept { return _bookId.has_value(); }
    View view() const;
    AppTextField *field(Field which) const;
    AppText *appBarTitle() const noexcept { return _barTitle; }
    AppButton *saveButton() const noexcept { return _save; }
    BookCover *preview() const noexcept { return _preview; }
    int seed() const noexcept { return _seed; }
    BookStatus status() const noexcept { return _status; }
    void selectStatus(BookStatus status);
    bool detailsExpanded() const;
    void setDetailsExpanded(bool expanded);
    bool isSaving() const noexcept { return _saving; }
    // The last message shown in the feedback pill.
    const std::optional<QString> &feedback() const noexcept { return _feedback; }

    // Validates and sends the create or update.
    void save();

private:
    void onState();
    void render();
    void hydrate(const Book &book);
    void buildForm();
    QWidget *buildIdentityPreview();
    // Title, authors, pages and status.
    QWidget *buildMainFields();
    // The folding details: publisher, year and description.
    QWidget *buildOptionalFields();
    AppTextField *makeField(Field which, const QString &name, const QString &label);
    void showFeedback(const QString &text);
    std::optional<Book> storedBook() const;

    std::shared_ptr<BooksBlocPort> _books;
    std::optional<QString> _bookId;
    std::function<void()> _close;
    std::optional<Book> _hydrated;
    // The texts the fields were filled with: a field still holding its text keeps the stored value.
    QMap<Field, QString> _filled;
    BookStatus _status = BookStatus::wantToRead;
    int _seed = 17;
    bool _saving = false;
    std::optional<QString> _feedback;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_missing = nullptr;
    QWidget *_form = nullptr;
    AppText *_barTitle = nullptr;
    BookCover *_preview = nullptr;
    QMap<Field, AppTextField *> _fields;
    AppDropdownBase *_statusChoice = nullptr;
    QWidget *_details = nullptr;
    QWidget *_detailsChevron = nullptr;
    AppButton *_save = nullptr;
};

} // namespace vevuvi
