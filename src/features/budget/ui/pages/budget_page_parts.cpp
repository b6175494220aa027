/*
 * Holds the building blocks the budget pages and sheets share: styled texts, cards, badges, a page
 * frame, a sheet body and the wiring to the state machines. Saving from a sheet is the main flow:
 * sendAndWait marks the sheet busy, awaitAnswer listens to the machine, and an AnswerOf function
 * reads each new state as pending, accepted or refused. Acceptance closes the surrounding overlay
 * surface, and refusal shows its text in the sheet. Most builders return widgets without a parent,
 * which the layout or card they are put in takes over.
 */
#include "features/budget/ui/pages/budget_page_parts.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_deferred_busy_indicator.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/budget/presentation/budget_formatters.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi::budget_ui {

AppText *boldText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    // Starts from the role's full style and replaces the weight, so size and the rest still follow
    // the theme.
    AppTextStyle style = AppTextStyles::role(label, role);
    style.weight = 700;
    label->setTextStyle(style);
    label->setWordWrap(true);
    return label;
}

AppText *mutedText(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    label->setMuted(true);
    label->setWordWrap(true);
    return label;
}

AppText *moneyText(const QString &amountText, TypeRole role, bool bold)
{
    AppText *label = bold ? boldText(BudgetFormatters::isolated(amountText), role)
                          : new AppText(BudgetFormatters::isolated(amountText), role);
    // boldText switches wrapping on, so it is switched off after either branch; an amount must not
    // break across lines.
    label->setWordWrap(false);
    return label;
}

// Sets its own corner radius, unlike glassCard and surfaceCard, which keep the radius AppCard
// comes with.
AppCard *cardOf(QWidget *child, AppCardVariant variant, int padding)
{
    auto *card = new AppCard(child);
    card->setVariant(variant);
    card->setPadding(padding);
    card->setRadius(18);
    return card;
}

AppCard *glassCard(QWidget *content, int padding)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(padding);
    return card;
}

AppCard *surfaceCard(QWidget *content, int padding)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::surface);
    card->setPadding(padding);
    return card;
}

AppButton *tonalButton(const QString &label, std::function<void()> action)
{
    auto *button = new PrimaryButton(label, std::move(action));
    // The colours are looked up through the button itself, so it has to exist before they can be
    // set.
    button->setColors(primaryContainerColor(button), schemeOf(button).onPrimaryContainer);
    return button;
}

// Empties a layout for a rebuild, nested layouts included; the layout itself stays usable.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The widget is hidden and detached at once, so it is gone from the page and from
            // child lookups, but deleted later: the rebuild may have been started by a signal from
            // this very widget.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        // takeAt hands over ownership of the item. For a nested layout, item and layout are the
        // same object, so this frees it after its contents; for a widget it frees just the
        // wrapper.
        delete item;
    }
}

// Linear blend per channel: share 0 gives base and 1 gives tint. A channel of 0.2 blended towards
// 1.0 with share 0.25 becomes 0.4. The result is opaque whatever alpha the inputs have.
QColor mixed(const QColor &base, const QColor &tint, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    QColor out;
    out.setRgbF(float(mix(base.redF(), tint.redF())), float(mix(base.greenF(), tint.greenF())),
                float(mix(base.blueF(), tint.blueF())), 1.0f);
    return out;
}

IconBadge::IconBadge(const QString &iconName, int edge, double iconSize, QColor iconColor, QColor fill,
                     double cornerShare, QWidget *parent)
    : QWidget(parent), _fill(fill), _cornerShare(cornerShare)
{
    setFixedSize(edge, edge);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(iconName, iconSize, this);
    icon->setColor(iconColor);
    layout->addWidget(icon, 0, Qt::AlignCenter);
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    // The radius is a share of the edge, so badges of different sizes keep the same shape.
    painter.drawRoundedRect(QRectF(rect()), width() * _cornerShare, height() * _cornerShare);
}

// Draws the icon in the full colour on a faint fill of the same colour. A size of 40 gives an icon
// of 22 and a corner radius of 12.
QWidget *iconBadge(const QString &icon, const QColor &colour, int size)
{
    QColor fill = colour;
    fill.setAlphaF(0.14);
    return new IconBadge(icon, size, size * 0.55, colour, fill, 0.3);
}

