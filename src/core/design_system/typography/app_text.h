#pragma once

#include "core/design_system/typography/typography_tokens.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QTextLayout;

namespace vevuvi {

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
    struct Lines;
    std::shared_ptr<const Lines> layoutLines(double width) const;
    std::shared_ptr<const Lines> shapeLines(double width) const;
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

} // namespace vevuvi
