/*
 * Paints one walk as a card in a fixed 360 × 640 coordinate system, for the on-screen widget and
 * for an exported image alike. Both paintEvent() and render() end in paint(), which picks a
 * palette, bundles the inputs into a Ctx and calls paintCard(). That routine lays down background
 * and glow, then the header, the part that differs by style, and the footer. The helpers compute
 * positions in card units and leave scaling to the caller's painter. The widget also keeps a child
 * over the painted footer so that assistive technology can find it.
 */
#include "features/fitness/ui/walking/walking_share_card.h"

#include "core/build_constants/build_constants.h"
#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/typography/typography_tokens.h"
#include "features/fitness/presentation/walking_session_display.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFile>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextOption>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The field order is the row order of kPaletteTable, because paletteFor() fills the struct by
// position. A new colour needs a field, a row and an argument at the same position, or the later
// colours shift by one.
struct SharePalette {
    QColor gradientA, gradientB, glow, text, muted, boxFill, border, panel, street, park, river, dots, route, casing,
        ring, startMarker, endMarker, logo;
};

// Columns: light minimal, light map focus, light poster, dark minimal, dark map focus, dark poster.
const quint32 kPaletteTable[18][6] = {
    {0xFFF8FAF6, 0xFFF5F9FE, 0xFFFFF7FA, 0xFF101713, 0xFF0E1825, 0xFF180F1F},
    {0xFFEAF2EC, 0xFFE7F0F8, 0xFFF4E8F0, 0xFF18251F, 0xFF13263A, 0xFF291631},
    {0x162D9B70, 0x193A78B8, 0x20D75887, 0x192DA277, 0x263D79C9, 0x2EE66B9A},
    {0xFF17231C, 0xFF13263A, 0xFF351C2A, 0xFFF2F6F3, 0xFFF2F7FF, 0xFFFFF4F8},
    {0xFF68766D, 0xFF66798C, 0xFF806474, 0xFFA8B7AE, 0xFFAEBED1, 0xFFD0B2C0},
    {0xDFFFFFFF, 0xE6FFFFFF, 0xE6FFFFFF, 0xCC233129, 0xCC182D43, 0xCC321D35},
    {0xFFD5E0D8, 0xFFD4E1EC, 0xFFE8D4DF, 0xFF34483D, 0xFF2D4965, 0xFF52324E},
    {0xFFE9EFEA, 0xFFEAF2F8, 0xFFF3EAF0, 0xFF17231D, 0xFF112438, 0xFF211528},
    {0xFFC7D2CA, 0xFFC9D8E4, 0xFFDCCBD5, 0xFF3A4A41, 0xFF35516B, 0xFF49334A},
    {0xFFD3E5D5, 0xFFD4E7D9, 0xFFD9E5D1, 0xFF264534, 0xFF21483F, 0xFF34402E},
    {0xFFC7DFEA, 0xFFBCDCEB, 0xFFD4DDF1, 0xFF21445A, 0xFF173B60, 0xFF2B325B},
    {0xFF83958A, 0xFF829AAD, 0xFF9B8391, 0xFF90A79A, 0xFF9CB7CE, 0xFFC8AFC0},
    {0xFF136A4D, 0xFF1769B0, 0xFFC13F72, 0xFF9BE7B0, 0xFF7FC6FF, 0xFFFF8FB3},
    {0x330B2D20, 0x33142D43, 0x332F1523, 0xAA06100B, 0xAA07121D, 0xAA110815},
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFF2F6F3, 0xFFF2F7FF, 0xFFFFF4F8},
    {0xFF63B47A, 0xFF54B779, 0xFF70B979, 0xFF5BC57E, 0xFF58D08A, 0xFF86D78C},
    {0xFF0D5B43, 0xFF185F9B, 0xFFB62E62, 0xFF0E6C4F, 0xFF3D8DFF, 0xFFE5528A},
    {0xFF118477, 0xFF1976B8, 0xFFC84476, 0xFF73D49A, 0xFF6CB6F4, 0xFFF181A8},
};

