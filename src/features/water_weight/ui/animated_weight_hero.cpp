/*
 * Draws the top card of the weight tracker: the current weight, a badge with the change, a range
 * pill and the trend chart with its caption. setData feeds them all, taking the range's entries
 * back from the chart so that badge, caption and chart agree. A choice in the range menu only
 * calls the onRange callback; the pill's label and the menu's check mark follow when setData is
 * next called with the new range.
 */
#include "features/water_weight/ui/animated_weight_hero.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "features/water_weight/ui/weight_display.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace weight_hero {

// Takes the list's ends as oldest and newest, so the entries must come in time order. Each end is
// converted before subtracting: 80 kg to 79 kg gives -1 in kilograms and about -2.2 in pounds.
std::optional<double> change(const QList<WeightEntry> &rangeEntries, WeightUnit unit)
{
    if (rangeEntries.size() < 2)
        return std::nullopt;
    return kilogramsToUnit(rangeEntries.last().weightKg, unit) - kilogramsToUnit(rangeEntries.first().weightKg, unit);
}

bool isSteady(double change, WeightUnit unit)
{
    // The limit is in the display unit, and 0.1 lb is about 0.045 kg. It is strict, so a change of
    // exactly 0.1 lb is not steady.
    return std::abs(change) < (unit == WeightUnit::pound ? 0.1 : 0.05);
}

QString changeText(double change, WeightUnit unit)
{
    if (isSteady(change, unit))
        return u"تقریباً بدون تغییر"_s;
    // The sign is dropped because the badge's arrow carries the direction.
    return weight_display::oneDecimal(std::abs(change)) + u' ' + weight_display::longUnit(unit);
}

QString caption(qsizetype count)
{
    if (count < 3)
        return u"با چند ثبت دیگر، روند وزنت واضح‌تر می‌شود."_s;
    return u"خط اصلی، روند نرم‌شده را نشان می‌دهد؛ نقاط روشن ثبت‌های واقعی تو هستند."_s;
}

} // namespace weight_hero

