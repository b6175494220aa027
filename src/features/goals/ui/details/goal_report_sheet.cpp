/*
 * Builds a read-only sheet from the JSON text of a goal report and presents it in a bottom sheet.
 * The constructor decodes the text once into a GoalReportView, whose ready-made strings fill a
 * two-by-two grid of metric cards and then a column of milestone rows. show() creates the widget
 * inside the container's factory callback and waits until the container is done; no result goes
 * back to the caller.
 */
#include "features/goals/ui/details/goal_report_sheet.h"

#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/details/goal_report_view.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stacks a large value above a small caption. The labels are created without a parent and reach
// the widget tree through the column handed to box(). The background falls back to `surface` when
// the scheme has no surfaceContainerLow.
QWidget *metricCard(const QString &value, const QString &label, const AppColorScheme &scheme, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    AppText *number = goal_details::text(value, TypeRole::headlineSmall, nullptr, false, false);
    number->setObjectName(u"report-metric-value"_s);
    column->addWidget(number);
    column->addWidget(goal_details::text(label, TypeRole::bodySmall, nullptr, true));
    return goal_details::box(column, scheme.surfaceContainerLow.value_or(scheme.surface), QColor(), 14, parent);
}

} // namespace

GoalReportSheet::GoalReportSheet(QString reportJson, QWidget *parent) : QWidget(parent), _text(std::move(reportJson))
{
    setObjectName(u"goal-report-sheet"_s);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // The initializer list has already moved the parameter into _text, so decoding must read the
    // member.
    const GoalReportView view = GoalReportView::decode(_text);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(goal_details::text(view.title, TypeRole::titleSmall, this));

    // Two cards a row.
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    // The values are shown as the view gives them; no percent sign is added here, unlike the
    // milestone weight below.
    grid->addWidget(metricCard(view.resultPercent, u"پیشرفت نتیجه"_s, scheme, this), 0, 0);
    grid->addWidget(metricCard(view.adherencePercent, u"پایبندی"_s, scheme, this), 0, 1);
    grid->addWidget(metricCard(view.tasks, u"کارها"_s, scheme, this), 1, 0);
    grid->addWidget(metricCard(view.milestonesDone, u"مراحل"_s, scheme, this), 1, 1);
    column->addLayout(grid);

    column->addWidget(goal_details::text(u"مراحل"_s, TypeRole::titleSmall, this));
    // With no milestones this hint takes the place of the rows, as the loop below then runs zero
    // times.
    if (view.milestones.isEmpty()) {
        auto *empty = new QHBoxLayout;
        auto *icon = new AppIconView(u"info_outline_rounded"_s, 20, this);
        icon->setColor(scheme.primary);
        empty->addWidget(icon);
        empty->addWidget(goal_details::text(u"قدمی برای این هدف ثبت نشده است."_s, TypeRole::bodyMedium, this, true), 1);
        column->addLayout(empty);
    }
    for (const GoalReportView::Milestone &milestone : view.milestones) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(14, 10, 14, 10);
        line->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(goal_details::text(milestone.title, TypeRole::bodyLarge, nullptr));
        // The weight arrives as a string without its sign: a weight of "20" is shown as "20٪",
        // followed by the dot and the status.
        texts->addWidget(goal_details::text(u"وزن "_s + milestone.weight + u"٪ · "_s + milestone.status,
                                            TypeRole::bodySmall, nullptr, true));
        line->addLayout(texts, 1);
        line->addWidget(goal_details::text(milestone.progress, TypeRole::titleSmall, nullptr, false, false));
        column->addWidget(
            goal_details::box(line, scheme.surfaceContainerLow.value_or(scheme.surface), QColor(), 14, this));
    }
    // Takes up spare height so the rows stay packed at the top.
    column->addStretch(1);
}

QCoro::Task<> GoalReportSheet::show(QWidget *context, QString reportJson)
{
    QCoro::Task<std::any> shown = BottomSheetContainer::showAny(
        context, u"گزارش کامل هدف"_s,
        [reportJson = std::move(reportJson)]() -> QWidget * { return new GoalReportSheet(reportJson); });
    co_await std::move(shown);
}

} // namespace vevuvi
