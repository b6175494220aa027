#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/presentation/details/goal_progress_draft.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QSlider;

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;

// Records progress by hand: the new current value of a numeric goal or a manual percentage.
class GoalManualProgressSheet final : public QWidget {
    Q_OBJECT

public:
    GoalManualProgressSheet(Goal goal, GoalProgressEntryMode mode, QWidget *parent = nullptr);

    // None at once when the goal does not support the mode; else the draft on submit, none when
    // closed or dismissed.
    static QCoro::Task<std::optional<GoalProgressDraft>> show(QWidget *context, Goal goal, GoalProgressEntryMode mode);

    // Null in the other mode.
    AppTextField *valueField() const noexcept { return _value; }
    QSlider *slider() const noexcept { return _slider; }
    QPlainTextEdit *noteField() const noexcept { return _note; }
    AppButton *submitButton() const noexcept { return _submit; }
    int manualPercent() const noexcept { return _manualPercent; }
    // The unit shown after the value; null without one.
    QLabel *unitSuffix() const noexcept { return _unit; }
    void submit();
    const std::optional<GoalProgressDraft> &result() const noexcept { return _result; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Goal _goal;
    GoalProgressEntryMode _mode;
    int _manualPercent = 0;
    AppTextField *_value = nullptr;
    QSlider *_slider = nullptr;
    AppText *_badge = nullptr;
    QLabel *_unit = nullptr;
    QPlainTextEdit *_note = nullptr;
    AppButton *_submit = nullptr;
    std::optional<GoalProgressDraft> _result;
};

} // namespace vevuvi
