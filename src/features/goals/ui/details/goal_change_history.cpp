/*
 * Shows a goal's recent changes as a list of tiles in a rounded card. The constructor builds the
 * fixed part, a heading above an empty row layout, and setHistory() clears and refills only that
 * row layout. Colours are read in setHistory() too, so the card has no background before the first
 * call and picks up another theme at the next one.
 */
#include "features/goals/ui/details/goal_change_history.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/details/goal_history_values.h"
#include "features/goals/ui/details/goal_details_sheet_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

GoalChangeHistory::GoalChangeHistory(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goal-change-history"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(goal_details::text(u"تاریخچه تغییرات"_s, TypeRole::titleSmall, this));
    _rows = new QVBoxLayout;
    _rows->setSpacing(8);
    column->addLayout(_rows);
    // Takes up spare height below the rows, so a short history stays at the top.
    column->addStretch(1);
}

void GoalChangeHistory::setHistory(const QList<GoalChangeRecord> &history)
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // The object name selector keeps the background and radius off the child widgets. HexArgb
    // preserves the colour's alpha, which the default name format drops.
    setStyleSheet(u"#goal-change-history { background: %1; border-radius: 18px; }"_s.arg(
        scheme.surfaceContainerLow.value_or(scheme.surface).name(QColor::HexArgb)));
    goal_details::clearLayout(_rows);
    const QList<GoalChangeRecord> newest = goal_history::latestChanges(history);
    for (qsizetype i = 0; i < newest.size(); ++i) {
        const GoalChangeRecord &record = newest[i];
        // A divider goes before each tile but the first, so three records get two lines and none
        // hangs at either end.
        if (i > 0) {
            auto *line = new QFrame(this);
            line->setFixedHeight(1);
            line->setStyleSheet(u"background: %1;"_s.arg(scheme.outlineVariant.name(QColor::HexArgb)));
            _rows->addWidget(line);
        }
        auto *tile = new QHBoxLayout;
        tile->setSpacing(10);
        auto *iconLine = new QHBoxLayout;
        iconLine->setContentsMargins(6, 6, 6, 6);
        auto *icon = new AppIconView(goal_history::changeIcon(record.type()), 18);
        icon->setColor(scheme.primary);
        iconLine->addWidget(icon);
        tile->addWidget(goal_details::box(iconLine, goal_details::withAlpha(scheme.primary, 0.10), QColor(), 15, this),
                        0, Qt::AlignTop);
        // Title and time are present in each tile; the description is added only when it has text,
        // so a record without one gets a shorter tile.
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(goal_details::text(record.title(), TypeRole::bodyMedium, this));
        if (!record.description().isEmpty())
            texts->addWidget(goal_details::text(record.description(), TypeRole::bodySmall, this, true));
        texts->addWidget(goal_details::text(goal_history::dateTimeText(record.occurredAt(), u" · "_s),
                                            TypeRole::labelSmall, this, true));
        tile->addLayout(texts, 1);
        _rows->addLayout(tile);
    }
}

} // namespace vevuvi
