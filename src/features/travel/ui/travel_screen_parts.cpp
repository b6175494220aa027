/*
 * Supplies the shared pieces of the travel screens: icon and label lookups, page framing, small
 * painted widgets and layout builders. A page is framed first and then attached to its state
 * machine, after which each change redraws the page and then reports any new message. The message
 * tracker remembers what it last saw, which keeps an unchanged text from being shown twice. The
 * builders return widgets without a parent, so the caller has to place them in a layout or another
 * owner. The painted widgets keep only their settings and look up theme colours while painting.
 */
#include "features/travel/ui/travel_screen_parts.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi::travel_screens {

// The switch has no default, so a compiler with enum warnings can point out a category that was
// not handled. The other case, and a value outside the enum, fall through to the final return. The
// icon lookups below work the same way.
QString checklistCategoryLabel(TravelChecklistCategory category)
{
    switch (category) {
    case TravelChecklistCategory::essential:
        return u"ضروری"_s;
    case TravelChecklistCategory::documents:
        return u"مدارک"_s;
    case TravelChecklistCategory::clothing:
        return u"لباس"_s;
    case TravelChecklistCategory::hygiene:
        return u"بهداشتی"_s;
    case TravelChecklistCategory::medicine:
        return u"دارو"_s;
    case TravelChecklistCategory::electronics:
        return u"دیجیتال"_s;
    case TravelChecklistCategory::other:
        break;
    }
    return u"سایر"_s;
}

QString checklistCategoryIcon(TravelChecklistCategory category)
{
    switch (category) {
    case TravelChecklistCategory::essential:
        return u"star_outline_rounded"_s;
    case TravelChecklistCategory::documents:
        return u"badge_outlined"_s;
    case TravelChecklistCategory::clothing:
        return u"checkroom_rounded"_s;
    case TravelChecklistCategory::hygiene:
        return u"sanitizer_outlined"_s;
    case TravelChecklistCategory::medicine:
        return u"medication_outlined"_s;
    case TravelChecklistCategory::electronics:
        return u"devices_rounded"_s;
    case TravelChecklistCategory::other:
        break;
    }
    return u"category_outlined"_s;
}

QString expenseCategoryIcon(TravelExpenseCategory category)
{
    switch (category) {
    case TravelExpenseCategory::transport:
        return u"directions_car_outlined"_s;
    case TravelExpenseCategory::stay:
        return u"hotel_outlined"_s;
    case TravelExpenseCategory::food:
        return u"restaurant_outlined"_s;
    case TravelExpenseCategory::activity:
        return u"local_activity_outlined"_s;
    case TravelExpenseCategory::shopping:
        return u"shopping_bag_outlined"_s;
    case TravelExpenseCategory::other:
        break;
    }
    return u"receipt_long_outlined"_s;
}

QString reservationTypeIcon(TravelReservationType type)
{
    switch (type) {
    case TravelReservationType::flight:
        return u"flight_takeoff_rounded"_s;
    case TravelReservationType::train:
        return u"train_rounded"_s;
    case TravelReservationType::bus:
        return u"directions_bus_rounded"_s;
    case TravelReservationType::hotel:
        return u"bed_rounded"_s;
    case TravelReservationType::car:
        return u"directions_car_rounded"_s;
    case TravelReservationType::activity:
        return u"local_activity_rounded"_s;
    case TravelReservationType::other:
        break;
    }
    return u"confirmation_number_rounded"_s;
}

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. It repeats the categories of the switches above by hand: a new category must be added here
// too, and the compiler will not notice if it is missing. The two lists below follow the same
// rule.
const QList<TravelChecklistCategory> &checklistCategories()
{
    static const QList<TravelChecklistCategory> all{
        TravelChecklistCategory::essential, TravelChecklistCategory::documents, TravelChecklistCategory::clothing,
        TravelChecklistCategory::hygiene,   TravelChecklistCategory::medicine,  TravelChecklistCategory::electronics,
        TravelChecklistCategory::other};
    return all;
}

const QList<TravelExpenseCategory> &expenseCategories()
{
    static const QList<TravelExpenseCategory> all{TravelExpenseCategory::transport, TravelExpenseCategory::stay,
                                                  TravelExpenseCategory::food,      TravelExpenseCategory::activity,
                                                  TravelExpenseCategory::shopping,  TravelExpenseCategory::other};
    return all;
}

const QList<TravelReservationType> &reservationTypes()
{
    static const QList<TravelReservationType> all{TravelReservationType::flight, TravelReservationType::train,
                                                  TravelReservationType::bus,    TravelReservationType::hotel,
                                                  TravelReservationType::car,    TravelReservationType::activity,
                                                  TravelReservationType::other};
    return all;
}

