/*
 * Shows one goal as a card whose widgets are built once in the constructor and filled by render().
 * New inputs and palette changes only run render() again, so the widgets and the running animation
 * survive an update. Progress passes through _shown: render() sets its target, and each
 * valueChanged moves the bar and the percentage text. The callbacks are read from _inputs at the
 * moment of a click, so replacing the inputs needs no new connections.
 */
#include "features/goals/ui/widgets/goal_card.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/presentation/goal_card_values.h"
#include "features/goals/presentation/goal_progress_presentation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

// The thin rounded bar: track in the goal's colour at 0.12, the fill from the start side.
class GoalCard::Bar final : public QWidget {
public:
    explicit Bar(QWidget *parent) : QWidget(parent) { setFixedHeight(8); }
    // The value is clamped, so a ratio of 1.3 draws a full bar and a negative one an empty bar.
    void set(double value, QColor colour)
    {
        _value = std::clamp(value, 0.0, 1.0);
        _colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The track is the fill colour with its alpha replaced, so one colour is enough to set
        // both.
        QColor track = _colour;
        track.setAlphaF(0.12);
        const QRectF box = rect();
        const double radius = box.height() / 2;
        painter.setBrush(track);
        painter.drawRoundedRect(box, radius, radius);
        // At zero only the track is drawn; the minimum width below would otherwise show a dot for
        // no progress.
        if (_value <= 0)
            return;
        // The fill is never narrower than the bar is high, which keeps its ends round. On a bar
        // 200 wide and 8 high, 0.01 would give 2 and is drawn as 8.
        const double width = std::max(box.height(), box.width() * _value);
        QRectF fill(0, 0, width, box.height());
        // In a right-to-left layout the fill keeps its width but is pushed against the right edge,
        // so it grows to the left.
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(box.right());
        painter.setBrush(_colour);
        painter.drawRoundedRect(fill, radius, radius);
    }

private:
    double _value = 0;
    QColor _colour;
};

namespace {

// There is no default case, so a compiler can warn when a new status is left out. The empty string
// after the switch covers a value outside the enumerators.
QString statusIcon(GoalStatus status)
{
    switch (status) {
    case GoalStatus::draft:
        return u"edit_note_rounded"_s;
    case GoalStatus::active:
        return u"play_circle_outline_rounded"_s;
    case GoalStatus::paused:
        return u"pending_rounded"_s;
    case GoalStatus::completed:
        return u"task_alt_rounded"_s;
    case GoalStatus::abandoned:
        return u"cancel_rounded"_s;
    case GoalStatus::archived:
        return u"archive_rounded"_s;
    }
    return {};
}

// Pointers to the parts of one pill, so the constructor can keep those it updates later. The
// struct owns nothing; the widgets belong to the parent given to metaChip().
struct Chip {
    QWidget *widget;
    AppIconView *icon;
    AppText *label;
};

// A pill on a muted surface: icon and a bold small label, at most 180 wide.
Chip metaChip(const QString &icon, QWidget *parent)
{
    auto *chip = new QWidget(parent);
    chip->setObjectName(u"goal-meta-chip"_s);
    // Needed for a plain QWidget to paint its style sheet background reliably, as for the tile and
    // the badge below.
    chip->setAttribute(Qt::WA_StyledBackground, true);
    const AppColorScheme &scheme = schemeOf(parent);
    chip->setStyleSheet(u"#goal-meta-chip { background: %1; border-radius: 12px; }"_s.arg(
        scheme.surfaceContainerHighest.value_or(scheme.surface).name(QColor::HexArgb)));
    chip->setMaximumWidth(180);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    auto *iconView = new AppIconView(icon, 14, chip);
    iconView->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
    row->addWidget(iconView);
    // The label starts empty; render() fills in the text.
    auto *label = new AppText(QString(), TypeRole::labelSmall, chip);
    // Changes a copy of the theme's style, so only the weight differs from other small labels.
    AppTextStyle style = AppTheme::of(parent).textTheme.style(TypeRole::labelSmall);
    style.weight = 700;
    label->setTextStyle(style);
    label->setMaxLines(1);
    row->addWidget(label, 1);
    return {chip, iconView, label};
}

} // namespace

