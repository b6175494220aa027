#include "features/goals/ui/pages/goals_page_sections.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/presentation/goal_card_values.h"
#include "features/goals/ui/widgets/goal_card.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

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
// The header's arrow: points down, and turns half a turn as the section opens (190 ms).
class FoldArrow final : public QWidget {
public:
    FoldArrow(bool expanded, QWidget *parent) : QWidget(parent), _angle(expanded ? 180 : 0)
    {
        setObjectName(u"goal-section-arrow"_s);
        setFixedSize(24, 24);
        _turn = new QVariantAnimation(this);
        _turn->setEasingCurve(QEasingCurve::InOutCubic);
        connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            _angle = value.toDouble();
            update();
        });
    }
    double angle() const noexcept { return _angle; }
    void turnTo(bool expanded)
    {
        const double target = expanded ? 180 : 0;
        _turn->stop();
        const auto length = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(190));
        if (length.count() <= 0 || _angle == target) {
            _angle = target;
            update();
            return;
        }
        _turn->setStartValue(_angle);
        _turn->setEndValue(target);
        _turn->setDuration(int(length.count()));
        _turn->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(_angle);
        const QPixmap arrow =
            AppIcons::pixmap(u"keyboard_arrow_down_rounded"_s, 24, schemeOf(this).onSurface, devicePixelRatioF());
        painter.drawPixmap(QRectF(-12, -12, 24, 24), arrow, QRectF(arrow.rect()));
    }

private:
    double _angle;
    QVariantAnimation *_turn;
};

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
    _arrow = new FoldArrow(_expanded, _header);
    row->addWidget(_arrow);
    column->addWidget(_header);

    // The grid sits in a box whose height folds (260 ms); the cards keep their own size. Its
    // rows of cards are built as the scroll area reaches them.
    _fold = new QWidget(this);
    _fold->setObjectName(u"goal-section-fold"_s);
    auto *foldColumn = new QVBoxLayout(_fold);
    foldColumn->setContentsMargins(0, 0, 0, 0);
    foldColumn->setSizeConstraint(QLayout::SetNoConstraint);
    _grid = new LazyRowColumn(_fold);
    _grid->setSpacing(cardGap);
    _grid->setEstimatedRowHeight(168);
    _grid->setRowFactory([this](int row, QWidget *parent) { return makeRow(row, parent); });
    foldColumn->addWidget(_grid, 0, Qt::AlignTop);
    column->addWidget(_fold);
    _foldMotion = new QVariantAnimation(this);
    _foldMotion->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_foldMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { _fold->setMaximumHeight(value.toInt()); });
    connect(_foldMotion, &QVariantAnimation::finished, this, [this] {
        if (_expanded)
            _fold->setMaximumHeight(QWIDGETSIZE_MAX);
        else
            _fold->hide();
    });
    _fold->setVisible(_expanded);
    _header->setAccessibleName(_titleText);
}

void GoalSection::setSubtitle(const QString &subtitle)
{
    _subtitle->setText(subtitle);
}

void GoalSection::setExpanded(bool expanded)
{
    if (expanded == _expanded)
        return;
    _expanded = expanded;
    static_cast<FoldArrow *>(_arrow)->turnTo(expanded);
    _foldMotion->stop();
    const auto length = AppMotionPolicy::effectiveDuration(this, std::chrono::milliseconds(260));
    const int shown = _fold->isVisible() ? _fold->height() : 0;
    const int full = _grid->hasHeightForWidth() ? _grid->heightForWidth(_fold->width()) : _grid->sizeHint().height();
    if (length.count() <= 0 || !isVisible()) {
        _fold->setMaximumHeight(QWIDGETSIZE_MAX);
        _fold->setVisible(expanded);
        return;
    }
    _fold->setMaximumHeight(shown);
    _fold->show();
    _foldMotion->setStartValue(shown);
    _foldMotion->setEndValue(expanded ? std::max(full, 0) : 0);
    _foldMotion->setDuration(int(length.count()));
    _foldMotion->start();
}

double GoalSection::arrowAngle() const
{
    return static_cast<const FoldArrow *>(_arrow)->angle();
}

