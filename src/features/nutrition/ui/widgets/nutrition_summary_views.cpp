/*
 * Draws the day's nutrition summary: a calorie hero with its ring, three macro cards with a note
 * on their targets, and the quick buttons for logging food. Each view takes plain values through a
 * setter, keeps what it needs, and repeats its colouring from that copy when the palette changes.
 * In the hero, setData() stores the goal and the over-goal flag, restyle() turns the flag into the
 * tone, and the ring, status text and pill all take that tone. Numbers glide through animated
 * doubles whose change signals rewrite text or repaint. The width-dependent views rearrange
 * themselves in resizeEvent().
 */
#include "features/nutrition/ui/widgets/nutrition_summary_views.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/design_system/typography/typography_tokens.h"
#include "core/extensions/string_x.h"
#include "features/nutrition/ui/nutrition_view_rules.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace view = nutrition_view;

namespace {

// Shared by the ring and the hero's consumed figure, so both arrive together after new data.
constexpr std::chrono::milliseconds kGlide{260};

// Replaces the colour's own alpha rather than scaling it, and limits the opacity to 0 to 1.
QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// The colour of the unfilled ring; schemes without the highest container tone fall back to the
// plain surface.
QColor trackColor(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.surfaceContainerHighest.value_or(scheme.surface);
}

AppText *oneLine(const QString &text, TypeRole role)
{
    auto *label = new AppText(text, role);
    label->setWordWrap(false);
    label->setMaxLines(1);
    return label;
}

// A rounded pill in the tone at 10 % behind its text.
class TonePill final : public QWidget {
public:
    explicit TonePill(AppText *text)
        : _blend(new AppAnimatedDouble(0.0, AppMotionDurations::standard, AppMotionCurves::standard(), this))
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 10, 6);
        layout->addWidget(text);
        connect(_blend, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    }
    // The first tone is shown at once; a later one glides from the tone on screen over 260 ms.
    void setTone(QColor tone)
    {
        // restyle() sends the tone on every pass, so an equal one must return here or the glide
        // would start over.
        if (tone == _to)
            return;
        if (!_to.isValid()) {
            // Setting both ends to the same colour makes every mix of them that colour, whatever
            // the blend value is.
            _from = _to = tone;
            update();
            return;
        }
        // The colour on screen has to be read before _to and _base change, as shownTone() is
        // computed from them. Interrupted at 0.4, that mix becomes the new start, _base becomes
        // 0.4 and the target 1.4, so the next glide begins at 0 without a jump.
        _from = shownTone();
        _to = tone;
        _base = _blend->value();
        _blend->setTarget(_base + 1.0);
        update();
    }
    // Progress is the distance travelled since _base, limited to 0 to 1. The blend value itself
    // keeps climbing from change to change and is not reset.
    QColor shownTone() const
    {
        const double t = std::clamp(_blend->value() - _base, 0.0, 1.0);
        if (t >= 1.0)
            return _to;
        // Mixes each channel linearly, alpha included: at t = 0.25 a channel going from 0.2 to 0.6
        // stands at 0.3.
        auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
        return QColor::fromRgbF(mix(_from.redF(), _to.redF()), mix(_from.greenF(), _to.greenF()),
                                mix(_from.blueF(), _to.blueF()), mix(_from.alphaF(), _to.alphaF()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(shownTone(), 0.10));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    AppAnimatedDouble *_blend;
    double _base = 0;
    QColor _from;
    QColor _to;
};

} // namespace

// --- Ring ---

CalorieRing::CalorieRing(QWidget *parent)
    : QWidget(parent), _value(new AppAnimatedDouble(0, kGlide, AppMotionCurves::standard(), this))
{
    setObjectName(u"nutritionCalorieRing"_s);
    setDiameter(156);
    connect(_value, &AppAnimatedDouble::valueChanged, this, [this] { update(); });
}

void CalorieRing::setDiameter(int diameter)
{
    setFixedSize(diameter, diameter);
}

// The tone switches at once while the arc glides to the new share.
void CalorieRing::setValues(double progress, QColor tone)
{
    _tone = tone;
    // NaN would pass through std::clamp unchanged, so values that are not finite become 0 first. A
    // progress of 1.3 is held at a full ring.
    _value->setTarget(std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0);
    update();
}

// Returns where the ring is heading, not what it shows. NutritionDailyHero::restyle() passes this
// back into setValues(), and with the shown value a theme change in mid-glide would stop the ring
// there.
double CalorieRing::progress() const
{
    return _value->target();
}

double CalorieRing::shownProgress() const
{
    return _value->value();
}

// Follows the shown value, so the figure counts along with the arc. As the target is limited to 1,
// eating past the goal settles at 100.
QString CalorieRing::percentText() const
{
    return view::persianWhole(_value->value() * 100) + u"٪"_s;
}

// Paints from back to front: glow, full track, progress arc, then the icon and the two texts
// centred as one block.
void CalorieRing::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, width(), height());
    const QPointF centre = square.center();
    const double radius = square.width() / 2.0;

    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, withAlpha(_tone, 0.16));
    glow.setColorAt(1, withAlpha(scheme.surface, 0.02));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(square);

    const double stroke = 10;
    // A pen is centred on its path, so the path is pulled in by half the stroke to keep the outer
    // edge inside the widget: a 156 px square gives a 146 px arc.
    const QRectF arc = square.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPen track(trackColor(this), stroke);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(arc);
    const double shown = _value->value();
    // At zero nothing is drawn, because a round cap reaches beyond the ends of its span and could
    // leave a dot. Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock,
    // so the start is 90 * 16 and the span negative: a quarter gives -1440.
    if (shown > 0) {
        QPen fill(_tone, stroke, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(fill);
        // From the top, clockwise.
        painter.drawArc(arc, 90 * 16, -int(std::round(shown * 360 * 16)));
    }

    // Icon and text scale with the ring, with lower limits for the text. At a diameter of 156 the
    // percentage works out at 23.4 * 0.75 = 17.55 points, at 120 it is 13.5.
    const double iconSize = square.width() * 0.17;
    QFont percentFont(TypographyTokens::fontFamily());
    percentFont.setPointSizeF(std::max(10.0, square.width() * 0.15) * 0.75);
    percentFont.setBold(true);
    QFont captionFont(TypographyTokens::fontFamily());
    captionFont.setPointSizeF(std::max(7.0, square.width() * 0.065) * 0.75);
    const QFontMetricsF percentMetrics(percentFont);
    const QFontMetricsF captionMetrics(captionFont);
    // The full height of icon, gap and both lines is measured first; y starts half of it above the
    // centre and moves down past each part.
    const double block = iconSize + 3 + percentMetrics.height() + captionMetrics.height();
    double y = centre.y() - block / 2;
    AppIcons::paint(painter, QRectF(centre.x() - iconSize / 2, y, iconSize, iconSize),
                    u"local_fire_department_rounded"_s, _tone);
    y += iconSize + 3;
    painter.setPen(scheme.onSurface);
    painter.setFont(percentFont);
    painter.drawText(QRectF(0, y, width(), percentMetrics.height()), Qt::AlignCenter, percentText());
    y += percentMetrics.height();
    painter.setPen(mutedColor(this));
    painter.setFont(captionFont);
    painter.drawText(QRectF(0, y, width(), captionMetrics.height()), Qt::AlignCenter, u"از هدف روزانه"_s);
}

