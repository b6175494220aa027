/*
 * Draws a goal's milestones as a column of rows, each with a completion mark, title, facts,
 * progress bar and percent text. New content passes through render(), which turns it into _rows
 * with goal_path::timelineRows() and rebuilds the widgets from that list. The row queries and
 * rowKeys() read the same _rows, so their answers match the last content rendered. Bars are
 * rebuilt too, so render() carries over the old ratios by milestone id to let a changed bar glide
 * instead of jump.
 */
#include "features/goals/ui/details/milestone_timeline.h"

#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

double clampedRatio(double ratio)
{
    // std::clamp would hand NaN straight back, because comparisons with NaN are false, so it is
    // turned into 0 first. Other input is cut to the range: 1.4 gives 1.0 and -0.2 gives 0.0.
    return std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
}

// The thin line from a row's mark down to the next row.
class Connector final : public QWidget {
public:
    // Same width as the 28 pixel mark box above it, so both share one centre line.
    explicit Connector(QWidget *parent) : QWidget(parent) { setFixedWidth(28); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // At width 28 the line covers x 13 to 15, the middle of the column, over the widget's full
        // height.
        painter.fillRect(QRectF(width() / 2.0 - 1, 0, 2, height()), schemeOf(this).outlineVariant);
    }
};

} // namespace

MilestoneProgressBar::MilestoneProgressBar(double ratio, bool animated, QWidget *parent)
    : QWidget(parent), _ratio(clampedRatio(ratio))
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // _shown stays null for a bar without animation, and paintEvent() then draws _ratio directly.
    if (animated) {
        _shown = new AppAnimatedDouble(_ratio, AppMotionDurations::standard, AppMotionCurves::standard(), this);
        connect(_shown, &AppAnimatedDouble::valueChanged, this, [this] { update(); });
    }
}

void MilestoneProgressBar::setRatio(double ratio)
{
    // ratio() reports the new target at once, while an animated bar may still be painting values
    // on the way to it.
    _ratio = clampedRatio(ratio);
    if (_shown)
        _shown->setTarget(_ratio);
    update();
}

void MilestoneProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const QRectF track(0, 0, width(), height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.surfaceContainerHighest.value_or(scheme.outlineVariant));
    painter.drawRoundedRect(track, 3, 3);
    // The animated value is clamped again, so the fill stays inside the track whatever the
    // animation yields.
    const double shown = _shown ? clampedRatio(_shown->value()) : _ratio;
    if (shown <= 0)
        return;
    // At width 200 and a shown ratio of 0.25 the fill is 50 wide. It starts at x 0 left to right,
    // and at x 150 right to left.
    const double fill = track.width() * shown;
    // The fill grows from the start side: the right under right to left.
    const QRectF bar = layoutDirection() == Qt::RightToLeft ? QRectF(track.right() - fill, 0, fill, height())
                                                            : QRectF(0, 0, fill, height());
    painter.setBrush(scheme.primary);
    painter.drawRoundedRect(bar, 3, 3);
}

MilestoneTimeline::MilestoneTimeline(MilestoneTimelineContent content, QWidget *parent)
    : QWidget(parent), _content(std::move(content)), _layout(new QVBoxLayout(this))
{
    setObjectName(u"goal-milestone-timeline"_s);
    // No taller than its rows: spare height in the page goes elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    render();
}

void MilestoneTimeline::setContent(MilestoneTimelineContent content)
{
    _content = std::move(content);
    render();
}

