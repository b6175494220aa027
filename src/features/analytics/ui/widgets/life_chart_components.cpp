#include "features/analytics/ui/widgets/life_chart_components.h"

#include "core/design_system/cards/app_card.h"
#include "core/design_system/charts/chart_parts.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "features/analytics/ui/widgets/life_chart_painters.h"

#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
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

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

AppTextStyle weighted(const QWidget *context, TypeRole role, int weight)
{
    AppTextStyle style = AppTextStyles::role(context, role);
    style.weight = weight;
    style.color.reset();
    return style;
}

const QString kNoData = u"داده‌ای ثبت نشده"_s;
const QString kNotRecorded = u"ثبت نشده"_s;

bool anyFlag(const QList<bool> &flags)
{
    return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

bool flagAt(const QList<bool> &flags, int i)
{
    return i >= 0 && i < flags.size() && flags[i];
}

double valueAt(const QList<double> &values, int i)
{
    return i >= 0 && i < values.size() ? values[i] : 0.0;
}

QString format(const LifeValueFormatter &formatter, double value)
{
    return formatter ? formatter(value) : StringX::toPersianNumberText(QString::number(value));
}

void fadeTo(QVariantAnimation *animation, QGraphicsOpacityEffect *effect, const QWidget *context, double from,
            double to, std::chrono::milliseconds duration)
{
    animation->stop();
    const auto effective = AppMotionPolicy::effectiveDuration(context, duration);
    if (effective.count() == 0 || from == to) {
        effect->setOpacity(to);
        return;
    }
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(int(effective.count()));
    animation->start();
}

} // namespace

namespace life_chart {

// ---- small pieces -----------------------------------------------------------------------

LegendDot::LegendDot(QColor color, QWidget *parent) : QWidget(parent), _color(color)
{
    setFixedSize(8, 8);
}

void LegendDot::setColor(QColor color)
{
    _color = color;
    update();
}

void LegendDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    painter.drawEllipse(QRectF(0, 0, 8, 8));
}

ChartLegend::ChartLegend(QColor color, const QString &label, QWidget *parent)
    : QWidget(parent), _label(new AppText(label, TypeRole::bodySmall, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new LegendDot(color, this), 0, Qt::AlignVCenter);
    _label->setWordWrap(false);
    row->addWidget(_label, 0, Qt::AlignVCenter);
}

QString ChartLegend::label() const
{
    return _label->text();
}

void ChartLegend::setBoldMuted(bool on)
{
    if (on)
        _label->setTextStyle(weighted(this, TypeRole::bodySmall, 700));
    _label->setMuted(on);
}

// ---- header -----------------------------------------------------------------------------

class ChartHeader::IconBadge : public QWidget {
public:
    explicit IconBadge(QWidget *parent) : QWidget(parent), _icon(new AppIconView(QString(), 22, this))
    {
        setFixedSize(42, 42);
        _icon->setGeometry(10, 10, 22, 22);
    }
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
        painter.setBrush(faded(_color, 0.11));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    AppIconView *_icon;
    QColor _color;
};

class ChartHeader::Pill : public QWidget {
public:
    explicit Pill(QWidget *parent) : QWidget(parent), _text(new AppText(this))
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 5, 10, 5);
        _text->setWordWrap(false);
        _text->setMaxLines(1);
        layout->addWidget(_text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    void set(const QString &text, QColor textColor, QColor fill)
    {
        _text->setTextStyle(weighted(this, TypeRole::labelMedium, 700));
        _text->setText(text);
        _text->setColor(textColor);
        _fill = fill;
        update();
    }
    QString text() const { return _text->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fill);
        painter.drawRoundedRect(QRectF(rect()), 13, 13);
    }

private:
    AppText *_text;
    QColor _fill;
};