// --- Hero ---

NutritionDailyHero::NutritionDailyHero(std::function<void()> editGoal, QWidget *parent)
    : QWidget(parent), _consumedValue(new AppAnimatedDouble(0, kGlide, AppMotionCurves::standard(), this))
{
    // The card's content is a heading row with the edit button above a row of ring, gap and
    // details. The ring and the gap are kept as members because arrange() resizes them.
    setObjectName(u"nutritionDailyHero"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(appBoldText(u"انرژی امروز"_s, TypeRole::titleMedium));
    _date = new AppText(QString(), TypeRole::bodySmall);
    _date->setMuted(true);
    _date->setObjectName(u"nutritionHeroDate"_s);
    titles->addWidget(_date);
    head->addLayout(titles, 1);
    _edit = new AppButton(AppButtonVariant::text, u"ویرایش هدف"_s, std::move(editGoal));
    _edit->setIconName(u"edit_rounded"_s);
    _edit->setFullWidth(false);
    head->addWidget(_edit, 0, Qt::AlignTop);
    column->addLayout(head);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    _ring = new CalorieRing;
    row->addWidget(_ring, 0, Qt::AlignVCenter);
    _gap = new QWidget;
    _gap->setFixedWidth(14);
    row->addWidget(_gap);
    auto *details = new QVBoxLayout;
    details->setSpacing(0);
    // This stretch and its twin at the end of the column centre the details beside the ring.
    details->addStretch(1);
    _consumed = oneLine(QString(), TypeRole::headlineSmall);
    _consumed->setObjectName(u"nutritionHeroConsumed"_s);
    // Holds "consumed / goal" in that order in a right-to-left layout, while the right alignment
    // keeps it on the side where such text begins.
    _consumed->setLayoutDirection(Qt::LeftToRight);
    _consumed->setAlignment(Qt::AlignRight);
    details->addWidget(_consumed);
    details->addSpacing(2);
    auto *unit = new AppText(u"کیلوکالری"_s, TypeRole::bodySmall);
    unit->setMuted(true);
    details->addWidget(unit);
    details->addSpacing(10);
    _status = oneLine(QString(), TypeRole::labelLarge);
    _status->setObjectName(u"nutritionHeroStatus"_s);
    _pill = new TonePill(_status);
    details->addWidget(_pill, 0, Qt::AlignLeading);
    details->addSpacing(10);
    auto *count = new QHBoxLayout;
    count->setSpacing(6);
    count->addWidget(new AppIconView(u"restaurant_menu_rounded"_s, 18), 0, Qt::AlignVCenter);
    _entries = oneLine(QString(), TypeRole::bodySmall);
    _entries->setObjectName(u"nutritionHeroEntries"_s);
    count->addWidget(_entries, 1);
    details->addLayout(count);
    details->addStretch(1);
    row->addLayout(details, 1);
    column->addLayout(row);

    _card = new AppCard(content);
    _card->setPadding(QMargins(16, 16, 16, 15));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
    connect(_consumedValue, &AppAnimatedDouble::valueChanged, this, [this](double v) { showConsumed(v); });
    // Both calls need every child in place. arrange() also sets _wide from the present width,
    // which resizeEvent() compares against later.
    restyle();
    arrange(width());
}

// The order matters: showConsumed() prints _goal, restyle() picks _tone from _over, and the ring
// takes that _tone last.
void NutritionDailyHero::setData(const DailyCalorieSummary &summary, const QString &dateLabel, int entryCount)
{
    _goal = summary.targetCalories();
    // Reaching the goal exactly does not count as over: 2000 of 2000 keeps the primary tone, 2001
    // turns to the error tone.
    _over = summary.consumedCalories() > summary.targetCalories();
    _date->setText(dateLabel);
    _status->setText(view::heroStatusText(summary));
    _entries->setText(StringX::toPersianDigits(QString::number(entryCount)) + u" ثبت غذایی امروز"_s);
    _consumedValue->setTarget(summary.consumedCalories());
    // Needed when just the goal changes: the consumed value then has no reason to signal, and the
    // old goal would stay in the text.
    showConsumed(_consumedValue->value());
    restyle();
    _ring->setValues(summary.progress(), _tone);
}

// The pill's tone at this moment of its glide, before the 10 % opacity is applied for painting.
QColor NutritionDailyHero::statusFillTone() const
{
    return static_cast<const TonePill *>(_pill)->shownTone();
}

// The consumed part counts up step by step, while the goal beside it is shown at its new value at
// once.
void NutritionDailyHero::showConsumed(double consumed)
{
    _consumed->setText(view::persianWhole(consumed) + u" / "_s + view::persianWhole(_goal));
}

// Recomputes everything that depends on the theme or on _over. It runs for new data and for theme
// changes alike, so it reads only stored state.
void NutritionDailyHero::restyle()
{
    const AppColorScheme &scheme = schemeOf(this);
    _tone = _over ? scheme.error : scheme.primary;
    const bool dark = scheme.brightness == Brightness::dark;
    // The primary colour stands in where the scheme has no container tone. The blend over the
    // surface and the final opacity both differ between dark and light.
    const QColor container = scheme.primaryContainer.value_or(scheme.primary);
    QColor fill = blendOver(container, dark ? 0.12 : 0.20, scheme.surface);
    fill.setAlphaF(dark ? 0.62f : 0.84f);
    _card->setBackgroundColor(fill);
    _status->setColor(_tone);
    static_cast<TonePill *>(_pill)->setTone(_tone);
    QFont font = _consumed->effectiveStyle().toFont();
    // Starts from the style in effect and overrides just the weight and letter spacing, so the
    // rest of it is carried over.
    AppTextStyle style = _consumed->effectiveStyle();
    style.weight = 700;
    style.letterSpacing = -0.6;
    _consumed->setTextStyle(style);
    Q_UNUSED(font);
    AppTextStyle bold = _status->effectiveStyle();
    bold.weight = 700;
    _status->setTextStyle(bold);
    // Gives the ring the new tone without altering its target.
    _ring->setValues(_ring->progress(), _tone);
}

void NutritionDailyHero::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

// From 520 px on the ring is 156 wide with a gap of 24; below that it shrinks to 120 with a gap of
// 14, leaving more room for the text.
void NutritionDailyHero::arrange(int width)
{
    _wide = width >= 520;
    _ring->setDiameter(_wide ? 156 : 120);
    _gap->setFixedWidth(_wide ? 24 : 14);
}

void NutritionDailyHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes are set again only when the 520 px limit is crossed: 500 to 510 changes nothing, 510
    // to 530 rearranges.
    if ((event->size().width() >= 520) != _wide)
        arrange(event->size().width());
}

