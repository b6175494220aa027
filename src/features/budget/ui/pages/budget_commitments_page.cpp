/*
 * Lists planned payments with the money reserved for them, and lets the user add, edit, pay or
 * delete one. The page draws from the budget machine's state and rebuilds itself on each change
 * signal; whether inactive payments are shown is the page's own setting. The editor sheet gathers
 * its values in members as the user picks them and sends them as one input on saving. Paying and
 * deleting ask for confirmation first and then send the payment's id. No action edits the list
 * directly: the result arrives with the machine's next state.
 */
#include "features/budget/ui/pages/budget_commitments_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/pages/budget_page_logic.h"

#include <QDate>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_ui;

// The yearly case leaves the switch and shares the final return, so the function returns a text on
// every path, even for a value outside the enum.
QString budgetRecurrenceLabel(BudgetCommitmentRecurrence recurrence)
{
    switch (recurrence) {
    case BudgetCommitmentRecurrence::none:
        return u"یک‌بار"_s;
    case BudgetCommitmentRecurrence::weekly:
        return u"هفتگی"_s;
    case BudgetCommitmentRecurrence::monthly:
        return u"ماهانه"_s;
    case BudgetCommitmentRecurrence::yearly:
        break;
    }
    return u"سالانه"_s;
}

// Compares calendar dates in local time, not elapsed hours. At 23:00 a payment due at 01:00 the
// next morning is one day away and reads as tomorrow, although only two hours remain. Both moments
// are made local first, because a UTC date can differ from the local one around midnight. A
// difference of -3 is shown as 3 days overdue, with the sign dropped.
QString budgetDueText(const DateTime &today, const DateTime &due)
{
    const DateTime a = today.toLocal();
    const DateTime b = due.toLocal();
    const qint64 days = QDate(a.year(), a.month(), a.day()).daysTo(QDate(b.year(), b.month(), b.day()));
    if (days < 0)
        return StringX::persianNumber(-days) + u" روز عقب‌افتاده"_s;
    if (days == 0)
        return u"امروز"_s;
    if (days == 1)
        return u"فردا"_s;
    return StringX::persianNumber(days) + u" روز دیگر"_s;
}

