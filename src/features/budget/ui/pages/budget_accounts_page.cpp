/*
 * Shows the budget accounts as cards under a summary of balances, and lets the user add, edit or
 * delete them through a bottom sheet and a confirmation dialog. Data flows one way: the page and
 * the sheet send events to the shared machine, the machine signals a change, and render rebuilds
 * the content from its state. Neither of them edits the account list directly. Dialogs and sheets
 * run as coroutines, so the page is watched through a QPointer wherever it may be gone by the time
 * a callback runs.
 */
#include "features/budget/ui/pages/budget_accounts_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/pages/budget_page_logic.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_ui;

// The word for other stands after the switch, so a value outside the listed cases gets it too
// instead of running off the end of the function.
QString budgetAccountTypeLabel(BudgetAccountType type)
{
    switch (type) {
    case BudgetAccountType::cash:
        return u"نقدی"_s;
    case BudgetAccountType::bank:
        return u"حساب بانکی"_s;
    case BudgetAccountType::card:
        return u"کارت"_s;
    case BudgetAccountType::savings:
        return u"پس‌انداز"_s;
    case BudgetAccountType::other:
        break;
    }
    return u"سایر"_s;
}

QString budgetAccountTypeIcon(BudgetAccountType type)
{
    switch (type) {
    case BudgetAccountType::cash:
        return u"payments_rounded"_s;
    case BudgetAccountType::bank:
        return u"account_balance_rounded"_s;
    case BudgetAccountType::card:
        return u"credit_card_rounded"_s;
    case BudgetAccountType::savings:
        return u"savings_rounded"_s;
    case BudgetAccountType::other:
        break;
    }
    return u"account_balance_wallet_rounded"_s;
}

namespace {

// Builds a row with the texts stretched on one side and the switch on the other. The row is
// returned without a parent, so the caller must put it into a layout; an empty subtitle adds no
// second line.
QWidget *switchRow(AppSwitch *toggle, const QString &title, const QString &subtitle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(title, TypeRole::bodyMedium));
    if (!subtitle.isEmpty())
        texts->addWidget(mutedText(subtitle));
    layout->addLayout(texts, 1);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

// An empty onDelete means the tile gets no delete button, which is how the page protects the
// active default account. The card itself takes onTap, and the object names carry the account's id
// so a tile can be found by it.
QWidget *accountTile(const BudgetAccount &account, qint64 balance, std::function<void()> onTap,
                     std::function<void()> onDelete)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconBadge(budgetAccountTypeIcon(account.type), schemeOf(body).primary));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = boldText(account.name + (account.isDefault ? u" ★"_s : QString()));
    name->setMaxLines(1);
    name->setObjectName(u"budgetAccountName"_s);
    texts->addWidget(name);
    texts->addWidget(
        mutedText(budgetAccountTypeLabel(account.type)
                  + (account.includeInSpendable ? u" · برای خرج در دسترس"_s : u" · کنارگذاشته‌شده"_s)));
    row->addLayout(texts, 1);
    auto *end = new QVBoxLayout;
    end->setSpacing(4);
    auto *amount = moneyText(BudgetFormatters::compactMoney(balance, account.currencyCode));
    amount->setObjectName(u"budgetAccountBalance"_s);
    end->addWidget(amount, 0, Qt::AlignLeft);
    if (onDelete) {
        auto *remove = new AppIconButton(u"delete_outline_rounded"_s, u"حذف"_s, std::move(onDelete));
        remove->setObjectName(u"budgetAccountDelete"_s);
        end->addWidget(remove, 0, Qt::AlignLeft);
    }
    row->addLayout(end);
    AppCard *card = cardOf(body);
    card->setObjectName(u"budgetAccount:"_s + account.id);
    card->setOnTap(std::move(onTap));
    // An archived account is dimmed to 68 percent opacity but stays tappable, so it can still be
    // opened and restored. The card takes ownership of the effect.
    if (account.isArchived) {
        auto *effect = new QGraphicsOpacityEffect(card);
        effect->setOpacity(0.68);
        card->setGraphicsEffect(effect);
    }
    return card;
}

} // namespace

