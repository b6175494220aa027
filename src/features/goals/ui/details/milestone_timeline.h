#pragma once

#include "features/goals/presentation/details/goal_path_values.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vevuvi {

// The goal's milestones as a read-only vertical timeline.
class MilestoneTimeline final : public QWidget {
    Q_OBJECT

public:
    explicit MilestoneTimeline(MilestoneTimelineContent content, QWidget *parent = nullptr);

    // Shows new content in place.
    void setContent(MilestoneTimelineContent content);

    // The rows' object names ("goal-milestone-<id>"), in order.
    QStringList rowKeys() const;
    QString rowStatusText(const QString &milestoneId) const;
    QString rowFactsText(const QString &milestoneId) const;
    QString rowPercentText(const QString &milestoneId) const;
    bool rowDone(const QString &milestoneId) const;
    bool rowCurrent(const QString &milestoneId) const;
    QString emptyText() const;

private:
    void render();

    MilestoneTimelineContent _content;
    QVBoxLayout *_layout = nullptr;
};

} // namespace vevuvi
