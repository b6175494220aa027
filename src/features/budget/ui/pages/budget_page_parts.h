#pragma once

#include "core/design_system/cards/app_card.h"
#include "core/design_system/typography/typography_tokens.h"
#include "features/budget/presentation/budget_blocs.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppPullToRefresh;
class AppText;
class AppTextField;
class AppButton;

namespace budget_ui {

AppText *boldText(const QString &text, TypeRole role = TypeRole::titleSmall);
AppText *mutedText(const QString &text, TypeRole role = TypeRole::bodySmall);
// An amount as one left-to-right run inside right-to-left text.
AppText *moneyText(const QString &amountText, TypeRole role = TypeRole::titleSmall, bool bold = true);
AppCard *cardOf(QWidget *child, AppCardVariant variant = AppCardVariant::surface, int padding = 14);
// A rounded square holding an icon in `colour`.
QWidget *iconBadge(const QString &icon, const QColor &colour, int size = 40);
// A label over a value.
QWidget *metricBox(const QString &label, const QString &value, const QString &objectName = {});
// A whole number in Latin digits without grouping, or empty for 0 when `emptyForZero`.
QString plainAmount(qint64 amount, bool emptyForZero = false);
// Closes the sheet or dialog that holds `content` with `value`.
void closeSurfaceOf(QWidget *content, std::any value);

// The machine behind a port built by the feature's registration, or null.
std::shared_ptr<BudgetBloc> machineOf(const std::shared_ptr<BudgetBlocPort> &port);
std::shared_ptr<FinancialGoalBloc> machineOf(const std::shared_ptr<FinancialGoalBlocPort> &port);
std::shared_ptr<BudgetReportBloc> machineOf(const std::shared_ptr<BudgetReportBlocPort> &port);

// Shows a state's message when it differs from the previous state's: the message on screen is
// dismissed first.
class MessageRelay {
public:
    void follow(const QWidget *context, const std::optional<QString> &message,
                std::chrono::milliseconds duration = std::chrono::milliseconds(4000));

private:
    std::optional<QString> _last;
};

// How a save sent to a machine ended: none while it runs, else the refusal's message or an
// empty text for success.
using AnswerOf = std::function<std::optional<QString>()>;

// Waits, for as long as `context` lives, for the first state after a sent change that answers
// it; `done` gets the refusal's message, none on success.
void awaitAnswer(QObject *context, StateMachineBase *machine, AnswerOf answer,
                 std::function<void(std::optional<QString> refusal)> done);
AnswerOf budgetAnswer(const std::shared_ptr<BudgetBloc> &machine);
AnswerOf goalAnswer(const std::shared_ptr<FinancialGoalBloc> &machine);

// The body of a sheet: its fields, an error line and the save button. `save` runs when the
// button is pressed; while a save waits for its answer the button is busy.
class SheetBody : public QWidget {
    Q_OBJECT

public:
    explicit SheetBody(const QString &objectName);

    QVBoxLayout *fields() const noexcept { return _fields; }
    void addSaveButton(AppButton *button);
    // The save button placed elsewhere in the sheet by its owner.
    void setSaveButton(AppButton *button) { _save = button; }
    // The refusal or input error shown in the sheet; empty when none.
    QString shownError() const;
    void showError(const QString &message);
    void clearError();
    // Sends a change and keeps the sheet open until its answer: success closes it with true, a
    // refusal shows its message.
    void sendAndWait(StateMachineBase *machine, AnswerOf answer, const std::function<void()> &send);
    bool isWaiting() const noexcept { return _waiting; }

private:
    QVBoxLayout *_fields;
    AppText *_error;
    AppButton *_save = nullptr;
    bool _waiting = false;
};

// An amount field that knows whether the user changed it.
struct AmountField {
    AppTextField *field = nullptr;
    bool touched = false;
};
AmountField amountField(const QString &label, const QString &initial, const QString &objectName);

// The page frame: the app bar and a body that is a busy indicator, an optional error view or
// the scrolled content.
class BudgetPageFrame : public QWidget {
    Q_OBJECT

public:
    BudgetPageFrame(QWidget *topBar, QWidget *errorView = nullptr, int maxWidth = 1280);

    QVBoxLayout *content() const noexcept { return _content; }
    QScrollArea *scroll() const noexcept { return _scroll; }
    // Puts pull-to-refresh above the scrolled content (once); the refresh ends when `refresh` does.
    AppPullToRefresh *setPullToRefresh(std::function<QCoro::Task<void>()> refresh);
    AppPullToRefresh *pullToRefresh() const noexcept { return _pull; }
    void showBusy();
    void showError();
    void showContent();
    bool showsContent() const;
    bool showsBusy() const;
    void clearContent();

private:
    QStackedWidget *_stack;
    QWidget *_busy;
    QWidget *_error;
    QScrollArea *_scroll;
    QWidget *_contentPage;
    QVBoxLayout *_contentPageLayout;
    QVBoxLayout *_content;
    AppPullToRefresh *_pull = nullptr;
};

// Previous and next month buttons around the month's name and year.
QWidget *monthSelector(const DateTime &month, std::function<void(int)> step, const QString &subtitle = {});

} // namespace budget_ui
} // namespace vevuvi