ChartHeader::ChartHeader(QWidget *parent)
    : QWidget(parent),
      _badge(new IconBadge(this)),
      _title(new AppText(this)),
      _subtitle(new AppText(QString(), TypeRole::bodySmall, this)),
      _pill(new Pill(this)),
      _pillOpacity(new QGraphicsOpacityEffect(_pill)),
      _pillFade(new QVariantAnimation(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(_badge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    _title->setMaxLines(2);
    _subtitle->setMuted(true);
    _subtitle->setMaxLines(3);
    row->addLayout(texts, 1);
    row->addWidget(_pill, 0, Qt::AlignTop);
    _pillOpacity->setOpacity(1.0);
    _pill->setGraphicsEffect(_pillOpacity);
    connect(_pillFade, &QVariantAnimation::valueChanged, _pillOpacity,
            [effect = _pillOpacity](const QVariant &value) { effect->setOpacity(value.toDouble()); });
}

ChartHeader::~ChartHeader()
{
    _pillFade->stop();
}

void ChartHeader::setContent(const QString &title, const QString &subtitle, QColor color, const QString &icon)
{
    _color = color;
    _badge->set(icon, color);
    _title->setTextStyle(weighted(this, TypeRole::titleSmall, 700));
    _title->setText(title);
    _subtitle->setText(subtitle);
    _subtitle->setVisible(!subtitle.isEmpty());
}

void ChartHeader::setSummary(const QString &summary, bool isEmpty)
{
    if (_hasSummary && summary == _pill->text() && isEmpty == _isEmpty && _color == _shownColor)
        return; // a hover or an equal state: the pill stays as it is
    _shownColor = _color;
    const double before = _hasSummary ? _pillOpacity->opacity() : (isEmpty ? 0.58 : 1.0);
    _isEmpty = isEmpty;
    _hasSummary = true;
    const AppColorScheme &scheme = schemeOf(this);
    if (isEmpty) {
        const QColor container = scheme.surfaceContainerHighest.value_or(scheme.surface);
        _pill->set(summary, mutedColor(this), faded(container, 0.5));
    } else {
        _pill->set(summary, _color, faded(_color, 0.1));
    }
    fadeTo(_pillFade, _pillOpacity, this, before, pillTargetOpacity(), 180ms);
}

QString ChartHeader::title() const
{
    return _title->text();
}

QString ChartHeader::summary() const
{
    return _pill->text();
}

double ChartHeader::pillOpacity() const
{
    return _pillOpacity->opacity();
}

// ---- tooltip ----------------------------------------------------------------------------

ChartHoverTooltip::ChartHoverTooltip(QWidget *parent) : QWidget(parent), _title(new AppText(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 9, 12, 10);
    column->setSpacing(2);
    _title->setWordWrap(false);
    _title->setMaxLines(1);
    column->addWidget(_title);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 6);
    setGraphicsEffect(shadow);
}

void ChartHoverTooltip::setContent(const QString &title, const QStringList &lines, QColor accent)
{
    _accent = accent;
    _title->setTextStyle(weighted(this, TypeRole::labelLarge, 800));
    _title->setText(title);
    auto *column = static_cast<QVBoxLayout *>(layout());
    while (_lines.size() < lines.size()) {
        auto *text = new AppText(QString(), TypeRole::bodySmall, this);
        text->setWordWrap(false);
        text->setMaxLines(1);
        text->setMuted(true);
        column->addWidget(text);
        _lines.append(text);
    }
    for (qsizetype i = 0; i < _lines.size(); ++i) {
        _lines[i]->setVisible(i < lines.size());
        if (i < lines.size()) {
            AppTextStyle style = AppTextStyles::role(this, TypeRole::bodySmall);
            style.height = 1.35;
            style.color.reset();
            _lines[i]->setTextStyle(style);
            _lines[i]->setText(lines[i]);
        }
    }
    const AppColorScheme &scheme = schemeOf(this);
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect()))
        shadow->setColor(faded(scheme.shadow.isValid() ? scheme.shadow : QColor(Qt::black), 0.12));
    update();
}

QString ChartHoverTooltip::title() const
{
    return _title->text();
}

QStringList ChartHoverTooltip::lines() const
{
    QStringList texts;
    for (AppText *line : _lines)
        if (!line->isHidden())
            texts.append(line->text());
    return texts;
}

int ChartHoverTooltip::heightForWidth(int width) const
{
    // The lines never wrap: the layout's own height is the box's.
    const int wrapped = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : -1;
    return wrapped > 0 ? wrapped : layout()->totalSizeHint().height();
}

void ChartHoverTooltip::paintEvent(QPaintEvent *)
{
    const AppColorScheme &scheme = schemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(faded(_accent, 0.22), 1));
    painter.setBrush(faded(scheme.surfaceContainerHighest.value_or(scheme.surface), 0.96));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// ---- labels -----------------------------------------------------------------------------

