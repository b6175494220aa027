#pragma once

#include "core/datetime/date_time.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class AppButton;
class AppDirectionalIcon;
class AppText;
class AppTextField;
class ClockService;

namespace goal_milestone {

// A new milestone as the details page's form gives it.
struct GoalMilestoneDraft {
    QString title;
    QString description;
    std::optional<DateTime> targetDate;
    bool operator==(const GoalMilestoneDraft &) const = default;
};

// What the milestone date picker opens with: days from today up to the goal's target date, or
// 36,500 days ahead when the goal has none or its date has passed.
struct GoalMilestoneDateRange {
    DateTime initial;
    DateTime first;
    DateTime last;
    bool operator==(const GoalMilestoneDateRange &) const = default;

    // `now` is cut to its local day; the initial day is the chosen one, else the target date,
    // else 30 days ahead, kept within the range.
    static GoalMilestoneDateRange of(const DateTime &now, const std::optional<DateTime> &chosen,
                                     const std::optional<DateTime> &goalTargetDate);
};

// The title, an optional description and an optional date of a new milestone.
class GoalCreateMilestoneForm final : public QWidget {
    Q_OBJECT

public:
    GoalCreateMilestoneForm(std::optional<DateTime> goalTargetDate, std::function<void(GoalMilestoneDraft)> onSubmit,
                            std::function<void()> onCancel = {}, QWidget *parent = nullptr);

    void setDate(std::optional<DateTime> date);
    const std::optional<DateTime> &date() const noexcept { return _date; }
    // The clock the date picker counts today from; the system clock by default.
    void setClock(std::shared_ptr<ClockService> clock);
    // Opens the calendar ("تاریخ قدم"); a picked day becomes the date, cancelling keeps it.
    QCoro::Task<void> pickDate();
    // Shows the title error when the trimmed title is blank; otherwise hands over the draft.
    void submit();

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *descriptionField() const noexcept { return _description; }
    AppButton *submitButton() const noexcept { return _submit; }
    // Null without a cancel callback.
    AppButton *backButton() const noexcept { return _back; }
    AppText *dateText() const noexcept { return _dateText; }
    // The tappable date row, and its clear button (shown with a date).
    QWidget *dateRow() const noexcept { return _dateRow; }
    AppButton *clearDateButton() const noexcept { return _clearDate; }

private:
    std::optional<DateTime> _goalTargetDate;
    std::function<void(GoalMilestoneDraft)> _onSubmit;
    std::function<void()> _onCancel;
    std::optional<DateTime> _date;
    std::shared_ptr<ClockService> _clock;
    QWidget *_dateRow;
    AppDirectionalIcon *_chevron;
    AppTextField *_title;
    AppTextField *_description;
    AppText *_dateText;
    AppButton *_clearDate;
    AppButton *_submit;
    AppButton *_back = nullptr;
};

} // namespace goal_milestone
} // namespace vevuvi
