/*
 * Shows a strip of small metric cards with sparklines and a card with the protein, fat and
 * carbohydrate mix. LifeSparklineStrip keeps one LifeSparkMetricCard per metric, hands each its
 * data through setMetric and lets the flow layout ask columnsAt how many fit side by side.
 * LifeMacroCompositionCard turns grams into bar weights and passes them, with colours and texts,
 * to its Bar and Legend children. Both cards store their input and rebuild everything visible in
 * refresh(), which also runs on palette changes, so display state belongs there and not in the
 * setters.
 */
#include "features/analytics/ui/widgets/life_sparkline_strip.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/analytics/domain/insight_number_text.h"
#include "features/analytics/ui/widgets/life_chart_components.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"
#include "features/analytics/ui/widgets/life_column_flow.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// Replaces the alpha the colour already had instead of multiplying it. The colour is taken by
// value, so the caller's one stays as it was.
QColor tinted(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// The tertiary colour of a scheme may be unset, which shows as an invalid QColor; the secondary
// colour then stands in.
QColor tertiaryOf(const QWidget *context)
{
    const AppColorScheme &scheme = schemeOf(context);
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

} // namespace

// ---- spark metric card ------------------------------------------------------------------

class LifeSparkMetricCard::Badge : public QWidget {
public:
    explicit Badge(QWidget *parent) : QWidget(parent), _icon(new AppIconView(QString(), 16, this))
    {
        setFixedSize(28, 28);
        // Centres the 16 pixel icon in the 28 pixel badge: (28 - 16) / 2 = 6 on each side.
        _icon->setGeometry(6, 6, 16, 16);
    }
    // The icon view gets the full colour, while paintEvent uses the stored one at 12 percent for
    // the background, hence the update() of the badge itself.
    void set(const QString &icon, QColor color)
    {
        _color = color;
        _icon->setIconName(icon);
        _icon->setColor(color);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tinted(_color, 0.12));
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
    }

private:
    AppIconView *_icon;
    QColor _color;
};

// Builds only the structure; texts, colours and the tap action come from refresh(), so a new card
// needs a setMetric call before it shows anything useful. The parts start without a parent and end
// up under content when their layouts are attached to its column.
LifeSparkMetricCard::LifeSparkMetricCard(QWidget *parent)
    : QWidget(parent),
      _card(new AppCard(nullptr, this)),
      _badge(new Badge(nullptr)),
      _label(new AppText),
      _value(new AppText),
      _painter(new LifeSparkPainter),
      _caption(new AppText(QString(), TypeRole::bodySmall)),
      _open(new QWidget),
      _openText(new AppText(u"باز کردن"_s, TypeRole::labelSmall)),
      _chevron(new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 16))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
    _card->setVariant(AppCardVariant::surface);
    _card->setPadding(12);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    // The badge was created before content existed, so it gets its parent here.
    _badge->setParent(content);
    top->addWidget(_badge);
    _label->setWordWrap(false);
    _label->setMaxLines(1);
    top->addWidget(_label, 1);
    _value->setWordWrap(false);
    top->addWidget(_value);
    column->addLayout(top);
    _painter->setFixedHeight(54);
    column->addWidget(_painter);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(6);
    _caption->setWordWrap(false);
    _caption->setMaxLines(1);
    _caption->setMuted(true);
    footer->addWidget(_caption, 1);
    auto *open = new QHBoxLayout(_open);
    open->setContentsMargins(0, 0, 0, 0);
    open->setSpacing(2);
    open->addWidget(_openText);
    open->addWidget(_chevron);
    footer->addWidget(_open);
    column->addLayout(footer);
    _card->setChild(content);
}

void LifeSparkMetricCard::setMetric(LifeSparkMetric metric)
{
    _metric = std::move(metric);
    refresh();
}

void LifeSparkMetricCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Direction matters because refresh() passes it to the sparkline as the reversed flag; the
    // palette matters because text styles and the muted value colour are taken from this widget.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange)
        refresh();
}

namespace {

// Finds the newest real reading by walking back from the end. An index counts only if it is
// flagged present and has a value, so lists of different length are tolerated: present {1, 1, 0}
// with three values gives 1, and present {1, 1, 1} with two values also gives 1. Empty lists give
// nullopt.
std::optional<int> lastPresentIndex(const LifeSparkMetric &metric)
{
    for (qsizetype i = metric.present.size() - 1; i >= 0; --i)
        if (metric.present[i] && i < metric.values.size())
            return int(i);
    return std::nullopt;
}

} // namespace