// Without an account the sheet starts as a new bank account that counts as spendable. The initial
// type is read from the _account member, not from the parameter, which has been moved from by
// then; this works because _account is declared before _type.
AccountEditorSheet::AccountEditorSheet(std::shared_ptr<BudgetBloc> machine, std::optional<BudgetAccount> account)
    : SheetBody(u"budgetAccountEditor"_s),
      _machine(std::move(machine)),
      _account(std::move(account)),
      _type(_account ? _account->type : BudgetAccountType::bank)
{
    _name = new AppTextField(_account ? _account->name : QString());
    _name->setObjectName(u"budgetAccountNameField"_s);
    _name->setLabel(u"نام حساب"_s);
    _name->setPrefixIcon(u"account_balance_wallet_rounded"_s);
    fields()->addWidget(_name);
    std::vector<BudgetAccountType> types{BudgetAccountType::cash, BudgetAccountType::bank, BudgetAccountType::card,
                                         BudgetAccountType::savings, BudgetAccountType::other};
    // The choice is written to _type as it is made, and save reads it from there rather than from
    // the dropdown.
    auto *type = new AppDropdown<BudgetAccountType>(
        types, [](const BudgetAccountType &t) { return budgetAccountTypeLabel(t); }, _type,
        [this](const BudgetAccountType &t) { _type = t; });
    type->setLabel(u"نوع حساب"_s);
    fields()->addWidget(type);
    _opening = amountField(u"موجودی اولیه (تومان)"_s, _account ? plainAmount(_account->openingBalance) : QString(),
                           u"budgetAccountOpeningField"_s);
    // Records that the user changed the amount, so save can tell an untouched opening balance from
    // one that must be parsed again.
    _opening.field->setOnChanged([this](const QString &) { _opening.touched = true; });
    fields()->addWidget(_opening.field);
    _spendable = new AppSwitch(_account ? _account->includeInSpendable : true);
    fields()->addWidget(switchRow(
        _spendable, u"در محاسبه پولِ در دسترس حساب شود"_s,
        u"برای پس‌انداز یا حسابی که نمی‌خواهی خرج کنی، خاموشش کن."_s));
    // A new account or the default one gets no archive switch, so _archived stays null for them
    // and save has to allow for that.
    if (_account && !_account->isDefault) {
        _archived = new AppSwitch(_account->isArchived);
        fields()->addWidget(switchRow(_archived, u"بایگانی حساب"_s, QString()));
    }
    auto *save = new PrimaryButton(u"ذخیره"_s, [this] { this->save(); });
    save->setObjectName(u"budgetAccountSave"_s);
    addSaveButton(save);
}

// Works out the opening balance first and stops with an error if it is unusable; nothing is sent
// in that case. Otherwise it gathers the fields into one input and sends it to the machine. An
// empty amount counts as 0, also when the user has cleared the amount of an existing account.
void AccountEditorSheet::save()
{
    qint64 opening = 0;
    // An untouched field keeps the stored balance exactly, without a round trip through the
    // displayed text and the parser.
    if (_account && !_opening.touched) {
        opening = _account->openingBalance;
    } else if (!_opening.field->text().trimmed().isEmpty()) {
        // Both checks must pass: the text has to parse and must not be refused. The refusal's own
        // message is preferred, and the general one covers text that merely fails to parse.
        const std::optional<qint64> parsed = BudgetFormatters::parseAmount(_opening.field->text());
        const std::optional<QString> refusal = budget_pages::typedAmountRefusal(_opening.field->text());
        if (!parsed || refusal) {
            showError(refusal.value_or(u"مبلغ معتبر وارد کن."_s));
            return;
        }
        opening = *parsed;
    }
    BudgetAccountInput input;
    // The id tells an edit from a new account: it is left unset when there is none yet.
    input.id = _account ? std::optional<QString>(_account->id) : std::nullopt;
    input.name = _name->text();
    input.type = _type;
    input.openingBalance = opening;
    // An edited account keeps its own currency, since the sheet offers no field for it; a new one
    // gets the default.
    input.currencyCode = _account ? _account->currencyCode : defaultBudgetCurrency;
    input.includeInSpendable = _spendable->isOn();
    // With no switch on the sheet the stored flag is kept, and a new account comes out as not
    // archived.
    input.isArchived = _archived ? _archived->isOn() : (_account && _account->isArchived);
    const std::shared_ptr<BudgetBloc> machine = _machine;
    // The callback holds its own copies of the machine and the input, so it does not read the
    // sheet's fields when it runs.
    sendAndWait(machine.get(), budgetAnswer(machine), [machine, input] { machine->add(BudgetAccountSaved{input}); });
}

