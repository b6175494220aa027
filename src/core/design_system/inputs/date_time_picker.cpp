/*
 * Builds the field once and then redraws it from its stored settings: the setters defined here
 * store a value and call refresh(), which brings the child widgets in line. A click on the box
 * starts pick(), a coroutine that runs the calendar, the clock or both in turn and hands the
 * result to the callback. Neither a pick nor a clear changes the stored value, so the field shows
 * the old one until the owner calls setValue(). The bounds and the initial date matter only to
 * pick() and need no redraw.
 */
#include "core/design_system/inputs/date_time_picker.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/inputs/picker_clock.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The tappable box: outlined with radius 11, in the error colour while the field has an error.
class DateTimeBox final : public QAbstractButton {
public:
    explicit DateTimeBox(QWidget *parent) : QAbstractButton(parent)
    {
        setMinimumHeight(56);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    // A plain flag that does not repaint by itself; whoever changes it must call update().
    bool error = false;

    QSize sizeHint() const override
    {
        QSize hint = layout() ? layout()->sizeHint() : QSize(200, 56);
        return hint.expandedTo(QSize(0, 56));
    }
    QSize minimumSizeHint() const override { return QSize(120, 56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &c = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        const double stroke = focused ? 2 : 1;
        QPainterPath shape;
        // The pen is centred on the path, so the box is inset by half the stroke; otherwise the
        // outer half of the outline would be clipped at the widget's edge. The focused stroke of 2
        // insets by 1.
        shape.addRoundedRect(QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), 11, 11);
        painter.fillPath(shape, isEnabled() ? c.surface : withOpacity(c.onSurface, 0.06));
        QColor outline = error ? c.error : (focused ? c.primary : c.outlineVariant);
        // An error keeps its colour even while the field is disabled.
        if (!isEnabled() && !error)
            outline = withOpacity(c.onSurface, 0.12);
        painter.setPen(QPen(outline, stroke));
        painter.drawPath(shape);
    }
};

QString modeIcon(DateTimePickerMode mode)
{
    switch (mode) {
    case DateTimePickerMode::date:
        return u"calendar_today_rounded"_s;
    case DateTimePickerMode::time:
        return u"schedule_rounded"_s;
    case DateTimePickerMode::dateAndTime:
        // Leaves the switch for the shared return below, which also gives the function a result on
        // every path.
        break;
    }
    return u"event_available_rounded"_s;
}

} // namespace

DateTimePicker::DateTimePicker(DateTimePickerMode mode, QWidget *parent) : QWidget(parent), _mode(mode)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _caption = new AppText(QString(), TypeRole::labelLarge, this);
    column->addWidget(_caption);
    _box = new DateTimeBox(this);
    _box->setObjectName(u"dateTimeBox"_s);
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(10);
    _icon = new AppIconView(modeIcon(mode), 22, _box);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    auto *value = new QHBoxLayout;
    value->setSpacing(4);
    _date = new AppText(QString(), TypeRole::bodyLarge, _box);
    _date->setMaxLines(2);
    value->addWidget(_date, 0, Qt::AlignVCenter);
    _time = new QLabel(_box);
    _time->setObjectName(u"timePiece"_s);
    // Fixed left to right so that the clock reads in the same order inside a right-to-left form.
    _time->setLayoutDirection(Qt::LeftToRight);
    _time->setTextFormat(Qt::PlainText);
    _time->setFont(AppTextStyles::role(this, TypeRole::bodyLarge).toFont());
    value->addWidget(_time, 0, Qt::AlignVCenter);
    value->addStretch(1);
    row->addLayout(value, 1);
    _clear = new QToolButton(_box);
    _clear->setObjectName(u"dateTimeClear"_s);
    _clear->setAutoRaise(true);
    auto *clearAction = new QAction(u"پاک‌کردن"_s, _clear);
    clearAction->setToolTip(u"پاک‌کردن"_s);
    // The button takes its icon, tooltip and enabled state from the action, which is why refresh()
    // changes the action and not the button.
    _clear->setDefaultAction(clearAction);
    _clear->setAccessibleName(u"پاک‌کردن"_s);
    _clear->setFixedSize(36, 36);
    row->addWidget(_clear, 0, Qt::AlignVCenter);
    _arrow = new AppIconView(u"keyboard_arrow_down_rounded"_s, 22, _box);
    row->addWidget(_arrow, 0, Qt::AlignVCenter);
    column->addWidget(_box);
    _errorLine = new AppText(QString(), TypeRole::bodySmall, this);
    column->addWidget(_errorLine);
    // The lambdas use `this` as context, so the connections end with the picker. The clear button
    // sits inside the box but takes its own clicks, so clearing does not open a picker.
    connect(_box, &QAbstractButton::clicked, this, [this] {
        if (isEnabled())
            spawnReported(pick());
    });
    connect(clearAction, &QAction::triggered, this, [this] {
        // Only asks for the clearing: an empty value is reported, and the box changes when the
        // owner sets it.
        if (_onChanged)
            _onChanged(std::nullopt);
    });
    // Must come last, since refresh() uses all the child widgets created above.
    refresh();
}

void DateTimePicker::setValue(std::optional<DateTime> value)
{
    _value = std::move(value);
    refresh();
}

void DateTimePicker::setMode(DateTimePickerMode mode)
{
    _mode = mode;
    refresh();
}

void DateTimePicker::setLabel(const QString &label)
{
    _label = label;
    refresh();
}

void DateTimePicker::setPlaceholder(std::optional<QString> placeholder)
{
    _placeholder = std::move(placeholder);
    refresh();
}

void DateTimePicker::setErrorText(std::optional<QString> errorText)
{
    _error = std::move(errorText);
    refresh();
}