QString LifeSparkMetricCard::valueText() const
{
    const std::optional<int> last = lastPresentIndex(_metric);
    if (!last)
        return u"—"_s;
    // The metric's own formatter wins and has full control of the text; only without one is the
    // plain number converted to Persian digits.
    return _metric.valueFormatter ? _metric.valueFormatter(_metric.values[*last])
                                  : StringX::toPersianNumberText(QString::number(_metric.values[*last]));
}

QColor LifeSparkMetricCard::valueColor() const
{
    return lastPresentIndex(_metric) ? _metric.color : mutedColor(this);
}

QString LifeSparkMetricCard::caption() const
{
    // Must come before the search below, which returns nullopt for an empty list too and would
    // then report a range without entries instead of no range at all.
    if (_metric.values.isEmpty())
        return u"هنوز بازه‌ای برای نمایش نیست"_s;
    const std::optional<int> last = lastPresentIndex(_metric);
    if (!last)
        return u"در این بازه ثبت نشده"_s;
    // Tells the reader that the number shown is not from the end of the range. With five values
    // and the last present one at index 3, 3 differs from 4 and this caption is used; at index 4
    // the one below is.
    if (*last != _metric.values.size() - 1)
        return u"آخرین مقدار واقعی • پیش از انتهای بازه"_s;
    return u"آخرین مقدار ثبت‌شده"_s;
}

bool LifeSparkMetricCard::isTappable() const
{
    return bool(_metric.onTap);
}

std::optional<QString> LifeSparkMetricCard::semanticsLabel() const
{
    return _card->semanticsLabel();
}

// Runs the same action as a press on the card, since refresh() connects the card to this method.
// Does nothing for a metric without an action.
void LifeSparkMetricCard::tap()
{
    if (_metric.onTap)
        _metric.onTap();
}

// Derives the whole appearance from _metric and can be repeated at any time. The strip reuses
// cards for other metrics, so every property set for one metric has to be set or cleared again for
// the next.
void LifeSparkMetricCard::refresh()
{
    _badge->set(_metric.icon, _metric.color);
    _label->setTextStyle(chart_parts::boldStyle(this, TypeRole::labelLarge));
    _label->setText(_metric.label);
    _value->setTextStyle(chart_parts::boldStyle(this, TypeRole::labelLarge));
    _value->setColor(valueColor());
    _value->setText(valueText());
    _painter->setInput({.values = _metric.values,
                        .present = _metric.present,
                        .color = _metric.color,
                        .reversed = layoutDirection() == Qt::RightToLeft,
                        .startAtZero = _metric.startAtZero});
    _caption->setText(caption());
    _open->setVisible(bool(_metric.onTap));
    if (_metric.onTap) {
        _openText->setTextStyle(chart_parts::boldStyle(this, TypeRole::labelSmall));
        _openText->setColor(_metric.color);
        // The constructor always creates _chevron as an AppDirectionalIcon, which is what makes
        // this cast valid; a change of type there must be followed here.
        static_cast<AppDirectionalIcon *>(_chevron)->setColor(_metric.color);
        _chevron->setAccessibleName(u"باز کردن "_s + _metric.label);
        _card->setOnTap([this] { tap(); });
        _card->setSemanticsLabel(u"باز کردن روند "_s + _metric.label);
    } else {
        // Clears what an earlier metric with an action may have left, otherwise a reused card
        // would still react to taps and be announced as something to open.
        _card->setOnTap(nullptr);
        _card->setSemanticsLabel(std::nullopt);
    }
}

// ---- strip ------------------------------------------------------------------------------

int LifeSparklineStrip::columnsFor(int width, int count)
{
    if (width >= 1320)
        return std::max(1, std::min(count, 5));
    if (width >= 1040)
        return std::max(1, std::min(count, 4));
    if (width >= 720)
        return std::max(1, std::min(count, 3));
    if (width >= 330)
        return std::max(1, std::min(count, 2));
    return 1;
}

LifeSparklineStrip::LifeSparklineStrip(QWidget *parent)
    : QWidget(parent), _flow(new LifeColumnFlowLayout([this](int width) { return columnsAt(width); }, 10, this))
{
}

int LifeSparklineStrip::columnsAt(int width) const
{
    return columnsFor(width, int(_cards.size()));
}

