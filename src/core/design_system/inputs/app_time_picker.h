#pragma once

#include "core/datetime/time_of_day.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace vevuvi {

class AppButton;
class AppSelectionChip;
class AppText;
class WindowWidthWatcher;

// One drum of the compact time picker: items 48 high, the chosen one in the centre band.
// The mouse wheel and a vertical drag move it one item at a time; it does not loop.
class TimeWheel : public QWidget {
    Q_OBJECT

public:
    TimeWheel(const QString &caption, int count, int value, std::function<void(int)> onSelected,
              QWidget *parent = nullptr);

    int value() const noexcept { return _value; }
    // Moves the drum (without reporting).
    void setValue(int value);
    // Moves by `steps` items and reports the item it settles on.
    void step(int steps);

    QSize sizeHint() const override { return {116, 163}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString _caption;
    int _count;
    int _value;
    std::function<void(int)> _onSelected;
    double _pressY = 0;
    int _wheelRest = 0;
};

// One typed number of the desktop time picker: caption, minus, the field, plus.
class TimeNumberField : public QWidget {
    Q_OBJECT

public:
    TimeNumberField(const QString &caption, const QString &text, std::function<void(int)> onStep,
                    std::function<void()> onEdited, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const noexcept { return _edit; }
    QToolButton *minusButton() const noexcept { return _minus; }
    QToolButton *plusButton() const noexcept { return _plus; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *_edit;
    QToolButton *_minus;
    QToolButton *_plus;
    std::function<void(int)> _onStep;
    int _wheelRest = 0;
};

// The content of the time picker's surface: the read-out, wheels (compact windows) or typed
// fields (desktop windows), the quick minutes and the actions.
class AppTimePickerSurface : public QWidget {
    Q_OBJECT

public:
    static inline const QString errorText = QStringLiteral("ساعت باید بین ۰۰ تا ۲۳ و دقیقه بین ۰۰ تا ۵۹ باشه.");

    AppTimePickerSurface(TimeOfDay initial, const QString &title, const std::optional<QString> &subtitle,
                         QWidget *parent = nullptr);

    TimeOfDay selected() const noexcept { return _selected; }
    bool isDraftValid() const noexcept { return _draftValid; }
    bool isDesktopLayout() const noexcept { return _desktop; }
    QString readout() const;
    bool isErrorShown() const;
    AppButton *confirmButton() const noexcept { return _confirm; }
    TimeNumberField *hourField() const noexcept { return _hourField; }
    TimeNumberField *minuteField() const noexcept { return _minuteField; }
    TimeWheel *hourWheel() const noexcept { return _hourWheel; }
    TimeWheel *minuteWheel() const noexcept { return _minuteWheel; }
    QList<AppSelectionChip *> quickChips() const { return _chips; }

    void setTime(TimeOfDay time);
    void stepHour(int delta);
    void stepMinute(int delta);
    void quickPick(int minute);
    void applyDesktopDraft();
    // Re-reads the window class and builds the wheels or the fields when it changed.
    void refreshLayout();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPicker();
    void refresh();
    void confirm();

    TimeOfDay _selected;
    bool _draftValid = true;
    bool _desktop = false;
    bool _built = false;
    AppText *_readout;
    QWidget *_pickerArea;
    TimeNumberField *_hourField = nullptr;
    TimeNumberField *_minuteField = nullptr;
    TimeWheel *_hourWheel = nullptr;
    TimeWheel *_minuteWheel = nullptr;
    QList<AppSelectionChip *> _chips;
    AppButton *_confirm;
    AppText *_error;
    WindowWidthWatcher *_watcher;
};

// The time picker: opens the adaptive quick surface (at most 560 × 700) and completes with the
// confirmed time, or nothing when it is closed another way.
class AppTimePicker {
public:
    AppTimePicker() = delete;

    static QCoro::Task<std::optional<TimeOfDay>> show(QWidget *context, TimeOfDay initial, QString title,
                                                      std::optional<QString> subtitle = std::nullopt);
    // "HH:MM" in Persian digits: ۰۷:۰۵.
    static QString format(TimeOfDay time);
};

} // namespace vevuvi
