/*
 * Shows the tasks shared with a partner, and those the partner lets the user see, as one of three
 * stacked pages: a spinner, an info card or the lists. The cubit's state is the single source: a
 * cubit change, another scope or filter, or an edit of the search text leads to render(), which
 * picks the page and builds the cards anew. Cards keep their own copy of the task and report taps
 * through callbacks that the surface fills in. Those callbacks open the editor sheet or start a
 * cubit call, whose result comes back as the next state change. Widgets further down can find the
 * cubit through a holder object attached to the surface.
 */
#include "features/tasks/ui/partner/task_partner_surface.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/partner/task_partner_helpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Sets the chip order. renderLists() matches chip i with entry i, so both must keep the same
// length and order.
constexpr PartnerTaskTimeFilter timeFilters[] = {PartnerTaskTimeFilter::all, PartnerTaskTimeFilter::today,
                                                 PartnerTaskTimeFilter::week, PartnerTaskTimeFilter::unscheduled,
                                                 PartnerTaskTimeFilter::completed};
// Gives the info page and the empty-list notes the same card look; the returned card still has to
// be added to a layout by the caller.
QWidget *wrapInCard(QWidget *content, AppCardVariant variant, QWidget *parent)
{
    auto *card = new AppCard(content, parent);
    card->setVariant(variant);
    card->setPadding(14);
    card->setRadius(18);
    return card;
}

// A pill with a small icon and a short bold label.
class TinyBadge : public QWidget {
public:
    TinyBadge(const QString &icon, const QString &label, QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"tiny-badge"_s);
        setAccessibleName(label);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 2, 8, 2);
        row->setSpacing(4);
        auto *glyph = new AppIconView(icon, 14, this);
        // Icon and text colours are read once, from the parent's theme at construction, while
        // paintEvent() reads the background anew on each paint.
        glyph->setColor(AppTheme::of(parent).colorScheme.onSecondaryContainer);
        auto *text = task_partner_helpers::styledText(label, TypeRole::labelSmall, this, true);
        text->setColor(AppTheme::of(parent).colorScheme.onSecondaryContainer);
        text->setWordWrap(false);
        row->addWidget(glyph);
        row->addWidget(text);
        // A fixed policy keeps the pill at its size hint, so spare room in a row goes to its
        // neighbours.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::of(this).colorScheme.secondaryContainer);
        // A radius of half the height makes the ends full half circles: a badge 20 px high gets a
        // radius of 10.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

// The round done-check as a button.
class CompleteButton : public QAbstractButton {
public:
    CompleteButton(bool completed, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(u"shared-task-complete"_s);
        const QString tip = completed ? u"انجام شده"_s : u"انجام کار مشترک"_s;
        setToolTip(tip);
        setAccessibleName(tip);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 36);
        auto *indicator = new AppCompletionIndicator(completed, AppCompletionIndicator::Options{.size = 24}, this);
        // The indicator covers the middle of the button and would otherwise take the clicks meant
        // for it.
        indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centres the 24 px indicator in the 36 px button: (36 - 24) / 2 leaves 6 px on each side.
        indicator->setGeometry(6, 6, 24, 24);
    }

protected:
    // QAbstractButton leaves this method pure virtual, so it must exist; the picture comes
    // entirely from the child indicator.
    void paintEvent(QPaintEvent *) override {}
};

