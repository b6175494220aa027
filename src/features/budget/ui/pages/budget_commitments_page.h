/*
 * Declares a page that lists scheduled payments and a sheet that adds or edits one of them, plus
 * two helpers that turn a recurrence and a due date into text. Page and sheet each hold the
 * BudgetBloc through a shared pointer, so it lives at least as long as either of them. Editing,
 * paying and deleting start from the page as coroutine tasks, and an absent commitment stands for
 * a new payment.
 */
#pragma once

#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace vevuvi {

class AppSwitch;
class AppTextField;
class ClockService;
class LazyRowColumn;

QString budgetRecurrenceLabel(BudgetCommitmentRecurrence recurrence);
// The days from today's date to the due date: "۱ روز عقب‌افتاده", "امروز", "فردا", "۱۰ روز
// دیگر".
QString budgetDueText(const DateTime &today, const DateTime &due);

// Adds or edits one scheduled payment; stays open until the machine has answered the save.
class CommitmentEditorSheet final : public budget_ui::SheetBody {
    Q_OBJECT

public:
    // The lists, the commitment and the time come in by value, so the sheet does not depend on the
    // caller's variables staying alive while it is open.
    CommitmentEditorSheet(std::shared_ptr<BudgetBloc> machine, QList<BudgetAccount> accounts,
                          QList<BudgetCategory> categories, std::optional<BudgetCommitment> commitment, DateTime now);

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *amountField() const noexcept { return _amount.field; }
    AppTextField *noteField() const noexcept { return _note; }
    AppSwitch *reminderSwitch() const noexcept { return _reminder; }
    const QString &accountId() const noexcept { return _accountId; }
    void save();

private:
    std::shared_ptr<BudgetBloc> _machine;
    std::optional<BudgetCommitment> _commitment;
    // The widget pointers without an initializer have to be set by the constructor before an
    // accessor reads them.
    AppTextField *_title;
    budget_ui::AmountField _amount;
    AppTextField *_note;
    QString _accountId;
    QString _categoryId;
    DateTime _due;
    BudgetCommitmentRecurrence _recurrence;
    AppSwitch *_reminder;
    int _reminderDays;
    // Starts null, so it needs a check wherever the constructor may not have set it.
    AppSwitch *_active = nullptr;
};

// The scheduled payments with the money they hold back this month.
class BudgetCommitmentsPage final : public QWidget {
    Q_OBJECT

public:
    BudgetCommitmentsPage(std::shared_ptr<BudgetBloc> machine, std::shared_ptr<ClockService> clock,
                          QWidget *parent = nullptr);

    budget_ui::BudgetPageFrame *frame() const noexcept { return _frame; }
    void setShowInactive(bool on);
    // The payments listed, in their order.
    const QList<BudgetCommitment> &shown() const noexcept { return _shown; }
    LazyRowColumn *list() const noexcept { return _list; }
    // The commitment is passed by value because a suspended coroutine can outlive the caller's
    // object; a reference could dangle after the first wait.
    QCoro::Task<void> openEditor(std::optional<BudgetCommitment> commitment = std::nullopt);
    QCoro::Task<void> confirmPay(BudgetCommitment commitment);
    QCoro::Task<void> deleteCommitment(BudgetCommitment commitment);

private:
    void render();
    QWidget *tileOf(const BudgetCommitment &commitment);

    std::shared_ptr<BudgetBloc> _machine;
    std::shared_ptr<ClockService> _clock;
    budget_ui::BudgetPageFrame *_frame;
    budget_ui::MessageRelay _messages;
    bool _showInactive = false;
    QList<BudgetCommitment> _shown;
    LazyRowColumn *_list = nullptr;
};

} // namespace vevuvi