// Loading and saving both count as busy; a failure does not, so controls tied to this become
// usable again after an error.
bool isBusy(const TravelState &state)
{
    return state.status == TravelViewStatus::loading || state.status == TravelViewStatus::saving;
}

// A null clock falls back to the system time, while a supplied clock lets the caller decide what
// now is.
DateTime nowFrom(const std::shared_ptr<ClockService> &clock)
{
    return clock ? clock->now() : DateTime::now();
}

// Title and message are taken by value so they stay alive in the coroutine while the dialog is
// open.
QCoro::Task<bool> confirmDelete(QWidget *context, QString title, QString message)
{
    co_return co_await ConfirmationDialog::show(context, title, message, u"حذف"_s, u"انصراف"_s);
}

QCoro::Task<bool> confirmWith(const Confirm &confirm, QWidget *context, QString title, QString message)
{
    // Copies the callable into the coroutine, because the reference may dangle once this function
    // suspends. An empty confirm selects confirmDelete.
    const Confirm ask = confirm ? confirm : Confirm(&confirmDelete);
    co_return co_await ask(context, std::move(title), std::move(message));
}

// Installs a new layout on the page, so the page must not have one already. The add button is
// placed as the scaffold's floating button and also returned, which lets the caller change its
// state later.
AppButton *frameScreen(QWidget *page, const QString &title, QWidget *body, const QString &addLabel,
                       const QString &addName, std::function<void()> onAdd)
{
    auto *add = new PrimaryButton(addLabel, std::move(onAdd));
    add->setObjectName(addName);
    add->setIconName(u"add_rounded"_s);
    // Keeps the floating button at its own width instead of spanning the page.
    add->setFullWidth(false);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(title);
    options.floatingButton = add;
    options.maxContentWidth = 1280;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold(body, options));
    return add;
}

// Connects a page to its machine. It does not call render itself, so the caller must draw the
// initial state. The tracker is captured by reference and must live as long as the connection.
// With a null machine nothing is connected or primed.
void followMachine(QWidget *page, TravelBlocPort *travel, StateMessages &messages, std::function<void()> render)
{
    if (!travel)
        return;
    // Records the current texts as already seen, so a message left over from before the page
    // opened is not shown on the first change.
    messages.prime(travel->state());
    const QPointer<QWidget> self(page);
    // Using the page as context object ends the connection when the page is destroyed.
    QObject::connect(travel, &StateMachineBase::changed, page, [self, travel, &messages, render = std::move(render)] {
        if (!self)
            return;
        // Rendering comes first, so the page already reflects the new state when the message
        // appears.
        render();
        messages.show(self, travel->state());
    });
}

Panel::Panel(Tone tone, double radius, QWidget *parent) : QWidget(parent), _tone(tone), _radius(radius) {}

void Panel::setTone(Tone tone)
{
    _tone = tone;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the one-pixel border on pixel centres. In a 100 pixel wide panel
    // the path runs from 0.5 to 99.5, so the stroke covers 0 to 100 and is not clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    const AppColorScheme &scheme = schemeOf(this);
    const DideroZeduPalette calm = DideroZeduPalette::of(this);
    // These are the surface tone's colours and the starting point for the others. Glass and
    // warning replace both, while accent changes the fill and keeps this border.
    QColor fill = scheme.surfaceContainerLow.value_or(scheme.surface);
    QColor border = withOpacity(scheme.outlineVariant, 0.5);
    switch (_tone) {
    case Tone::glass:
        fill = withOpacity(calm.glassFill, 0.78);
        border = withOpacity(calm.glassTint, 0.6);
        break;
    case Tone::accent:
        fill = lerpColor(fill, primaryContainerColor(this), 0.45);
        break;
    case Tone::warning:
        fill = lerpColor(fill, calm.warning, 0.14);
        border = withOpacity(calm.warning, 0.45);
        break;
    case Tone::surface:
        break;
    }
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
}

// Covers its parent with a faint shade and starts hidden. The parent is dereferenced here, so it
// must not be null.
DimLayer::DimLayer(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"travelDimLayer"_s);
    // Lets clicks pass to the widgets below: the layer only dims, and blocking input is left to
    // whoever shows it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

bool DimLayer::eventFilter(QObject *watched, QEvent *event)
{
    // A resize would leave the layer at its old size, and a child added later would be stacked
    // above it, so both events refit and raise it. The event is then passed on, not consumed.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void DimLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An alpha of 13 out of 255 is about five percent black.
    painter.fillRect(rect(), QColor(0, 0, 0, 13));
}

