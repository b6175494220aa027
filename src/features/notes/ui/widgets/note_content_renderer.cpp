/*
 * Turns a note's stored content into typed lines and paints them in a single widget. setContent
 * decodes the content, and renderLines gives each line a kind, its shown text, a direction and
 * style runs. relayout then places the lines and keeps the result in _laid for one width, which
 * size queries, lineTops and painting share. paintEvent draws from that result by index, so _lines
 * and _laid must describe the same content: whatever changes the text, font, colors or direction
 * has to drop _laid first. toPlainText is a separate path that gives unstyled text without a
 * widget.
 */
#include "features/notes/ui/widgets/note_content_renderer.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text_styles.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int kLineGap = 7;
constexpr int kBlankHeight = 8;
constexpr int kCheckSize = 20;
constexpr int kCheckGap = 8;
constexpr int kBulletColumn = 26;
constexpr int kBulletGap = 4;
constexpr int kQuoteSide = 12;
constexpr int kQuoteVertical = 8;

// Ranges are half-open: [3, 5) covers offsets 3 and 4 but not 5.
bool containsOffset(const QList<NoteFormatRange> &ranges, qsizetype offset)
{
    for (const NoteFormatRange &r : ranges) {
        if (r.start <= offset && offset < r.end)
            return true;
    }
    return false;
}

// One character from U+0600 to U+06FF is enough, so a mixed line with a single Persian word reads
// right to left. Persian digits lie in this block and count as well.
bool hasArabicLetter(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    }
    return false;
}

// The ranges of one kind that touch [start, end), in their order.
QList<NoteFormatRange> touching(const QList<NoteFormatRange> &ranges, qsizetype start, qsizetype end)
{
    QList<NoteFormatRange> out;
    for (const NoteFormatRange &r : ranges) {
        if (r.start < end && r.end > start)
            out.append(r);
    }
    return out;
}

// Splits the shown text into runs of equal style by comparing each character with the current run.
// `start` is the text's document offset, while the runs count from the text's own start. For six
// characters at offset 10 with bold [12, 14) the runs are 0 to 2 plain, 2 to 4 bold and 4 to 6
// plain.
QList<NoteRenderRun> inlineRuns(const NoteRichDocument &document, QStringView text, qsizetype start)
{
    if (text.isEmpty())
        return {NoteRenderRun{}};
    const qsizetype end = start + text.size();
    const QList<NoteFormatRange> bold = touching(document.bold, start, end);
    const QList<NoteFormatRange> italic = touching(document.italic, start, end);
    const QList<NoteFormatRange> underline = touching(document.underline, start, end);
    QList<NoteRenderRun> runs;
    auto signatureAt = [&](qsizetype i) {
        const qsizetype at = start + i;
        return NoteRenderRun{0, 0, containsOffset(bold, at), containsOffset(italic, at), containsOffset(underline, at)};
    };
    NoteRenderRun current = signatureAt(0);
    for (qsizetype i = 1; i < text.size(); ++i) {
        NoteRenderRun next = signatureAt(i);
        if (next.bold != current.bold || next.italic != current.italic || next.underline != current.underline) {
            current.length = i - current.start;
            runs.append(current);
            next.start = i;
            current = next;
        }
    }
    current.length = text.size() - current.start;
    runs.append(current);
    return runs;
}

qsizetype leadingSpaces(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return i;
}

struct LineStyle {
    AppTextStyle text;
    QColor color;
    int leading = 0; // space before the text (check box, bullet column)
    QMargins box;    // the quote box
};

} // namespace

// One finished layout for one width. `layouts`, `tops` and `heights` hold an entry for each line
// at the same index, with a null layout for a blank line. Without lines these lists stay empty and
// `empty` holds the laid-out label instead.
struct NoteContentRenderer::Laid {
    int width = -1;
    int height = 0;
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    QList<int> tops;
    QList<int> heights;
    std::unique_ptr<QTextLayout> empty;
};

NoteContentRenderer::NoteContentRenderer(QString content, QString emptyLabel, QWidget *parent)
    : QWidget(parent), _emptyLabel(std::move(emptyLabel))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setContent(content);
}

// Defined here because destroying the unique_ptr needs the full type of Laid, which the header
// only declares.
NoteContentRenderer::~NoteContentRenderer() = default;

