/*
 * Places a body-mass index on a four-part colour bar and puts that bar in a card which asks for
 * the height while there is no index. A value enters through setBmi, which picks the body to show
 * and then hands the index to the number, the status pill and the gauge. The number and the marker
 * run on two separate AppAnimatedDouble objects, whose valueChanged signals rewrite the label or
 * repaint the bar. The bmi_gauge functions hold the scale and the wording. The limits 18.5 and 25
 * stand both in the range table and in statusText, so they have to change together.
 */
#include "features/water_weight/ui/bmi_gauge_card.h"

#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "features/water_weight/ui/health_sheet_parts.h"
#include "features/water_weight/ui/water_painters.h"
#include "features/water_weight/ui/weight_display.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace bmi_gauge {

// Built on the first call and handed out by reference, so callers share one list. Its order is the
// drawing order from left to right and has to match segmentColors. The shares add up to 250, ten
// per index point of the 15 … 40 scale, which keeps segment edges in step with fraction: 25 lies
// at (35 + 65) / 250 = 0.4, and fraction(25) is 10 / 25 = 0.4.
const QList<BmiRange> &ranges()
{
    static const QList<BmiRange> all{
        {u"کمتر"_s, u"< 18.5"_s, 15, 18.5, 35},
        {u"عمومی"_s, u"18.5–24.9"_s, 18.5, 25, 65},
        {u"بالاتر"_s, u"25–29.9"_s, 25, 30, 50},
        {u"خیلی بالاتر"_s, u"30+"_s, 30, 40, 100},
    };
    return all;
}

// The lower limit is inclusive: 18.5 fails the first test and 25 passes the second. The two upper
// ranges share one wording, so 27 and 35 read the same here although the bar keeps them apart.
QString statusText(double bmi)
{
    if (bmi < 18.5)
        return u"کمتر از محدوده عمومی"_s;
    if (bmi >= 25)
        return u"بالاتر از محدوده عمومی"_s;
    return u"در محدوده عمومی"_s;
}

double fraction(double bmi)
{
    // Clamping comes first, so an index off the scale rests at an end: 12 gives 0, 22.5 gives 7.5
    // / 25 = 0.3 and 45 gives 1.
    return (std::clamp(bmi, 15.0, 40.0) - 15) / 25;
}

double markerCentre(double bmi, double width)
{
    // The 9 is the marker's outer radius, 7 plus half of its 4-wide pen, so the ring is not cut at
    // either end. std::clamp needs a lower bound no greater than the upper one, hence the max: a
    // width of 10 would otherwise ask for 9 … 1.
    return std::clamp(fraction(bmi) * width, 9.0, std::max(9.0, width - 9));
}

QString semanticLabel(double bmi)
{
    return u"شاخص توده بدنی "_s + weight_display::oneDecimal(bmi) + u". "_s + statusText(bmi);
}

QString shownRangeText(const BmiRange &range)
{
    return StringX::toPersianNumberText(range.rangeText);
}

} // namespace bmi_gauge

namespace {

// The marker ring takes y 0 … 18 above the bar, the bar 18 … 34, and the labels begin at 49.
constexpr int barTop = 18;
constexpr int barHeight = 16;
constexpr int labelTop = 44 + 5;

} // namespace

BmiRangeGauge::BmiRangeGauge(QWidget *parent)
    : QWidget(parent),
      _fraction(new AppAnimatedDouble(0, std::chrono::milliseconds(330), AppMotionCurves::easeOutCubic(), this))
{
    setObjectName(u"bmiRangeGauge"_s);
    // Comes to 85: an 18-high label line and a 16-high range line below labelTop, with 2 to spare.
    setFixedHeight(labelTop + 36);
    setMinimumWidth(160);
    // The animation changes a number and no widget state, so each step has to ask for a repaint
    // itself.
    connect(_fraction, &AppAnimatedDouble::valueChanged, this, [this] { update(); });
}

void BmiRangeGauge::setIndex(double bmi)
{
    // The animated value is the fraction and not a pixel position, so a resize during the slide
    // simply rescales the marker.
    weight_display::showNumber(_fraction, bmi_gauge::fraction(bmi), _shownBefore);
    setAccessibleName(bmi_gauge::semanticLabel(bmi));
    // Repaints even when the fraction stays as it was and no step follows.
    update();
}

double BmiRangeGauge::shownCentre() const
{
    const double w = width();
    // Applies the limits of markerCentre to the moving fraction instead of the final one. At 300
    // wide a value of 0.3 stands at 90, and a value of 0 at 9.
    return std::clamp(_fraction->value() * w, 9.0, std::max(9.0, w - 9));
}

