/*
 * Lays out and paints a heading with rows or wrapping tiles in a single widget, and offers each
 * item to screen readers as a child that has no widget of its own. restyle() turns the items into
 * measured texts, arrange() computes every rectangle from them, and the height, hit-test and paint
 * code all go through arrange(), so they agree at any given width. Heights are cached per width,
 * and the cache must be emptied whenever the theme, font or layout direction changes. Accessible
 * children are created on first request, kept by id and released in the destructor.
 */
#include "features/cycle_tracker/ui/period_partner/period_partner_painted_list.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One painted item as a screen reader sees it: static text at the item's place.
class PaintedItemAccessible final : public QAccessibleInterface {
public:
    PaintedItemAccessible(PeriodPartnerPaintedList *list, qsizetype index) : _list(list), _index(index) {}

    // The QPointer turns null when the list is destroyed, so an interface still held by a reader
    // then reports itself invalid instead of reaching into a dead widget.
    bool isValid() const override { return _list && _index < _list->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return _list ? _list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return _list ? QAccessible::queryAccessibleInterface(_list) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // The name is the one text an item has; a request for a description, value or help gets an
        // empty string.
        return t == QAccessible::Name && isValid() ? _list->accessibleText(_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // Accessibility works in screen coordinates, so the item's rectangle is moved from widget
        // to global position while its size stays as laid out.
        const QRect local = _list->itemRect(_index);
        return QRect(_list->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        if (!_list || !_list->isVisible())
            s.invisible = true;
        return s;
    }

private:
    QPointer<PeriodPartnerPaintedList> _list;
    qsizetype _index;
};

class PaintedListAccessible final : public QAccessibleWidget {
public:
    explicit PaintedListAccessible(PeriodPartnerPaintedList *list) : QAccessibleWidget(list, QAccessible::List) {}

    int childCount() const override { return int(list()->count()); }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < list()->count() ? list()->itemInterface(index) : nullptr;
    }
    // Compares pointers, which works because itemInterface() returns the same object for an index
    // on every call. Interfaces that do not exist yet are created along the way.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (qsizetype i = 0; i < list()->count(); ++i)
            if (list()->itemInterface(i) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates. The heading and the gaps between items belong
        // to no item rectangle, so a point there gives null.
        const QPoint local = list()->mapFromGlobal(QPoint(x, y));
        for (qsizetype i = 0; i < list()->count(); ++i)
            if (list()->itemRect(i).contains(local))
                return list()->itemInterface(i);
        return nullptr;
    }

private:
    PeriodPartnerPaintedList *list() const { return static_cast<PeriodPartnerPaintedList *>(widget()); }
};

// Qt offers each installed factory the class names of an object; null means this one does not
// handle it. The cast relies on the name comparison before it, and the class is final, so no
// subclass can arrive under that name.
QAccessibleInterface *paintedListFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(PeriodPartnerPaintedList::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new PaintedListAccessible(static_cast<PeriodPartnerPaintedList *>(object));
    return nullptr;
}

AppTextStyle styleFor(const AppThemeData &theme, TypeRole role, bool bold, bool muted)
{
    AppTextStyle style = AppTextStyles::role(theme, role);
    if (bold)
        style.weight = 700;
    if (muted)
        style = AppTextStyles::muted(theme, style);
    return style;
}

} // namespace

PeriodPartnerPaintedList::PeriodPartnerPaintedList(QList<Item> items, Look look, QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _look(std::move(look))
{
    // A function-local static runs its initialiser once, so the factory is installed with the
    // first list and not again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&paintedListFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Decided for the whole list: a single item with an icon makes every row except notes reserve
    // the icon column, so their texts start on the same line. Items and look do not change after
    // construction, so this stays valid.
    _hasIcons =
        !_look.icon.isEmpty() || std::ranges::any_of(_items, [](const Item &item) { return !item.icon.isEmpty(); });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Texts wrap, so the height follows from the width, and layouts have to ask heightForWidth()
    // for it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::NoFocus);
    if (!_look.heading.isEmpty())
        setAccessibleName(_look.heading);
    // restyle() renews texts and colours and tells the layout that sizes may differ; update() is
    // still needed because a change of colours alone causes no resize and so no repaint.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
        restyle();
        update();
    });
    restyle();
}