QWidget *metricBox(const QString &label, const QString &value, const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(mutedText(label, TypeRole::labelMedium));
    auto *shown = moneyText(value, TypeRole::titleSmall);
    // The value label's name is derived from the box's name, so it can be found separately; an
    // unnamed box leaves it unnamed too.
    shown->setObjectName(objectName.isEmpty() ? QString() : objectName + u"Value"_s);
    column->addWidget(shown);
    return box;
}

QString plainAmount(qint64 amount, bool emptyForZero)
{
    // Lets an input field start blank instead of making the user delete a 0 first.
    if (amount == 0 && emptyForZero)
        return {};
    return BudgetFormatters::fieldAmount(amount);
}

void closeSurfaceOf(QWidget *content, std::any value)
{
    // Does nothing for null content or content outside an overlay surface, so callers need not
    // check where they are shown.
    if (OverlaySurface *surface = content ? OverlaySurface::of(content) : nullptr)
        surface->close(std::move(value));
}

// Recovers the concrete machine from its port. The cast succeeds just for a port that is a
// BudgetPortOver of these types; a null port or another implementation gives null, which the page
// factories answer with no page.
std::shared_ptr<BudgetBloc> machineOf(const std::shared_ptr<BudgetBlocPort> &port)
{
    const auto over = std::dynamic_pointer_cast<BudgetPortOver<BudgetBlocPort, BudgetBloc>>(port);
    return over ? over->machine() : nullptr;
}

std::shared_ptr<FinancialGoalBloc> machineOf(const std::shared_ptr<FinancialGoalBlocPort> &port)
{
    const auto over = std::dynamic_pointer_cast<BudgetPortOver<FinancialGoalBlocPort, FinancialGoalBloc>>(port);
    return over ? over->machine() : nullptr;
}

std::shared_ptr<BudgetReportBloc> machineOf(const std::shared_ptr<BudgetReportBlocPort> &port)
{
    const auto over = std::dynamic_pointer_cast<BudgetPortOver<BudgetReportBlocPort, BudgetReportBloc>>(port);
    return over ? over->machine() : nullptr;
}

// Meant to be called on each state change: it shows a message once, however often the same state
// comes back.
void MessageRelay::follow(const QWidget *context, const std::optional<QString> &message,
                          std::chrono::milliseconds duration)
{
    const bool fresh = message && message != _last;
    // Remembered even when empty. For the sequence A, A, none, A the message shows twice, since
    // the gap makes the last A new again.
    _last = message;
    if (!fresh || message->trimmed().isEmpty())
        return;
    AppFeedback::dismiss();
    // The number rises with each message, so a repeated text still differs from the one before.
    AppFeedbackMessenger::of(context).showSnackBar(
        {.text = *message, .duration = duration, .messageNumber = ++_number});
}

// Calls done once, at the first change for which answer gives a value. Tied to context, so the
// callback cannot run after that object is destroyed. A state already present is not examined; a
// change has to arrive.
void awaitAnswer(QObject *context, StateMachineBase *machine, AnswerOf answer,
                 std::function<void(std::optional<QString>)> done)
{
    // Held by a shared pointer because the lambda needs the connection to end it, yet the handle
    // exists only after connect returns.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(machine, &StateMachineBase::changed, context,
                                   [connection, answer = std::move(answer), done = std::move(done)] {
                                       const std::optional<QString> answered = answer();
                                       if (!answered)
                                           return;
                                       // Disconnected before done runs, so a further change caused
                                       // by done cannot deliver a second answer.
                                       QObject::disconnect(*connection);
                                       // An empty string stands for acceptance and is passed on as
                                       // no refusal; other text is the reason for one.
                                       done(answered->isEmpty() ? std::nullopt : answered);
                                   });
}

AnswerOf budgetAnswer(const std::shared_ptr<BudgetBloc> &machine)
{
    // Holds the machine weakly, so a waiting sheet does not keep it alive; once it is gone the
    // answer stays pending.
    return [weak = std::weak_ptr<BudgetBloc>(machine)]() -> std::optional<QString> {
        const auto m = weak.lock();
        if (!m)
            return std::nullopt;
        const BudgetState &state = m->state();
        if (state.status == BudgetStatus::failure)
            return state.message.value_or(u"عملیات مالی انجام نشد."_s);
        // Ready counts as done only together with a message. A ready state without one, or any
        // other status, leaves the sheet waiting.
        if (state.status == BudgetStatus::ready && state.message)
            return QString();
        return std::nullopt;
    };
}