// The object name and the shared element's tag take the goal's id here and are not changed by
// setInputs(). A card should therefore keep the same goal id for its lifetime.
GoalCard::GoalCard(Inputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"goal-card-"_s + _inputs.goal.id());
    // Has no parent yet; it is handed to the AppCard once the content is complete.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Icon tile, then the title row and the description.
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    _tile = new QWidget(body);
    _tile->setObjectName(u"goal-icon-tile"_s);
    _tile->setAttribute(Qt::WA_StyledBackground, true);
    _tile->setFixedSize(44, 44);
    auto *tileLayout = new QVBoxLayout(_tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    _iconView = new AppIconView(QString(), 24, _tile);
    tileLayout->addWidget(_iconView, 0, Qt::AlignCenter);
    top->addWidget(_tile, 0, Qt::AlignTop);
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    _title = new AppText(QString(), TypeRole::titleSmall, body);
    _title->setObjectName(u"goal-card-title"_s);
    AppTextStyle titleStyle = AppTheme::of(this).textTheme.style(TypeRole::titleSmall);
    titleStyle.weight = 700;
    _title->setTextStyle(titleStyle);
    _title->setWordWrap(true);
    _title->setMaxLines(2);
    titleRow->addWidget(_title, 1, Qt::AlignTop);
    _badge = new QWidget(body);
    _badge->setObjectName(u"goal-review-badge"_s);
    _badge->setAttribute(Qt::WA_StyledBackground, true);
    const AppColorScheme &scheme = schemeOf(this);
    _badge->setStyleSheet(
        u"#goal-review-badge { background: %1; border-radius: 10px; }"_s.arg(scheme.secondaryContainer.name()));
    auto *badgeRow = new QHBoxLayout(_badge);
    badgeRow->setContentsMargins(8, 2, 8, 2);
    auto *badgeText = new AppText(u"مرور"_s, TypeRole::labelSmall, _badge);
    badgeText->setColor(scheme.onSecondaryContainer);
    badgeRow->addWidget(badgeText);
    titleRow->addWidget(_badge, 0, Qt::AlignTop);
    // The icon and tooltip given here are only a start. render() sets them from isShared and hides
    // the button when there is no callback.
    _share = new AppIconButton(u"visibility_off_rounded"_s, u"نمایش به همراه"_s, [this] {
        if (_inputs.onToggleShare)
            _inputs.onToggleShare();
    });
    _share->setObjectName(u"goal-share-toggle"_s);
    titleRow->addWidget(_share, 0, Qt::AlignTop);
    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"مدیریت هدف"_s, [this] {
        // The menu is created on the first click and reused afterwards. As a child of the card it
        // is destroyed with it.
        if (!_menu) {
            _menu = new QMenu(this);
            QAction *remove =
                _menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(this).error, 20), u"حذف هدف"_s);
            connect(remove, &QAction::triggered, this, [this] { chooseDelete(); });
        }
        // Opens at the button's lower left corner, in global coordinates. popup() returns at once
        // and does not wait for a choice, which arrives through the triggered signal.
        _menu->popup(_menuButton->mapToGlobal(QPoint(0, _menuButton->height())));
    });
    _menuButton->setObjectName(u"goal-card-menu"_s);
    titleRow->addWidget(_menuButton, 0, Qt::AlignTop);
    heading->addLayout(titleRow);
    _description = new AppText(QString(), TypeRole::bodySmall, body);
    _description->setMuted(true);
    _description->setWordWrap(true);
    _description->setMaxLines(2);
    heading->addWidget(_description);
    top->addLayout(heading, 1);
    column->addLayout(top);

    // Status, steps and deadline.
    auto *meta = new QHBoxLayout;
    meta->setSpacing(6);
    Chip status = metaChip(QString(), body);
    _statusIcon = status.icon;
    _status = status.label;
    _status->setObjectName(u"goal-card-status"_s);
    meta->addWidget(status.widget);
    Chip steps = metaChip(u"account_tree_rounded"_s, body);
    _steps = steps.label;
    meta->addWidget(steps.widget);
    meta->addStretch(1);
    Chip deadline = metaChip(u"event_note_rounded"_s, body);
    // The pill itself is kept as well as its label, because a goal without a target date hides the
    // whole pill and not just the text.
    _deadlineChip = deadline.widget;
    _deadline = deadline.label;
    _deadline->setObjectName(u"goal-card-deadline"_s);
    meta->addWidget(_deadlineChip);
    column->addLayout(meta);

    // Where the percentage comes from.
    auto *sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(6);
    auto *sourceIcon = new AppIconView(u"insights_outlined"_s, 16, body);
    sourceIcon->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
    sourceRow->addWidget(sourceIcon);
    _source = new AppText(QString(), TypeRole::bodySmall, body);
    _source->setMuted(true);
    _source->setMaxLines(1);
    sourceRow->addWidget(_source, 1);
    column->addLayout(sourceRow);

    // The bar and the percentage.
    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(10);
    _bar = new Bar(body);
    progressRow->addWidget(_bar, 1, Qt::AlignVCenter);
    _percent = new AppText(QString(), TypeRole::labelLarge, body);
    _percent->setObjectName(u"goal-card-percent"_s);
    progressRow->addWidget(_percent);
    column->addLayout(progressRow);

    _card = new AppCard(body, this);
    _card->setVariant(AppCardVariant::glass);
    _card->setPadding(16);
    _card->setOnTap([this] {
        if (_inputs.onTap)
            _inputs.onTap();
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The card flies to the header of the goal's details page.
    _flight = new AppSharedElement(AppSharedElementTags::featureCard(u"goals"_s, _inputs.goal.id()), _card, this);
    // The shared element wraps the card, so it is the one that goes into the layout.
    outer->addWidget(_flight);

    // The animation starts at the current ratio, so a new card shows its progress directly instead
    // of filling up from zero. _shown has to exist before the first render(), which reads its
    // target and value.
    _ratio = goal_card::shownRatio(_inputs.goal, _inputs.progressRatio);
    _shown = new AppAnimatedDouble(_ratio, 260ms, AppMotionCurves::standard(), this);
    // The colour is looked up on each step, so an animation still running when the inputs change
    // goes on in the new goal colour.
    connect(_shown, &AppAnimatedDouble::valueChanged, this, [this](double value) {
        _bar->set(value, QColor::fromRgba(quint32(_inputs.goal.colorValue())));
        _percent->setText(goal_card::percentText(value));
    });
    render();
}

// Keeps the widgets and _shown, so a ratio going from 0.4 to 0.7 moves from the old value to the
// new one.
void GoalCard::setInputs(Inputs inputs)
{
    _inputs = std::move(inputs);
    render();
}

// Uses the final ratio and not the animated value: during a move from 0.4 to 0.7 this already
// gives the text for 0.7, while the label is still on its way.
QString GoalCard::percentText() const
{
    return goal_card::percentText(_ratio);
}

// isHidden() tells whether the pill itself was hidden, and unlike isVisible() it does not depend
// on the card being on screen. The answer is therefore right before the card is shown too.
AppText *GoalCard::deadlineText() const
{
    return _deadlineChip->isHidden() ? nullptr : _deadline;
}

// Null when the inputs have no onToggleShare, since render() hides the button then.
AppIconButton *GoalCard::shareToggle() const
{
    return _share->isHidden() ? nullptr : _share;
}

// Null when the inputs have no onDelete.
AppIconButton *GoalCard::menuButton() const
{
    return _menuButton->isHidden() ? nullptr : _menuButton;
}

// Shared by the menu entry and direct callers. The check matters for the latter, who can get here
// while the menu button is hidden.
void GoalCard::chooseDelete()
{
    if (_inputs.onDelete)
        _inputs.onDelete();
}

// Colours are written into style sheets and icons as fixed values, so render() has to write them
// again after a palette change.
void GoalCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        render();
}