ChartLabels::ChartLabels(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChartLabels::setLabels(const QStringList &labels)
{
    if (labels == _labels)
        return;
    _labels = labels;
    updateGeometry();
    update();
}

QFont ChartLabels::labelFont() const
{
    QFont font = AppTextStyles::role(this, TypeRole::labelSmall).toFont();
    if (_labels.size() > 16)
        font.setPixelSize(9);
    return font;
}

QSize ChartLabels::sizeHint() const
{
    if (_labels.isEmpty())
        return QSize(0, 0);
    return QSize(0, QFontMetrics(labelFont()).height() + 4);
}

void ChartLabels::paintEvent(QPaintEvent *)
{
    if (_labels.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(labelFont());
    painter.setPen(mutedColor(this));
    const int n = int(_labels.size());
    const double cell = double(width()) / n;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < n; ++i) {
        const int j = rtl ? n - 1 - i : i;
        const QRectF box(j * cell, 0, cell, height());
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, _labels[i]);
        painter.restore();
    }
}

// ---- chart area -------------------------------------------------------------------------

// Stacks the painter and the tooltip; hover, press and drag select, leaving clears.
class ChartArea : public QWidget {
public:
    explicit ChartArea(LifeChartCardBase *card) : QWidget(card), _card(card)
    {
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override { select(event); }
    void mousePressEvent(QMouseEvent *event) override { select(event); }
    void leaveEvent(QEvent *) override { _card->clearHover(); }
    void resizeEvent(QResizeEvent *) override
    {
        if (QWidget *painter = _card->painterWidget())
            painter->setGeometry(rect());
        _card->placeTooltip();
    }

private:
    void select(QMouseEvent *event) { _card->selectFromPosition(event->position(), _card->rightToLeft(), width()); }
    LifeChartCardBase *_card;
};

} // namespace life_chart

using namespace life_chart;

// ---- card base --------------------------------------------------------------------------

LifeChartCardBase::LifeChartCardBase(QWidget *parent)
    : QWidget(parent),
      _card(new AppCard(nullptr, this)),
      _header(new ChartHeader),
      _legendRow(new QWidget),
      _area(new ChartArea(this)),
      _tooltip(new ChartHoverTooltip(_area)),
      _labels(new ChartLabels),
      _footer(new AppText),
      _footerOpacity(new QGraphicsOpacityEffect(_footer)),
      _footerFade(new QVariantAnimation(this)),
      _entry(new QVariantAnimation(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_card);
    _card->setVariant(AppCardVariant::glass);
    _card->setPadding(16);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(_header);
    _legendLayout = new QHBoxLayout(_legendRow);
    _legendLayout->setContentsMargins(0, 0, 0, 0);
    _legendLayout->setSpacing(12);
    _legendLayout->addStretch(1);
    column->addWidget(_legendRow);
    _area->setParent(content);
    column->addWidget(_area);
    column->addWidget(_labels);
    _footer->setAlignment(Qt::AlignTrailing);
    _footer->setMaxLines(2);
    column->addWidget(_footer);
    _card->setChild(content);
    _tooltip->hide();
    _footerOpacity->setOpacity(1);
    _footer->setGraphicsEffect(_footerOpacity);
    connect(_footerFade, &QVariantAnimation::valueChanged, _footerOpacity,
            [effect = _footerOpacity](const QVariant &value) { effect->setOpacity(value.toDouble()); });
    _entry->setEasingCurve(QEasingCurve::OutCubic);
    connect(_entry, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _progress = value.toDouble();
        updatePainter();
    });
    connect(_entry, &QVariantAnimation::finished, this, [this] {
        _progress = 1;
        _hasAnimated = true;
        updatePainter();
    });
}

LifeChartCardBase::~LifeChartCardBase()
{
    _entry->stop();
    _footerFade->stop();
}

QWidget *LifeChartCardBase::chartArea() const
{
    return _area;
}

QString LifeChartCardBase::footerText() const
{
    return _footer->text();
}

QColor LifeChartCardBase::footerColor() const
{
    return _footer->effectiveStyle().color.value_or(QColor());
}

QColor LifeChartCardBase::tertiaryOrSecondary() const
{
    const AppColorScheme &scheme = schemeOf(this);
    return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
}

QColor LifeChartCardBase::secondaryColor() const
{
    return schemeOf(this).secondary;
}