namespace {

const QString missingAccountOrCategory = u"برای ثبت پرداخت، حداقل یک حساب و یک دسته هزینه فعال لازم است."_s;

// The texts take the spare width, which keeps the switch at the end of the row. Adding the switch
// to the row's layout also makes the row its parent, so the caller has nothing left to delete.
QWidget *labelledSwitch(AppSwitch *toggle, const QString &title, const QString &subtitle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(title, TypeRole::bodyMedium));
    texts->addWidget(mutedText(subtitle));
    layout->addLayout(texts, 1);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

// Returns a copy, so the result stays valid when the list it came from is replaced. An unknown id
// gives an empty optional, which callers use to choose a fallback.
template <typename T, typename Id>
std::optional<T> firstWithId(const QList<T> &items, const Id &id)
{
    for (const T &item : items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

} // namespace

// Both lists must hold at least one entry, because the first of each is the default choice;
// openEditor checks this before it builds the sheet. The initialisers read the member
// `_commitment`, since the parameter has been moved from, and so rely on that member being
// declared ahead of the others. A new payment starts as due now, without repetition and with a
// lead of one day.
CommitmentEditorSheet::CommitmentEditorSheet(std::shared_ptr<BudgetBloc> machine, QList<BudgetAccount> accounts,
                                             QList<BudgetCategory> categories,
                                             std::optional<BudgetCommitment> commitment, DateTime now)
    : SheetBody(u"budgetCommitmentEditor"_s),
      _machine(std::move(machine)),
      _commitment(std::move(commitment)),
      _due(_commitment ? _commitment->nextDueDate : now),
      _recurrence(_commitment ? _commitment->recurrence : BudgetCommitmentRecurrence::none),
      _reminderDays(_commitment ? _commitment->reminderDaysBefore : 1)
{
    // The stored account is kept only if it is among those offered. openEditor leaves archived
    // accounts out, so a payment tied to one opens with the first active account selected, and
    // saving stores that account unless the user picks another. The category below follows the
    // same rule.
    _accountId = accounts.front().id;
    if (_commitment && firstWithId(accounts, _commitment->accountId))
        _accountId = _commitment->accountId;
    _categoryId = categories.front().id;
    if (_commitment && firstWithId(categories, _commitment->categoryId))
        _categoryId = _commitment->categoryId;

    _title = new AppTextField(_commitment ? _commitment->title : QString());
    _title->setObjectName(u"budgetCommitmentTitleField"_s);
    _title->setLabel(u"عنوان"_s);
    _title->setHint(u"مثلاً اجاره خانه"_s);
    _title->setMaxLength(90);
    fields()->addWidget(_title);
    // An edited payment shows its stored amount in the same plain form that save() later compares
    // with, which is how an untouched field is recognised.
    _amount = budget_ui::amountField(u"مبلغ (تومان)"_s, _commitment ? plainAmount(_commitment->amount) : QString(),
                                     u"budgetCommitmentAmountField"_s);
    fields()->addWidget(_amount.field);
    std::vector<QString> categoryIds;
    QHash<QString, QString> categoryNames;
    for (const BudgetCategory &c : categories) {
        categoryIds.push_back(c.id);
        categoryNames.insert(c.id, c.name);
    }
    // The dropdown works on ids and looks the names up for display, so two categories with the
    // same name stay distinct. The lookup table is captured by value because the dropdown uses it
    // after this constructor has returned.
    auto *category = new AppDropdown<QString>(
        categoryIds, [categoryNames](const QString &id) { return categoryNames.value(id); }, _categoryId,
        [this](const QString &id) { _categoryId = id; });
    category->setLabel(u"دسته‌بندی"_s);
    fields()->addWidget(category);
    std::vector<QString> accountIds;
    QHash<QString, QString> accountNames;
    for (const BudgetAccount &a : accounts) {
        accountIds.push_back(a.id);
        accountNames.insert(a.id, a.name);
    }
    auto *account = new AppDropdown<QString>(
        accountIds, [accountNames](const QString &id) { return accountNames.value(id); }, _accountId,
        [this](const QString &id) { _accountId = id; });
    account->setLabel(u"حساب پرداخت"_s);
    fields()->addWidget(account);
    auto *recurrence = new AppDropdown<BudgetCommitmentRecurrence>(
        {BudgetCommitmentRecurrence::none, BudgetCommitmentRecurrence::weekly, BudgetCommitmentRecurrence::monthly,
         BudgetCommitmentRecurrence::yearly},
        [](const BudgetCommitmentRecurrence &r) { return budgetRecurrenceLabel(r); }, _recurrence,
        [this](const BudgetCommitmentRecurrence &r) { _recurrence = r; });
    recurrence->setLabel(u"تکرار"_s);
    fields()->addWidget(recurrence);

    auto *dueBody = new QWidget;
    auto *dueRow = new QHBoxLayout(dueBody);
    dueRow->setContentsMargins(0, 0, 0, 0);
    dueRow->addWidget(new AppIconView(u"calendar_month_rounded"_s, 22));
    auto *dueTexts = new QVBoxLayout;
    dueTexts->addWidget(mutedText(u"موعد بعدی"_s, TypeRole::labelMedium));
    auto *dueText = boldText(DateFormatter::format(_due, AppDateFormatStyle::compact), TypeRole::bodyMedium);
    dueText->setObjectName(u"budgetCommitmentDue"_s);
    dueTexts->addWidget(dueText);
    dueRow->addLayout(dueTexts, 1);
    dueRow->addWidget(new AppIconView(u"expand_more_rounded"_s, 22));
    AppCard *dueCard = cardOf(dueBody, AppCardVariant::outlined, 10);
    const QPointer<CommitmentEditorSheet> self(this);
    // The label is watched on its own so that the picker's answer can update the shown date
    // without rebuilding the sheet.
    const QPointer<AppText> shownDue(dueText);
    dueCard->setOnTap([self, shownDue, now] {
        if (!self)
            return;
        // The sheet, label and time are passed as parameters, not captured. The lambda object is a
        // temporary that is gone after this statement, while its coroutine is still waiting for
        // the picker; parameters are copied into the coroutine's own frame, whereas captures would
        // go with the lambda.
        spawnReported(
            [](QPointer<CommitmentEditorSheet> sheet, QPointer<AppText> label, DateTime today) -> QCoro::Task<void> {
                // The picker starts at the due date chosen so far and is given a range from 1
                // January 2000 to 1 January twenty years after the year the sheet was opened in.
                // Opened in 2030, the upper bound is 1 January 2050.
                QCoro::Task<std::optional<DateTime>> picking =
                    AppCalendarPicker::show(sheet, sheet->_due, u"انتخاب موعد پرداخت"_s, DateTime::local(2000, 1, 1),
                                            DateTime::local(today.year() + 20, 1, 1));
                const std::optional<DateTime> chosen = co_await picking;
                // The sheet may have been closed while the picker was open, so it is tested again
                // before its member is written. A cancelled picker leaves the earlier date in
                // place.
                if (!chosen || !sheet)
                    co_return;
                // Changes the sheet's copy alone; the machine sees the date when the user saves.
                sheet->_due = *chosen;
                if (label)
                    label->setText(DateFormatter::format(*chosen, AppDateFormatStyle::compact));
            }(self, shownDue, now));
    });
    fields()->addWidget(dueCard);

    _reminder = new AppSwitch(_commitment && _commitment->reminderEnabled);
    fields()->addWidget(labelledSwitch(
        _reminder, u"یادآوری پرداخت"_s,
        u"در صورت فعال بودن اعلان‌ها، ساعت ۹ صبح در روز انتخاب‌شده یادآوری می‌شود."_s));
    const QList<std::pair<int, QString>> leads{
        {0, u"همان روز"_s}, {1, u"یک روز قبل"_s}, {2, u"دو روز قبل"_s}, {3, u"سه روز قبل"_s}, {7, u"یک هفته قبل"_s}};
    std::vector<int> leadDays;
    for (const auto &[days, label] : leads)
        leadDays.push_back(days);
    auto *lead = new AppDropdown<int>(
        leadDays,
        [leads](const int &days) {
            // A stored lead that is not among the choices, such as 5 days, still gets a readable
            // label made from its number.
            for (const auto &[d, label] : leads) {
                if (d == days)
                    return label;
            }
            return StringX::persianNumber(days) + u" روز قبل"_s;
        },
        _reminderDays, [this](const int &days) { _reminderDays = days; });
    lead->setLabel(u"زمان یادآوری"_s);
    // The visibility is set once by hand because the signal reports later changes, not the
    // starting position. Hiding the dropdown does not clear the chosen days: they are saved even
    // with the reminder off and are there when it is turned on again.
    lead->setVisible(_reminder->isOn());
    connect(_reminder, &AppSwitch::toggled, lead, [lead](bool on) { lead->setVisible(on); });
    fields()->addWidget(lead);

    _note = new AppTextField(_commitment ? _commitment->note : QString());
    _note->setLabel(u"یادداشت (اختیاری)"_s);
    _note->setMaxLines(4);
    _note->setMaxLength(500);
    fields()->addWidget(_note);
    // The active switch exists only when editing. A new payment has none, and save() then takes it
    // as active.
    if (_commitment) {
        _active = new AppSwitch(_commitment->isActive);
        fields()->addWidget(labelledSwitch(
            _active, u"فعال"_s,
            u"غیرفعال‌کردن یعنی فعلاً در محاسبه تعهدات حساب نشود."_s));
    }
    // Inside this lambda the plain name `save` would mean the button being declared, so the method
    // is called through `this`.
    auto *save = new PrimaryButton(u"ذخیره"_s, [this] { this->save(); });
    save->setObjectName(u"budgetCommitmentSave"_s);
    addSaveButton(save);
}

// Checks the amount, gathers the fields into one input and sends it. The amount is the one value
// checked here; title and note go to the machine as typed.
void CommitmentEditorSheet::save()
{
    qint64 amount = _commitment ? _commitment->amount : 0;
    // A field that still holds its prefilled text keeps the stored amount exactly, with no parsing
    // and no refusal. Changing just the title therefore cannot alter the amount or be stopped by
    // it. A new payment has no stored amount and is parsed every time.
    if (!_commitment || _amount.field->text() != plainAmount(_commitment->amount)) {
        const std::optional<qint64> parsed = BudgetFormatters::parseAmount(_amount.field->text());
        const std::optional<QString> refusal = budget_pages::typedAmountRefusal(_amount.field->text());
        // Unlike a category limit, a payment cannot be 0: an empty or unreadable text, 0 or a
        // negative number stops the save. A specific refusal text is shown in preference to the
        // general one.
        if (!parsed || *parsed < 1 || refusal) {
            showError(refusal.value_or(u"مبلغ معتبر وارد کن."_s));
            return;
        }
        amount = *parsed;
    }
    BudgetCommitmentInput input;
    // The id is what separates an edit from an addition: it carries the stored id when editing and
    // stays empty for a new payment.
    input.id = _commitment ? std::optional<QString>(_commitment->id) : std::nullopt;
    input.title = _title->text();
    input.amount = amount;
    input.accountId = _accountId;
    input.categoryId = _categoryId;
    input.nextDueDate = _due;
    input.recurrence = _recurrence;
    input.note = _note->text();
    input.isActive = _active ? _active->isOn() : true;
    input.reminderEnabled = _reminder->isOn();
    input.reminderDaysBefore = _reminderDays;
    // The lambda gets its own reference to the machine and a copy of the input, so sending does
    // not depend on the sheet's members.
    const std::shared_ptr<BudgetBloc> machine = _machine;
    sendAndWait(machine.get(), budgetAnswer(machine), [machine, input] { machine->add(BudgetCommitmentSaved{input}); });
}

// The frame is built first because render() writes into it, and the change signal is connected
// before the load is requested so that its result is not missed. The closing render fills the page
// from whatever state the machine already has, or shows it as busy.
BudgetCommitmentsPage::BudgetCommitmentsPage(std::shared_ptr<BudgetBloc> machine, std::shared_ptr<ClockService> clock,
                                             QWidget *parent)
    : QWidget(parent), _machine(std::move(machine)), _clock(std::move(clock))
{
    setObjectName(u"budgetCommitmentsPage"_s);
    const QPointer<BudgetCommitmentsPage> self(this);
    auto *add = new AppIconButton(u"add_rounded"_s, u"افزودن پرداخت"_s, [self] {
        if (self)
            spawnReported(self->openEditor());
    });
    add->setObjectName(u"budgetCommitmentsAdd"_s);
    CompactPageAppBarOptions bar;
    bar.subtitle = u"قبض، قسط، اجاره و هزینه‌های تکرارشونده"_s;
    bar.icon = u"event_repeat_rounded"_s;
    bar.actions = {add};
    _frame = new BudgetPageFrame(new CompactPageAppBar(u"پرداخت‌های پیش رو"_s, bar));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_frame);
    connect(_machine.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->render();
    });
    _machine->add(BudgetStarted{});
    render();
}

