/*
 * Draws the four-item section bar and turns clicks on it into the section callbacks. Item
 * painting, hit testing and tooltips all use itemRect(), while the highlight has a fractional
 * position of its own that the animation moves. A click goes through sectionAt() to tap(), which
 * runs the section's callback but does not change the current section; the highlight moves when
 * setCurrent() is called. A section's enum value serves as its item index throughout.
 */
#include "features/cycle_tracker/ui/cycle_section_bar.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/design_system/typography/typography_tokens.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int barHeight = 58;
constexpr int inset = 4;
constexpr int iconSize = 18;

// The enum value is the item's position, so the enum has to start at 0 and keep its order: event
// handlers turn the index back into a section with CycleSection(index).
int indexOf(CycleSection section)
{
    return int(section);
}

} // namespace

QString CycleSectionBar::label(CycleSection section)
{
    switch (section) {
    case CycleSection::today:
        return u"امروز"_s;
    case CycleSection::calendar:
        return u"تقویم"_s;
    case CycleSection::insights:
        return u"تحلیل"_s;
    case CycleSection::history:
        return u"تاریخچه"_s;
    }
    return {};
}

QString CycleSectionBar::iconName(CycleSection section)
{
    switch (section) {
    case CycleSection::today:
        return u"today_rounded"_s;
    case CycleSection::calendar:
        return u"calendar_month_rounded"_s;
    case CycleSection::insights:
        return u"insights_rounded"_s;
    case CycleSection::history:
        return u"history_rounded"_s;
    }
    return {};
}

CycleSectionBar::CycleSectionBar(CycleSection current, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _current(current), _callbacks(std::move(callbacks)), _highlight(indexOf(current))
{
    setObjectName(u"CycleSectionBar"_s);
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // react to a plain hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _move = new QVariantAnimation(this);
    _move->setEasingCurve(AppMotionCurves::easeOutCubic());
    connect(_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _highlight = value.toDouble();
        update();
    });
}

CycleSectionBar::Callbacks CycleSectionBar::forPage(CycleSection own, const CycleSelectSection &select)
{
    // An empty function marks an item as not tappable, so without a `select` all four come out
    // empty. `select` is captured by value because the callbacks outlive this call.
    const auto to = [own, select](CycleSection section) -> std::function<void()> {
        if (section == own || !select)
            return {};
        return [select, section] { select(section); };
    };
    return {to(CycleSection::today), to(CycleSection::calendar), to(CycleSection::insights), to(CycleSection::history)};
}

std::function<void()> CycleSectionBar::callback(CycleSection section) const
{
    switch (section) {
    case CycleSection::today:
        return _callbacks.today;
    case CycleSection::calendar:
        return _callbacks.calendar;
    case CycleSection::insights:
        return _callbacks.insights;
    case CycleSection::history:
        return _callbacks.history;
    }
    return {};
}

bool CycleSectionBar::isTappable(CycleSection section) const
{
    return section != _current && bool(callback(section));
}

void CycleSectionBar::tap(CycleSection section)
{
    if (!isTappable(section))
        return;
    // Copied: the callback may replace this bar's page.
    const std::function<void()> run = callback(section);
    run();
}

void CycleSectionBar::setCurrent(CycleSection section)
{
    if (section == _current)
        return;
    // Changes at once: colours and tappability follow the new section while the highlight is still
    // on its way.
    _current = section;
    const auto duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::selection);
    // Stopped ahead of both branches, so a move still running cannot overwrite the position set by
    // the immediate jump.
    _move->stop();
    if (duration.count() <= 0) {
        _highlight = indexOf(section);
        update();
        return;
    }
    // Starts from where the highlight is now, so an interrupted move does not jump: stopped at 1.2
    // on its way to insights and sent to history, it runs from 1.2 to 3. Both ends are doubles
    // because QVariantAnimation interpolates between values of one type.
    _move->setStartValue(_highlight);
    _move->setEndValue(double(indexOf(section)));
    _move->setDuration(int(duration.count()));
    _move->start();
}

bool CycleSectionBar::isAnimating() const
{
    return _move->state() == QAbstractAnimation::Running;
}

