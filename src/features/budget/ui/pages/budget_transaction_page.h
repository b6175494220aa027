#pragma once

#include "features/budget/domain/budget_records.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppSegmentedControl;
class AppText;
class AppTextField;
class BudgetBloc;
class ClockService;
enum class BudgetStatus;

struct BudgetTransactionPageActions {
    // Leaves the page (after a confirmed save or delete).
    std::function<void()> close;
    // Asks whether to delete; the deletion question when not given.
    std::function<QCoro::Task<bool>(QWidget *context, BudgetTransaction)> confirmDelete;
    // Picks a day; the calendar picker when not given.
    std::function<QCoro::Task<std::optional<DateTime>>(QWidget *context, DateTime initial)> pickDate;
};

// Records a new expense, income or transfer, or edits or deletes one. Everything typed stays
// until the machine confirms the save; a refusal shows its message and keeps every input.
class BudgetTransactionPage final : public QWidget {
    Q_OBJECT

public:
    BudgetTransactionPage(std::shared_ptr<BudgetBloc> bloc, BudgetTransactionType initialType,
                          std::optional<BudgetTransaction> transaction, BudgetTransactionPageActions actions,
                          std::shared_ptr<ClockService> clock, QWidget *parent = nullptr);
    ~BudgetTransactionPage() override;

    BudgetTransactionType type() const noexcept { return _type; }
    const std::optional<QString> &accountId() const noexcept { return _accountId; }
    const std::optional<QString> &targetId() const noexcept { return _targetId; }
    const std::optional<QString> &categoryId() const noexcept { return _categoryId; }
    const DateTime &date() const noexcept { return _date; }
    bool isSubmitting() const noexcept { return _submitting; }
    bool showsForm() const;
    bool canSubmit() const;
    bool showsTransferNote() const;
    // The messages under the account, target and category choices.
    std::optional<QString> choiceError(const QString &which) const;
    AppTextField *amountField() const noexcept { return _amount; }
    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *noteField() const noexcept { return _note; }
    AppText *appBarTitle() const noexcept { return _barTitle; }

    void changeType(BudgetTransactionType type);
    void chooseAccount(const QString &id);
    void chooseTarget(const QString &id);
    void chooseCategory(const QString &id);
    // Validates, builds and sends the save.
    void submit();
    QCoro::Task<void> confirmDelete();

private:
    void render();
    void onState();
    void buildForm();
    void refreshChoices();
    void normalizeSelections();

    std::shared_ptr<BudgetBloc> _bloc;
    std::optional<BudgetTransaction> _transaction;
    BudgetTransactionPageActions _actions;
    std::shared_ptr<ClockService> _clock;
    BudgetTransactionType _type;
    DateTime _date;
    std::optional<QString> _accountId;
    std::optional<QString> _targetId;
    std::optional<QString> _categoryId;
    bool _submitting = false;
    bool _validated = false;
    std::optional<BudgetStatus> _lastStatus;

    QStackedWidget *_stack;
    QWidget *_loading;
    QWidget *_reload;
    QWidget *_form = nullptr;
    AppText *_barTitle = nullptr;
    AppText *_barSubtitle = nullptr;
    AppSegmentedControl *_typeSelector = nullptr;
    AppTextField *_amount = nullptr;
    AppTextField *_title = nullptr;
    AppTextField *_note = nullptr;
    AppText *_detailsHeading = nullptr;
    QVBoxLayout *_choices = nullptr;
    AppButton *_submit = nullptr;
    AppText *_transferNote = nullptr;
    QMap<QString, AppText *> _errors;
    // What the choices were built from: a state that changes none of it only turns them on
    // or off.
    struct ChoicesSource {
        QList<BudgetAccount> accounts;
        QList<BudgetCategory> categories;
        BudgetTransactionType type;
        DateTime date;
        std::optional<QString> accountId;
        std::optional<QString> targetId;
        std::optional<QString> categoryId;

        bool operator==(const ChoicesSource &) const = default;
    };
    std::optional<ChoicesSource> _choicesSource;
    QList<QWidget *> _choiceInputs;
    // The choices that show no value: their message shows once the form was validated.
    QSet<QString> _choicesMissing;
};

} // namespace vevuvi