IconBadge::IconBadge(const QString &icon, int side, double iconSize, bool round, QWidget *parent)
    : QWidget(parent), _icon(icon), _iconSize(iconSize), _round(round)
{
    setFixedSize(side, side);
}

void IconBadge::setIcon(const QString &icon)
{
    _icon = icon;
    update();
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(schemeOf(this).primary, 0.12));
    if (_round)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, box.width() * 0.3, box.width() * 0.3);
    // Centres the glyph in the badge: with a side of 40 and an icon size of 20 it starts at 10,
    // 10.
    const QRectF glyph(box.center().x() - _iconSize / 2, box.center().y() - _iconSize / 2, _iconSize, _iconSize);
    AppIcons::paint(painter, glyph, _icon, schemeOf(this).primary);
}

ItemMenuButton::ItemMenuButton(const QString &tooltip, std::function<void(const QString &)> onChoose, QWidget *parent)
    : QWidget(parent), _onChoose(std::move(onChoose))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QPointer<ItemMenuButton> self(this);
    _button = new AppIconButton(u"more_vert_rounded"_s, tooltip, [self] {
        if (!self)
            return;
        // A new menu is built for each press, so its icons use the current theme colours. It
        // deletes itself on closing, which keeps menus from piling up under this widget.
        auto *menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *edit = menu->addAction(AppIcons::icon(u"edit_rounded"_s, schemeOf(self).onSurface, 20), u"ویرایش"_s);
        QAction *remove =
            menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(self).error, 20), u"حذف"_s);
        QObject::connect(edit, &QAction::triggered, self, [self] {
            if (self)
                self->choose(u"edit"_s);
        });
        QObject::connect(remove, &QAction::triggered, self, [self] {
            if (self)
                self->choose(u"delete"_s);
        });
        // popup returns at once, unlike exec, so the choice arrives later through the triggered
        // signals. The menu opens at the button's lower left corner.
        menu->popup(self->_button->mapToGlobal(QPoint(0, self->_button->height())));
    });
    row->addWidget(_button);
}

// Both menu entries end here with the fixed keys edit or delete, which callers compare against
// instead of the translated labels. The enabled check matters because the widget can be disabled
// while its menu is still open.
void ItemMenuButton::choose(const QString &value)
{
    if (!isEnabled() || !_onChoose)
        return;
    _onChoose(value);
}

QStringList ItemMenuButton::labels() const
{
    // Repeats the menu texts in menu order; a change to one must be made in the other.
    return {u"ویرایش"_s, u"حذف"_s};
}

