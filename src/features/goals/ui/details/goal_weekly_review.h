#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/presentation/details/goal_weekly_review_values.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QVBoxLayout;

namespace vevuvi {

class AppButton;

// The weekly review form: the week's figures, every insight, one adjustment for next week,
// a new deadline when it changes the deadline, and a note. Writes nothing itself.
class GoalWeeklyReviewSheet final : public QWidget {
    Q_OBJECT

public:
    GoalWeeklyReviewSheet(Goal goal, GoalWeeklyReviewSummary summary, QWidget *parent = nullptr);

    // The draft on submit; none when dismissed.
    static QCoro::Task<std::optional<GoalWeeklyReviewDraft>> show(QWidget *context, Goal goal,
                                                                  GoalWeeklyReviewSummary summary);

    GoalReviewAdjustment adjustment() const noexcept { return _adjustment; }
    void setAdjustment(GoalReviewAdjustment adjustment);
    const std::optional<DateTime> &proposedDate() const noexcept { return _date; }
    void setProposedDate(std::optional<DateTime> date);
    // Null while the choice is not changeDeadline.
    AppButton *deadlineButton() const noexcept { return _deadline; }
    QPlainTextEdit *noteField() const noexcept { return _note; }
    AppButton *submitButton() const noexcept { return _submit; }
    void submit();
    const std::optional<GoalWeeklyReviewDraft> &result() const noexcept { return _result; }

private:
    QCoro::Task<> pickDeadline();
    void renderChoice();

    Goal _goal;
    GoalWeeklyReviewSummary _summary;
    GoalReviewAdjustment _adjustment = GoalReviewAdjustment::noChange;
    std::optional<DateTime> _date;
    QVBoxLayout *_options = nullptr;
    AppButton *_deadline = nullptr;
    QPlainTextEdit *_note = nullptr;
    AppButton *_submit = nullptr;
    std::optional<GoalWeeklyReviewDraft> _result;
};

// This week of a goal at a glance, its main warnings and the button that opens the review.
class GoalWeeklyReviewCard final : public QWidget {
    Q_OBJECT

public:
    explicit GoalWeeklyReviewCard(QWidget *parent = nullptr);

    // Updates the card in place.
    void setData(const Goal &goal, const GoalWeeklyReviewSummary &summary, bool busy);
    // Called by the review button.
    std::function<void()> onReview;

    AppButton *reviewButton() const noexcept { return _button; }

private:
    QVBoxLayout *_column;
    AppButton *_button = nullptr;
};

// "تاریخچه مرورها": the six newest reviews, newest first.
class GoalWeeklyReviewHistory final : public QWidget {
    Q_OBJECT

public:
    explicit GoalWeeklyReviewHistory(QWidget *parent = nullptr);

    // The goal's reviews, oldest week first; updates the card in place.
    void setReviews(const QList<GoalWeeklyReview> &reviews);

private:
    QVBoxLayout *_rows;
};

} // namespace vevuvi
