#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QVariantAnimation;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;

namespace health_sheets {

AppText *text(const QString &content, TypeRole role, QWidget *parent, bool muted = false);
AppText *boldText(const QString &content, TypeRole role, QWidget *parent);
// A bold line in the error colour, hidden while empty.
AppText *errorLine(QWidget *parent);
void setErrorLine(AppText *line, const std::optional<QString> &error);

// A left-to-right number field with the unit at its end (none without one). Typing and pasting
// keep only the characters `allowed` matches; the keyboard asks for a decimal number.
AppTextField *numberField(const QString &text, const QString &label, const QString &unit,
                          const QRegularExpression &allowed, QWidget *parent);
// Replaces the unit shown at the end of a field made by numberField.
void setFieldUnit(AppTextField *field, const QString &unit);
QString fieldUnit(const AppTextField *field);

// A number typed with any digit set and "." "٫" or "," as the decimal separator: digits to
// ASCII, trimmed, read as a plain decimal.
std::optional<double> readNumber(const QString &text);
// The whole number in Persian digits ("۲۵۰"); an ASCII text of it for the fields that keep
// Latin digits.
QString persianWhole(double value);
QString latinWhole(double value);

// The choices with `current` added in order when it is not one of them, so a stored value
// that no longer stands in the list stays selectable.
std::vector<int> choicesWith(std::vector<int> choices, int current);

// The full-width button that saves a reminder sheet.
AppButton *saveReminderButton(std::function<void()> onSave, QWidget *parent);

// A square badge with the icon in the primary colour on a light tint.
QWidget *iconTile(const QString &icon, int extent, QWidget *parent);

// Closes the overlay surface holding the widget with the value; nothing outside one.
void closeSurface(QWidget *widget, std::any value);

// Shows `target` at 45 % and lets it take no input while `on` is false: a veil of the sheet's
// surface colour lies over it (taking the pointer) and its widgets take no focus. The widgets
// stay enabled, so they are drawn as they are. The change runs over 190 ms, or at once when
// the motion policy says so.
class OffFade final : public QObject {
    Q_OBJECT

public:
    OffFade(QWidget *target, bool on);

    void setOn(bool on);
    bool isOn() const noexcept { return _on; }
    // The opacity aimed at: 1, or 0.45 while off.
    double targetOpacity() const noexcept { return _on ? 1.0 : 0.45; }
    // The opacity the target shows with now.
    double opacity() const noexcept { return _opacity; }
    bool acceptsInput() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyInput();
    void showOpacity(double opacity);

    QWidget *_target;
    QWidget *_veil;
    QVariantAnimation *_animation;
    bool _on;
    double _opacity;
    // The focus policies taken away while off, given back when on.
    QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> _focus;
};

} // namespace health_sheets

} // namespace vevuvi