// Keeps existing cards and only adds or removes at the end, so card i always shows metric i. Going
// from 5 metrics to 3 deletes the last two cards and refills the first three; pointers to the
// deleted ones become invalid.
void LifeSparklineStrip::setMetrics(QList<LifeSparkMetric> metrics)
{
    while (_cards.size() > metrics.size()) {
        LifeSparkMetricCard *card = _cards.takeLast();
        // Taken out of the layout before the delete, so the layout holds no entry for a card that
        // is gone.
        _flow->removeWidget(card);
        delete card;
    }
    while (_cards.size() < metrics.size()) {
        auto *card = new LifeSparkMetricCard(this);
        _flow->addWidget(card);
        _cards.append(card);
    }
    for (qsizetype i = 0; i < metrics.size(); ++i)
        _cards[i]->setMetric(std::move(metrics[i]));
    // An empty strip hides itself and takes no room in its parent's layout. This also shows the
    // strip again if a caller had hidden it and metrics arrive.
    setVisible(!_cards.isEmpty());
    // The column count depends on the number of cards, so the layout has to be worked out anew
    // even if the width is unchanged.
    _flow->invalidate();
}

// ---- macro composition ------------------------------------------------------------------

class LifeMacroCompositionCard::Bar : public QWidget {
public:
    explicit Bar(QWidget *parent) : QWidget(parent) { setFixedHeight(18); }
    void set(std::array<int, 3> weights, QList<QColor> colors)
    {
        _weights = weights;
        _colors = std::move(colors);
        update();
    }
    const QList<QColor> &colors() const noexcept { return _colors; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // A radius of half the height rounds the ends fully; the segments are plain rectangles cut
        // to this shape, so inner borders stay straight.
        clip.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setClipPath(clip);
        // Cannot be zero, because the weights start at 1 each and weights() never returns less
        // than 1 per entry.
        const double total = double(_weights[0] + _weights[1] + _weights[2]);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        double offset = 0;
        for (int k = 0; k < 3; ++k) {
            const double w = width() * _weights[k] / total;
            // The first segment starts at the reading side. For a width of 300 and weights 400,
            // 300, 300 the segments are 120, 90 and 90 wide, and the first begins at 0 from left
            // to right but at 180 from right to left.
            const double x = rtl ? width() - offset - w : offset;
            painter.fillRect(QRectF(x, 0, w, height()), _colors.value(k));
            offset += w;
        }
    }

private:
    std::array<int, 3> _weights{1, 1, 1};
    QList<QColor> _colors;
};

class LifeMacroCompositionCard::Legend : public QWidget {
public:
    explicit Legend(QWidget *parent)
        : QWidget(parent),
          _dot(new life_chart::LegendDot(QColor(), this)),
          _text(new AppText(QString(), TypeRole::bodySmall, this)),
          _opacity(new QGraphicsOpacityEffect(this)),
          _fade(new QVariantAnimation(this))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(_dot, 0, Qt::AlignVCenter);
        _text->setWordWrap(false);
        row->addWidget(_text, 0, Qt::AlignVCenter);
        _opacity->setOpacity(1);
        setGraphicsEffect(_opacity);
        // Using the effect as context object ends the connection when the effect is destroyed.
        connect(_fade, &QVariantAnimation::valueChanged, _opacity,
                [effect = _opacity](const QVariant &value) { effect->setOpacity(value.toDouble()); });
    }
    // Stops a running fade before the base class destructors take down the effect it writes to.
    ~Legend() override { _fade->stop(); }
    void set(const QString &label, const QString &value, QColor color, bool muted)
    {
        _dot->setColor(color);
        _text->setText(label + u"  "_s + value);
        // Stored before the fade begins, so target() reports the final opacity even while the
        // animation is under way.
        _target = muted ? 0.58 : 1.0;
        _fade->stop();
        const auto duration = AppMotionPolicy::effectiveDuration(this, 180ms);
        // Sets the value directly when the motion policy allows no animation or there is nothing
        // to fade.
        if (duration.count() == 0 || _opacity->opacity() == _target) {
            _opacity->setOpacity(_target);
            return;
        }
        // Starts from the opacity on screen, so a change in the middle of a fade turns round
        // smoothly instead of jumping.
        _fade->setStartValue(_opacity->opacity());
        _fade->setEndValue(_target);
        _fade->setDuration(int(duration.count()));
        _fade->start();
    }
    QString text() const { return _text->text(); }
    double target() const noexcept { return _target; }

private:
    life_chart::LegendDot *_dot;
    AppText *_text;
    QGraphicsOpacityEffect *_opacity;
    QVariantAnimation *_fade;
    double _target = 1;
};

