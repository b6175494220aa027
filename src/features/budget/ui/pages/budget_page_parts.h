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

class QLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppPullToRefresh;
class AppText;
class AppTextField;
class AppButton;

namespace budget_ui {

AppText *boldText(const QString &text, TypeRole role = TypeRole::titleSmall, QWidget *parent = nullptr);
AppText *mutedText(const QString &text, TypeRole role = TypeRole::bodySmall, QWidget *parent = nullptr);
// An amount as one left-to-right run inside right-to-left text.
AppText *moneyText(const QString &amountText, TypeRole role = TypeRole::titleSmall, bool bold = true);
// A card of corner radius 18 around `child`.
AppCard *cardOf(QWidget *child, AppCardVariant variant = AppCardVariant::surface, int padding = 14);
// Cards of the theme's own corner radius.
AppCard *glassCard(QWidget *content, int padding = 16);
AppCard *surfaceCard(QWidget *content, int padding = 16);
// A filled button in the tonal look: the primary container with its text colour.
AppButton *tonalButton(const QString &label, std::function<void()> action);
// Removes every item; widgets leave at once and are deleted on the next turn.
void clearLayout(QLayout *layout);
// The colour mixed into another by `share`.
QColor mixed(const QColor &base, const QColor &tint, double share);

// A rounded square of a fill colour with an icon in its centre; the corners' radius is
// `cornerShare` of the edge.
class IconBadge : public QWidget {
public:
    IconBadge(const QString &iconName, int edge, double iconSize, QColor iconColor, QColor fill,
              double cornerShare = 0.32, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _fill;
    double _cornerShare;
};

// A rounded square holding an icon in `colour` on the same colour at 14 %.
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
    quint64 _number = 0;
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

// How a month selector spaces the month's name and its subtitle, and the subtitle's role.
struct MonthSelectorLook {
    int spacing = 0;
    TypeRole subtitleRole = TypeRole::labelSmall;
};
// The look of the home's and the transactions list's selector.
inline constexpr MonthSelectorLook roomyMonthSelector{2, TypeRole::bodySmall};

// Previous and next month buttons around the month's name and year; `step` gets −1 or +1.
QWidget *monthSelector(const DateTime &month, std::function<void(int)> step, const QString &subtitle = {},
                       MonthSelectorLook look = {});

} // namespace budget_ui
} // namespace vevuvi