QList<QColor> BmiRangeGauge::segmentColors() const
{
    const AppColorScheme &scheme = schemeOf(this);
    // A scheme may leave these two roles unset; the fallbacks keep the segments from being filled
    // with an invalid colour.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    const QColor errorContainer = scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error;
    // One colour for each entry of ranges(), in the same order. paintEvent indexes this list by
    // range, so a further range needs a further colour here.
    return {withOpacity(scheme.secondary, 0.58), withOpacity(scheme.primary, 0.72), withOpacity(tertiary, 0.66),
            withOpacity(errorContainer, 0.78)};
}

void BmiRangeGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const QList<BmiRange> &ranges = bmi_gauge::ranges();
    const QList<QColor> colors = segmentColors();
    int total = 0;
    for (const BmiRange &range : ranges)
        total += range.share;

    // The scale runs left to right whatever the text direction.
    QPainterPath bar;
    bar.addRoundedRect(QRectF(0, barTop, w, barHeight), barHeight / 2.0, barHeight / 2.0);
    painter.save();
    // The segments are plain rectangles; the clip alone rounds the bar's two outer ends.
    painter.setClipPath(bar);
    double x = 0;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        // Shares are scaled by their sum, so the parts fill the width exactly: 250 wide gives 35,
        // 65, 50 and 100.
        const double part = w * ranges[i].share / total;
        painter.fillRect(QRectF(x, barTop, part, barHeight), colors[i]);
        x += part;
    }
    // The clip has to go before the marker is drawn, since the ring sits above the bar and would
    // be cut away.
    painter.restore();

    const AppColorScheme &scheme = schemeOf(this);
    const double centre = shownCentre();
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.primary);
    // A needle 2 wide ties the ring to its exact spot on the bar.
    painter.drawRect(QRectF(centre - 1, barTop, 2, barHeight));
    painter.setBrush(withOpacity(scheme.primary, 0.18));
    // The halo lies slightly lower than the ring and is drawn first, so that the ring covers its
    // middle.
    painter.drawEllipse(QPointF(centre, 9 + 1.5), 11, 11);
    painter.setBrush(scheme.surface);
    painter.setPen(QPen(scheme.primary, 4));
    // The pen straddles the radius of 7, so the ring reaches from y 0 to 18 and just touches the
    // bar.
    painter.drawEllipse(QPointF(centre, 9), 7, 7);

    const QFont labelFont = hydrationCanvasFont(11, 700);
    const QFont rangeFont = hydrationCanvasFont(10, 500);
    const QColor muted = mutedColor(this);
    x = 0;
    for (const BmiRange &range : ranges) {
        const double part = w * range.share / total;
        const QRectF cell(x, labelTop, part, 18);
        painter.setFont(labelFont);
        painter.setPen(scheme.onSurface);
        painter.setLayoutDirection(Qt::RightToLeft);
        // At the minimum width of 160 the first segment is 160 × 35 / 250 = 22.4 wide, so its
        // label has to be elided to keep out of its neighbour.
        painter.drawText(cell, int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine),
                         QFontMetricsF(labelFont).elidedText(range.label, Qt::ElideRight, part));
        painter.setFont(rangeFont);
        painter.setPen(muted);
        // Left to right keeps the lower limit before the upper one; the label above is set right
        // to left for its Persian text.
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.drawText(QRectF(x, labelTop + 18, part, 16), int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine),
                         bmi_gauge::shownRangeText(range));
        x += part;
    }
}

namespace {

AppCard *glass(QWidget *content)
{
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    return card;
}

// Paints its own background; Qt draws a parent before its children, so the text lands on top. A
// corner radius of half the height gives round ends whatever the font.
class StatusPill final : public QWidget {
public:
    explicit StatusPill(AppText *text)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 4, 10, 4);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(primaryContainerColor(this), 0.7));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

} // namespace

