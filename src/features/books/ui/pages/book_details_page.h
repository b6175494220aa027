#pragma once

#include "features/books/domain/book.h"
#include "features/books/presentation/books_machine_ports.h"
#include "features/books/ui/pages/book_reading_plan_card.h"
#include "features/habit_tracker/presentation/habit_editor_prefill.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QVBoxLayout;
class QStackedWidget;

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppText;
class BookCover;
class BookCoverImages;
class BookQuickProgressPresenter;
class BookRatingCard;
class BookReadingHistoryCard;
class BooksAnimatedProgress;

struct BookDetailsCallbacks {
    // Each completes when the screen it opens closes.
    std::function<QCoro::Task<void>(const Book &)> edit;
    std::function<QCoro::Task<void>(const Book &)> startReading;
    std::function<void(const Book &)> openNotes;
    std::function<void(const HabitEditorPrefill &)> createHabit;
    // Leaves the screen after the book was deleted.
    std::function<void()> close;
    // Asks whether to delete; the real dialog unless replaced.
    std::function<QCoro::Task<bool>(QWidget *, const QString &title, const QString &message)> confirm;
};

// One book of the library: its header with the cover and progress, then the status, plan,
// habit, rating, notes, history, details and description cards and the delete action. It keeps
// no copy of the book: each library state shows the book of its list, and every change goes to
// the library machine.
class BookDetailsPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideWidth = 980;

    BookDetailsPage(QString bookId, std::shared_ptr<BooksBlocPort> books,
                    std::shared_ptr<BookReadingPlanBlocPort> readingPlan,
                    std::shared_ptr<BookInsightsBlocPort> insights, BookDetailsCallbacks callbacks,
                    std::shared_ptr<BookQuickProgressPresenter> progress, std::shared_ptr<BookCoverImages> covers,
                    BookReadingPlanSheets sheets = {}, QWidget *parent = nullptr);
    ~BookDetailsPage() override;

    enum class Body { loading, missing, book };
    Body body() const;
    static bool isWide(int contentWidth) { return contentWidth >= wideWidth; }
    bool showsTwoColumns() const noexcept { return _twoColumns; }
    // The habit the reminder card opens the habit editor with.
    static HabitEditorPrefill habitPrefill(const Book &book);
    // The details card's rows as label and value, in order.
    static QList<QPair<QString, QString>> detailRows(const Book &book);

    QCoro::Task<void> recordProgress();
    QCoro::Task<void> edit();
    QCoro::Task<void> deleteBook();
    QCoro::Task<void> startReading();
    void changeStatus(BookStatus status);
    void openHabit();
    void openNotes();
    bool isRecording() const noexcept { return _progressOpen; }
    bool isClosingAfterDelete() const noexcept { return _closingAfterDelete; }

    AppButton *recordButton() const noexcept { return _record; }
    AppButton *editButton() const noexcept { return _edit; }
    AppButton *deleteButton() const noexcept { return _delete; }
    AppSelectionChip *statusChip(BookStatus status) const;
    BookRatingCard *ratingCard() const noexcept { return _rating; }
    BookReadingPlanCard *planCard() const noexcept { return _plan; }
    BookReadingHistoryCard *historyCard() const noexcept { return _history; }
    QWidget *progressBar() const;
    AppText *percentText() const noexcept { return _percent; }
    AppText *titleText() const noexcept { return _title; }
    QWidget *descriptionCard() const noexcept { return _descriptionCard; }
    QStringList detailTexts() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<Book> shownBook() const;
    void onState();
    void render();
    void build();
    QWidget *buildHeader(const Book &book);
    void buildPrimaryCards(QVBoxLayout *primary, const Book &book);
    void buildSecondaryCards(QVBoxLayout *secondary);
    void fill(const Book &book);
    void arrange();

    QString _bookId;
    std::shared_ptr<BooksBlocPort> _books;
    std::shared_ptr<BookReadingPlanBlocPort> _readingPlan;
    std::shared_ptr<BookInsightsBlocPort> _insights;
    BookDetailsCallbacks _callbacks;
    std::shared_ptr<BookQuickProgressPresenter> _progress;
    std::shared_ptr<BookCoverImages> _covers;
    BookReadingPlanSheets _sheets;
    bool _closingAfterDelete = false;
    bool _progressOpen = false;
    bool _refreshQueued = false;
    bool _twoColumns = false;
    bool _built = false;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_missing = nullptr;
    QWidget *_contentHolder = nullptr;
    QWidget *_content = nullptr;
    QBoxLayout *_columns = nullptr;
    QWidget *_primary = nullptr;
    QWidget *_secondary = nullptr;
    QWidget *_header = nullptr;
    BookCover *_cover = nullptr;
    AppText *_title = nullptr;
    AppText *_authors = nullptr;
    BooksAnimatedProgress *_bar = nullptr;
    AppText *_pages = nullptr;
    AppText *_percent = nullptr;
    AppButton *_record = nullptr;
    AppButton *_edit = nullptr;
    QList<QPair<BookStatus, AppSelectionChip *>> _chips;
    BookReadingPlanCard *_plan = nullptr;
    BookRatingCard *_rating = nullptr;
    BookReadingHistoryCard *_history = nullptr;
    QWidget *_detailsBody = nullptr;
    QStringList _detailTexts;
    QWidget *_descriptionCard = nullptr;
    AppText *_description = nullptr;
    AppButton *_delete = nullptr;
};

} // namespace vevuvi