void NoteContentRenderer::setContent(const QString &content)
{
    _content = content;
    _lines = renderLines(content);
    // The old layout has one entry per old line, so painting more lines against it would read past
    // its end.
    _laid.reset();
    updateGeometry();
    update();
}

QList<NoteRenderLine> NoteContentRenderer::renderLines(const QString &content)
{
    return renderLines(NoteRichDocumentCodec::decode(content));
}

// The first rule that fits decides the kind: blank, heading, checklist, bullet, quote, and plain
// when none does. Headings come from the document's map of line indexes, not from the text, so a
// heading that starts with a marker keeps it in its shown text.
QList<NoteRenderLine> NoteContentRenderer::renderLines(const NoteRichDocument &document)
{
    QList<NoteRenderLine> out;
    if (document.text.trimmed().isEmpty())
        return out;
    qsizetype lineStart = 0;
    const QStringList lines = document.text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines[index];
        NoteRenderLine shown;
        shown.documentOffset = lineStart;
        shown.text = line;
        const qsizetype spaces = leadingSpaces(line);
        const QStringView rest = QStringView(line).mid(spaces);
        const int level = document.headings.value(int(index), 0);
        if (line.trimmed().isEmpty()) {
            shown.kind = NoteRenderLine::Kind::blank;
        } else if (level > 0) {
            shown.kind = NoteRenderLine::Kind::heading;
            shown.headingLevel = level;
        } else if (rest.startsWith(NoteLineMarkers::open) || rest.startsWith(NoteLineMarkers::done)) {
            shown.kind = NoteRenderLine::Kind::checklist;
            shown.checked = rest.startsWith(NoteLineMarkers::done);
        } else if (rest.startsWith(NoteLineMarkers::bullet)) {
            shown.kind = NoteRenderLine::Kind::bullet;
        } else if (rest.startsWith(NoteLineMarkers::quote)) {
            shown.kind = NoteRenderLine::Kind::quote;
        }
        if (shown.kind == NoteRenderLine::Kind::checklist || shown.kind == NoteRenderLine::Kind::bullet
            || shown.kind == NoteRenderLine::Kind::quote) {
            // The inline ranges count from the document's start, so the offset must skip what is
            // no longer shown. With a line at 10, two leading spaces and a two-character marker,
            // the shown text starts at 14.
            shown.documentOffset = lineStart + spaces + 2;
            shown.text = rest.mid(2).toString();
        }
        shown.rightToLeft = hasArabicLetter(shown.text);
        if (shown.kind != NoteRenderLine::Kind::blank)
            shown.runs = inlineRuns(document, shown.text, shown.documentOffset);
        out.append(std::move(shown));
        // The extra 1 is the newline that split removed; without it the styles would drift by one
        // more character on each following line.
        lineStart += line.size() + 1;
    }
    return out;
}

// A line with a marker loses its indentation too, while one without keeps it. Lines that held only
// a marker become empty before runs of newlines are shortened: four newlines in a row become two.
QString NoteContentRenderer::toPlainText(const QString &content)
{
    QStringList lines = NoteRichDocumentCodec::plainText(content).split(u'\n');
    for (QString &line : lines) {
        const qsizetype spaces = leadingSpaces(line);
        const QStringView marker = NoteLineMarkers::markerAt(QStringView(line).mid(spaces));
        if (!marker.isEmpty())
            line = line.mid(spaces + marker.size());
    }
    static const QRegularExpression breaks(u"\n{3,}"_s);
    return lines.join(u'\n').replace(breaks, u"\n\n"_s).trimmed();
}

QList<int> NoteContentRenderer::lineTops() const
{
    relayout(width());
    return _laid->tops;
}

