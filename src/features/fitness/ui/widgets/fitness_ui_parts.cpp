/*
 * Supplies the pieces that fitness screens share: the icon name for an activity type, a tinted
 * icon tile, a row of time range chips and a scrolling page frame with pull to refresh. The chips
 * hold no choice of their own: a tap only reports its range, and the owner answers through
 * setState, which marks the selected chip and locks the row while loading. The page frame is built
 * once around a column that the caller supplies.
 */
#include "features/fitness/ui/widgets/fitness_ui_parts.h"

#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_pull_to_refresh.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Sizes are fractions of the width, so one class serves different extents: at 40 the corner radius
// is 12 and the icon is 22 wide, starting 9 from the edge.
class IconTile final : public QWidget {
public:
    IconTile(const QString &icon, const QColor &color, int extent, QWidget *parent)
        : QWidget(parent), _icon(icon), _color(color)
    {
        setFixedSize(extent, extent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = _color;
        tint.setAlphaF(0.12);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        painter.fillPath(path, tint);
        const double icon = width() * 0.55;
        AppIcons::paint(painter, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), _icon, _color);
    }

private:
    QString _icon;
    QColor _color;
};

} // namespace

QString fitnessActivityIconName(FitnessActivityType type)
{
    using T = FitnessActivityType;
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added type. A value without a case of its own ends at the neutral icon after the switch.
    switch (type) {
    case T::walking:
        return u"directions_walk_rounded"_s;
    case T::running:
        return u"directions_run_rounded"_s;
    case T::cycling:
        return u"directions_bike_rounded"_s;
    case T::swimming:
        return u"pool_rounded"_s;
    case T::hiking:
        return u"hiking_rounded"_s;
    case T::yoga:
        return u"self_improvement_rounded"_s;
    case T::pilates:
        return u"accessibility_new_rounded"_s;
    case T::mobility:
        return u"accessibility_rounded"_s;
    case T::football:
        return u"sports_soccer_rounded"_s;
    case T::basketball:
        return u"sports_basketball_rounded"_s;
    case T::volleyball:
        return u"sports_volleyball_rounded"_s;
    // These three racket sports share one icon, so the name cannot be mapped back to a type.
    case T::tennis:
    case T::badminton:
    case T::padel:
        return u"sports_tennis_rounded"_s;
    case T::dance:
        return u"music_note_rounded"_s;
    case T::rowing:
        return u"rowing_rounded"_s;
    case T::skiing:
        return u"downhill_skiing_rounded"_s;
    case T::strengthTraining:
        return u"fitness_center_rounded"_s;
    case T::hiit:
        return u"bolt_rounded"_s;
    case T::teamSport:
        return u"groups_rounded"_s;
    case T::other:
        break;
    }
    return u"more_horiz_rounded"_s;
}

QWidget *fitnessIconTile(const QString &iconName, const QColor &color, int extent, QWidget *parent)
{
    return new IconTile(iconName, color, extent, parent);
}

FitnessRangeChips::FitnessRangeChips(QList<FitnessTimeRange> ranges, std::function<void(FitnessTimeRange)> onChosen,
                                     QWidget *parent)
    : QWidget(parent), _ranges(std::move(ranges))
{
    setObjectName(u"fitnessRangeChips"_s);
    auto *row = new WrappingRow(8);
    row->setPackedAtStart(true);
    // Loops over the member because the parameter has already been moved from. Chips are appended
    // in the same order, which makes _chips[i] belong to _ranges[i]; setState and chip rely on
    // that.
    for (const FitnessTimeRange range : _ranges) {
        // The handler ignores the chip's new state and passes on the range alone; the mark follows
        // from the owner's setState.
        auto *chip = new AppSelectionChip(fitnessTimeRangeLabel(range), false, [onChosen, range](bool) {
            if (onChosen)
                onChosen(range);
        });
        chip->setObjectName(u"fitnessRange-"_s + enumName(range));
        _chips << chip;
        row->addWidget(chip);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
}

void FitnessRangeChips::setState(FitnessTimeRange selected, bool loading)
{
    for (int i = 0; i < _chips.size(); ++i) {
        // A selected range that is not in the row leaves all chips unmarked.
        _chips[i]->setSelected(_ranges[i] == selected);
        _chips[i]->setEnabled(!loading);
    }
}

AppSelectionChip *FitnessRangeChips::chip(FitnessTimeRange range) const
{
    // indexOf gives -1 for a range without a chip, and the caller then gets null.
    const qsizetype i = _ranges.indexOf(range);
    return i < 0 ? nullptr : _chips[i];
}

void fitnessRefreshablePage(QWidget *page, QWidget *column, const QString &scrollName, const QString &title,
                            const CompactPageAppBarOptions &bar, std::function<void()> refresh)
{
    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(16, 12, 16, 40);
    AppFeedbackHost::keepBottomClear(row, 40);
    row->addStretch(1);
    // The weights 1, 1000 and 1 give the column nearly the full width; once it reaches a maximum
    // width of its own, the two stretches share the rest equally and centre it.
    row->addWidget(column, 1000);
    row->addStretch(1);
    QScrollArea *scroll = makeScrollColumn(centred, ScrollColumnBackground::transparent);
    scroll->setObjectName(scrollName);
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    // The task awaits nothing: it is complete as soon as refresh returns, and does not wait for
    // any loading that refresh has started.
    bodyColumn->addWidget(new AppPullToRefresh(scroll, [refresh = std::move(refresh)]() -> QCoro::Task<void> {
        if (refresh)
            refresh();
        co_return;
    }));
    bodyColumn->addWidget(scroll, 1);
    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(title, bar);
    auto *scaffold = new AppScaffold(body, options);
    // Page must not have a layout yet, since Qt does not replace an existing one; call this once
    // for a page.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
}

} // namespace vevuvi
