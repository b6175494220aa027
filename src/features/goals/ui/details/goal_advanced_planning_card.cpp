/*
 * Builds the planning card from stored state and rebuilds it whole on every change. The
 * constructor and setContent() both store the goal, summary, busy flag and callbacks, then call
 * render(), which throws the old card away and lays out a new one. The text getters compute their
 * strings from that same state, and render() fills its rows through them, so getters and labels
 * agree. The button pointers and the chip list belong to the latest render.
 */
#include "features/goals/ui/details/goal_advanced_planning_card.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/details/goal_planning_values.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// One row of the card: icon, label, value and subtitle.
QWidget *infoRow(const QString &icon, const QString &label, const QString &value, const QString &subtitle,
                 QWidget *parent)
{
    // The colour is read from the parent's scheme once, while the row is built, so a row keeps it
    // until the next render replaces the row.
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto *iconView = new AppIconView(icon, 22, row);
    iconView->setColor(schemeOf(parent).primary);
    line->addWidget(iconView, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *labelText = new AppText(label, TypeRole::labelMedium, row);
    labelText->setMuted(true);
    texts->addWidget(labelText);
    texts->addWidget(new AppText(value, TypeRole::titleSmall, row));
    auto *subtitleText = new AppText(subtitle, TypeRole::bodySmall, row);
    subtitleText->setMuted(true);
    subtitleText->setWordWrap(true);
    texts->addWidget(subtitleText);
    // Stretch 1 gives the texts all the width beside the icon, which is the width the wrapping
    // subtitle breaks at.
    line->addLayout(texts, 1);
    return row;
}

} // namespace

// The outer layout is made once in the initialiser list, because render() empties and refills it
// and so needs it from the first call.
GoalAdvancedPlanningCard::GoalAdvancedPlanningCard(Goal goal, GoalAdvancedSummary summary, bool busy,
                                                   GoalAdvancedPlanningOptions options, QWidget *parent)
    : QWidget(parent),
      _goal(std::move(goal)),
      _summary(std::move(summary)),
      _busy(busy),
      _options(std::move(options)),
      _layout(new QVBoxLayout(this))
{
    setObjectName(u"goal-advanced-planning"_s);
    _layout->setContentsMargins(0, 0, 0, 0);
    render();
}

// Replaces all four inputs together, callbacks included: options passed without a callback drop
// the earlier one. Button pointers obtained before this call belong to the discarded card and must
// be fetched again.
void GoalAdvancedPlanningCard::setContent(Goal goal, GoalAdvancedSummary summary, bool busy,
                                          GoalAdvancedPlanningOptions options)
{
    _goal = std::move(goal);
    _summary = std::move(summary);
    _busy = busy;
    _options = std::move(options);
    render();
}

void GoalAdvancedPlanningCard::render()
{
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // The widget goes through deleteLater() because a button inside the old card may be what led
    // here, and deleting it at once would destroy it during its own click. It is hidden first,
    // since it would otherwise stay on screen over the new card until the event loop deletes it.
    while (QLayoutItem *item = _layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const GoalSchedulePlan &plan = _summary.schedulePlan;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->addWidget(
        new AppText(u"پیش‌بینی و برنامه باقی‌مانده"_s, TypeRole::titleMedium, body), 1);
    _edit = new AppIconButton(u"tune_rounded"_s, u"تنظیم روزهای فعال"_s, _options.onEditPlanning, body);
    // Needs both an idle card and a callback: busy with a callback gives a disabled button, and so
    // does idle without one.
    _edit->setEnabled(!_busy && bool(_options.onEditPlanning));
    header->addWidget(_edit);
    column->addLayout(header);

    column->addWidget(infoRow(u"event_available_rounded"_s, u"پیش‌بینی پایان"_s, forecastValue(),
                              forecastSubtitle(), body));
    auto *line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    column->addWidget(line);
    column->addWidget(infoRow(u"insights_rounded"_s, u"سهم هفتگی لازم"_s, weeklyValue(), weeklySubtitle(), body));
    column->addWidget(infoRow(u"today_rounded"_s, u"سهم هر روز فعال"_s, dailyValue(), dailySubtitle(), body));

    // Kept as a member so that allocationChips() reports exactly what was drawn. An empty list
    // adds no row at all, which avoids a blank gap from the column spacing.
    _chips = goal_planning::allocationChips(plan);
    if (!_chips.isEmpty()) {
        auto *chips = new WrappingRow(6, body);
        chips->setPackedAtStart(true);
        for (const QString &chip : _chips) {
            auto *text = new AppText(chip, TypeRole::labelSmall);
            auto *card = new AppCard(text);
            card->setPadding(QMargins(10, 4, 10, 4));
            card->setVariant(AppCardVariant::outlined);
            card->setRadius(12);
            chips->addWidget(card);
        }
        column->addWidget(chips);
    }

    // While busy the button gets an empty callback as well as the loading state, so a press cannot
    // start a second redistribution. When the work ends, setContent() with busy false must run to
    // bring the real callback back.
    _redistribute = new SecondaryButton(u"بازتوزیع کارهای آینده"_s,
                                        _busy ? std::function<void()>() : _options.onRedistribute, body);
    _redistribute->setIconName(u"autorenew_rounded"_s);
    _redistribute->setLoading(_busy);
    column->addWidget(_redistribute);

    // The finished body goes into a card that is the only item of the outer layout, so the
    // clearing loop above removes everything at the next render.
    auto *card = new AppCard(body, this);
    card->setPadding(16);
    _layout->addWidget(card);
}

QString GoalAdvancedPlanningCard::forecastValue() const
{
    return goal_planning::forecastValue(_summary.forecast);
}

QString GoalAdvancedPlanningCard::forecastSubtitle() const
{
    return goal_planning::forecastSubtitle(_summary.forecast);
}

QString GoalAdvancedPlanningCard::weeklyValue() const
{
    return goal_planning::amountText(_summary.schedulePlan.weeklyQuota, _summary.schedulePlan.measureLabel);
}

QString GoalAdvancedPlanningCard::weeklySubtitle() const
{
    return goal_planning::weeklySubtitle(_summary.schedulePlan);
}

// Shares the measure label with weeklyValue(), so both amounts are shown in the same unit.
QString GoalAdvancedPlanningCard::dailyValue() const
{
    return goal_planning::amountText(_summary.schedulePlan.dailyQuota, _summary.schedulePlan.measureLabel);
}

// Derived from the goal itself, unlike the other texts, which come from the summary. A new summary
// with an unchanged goal leaves this line as it was.
QString GoalAdvancedPlanningCard::dailySubtitle() const
{
    return goal_planning::dailySubtitle(_goal);
}

QStringList GoalAdvancedPlanningCard::allocationChips() const
{
    return _chips;
}

// Valid until the next setContent(), which builds another button and schedules this one for
// deletion.
AppIconButton *GoalAdvancedPlanningCard::editButton() const
{
    return _edit;
}

AppButton *GoalAdvancedPlanningCard::redistributeButton() const
{
    return _redistribute;
}

} // namespace vevuvi
