#include "features/goals/ui/details/milestone_timeline.h"

#include <QVBoxLayout>

namespace vevuvi {

MilestoneTimeline::MilestoneTimeline(MilestoneTimelineContent content, QWidget *parent)
    : QWidget(parent), _content(std::move(content)), _layout(new QVBoxLayout(this))
{
    render();
}

void MilestoneTimeline::setContent(MilestoneTimelineContent content)
{
    _content = std::move(content);
    render();
}

void MilestoneTimeline::render() {}
QStringList MilestoneTimeline::rowKeys() const
{
    return {};
}
QString MilestoneTimeline::rowStatusText(const QString &) const
{
    return {};
}
QString MilestoneTimeline::rowFactsText(const QString &) const
{
    return {};
}
QString MilestoneTimeline::rowPercentText(const QString &) const
{
    return {};
}
bool MilestoneTimeline::rowDone(const QString &) const
{
    return false;
}
bool MilestoneTimeline::rowCurrent(const QString &) const
{
    return false;
}
QString MilestoneTimeline::emptyText() const
{
    return {};
}

} // namespace vevuvi
