/*
 * Draws a row of joined segments of which one can be chosen, by mouse or arrow keys. Clicks and
 * keys both go through choose(), which ignores the current or an unknown id, then stores the
 * choice and reports it; setSelectedId() changes it without a report. The checked states of the
 * buttons are a copy of the selected id and are rewritten from it after each click. The control
 * paints the frame and the hairlines, the buttons paint their own fill and label, and a helper
 * object switches the column widths between equal and fitted on resize.
 */
#include "core/design_system/inputs/app_segmented_control.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The frame is drawn with one more than this, because the row's margin sets the segments one pixel
// inside it.
constexpr double radius = 10;
constexpr int segmentHeight = 40;

// One segment: painted by its control's theme; its position decides which corners are round.
class SegmentButton final : public QAbstractButton {
public:
    SegmentButton(const AppSegment &segment, QWidget *parent) : QAbstractButton(parent), _icon(segment.iconName)
    {
        setText(segment.label);
        setAccessibleName(segment.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // The control takes the focus and moves the choice with the arrow keys.
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Both flags follow the order of the list, not the side on screen; paintEvent() maps them to
    // left and right. A lone segment has both set and is round on all corners.
    bool first = false;
    bool last = false;

    // The 28 covers the 12 pixel insets of paintEvent() with 4 to spare, and 24 is the 18 pixel
    // icon plus a gap of 6. A label 61.3 wide with an icon gives 113.3, rounded up to 114 so that
    // it is not elided.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(AppTextStyles::labelLarge(this).toFont());
        const double width = metrics.horizontalAdvance(text()) + 28 + (_icon ? 24 : 0);
        return {int(std::ceil(width)), segmentHeight};
    }
    // Lets the layout shrink a segment below its label, which is then elided.
    QSize minimumSizeHint() const override { return {48, segmentHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &c = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The first segment sits at the start of the reading direction.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool roundLeft = rtl ? last : first;
        const bool roundRight = rtl ? first : last;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        // The square strips added below overlap the rounded box. Winding fill keeps the overlap
        // filled, where the default odd-even rule would cut it out.
        shape.setFillRule(Qt::WindingFill);
        shape.addRoundedRect(box, radius, radius);
        // A strip as wide as the radius covers both round corners on an inner side, so
        // neighbouring segments meet with straight edges.
        if (!roundLeft)
            shape.addRect(QRectF(box.left(), box.top(), radius, box.height()));
        if (!roundRight)
            shape.addRect(QRectF(box.right() - radius, box.top(), radius, box.height()));
        shape = shape.simplified();
        const bool chosen = isChecked();
        if (chosen)
            painter.fillPath(shape, isEnabled() ? c.secondaryContainer : withOpacity(c.onSurface, 0.12));
        else if (underMouse() && isEnabled())
            painter.fillPath(shape, theme.hoverColor);
        const QColor foreground = !isEnabled() ? withOpacity(c.onSurface, 0.38)
                                  : chosen     ? c.onSecondaryContainer
                                               : c.onSurface;
        QRectF content = QRectF(rect()).adjusted(12, 0, -12, 0);
        const QFont font = AppTextStyles::labelLarge(this).toFont();
        if (_icon) {
            const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
            // Icon and label are centred as one block. When the label is too long, the block is
            // capped at the content width, so it begins at the inset and the label is elided.
            const double total = std::min(content.width(), textWidth + 24);
            // In a segment 200 wide with a label of 60, the block is 84 wide around x 100. Left to
            // right, the icon starts at 58 and the text at 82; right to left, the icon starts at
            // 124 and the text ends at 118.
            const double start = rtl ? content.center().x() + total / 2.0 - 18 : content.center().x() - total / 2.0;
            AppIcons::paint(painter, QRectF(start, (height() - 18) / 2.0, 18, 18), *_icon, foreground);
            content = rtl ? QRectF(content.left(), 0, start - 6 - content.left(), height())
                          : QRectF(start + 24, 0, content.right() - start - 24, height());
            content.setHeight(height());
        }
        painter.setFont(font);
        painter.setPen(foreground);
        QTextOption option(_icon ? (Qt::AlignVCenter | Qt::AlignLeading) : Qt::AlignCenter);
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        // The invisible direction mark makes the label take the layout's direction even when it
        // begins with a digit or a letter of the other script, so the ellipsis falls at the
        // reading end.
        const QChar mark = rtl ? QChar(0x200F) : QChar(0x200E);
        const QString shown = QFontMetricsF(font).elidedText(mark + text(), Qt::ElideRight, content.width());
        painter.drawText(content, shown, option);
    }

private:
    std::optional<QString> _icon;
};

// Equal shares while every label fits in one; else each segment as wide as its label and the
// rest shared out, so that a long label is not cut beside short ones.
class SegmentFitter final : public QObject {
public:
    // Being a child of the control, the fitter is deleted with it and needs no other owner.
    SegmentFitter(QWidget *control, QHBoxLayout *row, QList<QAbstractButton *> buttons)
        : QObject(control), _row(row), _buttons(std::move(buttons))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is installed on the control alone, which is a widget.
        // Returning false lets the control handle its own resize.
        if (event->type() == QEvent::Resize)
            fit(static_cast<QWidget *>(watched)->width());
        return false;
    }

private:
    void fit(int width)
    {
        if (_buttons.isEmpty())
            return;
        const QMargins margins = _row->contentsMargins();
        // Three segments in a control 302 wide have 302 - 2 - 2 = 298 to share. A widest hint of
        // 99 needs 297 and keeps equal shares; one of 100 needs 300 and switches to fitted widths.
        const int room = width - margins.left() - margins.right() - _row->spacing() * int(_buttons.size() - 1);
        int widest = 0;
        for (QAbstractButton *button : std::as_const(_buttons))
            widest = std::max(widest, button->sizeHint().width());
        const bool equal = widest * int(_buttons.size()) <= room;
        // The stretches change only when the mode flips. The initial true matches the stretch of 1
        // that the control's constructor gives each button, so a first fit with equal shares has
        // nothing to do.
        if (equal == _equal)
            return;
        _equal = equal;
        // With a stretch of 0 on every segment, the layout starts from the size hints instead of
        // dividing the width evenly.
        for (int i = 0; i < _buttons.size(); ++i)
            _row->setStretch(i, equal ? 1 : 0);
        _row->activate();
    }

    QHBoxLayout *_row;
    QList<QAbstractButton *> _buttons;
    bool _equal = true;
};

} // namespace

