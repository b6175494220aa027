/*
 * Shows one trip as a scrolling hub of hero, figures, tool tiles, readiness, packing preview,
 * description and tip. The port's `changed` signal leads through `onState` to `render`, which
 * picks the loading, error or trip page of a stack. The trip page is built once, when a state
 * first has a selected trip, and `fill` then writes that state and later ones into the same
 * widgets. Taps either add an event to the port, whose next state redraws the page, or push a
 * sub-screen that shares the port. Dialogs, sheets and editors are awaited, so callbacks hold the
 * page in a `QPointer` and test it before use.
 */
#include "features/travel/ui/trip_details_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/motion/app_motion_context_keys.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/app_page_route.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/travel/ui/travel_checklist_page.h"
#include "features/travel/ui/travel_expenses_page.h"
#include "features/travel/ui/travel_formatters.h"
#include "features/travel/ui/travel_itinerary_page.h"
#include "features/travel/ui/travel_parts.h"
#include "features/travel/ui/travel_reservations_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace travel_screens;

namespace {

// The switch has no `default`, so a compiler that checks enum switches can point out a kind added
// later. `activeTrip` leaves the switch for the last return, which also answers any value outside
// the enum.
QString tipIcon(TravelTipKind kind)
{
    switch (kind) {
    case TravelTipKind::packing:
        return u"luggage_rounded"_s;
    case TravelTipKind::itinerary:
        return u"route_rounded"_s;
    case TravelTipKind::reservations:
        return u"confirmation_number_rounded"_s;
    case TravelTipKind::budget:
        return u"account_balance_wallet_rounded"_s;
    case TravelTipKind::overview:
        return u"auto_awesome_rounded"_s;
    case TravelTipKind::activeTrip:
        break;
    }
    return u"explore_rounded"_s;
}

// `budget` takes the last return, as it does in `componentLabel`; the two functions must agree,
// since a chip joins the icon of one with the text of the other.
QString componentIcon(TravelReadinessComponentType type)
{
    switch (type) {
    case TravelReadinessComponentType::packing:
        return u"luggage_rounded"_s;
    case TravelReadinessComponentType::itinerary:
        return u"route_rounded"_s;
    case TravelReadinessComponentType::reservations:
        return u"confirmation_number_rounded"_s;
    case TravelReadinessComponentType::budget:
        break;
    }
    return u"account_balance_wallet_rounded"_s;
}

QString componentLabel(TravelReadinessComponentType type)
{
    switch (type) {
    case TravelReadinessComponentType::packing:
        return u"وسایل"_s;
    case TravelReadinessComponentType::itinerary:
        return u"برنامه"_s;
    case TravelReadinessComponentType::reservations:
        return u"رزروها"_s;
    case TravelReadinessComponentType::budget:
        break;
    }
    return u"بودجه"_s;
}

// Expects a value on the 0 to 100 scale, not a fraction. Rounding matters because the readiness
// animation passes values between whole numbers: 66.4 shows as 66 and 66.5 as 67.
QString percentText(double value)
{
    return StringX::persianNumber(qint64(std::round(value))) + u"٪"_s;
}

// A small round header button.
// Keeps `row` (a child of `host`) over `slot` while the slot is in view, and at the top of the
// host once the slot has scrolled above it.
class PinnedOverSlot final : public QObject {
public:
    // The object is a child of `row`, so it goes when the row goes and nobody has to keep a
    // pointer to it. The slot and the host are held as plain pointers and must live as long as the
    // row does.
    PinnedOverSlot(QWidget *row, QWidget *slot, QScrollArea *scroll, QWidget *host)
        : QObject(row), _row(row), _slot(slot), _host(host)
    {
        for (QWidget *watched : {slot, host, scroll->viewport()})
            watched->installEventFilter(this);
        // Scrolling moves the page inside the viewport, not the slot inside its own parent, so the
        // slot gets no move event for it. Without this connection the row would stay behind until
        // the next resize.
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &PinnedOverSlot::place);
        row->show();
        place();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            place();
            break;
        default:
            break;
        }
        // The events are only observed; returning false lets the watched widgets handle them as
        // usual.
        return false;
    }

private:
    void place()
    {
        // `mapTo` needs the host to be an ancestor of the slot. The y is then held at 0 or more: a
        // slot 4 below the host's top gives 4 at rest, and after scrolling by 100 it gives -96, so
        // the row stays at 0.
        const QPoint at = _slot->mapTo(_host, QPoint(0, 0));
        _row->setGeometry(at.x(), std::max(at.y(), 0), _slot->width(), _slot->height());
        // The row and the scroll view share the host, so the row has to be on top to be seen and
        // to get the clicks.
        _row->raise();
    }

    QWidget *_row;
    QWidget *_slot;
    QWidget *_host;
};

AppIconButton *heroButton(const QString &icon, const QString &tooltip, std::function<void()> onTap)
{
    auto *button = new AppIconButton(icon, tooltip, std::move(onTap));
    button->setStyleSheet(u"background: rgba(255,255,255,0.28); border-radius: 20px;"_s);
    return button;
}