// Returns the text to show for this state, or nothing. Each call also records the state, so a
// second call with the same state gives nothing. If "saved" is followed by a state without a
// message and then by "saved" again, the text is returned both times, because the empty state in
// between was recorded as a change.
std::optional<QString> StateMessages::next(const TravelState &state)
{
    // The comparison has to run before the fields are overwritten below. An unprimed tracker
    // treats its first state as changed.
    const bool changed = !_primed || state.message != _message || state.errorMessage != _error;
    const bool errorChanged = !_primed || state.errorMessage != _error;
    _primed = true;
    _message = state.message;
    _error = state.errorMessage;
    // In this mode ordinary messages are ignored, and a change of message alone does not repeat an
    // error that is still present.
    if (_options.errorsOnly) {
        if (!errorChanged || !state.errorMessage)
            return std::nullopt;
        if (_options.failureOnly && state.status != TravelViewStatus::failure)
            return std::nullopt;
        return state.errorMessage;
    }
    if (!changed)
        return std::nullopt;
    // An error takes precedence over a message when the state carries both.
    const std::optional<QString> text = state.errorMessage ? state.errorMessage : state.message;
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

// Takes over the state's texts without reporting them, so next() reacts only to what differs from
// here on.
void StateMessages::prime(const TravelState &state)
{
    _primed = true;
    _message = state.message;
    _error = state.errorMessage;
}

void StateMessages::show(QWidget *context, const TravelState &state)
{
    const std::optional<QString> text = next(state);
    if (!text)
        return;
    // Removes the feedback on screen first, so the new text replaces it.
    if (_options.dismissFirst)
        AppFeedback::dismiss();
    AppFeedbackMessenger::of(context).showSnackBar({.text = *text, .duration = _options.duration});
}

// A tap only calls onTap and does not flip the mark; the owner changes it through setCompleted,
// for instance after the state has changed.
CompletionButton::CompletionButton(bool completed, double size, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(u"انجام شد"_s);
    _indicator = new AppCompletionIndicator(completed, AppCompletionIndicator::Options{.size = size}, this);
    // The indicator covers most of the button, so without this it could take the clicks meant for
    // the button.
    _indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Leaves two pixels on each side of the indicator. A size of 24 gives a 28 pixel button, and a
    // fraction is cut off, so 24.6 gives the same.
    setFixedSize(int(size) + 4, int(size) + 4);
    _indicator->setGeometry(2, 2, int(size), int(size));
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

bool CompletionButton::isCompleted() const
{
    // The indicator holds the only copy of the completed flag, so the two cannot disagree.
    return _indicator->isCompleted();
}

void CompletionButton::setCompleted(bool completed)
{
    _indicator->setCompleted(completed);
    update();
}

void CompletionButton::setIdleIcon(const QString &icon, double size)
{
    _idleIcon = icon;
    _idleSize = size;
    update();
}

QSize CompletionButton::sizeHint() const
{
    return size();
}

// Draws just the idle icon, and only while the item is not completed; the indicator is a child
// widget and paints itself over it.
void CompletionButton::paintEvent(QPaintEvent *)
{
    if (_idleIcon.isEmpty() || isCompleted())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    AppIcons::paint(painter, QRectF(centre.x() - _idleSize / 2, centre.y() - _idleSize / 2, _idleSize, _idleSize),
                    _idleIcon, mutedColor(this));
}

// The row takes ownership of the toggle through its layout. An empty icon name leaves out the icon
// and its spacing.
QWidget *switchRow(const QString &title, const QString &subtitle, AppSwitch *toggle, const QString &icon)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    if (!icon.isEmpty()) {
        auto *view = new AppIconView(icon, 22);
        view->setColor(schemeOf(row).primary);
        line->addWidget(view, 0, Qt::AlignVCenter);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(appBoldText(title, TypeRole::bodyLarge));
    auto *sub = appWrappedText(subtitle, TypeRole::bodySmall);
    sub->setMuted(true);
    texts->addWidget(sub);
    // The stretch gives the texts the spare width and pushes the toggle to the far end.
    line->addLayout(texts, 1);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

AppText *sectionTitle(const QString &text)
{
    return appBoldText(text, TypeRole::titleMedium);
}

QWidget *smallChip(const QString &icon, const QString &text)
{
    auto *holder = new Panel(Panel::Tone::accent, 12);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    auto *view = new AppIconView(icon, 14);
    view->setColor(schemeOf(holder).primary);
    row->addWidget(view);
    row->addWidget(new AppText(text, TypeRole::labelSmall));
    // Keeps the chip at the size of its content when a surrounding layout has room to spare.
    holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return holder;
}

QWidget *startRow(const QList<QWidget *> &widgets, int spacing)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    // The trailing stretch takes the spare width, so the widgets stay together at the start of the
    // row, which is the right side in a right-to-left layout.
    row->addStretch(1);
    return holder;
}

QScrollArea *plainScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    // Lets the content follow the width of the viewport instead of staying at its initial size.
    // The scroll area becomes the owner of the content.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

// Limits the content to maxWidth on wide windows. With a 1000 pixel viewport the side margins
// leave 968, so a limit of 720 applies; a 400 pixel viewport leaves 368 and the content fills it.
QScrollArea *centredScroll(QWidget *content, int maxWidth)
{
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 0, 16, 0);
    content->setMaximumWidth(maxWidth);
    // Aligning to the top keeps short content from being centred vertically.
    centre->addWidget(content, 1, Qt::AlignTop);
    return plainScroll(page);
}

QWidget *loadingView()
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->addWidget(new AppProgressRing(32, 3), 0, Qt::AlignCenter);
    return holder;
}

void strikeThrough(AppText *text)
{
    // Starts from the effective style, so size and weight survive and only the strike-out is
    // added.
    AppTextStyle style = text->effectiveStyle();
    style.strikeOut = true;
    // Drops the colour copied along with that style, so it is not fixed on the text as an explicit
    // choice.
    style.color.reset();
    text->setTextStyle(style);
    text->setMuted(true);
}

// A maxLines of 1 turns wrapping off, 3 wraps up to three lines, and 0 wraps without setting a
// limit.
AppText *mutedLine(const QString &text, int maxLines)
{
    auto *line = new AppText(text, TypeRole::bodySmall);
    line->setMuted(true);
    line->setWordWrap(maxLines != 1);
    if (maxLines > 0)
        line->setMaxLines(maxLines);
    return line;
}

} // namespace vevuvi::travel_screens
