/*
 * Draws a book's cover as a fixed-size widget. The constructor and setSpec ask for the picture,
 * which comes from the cache at once or from a load that later repaints the widget; until then
 * paintEvent draws a placeholder. `_generation` ties each load to the request that started it, so
 * a late answer for a former address is dropped. Placeholder colours are worked out from seed and
 * theme at each paint, so a theme change needs only a repaint.
 */
#include "features/books/ui/book_cover.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/shared/spawn.h"
#include "features/books/data/book_cover_images.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The widget may be destroyed while the load is suspended, so it is held by a QPointer and `done`
// runs only if it still exists. The other parameters are taken by value and live in the coroutine
// frame.
QCoro::Task<void> loadInto(QPointer<BookCover> cover, std::shared_ptr<BookCoverImages> images, QString address,
                           std::function<void(std::optional<QImage>)> done)
{
    std::optional<QImage> image = co_await images->load(address);
    if (cover)
        done(std::move(image));
}

// The lines of `text` that fit `width`, the last one cut with an ellipsis when more are left.
QStringList fittedLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QStringList lines;
    // Lets QTextLayout find the breaks and copies each line out as text. With maxLines 3, two
    // lines are taken as laid out; the third takes all the remaining text and is elided if that is
    // too wide. Shorter text ends the loop through an invalid line. `maxLines` must be at least 1,
    // or the limit is never met.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    const QFontMetricsF metrics(font);
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before textLength is read, as it decides where the line breaks.
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

BookCover::BookCover(Spec spec, std::shared_ptr<BookCoverImages> images, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)), _images(std::move(images))
{
    // Rounds up so that a fractional size is not cut: a width of 72.5 gives 73 pixels.
    setFixedSize(int(std::ceil(_spec.width)), int(std::ceil(_spec.height)));
    if (_spec.raised) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(18);
        shadow->setOffset(0, 8);
        shadow->setColor(withOpacity(DideroZeduPalette::of(this).shadow, 0.15));
        setGraphicsEffect(shadow);
    }
    requestImage();
}

BookCover::~BookCover() = default;

void BookCover::setSpec(Spec spec)
{
    // Compared before `_spec` is overwritten. A missing, empty or blank address counts as the
    // same, and surrounding spaces don't cause a new load.
    const bool addressChanged =
        spec.coverUrl.value_or(QString()).trimmed() != _spec.coverUrl.value_or(QString()).trimmed();
    _spec = std::move(spec);
    setFixedSize(int(std::ceil(_spec.width)), int(std::ceil(_spec.height)));
    if (addressChanged) {
        // Drops the former picture at once, so it is not shown for the new address while that one
        // loads.
        _image.reset();
        requestImage();
    }
    update();
}

void BookCover::requestImage()
{
    // Counted up even when there is nothing to load, so a load still running is outdated as well.
    // If request 1 is pending and setSpec starts request 2, the answer to 1 finds 2 here and is
    // ignored.
    const quint64 generation = ++_generation;
    const QString address = _spec.coverUrl.value_or(QString()).trimmed();
    if (address.isEmpty() || !_images)
        return;
    // Needs no update() here: the constructor runs before the first paint, and setSpec calls
    // update() itself.
    if (auto image = _images->cached(address)) {
        _image = std::move(image);
        return;
    }
    QPointer<BookCover> self(this);
    spawnBestEffort(loadInto(self, _images, address, [self, generation](std::optional<QImage> image) {
        if (!self || self->_generation != generation || !image)
            return;
        self->_image = std::move(image);
        self->update();
    }));
}

std::pair<int, int> BookCover::colourIndices(int coverSeed)
{
    // Widened to 64 bits first, because the absolute value of the smallest int doesn't fit an int.
    // Seed -10 gives 10 % 7 = 3 and so the pair {3, 5}; k = 6 wraps to {6, 1}. The two indices
    // always differ.
    const int k = int(std::llabs(qint64(coverSeed)) % 7);
    return {k, (k + 2) % 7};
}

QList<QColor> BookCover::candidateColours(const QWidget *context)
{
    const DideroZeduPalette calm = DideroZeduPalette::of(context);
    const AppColorScheme &scheme = schemeOf(context);
    // The order is part of the result, since colourIndices picks by position: moving an entry
    // recolours existing covers, and fewer than seven would put an index out of range.
    return {calm.primary,
            calm.secondary,
            calm.primaryContainer,
            calm.tertiary,
            scheme.primaryContainer.value_or(scheme.primary),
            scheme.secondaryContainer.isValid() ? scheme.secondaryContainer : scheme.secondary,
            scheme.tertiaryContainer};
}

std::pair<QColor, QColor> BookCover::placeholderColours(int coverSeed, const QWidget *context)
{
    const QList<QColor> candidates = candidateColours(context);
    const QColor surface = schemeOf(context).surface;
    const auto [base, accent] = colourIndices(coverSeed);
    return {lerpColor(candidates[base], surface, 0.18), lerpColor(candidates[accent], surface, 0.30)};
}