void GoalSection::toggle()
{
    setExpanded(!_expanded);
}

namespace {

GoalCard::Inputs cardInputs(const GoalSection::Item &item, const GoalSection::Actions &actions, const DateTime &now)
{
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
    return inputs;
}

} // namespace

GoalCard *GoalSection::cardFor(const QString &goalId) const
{
    if (GoalCard *card = _cards.value(goalId))
        return card;
    const qsizetype index = _order.indexOf(goalId);
    if (index < 0 || _columns <= 0)
        return nullptr;
    _grid->row(int(index / _columns));
    return _cards.value(goalId);
}

QList<GoalCard *> GoalSection::cards() const
{
    QList<GoalCard *> cards;
    for (const QString &id : _order)
        cards.append(cardFor(id));
    return cards;
}

QPointer<QWidget> GoalSection::parkFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !_grid->isAncestorOf(focus))
        return nullptr;
    setFocus(Qt::OtherFocusReason);
    return focus;
}

void GoalSection::restoreFocus(const QPointer<QWidget> &focus)
{
    if (!focus || !hasFocus())
        return;
    for (auto it = _cards.cbegin(); it != _cards.cend(); ++it) {
        if (it.value() != focus && !it.value()->isAncestorOf(focus))
            continue;
        // The focused card's row is built again if the new rows have not reached it.
        const qsizetype index = _order.indexOf(it.key());
        if (index >= 0 && _columns > 0)
            _grid->row(int(index / _columns));
        break;
    }
    if (focus->isVisibleTo(window()))
        focus->setFocus(Qt::OtherFocusReason);
}

void GoalSection::setItems(const QList<Item> &items, Actions actions, DateTime now)
{
    const QPointer<QWidget> focus = parkFocus();
    QStringList order;
    QHash<QString, GoalCard *> kept;
    for (const Item &item : items) {
        const QString id = item.goal.id();
        // Built cards are updated in place; the others are made from the items when reached.
        if (GoalCard *card = _cards.take(id)) {
            card->setInputs(cardInputs(item, actions, now));
            kept.insert(id, card);
        }
        order.append(id);
    }
    for (GoalCard *gone : std::as_const(_cards))
        gone->deleteLater();
    for (GoalCard *gone : std::as_const(_cards))
        gone->hide();
    _cards = kept;
    _items = items;
    _actions = std::move(actions);
    _now = now;
    const bool sameOrder = order == _order;
    _order = order;
    relayout(!sameOrder);
    restoreFocus(focus);
}

void GoalSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

QWidget *GoalSection::makeRow(int row, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *cells = new QHBoxLayout(line);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(cardGap);
    for (int c = 0; c < _columns; ++c) {
        const qsizetype index = qsizetype(row) * _columns + c;
        // Cells share the width equally whatever their hints, as the columns of one grid do.
        if (index >= _order.size()) {
            auto *blank = new QWidget(line);
            blank->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            cells->addWidget(blank, 1);
            continue;
        }
        const QString &id = _order[index];
        GoalCard *card = _cards.value(id);
        if (card) {
            card->setParent(line);
        } else {
            card = new GoalCard(cardInputs(_items[index], _actions, _now), line);
            _cards.insert(id, card);
        }
        QSizePolicy policy = card->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        card->setSizePolicy(policy);
        cells->addWidget(card, 1, Qt::AlignTop);
        card->show();
    }
    return line;
}

void GoalSection::relayout(bool force)
{
    const int columns = goals_overview::columnsFor(width());
    if (columns == _columns && !force)
        return;
    _columns = columns;
    const QPointer<QWidget> focus = parkFocus();
    // The built cards outlive their rows; the rows are made again as they are reached.
    for (GoalCard *card : std::as_const(_cards)) {
        card->hide();
        card->setParent(this);
    }
    _grid->resetRows(int((_order.size() + columns - 1) / columns));
    restoreFocus(focus);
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
        auto *count = bold(u"۰"_s, TypeRole::titleLarge, tile);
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
        _counts[i]->setText(StringX::toPersianDigits(QString::number(values[i])));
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
