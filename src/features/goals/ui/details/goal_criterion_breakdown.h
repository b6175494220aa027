#pragma once

#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QWidget>

class QVBoxLayout;

namespace vevuvi {

// "اجزای پیشرفت نتیجه": each criterion's ratio as a bar; hidden when there is none.
class GoalCriterionBreakdown final : public QWidget {
    Q_OBJECT

public:
    explicit GoalCriterionBreakdown(QWidget *parent = nullptr);

    // Updates the card in place.
    void setProgress(const GoalProgress &progress);

private:
    QVBoxLayout *_rows;
};

} // namespace vevuvi