// The options menu of a card: a small panel next to its button.
class CardMenu : public QWidget {
public:
    explicit CardMenu(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(u"shared-task-menu"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        column->setSpacing(0);
        // The first text is what the user reads, the second is the key that showMenu() compares.
        // Changing a key means changing it there too.
        for (const auto &[label, value] : {std::pair{u"ویرایش"_s, u"edit"_s}, std::pair{u"حذف"_s, u"delete"_s}}) {
            auto *button = new AppTextButton(
                label,
                [this, value = value] {
                    // Hands the key back as a QString inside std::any. showMenu() casts to exactly
                    // that type, so another string type would be taken for a dismissed menu.
                    if (OverlaySurface *surface = OverlaySurface::of(this))
                        surface->close(std::any(value));
                },
                this);
            column->addWidget(button);
        }
    }
    // The width is fixed at 160 px, and the height follows the buttons in the layout. The
    // placement code in showMenu() relies on this hint.
    QSize sizeHint() const override { return {160, QWidget::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surface);
        // The half-pixel inset centres the 1 px outline on whole pixels; without it half of the
        // line would fall outside the widget and be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

namespace {

// Ties a shared cubit to a widget as a child object. Qt deletes the child with its parent, which
// also releases this reference to the cubit. The class has no Q_OBJECT macro, so it is looked up
// with dynamic_cast and not with qobject_cast.
class CubitHolder : public QObject {
public:
    CubitHolder(std::shared_ptr<TaskPartnerCubit> cubit, QObject *parent) : QObject(parent), cubit(std::move(cubit))
    {
        setObjectName(u"task-partner-cubit-scope"_s);
    }
    std::shared_ptr<TaskPartnerCubit> cubit;
};

} // namespace

// Replaces the cubit in a holder that is already there, so repeated calls leave one holder per
// widget. Code that fetched the earlier cubit keeps that one until it calls of() again.
void TaskPartnerCubitScope::attach(QWidget *widget, std::shared_ptr<TaskPartnerCubit> cubit)
{
    for (QObject *child : widget->children()) {
        if (auto *holder = dynamic_cast<CubitHolder *>(child)) {
            holder->cubit = std::move(cubit);
            return;
        }
    }
    new CubitHolder(std::move(cubit), widget);
}

// Walks from the widget up through its parents and returns the cubit of the first holder found, so
// an inner scope hides an outer one. A holder with a null cubit also ends the search. The result
// is null when no holder exists or the widget is null.
std::shared_ptr<TaskPartnerCubit> TaskPartnerCubitScope::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        for (QObject *child : w->children()) {
            if (auto *holder = dynamic_cast<CubitHolder *>(child))
                return holder->cubit;
        }
    }
    return nullptr;
}

// --- cards ------------------------------------------------------------------------------------

TaskPartnerSharedTaskCard::TaskPartnerSharedTaskCard(PartnerSharedTask task, QString detailLine, Actions actions,
                                                     QWidget *parent)
    : QWidget(parent), _task(std::move(task)), _detail(std::move(detailLine)), _actions(std::move(actions))
{
    const bool completed = _task.status == PartnerSharedTaskStatus::completed;
    // A task still waiting for this user's answer gets accept and decline buttons, and its check
    // stays disabled until then.
    const bool waiting = PartnerTaskRules::awaitsMyAcceptance(_task);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _complete = new CompleteButton(completed, content);
    _complete->setEnabled(!completed && !waiting);
    // Callbacks are tested at the moment of the click, so a card may be built with some of them
    // empty; such a button then does nothing.
    connect(_complete, &QAbstractButton::clicked, this, [this] {
        if (_actions.complete)
            _actions.complete();
    });
    row->addWidget(_complete, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = task_partner_helpers::styledText(_task.title, TypeRole::titleSmall, content, true, completed);
    title->setObjectName(u"shared-task-title"_s);
    // One line only, so a long title can't push the card's height up and the badge stays beside
    // it.
    title->setWordWrap(false);
    title->setMaxLines(1);
    titleRow->addWidget(title);
    titleRow->addWidget(new TinyBadge(u"favorite_border_rounded"_s, u"مشترک"_s, content));
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    auto *detail = new AppText(_detail, TypeRole::bodySmall, content);
    detail->setMuted(true);
    column->addWidget(detail);
    if (waiting) {
        auto *answers = new QHBoxLayout;
        answers->setSpacing(8);
        _accept = new PrimaryButton(
            u"پذیرفتن"_s,
            [this] {
                if (_actions.accept)
                    _actions.accept();
            },
            content);
        _decline = new SecondaryButton(
            u"رد کردن"_s,
            [this] {
                if (_actions.decline)
                    _actions.decline();
            },
            content);
        _accept->setFullWidth(false);
        _decline->setFullWidth(false);
        answers->addWidget(_accept);
        answers->addWidget(_decline);
        answers->addStretch(1);
        column->addLayout(answers);
    }
    row->addLayout(column, 1);
    // Only the creator gets the options menu. On other cards _menu is not assigned here, which is
    // the case showMenu() checks first.
    if (_task.createdByMe) {
        auto *menu = new AppIconButton(QString(), u"گزینه‌های کار مشترک"_s, {}, content);
        menu->setGlyphText(u"⋮"_s, 700);
        menu->setObjectName(u"shared-task-options"_s);
        // The menu runs as a coroutine, so the tap returns at once and the choice is handled
        // later.
        menu->setOnTap([this] { spawnReported(showMenu()); });
        _menu = menu;
        row->addWidget(menu, 0, Qt::AlignTop);
    }
    auto *card = new AppCard(content, this);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(18);
    card->setSemanticsLabel(_task.title);
    card->setOnTap([this] { open(); });
    outer->addWidget(card);
}

// Shared by a tap on the card and the menu's edit entry, so both follow the same path.
void TaskPartnerSharedTaskCard::open()
{
    if (_actions.open)
        _actions.open();
}

// Opens the menu at the button, waits for it to close and then carries out the chosen entry.
QCoro::Task<void> TaskPartnerSharedTaskCard::showMenu()
{
    if (!_menu)
        co_return;
    // A cubit change can make the surface rebuild its list and delete this card while the menu is
    // open, hence the check after the await.
    QPointer<TaskPartnerSharedTaskCard> self(this);
    OverlayHost *host = OverlayHost::of(this);
    // The button's lower left corner in the host's coordinates. It is copied into the placement
    // function together with the width, so placing the panel again doesn't need the button to
    // exist.
    const QPoint anchor = _menu->mapTo(host, QPoint(0, _menu->height()));
    const int anchorWidth = _menu->width();
    OverlaySurfaceOptions options;
    // Fully transparent, so the page behind the menu isn't dimmed.
    options.barrierColor = QColor(0, 0, 0, 0);
    options.barrierLabel = u"بستن"_s;
    options.entranceDuration = 150ms;
    options.shadowBlur = 16;
    // Computes the panel's rectangle inside the given area. With a button at x = 300, 40 px wide,
    // and a 160 px panel, right-to-left starts at 300 + 40 - 160 = 180 and left-to-right at 300.
    options.placement = [anchor, anchorWidth](const QRect &area, QWidget *panel) {
        const QSize size = panel->sizeHint();
        // Opens below the button, towards the reading end (left under right-to-left).
        int x = anchor.x() + anchorWidth - size.width();
        if (panel->layoutDirection() == Qt::LeftToRight)
            x = anchor.x();
        // Keeps 8 px free at both sides. The inner max matters in narrow areas: std::clamp is
        // undefined when its upper limit lies below the lower one, so the limit never drops under
        // the left margin.
        x = std::clamp(x, area.left() + 8, std::max(area.left() + 8, area.right() - size.width() - 8));
        // Normally 4 px below the button, moved up when the panel would pass the bottom margin. If
        // it is too tall for the area, the top margin wins in the next line.
        int y = std::min(anchor.y() + 4, area.bottom() - size.height() - 8);
        return QRect(x, std::max(area.top() + 8, y), size.width(), size.height());
    };
    const std::any chosen = co_await host->open(new CardMenu, std::move(options));
    if (!self)
        co_return;
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so a menu closed without a QString ends here.
    const QString *value = std::any_cast<QString>(&chosen);
    if (!value)
        co_return;
    if (*value == u"edit"_s)
        self->open();
    else if (*value == u"delete"_s && self->_actions.remove)
        self->_actions.remove();
}

// Card for a task the user may only look at: it has no callbacks, no check and no menu, and the
// lock badge says so.
TaskPartnerReceivedTaskCard::TaskPartnerReceivedTaskCard(PartnerShareItem item, QString detailLine, QWidget *parent)
    : QWidget(parent), _item(std::move(item)), _detail(std::move(detailLine))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *tile = new AppIconView(u"visibility_outlined"_s, 20, content);
    tile->setColor(scheme.onSecondaryContainer);
    auto *square = new QWidget(content);
    square->setFixedSize(36, 36);
    square->setAutoFillBackground(false);
    square->setObjectName(u"received-task-tile"_s);
    // The id selector limits the style to this square; without it the child icon would take on the
    // background and rounded corners too.
    square->setStyleSheet(
        u"#received-task-tile { background: %1; border-radius: 10px; }"_s.arg(scheme.secondaryContainer.name()));
    // The icon moves into the square, so the geometry that follows counts from the square's
    // corner: (36 - 20) / 2 = 8 px on each side.
    tile->setParent(square);
    tile->setGeometry(8, 8, 20, 20);
    row->addWidget(square, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *title = task_partner_helpers::styledText(_item.title(), TypeRole::titleSmall, content, true);
    column->addWidget(title);
    auto *detail = new AppText(_detail, TypeRole::bodySmall, content);
    detail->setMuted(true);
    column->addWidget(detail);
    row->addLayout(column, 1);
    row->addWidget(new TinyBadge(u"lock_rounded"_s, u"فقط مشاهده"_s, content), 0, Qt::AlignTop);
    auto *card = new AppCard(content, this);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(12);
    card->setRadius(18);
    card->setSemanticsLabel(_item.title());
    outer->addWidget(card);
}

// --- the surface ------------------------------------------------------------------------------

TaskPartnerSurface::TaskPartnerSurface(std::shared_ptr<TaskPartnerCubit> cubit, TaskOwnershipScope scope,
                                       std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _cubit(std::move(cubit)),
      _scope(scope),
      _clock(clock ? std::move(clock) : SystemClockService::shared())
{
    setObjectName(u"task-partner-surface"_s);
    // Lets widgets below the surface find the cubit with TaskPartnerCubitScope::of(). A null cubit
    // is attached as well and makes that lookup return null.
    TaskPartnerCubitScope::attach(this, _cubit);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    outer->addWidget(_stack);

    _loading = new QWidget(_stack);
    auto *loadingColumn = new QVBoxLayout(_loading);
    loadingColumn->addWidget(new LoadingState(std::nullopt, LoadingStateType::spinner, 4, _loading));
    _loading->setObjectName(u"task-partner-loading"_s);
    _loading->setMinimumHeight(120);
    _stack->addWidget(_loading);

    // Starts empty; renderInfo() puts its card into this layout each time it runs.
    _infoPage = new QWidget(_stack);
    auto *infoColumn = new QVBoxLayout(_infoPage);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_infoPage);

    _listsPage = new QWidget(_stack);
    auto *lists = new QVBoxLayout(_listsPage);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    // Header texts and the button's action stay blank here, because they depend on the scope and
    // are filled in by the render methods.
    _headerTitle = task_partner_helpers::styledText(QString(), TypeRole::titleMedium, _listsPage, true);
    _headerSubtitle = new AppText(QString(), TypeRole::bodySmall, _listsPage);
    _headerSubtitle->setMuted(true);
    headerTexts->addWidget(_headerTitle);
    headerTexts->addWidget(_headerSubtitle);
    header->addLayout(headerTexts, 1);
    _headerAction = new SecondaryButton(u"کار مشترک"_s, {}, _listsPage);
    _headerAction->setIconName(u"add_rounded"_s);
    _headerAction->setFullWidth(false);
    header->addWidget(_headerAction, 0, Qt::AlignVCenter);
    lists->addLayout(header);
    _search = new AppTextField(QString(), _listsPage);
    _search->setObjectName(u"partner-task-search"_s);
    _search->setHint(u"جستجو در کارهای همراه"_s);
    _search->setPrefixIcon(u"search_rounded"_s);
    _search->setShowClearButton(true);
    // Each edit filters again from the current state. The field sits outside _list, so rebuilding
    // the cards doesn't destroy the input the user is typing in.
    _search->setOnChanged([this](const QString &) { render(); });
    lists->addWidget(_search);
    auto *chips = new WrappingRow(8, _listsPage);
    chips->setPackedAtStart(true);
    for (const PartnerTaskTimeFilter filter : timeFilters) {
        auto *chip = new AppSelectionChip(
            partnerTaskTimeFilterLabel(filter), filter == _filter, [this, filter](bool) { setTimeFilter(filter); },
            chips);
        chips->addWidget(chip);
        _chips << chip;
    }
    _chipRow = chips;
    lists->addWidget(chips);
    // Holds just the cards or the empty note. clearList() empties this layout completely, so
    // permanent widgets belong in the page's outer layout.
    _list = new QVBoxLayout;
    _list->setSpacing(10);
    lists->addLayout(_list);
    lists->addStretch(1);
    _stack->addWidget(_listsPage);

    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { render(); });
    // Draws the state the cubit already has, since the signal reports later changes only.
    render();
}

TaskPartnerSurface::~TaskPartnerSurface() = default;

DateTime TaskPartnerSurface::now() const
{
    return _clock->now();
}

// Moving to another scope starts fresh, with all times and no search text. Setting the current
// scope again returns early and keeps the user's filter and search.
void TaskPartnerSurface::setScope(TaskOwnershipScope scope)
{
    if (scope == _scope)
        return;
    _scope = scope;
    _filter = PartnerTaskTimeFilter::all;
    _search->setText(QString());
    render();
}

// Renders even when the filter stays the same, which puts the selected look back on a chip that
// was tapped while active.
void TaskPartnerSurface::setTimeFilter(PartnerTaskTimeFilter filter)
{
    _filter = filter;
    render();
}

QString TaskPartnerSurface::searchText() const
{
    return _search->text();
}

QLineEdit *TaskPartnerSurface::searchLine() const
{
    return _search->lineEdit();
}

// Names the page in front. The lists page is the fallback, so a further page in the stack would
// need its own test here.
QString TaskPartnerSurface::shownKind() const
{
    if (_stack->currentWidget() == _loading)
        return u"loading"_s;
    if (_stack->currentWidget() == _infoPage)
        return u"info"_s;
    return u"lists"_s;
}

// Reads the visible title from the info card or, on the lists page, from the empty note. Both give
// their labels the same object names, which makes one lookup enough. When cards are listed, _empty
// is null and the result is an empty string.
QString TaskPartnerSurface::infoTitle() const
{
    const QWidget *card = _stack->currentWidget() == _infoPage ? _info : _empty;
    if (!card)
        return {};
    const AppText *title = card->findChild<AppText *>(u"info-title"_s);
    return title ? title->text() : QString();
}

QString TaskPartnerSurface::infoBody() const
{
    const QWidget *card = _stack->currentWidget() == _infoPage ? _info : _empty;
    if (!card)
        return {};
    const AppText *body = card->findChild<AppText *>(u"info-body"_s);
    return body ? body->text() : QString();
}

// Answers only while the info page is in front, because _info still points to the last card after
// the surface has moved on to the lists.
AppButton *TaskPartnerSurface::infoButton() const
{
    return _stack->currentWidget() == _infoPage && _info ? _info->findChild<AppButton *>() : nullptr;
}

QString TaskPartnerSurface::headerTitle() const
{
    return _headerTitle->text();
}

QString TaskPartnerSurface::headerSubtitle() const
{
    return _headerSubtitle->text();
}

// isVisibleTo() asks whether the button would show once the surface does, so the answer is right
// even before the surface is on screen. On the other stacked pages it yields null.
AppButton *TaskPartnerSurface::headerAction() const
{
    return _headerAction->isVisibleTo(this) ? _headerAction : nullptr;
}

QList<AppSelectionChip *> TaskPartnerSurface::filterChips() const
{
    return _chips;
}

// The pointers hold until the next render, which drops these cards and schedules their deletion.
QList<TaskPartnerSharedTaskCard *> TaskPartnerSurface::sharedCards() const
{
    return _sharedCards;
}

QList<TaskPartnerReceivedTaskCard *> TaskPartnerSurface::receivedCards() const
{
    return _receivedCards;
}

// Replaces the info card and brings its page to the front. An empty button label means no button
// is made, and the action is then ignored.
void TaskPartnerSurface::renderInfo(const QString &icon, const QString &title, const QString &body,
                                    const QString &buttonLabel, std::function<void()> action)
{
    if (_info)
        delete _info;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(8);
    auto *glyph = new AppIconView(icon, 40, content);
    glyph->setColor(AppTheme::of(this).colorScheme.primary);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto *titleText = task_partner_helpers::styledText(title, TypeRole::titleMedium, content, true);
    // infoTitle() finds the text by this name, and infoBody() uses the one set below; the empty
    // notes repeat both.
    titleText->setObjectName(u"info-title"_s);
    titleText->setAlignment(Qt::AlignHCenter);
    column->addWidget(titleText);
    auto *bodyText = new AppText(body, TypeRole::bodyMedium, content);
    bodyText->setObjectName(u"info-body"_s);
    bodyText->setAlignment(Qt::AlignHCenter);
    bodyText->setMuted(true);
    column->addWidget(bodyText);
    if (!buttonLabel.isEmpty()) {
        auto *button = new PrimaryButton(buttonLabel, std::move(action), content);
        button->setFullWidth(false);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    _info = wrapInCard(content, AppCardVariant::surface, _infoPage);
    _infoPage->layout()->addWidget(_info);
    _stack->setCurrentWidget(_infoPage);
}

// Chooses the page by a chain of checks whose order matters. The first three cases apply only
// without a space, so once one is loaded, a reload or a failed request keeps the lists on screen
// instead of replacing them.
void TaskPartnerSurface::render()
{
    if (!_cubit) {
        renderInfo(
            u"favorite_border_rounded"_s, u"هنوز همراهی فعالی نداری"_s,
            u"بعد از اتصال همراه، کارهای مشترک و کارهای قابل مشاهده او همین‌جا می‌آیند."_s,
            {}, {});
        return;
    }
    const TaskPartnerState &state = _cubit->state();
    const bool hasSpace = state.space.has_value();
    if (!hasSpace && (state.status == TaskPartnerStatus::initial || state.status == TaskPartnerStatus::loading)) {
        _stack->setCurrentWidget(_loading);
        return;
    }
    if (!hasSpace && state.status == TaskPartnerStatus::failure) {
        // The retry action holds the cubit itself and not this surface, so it works without
        // touching the widget that showed the button.
        const std::shared_ptr<TaskPartnerCubit> cubit = _cubit;
        renderInfo(u"cloud_off_rounded"_s, u"کارهای همراه تازه نشد"_s,
                   state.errorMessage.value_or(u"اتصال را بررسی کن و دوباره تلاش کن."_s), u"تلاش دوباره"_s,
                   [cubit] { spawnReported(cubit->load(false)); });
        return;
    }
    // Neither loading nor failed and still no space: there is no active partner, and the text is
    // the same as without a cubit.
    if (!hasSpace) {
        renderInfo(
            u"favorite_border_rounded"_s, u"هنوز همراهی فعالی نداری"_s,
            u"بعد از اتصال همراه، کارهای مشترک و کارهای قابل مشاهده او همین‌جا می‌آیند."_s,
            {}, {});
        return;
    }
    // A paused partnership hides the lists and every action on them, even though the space is
    // loaded.
    if (state.isPaused()) {
        renderInfo(
            u"lock_rounded"_s, u"همراهی در مکث است"_s,
            u"کارهای قبلی حفظ می‌شوند؛ برای تغییرات جدید ابتدا همراهی را از تنظیمات همراه ادامه بده."_s,
            {}, {});
        return;
    }
    renderLists(state);
}

// Empties _list and forgets the widgets it held, so the getters can't return cards that are about
// to go.
void TaskPartnerSurface::clearList()
{
    // Later: a card may be the one whose button started this render.
    while (QLayoutItem *item = _list->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Taking an item out of a layout leaves its widget a visible child of the page. Hiding
            // it avoids old cards showing through the new ones until the deferred deletion runs.
            w->hide();
            w->deleteLater();
        }
        // takeAt() passes ownership of the item to the caller. Deleting it frees the layout entry
        // alone, not the widget.
        delete item;
    }
    _empty = nullptr;
    _sharedCards.clear();
    _receivedCards.clear();
}

void TaskPartnerSurface::renderLists(const TaskPartnerState &state)
{
    _stack->setCurrentWidget(_listsPage);
    clearList();
    // Runs on each render, because a filter can also change without a tap, as in setScope().
    for (int i = 0; i < _chips.size(); ++i)
        _chips[i]->setSelected(timeFilters[i] == _filter);
    if (_scope == TaskOwnershipScope::shared) {
        renderShared(state);
    } else if (_scope == TaskOwnershipScope::partner) {
        renderReceived(state);
    } else {
        // For any other scope the lists page stays in front with a blank header, no controls and
        // no cards.
        _headerTitle->setText(QString());
        _headerSubtitle->setText(QString());
        _headerAction->hide();
        _search->hide();
        _chipRow->hide();
    }
}

void TaskPartnerSurface::renderShared(const TaskPartnerState &state)
{
    // Counts over all shared tasks, not just the filtered ones: with five tasks, two of them
    // completed, the subtitle says three whichever chip is selected.
    const qsizetype open = std::count_if(state.sharedTasks.begin(), state.sharedTasks.end(),
                                         [](const auto &t) { return t.status != PartnerSharedTaskStatus::completed; });
    _headerTitle->setText(u"کارهای مشترک"_s);
    _headerSubtitle->setText(StringX::toPersianDigits(QString::number(open)) + u" کار باز بین شما"_s);
    _headerAction->show();
    const bool busy = state.status == TaskPartnerStatus::loading || state.status == TaskPartnerStatus::saving;
    // While the cubit loads or saves, the button stays visible but does nothing. The state change
    // that ends the work renders again and restores the action.
    if (busy)
        _headerAction->setAction({});
    else
        _headerAction->setAction([this] { openEditor(std::nullopt); });
    // The shared list is narrowed by the time filter alone, so the search field is hidden and its
    // text isn't used.
    _search->hide();
    _chipRow->show();

    const QList<PartnerSharedTask> shown = PartnerTaskRules::sharedList(state.sharedTasks, _filter, now());
    for (const PartnerSharedTask &task : shown) {
        // The parts are joined with bullets below. The assignment always comes first; date and
        // waiting note are added only where they apply, so no gap is left between separators.
        QStringList details{PartnerTaskRules::assignmentLabel(task.assignment)};
        if (const std::optional<DateTime> date = PartnerTaskRules::dateOf(task))
            details << PartnerTaskRules::dateLabel(*date);
        if (PartnerTaskRules::awaitsMyAcceptance(task))
            details << u"منتظر پذیرش تو"_s;
        TaskPartnerSharedTaskCard::Actions actions;
        // Each callback captures its own copy of the task. The state and its list may be replaced
        // before the user taps, and a reference into them would then dangle.
        actions.open = [this, task] { openEditor(task); };
        actions.complete = [this, task] {
            runMutation([task](TaskPartnerCubit &c) { return c.completeSharedTask(task); });
        };
        actions.accept = [this, task] {
            runMutation([task](TaskPartnerCubit &c) { return c.acceptSharedTask(task); });
        };
        actions.decline = [this, task] {
            runMutation([task](TaskPartnerCubit &c) { return c.declineSharedTask(task); });
        };
        actions.remove = [this, task] {
            runMutation([task](TaskPartnerCubit &c) { return c.deleteSharedTask(task); });
        };
        auto *card = new TaskPartnerSharedTaskCard(task, details.join(u" • "_s), std::move(actions), _listsPage);
        _list->addWidget(card);
        _sharedCards << card;
    }
    // An empty list gets a note in place of cards, kept in _empty so that infoTitle() and
    // infoBody() can read it.
    if (shown.isEmpty()) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *title =
            task_partner_helpers::styledText(u"کاری در این فیلتر نیست"_s, TypeRole::titleSmall, content, true);
        title->setObjectName(u"info-title"_s);
        title->setAlignment(Qt::AlignHCenter);
        auto *body =
            new AppText(u"فیلتر دیگری را انتخاب کن یا یک کار مشترک تازه بساز."_s, TypeRole::bodySmall, content);
        body->setObjectName(u"info-body"_s);
        body->setAlignment(Qt::AlignHCenter);
        body->setMuted(true);
        column->addWidget(title);
        column->addWidget(body);
        _empty = wrapInCard(content, AppCardVariant::surface, _listsPage);
        _list->addWidget(_empty);
    }
}

