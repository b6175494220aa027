#pragma once

#include "core/datetime/date_time.h"
#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"
#include "features/water_weight/ui/moment_buttons.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppSelectionChip;
class AppSwitch;
class AppText;
class AppTextField;

namespace health_sheets {
class OffFade;
}

template <typename T>
class AppDropdown;

// What the intake editor hands back.
struct WaterEntryDraft {
    double amountMl = 0;
    DateTime consumedAt;
};

// The amount typed or picked now, in millilitres.
class WaterAmountSheet final : public QWidget {
    Q_OBJECT

public:
    static inline const QList<int> presets{150, 250, 330, 500, 750};

    explicit WaterAmountSheet(QWidget *parent = nullptr);

    AppTextField *amountField() const noexcept { return _amount; }
    const QList<AppSelectionChip *> &presetChips() const noexcept { return _chips; }
    AppButton *addButton() const noexcept { return _add; }
    // Writes the amount into the field and clears the error; submits nothing.
    void choosePreset(int amountMl);
    // The amount when it is from 50 to 5000 (the surface closes with it), else none with the
    // error shown.
    std::optional<double> submit();

    // None when dismissed.
    static QCoro::Task<std::optional<double>> show(QWidget *context);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppTextField *_amount;
    QList<AppSelectionChip *> _chips;
    AppButton *_add;
};

// Edits one stored intake: its amount and when it was drunk.
class WaterEntrySheet final : public QWidget {
    Q_OBJECT

public:
    WaterEntrySheet(const WaterIntake &intake, DateTime now, QWidget *parent = nullptr);

    AppTextField *amountField() const noexcept { return _amount; }
    AppButton *dateButton() const noexcept { return _moment->dateButton(); }
    AppButton *timeButton() const noexcept { return _moment->timeButton(); }
    const DateTime &consumedAt() const noexcept { return _moment->moment(); }
    // The picked day at the edited hour and minute, seconds dropped.
    void applyDate(const DateTime &day) { _moment->applyDate(day); }
    // The edited day at the picked time, seconds dropped.
    void applyTime(int hour, int minute) { _moment->applyTime(hour, minute); }
    std::optional<WaterEntryDraft> submit();

    static QCoro::Task<std::optional<WaterEntryDraft>> show(QWidget *context, WaterIntake intake, DateTime now);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppTextField *_amount;
    health_sheets::MomentButtons *_moment;
};

// The daily goal in millilitres.
class HydrationGoalSheet final : public QWidget {
    Q_OBJECT

public:
    explicit HydrationGoalSheet(double currentGoalMl, QWidget *parent = nullptr);

    AppTextField *goalField() const noexcept { return _goal; }
    std::optional<double> submit();

    static QCoro::Task<std::optional<double>> show(QWidget *context, double currentGoalMl);

protected:
    void showEvent(QShowEvent *event) override;

private:
    AppTextField *_goal;
};

// One to six one-tap amounts.
class HydrationQuickAddSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxFields = 6;

    explicit HydrationQuickAddSheet(const QList<double> &amountsMl, QWidget *parent = nullptr);

    const QList<AppTextField *> &fields() const noexcept { return _fields; }
    const QList<AppIconButton *> &deleteButtons() const noexcept { return _deletes; }
    AppButton *addButton() const noexcept { return _addButton; }
    AppText *errorText() const noexcept { return _error; }
    void addField();
    void removeField(int index);
    std::optional<QList<double>> submit();

    static QCoro::Task<std::optional<QList<double>>> show(QWidget *context, QList<double> amountsMl);

private:
    void appendField(const QString &text);
    void rebuildRows();
    void setError(std::optional<QString> error);

    QWidget *_rows;
    QList<AppTextField *> _fields;
    QList<AppIconButton *> _deletes;
    AppText *_error;
    AppButton *_addButton;
};

// Whether and when water reminders come.
class HydrationReminderSheet final : public QWidget {
    Q_OBJECT

public:
    explicit HydrationReminderSheet(HydrationSettings settings, QWidget *parent = nullptr);

    AppSwitch *enabledSwitch() const noexcept { return _enabled; }
    health_sheets::OffFade *fade() const noexcept { return _fade; }
    int startHour() const noexcept { return _start; }
    int endHour() const noexcept { return _end; }
    int gapMinutes() const noexcept { return _gap; }
    const std::vector<int> &gapChoices() const noexcept { return _gaps; }
    void chooseStart(int hour);
    void chooseEnd(int hour);
    void chooseGap(int minutes);
    std::optional<HydrationSettings> submit();

    static QString gapLabel(int minutes);
    static QCoro::Task<std::optional<HydrationSettings>> show(QWidget *context, HydrationSettings settings);

private:
    HydrationSettings _settings;
    int _start;
    int _end;
    int _gap;
    std::vector<int> _gaps;
    AppSwitch *_enabled;
    health_sheets::OffFade *_fade;
    AppDropdown<int> *_startBox;
    AppDropdown<int> *_endBox;
    AppDropdown<int> *_gapBox;
};

} // namespace vevuvi