QRect CycleSectionBar::itemRect(CycleSection section) const
{
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    // Edges are rounded, not widths, so each item ends where the next begins. A bar 210 wide has
    // an inner width of 202 and items of 50.5: the edges fall at 0, 51, 101, 152 and 202, giving
    // widths of 51, 50, 51 and 50.
    const double width = inner.width() / 4.0;
    const int index = indexOf(section);
    // The first section stands at the start: the right under right-to-left.
    const int visual = layoutDirection() == Qt::RightToLeft ? 3 - index : index;
    const int left = inner.left() + int(std::lround(visual * width));
    const int right = inner.left() + int(std::lround((visual + 1) * width));
    return QRect(left, inner.top(), right - left, inner.height());
}

QRectF CycleSectionBar::highlightRect() const
{
    const QRectF inner = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double width = inner.width() / 4.0;
    // Mirrors the fractional position as itemRect() mirrors the index: under right-to-left, 0.5
    // becomes 2.5, halfway between the two rightmost items. It stays unrounded so that the
    // movement is smooth.
    const double visual = layoutDirection() == Qt::RightToLeft ? 3 - _highlight : _highlight;
    return QRectF(inner.left() + visual * width, inner.top(), width, inner.height());
}

int CycleSectionBar::sectionAt(const QPoint &point) const
{
    // The item rectangles do not overlap, so one at most matches. A point in the margin around
    // them matches none and gives -1, which callers check before casting to a section.
    for (CycleSection section : allCycleSections) {
        if (itemRect(section).contains(point))
            return indexOf(section);
    }
    return -1;
}

QSize CycleSectionBar::sizeHint() const
{
    return QSize(360, barHeight);
}

QSize CycleSectionBar::minimumSizeHint() const
{
    return QSize(200, barHeight);
}

void CycleSectionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QColor tint = scheme.primary;
    tint.setAlphaF(0.06);
    QColor outline = scheme.outlineVariant;
    outline.setAlphaF(0.6);
    QPainterPath frame;
    // The half-pixel inset puts the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(frame, tint);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(frame);

    // Painted before the items, so that icons and labels lie on top of it.
    QPainterPath highlight;
    highlight.addRoundedRect(highlightRect(), 14, 14);
    painter.fillPath(highlight, scheme.primaryContainer.value_or(scheme.primary.lighter(170)));

    const AppTextStyle style = AppTextStyles::role(this, TypeRole::labelMedium);
    QFont font = style.toFont();
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor muted = scheme.onSurfaceVariant.value_or(scheme.onSurface);
    for (CycleSection section : allCycleSections) {
        const QRect item = itemRect(section);
        const bool current = section == _current;
        QColor color = current ? scheme.onPrimaryContainer : muted;
        if (!current && !callback(section))
            color.setAlphaF(0.5);
        const int textHeight = metrics.height();
        // Centres icon, gap and label as one block. With an item height of 50 and a text height of
        // 16, 50 - 18 - 4 - 16 leaves 12, so the icon starts 6 below the item's top.
        const int top = item.top() + (item.height() - iconSize - 4 - textHeight) / 2;
        const QRect iconRect(item.center().x() - iconSize / 2, top, iconSize, iconSize);
        AppIcons::paint(painter, QRectF(iconRect), iconName(section), color);
        painter.setPen(color);
        const QRect textRect(item.left() + 2, top + iconSize + 4, item.width() - 4, textHeight);
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter,
                         metrics.elidedText(label(section), Qt::ElideRight, textRect.width()));
    }
}

void CycleSectionBar::mouseMoveEvent(QMouseEvent *event)
{
    const int index = sectionAt(event->position().toPoint());
    // The index is tested first, since -1 is no section.
    setCursor(index >= 0 && isTappable(CycleSection(index)) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void CycleSectionBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int index = sectionAt(event->position().toPoint());
        if (index >= 0)
            tap(CycleSection(index));
    }
    QWidget::mouseReleaseEvent(event);
}

bool CycleSectionBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = sectionAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), label(CycleSection(index)), this);
        else
            QToolTip::hideText();
        // Handled here even between items, where any tooltip still showing is hidden.
        return true;
    }
    return QWidget::event(event);
}

} // namespace vevuvi
