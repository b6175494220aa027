/*
 * Builds the head card of a goal: icon, title, tags, progress ring, current milestone, source of
 * the progress, bar and main button. The constructor creates the widgets once, and render fills
 * them from _inputs; setInputs replaces the inputs and renders again. Ring and bar do not take the
 * new ratio directly: render sets it as the target of _shown, whose valueChanged signal moves both
 * of them step by step. The widgets and _shown must therefore exist before the first render.
 */
#include "features/goals/ui/details/goal_details_hero.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_shared_element.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/goals/presentation/details/goal_details_values.h"
#include "features/goals/presentation/goal_progress_presentation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The stored value is read as 32 bits in the order alpha, red, green, blue. fromRgba keeps the
// alpha byte, which the QColor constructor for a QRgb would ignore.
QColor goalColour(const Goal &goal)
{
    return QColor::fromRgba(quint32(goal.colorValue()));
}

// Replaces the alpha and does not multiply it, so a colour that was already translucent ends at
// exactly the given value. The colour is a copy; the caller's own stays as it was.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// A fully rounded pill: icon 15, gap 4, the text in the small label style.
QWidget *heroTag(const QString &icon, const QString &text, QWidget *parent, AppText **label)
{
    auto *tag = new QWidget(parent);
    tag->setObjectName(u"goal-hero-tag"_s);
    // Makes the plain widget paint the background given by its style sheet.
    tag->setAttribute(Qt::WA_StyledBackground, true);
    const AppColorScheme &scheme = schemeOf(parent);
    // The rule is tied to the object name so that it does not spread to the icon and label inside.
    // HexArgb writes the alpha into the colour text; the default form would drop it.
    tag->setStyleSheet(u"#goal-hero-tag { background: %1; border-radius: 12px; }"_s.arg(
        withAlpha(scheme.surface, 0.62).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(tag);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    auto *iconView = new AppIconView(icon, 15, tag);
    iconView->setColor(mutedColor(parent));
    row->addWidget(iconView);
    *label = new AppText(text, TypeRole::labelSmall, tag);
    (*label)->setMaxLines(1);
    (*label)->setWordWrap(false);
    row->addWidget(*label);
    return tag;
}

// The box shared by the milestone and source strips, which differ only in alpha. It comes without
// a layout; the caller adds one.
QWidget *strip(double alpha, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(u"goal-hero-strip"_s);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(u"#goal-hero-strip { background: %1; border-radius: 14px; }"_s.arg(
        withAlpha(schemeOf(parent).surface, alpha).name(QColor::HexArgb)));
    return box;
}

} // namespace

// The 58 × 58 ring: stroke 6, the goal's colour on its 14 % track, the percentage inside.
class GoalDetailsHero::Ring final : public QWidget {
public:
    explicit Ring(QWidget *parent) : QWidget(parent) { setFixedSize(58, 58); }
    void set(double value, QColor colour, bool known)
    {
        // Keeps the arc between nothing and one full turn, whatever the caller passes.
        _value = std::clamp(value, 0.0, 1.0);
        _colour = colour;
        _known = known;
        update();
    }
    QString text() const
    {
        // Rounds to whole percent: 0.426 gives "۴۳٪", and 0.996 already reads as 100. Without
        // known progress a dash is shown, so that it is not mistaken for a real zero.
        return _known ? StringX::toPersianDigits(QString::number(int(std::lround(_value * 100)))) + u"٪"_s : u"—"_s;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so half of its width of 6 lies outside. Insetting by 3
        // gives a path 52 wide whose stroke just fits the 58 of the widget.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        QPen pen(withAlpha(_colour, 0.14), 6);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawEllipse(box);
        // Skipped at zero, where the round cap could leave a dot at the top.
        if (_value > 0) {
            pen.setColor(_colour);
            painter.setPen(pen);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 90
            // * 16 starts at the top and the negative span runs clockwise: 0.25 gives -1440, a
            // quarter turn ending at three o'clock.
            painter.drawArc(box, 90 * 16, -int(std::lround(_value * 360 * 16)));
        }
        QFont font = AppTheme::of(this).textTheme.style(TypeRole::labelLarge).toFont();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(_colour);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    double _value = 0;
    QColor _colour;
    bool _known = false;
};

// The bar 8 high with round ends, filled from the start side.
class GoalDetailsHero::Bar final : public QWidget {
public:
    explicit Bar(QWidget *parent) : QWidget(parent) { setFixedHeight(8); }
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
        const QRectF box = rect();
        const double radius = box.height() / 2;
        painter.setBrush(withAlpha(_colour, 0.14));
        painter.drawRoundedRect(box, radius, radius);
        if (_value <= 0)
            return;
        // The fill is never narrower than it is high, or its round ends would collapse. On a bar
        // 300 wide, 0.01 would be 3 but is drawn 8 wide, while 0.5 gives 150.
        QRectF fill(0, 0, std::max(box.height(), box.width() * _value), box.height());
        // The painter's coordinates are not mirrored for right-to-left layouts, so the fill is
        // moved to the right edge by hand.
        if (layoutDirection() == Qt::RightToLeft)
            fill.moveRight(box.right());
        painter.setBrush(_colour);
        painter.drawRoundedRect(fill, radius, radius);
    }

private:
    double _value = 0;
    QColor _colour;
};

GoalDetailsHero::GoalDetailsHero(Inputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"goal-details-hero"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    _tile = new QWidget(body);
    _tile->setObjectName(u"goal-hero-tile"_s);
    _tile->setAttribute(Qt::WA_StyledBackground, true);
    _tile->setFixedSize(48, 48);
    auto *tileLayout = new QVBoxLayout(_tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    _icon = new AppIconView(QString(), 26, _tile);
    tileLayout->addWidget(_icon, 0, Qt::AlignCenter);
    top->addWidget(_tile, 0, Qt::AlignTop);
    auto *heading = new QVBoxLayout;
    heading->setSpacing(6);
    _title = new AppText(QString(), TypeRole::headlineSmall, body);
    _title->setMaxLines(2);
    heading->addWidget(_title);
    // A lasting place for the tags: render replaces the row inside it, while the heading layout
    // stays as it is.
    _tagsHolder = new QWidget(body);
    auto *tagsLayout = new QVBoxLayout(_tagsHolder);
    tagsLayout->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(_tagsHolder);
    top->addLayout(heading, 1);
    _ring = new Ring(body);
    top->addWidget(_ring, 0, Qt::AlignTop);
    column->addLayout(top);

    _milestoneStrip = strip(0.52, body);
    auto *milestoneRow = new QHBoxLayout(_milestoneStrip);
    milestoneRow->setContentsMargins(12, 8, 12, 8);
    milestoneRow->setSpacing(8);
    auto *route = new AppIconView(u"directions_walk_rounded"_s, 18, _milestoneStrip);
    milestoneRow->addWidget(route);
    _milestone = new AppText(QString(), TypeRole::bodyMedium, _milestoneStrip);
    _milestone->setMaxLines(1);
    milestoneRow->addWidget(_milestone, 1);
    column->addWidget(_milestoneStrip);

    _sourceStrip = strip(0.48, body);
    auto *sourceRow = new QHBoxLayout(_sourceStrip);
    sourceRow->setContentsMargins(12, 10, 12, 10);
    sourceRow->setSpacing(10);
    _sourceIcon = new AppIconView(u"insights_rounded"_s, 20, _sourceStrip);
    sourceRow->addWidget(_sourceIcon, 0, Qt::AlignTop);
    auto *sourceText = new QVBoxLayout;
    sourceText->setSpacing(2);
    _sourceTitle = new AppText(QString(), TypeRole::titleSmall, _sourceStrip);
    sourceText->addWidget(_sourceTitle);
    _sourceDescription = new AppText(QString(), TypeRole::bodySmall, _sourceStrip);
    _sourceDescription->setMuted(true);
    sourceText->addWidget(_sourceDescription);
    sourceRow->addLayout(sourceText, 1);
    _explain = new AppTextButton(u"چطور؟"_s, {}, _sourceStrip);
    _explain->setObjectName(u"goal-hero-explain"_s);
    _explain->setFullWidth(false);
    sourceRow->addWidget(_explain, 0, Qt::AlignVCenter);
    column->addWidget(_sourceStrip);

    auto *actionRow = new QHBoxLayout;
    actionRow->setSpacing(12);
    _bar = new Bar(body);
    actionRow->addWidget(_bar, 1, Qt::AlignVCenter);
    _primary = new AppButton(AppButtonVariant::primary, QString(), {}, body);
    _primary->setObjectName(u"goal-hero-primary"_s);
    _primary->setFullWidth(false);
    actionRow->addWidget(_primary);
    column->addLayout(actionRow);

    _card = new AppCard(body);
    _card->setVariant(AppCardVariant::glass);
    _card->setPadding(16);
    _card->setRadius(24);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The shared element's tag is made from the goal's id once, here; render does not renew it for
    // a later goal.
    outer->addWidget(new AppSharedElement(AppSharedElementTags::featureCard(u"goals"_s, _inputs.goal.id()), _card));

    // Starts at 0, so the first render lets ring and bar grow to the goal's ratio over 260 ms.
    _shown = new AppAnimatedDouble(0, std::chrono::milliseconds(260), AppMotionCurves::standard(), this);
    // The colour and the known flag are read from _inputs at each step, so inputs replaced during
    // an animation take effect at once.
    connect(_shown, &AppAnimatedDouble::valueChanged, this, [this](double value) {
        const QColor colour = goalColour(_inputs.goal);
        _ring->set(value, colour, _inputs.progress.has_value());
        _bar->set(value, colour);
    });
    render();
}

GoalDetailsHero::~GoalDetailsHero() = default;

// Replaces the inputs as a whole: a callback or progress left empty in the new ones is cleared,
// not kept from before.
void GoalDetailsHero::setInputs(Inputs inputs)
{
    _inputs = std::move(inputs);
    render();
}

void GoalDetailsHero::render()
{
    const Goal &goal = _inputs.goal;
    const QColor colour = goalColour(goal);
    _card->setBackgroundColor(withAlpha(colour, 0.10));
    _card->setBorderColor(withAlpha(colour, 0.24));
    _tile->setStyleSheet(u"#goal-hero-tile { background: %1; border-radius: 16px; }"_s.arg(
        withAlpha(colour, 0.16).name(QColor::HexArgb)));
    _icon->setIconName(PersistedMaterialIcon::resolve(goal.iconCodePoint()).iconName());
    _icon->setColor(colour);
    _title->setText(goal.title());

    // The tags are few: they are built again with the texts.
    delete _tags;
    // The labels were children of the row just deleted, so the stored pointers must go before
    // tagTexts could read them.
    _tagLabels.clear();
    _tags = new WrappingRow(8, _tagsHolder);
    _tags->setPackedAtStart(true);
    // An explicit minimum overrides the one from the size hint, so long tags can wrap and do not
    // force the card to be wider.
    _tags->setMinimumWidth(1);
    _tagsHolder->layout()->addWidget(_tags);
    const auto addTag = [this](const QString &icon, const QString &text) {
        AppText *label = nullptr;
        _tags->addWidget(heroTag(icon, text, _tags, &label));
        _tagLabels.append(label);
    };
    addTag(u"radio_button_unchecked_rounded"_s, goal_details::statusLabel(goal.status()));
    addTag(goal_details::categoryIcon(goal.category()), goal_details::categoryLabel(goal.category()));
    addTag(u"event_note_rounded"_s, goal_details::deadlineLabel(goal, _inputs.progress, _inputs.now));
    // Only a goal with a target value gets this fourth tag.
    if (goal.targetValue())
        addTag(u"tune_rounded"_s, goal_details::valueText(goal));

    _ratio = _inputs.progress ? std::clamp(_inputs.progress->resultRatio, 0.0, 1.0) : 0.0;
    // std::clamp lets a NaN through, because each comparison with it is false. Left in, it would
    // reach the animation and the rounding of the percentage.
    if (std::isnan(_ratio))
        _ratio = 0;
    // Ring and bar are first redrawn at the value now on screen, so a new colour shows even if the
    // ratio has not changed. Going from 0.30 to 0.50, they take the new colour at 30 percent and
    // then move on to 50.
    _ring->set(_shown->value(), colour, _inputs.progress.has_value());
    _bar->set(_shown->value(), colour);
    _shown->setTarget(_ratio);

    // Stays empty without progress, without a current milestone id, or when the goal has no
    // milestone with that id; the strip is hidden in each case.
    std::optional<Milestone> current;
    if (_inputs.progress && _inputs.progress->currentMilestoneId)
        current = goal.milestoneById(*_inputs.progress->currentMilestoneId);
    _milestoneStrip->setVisible(current.has_value());
    _milestone->setText(current ? u"قدم فعلی: "_s + current->title() : QString());

    const GoalProgressPresentation presentation(goal);
    _sourceIcon->setColor(colour);
    _sourceTitle->setText(u"پیشرفت بر اساس "_s + presentation.progressSourceTitle());
    _sourceDescription->setText(presentation.progressSourceDescription());
    // Without a callback the button is hidden, as it would have nothing to open.
    _explain->setVisible(bool(_inputs.onExplain));
    _explain->setAction(_inputs.onExplain);

    const bool live = goal_details::isLive(goal.status());
    _primary->setColors(primaryContainerColor(this), schemeOf(this).onPrimaryContainer);
    // A goal that is not live gets a label for viewing details, in place of the action its kind of
    // progress would offer.
    if (live) {
        _primary->setLabel(presentation.primaryProgressActionLabel());
        _primary->setIconName(presentation.primaryProgressActionIcon());
    } else {
        _primary->setLabel(u"جزئیات پیشرفت"_s);
        _primary->setIconName(u"insights_outlined"_s);
    }
    _primary->setLoading(_inputs.busy);
    std::function<void()> primary = _inputs.onPrimary;
    // The button is given a callable in every case; without a callback a press simply does
    // nothing.
    _primary->setAction(primary ? primary : [] {});
}

QString GoalDetailsHero::titleText() const
{
    return _title->text();
}

QStringList GoalDetailsHero::tagTexts() const
{
    QStringList texts;
    for (const AppText *label : _tagLabels)
        texts.append(label->text());
    return texts;
}

// Reads the ring as drawn now, so during the animation it gives a value on the way and not the
// final ratio.
QString GoalDetailsHero::ringText() const
{
    return _ring->text();
}

QString GoalDetailsHero::currentMilestoneText() const
{
    // isHidden asks only about the strip itself. isVisible would also be false while a parent is
    // not yet shown, and the text would then come back empty for a strip that has a milestone.
    return _milestoneStrip->isHidden() ? QString() : _milestone->text();
}

QString GoalDetailsHero::sourceTitle() const
{
    return _sourceTitle->text();
}

} // namespace vevuvi
