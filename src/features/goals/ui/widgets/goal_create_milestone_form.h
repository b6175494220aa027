#pragma once

#include "core/datetime/date_time.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vevuvi {

class AppButton;
class AppText;
class AppTextField;

namespace goal_milestone {

// A new milestone as the details page's form gives it.
struct GoalMilestoneDraft {
    QString title;
    QString description;
    std::optional<DateTime> targetDate;
    bool operator==(const GoalMilestoneDraft &) const = default;
};

// The title, an optional description and an optional date of a new milestone.
class GoalCreateMilestoneForm final : public QWidget {
    Q_OBJECT

public:
    GoalCreateMilestoneForm(std::optional<DateTime> goalTargetDate, std::function<void(GoalMilestoneDraft)> onSubmit,
                            std::function<void()> onCancel = {}, QWidget *parent = nullptr);

    void setDate(std::optional<DateTime> date);
    // Shows the title error when the trimmed title is blank; otherwise hands over the draft.
    void submit();

    AppTextField *titleField() const noexcept { return _title; }
    AppTextField *descriptionField() const noexcept { return _description; }
    AppButton *submitButton() const noexcept { return _submit; }
    // Null without a cancel callback.
    AppButton *backButton() const noexcept { return _back; }
    AppText *dateText() const noexcept { return _dateText; }

private:
    std::optional<DateTime> _goalTargetDate;
    std::function<void(GoalMilestoneDraft)> _onSubmit;
    std::function<void()> _onCancel;
    std::optional<DateTime> _date;
    AppTextField *_title;
    AppTextField *_description;
    AppText *_dateText;
    AppButton *_clearDate;
    AppButton *_submit;
    AppButton *_back = nullptr;
};

} // namespace goal_milestone
} // namespace vevuvi
