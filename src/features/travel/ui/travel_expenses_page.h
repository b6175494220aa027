/*
 * Declares two widgets: a sheet that gathers an expense's fields into a draft, and a page that
 * shows a trip's costs and opens that sheet. The sheet hands back an optional draft from submit(),
 * where an empty optional means nothing was produced. The page holds a shared TravelBlocPort, and
 * its add, edit and remove are coroutines because they may suspend. The sheet and the confirmation
 * can be replaced through Options, so the page can run without the real dialogs.
 */
#pragma once

#include "features/travel/presentation/travel_bloc_port.h"
#include "features/travel/ui/travel_screen_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace vevuvi {

// Forward declarations are enough here because the header uses these types through pointers or as
// a shared_ptr target; code that calls into them needs their full headers.
class AppAnimatedBar;
class AppButton;
class AppText;
class AppTextField;
class ClockService;
class DateTimePicker;
template <typename T>
class AppDropdown;
template <typename T, typename Key>
class AppMotionEntityList;

// The expense sheet: title, amount in the trip's currency, category, day within the trip and a
// note. An amount left as it opened keeps the stored value.
class TravelExpenseSheet final : public QWidget {
    Q_OBJECT

public:
    TravelExpenseSheet(Trip trip, std::optional<TravelExpense> expense, DateTime now, QWidget *parent = nullptr);

    // Now, unless it lies outside the trip's days: then the trip's start.
    static DateTime defaultDate(const Trip &trip, const DateTime &now);
    // The amount the text gives, above zero; none otherwise.
    static std::optional<double> amountOf(const QString &text);

    bool isEditing() const noexcept { return _expense.has_value(); }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *amountField() const noexcept { return _amount; }
    AppTextField *noteField() const noexcept { return _note; }
    AppDropdown<TravelExpenseCategory> *categoryField() const noexcept { return _categoryField; }
    DateTimePicker *datePicker() const noexcept { return _datePicker; }
    const DateTime &date() const noexcept { return _date; }
    TravelExpenseCategory category() const noexcept { return _category; }
    const std::optional<QString> &error() const noexcept { return _error; }

    void setDate(const DateTime &date);
    void setCategory(TravelExpenseCategory category);
    std::optional<TravelExpenseDraft> submit();

private:
    Trip _trip;
    std::optional<TravelExpense> _expense;
    // Held as text because a double shown in a field need not parse back to the identical value,
    // so comparing texts is the reliable way to tell an untouched amount.
    QString _openedAmount;
    DateTime _date;
    TravelExpenseCategory _category = TravelExpenseCategory::other;
    std::optional<QString> _error;
    // These pointers have no initialiser, so the constructor must set them before any accessor is
    // called.
    AppTextField *_title;
    AppTextField *_amount;
    AppDropdown<TravelExpenseCategory> *_categoryField;
    DateTimePicker *_datePicker;
    AppTextField *_note;
    AppText *_errorText;
};

// The trip and expense are taken by value so that the coroutine owns them across its suspension;
// context stays a plain pointer. The default now is evaluated at each call, not once.
QCoro::Task<std::optional<TravelExpenseDraft>>
showTravelExpenseSheet(QWidget *context, Trip trip, std::optional<TravelExpense> expense = std::nullopt,
                       DateTime now = DateTime::now());

// What the hub's trip has cost against its budget, and each expense with its menu.
class TravelExpensesPage final : public QWidget {
    Q_OBJECT

public:
    using Sheet = std::function<QCoro::Task<std::optional<TravelExpenseDraft>>(QWidget *, Trip,
                                                                               std::optional<TravelExpense>, DateTime)>;
    // With the default {} the clock is null and sheet is empty. Calling an empty std::function
    // throws std::bad_function_call, so readers must test it first.
    struct Options {
        std::shared_ptr<ClockService> clock;
        Sheet sheet;
        travel_screens::Confirm confirm;
    };

    explicit TravelExpensesPage(std::shared_ptr<TravelBlocPort> travel, Options options = {},
                                QWidget *parent = nullptr);

    enum class Body { loading, empty, list };
    Body body() const;
    AppButton *addButton() const noexcept { return _add; }
    QWidget *budgetCard() const noexcept { return _budget; }
    AppAnimatedBar *budgetBar() const noexcept { return _bar; }
    QWidget *emptyView() const noexcept { return _empty; }
    QWidget *cardOf(const QString &expenseId) const;

    QCoro::Task<void> add();
    QCoro::Task<void> edit(TravelExpense expense);
    QCoro::Task<void> remove(TravelExpense expense);

private:
    void render();
    void fillBudget(const Trip &trip, double spent);
    QWidget *buildCard(const TravelExpense &expense);
    Sheet sheet() const;

    std::shared_ptr<TravelBlocPort> _travel;
    Options _options;
    travel_screens::StateMessages _messages;
    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_content;
    // The members that start as null are not there until built, so budgetCard(), budgetBar() and
    // emptyView() can return null.
    QWidget *_budget = nullptr;
    QWidget *_budgetBody = nullptr;
    QWidget *_overBody = nullptr;
    AppAnimatedBar *_bar = nullptr;
    QWidget *_emptyHolder = nullptr;
    QWidget *_empty = nullptr;
    bool _emptyBusy = false;
    AppMotionEntityList<TravelExpense, QString> *_list = nullptr;
    AppButton *_add;
    travel_screens::DimLayer *_dim;
};

} // namespace vevuvi