// A card of the grids: an icon in a circle, then a bold value and a small label (or a title and
// a subtitle), the whole card tappable when given an action.
class Tile final : public Panel {
public:
    // `boldTop` chooses the size, not the weight: both choices are bold, with the larger one for
    // the figures and the smaller one for the tool titles. An empty `onTap` makes a plain display
    // card.
    Tile(const QString &icon, const QString &top, const QString &bottom, bool boldTop, std::function<void()> onTap)
        : Panel(Tone::glass, 20), _onTap(std::move(onTap))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(6);
        column->addWidget(new IconBadge(icon, 38, 20));
        _top = boldTop ? appBoldText(top, TypeRole::titleMedium) : appBoldText(top, TypeRole::titleSmall);
        _top->setMaxLines(1);
        _top->setWordWrap(false);
        column->addWidget(_top);
        _bottom = mutedLine(bottom);
        column->addWidget(_bottom);
        // Without an action the tile keeps the normal cursor and stays out of the tab order, so
        // the figures do not look or act like buttons.
        if (_onTap) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            setAccessibleName(top);
        }
    }
    // The page keeps one of these labels per tile to rewrite later: the top one for the figures,
    // the bottom one for the tools. The tile still owns them.
    AppText *top() const { return _top; }
    AppText *bottom() const { return _bottom; }

protected:
    // Accepting the press is what makes Qt deliver the matching release to this tile. Without an
    // action the press is ignored and goes on to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(bool(_onTap)); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release and only inside the tile, so sliding off before letting go
        // cancels it.
        if (_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Gives keyboard users the same action as a tap. Other keys, and all keys on a tile
        // without an action, go to the base class so that they can travel on to the parent.
        if (_onTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
            _onTap();
            return;
        }
        Panel::keyPressEvent(event);
    }

private:
    std::function<void()> _onTap;
    AppText *_top;
    AppText *_bottom;
};

// A packing row of the preview: a tap ticks it.
class PreviewRow final : public QWidget {
public:
    // The row is a snapshot of `item` and has no way to update itself; `fill` replaces the rows on
    // each new state, which is how a tick becomes visible.
    PreviewRow(const TravelChecklistItem &item, std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 8, 4, 8);
        row->setSpacing(12);
        auto *mark = new AppCompletionIndicator(item.isPacked, AppCompletionIndicator::Options{.size = 26});
        // Lets a click on the mark fall through to the row, so the mark and the text beside it
        // give the same single tap.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(mark);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = appBoldText(item.title, TypeRole::bodyLarge);
        title->setMaxLines(1);
        title->setWordWrap(false);
        if (item.isPacked)
            strikeThrough(title);
        texts->addWidget(title);
        texts->addWidget(
            mutedLine(checklistCategoryLabel(item.category) + (item.isRequired ? u" • ضروری"_s : QString())));
        row->addLayout(texts, 1);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

// `context` only supplies the colour scheme; it does not become the parent, so the layout that
// receives the line takes it over.
QFrame *divider(const QWidget *context)
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // `HexArgb` keeps the opacity in the colour string. The default form of `name()` leaves the
    // alpha out, and the line would be painted at full strength.
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(
        withOpacity(schemeOf(context).outlineVariant, 0.6).name(QColor::HexArgb)));
    return line;
}

} // namespace

// A grid's height follows from its width, because the width decides the tile size and the number
// of rows. The height-for-width flag makes the parent layout ask `heightForWidth` instead of
// relying on the size hint alone.
TravelTileGrid::TravelTileGrid(int wide, int narrow, QWidget *parent) : QWidget(parent), _wide(wide), _narrow(narrow)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes the tile over as a child. It needs an explicit `show()`, since a child added to a parent
// that is already visible stays hidden. Nothing is placed here: `updateGeometry` reports the new
// size, and `resizeEvent` or `event` sets the positions.
void TravelTileGrid::addTile(QWidget *tile)
{
    tile->setParent(this);
    _tiles.append(tile);
    tile->show();
    updateGeometry();
}

// Measures the grid and, with `apply`, also places the tiles. Using one pass for both keeps the
// height promised to the parent layout equal to the height the tiles really take. Returns the
// total without a gap after the last row, or 0 for an empty grid or a width that is not positive.
int TravelTileGrid::arrange(int width, bool apply) const
{
    if (_tiles.isEmpty() || width <= 0)
        return 0;
    const int columns = columnsFor(width);
    // The gaps lie between columns, so there is one fewer than there are columns. If the gap were
    // 10, a width of 360 with two columns would give (360 - 10) / 2 = 175. The division drops any
    // remainder, which stays free at the end edge.
    const int tileWidth = (width - (columns - 1) * gap) / columns;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    int height = 0;
    for (int i = 0; i < _tiles.size(); ++i) {
        const int column = i % columns;
        // At the start of each row after the first, moves down by the height of the row just
        // finished plus one gap.
        if (column == 0 && i > 0) {
            y += height + gap;
            height = 0;
        }
        // The tallest tile of a row sets the row's height.
        int rowHeight = 0;
        // `i - column` is the first tile of the current row. With five tiles in three columns,
        // tile 4 has column 1, so the scan runs from 3 and stops at 5, the end of the list. Each
        // tile of a row repeats the scan and gets the same height.
        for (int j = i - column; j < std::min(int(_tiles.size()), i - column + columns); ++j) {
            QWidget *t = _tiles[j];
            rowHeight =
                std::max(rowHeight, t->hasHeightForWidth() ? t->heightForWidth(tileWidth) : t->sizeHint().height());
        }
        height = rowHeight;
        if (apply) {
            const int x = column * (tileWidth + gap);
            // Right to left mirrors the x position. If the gap were 10, in a width of 360 with
            // tiles of 175, the first tile would go to 360 - 0 - 175 = 185 and the second, with x
            // at 185, to 0.
            _tiles[i]->setGeometry(rtl ? width - x - tileWidth : x, y, tileWidth, rowHeight);
        }
    }
    return y + height;
}

