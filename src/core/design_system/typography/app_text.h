#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

namespace vevuvi {

class AppPaintedText;

// A text in one style with the style's line height. The paragraph runs in the widget's layout
// direction whatever its first letter, so a Persian sentence that starts with a Latin word
// still reads right to left. A role is resolved against the current theme and again on every
// theme change; a colour set by the caller is kept across those changes.
class AppText : public QWidget {
    Q_OBJECT

public:
    explicit AppText(QWidget *parent = nullptr);
    AppText(const QString &text, TypeRole role, QWidget *parent = nullptr);
    // In a fixed style from the start (as setTextStyle, without styling it twice).
    AppText(const QString &text, const AppTextStyle &style, QWidget *parent = nullptr);

    const QString &text() const noexcept { return _text; }
    void setText(const QString &text);

    // The role's style from the theme (clears a fixed style).
    void setRole(TypeRole role);
    std::optional<TypeRole> role() const noexcept { return _role; }
    // A fixed style; still resolved (family, colour fallback) against the theme.
    void setTextStyle(const AppTextStyle &style);
    // The caller's colour, kept over the style's; none gives the style's colour back.
    void setColor(std::optional<QColor> color);
    // Takes the muted colour (on-surface-variant) unless the caller gave a colour.
    void setMuted(bool muted);

    // Horizontal alignment; leading by default (right under right-to-left).
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const noexcept { return _alignment; }
    void setWordWrap(bool on);
    // At most this many lines, the last one cut with an ellipsis; 0 for no limit.
    void setMaxLines(int lines);

    // The style the text is drawn in now.
    AppTextStyle effectiveStyle() const;
    // The distance between baselines, in logical pixels.
    double lineHeight() const
    {
        if (_lineHeight < 0)
            _lineHeight = effectiveStyle().lineHeightPixels();
        return _lineHeight;
    }
    // The number of lines at the widget's width.
    int lineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return _wordWrap; }
    int heightForWidth(int width) const override;

    // The shaped lines are kept in one cache for every text, keyed by the text, the width, the
    // font and the wrapping, so a card made again or a layout pass at a known width shapes
    // nothing.
    struct LayoutCacheStats {
        qint64 hits = 0;
        qint64 misses = 0;
        int size = 0;
    };
    static LayoutCacheStats layoutCacheStats();
    static void clearLayoutCache();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class AppPaintedText;
    struct Lines;
    std::shared_ptr<const Lines> layoutLines(double width) const;
    static std::shared_ptr<const Lines> cachedLines(const QString &text, const QFont &font, const QString &fontKey,
                                                    double width, int maxLines, Qt::Alignment alignment, bool wrap,
                                                    Qt::LayoutDirection direction);
    static std::shared_ptr<const Lines> shapeLines(const QString &text, const QFont &font, double width, int maxLines,
                                                   Qt::Alignment alignment, bool wrap, Qt::LayoutDirection direction);
    static int naturalWidthOf(const QString &text, const QFont &font, const QString &fontKey);
    static void drawLines(QPainter &painter, const Lines &lines, double lineHeight, QPointF origin);
    void followThemeChanges();
    void restyle();

    QString _text;
    std::optional<TypeRole> _role = TypeRole::bodyMedium;
    std::optional<AppTextStyle> _fixedStyle;
    std::optional<QColor> _color;
    bool _muted = false;
    Qt::Alignment _alignment = Qt::AlignLeading;
    bool _wordWrap = true;
    int _maxLines = 0;
    // The line counts at the last few widths and the natural one-line width, kept until the
    // text, the font or the wrapping changes: a layout pass asks at several widths in turn (the
    // card's, the list's, the row's), many times each.
    struct Measure {
        int width = -1;
        int count = 0;
    };
    mutable std::array<Measure, 4> _measures{};
    mutable std::size_t _nextMeasure = 0;
    mutable int _naturalWidth = -1;
    // The style's line height and the font's key, kept as the measures are.
    mutable double _lineHeight = -1;
    mutable QString _fontKey;
    const QString &fontKey() const;
    void forgetMeasures() const
    {
        _measures.fill(Measure{});
        _naturalWidth = -1;
        _lineHeight = -1;
        _fontKey.clear();
    }
};

// A wrapped text in one resolved style that a widget paints among others, shaped over the same
// cache as AppText: for painted lists that would otherwise take a widget per line.
class AppPaintedText {
public:
    AppPaintedText() = default;
    AppPaintedText(QString text, const AppTextStyle &style);

    // Another text in the same style, its font not made again.
    AppPaintedText withText(QString text) const
    {
        AppPaintedText other = *this;
        other._text = std::move(text);
        return other;
    }

    const QString &text() const noexcept { return _text; }
    bool isEmpty() const noexcept { return _text.isEmpty(); }
    const QColor &color() const noexcept { return _color; }
    double lineHeight() const noexcept { return _lineHeight; }
    // The height of the wrapped lines at `width` (one line at least).
    int heightForWidth(int width, Qt::LayoutDirection direction) const;
    // The width on one line.
    int naturalWidth() const;
    // Draws the lines at `width` from `topLeft`, leading-aligned in `direction`.
    void paint(QPainter &painter, QPointF topLeft, int width, Qt::LayoutDirection direction) const;

private:
    QString _text;
    QFont _font;
    QString _fontKey;
    QColor _color;
    double _lineHeight = 0;
};

} // namespace vevuvi