QColor LifeChartCardBase::mutedTextColor() const
{
    return mutedColor(this);
}

void LifeChartCardBase::dataChanged(bool contentsChanged, double chartHeight)
{
    _area->setFixedHeight(int(std::lround(chartHeight)));
    if (contentsChanged) {
        _selectedIndex.reset();
        _hoverPosition.reset();
        _hasAnimated = false;
        _entry->stop();
        _progress = 0;
        if (isVisible())
            startEntry();
    }
    updatePainter();
    refreshTexts();
    placeTooltip();
}

void LifeChartCardBase::startEntry()
{
    if (_hasAnimated || _entry->state() == QAbstractAnimation::Running)
        return;
    const auto duration = AppMotionPolicy::effectiveDuration(this, 360ms);
    if (duration.count() == 0) {
        _progress = 1;
        _hasAnimated = true;
        updatePainter();
        return;
    }
    _entry->setStartValue(0.0);
    _entry->setEndValue(1.0);
    _entry->setDuration(int(duration.count()));
    _entry->start();
}

void LifeChartCardBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startEntry();
}

void LifeChartCardBase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange) {
        updatePainter();
        refreshTexts();
    }
}

void LifeChartCardBase::setFooter(const QString &text, QColor color)
{
    const bool changed = text != _footer->text();
    _footer->setTextStyle(weighted(this, TypeRole::labelMedium, 700));
    _footer->setColor(color);
    _footer->setText(text);
    if (changed)
        fadeTo(_footerFade, _footerOpacity, this, 0.0, 1.0, 180ms);
}

void LifeChartCardBase::selectFromPosition(QPointF position, bool rightToLeft, double width)
{
    const int n = bucketCount();
    if (n == 0 || width <= 0)
        return;
    const double f = std::clamp(position.x() / width, 0.0, 0.999999);
    int i = int(std::floor(f * n));
    if (rightToLeft)
        i = n - 1 - i;
    i = std::clamp(i, 0, n - 1);
    if (_selectedIndex == i && _hoverPosition == position)
        return;
    _selectedIndex = i;
    _hoverPosition = position;
    updatePainter();
    refreshTexts();
    placeTooltip();
}

void LifeChartCardBase::clearHover()
{
    if (!_selectedIndex && !_hoverPosition)
        return;
    _selectedIndex.reset();
    _hoverPosition.reset();
    updatePainter();
    refreshTexts();
    placeTooltip();
}

void LifeChartCardBase::placeTooltip()
{
    if (!_selectedIndex || !_hoverPosition || *_selectedIndex >= bucketCount()) {
        _tooltip->hide();
        return;
    }
    const int i = *_selectedIndex;
    const double W = _area->width();
    _tooltip->setContent(tooltipTitle(i), tooltipLinesFor(i), tooltipAccent(i));
    const double tw = tooltipWidth(W);
    const double left = std::clamp(_hoverPosition->x() - tw / 2, 0.0, std::max(W - tw, 0.0));
    const double top = tooltipTop(_hoverPosition->y());
    const int width = int(std::lround(tw));
    _tooltip->setGeometry(int(std::lround(left)), int(std::lround(top)), width, _tooltip->heightForWidth(width));
    _tooltip->show();
    _tooltip->raise();
}

// ---- line card --------------------------------------------------------------------------

LifeLineChartCard::LifeLineChartCard(QWidget *parent) : LifeChartCardBase(parent), _painter(new LifeLinePainter)
{
    _painter->setParent(chartArea());
    _painter->lower();
}

LifeLineChartCard::LifeLineChartCard(LifeLineChartData data, QWidget *parent) : LifeLineChartCard(parent)
{
    setData(std::move(data));
}

QWidget *LifeLineChartCard::painterWidget() const
{
    return _painter;
}

void LifeLineChartCard::setData(LifeLineChartData data)
{
    const bool changed =
        !_initialised || data.values != _data.values || data.present != _data.present || data.labels != _data.labels;
    _initialised = true;
    _data = std::move(data);
    header()->setContent(_data.title, _data.subtitle, _data.color, _data.icon);
    // The legend: only for a named second series.
    while (QLayoutItem *item = _legendLayout->takeAt(1)) {
        delete item->widget();
        delete item;
    }
    if (_data.comparisonLabel) {
        auto *legend = new ChartLegend(comparisonColor(), *_data.comparisonLabel, legendRow());
        legend->setBoldMuted(true);
        _legendLayout->addWidget(legend);
    }
    legendRow()->setVisible(_data.comparisonLabel.has_value());
    labelRow()->setLabels(_data.labels);
    dataChanged(changed, _data.height);
}