void TaskPartnerSurface::renderReceived(const TaskPartnerState &state)
{
    // A missing space, a missing name and a name made of spaces all end up as an empty string,
    // which the next step replaces with a general word for the partner.
    QString name =
        state.space && state.space->partnerDisplayName ? state.space->partnerDisplayName->trimmed() : QString();
    if (name.isEmpty())
        name = u"همراهت"_s;
    _headerTitle->setText(u"کارهای "_s + name);
    // The total of received tasks, independent of filter and search, so it can be higher than the
    // number of cards below.
    _headerSubtitle->setText(StringX::toPersianDigits(QString::number(state.receivedTasks.size()))
                             + u" کار که برای دیدن با تو به اشتراک گذاشته شده"_s);
    _headerAction->hide();
    _search->show();
    _chipRow->show();
    // Time filter and search text apply together here, unlike in the shared list.
    const QList<PartnerShareItem> shown =
        PartnerTaskRules::receivedList(state.receivedTasks, _filter, _search->text(), now());
    for (const PartnerShareItem &item : shown) {
        QStringList details;
        // The status is read from the item's projection by key. If statusLabel() has no label for
        // it, the part is left out of the line.
        if (const std::optional<QString> label =
                PartnerTaskRules::statusLabel(item.projection.value(Value(u"status"_s)).asString()))
            details << *label;
        if (const std::optional<DateTime> date = PartnerTaskRules::dateOf(item))
            details << PartnerTaskRules::dateLabel(*date);
        details << u"از "_s + name;
        auto *card = new TaskPartnerReceivedTaskCard(item, details.join(u" • "_s), _listsPage);
        _list->addWidget(card);
        _receivedCards << card;
    }
    if (shown.isEmpty()) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *title = task_partner_helpers::styledText(u"کاری برای نمایش نیست"_s, TypeRole::titleSmall, content, true);
        title->setObjectName(u"info-title"_s);
        title->setAlignment(Qt::AlignHCenter);
        auto *body = new AppText(
            u"فقط کارهایی را می‌بینی که همراهت خودش اجازه نمایششان را داده است."_s,
            TypeRole::bodySmall, content);
        body->setObjectName(u"info-body"_s);
        body->setAlignment(Qt::AlignHCenter);
        body->setMuted(true);
        column->addWidget(title);
        column->addWidget(body);
        _empty = wrapInCard(content, AppCardVariant::surface, _listsPage);
        _list->addWidget(_empty);
    }
}