QString BookCover::shownTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    return trimmed.isEmpty() ? u"کتاب من"_s : trimmed;
}

// An upper limit by height: 99 gives 2 lines, 100 gives 3 and 142 gives 4. paintPlaceholder lowers
// it when fewer lines fit.
int BookCover::titleLines(double height)
{
    if (height < 100)
        return 2;
    if (height < 142)
        return 3;
    return 4;
}

QSize BookCover::sizeHint() const
{
    return {int(std::ceil(_spec.width)), int(std::ceil(_spec.height))};
}

void BookCover::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

void BookCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel inside the widget, so the outline of width 1 drawn along this frame is not cut
    // off at the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(frame, _spec.radius, _spec.radius);
    painter.save();
    painter.setClipPath(clip);
    if (_image && !_image->isNull()) {
        // Fills the frame, cropped to keep the picture's proportions.
        const QSizeF scaled = QSizeF(_image->size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
        // Centres the enlarged picture so that the excess is cut evenly. In a 71 by 103 frame a
        // 200 by 300 picture becomes 71 by 106.5 and loses 1.75 at the top and at the bottom.
        const QRectF target(frame.center().x() - scaled.width() / 2, frame.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        painter.drawImage(target, *_image);
    } else {
        paintPlaceholder(painter, frame);
    }
    // Ends the clipping before the outline is drawn; otherwise the outer half of its stroke would
    // be cut away.
    painter.restore();
    painter.setPen(QPen(withOpacity(schemeOf(this).outlineVariant, 0.42), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

void BookCover::paintPlaceholder(QPainter &painter, const QRectF &frame)
{
    const AppColorScheme &scheme = schemeOf(this);
    const auto [base, accent] = placeholderColours(_spec.coverSeed, this);
    QLinearGradient gradient(frame.topRight(), frame.bottomLeft());
    gradient.setColorAt(0, base);
    gradient.setColorAt(1, lerpColor(base, accent, 0.58));
    painter.fillRect(frame, gradient);

    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(scheme.surface, 0.13));
    // Both circles reach past the frame on purpose and rely on the clip set by paintEvent: of this
    // one, 54 of its 72 units lie right of the left edge.
    painter.drawEllipse(QRectF(frame.left() - 18, frame.top() - 20, 72, 72));
    painter.setBrush(withOpacity(accent, 0.16));
    painter.drawEllipse(QRectF(frame.right() + 14 - 64, frame.bottom() + 16 - 64, 64, 64));

    const double h = frame.height();
    const bool compact = isCompact(h);
    const double side = compact ? 9 : 12;
    const double top = compact ? 10 : 15;
    const double bottom = compact ? 9 : 12;
    const QRectF inner = frame.adjusted(side, top, -side, -bottom);
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    const double iconSize = compact ? 18 : 21;
    const QRectF iconRect(rtl ? inner.right() - iconSize : inner.left(), inner.top(), iconSize, iconSize);
    AppIcons::paint(painter, iconRect, u"menu_book_rounded"_s, withOpacity(scheme.onSurface, 0.72));

    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(compact ? 11 : 13);
    const QFontMetricsF metrics(font);
    // Scales the font's own height by a line-height ratio: a compact cover with a font height of
    // 15 gets 15 * 1.28 / 1.2 = 16.
    const double lineHeight = metrics.height() * (compact ? 1.28 : 1.38) / 1.2;
    const double barHeight = 3;
    const double barWidth = compact ? 24 : 30;
    const double gap = compact ? 5 : 7;
    const double textTop = iconRect.bottom() + gap;
    // Whole lines between icon and bar, at least one. For a widget 104 high the text area is 53,
    // so lines of 16 give 3.
    const int fit = std::max(1, int((inner.bottom() - barHeight - gap - textTop) / lineHeight));
    const QStringList lines = fittedLines(shownTitle(_spec.title), font, inner.width(), std::min(titleLines(h), fit));
    painter.setFont(font);
    painter.setPen(withOpacity(scheme.onSurface, 0.90));
    // Lines are stacked upwards from the bar, so a short title leaves its free space below the
    // icon.
    double y = inner.bottom() - barHeight - gap - lineHeight * lines.size();
    // The painter mirrors leading under right-to-left: the reading start.
    const Qt::Alignment align = Qt::AlignLeading | Qt::AlignVCenter;
    for (const QString &line : lines) {
        painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), int(align), line);
        y += lineHeight;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(scheme.onSurface, 0.28));
    const QRectF bar(rtl ? inner.right() - barWidth : inner.left(), inner.bottom() - barHeight, barWidth, barHeight);
    painter.drawRoundedRect(bar, barHeight / 2, barHeight / 2);
}

} // namespace vevuvi