bool LifeLineChartCard::hasData() const
{
    return anyFlag(_data.present) || (_data.comparisonPresent && anyFlag(*_data.comparisonPresent));
}

QColor LifeLineChartCard::comparisonColor() const
{
    return _data.comparisonColor.value_or(tertiaryOrSecondary());
}

QString LifeLineChartCard::comparisonName() const
{
    return _data.comparisonLabel.value_or(u"روند دوم"_s);
}

void LifeLineChartCard::updatePainter()
{
    _painter->setInput({.values = _data.values,
                        .present = _data.present,
                        .color = _data.color,
                        .comparisonValues = _data.comparisonValues,
                        .comparisonPresent = _data.comparisonPresent,
                        .comparisonColor = comparisonColor(),
                        .selectedIndex = selectedIndex(),
                        .progress = progress(),
                        .reversed = rightToLeft(),
                        .startAtZero = _data.startAtZero});
}

QString LifeLineChartCard::labelFor(int index) const
{
    const QString tooltip = index < _data.tooltipLabels.size() ? _data.tooltipLabels[index].trimmed() : QString();
    if (!tooltip.isEmpty())
        return tooltip;
    const QString label = index < _data.labels.size() ? _data.labels[index].trimmed() : QString();
    return label.isEmpty() ? u"این بازه"_s : label;
}

QStringList LifeLineChartCard::tooltipLines(int index) const
{
    QStringList lines;
    lines.append(flagAt(_data.present, index) ? format(_data.valueFormatter, valueAt(_data.values, index))
                                              : kNotRecorded);
    if (hasComparison()) {
        lines.append(comparisonName() + u": "_s
                     + (flagAt(*_data.comparisonPresent, index)
                            ? format(_data.valueFormatter, valueAt(*_data.comparisonValues, index))
                            : kNotRecorded));
    }
    return lines;
}

QString LifeLineChartCard::selectedText() const
{
    const std::optional<int> index = selectedIndex();
    if (!index || *index >= bucketCount())
        return hasData() ? _data.summary : kNoData;
    const int i = *index;
    const QString label = labelFor(i);
    if (flagAt(_data.present, i))
        return label + u": "_s + format(_data.valueFormatter, _data.values[i]);
    if (hasComparison() && flagAt(*_data.comparisonPresent, i))
        return label + u": "_s + comparisonName() + u" "_s
               + format(_data.valueFormatter, valueAt(*_data.comparisonValues, i));
    return label + u": ثبت نشده"_s;
}

QColor LifeLineChartCard::tooltipAccent(int index) const
{
    if (flagAt(_data.present, index))
        return _data.color;
    if (_data.comparisonPresent && flagAt(*_data.comparisonPresent, index))
        return comparisonColor();
    return mutedTextColor();
}

double LifeLineChartCard::tooltipWidth(double width) const
{
    return std::min(0.72 * width, 190.0);
}

double LifeLineChartCard::tooltipTop(double y) const
{
    return std::clamp(y - 58, 4.0, 112.0);
}

void LifeLineChartCard::refreshTexts()
{
    const bool data = hasData();
    header()->setSummary(data ? _data.summary : kNoData, !data);
    const std::optional<int> index = selectedIndex();
    const bool muted = index && *index < bucketCount() && !flagAt(_data.present, *index);
    setFooter(selectedText(), muted ? mutedTextColor() : _data.color);
}

// ---- bar card ---------------------------------------------------------------------------

LifeBarChartCard::LifeBarChartCard(QWidget *parent) : LifeChartCardBase(parent), _painter(new LifeBarPainter)
{
    _painter->setParent(chartArea());
    _painter->lower();
}

LifeBarChartCard::LifeBarChartCard(LifeBarChartData data, QWidget *parent) : LifeBarChartCard(parent)
{
    setData(std::move(data));
}

QWidget *LifeBarChartCard::painterWidget() const
{
    return _painter;
}