QSize TravelTileGrid::sizeHint() const
{
    // Before the first layout there may be no real width yet, so 360 stands in to give a usable
    // first height.
    const int w = width() > 0 ? width() : 360;
    return {w, arrange(w, false)};
}

int TravelTileGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

void TravelTileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

// The grid has no `QLayout`, so it must react itself when a tile's size hint changes, for instance
// after `fill` sets a longer text. It places the tiles again and then tells its own parent,
// because the total height may have changed too. A change of reading direction needs the same, as
// it mirrors the columns.
bool TravelTileGrid::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::LayoutDirectionChange) {
        arrange(width(), true);
        updateGeometry();
    }
    return QWidget::event(event);
}

TripDetailsPage::TripDetailsPage(QString tripId, std::shared_ptr<TravelBlocPort> travel, Options options,
                                 QWidget *parent)
    : QWidget(parent),
      _tripId(std::move(tripId)),
      _travel(std::move(travel)),
      _options(std::move(options)),
      _errors({.errorsOnly = true, .failureOnly = true, .dismissFirst = false, .duration = std::chrono::seconds(2)})
{
    setObjectName(u"tripDetailsPage"_s);
    _stack = new QStackedWidget;
    _loading = loadingView();
    _stack->addWidget(_loading);
    _errorHolder = new QWidget;
    new QVBoxLayout(_errorHolder);
    _stack->addWidget(_errorHolder);
    _content = new QWidget;
    auto *contentLayout = new QVBoxLayout(_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    _stack->addWidget(_content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    // The dim layer is a child of the page but not in its layout, so it can lie over whichever
    // stack page is showing.
    _dim = new DimLayer(this);
    const QPointer<TripDetailsPage> self(this);
    if (_travel) {
        // What the port holds now counts as already seen, and this must happen before the
        // connection. Otherwise a `tripDeleted` left from an earlier action would look like a new
        // deletion at the first change and close this page.
        _errors.prime(_travel->state());
        _lastAction = _travel->state().lastAction;
        connect(_travel.get(), &StateMachineBase::changed, this, [self] {
            if (self)
                self->onState();
        });
    }
    // The port may already hold the trip, so the page draws at once instead of waiting for a
    // change.
    render();
}

// Handles one change of the port. A deletion closes the page and returns `true` to whoever opened
// it; any other change redraws first and then shows a new error.
void TripDetailsPage::onState()
{
    const TravelState &state = _travel->state();
    // Looks for the step into `tripDeleted`, not the value itself, so it must be worked out before
    // `_lastAction` is overwritten. Going from another action to `tripDeleted` gives true; a later
    // change that still carries `tripDeleted` gives false.
    const bool deleted = state.lastAction == TravelLastAction::tripDeleted && _lastAction != state.lastAction;
    _lastAction = state.lastAction;
    // `_closed` allows one pop at most; a second one could remove the screen below. If there is no
    // navigator, or it cannot pop, the page stays and is drawn as for any other change.
    if (deleted && !_closed) {
        _closed = true;
        if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(this); navigator && navigator->canPop()) {
            navigator->pop(std::any(true));
            return;
        }
    }
    render();
    _errors.show(this, state);
}

// Read from the stack itself rather than from a separate field, so the answer cannot differ from
// what is on screen.
TripDetailsPage::Body TripDetailsPage::body() const
{
    QWidget *current = _stack->currentWidget();
    return current == _loading ? Body::loading : current == _errorHolder ? Body::failure : Body::trip;
}

QWidget *TripDetailsPage::dimLayer() const
{
    return _dim;
}

// Works on its own copy of the state, so everything drawn in one call comes from the same moment.
// Without a port a default state is used.
void TripDetailsPage::render()
{
    const TravelState state = _travel ? _travel->state() : TravelState{};
    _dim->setVisible(state.status == TravelViewStatus::saving);
    _dim->raise();
    // Without a trip, each status except failure shows the progress ring, including the time
    // before loading has begun. With a trip, a failure leaves the content in place and its text is
    // shown by `_errors` in `onState`.
    if (!state.selectedTrip) {
        if (state.status != TravelViewStatus::failure) {
            _stack->setCurrentWidget(_loading);
            return;
        }
        // The error view is made anew each time because its message may differ from the last one.
        // Deleting the old widget also takes it out of the holder's layout, so two never stand
        // together.
        delete _error;
        const QPointer<TripDetailsPage> self(this);
        _error = new EmptyState(u"سفر پیدا نشد"_s, state.errorMessage.value_or(u"اطلاعات این سفر در دسترس نیست."_s),
                                u"location_off_rounded"_s, u"تلاش دوباره"_s, [self] {
                                    if (self && self->_travel)
                                        self->_travel->add(TravelTripRequested{self->_tripId});
                                });
        _error->setObjectName(u"tripDetailsError"_s);
        _errorHolder->layout()->addWidget(_error);
        _stack->setCurrentWidget(_errorHolder);
        return;
    }
    // `fill` writes through pointers that `build` sets, so this order is required. Waiting for a
    // trip also means no empty trip page is built while loading.
    if (!_built)
        build();
    fill(state);
    _stack->setCurrentWidget(_content);
}

// The five tools.
void TripDetailsPage::addHubSection(QVBoxLayout *sections)
{
    const QPointer<TripDetailsPage> self(this);
    auto *hubBox = new QWidget;
    auto *hubColumn = new QVBoxLayout(hubBox);
    hubColumn->setContentsMargins(0, 0, 0, 0);
    hubColumn->setSpacing(10);
    hubColumn->addWidget(sectionTitle(u"مدیریت سفر"_s));
    _hub = new TravelTileGrid(3, 2);
    _hub->setObjectName(u"tripDetailsHub"_s);
    // The icons, titles and actions are matched by index, and so are the texts from
    // `hubSubtitles`. Index 3, for example, is the packing list in all four. A tool that is added
    // or moved has to change in each list, and in the loop's count.
    const QStringList hubIcons{u"route_rounded"_s, u"account_balance_wallet_rounded"_s,
                               u"confirmation_number_rounded"_s, u"checklist_rounded"_s, u"sticky_note_2_rounded"_s};
    const QStringList hubTitles{u"برنامه سفر"_s, u"هزینه‌ها"_s, u"رزروها"_s, u"وسایل"_s,
                                u"یادداشت‌ها"_s};
    const QList<std::function<void()>> hubActions{[self] {
                                                      if (self)
                                                          self->openItinerary();
                                                  },
                                                  [self] {
                                                      if (self)
                                                          self->openExpenses();
                                                  },
                                                  [self] {
                                                      if (self)
                                                          self->openReservations();
                                                  },
                                                  [self] {
                                                      if (self)
                                                          self->openChecklist();
                                                  },
                                                  [self] {
                                                      if (self)
                                                          self->openNotes();
                                                  }};
    for (int i = 0; i < 5; ++i) {
        auto *hubTile = new Tile(hubIcons[i], hubTitles[i], QString(), false, hubActions[i]);
        hubTile->setObjectName(u"tripDetailsHubTile:"_s + QString::number(i));
        // The subtitle starts empty and is kept here for `fill`, which writes it by the same
        // index.
        _hubTexts.append(hubTile->bottom());
        _hub->addTile(hubTile);
    }
    hubColumn->addWidget(_hub);
    sections->addWidget(new TravelEntrance(hubBox));
}

// Readiness: its sentence, percent, bar, chips and actions.
void TripDetailsPage::addReadinessSection(QVBoxLayout *sections)
{
    const QPointer<TripDetailsPage> self(this);
    auto *readiness = new Panel(Panel::Tone::accent, 22);
    readiness->setObjectName(u"tripDetailsReadiness"_s);
    auto *readinessColumn = new QVBoxLayout(readiness);
    readinessColumn->setContentsMargins(16, 14, 16, 14);
    readinessColumn->setSpacing(12);
    auto *readinessHead = new QHBoxLayout;
    auto *readinessTexts = new QVBoxLayout;
    readinessTexts->setSpacing(2);
    readinessTexts->addWidget(appBoldText(u"آمادگی برای سفر"_s, TypeRole::titleMedium));
    _readinessSentence = mutedLine(QString(), 2);
    _readinessSentence->setObjectName(u"tripDetailsReadinessSentence"_s);
    readinessTexts->addWidget(_readinessSentence);
    readinessHead->addLayout(readinessTexts, 1);
    _readinessPercent = appBoldText(percentText(0), TypeRole::headlineSmall);
    _readinessPercent->setObjectName(u"tripDetailsReadinessPercent"_s);
    _readinessPercent->setColor(schemeOf(readiness).primary);
    _readinessPercent->setWordWrap(false);
    readinessHead->addWidget(_readinessPercent, 0, Qt::AlignTop);
    readinessColumn->addLayout(readinessHead);
    // `fill` only sets a target; this object then runs the number there, and each step on the way
    // is written to the label by the connection below. It starts at 0, like the label's first
    // text.
    _readinessShown =
        new AppAnimatedDouble(0, std::chrono::milliseconds(190), AppMotionCurves::standard(), _readinessPercent);
    // The label, not the page: the animation can still move while the page is being destroyed.
    connect(_readinessShown, &AppAnimatedDouble::valueChanged, _readinessPercent,
            [label = QPointer<AppText>(_readinessPercent)](double value) {
                if (label)
                    label->setText(percentText(value));
            });
    _readinessBar = new AppAnimatedBar(0, 8, AppAnimatedBar::Look{});
    readinessColumn->addWidget(_readinessBar);
    // A fixed place for the chips. `fill` swaps the row inside it, so the chips stay between the
    // bar and the buttons.
    _chipsHolder = new QWidget;
    auto *chipsLayout = new QVBoxLayout(_chipsHolder);
    chipsLayout->setContentsMargins(0, 0, 0, 0);
    readinessColumn->addWidget(_chipsHolder);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto *list = new SecondaryButton(u"لیست وسایل"_s, [self] {
        if (self)
            self->openChecklist();
    });
    list->setIconName(u"checklist_rounded"_s);
    actions->addWidget(list, 1);
    // `addItem` is a coroutine and a click handler cannot await it, so its task is handed to
    // `spawnReported`. The edit and delete actions start in the same way.
    auto *plus = new AppIconButton(u"add_rounded"_s, u"افزودن وسیله"_s, [self] {
        if (self)
            spawnReported(self->addItem());
    });
    plus->setObjectName(u"tripDetailsAddItem"_s);
    plus->setColor(schemeOf(readiness).primary);
    plus->setStyleSheet(u"background: %1; border-radius: 20px;"_s.arg(
        withOpacity(schemeOf(readiness).primary, 0.14).name(QColor::HexArgb)));
    actions->addWidget(plus);
    readinessColumn->addLayout(actions);
    sections->addWidget(new TravelEntrance(readiness));
}

// Creates the widgets of the trip page and leaves the trip's own texts empty; `fill` supplies them
// right after. It runs once, guarded by `_built`, so later states reuse the same widgets and the
// scroll position is kept.
void TripDetailsPage::build()
{
    _built = true;
    const QPointer<TripDetailsPage> self(this);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 40);
    AppFeedbackHost::keepBottomClear(column, 40);
    column->setSpacing(16);

    // The header.
    auto *heroContent = new QWidget;
    auto *heroColumn = new QVBoxLayout(heroContent);
    heroColumn->setContentsMargins(0, 4, 0, 8);
    // The back, edit and menu buttons sit over the hero and stay at the top once it scrolls away.
    auto *topRow = new QWidget(_content);
    topRow->setObjectName(u"tripDetailsTopRow"_s);
    auto *top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    auto *back = new AppBackButton;
    back->setObjectName(u"tripDetailsBack"_s);
    top->addWidget(back);
    top->addStretch(1);
    _heroEdit = heroButton(u"edit_rounded"_s, u"ویرایش"_s, [self] {
        if (self)
            spawnReported(self->edit());
    });
    _heroEdit->setObjectName(u"tripDetailsHeroEdit"_s);
    top->addWidget(_heroEdit);
    _menu = heroButton(u"more_vert_rounded"_s, u"گزینه‌های بیشتر"_s, [self] {
        if (!self)
            return;
        // Each tap makes a new menu, which frees itself when it closes. `popup` returns at once
        // instead of waiting for a choice, so the result arrives through `triggered`. The menu
        // opens with its corner at the button's lower left.
        auto *menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *remove =
            menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(self).error, 20), u"حذف سفر"_s);
        remove->setData(u"delete"_s);
        QObject::connect(remove, &QAction::triggered, self, [self] {
            if (self)
                spawnReported(self->confirmDelete());
        });
        menu->popup(self->_menu->mapToGlobal(QPoint(0, self->_menu->height())));
    });
    _menu->setObjectName(u"tripDetailsMenu"_s);
    top->addWidget(_menu);
    auto *topSlot = new QWidget;
    topSlot->setFixedHeight(topRow->sizeHint().height());
    heroColumn->addWidget(topSlot);
    heroColumn->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    auto *tile = new IconBadge(u"flight_takeoff_rounded"_s, 64, 32, false);
    tile->setStyleSheet(QString());
    // The trip's id is part of the tag, so the icon and the title of one trip are not confused
    // with those of another.
    bottom->addWidget(new AppSharedElement(AppSharedElementTags::featureIcon(u"travel"_s, _tripId), tile), 0,
                      Qt::AlignBottom);
    auto *glass = new Panel(Panel::Tone::glass, 22);
    auto *glassColumn = new QVBoxLayout(glass);
    glassColumn->setContentsMargins(14, 12, 14, 12);
    glassColumn->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    _title = appBoldText(QString(), TypeRole::headlineSmall);
    _title->setObjectName(u"tripDetailsTitle"_s);
    _title->setMaxLines(1);
    _title->setWordWrap(false);
    titleRow->addWidget(new AppSharedElement(AppSharedElementTags::featureCard(u"travel-title"_s, _tripId), _title));
    auto *pin = new AppIconView(u"location_on_rounded"_s, 20);
    pin->setColor(schemeOf(glass).primary);
    titleRow->addWidget(pin);
    titleRow->addStretch(1);
    glassColumn->addLayout(titleRow);
    _destination = new AppText(QString(), TypeRole::bodyMedium);
    _destination->setObjectName(u"tripDetailsDestination"_s);
    _destination->setMaxLines(1);
    _destination->setWordWrap(false);
    glassColumn->addWidget(_destination);
    auto *dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    auto *calendar = new AppIconView(u"calendar_today_rounded"_s, 16);
    calendar->setColor(mutedColor(glass));
    dateRow->addWidget(calendar);
    _dates = mutedLine(QString());
    _dates->setObjectName(u"tripDetailsDates"_s);
    dateRow->addWidget(_dates, 1);
    glassColumn->addLayout(dateRow);
    bottom->addWidget(glass, 1);
    heroColumn->addLayout(bottom);
    auto *hero = new TravelHeroBackground(310, 34, heroContent);
    hero->setObjectName(u"tripDetailsHero"_s);
    column->addWidget(new TravelEntrance(hero));

    auto *body = new QWidget;
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);

    // The four figures.
    _stats = new TravelTileGrid(4, 2);
    _stats->setObjectName(u"tripDetailsStats"_s);
    const QStringList statIcons{u"groups_rounded"_s, u"today_rounded"_s, u"account_balance_wallet_rounded"_s,
                                u"task_alt_rounded"_s};
    const QStringList statLabels{u"همسفر"_s, u"مدت سفر"_s, u"بودجه"_s, u"آمادگی کلی"_s};
    // Here the caption at the bottom is fixed and the value at the top changes, so the top label
    // is kept. The empty action makes these tiles plain cards. The order of icons and captions
    // must match the cases in `stats`.
    for (int i = 0; i < 4; ++i) {
        auto *statTile = new Tile(statIcons[i], QString(), statLabels[i], true, {});
        _statTexts.append(statTile->top());
        _stats->addTile(statTile);
    }
    sections->addWidget(new TravelEntrance(_stats));

    // The order of these calls is the order on the screen. They also create widgets that `fill`
    // writes to, so they must have run before it.
    addHubSection(sections);
    addReadinessSection(sections);
    addPackingPreview(sections);
    addDescriptionSection(sections);
    addTipSection(sections);

    _editButton = new PrimaryButton(u"ویرایش سفر"_s, [self] {
        if (self)
            spawnReported(self->edit());
    });
    _editButton->setObjectName(u"tripDetailsEdit"_s);
    _editButton->setIconName(u"edit_rounded"_s);
    sections->addWidget(_editButton);

    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(16, 0, 16, 0);
    body->setMaximumWidth(1180);
    centre->addWidget(body, 1, Qt::AlignTop);
    column->addLayout(centre);
    column->addStretch(1);
    auto *scroll = plainScroll(page);
    scroll->setObjectName(u"tripDetailsScroll"_s);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AppFirstVisibleReveal::Options reveal;
    reveal.duration = std::chrono::milliseconds(260);
    reveal.beginOpacity = 0.94;
    reveal.beginOffset = QPointF(0, 8);
    _content->layout()->addWidget(
        new AppFirstVisibleReveal(AppMotionContextKeys::tripDetails(_tripId), scroll, reveal));
    // Comes last because the slot must already sit inside `_content` for its position to be
    // mapped, and the row must be raised above the scroll view just added. The row owns the new
    // object, so it needs no variable.
    new PinnedOverSlot(topRow, topSlot, scroll, _content);
}