PeriodPartnerPaintedList::~PeriodPartnerPaintedList()
{
    // The item interfaces have no QObject behind them, so Qt does not drop them along with the
    // widget. An id of 0 means that item was never asked for.
    for (const QAccessible::Id id : std::as_const(_itemIds))
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

// Rebuilds everything derived from the theme. _styled must keep one entry per item in the same
// order, because the layout and paint code use one index for both lists.
void PeriodPartnerPaintedList::restyle()
{
    const AppThemeData &theme = AppTheme::of(this);
    _styled.clear();
    _styled.reserve(_items.size());
    const AppPaintedText title(QString(), styleFor(theme, _look.titleRole, _look.titleBold, _look.titleMuted));
    const AppPaintedText body(QString(), styleFor(theme, _look.bodyRole, _look.bodyBold, _look.bodyMuted));
    const AppPaintedText note(QString(), styleFor(theme, _look.noteRole, false, true));
    // A line break in an item starts a new line (the text engine breaks at a line separator only).
    const auto shaped = [](const QString &text) {
        return text.contains(u'\n') ? QString(text).replace(u'\n', QChar::LineSeparator) : text;
    };
    // A note gets an empty body text, so whatever its item holds there takes no height and is not
    // drawn.
    for (const Item &item : std::as_const(_items))
        _styled.append({(item.note ? note : title).withText(shaped(item.title)),
                        item.note ? AppPaintedText() : body.withText(shaped(item.body))});
    _heading = _look.heading.isEmpty() ? AppPaintedText()
                                       : AppPaintedText(_look.heading, styleFor(theme, _look.headingRole, true, false));
    _leadingColor = theme.colorScheme.primary;
    _dividerColor = theme.colorScheme.outlineVariant;
    // The cached heights belong to the old styles. They are cleared before updateGeometry(), which
    // makes the layout ask for sizes again.
    _measures.fill(Measure{});
    updateGeometry();
}

QString PeriodPartnerPaintedList::accessibleText(qsizetype index) const
{
    const Item &item = _items.at(index);
    // The line break is added just when both parts exist, so an item with a title "A" and no body
    // reads as "A" with nothing trailing. The index must be in range.
    if (item.title.isEmpty() || item.body.isEmpty())
        return item.title + item.body;
    return item.title + u'\n' + item.body;
}

const QString &PeriodPartnerPaintedList::iconOf(qsizetype index) const
{
    const QString &own = _items.at(index).icon;
    return own.isEmpty() ? _look.icon : own;
}

// Icons take precedence over dots. With the default sizes the icon column is 18 + 10 = 28 wide; a
// dot of 6 would give 16.
int PeriodPartnerPaintedList::leadingWidth() const
{
    if (_hasIcons)
        return _look.iconSize + _look.leadingGap;
    if (_look.dotSize > 0)
        return _look.dotSize + _look.leadingGap;
    return 0;
}

int PeriodPartnerPaintedList::leadOf(qsizetype index) const
{
    return _items.at(index).note ? 0 : leadingWidth();
}

// Adds up the wrapped title and body, with lineGap between them if both are there: 20 and 16 with
// a gap of 2 make 38. Where icons are in use the result is at least iconSize, so a single line of
// 14 beside an icon of 18 still gives 18.
int PeriodPartnerPaintedList::itemHeight(qsizetype index, int textWidth) const
{
    const Styled &styled = _styled.at(index);
    const Qt::LayoutDirection direction = layoutDirection();
    int height = 0;
    if (!styled.title.isEmpty())
        height = styled.title.heightForWidth(textWidth, direction);
    if (!styled.body.isEmpty())
        height += (height > 0 ? _look.lineGap : 0) + styled.body.heightForWidth(textWidth, direction);
    if (_hasIcons && !_items.at(index).note)
        height = std::max(height, _look.iconSize);
    return height;
}

int PeriodPartnerPaintedList::tileWidth(const Styled &styled, int width) const
{
    const int natural = std::max(styled.title.isEmpty() ? 0 : styled.title.naturalWidth(),
                                 styled.body.isEmpty() ? 0 : styled.body.naturalWidth());
    // The available width is applied last and wins over the minimum: with a minimum of 80 and a
    // natural width of 120, a widget 100 wide gets a tile of 100 and the text wraps.
    return std::min(std::max(_look.tileMinWidth, natural), width);
}

int PeriodPartnerPaintedList::headingSpace(int width) const
{
    if (_heading.isEmpty())
        return 0;
    // Without items the gap is left out, so a heading on its own ends exactly where its text does.
    return _heading.heightForWidth(width, layoutDirection()) + (_items.isEmpty() ? 0 : _look.headingGap);
}

// Walks the items once in order and adds one rectangle for each to `rects`, replacing what it
// held. Callers that need the height alone pass null.
int PeriodPartnerPaintedList::arrange(int width, QList<QRect> *rects) const
{
    // A widget can be asked about width 0 before it is laid out; text is never measured narrower
    // than 1.
    width = std::max(width, 1);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (rects)
        rects->clear();
    const int start = headingSpace(width);
    if (_look.tileMinWidth > 0) {
        // Rows of tiles from the reading start, each row as tall as its tallest tile.
        int top = start;
        // The end of the last tile in the current row, counted from the reading start; 0 means the
        // row is still empty.
        int used = 0;
        int rowHeight = 0;
        for (qsizetype i = 0; i < _styled.size(); ++i) {
            const Styled &styled = _styled[i];
            const int w = tileWidth(styled, width);
            // With a width of 200, a gap of 8 and tiles of 90, the second ends at 188 and fits,
            // while the third would end at 286 and wraps. The test for a non-empty row keeps a
            // tile as wide as the widget from opening an empty row above itself.
            if (used > 0 && used + _look.itemGap + w > width) {
                top += rowHeight + _look.itemGap;
                used = 0;
                rowHeight = 0;
            }
            const int x = used + (used > 0 ? _look.itemGap : 0);
            const int h = itemHeight(i, w);
            // Right to left mirrors the position: x 98 and width 90 in a widget of 200 become a
            // left edge of 12.
            if (rects)
                rects->append(QRect(rtl ? width - x - w : x, top, w, h));
            used = x + w;
            rowHeight = std::max(rowHeight, h);
        }
        return _styled.isEmpty() ? start : top + rowHeight;
    }
    // A divider takes 1 between two gaps.
    const int step = _look.dividers ? 2 * _look.itemGap + 1 : _look.itemGap;
    int top = start;
    for (qsizetype i = 0; i < _styled.size(); ++i) {
        // The step goes before each row but the first, so no gap hangs below the last one.
        if (i > 0)
            top += step;
        const int h = itemHeight(i, std::max(1, width - leadOf(i)));
        if (rects)
            rects->append(QRect(0, top, width, h));
        top += h;
    }
    return top;
}

QRect PeriodPartnerPaintedList::itemRect(qsizetype index) const
{
    QList<QRect> rects;
    arrange(width(), &rects);
    return index >= 0 && index < rects.size() ? rects[index] : QRect();
}

// Looks through four remembered widths before laying out again. The slots are reused in turn, so a
// fifth new width replaces the oldest entry; a width of -1 marks an unused slot.
int PeriodPartnerPaintedList::heightForWidth(int width) const
{
    for (const Measure &measure : _measures)
        if (measure.width == width)
            return measure.height;
    const int height = arrange(width, nullptr);
    _measures[_nextMeasure] = {width, height};
    _nextMeasure = (_nextMeasure + 1) % _measures.size();
    return height;
}

QSize PeriodPartnerPaintedList::sizeHint() const
{
    int width = 0;
    if (_look.tileMinWidth > 0) {
        // Prefers all tiles side by side: QWIDGETSIZE_MAX lifts the width limit, and tiles of 90
        // and 80 with a gap of 8 ask for 178.
        for (const Styled &styled : _styled)
            width += tileWidth(styled, QWIDGETSIZE_MAX) + (width > 0 ? _look.itemGap : 0);
    } else {
        for (qsizetype i = 0; i < _styled.size(); ++i) {
            const Styled &styled = _styled[i];
            width = std::max({width, leadOf(i)
                                         + std::max(styled.title.isEmpty() ? 0 : styled.title.naturalWidth(),
                                                    styled.body.isEmpty() ? 0 : styled.body.naturalWidth())});
        }
    }
    if (!_heading.isEmpty())
        width = std::max(width, _heading.naturalWidth());
    return {width, heightForWidth(width)};
}

QSize PeriodPartnerPaintedList::minimumSizeHint() const
{
    const int width = _look.tileMinWidth > 0 ? _look.tileMinWidth : leadingWidth() + 1;
    // One line of the topmost text is the least height. With neither heading nor items the empty
    // heading still supplies a line height.
    const AppPaintedText &first = !_heading.isEmpty() ? _heading : _styled.isEmpty() ? _heading : _styled.first().title;
    return {width, int(std::ceil(first.lineHeight()))};
}

// Registers an item's interface on the first request and keeps its id, so later requests return
// the same object. An index outside the list gives null.
QAccessibleInterface *PeriodPartnerPaintedList::itemInterface(qsizetype index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    if (_itemIds.size() < _items.size())
        _itemIds.resize(_items.size(), 0);
    if (!_itemIds[index])
        _itemIds[index] = QAccessible::registerAccessibleInterface(new PaintedItemAccessible(this, index));
    return QAccessible::accessibleInterface(_itemIds[index]);
}

void PeriodPartnerPaintedList::paintEvent(QPaintEvent *)
{
    QList<QRect> rects;
    arrange(width(), &rects);
    const Qt::LayoutDirection direction = layoutDirection();
    const bool rtl = direction == Qt::RightToLeft;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _heading.paint(painter, QPointF(0, 0), width(), direction);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRect item = rects[i];
        const Styled &styled = _styled[i];
        const int lead = _look.tileMinWidth > 0 ? 0 : leadOf(i);
        const int textWidth = std::max(1, item.width() - lead);
        const int textLeft = rtl ? item.left() : item.left() + lead;
        // QRect::right() is the last pixel inside, hence the + 1. For a row 200 wide with an 18
        // icon and a gap of 10, the lead is 28 and the icon starts at 200 - 28 + 10 = 182, ending
        // flush with the edge.
        const int leadLeft = rtl ? item.right() + 1 - lead + _look.leadingGap : item.left();
        if (lead > 0 && _hasIcons) {
            AppIcons::paint(painter, QRectF(leadLeft, item.top(), _look.iconSize, _look.iconSize), iconOf(i),
                            _leadingColor);
        } else if (lead > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(_leadingColor);
            // A dot is centred on the row's full height, whereas an icon stays level with its top:
            // a dot of 6 in a row of 38 starts 16 down.
            const double top = item.top() + (item.height() - _look.dotSize) / 2.0;
            painter.drawEllipse(QRectF(leadLeft, top, _look.dotSize, _look.dotSize));
        }
        double top = item.top();
        if (!styled.title.isEmpty()) {
            styled.title.paint(painter, QPointF(textLeft, top), textWidth, direction);
            top += styled.title.heightForWidth(textWidth, direction) + _look.lineGap;
        }
        if (!styled.body.isEmpty())
            styled.body.paint(painter, QPointF(textLeft, top), textWidth, direction);
        // Must match the step in arrange(): with an itemGap of 8 the line lies after 8 free pixels
        // and is followed by 8 more, 17 in all. The last row has no divider.
        if (_look.dividers && i + 1 < rects.size())
            painter.fillRect(QRect(0, item.bottom() + 1 + _look.itemGap, width(), 1), _dividerColor);
    }
}

void PeriodPartnerPaintedList::changeEvent(QEvent *event)
{
    // Cached heights were measured with the old direction or font, so they go before the layout is
    // asked to measure again.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) {
        _measures.fill(Measure{});
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

PeriodPartnerIconTile::PeriodPartnerIconTile(QString icon, int iconSize, int tileSize, QWidget *parent)
    : QWidget(parent), _icon(std::move(icon)), _iconSize(iconSize)
{
    setFixedSize(tileSize, tileSize);
    // Colours are read from the theme at each paint, so a theme change needs a repaint and nothing
    // else. qOverload<> picks the update() without arguments.
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, qOverload<>(&QWidget::update));
}

void PeriodPartnerIconTile::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel of inset on each side keeps the antialiased edge within the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(shape, scheme.surfaceContainerLow.value_or(scheme.surface));
    // One inset serves both axes because the tile is square: an icon of 20 in a tile of 40 starts
    // at 10, 10.
    const double inset = (width() - _iconSize) / 2.0;
    AppIcons::paint(painter, QRectF(inset, inset, _iconSize, _iconSize), _icon, scheme.primary);
}

} // namespace vevuvi
