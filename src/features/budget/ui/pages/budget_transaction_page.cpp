/*
 * Shows the form for adding or editing a transaction and sends the result to the budget state
 * machine as a create, update or delete event. State changes come back through onState(), which
 * settles a pending save or delete and, unless that succeeded, calls render(). render() chooses
 * between spinner, reload button and form; it builds the form once and afterwards updates it
 * through refreshChoices(), which first lets normalizeSelections() fill in defaults. The user's
 * choices take the same road: they change a field and call render(). The _submitting flag ties a
 * sent event to its outcome, so it is set before the event goes out.
 */
#include "features/budget/ui/pages/budget_transaction_page.h"

#include "core/datetime/app_date_format_style.h"
#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_segmented_control.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/budget/presentation/budget_blocs.h"
#include "features/budget/presentation/budget_formatters.h"
#include "features/budget/ui/pages/budget_page_logic.h"
#include "features/budget/ui/pages/budget_page_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace budget_pages;
using namespace budget_ui;

namespace {

// These ids tie the segments of the type selector to the types: buildForm() turns the id of a
// tapped segment back into a type with the reverse mapping. Both directions fall back to expense,
// so a new type has to be added in both places or it is treated as an expense.
QString typeId(BudgetTransactionType type)
{
    return type == BudgetTransactionType::income     ? u"income"_s
           : type == BudgetTransactionType::transfer ? u"transfer"_s
                                                     : u"expense"_s;
}

QString typeIcon(BudgetTransactionType type)
{
    return type == BudgetTransactionType::income     ? u"south_west_rounded"_s
           : type == BudgetTransactionType::transfer ? u"swap_horiz_rounded"_s
                                                     : u"north_east_rounded"_s;
}

QString titleHint(BudgetTransactionType type)
{
    return type == BudgetTransactionType::income     ? u"مثلاً حقوق"_s
           : type == BudgetTransactionType::transfer ? u"مثلاً انتقال به پس‌انداز"_s
                                                     : u"مثلاً خرید نان"_s;
}

// Stands in for the confirmDelete action when the caller supplies none. The transaction is taken
// by value so that the coroutine keeps its own copy while the dialog is open.
QCoro::Task<bool> askToDelete(QWidget *context, BudgetTransaction transaction)
{
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        context, u"حذف تراکنش؟"_s, u"«"_s + transaction.title + u"» از سوابق مالی حذف می‌شود."_s,
        u"حذف"_s, u"انصراف"_s);
    co_return co_await asking;
}