// Gives the text of one figure, by the index of its tile: companions, days, budget, readiness. A
// budget of zero or less counts as not set and shows a dash. Any index other than 0 to 2 gives the
// readiness percentage.
QString TripDetailsPage::stats(const Trip &trip, int readinessPercentage, int index)
{
    switch (index) {
    case 0:
        return StringX::persianNumber(trip.companionCount);
    case 1:
        return StringX::persianNumber(trip.durationDays()) + u" روز"_s;
    case 2:
        return trip.budgetAmount > 0 ? TravelFormatters::amount(trip.budgetAmount) : u"—"_s;
    default:
        break;
    }
    return StringX::persianNumber(readinessPercentage) + u"٪"_s;
}

// Returns one subtitle per tool, in the order of the hub tiles. An empty list gives a hint about
// what the tool is for, otherwise a summary: five itinerary entries with two completed read as 2
// of 5 done, in Persian digits. The notes line is fixed because nothing from the notes is read
// here.
QStringList TripDetailsPage::hubSubtitles(const TravelState &state)
{
    const QString currency = state.selectedTrip ? state.selectedTrip->currencyCode : u"IRR"_s;
    return {state.itinerary.isEmpty() ? u"هنوز برنامه‌ای نیست"_s
                                      : StringX::persianNumber(state.completedItineraryCount()) + u" از "_s
                                            + StringX::persianNumber(state.itinerary.size()) + u" انجام شده"_s,
            state.expenses.isEmpty() ? u"ثبت هزینه‌های سفر"_s
                                     : TravelFormatters::amount(state.totalExpenses()) + u' ' + currency,
            state.reservations.isEmpty() ? u"پرواز، هتل و بلیت"_s
                                         : StringX::persianNumber(state.reservations.size()) + u" رزرو"_s,
            state.checklist.isEmpty() ? u"لیست وسایل سفر"_s
                                      : StringX::persianNumber(state.packedCount()) + u" از "_s
                                            + StringX::persianNumber(state.checklist.size()) + u" آماده"_s,
            u"آدرس‌ها و نکات مهم"_s};
}

