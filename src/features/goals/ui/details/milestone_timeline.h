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

class AppAnimatedDouble;

// A thin rounded bar at a ratio clamped to 0..1; with animation it glides to each new ratio.
class MilestoneProgressBar final : public QWidget {
    Q_OBJECT

public:
    explicit MilestoneProgressBar(double ratio, bool animated = false, QWidget *parent = nullptr);

    void setRatio(double ratio);
    double ratio() const noexcept { return _ratio; }
    QSize sizeHint() const override { return {120, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _ratio;
    AppAnimatedDouble *_shown = nullptr;
};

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
    QList<goal_path::TimelineRow> _rows;
    QString _empty;
};

} // namespace vevuvi