// --- Macro card ---

class NutritionMacroCard::IconSlot final : public AppIconView {
public:
    using AppIconView::AppIconView;
};

NutritionMacroCard::NutritionMacroCard(const QString &label, const QString &icon, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"nutritionMacroCard"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 12, 10, 11);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(5);
    _icon = new IconSlot(icon, 18);
    top->addWidget(_icon, 0, Qt::AlignVCenter);
    auto *name = oneLine(label, TypeRole::labelLarge);
    top->addWidget(name, 1);
    column->addLayout(top);
    column->addSpacing(10);
    // "value / target گرم" left to right, the unit a text of its own after the figures.
    auto *figures = new QWidget;
    // The direction is set on a widget of its own, so the label and icon above keep the
    // surrounding direction.
    figures->setLayoutDirection(Qt::LeftToRight);
    auto *line = new QHBoxLayout(figures);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    _numbers = oneLine(QString(), TypeRole::titleSmall);
    AppTextStyle bold = _numbers->effectiveStyle();
    bold.weight = 700;
    _numbers->setTextStyle(bold);
    auto *unit = oneLine(u"گرم"_s, TypeRole::titleSmall);
    unit->setTextStyle(bold);
    // Being first in a left-to-right line, the stretch pushes the figures and the unit to the
    // right edge.
    line->addStretch(1);
    line->addWidget(_numbers);
    line->addWidget(unit);
    column->addWidget(figures);
    column->addSpacing(10);
    _bar = new AppAnimatedBar(0, 6, AppAnimatedBar::Look{.minThickness = 6, .trackOpacity = 0.16, .fillOpacity = 1});
    column->addWidget(_bar);
    column->addSpacing(6);
    _caption = oneLine(QString(), TypeRole::labelSmall);
    AppTextStyle caption = _caption->effectiveStyle();
    caption.weight = 700;
    // Works out at about 12.67.
    caption.size = 9.5 * 4.0 / 3.0;
    _caption->setTextStyle(caption);
    column->addWidget(_caption);
}

