/*
 * Shapes, measures and paints texts, for the text widget and for texts painted inside other
 * widgets, over two caches shared by both: shaped lines and one-line widths. Setters that can
 * alter the widget's own measures drop them before asking for a new layout and a repaint. Wrapped
 * heights and painting look up the same shaped lines, so measuring at a width leaves the lines
 * ready to draw. A theme change first carries the kept colours over, then resolves the style
 * again.
 */
#include "core/design_system/typography/app_text.h"

#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_follow.h"
#include "core/design_system/typography/app_text_styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <QHash>

#include <cmath>
#include <list>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

// The cache holds lines of any AppText; the widget's own type is private to it.
struct AppTextLinesHandle {
    virtual ~AppTextLinesHandle() = default;
};

struct AppText::Lines : AppTextLinesHandle {
    // A QTextLine refers to the layout that made it, so the layouts are owned here beside the
    // lines and must live as long.
    std::vector<std::unique_ptr<QTextLayout>> layouts; // one per drawn line
    std::vector<QTextLine> lines;
    double width = 0; // widest line
    int count = 0;
};

namespace {

// Holds every input of shapeLines, the font as its key string. An input added there must be added
// here and to the hash, or one text would be drawn with another's lines.
struct LayoutKey {
    QString text;
    QString font;
    int width = 0;
    int maxLines = 0;
    int alignment = 0;
    bool wrap = true;
    bool rightToLeft = false;
    friend bool operator==(const LayoutKey &, const LayoutKey &) = default;
};

size_t qHash(const LayoutKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.maxLines, key.alignment, key.wrap, key.rightToLeft);
}

// Least recently used first out; a few screens' worth of texts.
class LayoutCache {
public:
    static constexpr int capacity = 1024;

    template <typename Make>
    std::shared_ptr<const AppTextLinesHandle> get(const LayoutKey &key, Make make)
    {
        if (auto it = _index.find(key); it != _index.end()) {
            ++_hits;
            // Moves the entry to the front without copying it; the list iterators held in the
            // index stay valid through a splice.
            _order.splice(_order.begin(), _order, *it);
            return (*it)->second;
        }
        ++_misses;
        // The lines are made before the entry exists, and the new entry goes to the front, so the
        // trimming below never reaches it.
        _order.emplace_front(key, make());
        _index.insert(key, _order.begin());
        while (_order.size() > std::size_t(capacity)) {
            // The key is read from the list entry, so the index has to drop it before the entry
            // itself goes.
            _index.remove(_order.back().first);
            _order.pop_back();
        }
        // Shared ownership lets a caller go on drawing lines that a later miss pushes out of the
        // cache.
        return _order.front().second;
    }

    AppText::LayoutCacheStats stats() const { return {_hits, _misses, int(_order.size())}; }
    void clear()
    {
        _index.clear();
        _order.clear();
        _hits = 0;
        _misses = 0;
    }

private:
    using Entry = std::pair<LayoutKey, std::shared_ptr<const AppTextLinesHandle>>;
    std::list<Entry> _order;
    QHash<LayoutKey, std::list<Entry>::iterator> _index;
    qint64 _hits = 0;
    qint64 _misses = 0;
};

LayoutCache &layoutCache()
{
    static LayoutCache cache;
    return cache;
}

// The one-line width by text and font, shared by every AppText: a page rebuilt for a new state
// asks again for the same texts. Emptied when full.
class NaturalWidthCache {
public:
    static constexpr int capacity = 2048;

    template <typename Measure>
    int get(const QString &text, const QString &font, Measure measure)
    {
        const std::pair<QString, QString> key(text, font);
        if (const auto it = _widths.constFind(key); it != _widths.constEnd())
            return *it;
        // Emptied whole rather than entry by entry: with 2048 widths held, the next unknown text
        // leaves just its own behind.
        if (_widths.size() >= capacity)
            _widths.clear();
        const int width = measure();
        _widths.insert(key, width);
        return width;
    }
    void clear() { _widths.clear(); }

private:
    QHash<std::pair<QString, QString>, int> _widths;
};

NaturalWidthCache &naturalWidthCache()
{
    static NaturalWidthCache cache;
    return cache;
}

} // namespace

AppText::LayoutCacheStats AppText::layoutCacheStats()
{
    return layoutCache().stats();
}

void AppText::clearLayoutCache()
{
    layoutCache().clear();
    naturalWidthCache().clear();
}

AppText::AppText(QWidget *parent) : QWidget(parent)
{
    followThemeChanges();
    restyle();
}

AppText::AppText(const QString &text, TypeRole role, QWidget *parent) : QWidget(parent)
{
    followThemeChanges();
    _role = role;
    // Nothing is measured yet, so setText shapes nothing in the default font that restyle is about
    // to replace.
    setText(text);
    restyle();
}

AppText::AppText(const QString &text, const AppTextStyle &style, QWidget *parent) : QWidget(parent)
{
    followThemeChanges();
    _fixedStyle = style;
    // The role and the fixed style exclude each other; role() then answers none.
    _role.reset();
    setText(text);
    restyle();
}