QString TripDetailsPage::readinessSentence(double score)
{
    return score >= 0.8
               ? u"بخش‌های اصلی سفر آماده‌اند؛ یک مرور کوتاه کافی است."_s
               : u"آمادگی از وسایل، برنامه، رزروها و بودجه محاسبه می‌شود."_s;
}

QString TripDetailsPage::readinessChip(const TravelReadinessComponent &component)
{
    return componentLabel(component.type) + u' ' + StringX::persianNumber(component.percentage()) + u"٪"_s;
}

// Worked out afresh at each call from the port's current state and the clock, so the advice can
// change with time even when the data does not. Needs a port; without a selected trip it returns a
// default tip.
TravelContextualTip TripDetailsPage::tip() const
{
    const TravelState &state = _travel->state();
    if (!state.selectedTrip)
        return {};
    return TravelContextualTipBuilder().build(state.checklist, state.expenses, state.itinerary, nowFrom(_options.clock),
                                              state.reservations, *state.selectedTrip);
}

// Writes one state into the widgets. The state must have a selected trip and `build` must have
// run; `render` sees to both.
void TripDetailsPage::fill(const TravelState &state)
{
    const Trip &trip = *state.selectedTrip;
    const bool busy = isBusy(state);
    // Calculated once and used for the figure, the sentence, the percentage, the bar and the
    // chips, so they agree with each other.
    const TravelReadiness readiness = TravelReadinessCalculator().calculate(state.checklist, state.expenses,
                                                                            state.itinerary, state.reservations, trip);
    _title->setText(trip.title);
    _destination->setText(trip.destination);
    // An end before the start would make a backward range, so only the start date is shown then.
    // Equal dates still go through the range format.
    _dates->setText(trip.endDate.isBefore(trip.startDate)
                        ? DateFormatter::format(trip.startDate, AppDateFormatStyle::compact)
                        : DateFormatter::formatRange(trip.startDate, trip.endDate));
    // While the port is busy the actions that change the whole trip are disabled; the tools can
    // still be opened.
    _heroEdit->setEnabled(!busy);
    _menu->setEnabled(!busy);
    _editButton->setEnabled(!busy);
    for (int i = 0; i < _statTexts.size(); ++i)
        _statTexts[i]->setText(stats(trip, readiness.percentage(), i));
    const QStringList subtitles = hubSubtitles(state);
    for (int i = 0; i < _hubTexts.size(); ++i)
        _hubTexts[i]->setText(subtitles[i]);

    _readinessSentence->setText(readinessSentence(readiness.score));
    // The number uses the 0 to 100 scale and the bar a fraction. The bar's value is clamped, so a
    // score of 1.2 would fill it as 1.0 and no more.
    _readinessShown->setTarget(readiness.percentage());
    _readinessBar->setValue(std::clamp(readiness.score, 0.0, 1.0));
    QStringList chips;
    for (const TravelReadinessComponent &component : readiness.components) {
        if (component.isApplicable)
            chips.append(readinessChip(component));
    }
    // The chips are rebuilt only when their texts change. A text holds both the part's label and
    // its percentage, so equal texts mean equal chips, icons included. The `!_chips` test covers
    // the first call, when an empty list would equal the empty `_chipTexts` and no row would be
    // made.
    if (chips != _chipTexts || !_chips) {
        _chipTexts = chips;
        delete _chips;
        _chips = new WrappingRow(8);
        _chips->setPackedAtStart(true);
        for (const TravelReadinessComponent &component : readiness.components) {
            if (component.isApplicable)
                _chips->addWidget(smallChip(componentIcon(component.type), readinessChip(component)));
        }
        _chipsHolder->layout()->addWidget(_chips);
    }

    _preview->setVisible(!state.checklist.isEmpty());
    // The parent is hidden as well, so that an empty wrapper takes no room or spacing among the
    // sections.
    _preview->parentWidget()->setVisible(!state.checklist.isEmpty());
    // `takeAt` gives up ownership of the layout item, and the item does not own its widget, so
    // both are deleted. Deleting at once rather than later also keeps `previewRow` from finding
    // old rows by their shared name.
    while (QLayoutItem *item = _previewRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _previewTitles.clear();
    const QPointer<TripDetailsPage> self(this);
    // Shows at most the first three entries, with a line between rows but none above the first:
    // three entries give three rows and two lines, one entry gives a row alone.
    const int shown = std::min<int>(3, state.checklist.size());
    for (int i = 0; i < shown; ++i) {
        const TravelChecklistItem &item = state.checklist[i];
        if (i > 0)
            _previewRows->addWidget(divider(this));
        // The id is copied because `item` refers into a state that may be gone by the time of the
        // tap. The tap only sends a request; the tick appears when the port answers with a new
        // state.
        auto *row = new PreviewRow(item, [self, id = item.id] {
            if (self && self->_travel)
                self->_travel->add(TravelChecklistToggleRequested{id});
        });
        row->setObjectName(u"tripDetailsPreviewRow"_s);
        _previewRows->addWidget(row);
        _previewTitles.append(item.title);
    }

    // A description of nothing but spaces counts as none and hides the section. One that has text
    // is shown as it was written, without trimming.
    const bool described = !trip.description.trimmed().isEmpty();
    _description->setVisible(described);
    _description->parentWidget()->setVisible(described);
    _descriptionText->setText(described ? trip.description : QString());

    const TravelContextualTip advice = tip();
    _tipIcon->setIcon(tipIcon(advice.kind));
    _tipTitle->setText(advice.title);
    _tipMessage->setText(advice.message);
    _tipAction->setLabel(advice.actionLabel);
}

// Reads the labels themselves, so it returns what is on screen; the list is empty until the page
// is built.
QStringList TripDetailsPage::statValues() const
{
    QStringList values;
    for (const AppText *text : _statTexts)
        values.append(text->text());
    return values;
}

QStringList TripDetailsPage::hubTexts() const
{
    QStringList values;
    for (const AppText *text : _hubTexts)
        values.append(text->text());
    return values;
}

QStringList TripDetailsPage::readinessChips() const
{
    return _chipTexts;
}

QStringList TripDetailsPage::previewTitles() const
{
    return _previewTitles;
}

// Finds the rows by the name `fill` gives them, so the dividers are not counted. Needs a built
// page and an index from 0; an index past the last row gives null.
QWidget *TripDetailsPage::previewRow(int index) const
{
    const QList<QWidget *> rows = _preview->findChildren<QWidget *>(u"tripDetailsPreviewRow"_s);
    return index < rows.size() ? rows[index] : nullptr;
}

// Opens a page above this one. With no navigator around the page, or an empty builder, it does
// nothing; `openNotes` relies on that when no notes page was given in the options.
void TripDetailsPage::push(std::function<QWidget *()> builder)
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (!navigator || !builder)
        return;
    // The navigator and the builder are passed as parameters, not captured. A coroutine keeps its
    // parameters in its own frame, while the captures belong to the lambda object, which is gone
    // at the end of this statement even if the push is still waiting.
    spawnReported([](QPointer<AppNavigatorHandle> handle, std::function<QWidget *()> build) -> QCoro::Task<void> {
        if (!handle)
            co_return;
        auto route = std::make_unique<AppPageRoute>(AppPageRoute::PlainBuilder(std::move(build)));
        co_await handle->push(std::move(route));
    }(QPointer<AppNavigatorHandle>(navigator), std::move(builder)));
}

