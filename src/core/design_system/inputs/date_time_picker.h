#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QAbstractButton>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace vevuvi {

class AppIconView;
class AppText;

enum class DateTimePickerMode { date, time, dateAndTime };

constexpr auto enumNameTable(DateTimePickerMode)
{
    return enumNames(u"date", u"time", u"dateAndTime");
}

// The form field for a date, a time or both: a caption, a box with the mode's icon and the
// value (or a placeholder), and a clear button or an arrow at the end. It holds no value of its
// own: the owner sets it and hears picks through onChanged.
class DateTimePicker : public QWidget {
    Q_OBJECT

public:
    explicit DateTimePicker(DateTimePickerMode mode = DateTimePickerMode::date, QWidget *parent = nullptr);

    void setValue(std::optional<DateTime> value);
    const std::optional<DateTime> &value() const noexcept { return _value; }
    void setOnChanged(std::function<void(std::optional<DateTime>)> onChanged) { _onChanged = std::move(onChanged); }
    void setMode(DateTimePickerMode mode);
    DateTimePickerMode mode() const noexcept { return _mode; }
    void setLabel(const QString &label);
    // Default "انتخاب کنید".
    void setPlaceholder(std::optional<QString> placeholder);
    void setErrorText(std::optional<QString> errorText);
    void setFirstDate(std::optional<DateTime> first) { _first = std::move(first); }
    void setLastDate(std::optional<DateTime> last) { _last = std::move(last); }
    void setInitialDate(std::optional<DateTime> initial) { _initial = std::move(initial); }
    void setCalendarSystem(DateCalendarSystem system);
    void setAllowClear(bool allow);

    // What the box says (placeholder, date, time, or date "، " time).
    QString displayValue() const;
    QAbstractButton *box() const noexcept { return _box; }
    QToolButton *clearButton() const noexcept { return _clear; }
    AppText *caption() const noexcept { return _caption; }
    // The time piece of the value, its own left-to-right label.
    QLabel *timePiece() const noexcept { return _time; }

    // Opens the pickers of the mode and reports the result; does nothing while disabled.
    QCoro::Task<> pick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    DateTimePickerMode _mode;
    std::optional<DateTime> _value;
    std::optional<DateTime> _first;
    std::optional<DateTime> _last;
    std::optional<DateTime> _initial;
    std::optional<QString> _placeholder;
    std::optional<QString> _error;
    QString _label;
    DateCalendarSystem _system = DateCalendarSystem::persian;
    bool _allowClear = false;
    std::function<void(std::optional<DateTime>)> _onChanged;
    AppText *_caption;
    QAbstractButton *_box;
    AppIconView *_icon;
    AppText *_date;
    QLabel *_time;
    QToolButton *_clear;
    AppIconView *_arrow;
    AppText *_errorLine;
};

} // namespace vevuvi