// The setting is not part of the machine's state, so no change signal follows and the page has to
// render itself. It lives in the page because the filter chip is recreated on every full render
// and takes its position from here.
void BudgetCommitmentsPage::setShowInactive(bool on)
{
    _showInactive = on;
    render();
}

// Needs a loaded overview, which it reads without a check; the rows that call it are set up by
// render() once an overview is there. The button and tap handlers hold copies of the payment, as
// they can run long after the reference passed in has ended.
QWidget *BudgetCommitmentsPage::tileOf(const BudgetCommitment &commitment)
{
    const BudgetOverview &overview = *_machine->state().overview;
    // The search covers archived accounts and categories too, so a payment tied to one keeps
    // showing its name. The general texts below appear only if the id is not found at all.
    const std::optional<BudgetAccount> account = firstWithId(overview.accounts, commitment.accountId);
    const std::optional<BudgetCategory> category = firstWithId(overview.categories, commitment.categoryId);
    const QPointer<BudgetCommitmentsPage> self(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *first = new QHBoxLayout;
    first->setSpacing(12);
    first->addWidget(
        iconBadge(commitment.isRecurring() ? u"event_repeat_rounded"_s : u"event_rounded"_s, schemeOf(body).primary));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(boldText(commitment.title));
    // The due text is worked out when the tile is built, so it moves on to a new day with the next
    // rebuild and not by itself at midnight.
    QString line = (category ? category->name : u"هزینه"_s) + u" · "_s + budgetRecurrenceLabel(commitment.recurrence)
                   + u" · "_s + budgetDueText(_clock->now(), commitment.nextDueDate);
    if (commitment.reminderEnabled)
        line += u" · یادآوری روشن"_s;
    auto *meta = mutedText(line);
    meta->setObjectName(u"budgetCommitmentLine"_s);
    texts->addWidget(meta);
    first->addLayout(texts, 1);
    auto *amount = moneyText(BudgetFormatters::compactMoney(commitment.amount, commitment.currencyCode));
    amount->setObjectName(u"budgetCommitmentAmount"_s);
    first->addWidget(amount, 0, Qt::AlignTop);
    column->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(new AppIconView(u"account_balance_wallet_outlined"_s, 18));
    second->addWidget(mutedText(account ? account->name : u"حساب نامشخص"_s), 1);
    // An inactive payment cannot be marked as paid from its tile, but it can still be deleted, or
    // opened and made active again.
    if (commitment.isActive) {
        auto *pay = new AppTextButton(u"پرداخت شد"_s, [self, commitment] {
            if (self)
                spawnReported(self->confirmPay(commitment));
        });
        pay->setObjectName(u"budgetCommitmentPay"_s);
        pay->setIconName(u"check_rounded"_s);
        pay->setFullWidth(false);
        second->addWidget(pay);
    }
    auto *remove = new AppIconButton(u"delete_outline_rounded"_s, u"حذف"_s, [self, commitment] {
        if (self)
            spawnReported(self->deleteCommitment(commitment));
    });
    remove->setObjectName(u"budgetCommitmentDelete"_s);
    second->addWidget(remove);
    column->addLayout(second);
    AppCard *card = cardOf(body);
    card->setObjectName(u"budgetCommitment:"_s + commitment.id);
    card->setOnTap([self, commitment] {
        if (self)
            spawnReported(self->openEditor(commitment));
    });
    // The effect fades the whole card, texts and buttons included, without disabling it. The card
    // takes ownership of the effect.
    if (!commitment.isActive) {
        auto *effect = new QGraphicsOpacityEffect(card);
        effect->setOpacity(0.62);
        card->setGraphicsEffect(effect);
    }
    return card;
}

void BudgetCommitmentsPage::render()
{
    const BudgetState &state = _machine->state();
    // Comes before the early return so that a message is passed on even while there is no
    // overview.
    _messages.follow(this, state.message);
    if (!state.overview) {
        _frame->showBusy();
        return;
    }
    const BudgetOverview &overview = *state.overview;
    const BudgetSummary &summary = overview.summary;
    const QPointer<BudgetCommitmentsPage> self(this);
    _frame->clearContent();
    // The old list goes with the cleared content, so the pointer is reset at once. It stays null
    // if the new content turns out to be the empty card.
    _list = nullptr;
    QVBoxLayout *content = _frame->content();

    auto *summaryBody = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summaryBody);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->addWidget(mutedText(u"پولِ رزروشده برای تعهدات"_s, TypeRole::labelLarge));
    auto *committed =
        moneyText(BudgetFormatters::money(summary.committedAmount, summary.currencyCode), TypeRole::headlineSmall);
    committed->setObjectName(u"budgetCommittedAmount"_s);
    summaryColumn->addWidget(committed);
    auto *figures = new QHBoxLayout;
    figures->addWidget(metricBox(u"پول آزاد"_s,
                                 BudgetFormatters::compactMoney(summary.freeToSpend, summary.currencyCode),
                                 u"budgetFreeToSpend"_s),
                       1);
    // A suggestion of 0 or less is shown as a dash, since it is not an amount that could be spent.
    figures->addWidget(metricBox(u"بودجه پیشنهادی روزانه"_s,
                                 summary.suggestedDailySpend > 0
                                     ? BudgetFormatters::compactMoney(summary.suggestedDailySpend, summary.currencyCode)
                                     : u"—"_s,
                                 u"budgetSuggestedDaily"_s),
                       1);
    summaryColumn->addLayout(figures);
    AppCard *summaryCard = cardOf(summaryBody, AppCardVariant::glass, 16);
    summaryCard->setObjectName(u"budgetCommitmentSummary"_s);
    content->addWidget(summaryCard);

    auto *heading = new QHBoxLayout;
    heading->addWidget(boldText(u"برنامه پرداخت"_s, TypeRole::titleMedium), 1);
    auto *filter = new AppSelectionChip(u"نمایش غیرفعال‌ها"_s, _showInactive, [self](bool on) {
        if (self)
            self->setShowInactive(on);
    });
    filter->setObjectName(u"budgetCommitmentsInactiveFilter"_s);
    heading->addWidget(filter);
    auto *headingRow = new QWidget;
    headingRow->setLayout(heading);
    heading->setContentsMargins(0, 0, 0, 0);
    content->addWidget(headingRow);

    // Rebuilt from the overview on each render, so switching the filter off drops the inactive
    // payments again.
    _shown.clear();
    for (const BudgetCommitment &commitment : overview.commitments) {
        if (commitment.isActive || _showInactive)
            _shown.append(commitment);
    }
    // Active payments come first whatever their dates: an inactive one due tomorrow stands below
    // an active one due next month. Within each group the earliest date leads, which puts overdue
    // payments on top. Equal dates keep the overview's order because the sort is stable.
    std::stable_sort(_shown.begin(), _shown.end(), [](const BudgetCommitment &a, const BudgetCommitment &b) {
        if (a.isActive != b.isActive)
            return a.isActive;
        return a.nextDueDate.isBefore(b.nextDueDate);
    });
    // Tests the filtered list, so the empty card also appears when payments exist but are all
    // inactive and the filter is off. The filter chip above stays visible and can bring them back.
    if (_shown.isEmpty()) {
        auto *empty = new QWidget;
        auto *column = new QVBoxLayout(empty);
        column->addWidget(new AppIconView(u"event_repeat_rounded"_s, 36), 0, Qt::AlignHCenter);
        auto *title = boldText(u"پرداخت آینده‌ای ثبت نشده"_s, TypeRole::titleSmall);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *text = mutedText(
            u"اجاره، قسط، قبض یا هر هزینه‌ای که می‌دانی در راه است را اینجا اضافه کن."_s,
            TypeRole::bodyMedium);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        auto *add = new PrimaryButton(u"افزودن پرداخت"_s, [self] {
            if (self)
                spawnReported(self->openEditor());
        });
        add->setFullWidth(false);
        column->addWidget(add, 0, Qt::AlignHCenter);
        AppCard *card = cardOf(empty);
        card->setObjectName(u"budgetCommitmentsEmpty"_s);
        content->addWidget(card);
    } else {
        _list = new LazyRowColumn;
        _list->setObjectName(u"budgetCommitmentList"_s);
        _list->setSpacing(10);
        _list->setEstimatedRowHeight(120);
        // The row factory keeps its own copy, so its row numbers go on matching the count given
        // below even after `_shown` has been cleared for another render. The factory is set before
        // the rows are announced, so that it is in place when the first row is asked for.
        const QList<BudgetCommitment> rows = _shown;
        _list->setRowFactory([this, rows](int row, QWidget *) { return tileOf(rows.at(row)); });
        _list->resetRows(int(rows.size()));
        content->addWidget(_list);
    }
    content->addStretch(1);
    _frame->showContent();
}

