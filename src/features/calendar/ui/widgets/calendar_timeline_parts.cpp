/*
 * Builds the pieces of a day's timeline: rows with a time, a rail and a card, tiles for items
 * without a time, and the marker for the current time. Rows and tiles copy their item at
 * construction and share the helpers below for text, icons and tick boxes. Input leaves through
 * callbacks, a tap opening the item and a tick toggling it. Nothing here changes an item, so a new
 * state shows only once new widgets are built from it.
 */
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"
#include "features/goals/ui/goal_widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    // QLabel guesses the format by default; plain text makes a title such as "<b>x</b>" appear
    // literally instead of as markup.
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *mutedLine(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    QPalette palette = label->palette();
    // The colour is taken from the parent's theme once and stored in the label's palette.
    palette.setColor(QPalette::WindowText, mutedColor(parent));
    label->setPalette(palette);
    QFont f = label->font();
    f.setPixelSize(12);
    label->setFont(f);
    return label;
}

QLabel *iconLabel(const QString &icon, QColor color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The parent must not be null, since its pixel ratio is read for the pixmap. The fixed size
    // below is in logical pixels and does not grow with that ratio.
    label->setPixmap(AppIcons::pixmap(icon, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QCheckBox *tickFor(const CalendarDayItem &item, const CalendarItemAction &onToggle, QWidget *parent)
{
    auto *tick = new QCheckBox(parent);
    tick->setChecked(item.isCompleted);
    tick->setAccessibleName(item.title);
    // Qt has already flipped the box when clicked arrives, so the handler first puts the old state
    // back. setChecked does not emit clicked, so this cannot loop. onToggle comes last and
    // receives the item as it was before the tap, which means the receiver works out the new
    // state.
    QObject::connect(tick, &QCheckBox::clicked, parent, [item, onToggle, tick] {
        // The item's state comes back with the next build; keep showing the one given.
        tick->setChecked(item.isCompleted);
        if (onToggle)
            onToggle(item);
    });
    return tick;
}

} // namespace

CalendarTintedSurface::CalendarTintedSurface(QColor tint, double opacity, QWidget *parent)
    : QFrame(parent), _tint(tint), _opacity(opacity)
{
    setCursor(Qt::PointingHandCursor);
}

void CalendarTintedSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = _tint;
    // This replaces any alpha the tint already had, so an item colour that is itself translucent
    // gets the same opacity as the others.
    fill.setAlphaF(_opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

void CalendarTintedSurface::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // Only a left release inside the surface counts, so dragging off it before letting go cancels
    // the tap. Labels on the card pass their mouse events up to here, while a tick box keeps its
    // own clicks, so ticking does not also open the item.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

QLabel *calendarBadge(const QString &text, QColor color, QWidget *parent)
{
    QLabel *badge = plainLabel(text, parent);
    QColor background = color;
    background.setAlphaF(0.12);
    // HexArgb keeps the alpha in the colour names; the default name format would drop it and make
    // the background solid.
    badge->setStyleSheet(
        u"QLabel { color: %1; background: %2; border-radius: 8px; padding: 1px 8px; font-size: 11px; }"_s.arg(
            color.name(QColor::HexArgb), background.name(QColor::HexArgb)));
    // Maximum stops the badge from growing beyond its text, leaving spare width to the title
    // column.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QLabel *calendarItemTitle(const CalendarDayItem &item, QWidget *parent)
{
    QLabel *title = plainLabel(item.title, parent);
    QFont f = title->font();
    f.setBold(true);
    f.setStrikeOut(item.isCompleted);
    title->setFont(f);
    // With Ignored, a long title does not widen the card; it is cut off at the width the layout
    // gives it.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setObjectName(u"calendarItemTitle"_s);
    return title;
}

// The text is formatted once here, so showing a later time takes a new marker.
CalendarCurrentTimeMarker::CalendarCurrentTimeMarker(const DateTime &now, QWidget *parent)
    : QWidget(parent), _text(u"اکنون "_s + TimeFormatter::formatClock(now))
{
    setAccessibleName(_text);
    setFixedHeight(22);
}

QSize CalendarCurrentTimeMarker::sizeHint() const
{
    return {200, 22};
}

void CalendarCurrentTimeMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor error = schemeOf(this).error;
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // The 16 extra pixels give 8 on each side of the text. At width 300 with a text 60 wide, the
    // pill is 76 wide and starts at 112. The line is drawn as two pieces that stop at its edges.
    const int textWidth = QFontMetrics(f).horizontalAdvance(_text) + 16;
    const QRect pill((width() - textWidth) / 2, 2, textWidth, height() - 4);
    p.setPen(QPen(error, 1.5));
    p.drawLine(QPointF(0, height() / 2.0), QPointF(pill.left(), height() / 2.0));
    p.drawLine(QPointF(pill.right(), height() / 2.0), QPointF(width(), height() / 2.0));
    p.setPen(Qt::NoPen);
    p.setBrush(error);
    p.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    p.setPen(schemeOf(this).onError);
    p.drawText(pill, Qt::AlignCenter, _text);
}

CalendarTimelineRail::CalendarTimelineRail(QColor color, bool isLast, QWidget *parent)
    : QWidget(parent), _color(color), _isLast(isLast)
{
    setFixedWidth(20);
}

void CalendarTimelineRail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF dot(width() / 2.0, 18);
    // The line goes first so that the opaque dot covers its upper end.
    if (!_isLast) {
        QColor line = _color;
        line.setAlphaF(0.2);
        p.setPen(QPen(line, 2));
        p.drawLine(dot, QPointF(dot.x(), height()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawEllipse(dot, 5, 5);
}

CalendarTimelineEntry::CalendarTimelineEntry(const CalendarDayItem &item, bool isLast, CalendarItemAction onOpen,
                                             CalendarItemAction onToggle, QWidget *parent)
    : QWidget(parent), _item(item)
{
    const QColor color = calendarItemColor(item, this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _time = plainLabel(item.isAllDay ? u"تمام روز"_s : TimeFormatter::formatClock(item.start), this);
    _time->setFixedWidth(62);
    _time->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _time->setContentsMargins(0, 10, 0, 0);
    row->addWidget(_time);
    _rail = new CalendarTimelineRail(color, isLast, this);
    row->addWidget(_rail);

    _card = new CalendarTintedSurface(color, 0.08, this);
    // The lambda holds copies of the item and the callback, and an empty onOpen makes the tap do
    // nothing.
    _card->setOnTap([item, onOpen] {
        if (onOpen)
            onOpen(item);
    });
    auto *cardRow = new QHBoxLayout(_card);
    cardRow->setContentsMargins(12, 10, 12, 10);
    cardRow->setSpacing(10);
    if (onToggle) {
        _tick = tickFor(item, onToggle, _card);
        cardRow->addWidget(_tick, 0, Qt::AlignTop);
    } else {
        cardRow->addWidget(iconLabel(calendarTypeIcon(item.type), color, 22, _card), 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = calendarItemTitle(item, _card);
    texts->addWidget(_title);
    if (item.goalId) {
        _goalLabel = GoalWidgets::current()->referenceLabel(item.goalId, item.milestoneId, true, 1, _card);
        texts->addWidget(_goalLabel);
    }
    // A subtitle of spaces alone adds no line, but one with text is shown untrimmed.
    if (!item.subtitle.trimmed().isEmpty())
        texts->addWidget(mutedLine(item.subtitle, _card));
    cardRow->addLayout(texts, 1);
    cardRow->addWidget(calendarBadge(calendarDayItemTypeLabel(item.type), color, _card), 0, Qt::AlignTop);
    row->addWidget(_card, 1);
    // This margin belongs to the widget and adds to the row's zero layout margins. It leaves 8
    // pixels under the card, and the rail's line stops there too.
    setContentsMargins(0, 0, 0, 8);
}

// The colour is looked up through the parent because the base class, and with it this widget, does
// not exist yet at that point.
CalendarUnscheduledTile::CalendarUnscheduledTile(const CalendarDayItem &item, CalendarItemAction onToggle,
                                                 CalendarItemAction onOpen, QWidget *parent)
    : CalendarTintedSurface(calendarItemColor(item, parent), 0.08, parent), _item(item)
{
    setRadius(14);
    setOnTap([item, onOpen] {
        if (onOpen)
            onOpen(item);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    // Unlike the timeline entry, the tile has a tick box even when onToggle is empty; a click then
    // just restores the shown state.
    _tick = tickFor(item, onToggle, this);
    row->addWidget(_tick);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = calendarItemTitle(item, this);
    texts->addWidget(_title);
    if (item.goalId) {
        _goalLabel = GoalWidgets::current()->referenceLabel(item.goalId, item.milestoneId, true, 1, this);
        texts->addWidget(_goalLabel);
    }
    // Every type other than habit gets the task wording.
    texts->addWidget(mutedLine(item.type == CalendarDayItemType::habit ? u"عادت • ساعت یادآوری مشخص نشده است"_s
                                                                       : u"کار • ساعت انجام مشخص نشده است"_s,
                               this));
    row->addLayout(texts, 1);
    // The layout mirrors the row by itself, but not the picture, so the chevron is chosen to point
    // towards the trailing edge. The direction is read once, at construction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    row->addWidget(iconLabel(rtl ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s, mutedColor(this), 20, this));
}

} // namespace vevuvi