// Builds both bodies once, and setBmi later only switches their visibility, so the pointers handed
// out by the accessors stay the same for the card's life.
BmiGaugeCard::BmiGaugeCard(std::function<void()> setHeight, QWidget *parent)
    : QWidget(parent),
      _shown(new AppAnimatedDouble(0, std::chrono::milliseconds(260), AppMotionCurves::standard(), this))
{
    setObjectName(u"bmiGaugeCard"_s);
    const QString title = u"شاخص توده بدنی (BMI)"_s;

    _prompt = new QWidget;
    auto *prompt = new QHBoxLayout(_prompt);
    prompt->setContentsMargins(0, 0, 0, 0);
    prompt->setSpacing(12);
    prompt->addWidget(health_sheets::iconTile(u"monitor_weight_rounded"_s, 48, _prompt), 0, Qt::AlignTop);
    auto *promptTexts = new QVBoxLayout;
    promptTexts->setSpacing(4);
    promptTexts->addWidget(appBoldText(title, TypeRole::titleSmall));
    auto *ask = appWrappedText(
        u"برای نمایش این شاخص، قدت را یک‌بار در تنظیمات وزن وارد کن."_s,
        TypeRole::bodySmall);
    ask->setMuted(true);
    promptTexts->addWidget(ask);
    prompt->addLayout(promptTexts, 1);
    _heightButton = new AppIconButton(u"tune_rounded"_s, u"تنظیم قد"_s, setHeight);
    _heightButton->setObjectName(u"bmiHeightButton"_s);
    prompt->addWidget(_heightButton, 0, Qt::AlignVCenter);

    _content = new QWidget;
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(appBoldText(title, TypeRole::titleSmall));
    auto *where =
        appWrappedText(u"جایگاه BMI فعلی روی محدوده‌های عمومی"_s, TypeRole::bodySmall);
    where->setMuted(true);
    titles->addWidget(where);
    header->addLayout(titles, 1);
    auto *current = new QVBoxLayout;
    current->setSpacing(0);
    auto *small = new AppText(u"BMI فعلی"_s, TypeRole::labelSmall);
    small->setMuted(true);
    small->setAlignment(Qt::AlignLeading);
    current->addWidget(small);
    _value = appBoldText(QString(), TypeRole::headlineSmall);
    _value->setObjectName(u"bmiValue"_s);
    // Keeps the decimal number in reading order inside a right-to-left page.
    _value->setLayoutDirection(Qt::LeftToRight);
    _value->setWordWrap(false);
    _value->setColor(schemeOf(this).primary);
    current->addWidget(_value);
    header->addLayout(current);
    column->addLayout(header);
    _gauge = new BmiRangeGauge;
    column->addWidget(_gauge);
    auto *statusRow = new QHBoxLayout;
    _status = appBoldText(QString(), TypeRole::labelMedium);
    _status->setObjectName(u"bmiStatus"_s);
    _status->setWordWrap(false);
    _status->setColor(schemeOf(this).primary);
    statusRow->addWidget(new StatusPill(_status));
    statusRow->addStretch(1);
    auto *marker = new AppText(u"نشانگر = جایگاه فعلی"_s, TypeRole::labelSmall);
    marker->setMuted(true);
    marker->setWordWrap(false);
    statusRow->addWidget(marker);
    column->addLayout(statusRow);
    auto *foot = appWrappedText(
        u"BMI یک شاخص عمومی است و به‌تنهایی درباره سلامت قضاوت نمی‌کند."_s,
        TypeRole::bodySmall);
    foot->setMuted(true);
    column->addWidget(foot);

    auto *both = new QWidget;
    // A box layout gives hidden widgets no room, so the card takes the size of the body that
    // shows.
    auto *stack = new QVBoxLayout(both);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(_prompt);
    stack->addWidget(_content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(glass(both));
    connect(_shown, &AppAnimatedDouble::valueChanged, this,
            [this](double v) { _value->setText(weight_display::oneDecimal(v)); });
    // Has to come last: it touches both bodies, and it makes the card start with the prompt.
    setBmi(std::nullopt);
}

// Without an index it returns before reading the value, so the number, status and gauge keep what
// they held behind the hidden body.
void BmiGaugeCard::setBmi(std::optional<double> bmi)
{
    _prompt->setVisible(!bmi);
    _content->setVisible(bmi.has_value());
    if (!bmi)
        return;
    weight_display::showNumber(_shown, *bmi, _shownBefore);
    // Writes the value the animation stands at now, not the target; later steps arrive through the
    // connection made in the constructor.
    _value->setText(weight_display::oneDecimal(_shown->value()));
    _status->setText(bmi_gauge::statusText(*bmi));
    _gauge->setIndex(*bmi);
}

bool BmiGaugeCard::showsPrompt() const
{
    // isHidden reads the prompt's own flag, so the answer holds even before the card itself is on
    // screen, when isVisible would be false.
    return !_prompt->isHidden();
}

} // namespace vevuvi