// Takes the eaten amount, the target and the macro's colour, and derives the bar, the warning
// state and the texts from them.
void NutritionMacroCard::setValues(double value, double target, QColor color)
{
    _color = color;
    // Has to come before the division, as NaN would survive the clamp and reach the bar.
    if (!std::isfinite(value))
        value = 0;
    // A target of zero or less gives an empty bar and no warning instead of a division by zero.
    // With 120 of 100 the bar is held at full and _over is set; with 50 of 100 it is half full.
    _fraction = target > 0 ? std::clamp(value / target, 0.0, 1.0) : 0.0;
    _over = target > 0 && value > target;
    // Prints the amount without the limit, so an overshoot can still be read from the figures when
    // the bar is full.
    _numbers->setText(StringX::toPersianNumberText(view::macroNumber(value) + u" / "_s + view::macroNumber(target)));
    const AppColorScheme &scheme = schemeOf(this);
    _icon->setColor(color);
    // Going over recolours the bar and the caption; the icon and the border keep the macro's own
    // colour, so the card stays recognisable.
    _bar->setColor(_over ? scheme.error : color);
    _bar->setValue(_fraction);
    _caption->setText(_over ? u"بالاتر از هدف"_s : u"از هدف روزانه"_s);
    _caption->setColor(_over ? scheme.error : mutedColor(this));
    update();
}