// Fills _laid, which is mutable so that the const size queries can share it. Only the last width
// is kept: asking for another one replaces the layout, which is why paintEvent calls this again
// with its own width.
void NoteContentRenderer::relayout(int width) const
{
    if (_laid && _laid->width == width)
        return;
    _laid = std::make_unique<Laid>();
    _laid->width = width;
    const AppColorScheme &scheme = schemeOf(this);
    const QColor muted = mutedColor(this);
    if (_lines.isEmpty()) {
        AppTextStyle style = AppTextStyles::role(this, TypeRole::bodyLarge);
        _laid->empty = std::make_unique<QTextLayout>(_emptyLabel, style.toFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        option.setAlignment(Qt::AlignAbsolute
                            | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        _laid->empty->setTextOption(option);
        _laid->empty->beginLayout();
        double y = 0;
        for (QTextLine line = _laid->empty->createLine(); line.isValid(); line = _laid->empty->createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        _laid->empty->endLayout();
        _laid->height = int(std::ceil(y));
        return;
    }
    const AppTextStyle bodyStyle = AppTextStyles::role(this, TypeRole::bodyLarge);
    std::array<AppTextStyle, 3> headingStyles;
    for (int level = 1; level <= 3; ++level) {
        AppTextStyle heading = AppTextStyles::role(this, level == 1   ? TypeRole::headlineSmall
                                                         : level == 2 ? TypeRole::titleLarge
                                                                      : TypeRole::titleMedium);
        heading.weight = 700;
        headingStyles[std::size_t(level - 1)] = heading;
    }
    const QFont bodyFont = bodyStyle.toFont();
    std::array<QFont, 3> headingFonts;
    for (std::size_t i = 0; i < 3; ++i)
        headingFonts[i] = headingStyles[i].toFont();
    int y = 0;
    for (qsizetype i = 0; i < _lines.size(); ++i) {
        const NoteRenderLine &line = _lines[i];
        if (i > 0)
            y += kLineGap;
        _laid->tops.append(y);
        if (line.kind == NoteRenderLine::Kind::blank) {
            _laid->layouts.push_back(nullptr);
            _laid->heights.append(kBlankHeight);
            y += kBlankHeight;
            continue;
        }
        AppTextStyle style = bodyStyle;
        QFont base = bodyFont;
        double lineHeight = 1.75;
        int leading = 0;
        int vertical = 0;
        int side = 0;
        switch (line.kind) {
        case NoteRenderLine::Kind::heading:
            style = headingStyles[std::size_t(std::clamp(line.headingLevel, 1, 3) - 1)];
            base = headingFonts[std::size_t(std::clamp(line.headingLevel, 1, 3) - 1)];
            lineHeight = style.height.value_or(1.3);
            break;
        case NoteRenderLine::Kind::checklist:
            lineHeight = 1.65;
            leading = kCheckSize + kCheckGap;
            break;
        case NoteRenderLine::Kind::bullet:
            lineHeight = 1.65;
            leading = kBulletColumn + kBulletGap;
            break;
        case NoteRenderLine::Kind::quote:
            lineHeight = 1.65;
            side = kQuoteSide;
            vertical = kQuoteVertical;
            break;
        default:
            break;
        }
        auto layout = std::make_unique<QTextLayout>(line.text, base);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(line.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(Qt::AlignAbsolute | (line.rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        layout->setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (const NoteRenderRun &run : line.runs) {
            QTextCharFormat format;
            if (run.bold)
                format.setFontWeight(700);
            if (line.kind == NoteRenderLine::Kind::quote || run.italic)
                format.setFontItalic(run.italic || line.kind == NoteRenderLine::Kind::quote);
            // Underline wins over the strike-through of a checked row: an underlined run there
            // keeps only its underline.
            if (run.underline)
                format.setFontUnderline(true);
            else if (line.checked)
                format.setFontStrikeOut(true);
            if (line.checked)
                format.setForeground(muted);
            if (run.length > 0)
                formats.append({int(run.start), int(run.length), format});
        }
        // Formats are set before the lines are broken, since bold glyphs change where a line
        // wraps.
        layout->setFormats(formats);
        const double size = style.size.value_or(16);
        const double step = size * lineHeight;
        // At a width of 320 a checklist row has 292 left for text, a bullet 290 and a quote 296.
        // The floor of 1 keeps the line width positive in a very narrow widget.
        const int textWidth = std::max(1, width - leading - 2 * side);
        layout->beginLayout();
        double ty = vertical;
        for (QTextLine tl = layout->createLine(); tl.isValid(); tl = layout->createLine()) {
            tl.setLineWidth(textWidth);
            const double extra = std::max(0.0, step - tl.height());
            tl.setPosition(QPointF(0, ty + extra / 2));
            ty += std::max(step, tl.height());
        }
        layout->endLayout();
        // ty already holds the upper padding, so the lower one is added here. A quote of one line
        // with a step of 26.4 gets 8 + 26.4, rounded up to 35, plus 8, which is 43.
        const int height = int(std::ceil(ty)) + vertical;
        _laid->layouts.push_back(std::move(layout));
        _laid->heights.append(height);
        y += height;
    }
    _laid->height = y;
    Q_UNUSED(scheme);
}

int NoteContentRenderer::heightForWidth(int width) const
{
    relayout(width);
    return _laid->height;
}

QSize NoteContentRenderer::sizeHint() const
{
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

QSize NoteContentRenderer::minimumSizeHint() const
{
    return {80, heightForWidth(width() > 0 ? width() : 320)};
}

void NoteContentRenderer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // sizeHint depends on the width. The layout itself needs no reset here, since relayout
    // compares widths.
    updateGeometry();
}

void NoteContentRenderer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange) {
        // The cached layout holds fonts, text colors and the label's direction. Its width would
        // still match after such a change, so relayout alone would keep it.
        _laid.reset();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void NoteContentRenderer::paintEvent(QPaintEvent *)
{
    relayout(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const QColor muted = mutedColor(this);
    if (_lines.isEmpty()) {
        painter.setPen(muted);
        _laid->empty->draw(&painter, QPointF(0, 0));
        return;
    }
    for (qsizetype i = 0; i < _lines.size(); ++i) {
        const NoteRenderLine &line = _lines[i];
        QTextLayout *layout = _laid->layouts[std::size_t(i)].get();
        if (!layout)
            continue;
        const int top = _laid->tops[i];
        const int height = _laid->heights[i];
        const bool rtl = line.rightToLeft;
        // The text block's left edge for a leading column on the reading side.
        auto textLeft = [&](int leading) { return rtl ? 0 : leading; };
        painter.setPen(scheme.onSurface);
        switch (line.kind) {
        case NoteRenderLine::Kind::checklist: {
            const int x = rtl ? width() - kCheckSize : 0;
            const QRect box(x, top + 2, kCheckSize, kCheckSize);
            const QIcon icon =
                AppIcons::icon(line.checked ? u"check_box_rounded"_s : u"check_box_outline_blank_rounded"_s,
                               line.checked ? scheme.primary : muted);
            icon.paint(&painter, box);
            painter.setPen(line.checked ? muted : scheme.onSurface);
            // The text was laid out narrower by the leading column, so it starts at 0 in a
            // right-to-left row. At a width of 320 it covers 0 to 292 and the box 300 to 320.
            layout->draw(&painter, QPointF(textLeft(kCheckSize + kCheckGap), top));
            break;
        }
        case NoteRenderLine::Kind::bullet: {
            const int x = rtl ? width() - kBulletColumn : 0;
            QFont font = AppTextStyles::role(this, TypeRole::bodyLarge).toFont();
            font.setWeight(QFont::Bold);
            painter.setFont(font);
            painter.setPen(scheme.primary);
            // The bullet is centered on the first text line and not on the whole row, which
            // matters when an item wraps.
            const int firstLineHeight = layout->lineCount() > 0 ? int(layout->lineAt(0).rect().bottom()) : height;
            painter.drawText(QRect(x, top, kBulletColumn, firstLineHeight), Qt::AlignCenter, u"•"_s);
            painter.setPen(scheme.onSurface);
            layout->draw(&painter, QPointF(textLeft(kBulletColumn + kBulletGap), top));
            break;
        }
        case NoteRenderLine::Kind::quote: {
            QColor fill = scheme.surfaceContainerHighest.value_or(scheme.surface);
            fill.setAlphaF(0.55);
            QPainterPath path;
            path.addRoundedRect(QRectF(0, top, width(), height), 10, 10);
            painter.fillPath(path, fill);
            QColor bar = scheme.primary;
            bar.setAlphaF(0.65);
            painter.save();
            // The clip cuts the bar to the rounded corners; save and restore keep it from cutting
            // what is drawn afterwards.
            painter.setClipPath(path);
            painter.fillRect(QRectF(width() - 3, top, 3, height), bar);
            painter.restore();
            layout->draw(&painter, QPointF(kQuoteSide, top));
            break;
        }
        default:
            layout->draw(&painter, QPointF(0, top));
            break;
        }
    }
}

} // namespace vevuvi