void AppText::followThemeChanges()
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(AppTheme::notifier(), &AppTheme::themeChanged, this, [this] {
        // The map from old to new colours exists only while themeChanged() runs, so the kept
        // colours must be carried over here and cannot wait for the next paint.
        followTheme(this, _color);
        if (_fixedStyle)
            followTheme(this, _fixedStyle->color);
        restyle();
    });
}

void AppText::setText(const QString &text)
{
    if (text == _text)
        return;
    // A one-line text keeps its size hint while it is as wide as the text before (a number
    // gliding through its digits): its layout is not asked again.
    const int measured = _wordWrap ? -1 : _naturalWidth;
    _text = text;
    forgetMeasures();
    setAccessibleName(text);
    // The old width had to be read before forgetMeasures cleared it. Going from "41" to "42" in a
    // font with equally wide digits gives the same width, so only a repaint follows. The value -1
    // stands for a wrapped text or a width not yet measured, and always asks for a new layout.
    if (measured < 0 || naturalWidthOf(_text, font(), fontKey()) != measured)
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
    // Vertical bits are dropped. Alignment moves lines sideways but changes neither their number
    // nor their width, so the measures stay and a repaint is enough.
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
    // A negative limit becomes 0, which means no limit.
    _maxLines = std::max(0, lines);
    forgetMeasures();
    updateGeometry();
    update();
}

AppTextStyle AppText::effectiveStyle() const
{
    const AppThemeData &theme = AppTheme::of(this);
    // Later steps win: the muted colour replaces the style's, and the caller's colour replaces
    // both.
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
    // A new line height with the same font brings no FontChange event, so the measures are dropped
    // here as well as in changeEvent.
    forgetMeasures();
    setFont(effectiveStyle().toFont());
    updateGeometry();
    update();
}

const QString &AppText::fontKey() const
{
    if (_fontKey.isEmpty())
        _fontKey = font().key();
    return _fontKey;
}

std::shared_ptr<const AppText::Lines> AppText::layoutLines(double width) const
{
    return cachedLines(_text, font(), fontKey(), width, _maxLines, _alignment, _wordWrap, layoutDirection());
}

std::shared_ptr<const AppText::Lines> AppText::cachedLines(const QString &text, const QFont &font,
                                                           const QString &fontKey, double width, int maxLines,
                                                           Qt::Alignment alignment, bool wrap,
                                                           Qt::LayoutDirection direction)
{
    // The width is keyed in 64ths of a pixel: 120.25 becomes 7696. Widths that round to the same
    // step share one entry, shaped at whichever width came first.
    LayoutKey key{text,           fontKey, int(std::lround(width * 64)), maxLines,
                  int(alignment), wrap,    direction == Qt::RightToLeft};
    // The downcast holds because this is the one place that fills the cache, and it stores just
    // what shapeLines returns.
    return std::static_pointer_cast<const Lines>(layoutCache().get(key, [&] {
        return std::shared_ptr<const AppTextLinesHandle>(
            shapeLines(text, font, width, maxLines, alignment, wrap, direction));
    }));
}

std::shared_ptr<const AppText::Lines> AppText::shapeLines(const QString &text, const QFont &font, double width,
                                                          int maxLines, Qt::Alignment alignment, bool wrap,
                                                          Qt::LayoutDirection direction)
{
    auto out = std::make_shared<Lines>();
    Lines &result = *out;
    QTextOption option;
    option.setTextDirection(direction);
    // Leading and trailing resolved here: the text engine does not flip them by itself.
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);

    auto layout = std::make_unique<QTextLayout>(text, font);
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

    // An unwrapped line wider than the room is cut as an extra line would be.
    const bool overflows = !wrap && result.count > 0 && result.lines.back().naturalTextWidth() > width + 0.5;
    // With a limit of 2, a text of 5 lines keeps its first line and has its second replaced by the
    // elided tail. An unwrapped text may exceed the width by half a pixel before it is cut, and
    // with a limit of 0 it is never cut.
    if (maxLines > 0 && (result.count > maxLines || overflows)) {
        // Keep the first lines and cut the rest into one elided line.
        result.count = std::min(result.count, maxLines);
        result.lines.resize(std::size_t(result.count));
        const QTextLine last = result.lines.back();
        // Taken from the start of the last kept line to the end of the whole text, so the ellipsis
        // stands for the dropped lines too. Runs of white space become single spaces, which keeps
        // the tail to one line.
        const QString rest = text.mid(last.textStart()).simplified();
        const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
        auto tail = std::make_unique<QTextLayout>(elided, font);
        QTextOption tailOption = option;
        tailOption.setWrapMode(QTextOption::NoWrap);
        tail->setTextOption(tailOption);
        tail->beginLayout();
        QTextLine tailLine = tail->createLine();
        tailLine.setLineWidth(width);
        tail->endLayout();
        // The last line now belongs to the tail's layout while the earlier ones still refer to the
        // first, so both layouts are kept.
        result.lines.back() = tailLine;
        result.layouts.push_back(std::move(layout));
        result.layouts.push_back(std::move(tail));
    } else {
        result.layouts.push_back(std::move(layout));
    }
    for (const QTextLine &line : result.lines)
        result.width = std::max(result.width, line.naturalTextWidth());
    return out;
}