void TripDetailsPage::openItinerary()
{
    // The builder holds the shared port and the clock, not the page, so it does not depend on this
    // page being alive when it runs. The new screen works on the same port, so changes made there
    // reach this page too.
    push([travel = _travel, clock = _options.clock]() -> QWidget * {
        return new TravelItineraryPage(travel, {.clock = clock});
    });
}

void TripDetailsPage::openExpenses()
{
    push([travel = _travel, clock = _options.clock]() -> QWidget * {
        return new TravelExpensesPage(travel, {.clock = clock});
    });
}

void TripDetailsPage::openReservations()
{
    push([id = _tripId, travel = _travel, clock = _options.clock]() -> QWidget * {
        return new TravelReservationsPage(id, travel, {.clock = clock});
    });
}

void TripDetailsPage::openChecklist()
{
    push([id = _tripId, travel = _travel, clock = _options.clock]() -> QWidget * {
        return new TravelChecklistPage(id, travel, {.clock = clock});
    });
}

void TripDetailsPage::openNotes()
{
    push(_options.notesPage);
}

// Does nothing without an editor or a port, or while the port is busy. After the editor ends, the
// trip is requested again whatever the outcome, since the editor's result is not looked at here.
QCoro::Task<void> TripDetailsPage::edit()
{
    if (!_options.edit || !_travel || isBusy(_travel->state()))
        co_return;
    const QPointer<TripDetailsPage> self(this);
    // Copied into the coroutine, so the function object outlives the wait even if the page and its
    // options are destroyed meanwhile.
    auto editor = _options.edit;
    co_await editor(_tripId);
    if (self && self->_travel)
        self->_travel->add(TravelTripRequested{self->_tripId});
}

