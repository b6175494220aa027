#pragma once

#include "features/books/domain/book_reading_plan.h"
#include "features/books/presentation/books_machine_ports.h"
#include "features/books/ui/sheets/book_reading_plan_sheets.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;
class BooksAnimatedProgress;
class WrappingRow;

// How the card opens its two sheets; the real sheets unless a caller replaces them.
struct BookReadingPlanSheets {
    std::function<QCoro::Task<std::optional<BookReadingGoalDraft>>(QWidget *, const Book &,
                                                                   const std::optional<BookReadingGoal> &)>
        goal;
    std::function<QCoro::Task<std::optional<BookReadingScheduleDraft>>(QWidget *)> schedule;
};

// The "ریتم مطالعه" card: a book's reading goal, today's reading against it and the pace to
// finish by its day; it sets, changes or removes the goal, schedules a reading slot and starts
// a reading session. It follows and drives the plan machine.
class BookReadingPlanCard final : public QWidget {
    Q_OBJECT

public:
    BookReadingPlanCard(std::shared_ptr<BookReadingPlanBlocPort> plan, std::function<QCoro::Task<void>()> startReading,
                        BookReadingPlanSheets sheets = {}, QWidget *parent = nullptr);
    ~BookReadingPlanCard() override;

    // The larger of the goal's page target and the pages a day the finish day needs, or the one
    // known; none for a goal that is not configured.
    static std::optional<int> effectivePageTarget(const BookReadingPlanSummary &summary);
    // pagesToday ÷ target clamped to 0..1; 1 for a target of 0.
    static double pageShare(int pagesToday, int target);
    // round(100 × share) in Persian digits and "٪".
    static QString percentText(double share);

    QCoro::Task<void> editGoal();
    QCoro::Task<void> schedule();
    QCoro::Task<void> startReading();
    void deleteGoal();

    bool isBusy() const;
    // Every text the body shows now, in order (chips, bars, the pace line or the invitation).
    QStringList shownTexts() const;
    AppIconButton *goalButton() const noexcept { return _goalButton; }
    AppButton *startButton() const noexcept { return _start; }
    AppButton *scheduleButton() const noexcept { return _schedule; }
    AppButton *deleteButton() const noexcept { return _delete; }
    // The shares of the page and the minute bars shown, in order.
    QList<double> barShares() const;
    // The share that the bar labelled `label` draws now, while it is shown.
    std::optional<double> shownBarShare(const QString &label) const;

private:
    void render();
    void showMessage();

    std::shared_ptr<BookReadingPlanBlocPort> _plan;
    std::function<QCoro::Task<void>()> _startReading;
    BookReadingPlanSheets _sheets;
    bool _goalSheetOpen = false;
    bool _scheduleSheetOpen = false;
    std::optional<QString> _lastMessage;

    QWidget *_loading;
    QWidget *_emptyBox;
    QWidget *_body;
    AppText *_subtitle;
    AppIconButton *_goalButton;
    QWidget *_details;
    AppButton *_start;
    AppButton *_schedule;
    AppButton *_delete;
    QStringList _texts;
    QList<double> _shares;
    QHash<QString, QPointer<BooksAnimatedProgress>> _bars;
};

} // namespace vevuvi