AnswerOf goalAnswer(const std::shared_ptr<FinancialGoalBloc> &machine)
{
    // Same three answers as budgetAnswer, read from the goal machine's state with its own fallback
    // text.
    return [weak = std::weak_ptr<FinancialGoalBloc>(machine)]() -> std::optional<QString> {
        const auto m = weak.lock();
        if (!m)
            return std::nullopt;
        const FinancialGoalState &state = m->state();
        if (state.status == FinancialGoalStatus::failure)
            return state.message.value_or(u"عملیات هدف مالی انجام نشد."_s);
        if (state.status == FinancialGoalStatus::ready && state.message)
            return QString();
        return std::nullopt;
    };
}

SheetBody::SheetBody(const QString &objectName)
{
    setObjectName(objectName);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Fields get a layout of their own, so those added later still sit above the error line.
    _fields = new QVBoxLayout;
    _fields->setSpacing(12);
    column->addLayout(_fields);
    _error = new AppText(QString(), TypeRole::bodySmall);
    _error->setObjectName(u"budgetSheetError"_s);
    _error->setWordWrap(true);
    _error->setColor(schemeOf(this).error);
    _error->hide();
    column->addWidget(_error);
}

void SheetBody::addSaveButton(AppButton *button)
{
    _save = button;
    // Appended to the outer column, which places the button below the error text. A sheet without
    // a save button also works, as its uses check for null.
    layout()->addWidget(button);
}

QString SheetBody::shownError() const
{
    // isHidden reports the label's own flag, so this is right even while the sheet as a whole is
    // not on screen.
    return _error->isHidden() ? QString() : _error->text();
}

void SheetBody::showError(const QString &message)
{
    _error->setText(message);
    _error->show();
    // A long sheet scrolls its message into view.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            // Delayed to the next event loop turn, when the layout has made room for the label
            // just shown. The QPointer covers a sheet closed in the meantime.
            QTimer::singleShot(0, scroll, [scroll, error = QPointer<AppText>(_error)] {
                if (error)
                    scroll->ensureWidgetVisible(error, 0, 24);
            });
            // Stops at the nearest scroll area; outer ones are left alone.
            break;
        }
    }
}

void SheetBody::clearError()
{
    _error->setText(QString());
    _error->hide();
}

void SheetBody::sendAndWait(StateMachineBase *machine, AnswerOf answer, const std::function<void()> &send)
{
    // A second press while an answer is pending is ignored, so nothing is sent twice.
    if (_waiting)
        return;
    clearError();
    _waiting = true;
    if (_save)
        _save->setLoading(true);
    // Listening starts before send is called; a machine that changes state within send would
    // otherwise answer unheard.
    awaitAnswer(this, machine, std::move(answer), [this](std::optional<QString> refusal) {
        // Busy state is cleared before the result is handled, so after a refusal the user can
        // correct the entry and save again.
        _waiting = false;
        if (_save)
            _save->setLoading(false);
        if (refusal)
            showError(*refusal);
        else
            closeSurfaceOf(this, true);
    });
    send();
}

AmountField amountField(const QString &label, const QString &initial, const QString &objectName)
{
    AmountField result;
    result.field = new AppTextField(initial);
    result.field->setObjectName(objectName);
    result.field->setLabel(label);
    // Digits are typed left to right even though the surrounding interface is Persian.
    result.field->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    // A hint for on-screen keyboards and no validation; the text still has to be parsed.
    result.field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return result;
}

