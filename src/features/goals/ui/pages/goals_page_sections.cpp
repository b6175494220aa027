#include "features/goals/ui/pages/goals_page_sections.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/presentation/goal_card_values.h"
#include "features/goals/ui/widgets/goal_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

constexpr int cardGap = 14;

AppText *bold(const QString &text, TypeRole role, QWidget *parent)
{
    auto *label = new AppText(text, role, parent);
    AppTextStyle style = AppTheme::of(parent).textTheme.style(role);
    style.weight = 700;
    label->setTextStyle(style);
    return label;
}

// The section header: tapping it folds the section.
class SectionHeader final : public QWidget {
public:
    SectionHeader(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

GoalSection::GoalSection(QString title, QString icon, bool initiallyExpanded, QWidget *parent)
    : QWidget(parent), _titleText(std::move(title)), _expanded(initiallyExpanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _header = new SectionHeader([this] { toggle(); }, this);
    _header->setObjectName(u"goal-section-header"_s);
    auto *row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const AppColorScheme &scheme = schemeOf(this);
    auto *tile = new QWidget(_header);
    tile->setObjectName(u"goal-section-tile"_s);
    tile->setAttribute(Qt::WA_StyledBackground, true);
    tile->setFixedSize(40, 40);
    tile->setStyleSheet(u"#goal-section-tile { background: %1; border-radius: 12px; }"_s.arg(
        scheme.primaryContainer.value_or(scheme.secondaryContainer).name()));
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    auto *iconView = new AppIconView(icon, 22, tile);
    iconView->setColor(scheme.onPrimaryContainer);
    tileLayout->addWidget(iconView, 0, Qt::AlignCenter);
    row->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(bold(_titleText, TypeRole::titleMedium, _header));
    _subtitle = new AppText(QString(), TypeRole::bodySmall, _header);
    _subtitle->setMuted(true);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    _arrow = new AppIconView(u"keyboard_arrow_down_rounded"_s, 24, _header);
    row->addWidget(_arrow);
    column->addWidget(_header);

    _grid = new QWidget(this);
    _gridLayout = new QGridLayout(_grid);
    _gridLayout->setContentsMargins(0, 0, 0, 0);
    _gridLayout->setSpacing(cardGap);
    column->addWidget(_grid);
    setExpanded(_expanded);
}

void GoalSection::setSubtitle(const QString &subtitle)
{
    _subtitle->setText(subtitle);
}

void GoalSection::setExpanded(bool expanded)
{
    _expanded = expanded;
    _grid->setVisible(expanded);
    _arrow->setIconName(expanded ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
    _header->setAccessibleName(_titleText);
}

void GoalSection::toggle()
{
    setExpanded(!_expanded);
}

QList<GoalCard *> GoalSection::cards() const
{
    QList<GoalCard *> cards;
    for (const QString &id : _order)
        cards.append(_cards.value(id));
    return cards;
}

void GoalSection::setItems(const QList<Item> &items, Actions actions, DateTime now)
{
    QStringList order;
    QHash<QString, GoalCard *> kept;
    for (const Item &item : items) {
        const QString id = item.goal.id();
        GoalCard::Inputs inputs{.goal = item.goal, .progressRatio = item.progressRatio};
        inputs.onTap = [open = actions.onOpen, id] {
            if (open)
                open(id);
        };
        if (actions.onDelete)
            inputs.onDelete = [remove = actions.onDelete, goal = item.goal] { remove(goal); };
        inputs.isShared = item.isShared;
        if (item.canToggleShare && actions.onToggleShare)
            inputs.onToggleShare = [toggle = actions.onToggleShare, id] { toggle(id); };
        inputs.now = now;
        GoalCard *card = _cards.take(id);
        if (card)
            card->setInputs(std::move(inputs));
        else
            card = new GoalCard(std::move(inputs), _grid);
        kept.insert(id, card);
        order.append(id);
    }
    for (GoalCard *gone : std::as_const(_cards))
        gone->deleteLater();
    for (GoalCard *gone : std::as_const(_cards))
        gone->hide();
    _cards = kept;
    _order = order;
    _columns = 0;
    relayout();
}

void GoalSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void GoalSection::relayout()
{
    const int columns = goals_overview::columnsFor(width());
    if (columns == _columns && _gridLayout->count() == _order.size())
        return;
    _columns = columns;
    while (_gridLayout->count() > 0)
        delete _gridLayout->takeAt(0);
    for (int c = 0; c < 3; ++c)
        _gridLayout->setColumnStretch(c, c < columns ? 1 : 0);
    for (qsizetype i = 0; i < _order.size(); ++i) {
        GoalCard *card = _cards.value(_order[i]);
        _gridLayout->addWidget(card, int(i / columns), int(i % columns), Qt::AlignTop);
        card->show();
    }
}

// --- overview ---------------------------------------------------------------------------------

GoalsSummary::GoalsSummary(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"goals-summary"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const AppColorScheme &scheme = schemeOf(this);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *icon = new AppIconView(u"explore_outlined"_s, 22, body);
    icon->setColor(scheme.primary);
    head->addWidget(icon);
    head->addWidget(bold(u"نمای کلی مسیرها"_s, TypeRole::titleSmall, body), 1);
    column->addLayout(head);
    _grid = new QWidget(body);
    _gridLayout = new QGridLayout(_grid);
    _gridLayout->setContentsMargins(0, 0, 0, 0);
    _gridLayout->setSpacing(10);
    const struct {
        QString label;
        QString icon;
    } metrics[] = {{u"فعال"_s, u"play_arrow_rounded"_s},
                   {u"نزدیک به مهلت"_s, u"event_busy_rounded"_s},
                   {u"پیش‌نویس"_s, u"edit_note_rounded"_s},
                   {u"تکمیل‌شده"_s, u"task_alt_rounded"_s}};
    for (const auto &metric : metrics) {
        auto *tile = new QWidget(_grid);
        tile->setObjectName(u"goals-summary-metric"_s);
        tile->setAttribute(Qt::WA_StyledBackground, true);
        tile->setStyleSheet(u"#goals-summary-metric { background: %1; border-radius: 14px; }"_s.arg(
            scheme.surfaceContainerHighest.value_or(scheme.surface).name(QColor::HexArgb)));
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(12, 10, 12, 10);
        tileColumn->setSpacing(2);
        auto *metricIcon = new AppIconView(metric.icon, 20, tile);
        metricIcon->setColor(scheme.primary);
        tileColumn->addWidget(metricIcon, 0, Qt::AlignLeading);
        auto *count = bold(u"0"_s, TypeRole::titleLarge, tile);
        tileColumn->addWidget(count);
        auto *label = new AppText(metric.label, TypeRole::labelMedium, tile);
        label->setMuted(true);
        label->setMaxLines(1);
        tileColumn->addWidget(label);
        _metrics.append(tile);
        _counts.append(count);
    }
    column->addWidget(_grid);
    auto *card = new AppCard(body, this);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    relayout();
}

void GoalsSummary::setGoals(const QList<Goal> &goals, const DateTime &now)
{
    const goals_overview::Counts counts = goals_overview::countsOf(goals, now);
    const int values[] = {counts.active, counts.nearDeadline, counts.draft, counts.completed};
    for (int i = 0; i < 4; ++i)
        _counts[i]->setText(QString::number(values[i]));
}

QStringList GoalsSummary::counts() const
{
    QStringList texts;
    for (const AppText *count : _counts)
        texts << count->text();
    return texts;
}

void GoalsSummary::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void GoalsSummary::relayout()
{
    // The card's inner width: its padding of 16 on each side.
    const int perRow = width() - 32 >= 560 ? 4 : 2;
    if (perRow == _perRow)
        return;
    _perRow = perRow;
    while (_gridLayout->count() > 0)
        delete _gridLayout->takeAt(0);
    for (int c = 0; c < 4; ++c)
        _gridLayout->setColumnStretch(c, c < perRow ? 1 : 0);
    for (int i = 0; i < _metrics.size(); ++i)
        _gridLayout->addWidget(_metrics[i], i / perRow, i % perRow);
}

} // namespace vevuvi