// Without an argument the sheet adds a payment; with one it edits it. The machine's state is read
// before the coroutine first suspends, and the sheet receives copies of the lists, so a state
// change while it is open does not disturb its choices.
QCoro::Task<void> BudgetCommitmentsPage::openEditor(std::optional<BudgetCommitment> commitment)
{
    const BudgetState &state = _machine->state();
    if (!state.overview)
        co_return;
    // Archived accounts, archived categories and income categories are not offered for a planned
    // payment.
    QList<BudgetAccount> accounts;
    for (const BudgetAccount &account : state.overview->accounts) {
        if (!account.isArchived)
            accounts.append(account);
    }
    QList<BudgetCategory> categories;
    for (const BudgetCategory &category : state.overview->categories) {
        if (category.kind == BudgetCategoryKind::expense && !category.isArchived)
            categories.append(category);
    }
    // The sheet takes the first account and the first category as defaults, so opening it with
    // either list empty would read past the end of a list. The user gets a notice instead, after
    // any feedback still showing has been dismissed.
    if (accounts.isEmpty() || categories.isEmpty()) {
        AppFeedback::dismiss();
        AppFeedbackMessenger::of(this).showSnackBar({.text = missingAccountOrCategory});
        co_return;
    }
    const std::shared_ptr<BudgetBloc> machine = _machine;
    // The time is read once, so the default due date and the picker's upper bound come from the
    // same moment however long the sheet stays open.
    const DateTime now = _clock->now();
    const QString title = commitment ? u"ویرایش پرداخت"_s : u"پرداخت جدید"_s;
    std::function<QWidget *()> builder = [machine, accounts, categories, commitment, now]() -> QWidget * {
        return new CommitmentEditorSheet(machine, accounts, categories, commitment, now);
    };
    QCoro::Task<std::optional<bool>> showing = BottomSheetContainer::show<bool>(this, title, std::move(builder));
    co_await showing;
}