void NutritionMacroCard::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(_color, 0.16), 1));
    painter.setBrush(withAlpha(scheme.surface, scheme.brightness == Brightness::dark ? 0.50 : 0.76));
    // The inset of half a pixel puts the 1 px border on pixel centres and keeps its outer half
    // from being cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// --- Macro overview ---

NutritionMacroOverview::NutritionMacroOverview(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"nutritionMacroOverview"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // The order is protein, carbohydrate, fat; recolour() addresses the cards by these positions,
    // so both must change together.
    _cards = {new NutritionMacroCard(u"پروتئین"_s, u"fitness_center_rounded"_s),
              new NutritionMacroCard(u"کربوهیدرات"_s, u"grass_rounded"_s),
              new NutritionMacroCard(u"چربی"_s, u"water_drop_rounded"_s)};
    for (NutritionMacroCard *card : _cards)
        row->addWidget(card, 1);
    column->addLayout(row);
    auto *note = new QHBoxLayout;
    note->setContentsMargins(3, 0, 3, 0);
    note->setSpacing(5);
    note->addWidget(new AppIconView(u"auto_awesome_rounded"_s, 14), 0, Qt::AlignTop);
    _basis = new AppText(QString(), TypeRole::bodySmall);
    _basis->setMuted(true);
    note->addWidget(_basis, 1);
    column->addLayout(note);
    // Fills the note and the cards before any data arrives; it needs both to exist already.
    setData({}, NutritionMacroTargets{});
}

// Keeps copies of the entries and targets, so a palette change can redo the cards without asking
// the caller again.
void NutritionMacroOverview::setData(const QList<FoodEntry> &entries, const NutritionMacroTargets &targets)
{
    _entries = entries;
    _targets = targets;
    _basis->setText(
        targets.basis == NutritionMacroTargetBasis::weightAndGoal
            ? u"هدف پیشنهادی بر اساس هدف کالری، وزن و مسیر وزنی توست."_s
            : u"هدف پیشنهادی بر اساس هدف کالری است؛ با ثبت وزن دقیق‌تر می‌شود."_s);
    recolour();
}

// Sums the macros and hands them to the cards with fresh theme colours. One setter carries values
// and colour together, which is why a palette change goes through the sums too.
void NutritionMacroOverview::recolour()
{
    double protein = 0;
    double carbohydrate = 0;
    double fat = 0;
    for (const FoodEntry &entry : _entries) {
        // An entry without a stored figure adds nothing: 10, none and 5.5 give 15.5.
        protein += entry.protein.value_or(0);
        carbohydrate += entry.carbohydrate.value_or(0);
        fat += entry.fat.value_or(0);
    }
    const AppColorScheme &scheme = schemeOf(this);
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    _cards[0]->setValues(protein, _targets.proteinGrams, scheme.primary);
    _cards[1]->setValues(carbohydrate, _targets.carbohydrateGrams, tertiary);
    _cards[2]->setValues(fat, _targets.fatGrams, scheme.secondary);
}