void MilestoneTimeline::render()
{
    // Must be read before _rows is replaced below. It keeps each row's target ratio, not the value
    // a bar was showing in the middle of a glide.
    QHash<QString, double> previous;
    for (const goal_path::TimelineRow &row : _rows)
        previous.insert(row.milestone.id(), row.ratio);
    // takeAt() gives up ownership of the layout item, so the item is deleted here. Its widget is
    // deleted later, from the event loop, and is hidden now so that old rows don't show beside the
    // new ones.
    while (QLayoutItem *item = _layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    _rows = goal_path::timelineRows(_content);
    // Cleared on each run, so emptyText() returns text only while there are no rows.
    _empty.clear();
    if (_rows.isEmpty()) {
        _empty = u"هنوز قدمی برای این هدف تعریف نشده است."_s;
        auto *text = new AppText(_empty, TypeRole::bodyMedium, this);
        text->setMuted(true);
        text->setWordWrap(true);
        _layout->addWidget(text);
        return;
    }
    const AppColorScheme &scheme = schemeOf(this);
    for (const goal_path::TimelineRow &row : _rows) {
        const bool done = goal_path::rowDone(row);
        auto *rowWidget = new QWidget(this);
        rowWidget->setObjectName(u"goal-milestone-"_s + row.milestone.id());
        auto *line = new QHBoxLayout(rowWidget);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);

        auto *lead = new QVBoxLayout;
        lead->setSpacing(0);
        // Done wins over current: a finished row that is also the current one gets the primary
        // colour and no play icon.
        const QColor tone = done ? scheme.primary : row.current ? scheme.secondary : scheme.outline;
        auto *markBox = new QWidget(rowWidget);
        markBox->setFixedSize(28, 28);
        auto *mark = new AppCompletionIndicator(done, AppCompletionIndicator::Options{.size = 24}, markBox);
        mark->setColors(std::nullopt, tone, tone);
        // Centres the 24 pixel mark in its 28 pixel box (2 + 24 + 2). The play icon below is
        // centred the same way (7 + 14 + 7).
        mark->move(2, 2);
        if (row.current && !done) {
            auto *play = new AppIconView(u"play_arrow_rounded"_s, 14, markBox);
            play->setColor(tone);
            play->move(7, 7);
        }
        lead->addWidget(markBox, 0, Qt::AlignHCenter);
        // The stretch lets the connector take the height left under the mark, however tall the
        // wrapped texts make the row.
        if (row.followed)
            lead->addWidget(new Connector(rowWidget), 1, Qt::AlignHCenter);
        line->addLayout(lead);

        auto *texts = new QVBoxLayout;
        // The gap between rows is a margin inside the row, not layout spacing, so the connector
        // runs through it and meets the next mark.
        texts->setContentsMargins(0, 0, 0, row.followed ? 16 : 0);
        texts->setSpacing(4);
        auto *titleLine = new QHBoxLayout;
        auto *title = new AppText(row.milestone.title(), TypeRole::titleSmall, rowWidget);
        title->setWordWrap(true);
        titleLine->addWidget(title, 1);
        if (row.current) {
            auto *currentLabel = new AppText(u"قدم فعلی"_s, TypeRole::labelMedium, rowWidget);
            AppTextStyle style = currentLabel->effectiveStyle();
            style.weight = 700;
            style.color = scheme.secondary;
            currentLabel->setTextStyle(style);
            titleLine->addWidget(currentLabel, 0, Qt::AlignTop);
        }
        texts->addLayout(titleLine);
        auto *facts = new AppText(goal_path::rowFacts(row), TypeRole::bodySmall, rowWidget);
        facts->setMuted(true);
        facts->setWordWrap(true);
        texts->addWidget(facts);
        auto *barLine = new QHBoxLayout;
        barLine->setSpacing(8);
        // The bar starts at the old ratio and is then sent to the new one, for example from 0.4 to
        // 0.6. A milestone not shown before starts at its own ratio and doesn't move.
        auto *bar = new MilestoneProgressBar(previous.value(row.milestone.id(), row.ratio), true, rowWidget);
        bar->setRatio(row.ratio);
        barLine->addWidget(bar, 1, Qt::AlignVCenter);
        auto *percent = new AppText(goal_path::percentText(row.ratio), TypeRole::labelMedium, rowWidget);
        // Keeps the bars equally long across rows as long as the percent text fits in 36 pixels.
        percent->setMinimumWidth(36);
        percent->setAlignment(Qt::AlignTrailing);
        barLine->addWidget(percent);
        texts->addLayout(barLine);
        line->addLayout(texts, 1);
        _layout->addWidget(rowWidget);
    }
}

QStringList MilestoneTimeline::rowKeys() const
{
    QStringList keys;
    for (const goal_path::TimelineRow &row : _rows)
        keys << u"goal-milestone-"_s + row.milestone.id();
    return keys;
}

namespace {

// Returns the first row with this id, or null. The pointer refers into the list, so it holds only
// until the list changes.
const goal_path::TimelineRow *findRow(const QList<goal_path::TimelineRow> &rows, const QString &id)
{
    for (const goal_path::TimelineRow &row : rows) {
        if (row.milestone.id() == id)
            return &row;
    }
    return nullptr;
}

} // namespace

QString MilestoneTimeline::rowStatusText(const QString &milestoneId) const
{
    // An unknown id gives an empty string here and in the two text queries below, and false in
    // rowDone() and rowCurrent().
    const goal_path::TimelineRow *row = findRow(_rows, milestoneId);
    return row ? goal_path::effectiveStatusLabel(row->milestone, row->ratio, row->taskCount) : QString();
}

QString MilestoneTimeline::rowFactsText(const QString &milestoneId) const
{
    const goal_path::TimelineRow *row = findRow(_rows, milestoneId);
    return row ? goal_path::rowFacts(*row) : QString();
}

QString MilestoneTimeline::rowPercentText(const QString &milestoneId) const
{
    const goal_path::TimelineRow *row = findRow(_rows, milestoneId);
    return row ? goal_path::percentText(row->ratio) : QString();
}

bool MilestoneTimeline::rowDone(const QString &milestoneId) const
{
    const goal_path::TimelineRow *row = findRow(_rows, milestoneId);
    return row && goal_path::rowDone(*row);
}

bool MilestoneTimeline::rowCurrent(const QString &milestoneId) const
{
    const goal_path::TimelineRow *row = findRow(_rows, milestoneId);
    return row && row->current;
}

QString MilestoneTimeline::emptyText() const
{
    return _empty;
}

} // namespace vevuvi