// Takes the payment by value because the tile that asked may be rebuilt while the dialog is open.
// The question mentions the next due date only for a recurring payment.
QCoro::Task<void> BudgetCommitmentsPage::confirmPay(BudgetCommitment commitment)
{
    const QPointer<BudgetCommitmentsPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"ثبت به‌عنوان پرداخت‌شده؟"_s,
        u"«"_s + commitment.title + u"» به هزینه‌های امروز اضافه می‌شود"_s
            + (commitment.isRecurring() ? u" و موعد بعدی جلو می‌رود."_s : u"."_s),
        u"ثبت پرداخت"_s, u"انصراف"_s, true, ConfirmationTone::neutral, u"check_rounded"_s);
    // The page can be destroyed while the dialog waits, so `self` is tested before the machine is
    // reached through it. Refusing sends nothing.
    const bool yes = co_await asking;
    // Just the id is sent: recording the expense and moving the due date are left to the machine,
    // and the page redraws when its state changes.
    if (yes && self)
        self->_machine->add(BudgetCommitmentPaid{commitment.id});
}

// Follows the same path as paying: ask, make sure the page still exists, then send the id. The
// tile stays in the list until the machine reports a state without the payment, so a deletion that
// does not go through leaves the list as it was.
QCoro::Task<void> BudgetCommitmentsPage::deleteCommitment(BudgetCommitment commitment)
{
    const QPointer<BudgetCommitmentsPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, u"حذف پرداخت؟"_s,
        u"برنامه «"_s + commitment.title
            + u"» حذف می‌شود. تراکنش‌های قبلی دست‌نخورده می‌مانند."_s,
        u"حذف"_s);
    const bool yes = co_await asking;
    if (yes && self)
        self->_machine->add(BudgetCommitmentDeleted{commitment.id});
}

} // namespace vevuvi