// The signal is connected before the start event is sent, so a change caused by that event reaches
// render. The last call draws whatever state the machine already has, since an already started
// machine may give no signal soon.
BudgetAccountsPage::BudgetAccountsPage(std::shared_ptr<BudgetBloc> machine, QWidget *parent)
    : QWidget(parent), _machine(std::move(machine))
{
    setObjectName(u"budgetAccountsPage"_s);
    const QPointer<BudgetAccountsPage> self(this);
    auto *add = new AppIconButton(u"add_rounded"_s, u"افزودن حساب"_s, [self] {
        if (self)
            spawnReported(self->openEditor());
    });
    add->setObjectName(u"budgetAccountsAdd"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"پول‌هایت کجا نگهداری می‌شوند؟"_s;
    bar.icon = u"account_balance_wallet_rounded"_s;
    bar.actions = {add};
    _frame = new BudgetPageFrame(new CompactPageAppBar(u"حساب‌ها"_s, bar));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    connect(_machine.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    // Loading is requested just once per machine: a page opened on a machine that has left its
    // initial status uses the state it finds.
    if (_machine->state().status == BudgetStatus::initial)
        _machine->add(BudgetStarted{});
    render();
}

// Runs on each change signal and rebuilds the whole content rather than updating single tiles.
// Tiles therefore must not be kept by pointer across a state change.
void BudgetAccountsPage::render()
{
    const BudgetState &state = _machine->state();
    // Passed on before the early return below, so that a message is handled even when there is no
    // overview yet.
    _messages.follow(this, state.message);
    if (!state.overview) {
        _frame->showBusy();
        return;
    }
    const BudgetOverview &overview = *state.overview;
    const BudgetSummary &summary = overview.summary;
    _frame->clearContent();
    QVBoxLayout *content = _frame->content();
    const QPointer<BudgetAccountsPage> self(this);

    auto *totals = new QWidget;
    auto *totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(0, 0, 0, 0);
    totalsColumn->addWidget(boldText(u"نمای کلی حساب‌ها"_s, TypeRole::titleMedium));
    auto *metrics = new WrappingRow(16);
    metrics->setPackedAtStart(true);
    metrics->addWidget(metricBox(u"موجودی کل"_s,
                                 BudgetFormatters::compactMoney(summary.totalBalance, summary.currencyCode),
                                 u"budgetTotalBalance"_s));
    metrics->addWidget(metricBox(u"در دسترس برای خرج"_s,
                                 BudgetFormatters::compactMoney(summary.spendableBalance, summary.currencyCode),
                                 u"budgetSpendableBalance"_s));
    metrics->addWidget(metricBox(u"بعد از تعهدات"_s,
                                 BudgetFormatters::compactMoney(summary.uncommittedBalance, summary.currencyCode),
                                 u"budgetUncommittedBalance"_s));
    totalsColumn->addWidget(metrics);
    AppCard *summaryCard = cardOf(totals, AppCardVariant::glass, 16);
    summaryCard->setObjectName(u"budgetBalanceSummary"_s);
    content->addWidget(summaryCard);

    QList<BudgetAccount> active;
    QList<BudgetAccount> archived;
    for (const BudgetAccount &account : overview.accounts)
        (account.isArchived ? archived : active).append(account);
    // Turns one account into a tile with its callbacks. The callbacks copy the account because
    // they run long after this loop and the state it reads from may have been replaced.
    const auto tileOf = [&](const BudgetAccount &account, bool deletable) {
        // An account missing from the computed balances shows its opening balance instead of zero.
        const qint64 balance = summary.accountBalances.value(account.id, account.openingBalance);
        std::function<void()> onDelete;
        if (deletable)
            onDelete = [self, account] {
                if (self)
                    spawnReported(self->deleteAccount(account));
            };
        return accountTile(
            account, balance,
            [self, account] {
                if (self)
                    spawnReported(self->openEditor(account));
            },
            std::move(onDelete));
    };
    content->addWidget(boldText(u"حساب‌های فعال"_s, TypeRole::titleMedium));
    // The heading stays in place and a card with a hint fills the section, so a user with archived
    // accounts alone still sees that none is active.
    if (active.isEmpty()) {
        auto *empty = new QWidget;
        auto *row = new QVBoxLayout(empty);
        auto *icon = new AppIconView(u"account_balance_wallet_outlined"_s, 36);
        row->addWidget(icon, 0, Qt::AlignHCenter);
        auto *text = mutedText(u"هنوز حساب فعالی نداری."_s, TypeRole::bodyMedium);
        text->setAlignment(Qt::AlignHCenter);
        row->addWidget(text);
        AppCard *card = cardOf(empty);
        card->setObjectName(u"budgetAccountsEmpty"_s);
        content->addWidget(card);
    }
    // The default account gets no delete button here. With a default cash account, an active bank
    // account and an archived savings account, cash has no button while the other two have one.
    for (const BudgetAccount &account : active)
        content->addWidget(tileOf(account, !account.isDefault));
    if (!archived.isEmpty()) {
        content->addWidget(boldText(u"بایگانی‌شده"_s, TypeRole::titleMedium));
        for (const BudgetAccount &account : archived)
            content->addWidget(tileOf(account, true));
    }
    content->addStretch(1);
    _frame->showContent();
}

// Without an account the sheet adds a new one, otherwise it edits the given one. The result of the
// sheet is not needed: a save reaches the machine from the sheet itself, and the page follows
// through the change signal.
QCoro::Task<void> BudgetAccountsPage::openEditor(std::optional<BudgetAccount> account)
{
    const QPointer<BudgetAccountsPage> self(this);
    const std::shared_ptr<BudgetBloc> machine = _machine;
    const QString title = account ? u"ویرایش حساب"_s : u"حساب جدید"_s;
    std::function<QWidget *()> builder = [machine, account]() -> QWidget * {
        return new AccountEditorSheet(machine, account);
    };
    QCoro::Task<std::optional<bool>> showing = BottomSheetContainer::show<bool>(this, title, std::move(builder));
    co_await showing;
}

// Takes the account by value because the coroutine outlives the call that started it; a reference
// could dangle while the dialog is open.
QCoro::Task<void> BudgetAccountsPage::deleteAccount(BudgetAccount account)
{
    const QPointer<BudgetAccountsPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف حساب؟"_s,
        u"«"_s + account.name
            + u"» فقط وقتی حذف می‌شود که تراکنشی به آن متصل نباشد."_s,
        u"حذف"_s);
    // The page may be destroyed while the dialog waits for an answer, so self is tested before the
    // machine is reached through it.
    const bool yes = co_await asking;
    if (!yes || !self)
        co_return;
    self->_machine->add(BudgetAccountDeleted{account.id});
}

} // namespace vevuvi
