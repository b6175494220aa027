#include "core/design_system/typography/app_text.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

struct AppText::Lines {
    std::vector<std::unique_ptr<QTextLayout>> layouts; // one per drawn line
    std::vector<QTextLine> lines;
    double width = 0; // widest line
    int count = 0;
};

AppText::AppText(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, &AppText::restyle);
    restyle();
}

AppText::AppText(const QString &text, TypeRole role, QWidget *parent) : AppText(parent)
{
    _role = role;
    setText(text);
    restyle();
}

void AppText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    forgetMeasures();
    setAccessibleName(text);
    updateGeometry();
    update();
}

void AppText::setRole(TypeRole role)
{
    _role = role;
    _fixedStyle.reset();
    restyle();
}

void AppText::setTextStyle(const AppTextStyle &style)
{
    _fixedStyle = style;
    _role.reset();
    restyle();
}

void AppText::setColor(std::optional<QColor> color)
{
    _color = std::move(color);
    update();
}

void AppText::setMuted(bool muted)
{
    _muted = muted;
    update();
}

void AppText::setAlignment(Qt::Alignment alignment)
{
    _alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void AppText::setWordWrap(bool on)
{
    _wordWrap = on;
    forgetMeasures();
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(on);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void AppText::setMaxLines(int lines)
{
    _maxLines = std::max(0, lines);
    forgetMeasures();
    updateGeometry();
    update();
}

AppTextStyle AppText::effectiveStyle() const
{
    const AppThemeData &theme = AppTheme::of(this);
    AppTextStyle style = _fixedStyle ? AppTextStyles::resolve(theme, *_fixedStyle)
                                     : AppTextStyles::role(theme, _role.value_or(TypeRole::bodyMedium));
    if (_muted)
        style = AppTextStyles::muted(theme, style);
    if (_color)
        style.color = *_color;
    return style;
}

void AppText::restyle()
{
    forgetMeasures();
    setFont(effectiveStyle().toFont());
    updateGeometry();
    update();
}

AppText::Lines AppText::layoutLines(double width) const
{
    Lines result;
    QTextOption option;
    option.setTextDirection(layoutDirection());
    // Leading and trailing resolved here: the text engine does not flip them by itself.
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), _alignment));
    option.setWrapMode(_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);

    auto layout = std::make_unique<QTextLayout>(_text, font());
    layout->setTextOption(option);
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // Without wrapping the line still spans the width, so that the alignment has room.
        line.setLineWidth(width);
        result.lines.push_back(line);
    }
    layout->endLayout();
    result.count = int(result.lines.size());

    if (_maxLines > 0 && result.count > _maxLines) {
        // Keep the first lines and cut the rest into one elided line.
        result.lines.resize(std::size_t(_maxLines));
        const QTextLine last = result.lines.back();
        const QString rest = _text.mid(last.textStart()).simplified();
        const QString elided = QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, width);
        auto tail = std::make_unique<QTextLayout>(elided, font());
        QTextOption tailOption = option;
        tailOption.setWrapMode(QTextOption::NoWrap);
        tail->setTextOption(tailOption);
        tail->beginLayout();
        QTextLine tailLine = tail->createLine();
        tailLine.setLineWidth(width);
        tail->endLayout();
        result.lines.back() = tailLine;
        result.count = _maxLines;
        result.layouts.push_back(std::move(layout));
        result.layouts.push_back(std::move(tail));
    } else {
        result.layouts.push_back(std::move(layout));
    }
    for (const QTextLine &line : result.lines)
        result.width = std::max(result.width, line.naturalTextWidth());
    return result;
}

int AppText::lineCount() const
{
    return layoutLines(width()).count;
}

int AppText::heightForWidth(int width) const
{
    int count = -1;
    for (const Measure &measure : _measures) {
        if (measure.width == width) {
            count = measure.count;
            break;
        }
    }
    if (count < 0) {
        count = layoutLines(width).count;
        _measures[_nextMeasure] = {width, count};
        _nextMeasure = (_nextMeasure + 1) % _measures.size();
    }
    return int(std::ceil(std::max(1, count) * lineHeight()));
}

QSize AppText::sizeHint() const
{
    if (_naturalWidth < 0) {
        QTextLayout layout(_text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        _naturalWidth = int(std::ceil(line.isValid() ? line.naturalTextWidth() : 0));
    }
    return {_naturalWidth, int(std::ceil(lineHeight()))};
}

QSize AppText::minimumSizeHint() const
{
    if (!_wordWrap)
        return sizeHint();
    return {0, int(std::ceil(lineHeight()))};
}

void AppText::paintEvent(QPaintEvent *)
{
    if (_text.isEmpty())
        return;
    const AppTextStyle style = effectiveStyle();
    const double step = style.lineHeightPixels();
    const Lines lines = layoutLines(width());
    QPainter painter(this);
    painter.setPen(style.color.value_or(palette().color(QPalette::WindowText)));
    double top = 0;
    for (QTextLine line : lines.lines) {
        // The extra leading is shared above and below the glyphs.
        const double leading = step - (line.ascent() + line.descent());
        line.setPosition(QPointF(0, top + leading / 2));
        line.draw(&painter, QPointF());
        top += step;
    }
}

void AppText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        forgetMeasures();
    QWidget::changeEvent(event);
}

} // namespace vevuvi