SharePalette paletteFor(WalkingShareStyle style, WalkingShareTone tone)
{
    // Relies on the enum order minimal, mapFocus, poster as 0, 1, 2. Dark poster gives 3 + 2 = 5,
    // the last column; light map focus gives 0 + 1 = 1.
    const int column = (tone == WalkingShareTone::dark ? 3 : 0) + int(style);
    // fromRgba() keeps the top byte as alpha, which the glow, box fill and casing rows need. The
    // QColor constructor that takes a QRgb would make them opaque.
    const auto c = [column](int row) { return QColor::fromRgba(kPaletteTable[row][column]); };
    return SharePalette{c(0), c(1),  c(2),  c(3),  c(4),  c(5),  c(6),  c(7),  c(8),
                        c(9), c(10), c(11), c(12), c(13), c(14), c(15), c(16), c(17)};
}

// Holds references to the painter and the walk, so it must not outlive the paint() call that
// builds it.
struct Ctx {
    QPainter &p;
    const WalkingSession &walk;
    WalkingShareLanguage language;
    WalkingShareStyle style;
    SharePalette pal;
    bool persian() const { return language == WalkingShareLanguage::persian; }
};

// Sizes are given in card units and set as pixels, not points, so the layout does not change with
// the screen's DPI.
QFont cardFont(double size, int weight, double spacing = 0.0)
{
    QFont font(TypographyTokens::fontFamily());
    font.setPixelSize(1);
    font.setPointSizeF(-1);
    // Pixel sizes are whole numbers: 11.5 becomes 12 and 8.2 becomes 8. The floor of 1 keeps Qt
    // from rejecting a zero size.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(QFont::Weight(weight));
    if (spacing != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// One line in `rect` at the start side of `direction`; a line too long fades out at its end.
void drawLine(QPainter &p, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
              Qt::LayoutDirection direction, Qt::Alignment horizontal = {})
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    // The option mirrors leading under right-to-left: the right edge.
    const Qt::Alignment start = Qt::AlignLeading;
    // An empty `horizontal` stands for the leading side; centred callers pass AlignHCenter.
    option.setAlignment((horizontal ? horizontal : start) | Qt::AlignVCenter);
    // The half unit of tolerance lets text that fits apart from rounding take the direct path
    // instead of being faded.
    if (width <= rect.width() + 0.5) {
        p.save();
        p.setFont(font);
        p.setPen(color);
        p.drawText(rect, text, option);
        p.restore();
        return;
    }
    // Drawn into a layer whose far end is faded by an alpha gradient.
    const double dpr = std::max(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0);
    // Sized in device pixels so the faded text stays as sharp as its surroundings. The extra pixel
    // covers what rounding cuts off: 316 units at ratio 3 give 948 + 1 pixels.
    QImage layer((rect.size() * dpr).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    // A new QImage has undefined contents, so it must be cleared before text is blended into it.
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn onto the card.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.setFont(font);
        lp.setPen(color);
        // Replaces a requested centring. Centred text that is too long would lose both ends, while
        // this way the beginning stays readable and just the end fades.
        option.setAlignment(start | Qt::AlignVCenter);
        lp.drawText(QRectF(QPointF(0, 0), rect.size()), text, option);
        // The text keeps full strength for three quarters of the width in reading direction, then
        // falls to nothing. For a 300 wide line that is x 0 to 225 left-to-right; right-to-left
        // the stops are mirrored, so the fade lies between x 75 and x 0.
        QLinearGradient fade(0, 0, rect.width(), 0);
        const bool rtl = direction == Qt::RightToLeft;
        fade.setColorAt(rtl ? 1.0 : 0.0, Qt::black);
        fade.setColorAt(rtl ? 0.25 : 0.75, Qt::black);
        fade.setColorAt(rtl ? 0.0 : 1.0, Qt::transparent);
        // DestinationIn multiplies what is already in the layer by the gradient's alpha. The black
        // of the stops therefore never shows; their opacity alone counts.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.fillRect(QRectF(QPointF(0, 0), rect.size()), fade);
    }
    p.drawImage(rect.topLeft(), layer);
}

Qt::LayoutDirection directionOf(const Ctx &c)
{
    return c.persian() ? Qt::RightToLeft : Qt::LeftToRight;
}

// Draws decoration that does not depend on the walk's location. It expects the origin at the
// panel's corner and a clip already set by drawRoutePanel(), since many strokes run past the edges
// on purpose.
void drawMapTexture(const Ctx &c, double w, double h)
{
    QPainter &p = c.p;
    const bool map = c.style == WalkingShareStyle::mapFocus;
    p.setPen(QPen(c.pal.street, map ? 1.5 : 1.15));
    // Starts at a negative index because the first family of lines slants to the right. In a panel
    // 255 high the line for -3 enters at x -129 and leaves near x 70, which fills the lower left
    // corner.
    for (int i = -3; i <= 11; ++i) {
        p.drawLine(QPointF(43.0 * i, -12), QPointF(43.0 * i + 0.78 * h, h + 12));
        p.drawLine(QPointF(-16, 43.0 * i + 22), QPointF(w + 16, 43.0 * i + 0.3 * w + 22));
    }
    QColor cross = c.pal.street;
    cross.setAlphaF(cross.alphaF() * 0.55);
    p.setPen(QPen(cross, 0.8));
    // The sine gives each cross street its own slope: index 0 is level, index 2 drops about 31
    // units. Being a fixed function and not random, it makes repeated paints and the exported
    // image agree.
    for (int i = -2; i <= 8; ++i)
        p.drawLine(QPointF(0, 52.0 * i + 24), QPointF(w, 52.0 * i + 24 + 34 * std::sin(double(i))));
    p.setPen(Qt::NoPen);
    p.setBrush(c.pal.park);
    p.drawRoundedRect(QRectF(0.08 * w, 0.11 * h, 74, 58), 18, 18);
    p.drawRoundedRect(QRectF(0.68 * w, 0.63 * h, 86, 58), 20, 20);
    QPainterPath river(QPointF(-20, 0.82 * h));
    river.cubicTo(QPointF(0.22 * w, 0.7 * h), QPointF(0.45 * w, 0.96 * h), QPointF(w + 20, 0.78 * h));
    QPen riverPen(c.pal.river, 18);
    riverPen.setCapStyle(Qt::RoundCap);
    p.setPen(riverPen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);
}

// The ring is a larger disc under the fill, so 3 units of it stay visible around the marker. The
// painter's pen and brush are left changed; the caller restores them.
void drawMarker(QPainter &p, QPointF at, double r, const QColor &ring, const QColor &fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(at, r + 3, r + 3);
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
}

// Draws the map background and fits the route into it. The save() and restore() pair encloses the
// clip and the translation, so a new early return has to restore too.
void drawRoutePanel(const Ctx &c, const QRectF &rect)
{
    QPainter &p = c.p;
    const double radius = c.style == WalkingShareStyle::mapFocus ? 30 : 26;
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    p.setClipPath(clip);
    p.fillRect(rect, c.pal.panel);
    // From here on coordinates are local to the panel, with (0, 0) at its top left corner.
    p.translate(rect.topLeft());
    const double w = rect.width();
    const double h = rect.height();
    drawMapTexture(c, w, h);
    const QList<WalkingRoutePoint> &route = c.walk.route;
    // A line needs two points. With none or one the panel shows placeholder dots, and the check
    // also protects the first() call below, which must not be used on an empty list.
    if (route.size() < 2) {
        drawLine(p, QRectF(0, 0, w, h), u"•  •  •"_s, cardFont(30, 700), c.pal.dots, Qt::LeftToRight, Qt::AlignHCenter);
        p.restore();
        return;
    }
    double minLat = route.first().latitude, maxLat = minLat, minLon = route.first().longitude, maxLon = minLon;
    for (const WalkingRoutePoint &point : route) {
        minLat = std::min(minLat, point.latitude);
        maxLat = std::max(maxLat, point.latitude);
        minLon = std::min(minLon, point.longitude);
        maxLon = std::max(maxLon, point.longitude);
    }
    // The lower limit prevents a division by zero when the points share a latitude or a longitude,
    // as on a straight walk due north or due east.
    const double latSpan = std::max(maxLat - minLat, 0.00001);
    const double lonSpan = std::max(maxLon - minLon, 0.00001);
    // One scale for both axes keeps the shape of the route, and the tighter axis decides. In a 316
    // × 255 panel, spans of 0.01 longitude and 0.02 latitude allow 25600 and 9750, so 9750 is
    // used. The 60 leaves 30 units at either side for line width and markers.
    const double s = std::min(std::max(w - 60, 1.0) / lonSpan, std::max(h - 60, 1.0) / latSpan);
    // Splits the space left over on each axis to centre the route. In the example above the route
    // is 97.5 wide, so ox is 109.25 and oy is 30.
    const double ox = (w - lonSpan * s) / 2;
    const double oy = (h - latSpan * s) / 2;
    const auto at = [&](const WalkingRoutePoint &point) {
        // Latitude is subtracted from the maximum because y grows downwards while latitude grows
        // to the north.
        return QPointF((point.longitude - minLon) * s + ox, (maxLat - point.latitude) * s + oy);
    };
    QPainterPath path(at(route.first()));
    for (qsizetype i = 1; i < route.size(); ++i)
        path.lineTo(at(route[i]));
    const bool poster = c.style == WalkingShareStyle::poster;
    // The same path is stroked twice, the wide casing first and the route over it. This leaves a
    // rim of 2.5 units on both sides, or 3 on the poster, which sets the route off from the
    // streets.
    for (const auto &[color, width] :
         {std::pair{c.pal.casing, poster ? 12.0 : 10.0}, std::pair{c.pal.route, poster ? 6.0 : 5.0}}) {
        QPen pen(color, width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // Markers come after the strokes so the line does not cover them. The end marker is drawn last
    // and is larger, so on a walk that returns to its start it is the one on top.
    drawMarker(p, at(route.first()), 5.2, c.pal.ring, c.pal.startMarker);
    drawMarker(p, at(route.last()), 6.2, c.pal.ring, c.pal.endMarker);
    p.restore();
}

// Tints the background with large shapes in a mostly transparent colour. It has to run before the
// header and panels, which are meant to lie above it.
void drawGlow(const Ctx &c)
{
    QPainter &p = c.p;
    const double w = WalkingShareCard::logicalWidth;
    const double h = WalkingShareCard::logicalHeight;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c.pal.glow);
    switch (c.style) {
    case WalkingShareStyle::minimal:
        // This circle reaches about x 440 on a card 360 wide. No clip is set here, so the border
        // of the painted surface cuts it off.
        p.drawEllipse(QPointF(0.93 * w, 58), 105, 105);
        p.drawEllipse(QPointF(0.06 * w, 0.83 * h), 76, 76);
        break;
    case WalkingShareStyle::mapFocus: {
        QPainterPath band(QPointF(0, 0.88 * h));
        band.quadTo(QPointF(0.45 * w, 0.78 * h), QPointF(w, 0.91 * h));
        band.lineTo(w, h);
        band.lineTo(0, h);
        band.closeSubpath();
        p.drawPath(band);
        break;
    }
    case WalkingShareStyle::poster:
        p.save();
        p.translate(0.78 * w, 0.1 * h);
        // rotate() takes degrees, so -0.32 radians is converted to about -18.3, a turn
        // anticlockwise around the point just translated to.
        p.rotate(-0.32 * 180.0 / M_PI);
        p.drawRoundedRect(QRectF(QPointF(-55, -18), QPointF(95, 42)), 24, 24);
        p.restore();
        p.drawEllipse(QPointF(28, 0.73 * h), 82, 82);
        break;
    }
    p.restore();
}

// The header; returns its height.
double drawHeader(const Ctx &c, const QRectF &area)
{
    // The minimal style has the larger title, so its header is 51.2 units high against 48.05 for
    // the other two. Callers must use the returned height and not assume one.
    const bool large = c.style == WalkingShareStyle::minimal;
    const double titleSize = large ? 24 : 21;
    const double titleHeight = titleSize * 1.05 + 4;
    drawLine(c.p, QRectF(area.left(), area.top(), area.width(), titleHeight),
             c.persian() ? u"پیاده‌روی من"_s : u"MY WALK"_s,
             cardFont(titleSize, 700, c.persian() ? 0 : 0.8), c.pal.text, directionOf(c));
    const double dateTop = area.top() + titleHeight + 6;
    drawLine(c.p, QRectF(area.left(), dateTop, area.width(), 16), WalkingShareCard::dateText(c.walk, c.language),
             cardFont(11.5, 600), c.pal.muted, directionOf(c));
    // Has to match the offsets used above: title, gap of 6, date line of 16.
    return titleHeight + 6 + 16;
}

// Draws a bordered box with the value above its label. The text position follows from the paddings
// here and not from the rectangle's height, so the caller should size the box with
// metricBoxHeight().
void drawMetricBox(const Ctx &c, const QRectF &rect, const QString &value, const QString &label, bool compact)
{
    QPainter &p = c.p;
    p.save();
    p.setPen(QPen(c.pal.border, 1));
    p.setBrush(c.pal.boxFill);
    // Moving the outline in by half its width keeps the 1 unit border wholly inside the rectangle.
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    p.restore();
    const QRectF inner = rect.adjusted(compact ? 12 : 14, compact ? 10 : 12, compact ? -12 : -14, compact ? -10 : -12);
    const double valueSize = compact ? 14.5 : 18;
    const double valueHeight = valueSize * 1.05 + 4;
    drawLine(p, QRectF(inner.left(), inner.top(), inner.width(), valueHeight), value, cardFont(valueSize, 700),
             c.pal.text, directionOf(c));
    drawLine(p, QRectF(inner.left(), inner.top() + valueHeight + 5, inner.width(), 12), label, cardFont(8.2, 700, 0.45),
             c.pal.muted, directionOf(c));
}

// Adds up the vertical parts of drawMetricBox(): both paddings, the value line, a gap of 5 and the
// label of 12. That gives 63.9 for a regular box and 56.225 for a compact one. Change the two
// functions together.
double metricBoxHeight(bool compact)
{
    return (compact ? 20 : 24) + (compact ? 14.5 : 18) * 1.05 + 4 + 5 + 12;
}

// Lays out `count` equal cells across `rect` in reading order.
QRectF cell(const Ctx &c, const QRectF &rect, int index, int count, double gap)
{
    // Two cells with a gap of 10 in 316 units are 153 wide each. In Persian index 0 becomes visual
    // slot 1 and starts 163 units in, so the first figure is the rightmost.
    const double width = (rect.width() - gap * (count - 1)) / count;
    const int visual = c.persian() ? count - 1 - index : index;
    return QRectF(rect.left() + visual * (width + gap), rect.top(), width, rect.height());
}

void drawFooter(const Ctx &c, const QRectF &rect)
{
    QPainter &p = c.p;
    const QRectF logo(rect.center().x() - 17, rect.top(), 34, 34);
    QSvgRenderer mark(u":/branding/vevuvi_mark.svg"_s);
    // If the SVG resource cannot be loaded, a drawn icon takes its place and the footer keeps its
    // layout.
    if (mark.isValid())
        mark.render(&p, logo);
    else
        AppIcons::paint(p, logo.adjusted(2, 2, -2, -2), u"route_rounded"_s, c.pal.logo);
    // Text direction is fixed per line here, not taken from the card's language: the product name
    // runs right-to-left and the domain left-to-right on Persian and English cards alike.
    drawLine(p, QRectF(rect.left(), logo.bottom() + 4, rect.width(), 16), VevuviBrandMark::productName(),
             cardFont(14, 700), c.pal.text, Qt::RightToLeft, Qt::AlignHCenter);
    drawLine(p, QRectF(rect.left(), logo.bottom() + 23, rect.width(), 12), build_constants::webDomain(),
             cardFont(8.5, 700, 0.45), c.pal.muted, Qt::LeftToRight, Qt::AlignHCenter);
}

// The sum is 69 and mirrors drawFooter(): logo, gap, name, gap, domain. The domain line's offset
// of 23 there is the 4 + 16 + 3 in the middle.
constexpr double kFooterHeight = 34 + 4 + 16 + 3 + 12;

// The area inside the card's margins, in its 360 × 640 layout.
QRectF contentArea()
{
    // Margins are 22 at the left, right and top and 18 at the bottom, which leaves 316 × 600 units
    // ending at y 622.
    return QRectF(22, 22, WalkingShareCard::logicalWidth - 44, WalkingShareCard::logicalHeight - 22 - 18);
}

// Shared by paintCard() and resizeEvent(), so the accessible footer widget covers exactly what is
// painted. Its top lies at 622 - 69 = 553.
QRectF footerArea()
{
    const QRectF area = contentArea();
    return QRectF(area.left(), area.bottom() - kFooterHeight, area.width(), kFooterHeight);
}

// The factory below recognises the footer by this name, so the constructor must set the same one.
const QString footerObjectName = u"walkingShareBrandFooter"_s;

// The painted brand footer, told to assistive technology as one picture.
class BrandFooterAccessible final : public QAccessibleWidget {
public:
    // Supplies just the role; the spoken name is the accessibleName that the card's constructor
    // sets on the widget.
    explicit BrandFooterAccessible(QWidget *footer) : QAccessibleWidget(footer, QAccessible::Graphic) {}
};

// Qt offers objects of the whole application to an installed factory, hence the strict test on
// widget type, name and parent. Returning null leaves an object to the other factories and Qt's
// default. The isWidgetType() check is what makes the static_cast valid.
QAccessibleInterface *brandFooterFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && object->objectName() == footerObjectName
        && qobject_cast<WalkingShareCard *>(object->parent()))
        return new BrandFooterAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

QString label(const Ctx &c, const char16_t *english, const char16_t *persian)
{
    return c.persian() ? QString::fromUtf16(persian) : QString::fromUtf16(english);
}

// Paints back to front, so the order of calls matters. Header and footer positions are common to
// the styles; each case fills the space between them.
void paintCard(Ctx &c)
{
    QPainter &p = c.p;
    const double w = WalkingShareCard::logicalWidth;
    const double h = WalkingShareCard::logicalHeight;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Runs from the top left to the bottom right corner, the order in which gradientColors()
    // returns the pair.
    QLinearGradient background(0, 0, w, h);
    background.setColorAt(0, c.pal.gradientA);
    background.setColorAt(1, c.pal.gradientB);
    p.fillRect(QRectF(0, 0, w, h), background);
    drawGlow(c);
    const QRectF area = contentArea();
    const QRectF footer = footerArea();
    const QString distance = WalkingShareCard::distanceText(c.walk, c.language);
    const QString duration = WalkingShareCard::durationText(c.walk, c.language);
    const QString pace = WalkingShareCard::paceText(c.walk, c.language);
    const QString steps = WalkingShareCard::stepsText(c.walk, c.language);
    double y = area.top() + drawHeader(c, area);
    switch (c.style) {
    // This layout stacks fixed heights downwards from the header. The second row of boxes ends at
    // about y 490, well above the footer at 553, and that slack is the room left for taller parts.
    case WalkingShareStyle::minimal: {
        y += 17;
        drawRoutePanel(c, QRectF(area.left(), y, area.width(), 255));
        y += 255 + 16;
        const double regular = metricBoxHeight(false);
        const QRectF row1(area.left(), y, area.width(), regular);
        drawMetricBox(c, cell(c, row1, 0, 2, 10), distance, label(c, u"DISTANCE", u"مسافت"), false);
        drawMetricBox(c, cell(c, row1, 1, 2, 10), duration, label(c, u"ACTIVE TIME", u"زمان فعال"), false);
        const QRectF row2(area.left(), y + regular + 9, area.width(), metricBoxHeight(true));
        drawMetricBox(c, cell(c, row2, 0, 2, 10), pace, label(c, u"AVG PACE", u"ریتم میانگین"), true);
        drawMetricBox(c, cell(c, row2, 1, 2, 10), steps, label(c, u"STEPS", u"قدم"), true);
        break;
    }
    // Here the strip is anchored to the footer and the map takes what remains: with the header
    // ending at 70.05 the panel starts at 83.05 and is 388.75 high.
    case WalkingShareStyle::mapFocus: {
        y += 13;
        const double stripHeight = 12 * 2 + 13.5 * 1.2 + 4 + 10;
        const double stripTop = footer.top() - 14 - stripHeight;
        drawRoutePanel(c, QRectF(area.left(), y, area.width(), stripTop - 13 - y));
        const QRectF strip(area.left(), stripTop, area.width(), stripHeight);
        p.save();
        p.setPen(QPen(c.pal.border, 1));
        p.setBrush(c.pal.boxFill);
        p.drawRoundedRect(strip.adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
        p.restore();
        const QRectF inner = strip.adjusted(10, 12, -10, -12);
        const QString values[] = {distance, duration, steps};
        const QString labels[] = {label(c, u"DISTANCE", u"مسافت"), label(c, u"TIME", u"زمان"),
                                  label(c, u"STEPS", u"قدم")};
        for (int i = 0; i < 3; ++i) {
            const QRectF part = cell(c, inner, i, 3, 12);
            drawLine(p, QRectF(part.left(), part.top(), part.width(), 18), values[i], cardFont(13.5, 700), c.pal.text,
                     directionOf(c), Qt::AlignHCenter);
            drawLine(p, QRectF(part.left(), part.top() + 22, part.width(), 10), labels[i], cardFont(7.5, 700, 0.4),
                     c.pal.muted, directionOf(c), Qt::AlignHCenter);
            if (i > 0) {
                const QRectF prev = cell(c, inner, i - 1, 3, 12);
                // Finds the middle of the gap without knowing which cell is on the left, since
                // Persian reverses them. With cells at 0 to 90.7 and 102.7 to 193.3, both orders
                // give (102.7 + 90.7) / 2 = 96.7.
                const double x = (std::max(prev.left(), part.left()) + std::min(prev.right(), part.right())) / 2;
                p.setPen(QPen(c.pal.border, 1));
                p.drawLine(QPointF(x, inner.center().y() - 16), QPointF(x, inner.center().y() + 16));
            }
        }
        break;
    }
    case WalkingShareStyle::poster: {
        y += 11;
        const QFont labelFont = cardFont(9, 700, 0.7);
        const QString heroLabel = label(c, u"DISTANCE", u"مسافت");
        // The label is measured first because the distance gets the width that remains. The 2
        // spare units keep rounding from sending the label down the fading path of drawLine().
        const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(heroLabel) + 2;
        const double heroHeight = 38 * 0.95 + 8;
        // Value and label stand at opposite sides with 8 units between them, and change places in
        // Persian. A distance too long for its share fades out instead of running into the label.
        const QRectF heroText(c.persian() ? area.left() + labelWidth + 8 : area.left(), y,
                              area.width() - labelWidth - 8, heroHeight);
        drawLine(p, heroText, distance, cardFont(38, 700, c.persian() ? 0 : -1.2), c.pal.text, directionOf(c));
        const QRectF heroLabelRect(c.persian() ? area.left() : area.right() - labelWidth, y + heroHeight - 3 - 14,
                                   labelWidth, 12);
        drawLine(p, heroLabelRect, heroLabel, labelFont, c.pal.muted, directionOf(c));
        y += heroHeight + 12;
        const double rowHeight = metricBoxHeight(true);
        // Worked out upwards from the footer, as in the map style. The panel then spans from y to
        // 13 units above this row, about 333.6 units.
        const double rowTop = footer.top() - 13 - rowHeight;
        drawRoutePanel(c, QRectF(area.left(), y, area.width(), rowTop - 13 - y));
        const QRectF row(area.left(), rowTop, area.width(), rowHeight);
        drawMetricBox(c, cell(c, row, 0, 3, 8), duration, label(c, u"ACTIVE TIME", u"زمان فعال"), true);
        drawMetricBox(c, cell(c, row, 1, 3, 8), pace, label(c, u"PACE", u"ریتم"), true);
        drawMetricBox(c, cell(c, row, 2, 3, 8), steps, label(c, u"STEPS", u"قدم"), true);
        break;
    }
    }
    drawFooter(c, footer);
}

} // namespace

WalkingShareCard::WalkingShareCard(WalkingSession walk, WalkingShareLanguage language, WalkingShareStyle style,
                                   WalkingShareTone tone, QWidget *parent)
    : QWidget(parent), _walk(std::move(walk)), _language(language), _style(style), _tone(tone)
{
    setObjectName(u"walkingShareCard"_s);
    // A function-local static runs this once per process, when the first card is built. Without it
    // each card would install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&brandFooterFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // A plain child that paints nothing itself. It gives assistive technology a rectangle and a
    // name for something that is otherwise just pixels, and it lets mouse events through to the
    // card.
    _footer = new QWidget(this);
    // Set before the accessible name, so the factory can already recognise the widget whenever Qt
    // first asks for its interface; Qt keeps the interface it gets.
    _footer->setObjectName(footerObjectName);
    _footer->setAttribute(Qt::WA_TransparentForMouseEvents);
    _footer->setAccessibleName(footerLabel());
    resize(logicalWidth, logicalHeight);
}

QString WalkingShareCard::footerLabel()
{
    return u"لوگوی "_s + VevuviBrandMark::productName() + u"، "_s + build_constants::webDomain();
}

// The walk itself stays fixed for the widget's life; only its presentation changes. update()
// schedules the repaint, so several calls in a row can merge into one.
void WalkingShareCard::setOptions(WalkingShareLanguage language, WalkingShareStyle style, WalkingShareTone tone)
{
    _language = language;
    _style = style;
    _tone = tone;
    update();
}

void WalkingShareCard::paint(QPainter &painter, const WalkingSession &walk, WalkingShareLanguage language,
                             WalkingShareStyle style, WalkingShareTone tone)
{
    // The painting changes hints, pens and brushes, so the caller's painter state is saved here
    // and given back at the end.
    painter.save();
    Ctx c{painter, walk, language, style, paletteFor(style, tone)};
    paintCard(c);
    painter.restore();
}

QImage WalkingShareCard::render(const WalkingSession &walk, WalkingShareLanguage language, WalkingShareStyle style,
                                WalkingShareTone tone)
{
    // Comes before any text is measured or drawn, as the image can be rendered without a card ever
    // having been shown.
    TypographyTokens::ensureFontsLoaded();
    QImage image(logicalWidth * 3, logicalHeight * 3, QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter is created: it makes 360 × 640 units cover the 1080 × 1920
    // pixels, so paint() needs no scaling of its own.
    image.setDevicePixelRatio(3);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, walk, language, style, tone);
    // Finishes the drawing before the image is handed out. If the image could not be allocated the
    // result is null, which the caller has to check.
    painter.end();
    return image;
}

std::pair<QColor, QColor> WalkingShareCard::gradientColors(WalkingShareStyle style, WalkingShareTone tone)
{
    const SharePalette pal = paletteFor(style, tone);
    return {pal.gradientA, pal.gradientB};
}

// Keeps the accessible footer over the painted one at any widget size. toAlignedRect() rounds
// outwards: at 180 × 320 the top of 276.5 becomes 276 and the bottom of 311 stays.
void WalkingShareCard::resizeEvent(QResizeEvent *)
{
    const QRectF footer = footerArea();
    const double sx = width() / double(logicalWidth);
    const double sy = height() / double(logicalHeight);
    _footer->setGeometry(
        QRectF(footer.left() * sx, footer.top() * sy, footer.width() * sx, footer.height() * sy).toAlignedRect());
}

// Width and height are scaled independently, so a widget that is not 9:16 shows a stretched card.
// Keeping the proportions is up to whoever sizes it.
void WalkingShareCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Its own 360 × 640 layout, scaled to the size it was given.
    painter.scale(width() / double(logicalWidth), height() / double(logicalHeight));
    paint(painter, _walk, _language, _style, _tone);
}