LifeMacroCompositionCard::LifeMacroCompositionCard(QWidget *parent)
    : QWidget(parent), _header(new life_chart::ChartHeader), _bar(new Bar(nullptr))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new AppCard(nullptr, this);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(16);
    outer->addWidget(card);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(_header);
    _bar->setParent(content);
    column->addWidget(_bar);
    auto *legends = new QHBoxLayout;
    legends->setSpacing(14);
    for (int k = 0; k < 3; ++k) {
        auto *legend = new Legend(content);
        _legends.append(legend);
        legends->addWidget(legend);
        // Stretches only between the legends, not after the last, push the first and third to the
        // edges and leave equal gaps.
        if (k < 2)
            legends->addStretch(1);
    }
    column->addLayout(legends);
    card->setChild(content);
    // Has to come last, since refresh() indexes all three legends and uses the header and the bar.
    refresh();
}

// Compares the parts by energy, not by mass, in thousandths. For 50, 20 and 100 grams the energy
// is 200 + 180 + 400 = 780, which gives 256, 231 and 513. Without any energy the shares are 0,
// which avoids a division by zero, and the result is 1, 1, 1.
std::array<int, 3> LifeMacroCompositionCard::weights(double p, double f, double c)
{
    const double energy = 4 * p + 9 * f + 4 * c;
    const std::array<double, 3> shares = energy > 0
                                             ? std::array<double, 3>{4 * p / energy, 9 * f / energy, 4 * c / energy}
                                             : std::array<double, 3>{0, 0, 0};
    std::array<int, 3> result{};
    // At least 1 keeps a part of zero grams as a thin sliver and the sum above zero. Rounding can
    // move the sum away from 1000, which does no harm as Bar divides by the actual sum.
    for (int k = 0; k < 3; ++k)
        result[size_t(k)] = std::max(1, int(roundHalfAwayFromZero(shares[size_t(k)] * 1000)));
    return result;
}

// hasData decides the look on its own and is not derived from the grams, so zeros with hasData set
// count as a real record.
void LifeMacroCompositionCard::setData(double proteinGrams, double fatGrams, double carbohydrateGrams, bool hasData)
{
    _protein = proteinGrams;
    _fat = fatGrams;
    _carbohydrate = carbohydrateGrams;
    _hasData = hasData;
    refresh();
}

QStringList LifeMacroCompositionCard::legendTexts() const
{
    QStringList texts;
    for (Legend *legend : _legends)
        texts.append(legend->text());
    return texts;
}

QList<double> LifeMacroCompositionCard::legendOpacities() const
{
    QList<double> opacities;
    // Gives the opacity each legend is heading for, not the one on screen during a fade.
    for (Legend *legend : _legends)
        opacities.append(legend->target());
    return opacities;
}

QList<QColor> LifeMacroCompositionCard::segmentColors() const
{
    return _bar->colors();
}

void LifeMacroCompositionCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Layout direction needs no refresh here, because Bar reads it each time it paints.
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void LifeMacroCompositionCard::refresh()
{
    const AppColorScheme &scheme = schemeOf(this);
    _header->setContent(u"درشت‌مغذی‌های ثبت‌شده"_s,
                        u"ترکیب تقریبی داده‌های غذایی همین بازه"_s, scheme.primary,
                        u"pie_chart_rounded"_s);
    // The total is in grams while the bar is divided by energy, so the two do not match in
    // proportion: 50, 20 and 100 grams read as 170, yet the 20 grams fill about 23 percent of the
    // bar.
    _header->setSummary(_hasData ? fixedDecimalText(_protein + _fat + _carbohydrate, 0) + u" گرم"_s
                                 : u"داده‌ای ثبت نشده"_s,
                        !_hasData);
    const QList<QColor> colours{scheme.primary, scheme.secondary, tertiaryOf(this)};
    const QColor empty = scheme.surfaceContainerHighest.value_or(scheme.surface);
    // Without data the bar becomes one even strip, as all three segments get the same neutral
    // colour and their borders vanish.
    _bar->set(weights(), _hasData ? colours : QList<QColor>{empty, empty, empty});
    const QStringList labels{u"پروتئین"_s, u"چربی"_s, u"کربوهیدرات"_s};
    const std::array<double, 3> grams{_protein, _fat, _carbohydrate};
    // Legends keep their own colours without data and are only faded, so the meaning of each dot
    // stays readable. The order must match labels, grams and the weights of the bar.
    for (int k = 0; k < 3; ++k)
        _legends[k]->set(labels[k], fixedDecimalText(grams[size_t(k)], 0) + u" g"_s, colours[k], !_hasData);
}

} // namespace vevuvi