// Starts one cubit call for a card and returns at once. Without a cubit nothing happens.
void TaskPartnerSurface::runMutation(std::function<QCoro::Task<std::optional<QString>>(TaskPartnerCubit &)> call)
{
    // The page shows the outcome from the cubit's state; the cubit lives until the call ends.
    auto run = [](std::shared_ptr<TaskPartnerCubit> cubit,
                  std::function<QCoro::Task<std::optional<QString>>(TaskPartnerCubit &)> call) -> QCoro::Task<void> {
        // The lambda captures nothing because the closure is gone as soon as runMutation()
        // returns, while the coroutine may still be waiting. What it needs comes in as by-value
        // parameters, which live in the coroutine frame; call also keeps the captured task alive
        // that long.
        QCoro::Task<std::optional<QString>> pending = call(*cubit);
        const std::optional<QString> outcome = co_await pending;
        Q_UNUSED(outcome);
    };
    if (_cubit)
        spawnReported(run(_cubit, std::move(call)));
}

// Opens the sheet for the given task, or for a new one when task is empty. The cubit and clock are
// passed on, so the editor works on the same state and the same time as this surface.
void TaskPartnerSurface::openEditor(std::optional<PartnerSharedTask> task)
{
    spawnReported(showSharedTaskEditorSheet(this, _cubit, std::move(task), _clock));
}

} // namespace vevuvi