// This and the following text functions choose between the Persian and the English formatter for
// the same stored figure. paintCard() takes its values from them, so other callers get the same
// wording as the card.
QString WalkingShareCard::distanceText(const WalkingSession &walk, WalkingShareLanguage language)
{
    return language == WalkingShareLanguage::persian ? WalkingSessionDisplay::distance(walk.distanceMeters)
                                                     : WalkingSessionDisplay::englishDistance(walk.distanceMeters);
}

QString WalkingShareCard::durationText(const WalkingSession &walk, WalkingShareLanguage language)
{
    return language == WalkingShareLanguage::persian ? WalkingSessionDisplay::duration(walk.activeDuration)
                                                     : WalkingSessionDisplay::englishDuration(walk.activeDuration);
}

QString WalkingShareCard::paceText(const WalkingSession &walk, WalkingShareLanguage language)
{
    return language == WalkingShareLanguage::persian ? WalkingSessionDisplay::pace(walk)
                                                     : WalkingSessionDisplay::englishPace(walk);
}

QString WalkingShareCard::stepsText(const WalkingSession &walk, WalkingShareLanguage language)
{
    return language == WalkingShareLanguage::persian ? WalkingSessionDisplay::steps(walk.steps)
                                                     : WalkingSessionDisplay::englishSteps(walk.steps);
}

QString WalkingShareCard::dateText(const WalkingSession &walk, WalkingShareLanguage language)
{
    return language == WalkingShareLanguage::persian ? WalkingSessionDisplay::dateLine(walk)
                                                     : WalkingSessionDisplay::englishDateLine(walk);
}

} // namespace vevuvi