void DateTimePicker::setCalendarSystem(DateCalendarSystem system)
{
    _system = system;
    refresh();
}

void DateTimePicker::setAllowClear(bool allow)
{
    _allowClear = allow;
    refresh();
}

// Joins into one string what refresh() spreads over two labels; it also feeds the box's accessible
// name, so a change to the wording belongs in both places.
QString DateTimePicker::displayValue() const
{
    if (!_value)
        return _placeholder.value_or(u"انتخاب کنید"_s);
    const QString date = DateFormatter::format(*_value, _system, AppDateFormatStyle::weekdayLong);
    const QString time = TimeFormatter::formatClock(*_value);
    switch (_mode) {
    case DateTimePickerMode::date:
        return date;
    case DateTimePickerMode::time:
        return time;
    case DateTimePickerMode::dateAndTime:
        break;
    }
    return date + u"، "_s + time;
}

void DateTimePicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt also sends this event when a parent is enabled or disabled, so the colours follow the
    // effective state and not just a direct setEnabled() on the picker.
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

// Sets each child's text, colour and visibility from the fields anew, so it can run at any time
// after construction and does not depend on what was shown before.
void DateTimePicker::refresh()
{
    const AppColorScheme &c = AppTheme::of(this).colorScheme;
    const QColor muted = c.onSurfaceVariant.value_or(c.onSurface);
    const bool enabled = isEnabled();
    _caption->setText(_label);
    _caption->setVisible(!_label.isEmpty());
    _caption->setColor(_error ? std::optional<QColor>(c.error)
                              : (enabled ? std::nullopt : std::optional<QColor>(withOpacity(c.onSurface, 0.45))));
    // The cast holds because the constructor puts a DateTimeBox, and nothing else, into `_box`.
    static_cast<DateTimeBox *>(_box)->error = _error.has_value();
    _box->update();
    _icon->setIconName(modeIcon(_mode));
    _icon->setColor(enabled ? c.primary : muted);

    const QColor textColor = _value && enabled ? c.onSurface : muted;
    _date->setColor(textColor);
    if (!_value) {
        _date->setText(_placeholder.value_or(u"انتخاب کنید"_s));
        // The placeholder uses the date label in every mode, so it has to be shown again here:
        // time mode hides that label while a value is set.
        _date->setVisible(true);
        _time->hide();
    } else {
        const QString date = DateFormatter::format(*_value, _system, AppDateFormatStyle::weekdayLong);
        const QString time = TimeFormatter::formatClock(*_value);
        _date->setVisible(_mode != DateTimePickerMode::time);
        // The comma carries no space, unlike in displayValue(), because the layout's spacing
        // already separates the two labels.
        _date->setText(_mode == DateTimePickerMode::dateAndTime ? date + u"،"_s : date);
        _time->setVisible(_mode != DateTimePickerMode::date);
        _time->setText(time);
    }
    QPalette palette = _time->palette();
    palette.setColor(QPalette::WindowText, textColor);
    _time->setPalette(palette);

    // The clear button and the arrow share the end of the row: exactly one of them is meant to
    // show. A disabled field with a value keeps its clear button, greyed out.
    const bool clearable = _allowClear && _value.has_value();
    _clear->setVisible(clearable);
    _clear->defaultAction()->setEnabled(enabled);
    _clear->defaultAction()->setIcon(
        AppIcons::icon(u"close_rounded"_s, enabled ? muted : withOpacity(muted, 0.38), 20));
    _arrow->setVisible(!clearable);
    _arrow->setColor(muted);

    _errorLine->setText(_error.value_or(QString()));
    _errorLine->setVisible(_error.has_value());
    _errorLine->setColor(c.error);
    _box->setAccessibleName(_label + u"، "_s + displayValue());
}

// Reports at most once, after the last step. Cancelling either picker ends the whole pick, so a
// day already chosen is dropped when the time step is cancelled.
QCoro::Task<> DateTimePicker::pick()
{
    if (!isEnabled())
        co_return;
    // The widget may be destroyed while a picker is open. The settings are therefore copied before
    // the first wait, and `self` is checked after each wait before any member is touched.
    QPointer<DateTimePicker> self(this);
    const DateTimePickerMode mode = _mode;
    const QString title = _label;
    const std::optional<DateTime> first = _first;
    const std::optional<DateTime> last = _last;
    const DateCalendarSystem system = _system;
    // Starts from the value, else the initial date, else now, then moves into the bounds. `last`
    // is applied second, so it wins if the bounds cross.
    DateTime start = _value ? *_value : (_initial ? *_initial : PickerClock::get()->now());
    if (first && start.isBefore(*first))
        start = *first;
    if (last && start.isAfter(*last))
        start = *last;
    // Keeps nothing finer than the minute. In time mode this day stays in the result, since no
    // calendar opens.
    DateTime value = DateTime::local(start.year(), start.month(), start.day(), start.hour(), start.minute());
    if (mode != DateTimePickerMode::time) {
        const std::optional<DateTime> day = co_await AppCalendarPicker::show(this, start, title, first, last, system);
        if (!day || !self)
            co_return;
        // Takes only the day from the calendar and keeps the starting time: 10 March 09:30 with
        // the 15th picked becomes 15 March 09:30, and the time picker then opens at 09:30.
        value = DateTime::local(day->year(), day->month(), day->day(), start.hour(), start.minute());
    }
    if (mode != DateTimePickerMode::date) {
        const std::optional<TimeOfDay> time =
            co_await AppTimePicker::show(self.data(), TimeOfDay{value.hour(), value.minute()}, title);
        if (!time || !self)
            co_return;
        value = DateTime::local(value.year(), value.month(), value.day(), time->hour, time->minute);
    }
    if (self && self->_onChanged)
        self->_onChanged(value);
}

} // namespace vevuvi