int AppText::naturalWidthOf(const QString &text, const QFont &font, const QString &fontKey)
{
    return naturalWidthCache().get(text, fontKey, [&] {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Must come before the width is read: the line was given no width, and ending the layout
        // is what lays it out, without a limit.
        layout.endLayout();
        // Rounded up so that the text fits in its own natural width: 87.2 gives 88.
        return int(std::ceil(line.isValid() ? line.naturalTextWidth() : 0));
    });
}

void AppText::drawLines(QPainter &painter, const Lines &lines, double lineHeight, QPointF origin)
{
    double top = origin.y();
    // The copy still refers to the shared layout, so setPosition changes cached state. Each draw
    // therefore sets the position again first, and texts with different line heights can share the
    // same lines.
    for (QTextLine line : lines.lines) {
        // The extra leading is shared above and below the glyphs.
        const double leading = lineHeight - (line.ascent() + line.descent());
        // With a line height of 24, an ascent of 15 and a descent of 4, the leading is 5 and the
        // glyphs start 2.5 below the top of their line.
        line.setPosition(QPointF(0, top + leading / 2));
        line.draw(&painter, QPointF(origin.x(), 0));
        top += lineHeight;
    }
}

int AppText::lineCount() const
{
    return layoutLines(width())->count;
}

int AppText::heightForWidth(int width) const
{
    int count = -1;
    for (const Measure &measure : _measures) {
        // Unused slots have width -1, which no real width matches.
        if (measure.width == width) {
            count = measure.count;
            break;
        }
    }
    if (count < 0) {
        count = layoutLines(width)->count;
        _measures[_nextMeasure] = {width, count};
        // The four slots are filled in turn, so a fifth width overwrites the oldest.
        _nextMeasure = (_nextMeasure + 1) % _measures.size();
    }
    // An empty text still takes one line. The product is rounded, not the line height: 3 lines of
    // 22.4 give 68, where rounding each first would give 69.
    return int(std::ceil(std::max(1, count) * lineHeight()));
}

QSize AppText::sizeHint() const
{
    if (_naturalWidth < 0)
        _naturalWidth = naturalWidthOf(_text, font(), fontKey());
    // One line high even for a wrapped text; its height at a given width comes from
    // heightForWidth.
    return {_naturalWidth, int(std::ceil(lineHeight()))};
}

QSize AppText::minimumSizeHint() const
{
    if (!_wordWrap)
        return sizeHint();
    // A wrapped text can be squeezed to any width, since it may break inside a word; an unwrapped
    // one asks for its full width.
    return {0, int(std::ceil(lineHeight()))};
}

void AppText::paintEvent(QPaintEvent *)
{
    if (_text.isEmpty())
        return;
    // Resolved at each paint, which is why a new colour needs only update() and no restyle.
    const AppTextStyle style = effectiveStyle();
    const std::shared_ptr<const Lines> lines = layoutLines(width());
    QPainter painter(this);
    painter.setPen(style.color.value_or(palette().color(QPalette::WindowText)));
    drawLines(painter, *lines, style.lineHeightPixels(), QPointF());
}

void AppText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    // Also catches fonts set from outside restyle, and line counts shaped in the other direction.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        forgetMeasures();
    QWidget::changeEvent(event);
}

// The style must already be resolved: no theme is consulted here, and a missing colour becomes
// black. The font key is read from the font member, so the font has to stay declared before it.
AppPaintedText::AppPaintedText(QString text, const AppTextStyle &style)
    : _text(std::move(text)),
      _font(style.toFont()),
      _fontKey(_font.key()),
      _color(style.color.value_or(QColor(Qt::black))),
      _lineHeight(style.lineHeightPixels())
{
}

int AppPaintedText::heightForWidth(int width, Qt::LayoutDirection direction) const
{
    // The arguments match those in paint, so painting at the same width and direction finds the
    // lines shaped here.
    const int count = AppText::cachedLines(_text, _font, _fontKey, width, 0, Qt::AlignLeading, true, direction)->count;
    return int(std::ceil(std::max(1, count) * _lineHeight));
}

int AppPaintedText::naturalWidth() const
{
    return AppText::naturalWidthOf(_text, _font, _fontKey);
}

void AppPaintedText::paint(QPainter &painter, QPointF topLeft, int width, Qt::LayoutDirection direction) const
{
    if (_text.isEmpty())
        return;
    const auto lines = AppText::cachedLines(_text, _font, _fontKey, width, 0, Qt::AlignLeading, true, direction);
    // The painter keeps this font and pen afterwards; a caller that needs its own must set them
    // again.
    painter.setFont(_font);
    painter.setPen(_color);
    AppText::drawLines(painter, *lines, _lineHeight, topLeft);
}

} // namespace vevuvi
