#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace vevuvi {

// "تاریخچه تغییرات": the twelve newest change records, newest first.
class GoalChangeHistory final : public QWidget {
    Q_OBJECT

public:
    explicit GoalChangeHistory(QWidget *parent = nullptr);

    // The goal's change history, oldest first; updates the card in place.
    void setHistory(const QList<GoalChangeRecord> &history);

private:
    QVBoxLayout *_rows;
};

} // namespace vevuvi