// A tappable row with the day of the transaction.
class DateRow final : public QWidget {
public:
    DateRow(const DateTime &date, bool enabled, std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setObjectName(u"budgetTransactionDate"_s);
        setEnabled(enabled);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 6, 4, 6);
        row->setSpacing(10);
        row->addWidget(new AppIconView(u"calendar_month_rounded"_s, 22));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(mutedText(u"تاریخ"_s, TypeRole::labelSmall));
        texts->addWidget(new AppText(DateFormatter::format(date, AppDateFormatStyle::long_), TypeRole::bodyLarge));
        row->addLayout(texts, 1);
        row->addWidget(new AppIconView(u"expand_more_rounded"_s, 22));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap counts on release and inside the row, so a press that is dragged off the row
        // before letting go does nothing.
        if (isEnabled() && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

// Members are initialised in the order of their declaration, not of this list. _type and _date
// read _transaction and _clock after the arguments were moved into them, so those two must stay
// declared first. When editing, the type and date of the stored transaction win over initialType
// and the clock.
BudgetTransactionPage::BudgetTransactionPage(std::shared_ptr<BudgetBloc> bloc, BudgetTransactionType initialType,
                                             std::optional<BudgetTransaction> transaction,
                                             BudgetTransactionPageActions actions, std::shared_ptr<ClockService> clock,
                                             QWidget *parent)
    : QWidget(parent),
      _bloc(std::move(bloc)),
      _transaction(std::move(transaction)),
      _actions(std::move(actions)),
      _clock(std::move(clock)),
      _type(_transaction ? _transaction->type : initialType),
      _date(_transaction ? _transaction->occurredAt : _clock->now())
{
    setObjectName(u"budgetTransactionPage"_s);
    // Defaults are filled in once here, so later code calls confirmDelete and pickDate without
    // testing for an empty function. close stays optional and is tested where it is used.
    if (!_actions.confirmDelete)
        _actions.confirmDelete = askToDelete;
    if (!_actions.pickDate) {
        // The closure holds the clock itself rather than the page, so the picker does not reach
        // back into the page.
        const std::shared_ptr<ClockService> clockService = _clock;
        _actions.pickDate = [clockService](QWidget *context, DateTime initial) -> QCoro::Task<std::optional<DateTime>> {
            // The range handed to the picker runs from 1 January ten years back up to the present
            // moment. With a clock in June 2024 that is 1 January 2014 until now, which leaves out
            // future days.
            const DateTime now = clockService->now();
            QCoro::Task<std::optional<DateTime>> picking = AppCalendarPicker::show(
                context, initial, u"تاریخ تراکنش"_s, DateTime::local(now.year() - 10, 1, 1), now);
            co_return co_await picking;
        };
    }
    // Editing starts from the stored ids. normalizeSelections() fills in an account or category
    // just where none is set, so these are not replaced by defaults.
    if (_transaction) {
        _accountId = _transaction->accountId;
        _targetId = _transaction->toAccountId;
        _categoryId = _transaction->categoryId;
    }
    // The callbacks below hold this guarded pointer, which turns null once the page is destroyed;
    // a callback that runs late then does nothing.
    const QPointer<BudgetTransactionPage> self(this);
    CompactPageAppBarOptions bar;
    bar.subtitle = typeLabel(_type);
    bar.icon = typeIcon(_type);
    // Deleting needs a stored transaction, so a page that adds a new one has no delete button.
    if (_transaction) {
        auto *remove = new AppIconButton(u"delete_outline_rounded"_s, u"حذف تراکنش"_s, [self] {
            if (self)
                spawnReported(self->confirmDelete());
        });
        remove->setObjectName(u"budgetTransactionDelete"_s);
        bar.actions = {remove};
    }
    auto *appBar = new CompactPageAppBar(_transaction ? u"ویرایش تراکنش"_s : u"افزودن"_s, bar);
    _barTitle = appBar->titleText();
    // Kept because the type can change while the page is open; refreshChoices() then rewrites the
    // subtitle.
    _barSubtitle = appBar->subtitleText();

    // The stack starts with the spinner and the reload button. The form joins it in buildForm(),
    // when there is an overview to fill it from.
    _stack = new QStackedWidget;
    _loading = new QWidget;
    (new QVBoxLayout(_loading))->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _reload = new QWidget;
    auto *reloadButton = tonalButton(u"بارگذاری دوباره"_s, [self] {
        if (self)
            self->_bloc->add(BudgetStarted{});
    });
    reloadButton->setObjectName(u"budgetTransactionReload"_s);
    reloadButton->setFullWidth(false);
    (new QVBoxLayout(_reload))->addWidget(reloadButton, 0, Qt::AlignCenter);
    _stack->addWidget(_reload);

    AppScaffoldOptions options;
    options.topBar = appBar;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(_stack, options));

    // Connected before the first event is sent, so that the changes it causes reach onState(). The
    // stack must exist by now, because onState() may render at once.
    connect(_bloc.get(), &StateMachineBase::changed, this, [self] {
        if (self)
            self->onState();
    });
    // A machine that has already left its initial state is not started again; its present state is
    // simply drawn below.
    if (_bloc->state().status == BudgetStatus::initial)
        _bloc->add(BudgetStarted{});
    // The baseline for onState(), which acts on the outcome of a save just when the status differs
    // from the one seen last.
    _lastStatus = _bloc->state().status;
    render();
}

BudgetTransactionPage::~BudgetTransactionPage() = default;

bool BudgetTransactionPage::showsForm() const
{
    // _form stays null until an overview has arrived, so the first test covers the time before
    // that.
    return _form && _stack->currentWidget() == _form;
}

void BudgetTransactionPage::onState()
{
    const BudgetState &state = _bloc->state();
    const bool statusChanged = state.status != _lastStatus;
    _lastStatus = state.status;
    // The outcome is looked at when this page has sent something and the status has moved. A
    // notification that repeats the same status, or a success message while nothing is pending,
    // does not close the page.
    if (_submitting && statusChanged) {
        static const QStringList closing{u"تراکنش ثبت شد."_s, u"تراکنش ویرایش شد."_s, u"تراکنش حذف شد."_s};
        // Success is recognised by the exact text of the message, so these three strings must stay
        // identical to those the state carries for created, edited and deleted. Other messages
        // leave the save pending.
        if (state.status == BudgetStatus::ready && state.message && closing.contains(*state.message)) {
            _submitting = false;
            if (_actions.close)
                _actions.close();
            // Returning here keeps the handler from touching the page after close() has run, as
            // the callback may have taken the page away.
            return;
        }
        // A failure ends the pending save but leaves the fields alone. The render() that follows
        // enables the inputs again, since failure does not count as busy, and the user can correct
        // and resend.
        if (state.status == BudgetStatus::failure && state.message) {
            _submitting = false;
            AppFeedback::dismiss();
            AppFeedbackMessenger::of(this).showSnackBar(
                {.text = *state.message, .duration = std::chrono::milliseconds(4000)});
        }
    }
    render();
}

// An existing overview takes precedence over the status: during a reload or a save the form stays
// on screen with its inputs disabled, and the spinner appears just when there is nothing to show
// yet. Without an overview, a status other than loading or initial leads to the reload button.
void BudgetTransactionPage::render()
{
    const BudgetState &state = _bloc->state();
    if (!state.overview) {
        _stack->setCurrentWidget(
            state.status == BudgetStatus::loading || state.status == BudgetStatus::initial ? _loading : _reload);
        return;
    }
    // Built a single time, because rebuilding would throw away what the user has typed into the
    // text fields.
    if (!_form)
        buildForm();
    refreshChoices();
    _stack->setCurrentWidget(_form);
}

// Creates the lasting part of the form. The text fields take the values of an edited transaction
// here and not in later renders, so a state change cannot overwrite typed text. Labels that depend
// on the type and the dropdowns are left to refreshChoices().
void BudgetTransactionPage::buildForm()
{
    const QPointer<BudgetTransactionPage> self(this);
    auto *inner = new QWidget;
    inner->setMaximumWidth(760);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(14);

    QList<AppSegment> segments;
    for (const BudgetTransactionType type :
         {BudgetTransactionType::expense, BudgetTransactionType::income, BudgetTransactionType::transfer})
        segments.append({typeId(type), typeLabel(type), typeIcon(type)});
    _typeSelector = new AppSegmentedControl(segments, typeId(_type), [self](const QString &id) {
        // An empty id is dropped, because the mapping below would otherwise read it as expense.
        if (!self || id.isEmpty())
            return;
        self->changeType(id == u"income"_s     ? BudgetTransactionType::income
                         : id == u"transfer"_s ? BudgetTransactionType::transfer
                                               : BudgetTransactionType::expense);
    });
    _typeSelector->setObjectName(u"budgetTypeSelector"_s);
    column->addWidget(_typeSelector);

    // Amount.
    {
        auto *body = new QWidget;
        auto *box = new QVBoxLayout(body);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(10);
        box->addWidget(boldText(u"مبلغ"_s, TypeRole::titleMedium));
        _amount = new AppTextField(_transaction ? plainAmount(_transaction->amount) : QString());
        _amount->setObjectName(u"budgetTransactionAmount"_s);
        _amount->setHint(u"۰"_s);
        _amount->setSupportingText(u"تومان"_s);
        // Keeps the digits running left to right even though the page around them is in Persian.
        _amount->lineEdit()->setLayoutDirection(Qt::LeftToRight);
        _amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        box->addWidget(_amount);
        // The quick amounts wrap onto a second line on a phone.
        auto *chips = new WrappingRow(8);
        chips->setPackedAtStart(true);
        // A chip replaces the amount instead of adding to it: tapping 100,000 and then 200,000
        // leaves 200,000. Its label is the compact form, while the field receives the plain one
        // that can be edited further. The chip's own selected flag is ignored.
        for (const qint64 value : {100'000LL, 200'000LL, 500'000LL, 1'000'000LL}) {
            auto *chip = new AppSelectionChip(BudgetFormatters::isolated(BudgetFormatters::compactMoney(value)), false,
                                              [self, value](bool) {
                                                  if (self)
                                                      self->_amount->setText(plainAmount(value));
                                              });
            chip->setObjectName(u"budgetQuickAmount"_s);
            chips->addWidget(chip);
        }
        box->addWidget(chips);
        column->addWidget(surfaceCard(body, 16));
    }

    // Details.
    {
        auto *body = new QWidget;
        auto *box = new QVBoxLayout(body);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(10);
        _detailsHeading = boldText(QString(), TypeRole::titleMedium);
        box->addWidget(_detailsHeading);
        _title = new AppTextField(_transaction ? _transaction->title : QString());
        _title->setObjectName(u"budgetTransactionTitle"_s);
        _title->setLabel(u"عنوان (اختیاری)"_s);
        _title->setMaxLength(90);
        // The length counter: characters typed of the 90 allowed.
        const auto count = [field = _title](const QString &text) {
            field->setSupportingText(StringX::persianNumber(text.size()) + u"/"_s + StringX::persianNumber(90));
        };
        // Run once by hand so that the title of an edited transaction is counted before the first
        // keystroke.
        count(_title->text());
        _title->setOnChanged(count);
        box->addWidget(_title);
        // The dropdowns get a container of their own, so refreshChoices() can clear and refill it
        // without disturbing the title above or the note below.
        auto *choices = new QWidget;
        _choices = new QVBoxLayout(choices);
        _choices->setContentsMargins(0, 0, 0, 0);
        _choices->setSpacing(10);
        box->addWidget(choices);
        _note = new AppTextField(_transaction ? _transaction->note : QString());
        _note->setObjectName(u"budgetTransactionNote"_s);
        _note->setLabel(u"یادداشت (اختیاری)"_s);
        _note->setMaxLines(4);
        _note->setMaxLength(500);
        box->addWidget(_note);
        column->addWidget(surfaceCard(body, 16));
    }

    // The label is empty for now; refreshChoices() sets it, since it depends on the type, on
    // editing and on saving.
    _submit = new PrimaryButton(QString(), [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"budgetTransactionSubmit"_s);
    column->addWidget(_submit);
    _transferNote = mutedText(
        u"برای انتقال، حداقل دو حساب فعال لازم است. از بخش «حساب‌ها» می‌توانی حساب دیگری اضافه کنی."_s);
    _transferNote->setObjectName(u"budgetTransferNote"_s);
    _transferNote->setAlignment(Qt::AlignHCenter);
    column->addWidget(_transferNote);
    column->addStretch(1);

    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    // The content fills a narrow window and stops growing at 760, after which the layout centres
    // it. A width of 1000 leaves 240 over, 120 on either side.
    centring->addWidget(inner, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    _form = scroll;
    _stack->addWidget(_form);
    // Focus is set while building and not in render(), so later state changes do not pull the
    // cursor out of another field.
    _amount->lineEdit()->setFocus();
}

// Makes the selected ids usable before they are drawn, and requires an overview. An empty account
// becomes the one marked default, or the first in the list if none is marked: with A and B where B
// is default, B is taken. An empty category becomes the first one available for the type. The
// target account is not guessed, so the user has to pick it.
void BudgetTransactionPage::normalizeSelections()
{
    const BudgetOverview &overview = *_bloc->state().overview;
    const QList<BudgetAccount> accounts = selectableAccounts(overview.accounts, _accountId, _targetId);
    if (!_accountId && !accounts.isEmpty()) {
        _accountId = accounts.first().id;
        for (const BudgetAccount &account : accounts) {
            if (account.isDefault) {
                _accountId = account.id;
                break;
            }
        }
    }
    if (_type != BudgetTransactionType::transfer && !_categoryId) {
        const QList<BudgetCategory> categories = availableCategories(overview.categories, _type, _categoryId);
        if (!categories.isEmpty())
            _categoryId = categories.first().id;
    }
    // Money cannot move from an account to itself, so a target equal to the source is dropped and
    // has to be chosen again.
    if (_targetId && _targetId == _accountId)
        _targetId.reset();
}

// Brings the form in line with the state and the selections; requires an overview and a built
// form. The headings and the button are updated on each call, while the dropdowns and the date row
// are rebuilt just when something they show has changed. A move from ready to saving therefore
// keeps the same widgets and merely disables them.
void BudgetTransactionPage::refreshChoices()
{
    const BudgetState &state = _bloc->state();
    const BudgetOverview &overview = *state.overview;
    // Has to run before the ids are read below, since both the account list and the comparison
    // with the last build use them.
    normalizeSelections();
    const bool busy = state.status == BudgetStatus::loading || state.status == BudgetStatus::saving;
    const QPointer<BudgetTransactionPage> self(this);
    const QList<BudgetAccount> accounts = selectableAccounts(overview.accounts, _accountId, _targetId);

    _barSubtitle->setText(typeLabel(_type));
    _detailsHeading->setText(u"اطلاعات "_s + typeLabel(_type));
    _title->setHint(titleHint(_type));
    _typeSelector->setSelectedId(typeId(_type));

    const bool saving = state.status == BudgetStatus::saving;
    // Both paths through this function end with this step. One account is enough to enable the
    // button, even for a transfer; there the note appears, and submit() stops at the missing
    // target.
    const auto finish = [&] {
        _submit->setLabel(saving         ? u"در حال ذخیره..."_s
                          : _transaction ? u"ذخیره تغییرات"_s
                                         : u"ثبت "_s + typeLabel(_type));
        _submit->setIconName(u"check_rounded"_s);
        _submit->setLoading(saving);
        _submit->setEnabled(!busy && !accounts.isEmpty());
        _transferNote->setVisible(_type == BudgetTransactionType::transfer && accounts.size() < 2);
    };
    ChoicesSource source{overview.accounts, overview.categories, _type, _date, _accountId, _targetId, _categoryId};
    // On the first call nothing has been stored, which compares unequal, so the choices are built.
    if (_choicesSource == source) {
        for (QWidget *input : std::as_const(_choiceInputs))
            input->setEnabled(!busy);
        // This is the path taken when submit() turns validation on without changing a selection:
        // the messages already exist hidden and just need to be shown for the choices without a
        // value.
        for (auto it = _errors.cbegin(); it != _errors.cend(); ++it)
            it.value()->setVisible(_validated && _choicesMissing.contains(it.key()));
        finish();
        return;
    }
    _choicesSource = std::move(source);
    // These collections hold plain pointers to widgets in the layout, or keys describing them, so
    // they are emptied together with it.
    _choiceInputs.clear();
    _choicesMissing.clear();
    clearLayout(_choices);
    _errors.clear();
    // Adds one dropdown with its message underneath, both registered under the same key so that
    // later calls and choiceError() can find them.
    const auto addChoice = [&](const QString &key, const QString &label,
                               const QList<std::pair<QString, QString>> &items, const std::optional<QString> &value,
                               std::function<void(const QString &)> onChanged, const QString &missing) {
        // The vector keeps the order of the items, which a hash does not; the hash serves the
        // lookup of names.
        std::vector<QString> ids;
        QHash<QString, QString> names;
        for (const auto &[id, name] : items) {
            ids.push_back(id);
            names.insert(id, name);
        }
        // An id that is not among the items is shown as no selection. If the chosen category has
        // left the list, the dropdown is empty and the choice counts as missing.
        std::optional<QString> shown;
        if (value && names.contains(*value))
            shown = value;
        // The names are copied into the closure because the dropdown outlives this local hash.
        auto *dropdown = new AppDropdown<QString>(
            ids, [names](const QString &id) { return names.value(id); }, shown, std::move(onChanged));
        dropdown->setObjectName(key);
        dropdown->setLabel(label);
        dropdown->setEnabled(!busy);
        _choices->addWidget(dropdown);
        _choiceInputs.append(dropdown);
        auto *error = new AppText(missing, TypeRole::bodySmall);
        error->setColor(schemeOf(this).error);
        error->setVisible(_validated && !shown);
        if (!shown)
            _choicesMissing.insert(key);
        _choices->addWidget(error);
        _errors.insert(key, error);
    };
    QList<std::pair<QString, QString>> accountItems;
    for (const BudgetAccount &account : accounts)
        accountItems.append({account.id, account.name});
    addChoice(
        u"account"_s, u"حساب"_s, accountItems, _accountId,
        [self](const QString &id) {
            if (self)
                self->chooseAccount(id);
        },
        u"یک حساب انتخاب کن."_s);
    if (_type == BudgetTransactionType::transfer) {
        QList<std::pair<QString, QString>> targets;
        for (const BudgetAccount &account : accounts) {
            // The source account is left out: with A, B and C and A selected, the targets are B
            // and C.
            if (account.id != _accountId)
                targets.append({account.id, account.name});
        }
        addChoice(
            u"target"_s, u"حساب مقصد"_s, targets, _targetId,
            [self](const QString &id) {
                if (self)
                    self->chooseTarget(id);
            },
            u"حساب مقصد را انتخاب کن."_s);
    } else {
        QList<std::pair<QString, QString>> categoryItems;
        for (const BudgetCategory &category : availableCategories(overview.categories, _type, _categoryId))
            categoryItems.append({category.id, category.name});
        addChoice(
            u"category"_s, u"دسته‌بندی"_s, categoryItems, _categoryId,
            [self](const QString &id) {
                if (self)
                    self->chooseCategory(id);
            },
            u"یک دسته‌بندی انتخاب کن."_s);
    }
    auto *dateRow = new DateRow(_date, !busy, [self] {
        if (!self)
            return;
        // The page is passed as a parameter, not captured. A coroutine's parameters live in its
        // own frame, whereas captures live in the closure, which is gone after this statement
        // while the picker is still open.
        spawnReported([](QPointer<BudgetTransactionPage> page) -> QCoro::Task<void> {
            QCoro::Task<std::optional<DateTime>> picking = page->_actions.pickDate(page, page->_clock->now());
            const std::optional<DateTime> day = co_await picking;
            // The picker may be cancelled, giving no day, or the page may be destroyed while it is
            // open; both leave without a change.
            if (day && page) {
                page->_date = *day;
                // The date is part of what the choices are built from, so this render replaces the
                // row with one showing the new day.
                page->render();
            }
        }(self));
    });
    _choices->addWidget(dateRow);
    // Listed with the dropdowns so that the row is disabled and enabled along with them.
    _choiceInputs.append(dateRow);
    finish();
}

bool BudgetTransactionPage::canSubmit() const
{
    // There is no button before the form is built, which counts as not being able to submit.
    return _submit && _submit->isEnabled();
}

bool BudgetTransactionPage::showsTransferNote() const
{
    // Tests isHidden() rather than isVisible(), so the answer is right even while the page itself
    // is not on screen.
    return _transferNote && !_transferNote->isHidden();
}

std::optional<QString> BudgetTransactionPage::choiceError(const QString &which) const
{
    // The keys are account, target and category. A key that does not belong to the current type
    // finds no entry and gives no message, just like a hidden one.
    const AppText *error = _errors.value(which);
    if (!error || error->isHidden())
        return std::nullopt;
    return error->text();
}

// The account carries over to the new type, but category and target do not. Going from expense to
// income, render() picks the first income category; going to transfer leaves the target open. The
// early return keeps those selections when the current type is chosen again.
void BudgetTransactionPage::changeType(BudgetTransactionType type)
{
    if (type == _type)
        return;
    _type = type;
    _categoryId.reset();
    _targetId.reset();
    render();
}

void BudgetTransactionPage::chooseAccount(const QString &id)
{
    _accountId = id;
    // With source A and target B, choosing B as the source clears the target.
    if (_targetId == _accountId)
        _targetId.reset();
    render();
}

void BudgetTransactionPage::chooseTarget(const QString &id)
{
    _targetId = id;
    render();
}

void BudgetTransactionPage::chooseCategory(const QString &id)
{
    _categoryId = id;
    render();
}

// Checks in the order selections, then amount, and sends nothing until both pass. Missing
// selections are reported under their dropdowns, a bad amount in a snack bar.
void BudgetTransactionPage::submit()
{
    const BudgetState &state = _bloc->state();
    if (!state.overview || !canSubmit())
        return;
    // Stays on from the first attempt, so the messages follow the selections in later renders too.
    _validated = true;
    render();
    const bool transfer = _type == BudgetTransactionType::transfer;
    if (!_accountId || (transfer && !_targetId) || (!transfer && !_categoryId))
        return;
    const std::optional<qint64> amount = parseTransactionAmount(_amount->text());
    const std::optional<QString> refusal = typedAmountRefusal(_amount->text());
    // The text may parse and still be refused. A specific refusal is shown if there is one,
    // otherwise the general request for a correct amount.
    if (!amount || refusal) {
        AppFeedbackMessenger::of(this).showSnackBar(
            {.text = refusal.value_or(u"مبلغ را درست وارد کن."_s), .duration = std::chrono::milliseconds(4000)});
        return;
    }
    const QString typed = _title->text().trimmed();
    // A title of nothing but spaces is empty after trimming and is replaced by one generated from
    // the type and category.
    const QString title = typed.isEmpty() ? generatedTitle(_type, _categoryId, state.overview->categories) : typed;
    const QString note = _note->text().trimmed();
    // Set before the event is sent, so that onState() recognises the outcome however soon it
    // arrives.
    _submitting = true;
    if (!_transaction) {
        BudgetTransactionInput input;
        input.type = _type;
        input.title = title;
        input.amount = *amount;
        input.accountId = *_accountId;
        // A transfer carries a target and no category, the other types the reverse; the unused
        // side is sent empty.
        input.toAccountId = transfer ? _targetId : std::nullopt;
        input.categoryId = transfer ? std::nullopt : _categoryId;
        input.occurredAt = _date;
        input.note = note;
        _bloc->add(BudgetTransactionCreated{input});
        return;
    }
    BudgetTransaction::Changes changes;
    changes.type = _type;
    changes.title = title;
    changes.amount = *amount;
    changes.accountId = _accountId;
    changes.occurredAt = _date;
    changes.note = note;
    // The side that no longer applies is cleared explicitly: turning a stored expense into a
    // transfer drops its category and sets the target.
    if (transfer) {
        changes.clearCategory = true;
        changes.toAccountId = _targetId;
    } else {
        changes.clearToAccount = true;
        changes.categoryId = _categoryId;
    }
    _bloc->add(BudgetTransactionUpdated{_transaction->copyWith(changes)});
}

QCoro::Task<void> BudgetTransactionPage::confirmDelete()
{
    // Nothing happens for a transaction not yet stored or while a save or delete is pending, so a
    // second event cannot overlap the first.
    if (!_transaction || _submitting)
        co_return;
    const QPointer<BudgetTransactionPage> self(this);
    QCoro::Task<bool> asking = _actions.confirmDelete(this, *_transaction);
    const bool confirmed = co_await asking;
    // The page may have been destroyed while the question was open, so the guard is tested before
    // members are used again.
    if (!confirmed || !self)
        co_return;
    // From here the deletion follows the same path as a save: onState() closes the page on success
    // and shows the message on failure.
    _submitting = true;
    _bloc->add(BudgetTransactionDeleted{_transaction->id});
}

} // namespace vevuvi