QCoro::Task<void> TripDetailsPage::addItem()
{
    const QPointer<TripDetailsPage> self(this);
    // The default is wrapped in `AddItemSheet` so that both sides of the choice have one type. The
    // result is a copy, which stays alive while the sheet is open.
    auto open = _options.addItemSheet
                    ? _options.addItemSheet
                    : AddItemSheet([](QWidget *context) { return showTravelChecklistItemSheet(context); });
    const std::optional<TravelChecklistDraft> draft = co_await open(this);
    // The page may have been closed while the sheet was open, so `self` is tested before any
    // member is touched. No draft means there is nothing to add.
    if (!self || !draft || !self->_travel)
        co_return;
    self->_travel->add(TravelChecklistAddRequested{self->_tripId, draft->title, draft->category, draft->isRequired});
}

// Asks first and then only sends the request. The page is not closed here: `onState` does that
// once the port reports the deletion, so a failed one leaves the page open.
QCoro::Task<void> TripDetailsPage::confirmDelete()
{
    if (!_travel || isBusy(_travel->state()))
        co_return;
    const QPointer<TripDetailsPage> self(this);
    // The name is qualified because inside this class a plain `confirmDelete` means this method,
    // not the shared dialog.
    auto confirm = _options.confirm ? _options.confirm : Confirm(&travel_screens::confirmDelete);
    const bool yes = co_await confirm(
        this, u"حذف سفر؟"_s,
        u"اطلاعات سفر، برنامه روزانه، هزینه‌ها، رزروها و لیست وسایل حذف می‌شوند. کارها و رویدادهای متصل به این سفر نیز پاک خواهند شد. یادداشت‌های سفر حذف نمی‌شوند و در بخش یادداشت‌ها باقی می‌مانند. این کار قابل بازگشت نیست."_s);
    if (!self || !yes)
        co_return;
    self->_travel->add(TravelTripDeleteRequested{self->_tripId});
}

// Opens the tool that the tip is about. An active trip leads to the itinerary like an itinerary
// tip does, and a general tip opens the editor, which is a coroutine and so is spawned.
void TripDetailsPage::handleTipAction(TravelTipKind kind)
{
    switch (kind) {
    case TravelTipKind::packing:
        openChecklist();
        return;
    case TravelTipKind::itinerary:
    case TravelTipKind::activeTrip:
        openItinerary();
        return;
    case TravelTipKind::reservations:
        openReservations();
        return;
    case TravelTipKind::budget:
        openExpenses();
        return;
    case TravelTipKind::overview:
        spawnReported(edit());
        return;
    }
}

} // namespace vevuvi