// Writes the inputs into the existing widgets and may run any number of times. Every optional part
// has its visibility set in both directions, so one hidden by earlier inputs can come back.
void GoalCard::render()
{
    const Goal &goal = _inputs.goal;
    const QColor colour = QColor::fromRgba(quint32(goal.colorValue()));
    const AppColorScheme &scheme = schemeOf(this);
    QColor tint = colour;
    tint.setAlphaF(0.14);
    // The name has to include the alpha, or the 0.14 tint would turn into the full colour and hide
    // the icon drawn in it.
    _tile->setStyleSheet(u"#goal-icon-tile { background: %1; border-radius: 14px; }"_s.arg(tint.name(QColor::HexArgb)));
    _iconView->setIconName(PersistedMaterialIcon::resolve(goal.iconCodePoint()).iconName());
    _iconView->setColor(colour);
    _title->setText(goal.title());
    // Trimmed first, so a description of nothing but spaces hides the line as an empty one does.
    const QString description = goal.description().trimmed();
    _description->setText(description);
    _description->setVisible(!description.isEmpty());
    // The time comes from the inputs and not from the clock, so the badge and the deadline text
    // move on only when setInputs() brings a new now.
    _badge->setVisible(goal_card::reviewDue(goal, _inputs.now));
    _share->setVisible(bool(_inputs.onToggleShare));
    _share->setIconName(_inputs.isShared ? u"visibility_rounded"_s : u"visibility_off_rounded"_s);
    _share->setToolTip(_inputs.isShared ? u"توقف نمایش به همراه"_s : u"نمایش به همراه"_s);
    // Follows the tooltip set just above, so a screen reader hears the same action; the order of
    // the two lines matters.
    _share->setAccessibleName(_share->toolTip());
    // The goal's colour marks a shared goal; with no value the button gets no colour of its own.
    _share->setColor(_inputs.isShared ? std::optional<QColor>(colour) : std::nullopt);
    _menuButton->setVisible(bool(_inputs.onDelete));

    const QString word = goal_card::statusWord(goal.status());
    _statusIcon->setIconName(statusIcon(goal.status()));
    _status->setText(word);
    // Zero milestones are shown as well, as "۰ قدم".
    _steps->setText(StringX::toPersianDigits(QString::number(goal.milestones().size())) + u" قدم"_s);
    _deadlineChip->setVisible(goal.targetDate().has_value());
    // Without a date the old text stays in the label, but its pill is hidden by the line above.
    if (goal.targetDate())
        _deadline->setText(goal_card::deadlineLabel(*goal.targetDate(), _inputs.now));
    _source->setText(u"پیشرفت بر اساس "_s + GoalProgressPresentation(goal).progressSourceTitle());

    // The whole style is set again because the percentage takes the goal's colour, which new
    // inputs can change.
    AppTextStyle percentStyle = AppTheme::of(this).textTheme.style(TypeRole::labelLarge);
    percentStyle.weight = 700;
    percentStyle.color = colour;
    _percent->setTextStyle(percentStyle);
    Q_UNUSED(scheme);

    _ratio = goal_card::shownRatio(goal, _inputs.progressRatio);
    // A render that leaves the ratio alone, such as one for a new palette, does not restart the
    // animation.
    if (_shown->target() != _ratio)
        _shown->setTarget(_ratio);
    // The bar and text are also set here, since a changed colour with an unchanged ratio would
    // bring no valueChanged. Taking the animated value and not _ratio avoids a jump to the end in
    // the middle of a move.
    const double value = _shown->value();
    _bar->set(value, colour);
    _percent->setText(goal_card::percentText(value));
    // Spoken text uses the final ratio, so it does not change with each animation step.
    _card->setSemanticsLabel(goal.title() + u"، "_s + word + u"، "_s + goal_card::percentText(_ratio)
                             + u" درصد پیشرفت"_s);
}

} // namespace vevuvi