void LifeBarChartCard::setData(LifeBarChartData data)
{
    const bool changed =
        !_initialised || data.values != _data.values || data.present != _data.present || data.labels != _data.labels;
    _initialised = true;
    _data = std::move(data);
    header()->setContent(_data.title, _data.subtitle, _data.color, _data.icon);
    while (QLayoutItem *item = _legendLayout->takeAt(1)) {
        delete item->widget();
        delete item;
    }
    _legendLayout->addWidget(new ChartLegend(_data.color, _data.seriesLabel, legendRow()));
    if (_data.comparisonValues && _data.comparisonLabel)
        _legendLayout->addWidget(new ChartLegend(comparisonColor(), *_data.comparisonLabel, legendRow()));
    legendRow()->show();
    labelRow()->setLabels(_data.labels);
    dataChanged(changed, _data.height);
}

QStringList LifeBarChartCard::legendLabels() const
{
    QStringList labels;
    for (int i = 0; i < _legendLayout->count(); ++i)
        if (auto *legend = qobject_cast<ChartLegend *>(_legendLayout->itemAt(i)->widget()))
            labels.append(legend->label());
    return labels;
}

bool LifeBarChartCard::hasData() const
{
    return anyFlag(_data.present) || (_data.comparisonPresent && anyFlag(*_data.comparisonPresent));
}

QColor LifeBarChartCard::comparisonColor() const
{
    return _data.comparisonColor.value_or(secondaryColor());
}

QString LifeBarChartCard::comparisonName() const
{
    return _data.comparisonLabel.value_or(u"سری دوم"_s);
}

void LifeBarChartCard::updatePainter()
{
    _painter->setInput({.values = _data.values,
                        .present = _data.present,
                        .color = _data.color,
                        .comparisonValues = _data.comparisonValues,
                        .comparisonPresent = _data.comparisonPresent,
                        .comparisonColor = comparisonColor(),
                        .reversed = rightToLeft(),
                        .progress = progress(),
                        .selectedIndex = selectedIndex()});
}

QString LifeBarChartCard::labelFor(int index) const
{
    const QString tooltip = index < _data.tooltipLabels.size() ? _data.tooltipLabels[index].trimmed() : QString();
    if (!tooltip.isEmpty())
        return tooltip;
    const QString label = index < _data.labels.size() ? _data.labels[index].trimmed() : QString();
    return label.isEmpty() ? u"این بازه"_s : label;
}

QStringList LifeBarChartCard::tooltipLines(int index) const
{
    QStringList lines;
    lines.append(
        _data.seriesLabel + u": "_s
        + (flagAt(_data.present, index) ? format(_data.valueFormatter, valueAt(_data.values, index)) : kNotRecorded));
    if (hasComparison()) {
        lines.append(comparisonName() + u": "_s
                     + (flagAt(*_data.comparisonPresent, index)
                            ? format(_data.valueFormatter, valueAt(*_data.comparisonValues, index))
                            : kNotRecorded));
    }
    return lines;
}

double LifeBarChartCard::largestPresent() const
{
    std::optional<double> largest;
    for (int i = 0; i < bucketCount(); ++i) {
        if (flagAt(_data.present, i))
            largest = std::max(largest.value_or(_data.values[i]), _data.values[i]);
        if (hasComparison() && flagAt(*_data.comparisonPresent, i)) {
            const double v = valueAt(*_data.comparisonValues, i);
            largest = std::max(largest.value_or(v), v);
        }
    }
    return largest.value_or(0);
}

QString LifeBarChartCard::footerTextFor(bool hasData, double largest) const
{
    const std::optional<int> index = selectedIndex();
    if (!index || *index >= bucketCount())
        return hasData ? u"بیشترین مقدار: "_s + format(_data.valueFormatter, largest)
                       : u"هنوز داده‌ای ثبت نشده"_s;
    return labelFor(*index) + u" • "_s + tooltipLines(*index).join(u" • "_s);
}

double LifeBarChartCard::tooltipWidth(double width) const
{
    return std::min(0.74 * width, 200.0);
}

double LifeBarChartCard::tooltipTop(double y) const
{
    return std::clamp(y - 60, 4.0, 108.0);
}

void LifeBarChartCard::refreshTexts()
{
    const bool data = hasData();
    header()->setSummary(data ? _data.summary : kNoData, !data);
    setFooter(footerTextFor(data, largestPresent()), data ? _data.color : mutedTextColor());
}

} // namespace vevuvi