AnimatedWeightNumber::AnimatedWeightNumber(QWidget *parent)
    : QWidget(parent),
      _shown(new AppAnimatedDouble(0, std::chrono::milliseconds(260), AppMotionCurves::standard(), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _number = appBoldText(u"—"_s, TypeRole::displaySmall);
    _number->setObjectName(u"weightHeroNumber"_s);
    // Keeps the number reading left to right inside a right-to-left layout.
    _number->setLayoutDirection(Qt::LeftToRight);
    _number->setWordWrap(false);
    row->addWidget(_number, 0, Qt::AlignBottom);
    _unit = appBoldText(QString(), TypeRole::labelLarge);
    _unit->setMuted(true);
    _unit->setWordWrap(false);
    row->addWidget(_unit, 0, Qt::AlignBottom);
    row->addStretch(1);
    // Each step of the animation rewrites the label, which makes the number glide.
    connect(_shown, &AppAnimatedDouble::valueChanged, this,
            [this](double v) { _number->setText(weight_display::oneDecimal(v)); });
}

void AnimatedWeightNumber::setValue(std::optional<double> value, WeightUnit unit)
{
    // Hides the unit along with the value, so the dash stands alone.
    _unit->setVisible(value.has_value());
    if (!value) {
        _number->setText(u"—"_s);
        return;
    }
    _unit->setText(weight_display::longUnit(unit));
    weight_display::showNumber(_shown, *value, _shownBefore);
    // Also writes the text directly, so the dash from an earlier empty value is replaced even if
    // no valueChanged signal follows.
    _number->setText(weight_display::oneDecimal(_shown->value()));
}

WeightChangeBadge::WeightChangeBadge(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"weightChangeBadge"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(4);
    _icon = new AppIconView(u"remove_rounded"_s, 18);
    _icon->setColor(schemeOf(this).primary);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    _text = appBoldText(QString(), TypeRole::labelLarge);
    _text->setWordWrap(false);
    _text->setColor(schemeOf(this).primary);
    row->addWidget(_text, 0, Qt::AlignVCenter);
    // Maximum caps the width at the size hint, so the pill hugs its icon and text instead of
    // stretching across the card.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void WeightChangeBadge::setChange(double change, WeightUnit unit)
{
    _text->setText(weight_hero::changeText(change, unit));
    // Uses the same steadiness test as the text, so icon and wording cannot disagree: -0.04 kg
    // shows the flat icon, -0.3 kg the down arrow.
    if (weight_hero::isSteady(change, unit))
        _icon->setIconName(u"remove_rounded"_s);
    else
        _icon->setIconName(change >= 0 ? u"keyboard_arrow_up_rounded"_s : u"keyboard_arrow_down_rounded"_s);
}

void WeightChangeBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(schemeOf(this).primary, 0.11));
    // A corner radius of half the height makes the ends full semicircles.
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

AnimatedWeightHero::AnimatedWeightHero(std::function<void(WeightTrendRange)> onRange, QWidget *parent)
    : QWidget(parent), _onRange(std::move(onRange))
{
    setObjectName(u"animatedWeightHero"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    auto *current = new QVBoxLayout;
    current->setSpacing(2);
    auto *label = new AppText(u"وزن فعلی"_s, TypeRole::labelLarge);
    label->setMuted(true);
    current->addWidget(label);
    _number = new AnimatedWeightNumber;
    current->addWidget(_number);
    current->addSpacing(8);
    _badge = new WeightChangeBadge;
    current->addWidget(_badge, 0, Qt::AlignLeading);
    header->addLayout(current, 1);

    auto *pill = new QWidget;
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(4);
    _rangeLabel = appBoldText(QString(), TypeRole::labelLarge);
    _rangeLabel->setObjectName(u"weightRangeLabel"_s);
    _rangeLabel->setWordWrap(false);
    pillRow->addWidget(_rangeLabel);
    auto *chevron = new AppIconView(u"expand_more_rounded"_s, 18);
    pillRow->addWidget(chevron);
    _rangeButton = new AppCard(pill);
    _rangeButton->setObjectName(u"weightRangeButton"_s);
    _rangeButton->setVariant(AppCardVariant::outlined);
    _rangeButton->setPadding(QMargins(12, 6, 10, 6));
    _rangeButton->setRadius(18);
    _rangeButton->setToolTip(u"بازه نمودار"_s);
    _rangeButton->setSemanticsLabel(u"بازه نمودار"_s);
    // The tap handler holds a guarded pointer, which turns null once the hero is destroyed, so a
    // late tap does nothing.
    const QPointer<AnimatedWeightHero> self(this);
    _rangeButton->setOnTap([self] {
        if (self)
            self->openRangeMenu();
    });
    header->addWidget(_rangeButton, 0, Qt::AlignTop);
    column->addLayout(header);

    _chart = new WeightTrendChart;
    column->addWidget(_chart);
    _caption = new AppText(QString(), TypeRole::bodySmall);
    _caption->setObjectName(u"weightHeroCaption"_s);
    _caption->setMuted(true);
    _caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(_caption);

    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(18);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

void AnimatedWeightHero::setData(const QList<WeightEntry> &entries, WeightUnit unit, WeightTrendRange range,
                                 const DateTime &now)
{
    _range = range;
    _rangeLabel->setText(weightTrendRangeLabel(range));
    // Must come before rangeEntries() is read below, or badge and caption would describe the
    // previous data.
    _chart->setData(entries, unit, range, now);
    const QList<WeightEntry> &inRange = *_chart->rangeEntries();
    // Takes the last of all entries, not of the range, so the current weight still shows when the
    // chosen range is empty. The entries must therefore end with the newest.
    _number->setValue(entries.isEmpty() ? std::nullopt : std::optional(kilogramsToUnit(entries.last().weightKg, unit)),
                      unit);
    const std::optional<double> change = weight_hero::change(inRange, unit);
    // With fewer than two entries in the range there is no change to show, and the badge is
    // hidden.
    _badge->setVisible(change.has_value());
    if (change)
        _badge->setChange(*change, unit);
    _caption->setText(weight_hero::caption(inRange.size()));
}

void AnimatedWeightHero::openRangeMenu()
{
    auto *menu = new QMenu(_rangeButton);
    // The menu is created anew for each opening and deletes itself on closing, taking its actions
    // and their group with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action group is exclusive by default, so only one range is checked at a time.
    auto *group = new QActionGroup(menu);
    const QPointer<AnimatedWeightHero> self(this);
    for (WeightTrendRange range :
         {WeightTrendRange::sevenDays, WeightTrendRange::thirtyDays, WeightTrendRange::ninetyDays}) {
        QAction *action = menu->addAction(weightTrendRangeLabel(range));
        action->setCheckable(true);
        action->setChecked(range == _range);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, this, [self, range] {
            // The callback may be empty, in which case a choice has no effect.
            if (self && self->_onRange)
                self->_onRange(range);
        });
    }
    // popup() returns at once, unlike exec(), so the menu has to live on the heap. It opens at the
    // lower left corner of the pill.
    menu->popup(_rangeButton->mapToGlobal(QPoint(0, _rangeButton->height())));
}

} // namespace vevuvi
