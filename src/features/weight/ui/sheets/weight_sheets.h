#pragma once

#include "core/datetime/date_time.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"
#include "features/water_weight/ui/moment_buttons.h"
#include "features/weight/domain/weight_entry_draft.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

namespace vevuvi {

class AppButton;
class AppSegmentedControl;
class AppSwitch;
class AppText;
class AppTextField;

template <typename T>
class AppDropdown;

namespace health_sheets {
class OffFade;
}

namespace weight_sheets {

// Digits of any set to ASCII, trimmed, the Arabic thousands mark dropped, commas and the
// Arabic decimal separator read as the decimal point; none when the rest is not a number.
std::optional<double> parseWeightNumber(const QString &text);
// The value with one decimal place, Persian digits and the Persian decimal separator: ۱۵۴٫۳.
QString oneDecimal(double value);
// The local day on the Jalali calendar, zero padded: ۱۴۰۳/۱۲/۱۷.
QString dateLabel(const DateTime &date);

} // namespace weight_sheets

// A new weigh-in, or an edit of `existing`, typed in `unit`.
class WeightEntrySheet final : public QWidget {
    Q_OBJECT

public:
    WeightEntrySheet(WeightUnit unit, std::optional<WeightEntry> existing, DateTime now, QWidget *parent = nullptr);

    AppTextField *weightField() const noexcept { return _weight; }
    AppTextField *noteField() const noexcept { return _note; }
    AppButton *dateButton() const noexcept { return _moment->dateButton(); }
    AppButton *timeButton() const noexcept { return _moment->timeButton(); }
    AppButton *confirmButton() const noexcept { return _confirm; }
    const DateTime &recordedAt() const noexcept { return _moment->moment(); }
    void applyDate(const DateTime &day) { _moment->applyDate(day); }
    void applyTime(int hour, int minute) { _moment->applyTime(hour, minute); }
    // The draft (the surface closes with it), or none with the error shown.
    std::optional<WeightEntryDraft> submit();

    static QCoro::Task<std::optional<WeightEntryDraft>> show(QWidget *context, WeightUnit unit,
                                                             std::optional<WeightEntry> existing, DateTime now);

protected:
    void showEvent(QShowEvent *event) override;

private:
    WeightUnit _unit;
    std::optional<WeightEntry> _existing;
    QString _startText;
    AppTextField *_weight;
    AppTextField *_note;
    health_sheets::MomentButtons *_moment;
    AppButton *_confirm;
};

// The unit, the goal and its range, and the height.
class WeightGoalSheet final : public QWidget {
    Q_OBJECT

public:
    explicit WeightGoalSheet(WeightSettings settings, QWidget *parent = nullptr);

    AppSegmentedControl *unitChoice() const noexcept { return _unitChoice; }
    AppDropdown<WeightGoalMode> *modeChoice() const noexcept { return _modeChoice; }
    AppTextField *minField() const noexcept { return _min; }
    AppTextField *maxField() const noexcept { return _max; }
    AppTextField *heightField() const noexcept { return _height; }
    AppText *errorText() const noexcept { return _error; }
    WeightUnit unit() const noexcept { return _unit; }
    void changeUnit(WeightUnit unit);
    void chooseMode(WeightGoalMode mode);
    std::optional<WeightSettings> submit();

    static QString modeLabel(WeightGoalMode mode);
    static QCoro::Task<std::optional<WeightSettings>> show(QWidget *context, WeightSettings settings);

private:
    // A bound's text as the sheet last wrote it and the kilograms it stands for.
    struct Bound {
        QString written;
        std::optional<double> kg;
    };
    // The bound's kilograms: the carried ones while its text is unchanged, else the typed
    // number in the current unit.
    std::optional<double> boundKg(const AppTextField *field, const Bound &bound) const;
    void setError(std::optional<QString> error);

    WeightSettings _settings;
    WeightGoalMode _mode;
    WeightUnit _unit;
    Bound _minBound;
    Bound _maxBound;
    AppSegmentedControl *_unitChoice;
    AppDropdown<WeightGoalMode> *_modeChoice;
    AppTextField *_min;
    AppTextField *_max;
    AppTextField *_height;
    AppText *_error;
};

// How often a weigh-in reminder comes.
class WeightReminderSheet final : public QWidget {
    Q_OBJECT

public:
    explicit WeightReminderSheet(WeightSettings settings, QWidget *parent = nullptr);

    AppSwitch *enabledSwitch() const noexcept { return _enabled; }
    health_sheets::OffFade *fade() const noexcept { return _fade; }
    const std::vector<int> &options() const noexcept { return _options; }
    int everyDays() const noexcept { return _everyDays; }
    void chooseEveryDays(int days);
    WeightSettings submit();

    static QString label(int days);
    static QCoro::Task<std::optional<WeightSettings>> show(QWidget *context, WeightSettings settings);

private:
    WeightSettings _settings;
    int _everyDays;
    std::vector<int> _options;
    AppSwitch *_enabled;
    health_sheets::OffFade *_fade;
    AppDropdown<int> *_box;
};

} // namespace vevuvi