AppSegmentedControl::AppSegmentedControl(QList<AppSegment> segments, const QString &selectedId,
                                         std::function<void(const QString &)> onSelected, QWidget *parent)
    : QWidget(parent), _segments(std::move(segments)), _selectedId(selectedId), _onSelected(std::move(onSelected))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(1, 1, 1, 1);
    _row->setSpacing(1);
    for (int i = 0; i < _segments.size(); ++i) {
        auto *button = new SegmentButton(_segments[i], this);
        button->setObjectName(u"segment-"_s + _segments[i].id);
        button->first = i == 0;
        button->last = i == _segments.size() - 1;
        button->setChecked(_segments[i].id == _selectedId);
        const QString id = _segments[i].id;
        // A checkable button toggles itself before clicked is emitted, so a click on the chosen
        // segment has already unchecked it here. The id is captured by value because the loop's
        // variable is gone by then.
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            choose(id);
            // A press on the chosen segment keeps it chosen.
            setSelectedId(_selectedId);
        });
        _row->addWidget(button, 1);
        _buttons << button;
    }
    new SegmentFitter(this, _row, _buttons);
    setAccessibleName(QString());
}

int AppSegmentedControl::indexOf(const QString &id) const
{
    for (int i = 0; i < _segments.size(); ++i) {
        if (_segments[i].id == id)
            return i;
    }
    return -1;
}

QAbstractButton *AppSegmentedControl::segmentButton(const QString &id) const
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : _buttons[index];
}

// Reports nothing. An id without a segment is stored as well and leaves all segments unchecked.
void AppSegmentedControl::setSelectedId(const QString &id)
{
    _selectedId = id;
    for (int i = 0; i < _segments.size(); ++i)
        _buttons[i]->setChecked(_segments[i].id == id);
    update();
}

void AppSegmentedControl::choose(const QString &id)
{
    // An arrow key at either end arrives here with the current id, so it gives neither haptics nor
    // a report.
    if (id == _selectedId || indexOf(id) < 0 || !isEnabled())
        return;
    AppHaptics::play(AppHapticKind::selection);
    // The new state is in place before the callback, so that a callback asking the control sees
    // the new choice.
    setSelectedId(id);
    if (_onSelected)
        _onSelected(id);
}

void AppSegmentedControl::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || _segments.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The key toward the end of the reading direction moves to the next segment.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Right gives +1 left to right and -1 right to left; Left gives the opposite in each case.
    const int step = (key == Qt::Key_Right) != rtl ? 1 : -1;
    const int current = indexOf(_selectedId);
    // With nothing chosen, a forward step enters at the first segment and a backward step at the
    // last. Otherwise the clamp stops at the ends without wrapping: of three segments, index 2
    // plus 1 stays 2.
    const int next = current < 0 ? (step > 0 ? 0 : int(_segments.size()) - 1)
                                 : std::clamp(current + step, 0, int(_segments.size()) - 1);
    choose(_segments[next].id);
    event->accept();
}

// The frame's colours depend on the enabled state and the hairlines on the segment order on
// screen, so both changes need a repaint.
void AppSegmentedControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::LayoutDirectionChange)
        update();
}

void AppSegmentedControl::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &c = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the one pixel pen on whole pixels, so the frame stays sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(box, radius + 1, radius + 1);
    painter.setPen(QPen(isEnabled() ? c.outline : withOpacity(c.onSurface, 0.12), 1));
    painter.drawPath(frame);
    // Hairlines between the segments.
    painter.setPen(QPen(isEnabled() ? c.outlineVariant : withOpacity(c.onSurface, 0.12), 1));
    for (int i = 1; i < _buttons.size(); ++i) {
        const QRect a = _buttons[i - 1]->geometry();
        const QRect b = _buttons[i]->geometry();
        // Right to left, the next segment lies to the left of the previous one, so the pair is
        // ordered by x first.
        const QRect &left = a.x() < b.x() ? a : b;
        const QRect &right = a.x() < b.x() ? b : a;
        // QRect::right() is the last pixel inside, hence the + 1. A segment ending at pixel 100
        // beside one starting at 102 puts the line at 101.5, the middle of the gap.
        const double x = (left.right() + 1 + right.left()) / 2.0;
        painter.drawLine(QPointF(x, box.top() + 8), QPointF(x, box.bottom() - 8));
    }
    if (hasFocus())
        painter.fillPath(frame, theme.focusColor);
}

} // namespace vevuvi
