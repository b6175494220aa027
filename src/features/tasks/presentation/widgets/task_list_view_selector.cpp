/*
 * Draws a framed row of view choices in which one is highlighted, and fades the highlight when the
 * selection moves. A click only reports its mode through the callback; the highlight moves when
 * the owner answers with setCurrent, which hands each choice its new flag. Each choice then runs
 * its own value from 0 to 1 or back, and its painting reads the fill, the shadow and the text
 * colour from that value.
 */
#include "features/tasks/presentation/widgets/task_list_view_selector.h"

#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The order here is the order of the choices in the row.
constexpr TaskListViewMode modes[] = {TaskListViewMode::today, TaskListViewMode::days, TaskListViewMode::all};

} // namespace

TaskListViewChoice::TaskListViewChoice(TaskListViewMode mode, bool selected, QWidget *parent)
    : QAbstractButton(parent),
      _mode(mode),
      _selected(selected),
      _t(selected ? 1 : 0),
      _animation(new QVariantAnimation(this))
{
    setText(taskListViewModeLabel(mode));
    setAccessibleName(u"نمای "_s + taskListViewModeLabel(mode));
    setAccessibleDescription(selected ? u"انتخاب‌شده"_s : QString());
    // A click must not flip any state by itself; the selected look comes from setSelected alone.
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QEasingCurve standard(QEasingCurve::BezierSpline);
    standard.addCubicBezierSegment({0.2, 0.0}, {0.0, 1.0}, {1.0, 1.0});
    _animation->setEasingCurve(standard);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _t = value.toDouble();
        update();
    });
}

void TaskListViewChoice::setSelected(bool selected)
{
    // A repeated call with the same value leaves a running fade undisturbed.
    if (selected == _selected)
        return;
    _selected = selected;
    setAccessibleDescription(selected ? u"انتخاب‌شده"_s : QString());
    // Stopping keeps _t where the fade had got to and prevents the old run from writing to it
    // again.
    _animation->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, 190ms);
    // With no time to animate, the end state is taken at once.
    if (duration.count() <= 0) {
        _t = selected ? 1 : 0;
        update();
        return;
    }
    // Starting from the present _t avoids a jump on reversal: a choice deselected at 0.4 fades
    // from 0.4 down to 0.
    _animation->setStartValue(_t);
    _animation->setEndValue(selected ? 1.0 : 0.0);
    _animation->setDuration(int(duration.count()));
    _animation->start();
}

QSize TaskListViewChoice::sizeHint() const
{
    // Measured in bold because the label is painted in bold.
    QFont f = font();
    f.setBold(true);
    return {int(QFontMetrics(f).horizontalAdvance(text())) + 28, 40};
}

void TaskListViewChoice::paintEvent(QPaintEvent *)
{
    const AppThemeData &theme = AppTheme::of(this);
    const AppColorScheme &scheme = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    // At 0 neither shadow nor fill is drawn; at 0.5 the shadow has an alpha of 0.06 and the fill
    // 0.5.
    if (_t > 0) {
        painter.setPen(Qt::NoPen);
        QColor shadow = scheme.shadow;
        shadow.setAlphaF(float(0.12 * _t));
        painter.setBrush(shadow);
        painter.drawRoundedRect(box.translated(0, 1.5), 10, 10);
        QColor fill = scheme.surface;
        fill.setAlphaF(float(_t));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 10, 10);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(scheme.primary, 1.5));
        painter.drawRoundedRect(box, 10, 10);
    }
    QFont f = AppTextStyles::role(this, TypeRole::labelLarge).toFont();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(mix(scheme.onSurfaceVariant.value_or(scheme.onSurface), scheme.primary, _t));
    painter.drawText(box, Qt::AlignCenter, text());
}

TaskListViewSelector::TaskListViewSelector(TaskListViewMode current, std::function<void(TaskListViewMode)> onChanged,
                                           QWidget *parent)
    : QWidget(parent), _current(current), _onChanged(std::move(onChanged))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    for (const TaskListViewMode mode : modes) {
        auto *choice = new TaskListViewChoice(mode, mode == current, this);
        // A click on the choice that is already current is reported too.
        connect(choice, &QAbstractButton::clicked, this, [this, mode] {
            if (_onChanged)
                _onChanged(mode);
        });
        row->addWidget(choice, 1);
        _choices << choice;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Does not call the callback, so the owner can call this from inside it without a loop.
void TaskListViewSelector::setCurrent(TaskListViewMode mode)
{
    _current = mode;
    for (TaskListViewChoice *choice : _choices)
        choice->setSelected(choice->mode() == mode);
}

void TaskListViewSelector::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerHighest.value_or(scheme.surface));
    painter.drawRoundedRect(box, 13, 13);
}

} // namespace vevuvi