void NutritionMacroOverview::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        recolour();
}

void NutritionMacroOverview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first item of the column is the row of cards because the constructor adds it first;
    // putting anything above it would make this cast wrong.
    auto *row = static_cast<QHBoxLayout *>(layout()->itemAt(0)->layout());
    row->setSpacing(event->size().width() >= 430 ? 10 : 8);
}

// --- Quick actions ---

NutritionQuickActions::NutritionQuickActions(std::function<void()> search, std::function<void()> manual,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"nutritionQuickActions"_s);
    // The buttons, icon and title are made once without a place; arrange() puts them into _body
    // and moves the same widgets between its two layouts.
    _search = new AppButton(AppButtonVariant::primary, u"جست‌وجوی غذا"_s, std::move(search));
    _search->setIconName(u"search_rounded"_s);
    _search->setObjectName(u"nutritionSearchButton"_s);
    _manual = new AppButton(AppButtonVariant::secondary, u"ثبت دستی"_s, std::move(manual));
    _manual->setIconName(u"edit_note_rounded"_s);
    _manual->setObjectName(u"nutritionManualButton"_s);
    _icon = new AppIconView(u"restaurant_menu_rounded"_s, 22);
    _title = appBoldText(u"ثبت سریع وعده"_s, TypeRole::titleSmall);
    _title->setWordWrap(false);
    _title->setMaxLines(1);
    _body = new QWidget;
    _card = new AppCard(_body);
    _card->setPadding(12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
    arrange(width());
}

// Below 430 px the buttons stand under each other below an icon and title; from 430 on, the title
// and both buttons share one line.
void NutritionQuickActions::arrange(int width)
{
    const bool stacked = width < 430;
    // _arranged lets the first call through even if _stacked already holds the wanted value; later
    // calls return unless the limit is crossed.
    if (_arranged && stacked == _stacked)
        return;
    _arranged = true;
    _stacked = stacked;
    // Taking the widgets out hides them and leaves them without a parent until a new layout adopts
    // them.
    for (QWidget *w : QList<QWidget *>{_icon, _title, _search, _manual})
        w->setParent(nullptr);
    // A widget can hold one layout, so the old one has to go before another is installed. On the
    // first pass there is none, and deleting null does nothing.
    delete _body->layout();
    static_cast<AppIconView *>(_icon)->setColor(schemeOf(this).primary);
    if (stacked) {
        auto *column = new QVBoxLayout(_body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(_icon, 0, Qt::AlignVCenter);
        head->addWidget(_title, 1);
        column->addLayout(head);
        column->addSpacing(10);
        _search->setFullWidth(true);
        _manual->setFullWidth(true);
        column->addWidget(_search);
        column->addSpacing(8);
        column->addWidget(_manual);
        _icon->show();
    } else {
        auto *row = new QHBoxLayout(_body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(_title, 1, Qt::AlignVCenter);
        row->addSpacing(12);
        _search->setFullWidth(false);
        _manual->setFullWidth(false);
        row->addWidget(_search);
        row->addSpacing(8);
        row->addWidget(_manual);
        // The icon has no place in the one-line layout, but it still needs _body as its parent so
        // that it is owned and can come back when the card narrows.
        _icon->setParent(_body);
        _icon->hide();
    }
    // Shown only after the layouts have given them a parent again; a widget shown without one
    // would open as a window of its own.
    _title->show();
    _search->show();
    _manual->show();
}

void NutritionQuickActions::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Uses the width from the event on each resize; arrange() itself decides whether there is
    // anything to do.
    arrange(event->size().width());
}

} // namespace vevuvi