// Stacks three pages: busy, error and content. Busy is added first, and a QStackedWidget shows its
// first page, so a new frame starts out busy.
BudgetPageFrame::BudgetPageFrame(QWidget *topBar, QWidget *errorView, int maxWidth)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (topBar)
        layout->addWidget(topBar);
    _stack = new QStackedWidget;
    _busy = new QWidget;
    _busy->setObjectName(u"budgetPageBusy"_s);
    auto *busyLayout = new QVBoxLayout(_busy);
    busyLayout->addWidget(new AppDeferredBusyIndicator, 0, Qt::AlignCenter);
    _stack->addWidget(_busy);
    // Without an error view an empty widget takes its place, so showError always has a page to
    // switch to.
    _error = errorView ? errorView : new QWidget;
    _stack->addWidget(_error);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 12, 16, 96);
    // Uses the same 96 as the bottom margin above; the two belong together.
    AppFeedbackHost::keepBottomClear(centre, 96);
    auto *column = new QWidget;
    column->setObjectName(u"budgetPageContent"_s);
    column->setMaximumWidth(maxWidth);
    _content = new QVBoxLayout(column);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(12);
    // Top alignment keeps short content at the top instead of stretching it over the page height.
    centre->addWidget(column, 1, Qt::AlignTop);
    _scroll = makeScrollColumn(holder, ScrollColumnBackground::transparent);
    // The scroll area sits inside one more page so that setPullToRefresh can insert its widget
    // above it.
    _contentPage = new QWidget;
    _contentPageLayout = new QVBoxLayout(_contentPage);
    _contentPageLayout->setContentsMargins(0, 0, 0, 0);
    _contentPageLayout->setSpacing(0);
    _contentPageLayout->addWidget(_scroll, 1);
    _stack->addWidget(_contentPage);
    layout->addWidget(_stack, 1);
}

AppPullToRefresh *BudgetPageFrame::setPullToRefresh(std::function<QCoro::Task<void>()> refresh)
{
    // Created on the first call. Later calls return the same widget, and their refresh function is
    // not used.
    if (!_pull) {
        _pull = new AppPullToRefresh(_scroll, std::move(refresh));
        _contentPageLayout->insertWidget(0, _pull);
    }
    return _pull;
}

void BudgetPageFrame::showBusy()
{
    _stack->setCurrentWidget(_busy);
}

void BudgetPageFrame::showError()
{
    _stack->setCurrentWidget(_error);
}

void BudgetPageFrame::showContent()
{
    _stack->setCurrentWidget(_contentPage);
}

bool BudgetPageFrame::showsContent() const
{
    // Asks which page is selected, not whether it is visible, so it holds before the frame is on
    // screen.
    return _stack->currentWidget() == _contentPage;
}

bool BudgetPageFrame::showsBusy() const
{
    return _stack->currentWidget() == _busy;
}

void BudgetPageFrame::clearContent()
{
    // Empties just the content column; the scroll area and the pull widget stay in place.
    clearLayout(_content);
}

// Shows the month it is given and holds no state: the buttons merely report -1 or 1 through step,
// and the caller has to supply a selector for the new month.
QWidget *monthSelector(const DateTime &month, std::function<void(int)> step, const QString &subtitle,
                       MonthSelectorLook look)
{
    auto *box = new QWidget;
    box->setObjectName(u"budgetMonthSelector"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *previous = new AppIconButton(
        AppDirectionalIcon::resolve(box, AppDirectionalIconKind::previous, AppDirectionalIconStyle::chevron),
        u"ماه قبل"_s, [step] { step(-1); });
    previous->setObjectName(u"budgetPreviousMonth"_s);
    row->addWidget(previous);
    auto *names = new QVBoxLayout;
    names->setSpacing(look.spacing);
    auto *title = boldText(DateFormatter::formatMonthYear(month), TypeRole::titleMedium);
    title->setObjectName(u"budgetMonthTitle"_s);
    title->setAlignment(Qt::AlignHCenter);
    names->addWidget(title);
    // An empty subtitle adds no label, so no blank line or extra spacing appears under the title.
    if (!subtitle.isEmpty()) {
        auto *small = mutedText(subtitle, look.subtitleRole);
        small->setAlignment(Qt::AlignHCenter);
        names->addWidget(small);
    }
    // The stretch gives the names all the room between the two buttons, which keeps these at the
    // edges.
    row->addLayout(names, 1);
    auto *next = new AppIconButton(
        AppDirectionalIcon::resolve(box, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
        u"ماه بعد"_s, [step] { step(1); });
    next->setObjectName(u"budgetNextMonth"_s);
    row->addWidget(next);
    return box;
}

} // namespace vevuvi::budget_ui
