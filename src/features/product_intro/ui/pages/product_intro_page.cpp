/*
 * Shows the product intro as a strip of slides driven by two values: the index, which is the slide
 * being headed for, and the position, a fraction that says where the strip is now. Buttons and
 * keys move the index and animate the position after it, while a drag moves the position alone and
 * settles the index on release. Each change of position passes through setPosition(), which hands
 * every slide its progress, lays the strip out and repaints the dots. Leaving runs the caller's
 * coroutine once at a time, and a failed run may be repeated.
 */
#include "features/product_intro/ui/pages/product_intro_page.h"

#include "core/design_system/branding/vevuvi_brand_mark.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/product_intro/ui/widgets/intro_trend_geometry.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// The wished length of a slide change; animateTo() passes it through the motion policy, which may
// bring it down to zero.
constexpr auto slideMotion = 330ms;

// The copy of one slide; the description is not drawn but becomes the accessible name of the
// drawing.
struct IntroSlideData {
    const char16_t *title;
    const char16_t *body;
    const char16_t *description;
};

// The order here must match the switch in IntroVisual::paintEvent(), which picks the drawing by
// the same index. A slide count raised without a new entry would still compile and leave null
// texts in the last slot.
constexpr std::array<IntroSlideData, ProductIntroPage::slideCount> slides{{
    {u"روزت را ببین، نه فقط فهرست کارهایت را",
     u"کارها، برنامه‌ها و چیزهایی که برای امروز مهم‌اند، در یک تصویر روشن از روزت کنار هم قرار می‌گیرند.",
     u"نمایی از امروز شامل کار، عادت و برنامه روزانه"},
    {u"برنامه‌ای که با روز واقعی تو کنار می‌آید",
     u"همهٔ روزها شبیه هم نیستند. برنامه‌ات می‌تواند با زمان، انرژی و شرایط روزت منعطف‌تر باشد.",
     u"برنامه زمانی منعطف بر اساس ظرفیت روز"},
    {u"زندگی فقط کارهایی نیست که باید انجام شوند",
     u"سلامت، عادت‌ها، تمرکز، مطالعه و بخش‌های شخصی زندگی می‌توانند کنار برنامهٔ روزانه‌ات قرار بگیرند.",
     u"بخش‌های مختلف زندگی در کنار برنامه روزانه"},
    {u"به جای حدس زدن، روندت را ببین",
     u"با گذشت زمان می‌توانی تغییرات و الگوهای اطلاعاتی که ثبت کرده‌ای را واضح‌تر ببینی.",
     u"نمایی از روند و تغییرات ثبت‌شده در طول زمان"},
}};

// Replaces the colour's own alpha instead of multiplying it, so a colour that is already
// translucent does not get fainter.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Blends each channel in a straight line, alpha included: from alpha 0.55 to 1, halfway gives
// 0.775. Nothing is clamped, so t must stay within 0 to 1.
QColor mix(const QColor &a, const QColor &b, double t)
{
    const auto lerp = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

QColor containerOf(const QWidget *context)
{
    return primaryContainerColor(context);
}

// The page dots: dot i grows with its slide's visibility.
} // namespace

// Reads the page's position while painting and keeps no copy of it. The page passes itself in
// while it is still being constructed, so the constructor may only store the pointer.
class IntroPageDots final : public QWidget {
public:
    explicit IntroPageDots(const ProductIntroPage *page) : QWidget(), _page(page)
    {
        setFixedHeight(16);
        // Exactly the room the row takes: four dots of 8 with a gap of 8 each make 64, and the
        // visibilities add up to 1, which adds 18 once, 82 in all.
        setMinimumWidth(ProductIntroPage::slideCount * 16 + 18);
    }
    // Hides QWidget::update(), hence the qualified call below. The index only feeds the accessible
    // name, counted from 1; the painted widths follow the position, so this has to run on each
    // move of the strip too.
    void update(int index)
    {
        setAccessibleName(u"مرحله %1 از %2"_s.arg(StringX::persianNumber(index + 1),
                                                  StringX::persianNumber(ProductIntroPage::slideCount)));
        QWidget::update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        double total = 0;
        std::array<double, ProductIntroPage::slideCount> widths{};
        for (int i = 0; i < ProductIntroPage::slideCount; ++i) {
            // A dot is 8 wide out of view and 26 when settled. At position 0.5 the first two are
            // 17 wide each, so the total stays the same and the row does not jitter.
            widths[i] = 8 + 18 * _page->visibilityOf(i);
            total += widths[i] + 8;
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The total counts one gap per dot, the last included, so half a gap on the left keeps the
        // row centred.
        double x = (width() - total) / 2 + 4;
        for (int k = 0; k < ProductIntroPage::slideCount; ++k) {
            // Painting runs from left to right whatever the direction; in a right-to-left layout
            // the index is turned round, so the first slide's dot is the rightmost.
            const int i = rtl ? ProductIntroPage::slideCount - 1 - k : k;
            const double v = _page->visibilityOf(i);
            painter.setPen(Qt::NoPen);
            painter.setBrush(mix(withAlpha(scheme.outlineVariant, 0.55), scheme.primary, v));
            painter.drawRoundedRect(QRectF(x, (height() - 8) / 2.0, widths[i], 8), 4, 4);
            x += widths[i] + 8;
        }
    }

private:
    const ProductIntroPage *_page;
};

namespace {

// The drawing of one slide at its progress t (0 out of view, 1 settled).
class IntroVisual final : public QWidget {
public:
    explicit IntroVisual(int slide) : _slide(slide)
    {
        setFixedSize(420, 300);
        setAccessibleName(QString::fromUtf16(slides[slide].description));
    }
    void setProgress(double t)
    {
        // qFuzzyCompare() is no use when a value is 0, so both sides are moved up by 1. An
        // unchanged progress costs no repaint.
        if (qFuzzyCompare(1 + t, 1 + _t))
            return;
        _t = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // From here on the origin is the middle of the widget, and the drawings below place their
        // parts relative to it.
        painter.translate(width() / 2.0, height() / 2.0);
        switch (_slide) {
        case 0:
            paintToday(painter);
            break;
        case 1:
            paintAdaptiveDay(painter);
            break;
        case 2:
            paintLife(painter);
            break;
        default:
            paintTrend(painter);
            break;
        }
    }

private:
    // A rounded label that fades in with the progress. The 44 beyond the text leave 10 at the left
    // and 30 at the right, where the 18 wide icon sits 10 from the edge, and 4 to spare. Opacity
    // goes back to 1 because the painter is shared with whatever is drawn next.
    void pill(QPainter &painter, QPointF centre, const QString &icon, const QString &label)
    {
        const AppColorScheme &scheme = schemeOf(this);
        QFont font = painter.font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
        const QRectF box(centre.x() - (textWidth + 44) / 2, centre.y() - 17, textWidth + 44, 34);
        painter.setOpacity(_t);
        painter.setPen(QPen(withAlpha(scheme.outlineVariant, 0.7), 1));
        painter.setBrush(scheme.surface);
        painter.drawRoundedRect(box, 11, 11);
        AppIcons::paint(painter, QRectF(box.right() - 28, box.top() + 8, 18, 18), icon, scheme.primary);
        painter.setPen(scheme.onSurface);
        painter.drawText(box.adjusted(10, 0, -30, 0), Qt::AlignCenter, label);
        painter.setOpacity(1);
    }

    void paintToday(QPainter &painter)
    {
        const AppColorScheme &scheme = schemeOf(this);
        const double scale = 0.82 + 0.18 * _t;
        const double r = 66 * scale;
        painter.setPen(Qt::NoPen);
        painter.setBrush(containerOf(this));
        painter.drawEllipse(QPointF(0, 0), r, r);
        AppIcons::paint(painter, QRectF(-28 * scale, -28 * scale, 56 * scale, 56 * scale), u"today_rounded"_s,
                        scheme.primary);
        // Offsets are scaled by the progress, so the pills start on the centre and travel
        // outwards: at 0.5 this one is at (-66, -41).
        pill(painter, QPointF(-132, -82) * _t, u"check_rounded"_s, u"کار مهم"_s);
        pill(painter, QPointF(126, -48) * _t, u"repeat_rounded"_s, u"عادت"_s);
        pill(painter, QPointF(84, 92) * _t, u"event_note_rounded"_s, u"برنامه"_s);
    }

    void paintAdaptiveDay(QPainter &painter)
    {
        const AppColorScheme &scheme = schemeOf(this);
        const QRectF card(-160, -96, 320, 192);
        painter.setPen(QPen(withAlpha(scheme.outlineVariant, 0.7), 1));
        painter.setBrush(scheme.surface);
        painter.drawRoundedRect(card, 20, 20);
        struct Row {
            const char16_t *time;
            const char16_t *label;
            double intensity;
            double shift;
        };
        // The shift is each row's sideways offset at progress 0. The intensity sets how far the
        // dot leans to the primary colour and how strong the bar is, so 0.55 gives the bar an
        // alpha of 0.176.
        static constexpr std::array<Row, 3> rows{
            {{u"۰۸:۰۰", u"کار مهم", 1.0, -8}, {u"۱۳:۰۰", u"استراحت", 0.55, 12}, {u"۱۷:۰۰", u"کار سبک", 0.72, -14}}};
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        for (int i = 0; i < 3; ++i) {
            const Row &row = rows[i];
            // Rows are 38 high and 54 apart: they start at -76, -22 and 32, and the last ends at
            // 70, inside the card's bottom at 96.
            const double y = card.top() + 20 + i * 54;
            // The rows slide into line as the slide settles: the first is 8 to the left at
            // progress 0, 4 at 0.5 and in place at 1.
            const double dx = row.shift * (1 - _t);
            painter.setOpacity(0.35 + 0.65 * _t);
            // The time in its left-to-right column at the left, then the dot and the bar.
            painter.setPen(mutedColor(this));
            // AlignAbsolute keeps left meaning left; without it Qt mirrors the alignment in a
            // right-to-left layout and the time would move towards the dot.
            painter.drawText(QRectF(card.left() + 14 + dx, y, 52, 38),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, QString::fromUtf16(row.time));
            painter.setPen(Qt::NoPen);
            painter.setBrush(mix(containerOf(this), scheme.primary, row.intensity));
            painter.drawEllipse(QPointF(card.left() + 76 + dx, y + 19), 5, 5);
            // Starts 90 from the card's left edge, past the time and the dot, and ends 14 short of
            // the right edge once the shift is gone.
            const QRectF bar(card.left() + 90 + dx, y, card.width() - 104, 38);
            painter.setBrush(withAlpha(scheme.primary, 0.32 * row.intensity));
            painter.drawRoundedRect(bar, 12, 12);
            painter.setPen(scheme.onSurface);
            painter.drawText(bar.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute,
                             QString::fromUtf16(row.label));
        }
        painter.setOpacity(1);
    }

    // A round icon with its caption, faded by the progress. The caption box starts 3 below the
    // circle of radius 27 and is 80 wide, centred on it.
    void node(QPainter &painter, QPointF centre, const QString &icon, const QString &label)
    {
        const AppColorScheme &scheme = schemeOf(this);
        painter.setOpacity(_t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(containerOf(this));
        painter.drawEllipse(centre, 27, 27);
        AppIcons::paint(painter, QRectF(centre.x() - 12, centre.y() - 12, 24, 24), icon, scheme.primary);
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(scheme.onSurface);
        painter.drawText(QRectF(centre.x() - 40, centre.y() + 30, 80, 20), Qt::AlignCenter, label);
        painter.setOpacity(1);
    }

    void mark(QPainter &painter, QPointF centre, double size)
    {
        // The logo mark as the sign-in header draws it, rendered once at its largest size here.
        if (_mark.isNull() && !_markTried) {
            // Set before rendering, so a render that yields a null image is not tried again on
            // every paint; the letter below stands in for it from then on.
            _markTried = true;
            _mark = VevuviBrandMark(92).renderedImage(devicePixelRatioF());
        }
        // The corner radius is 22% of the size, so the shape stays the same while the mark grows.
        // The clip is undone by restore(), otherwise it would cut off everything painted after the
        // mark.
        QPainterPath clip;
        const QRectF box(centre.x() - size / 2, centre.y() - size / 2, size, size);
        clip.addRoundedRect(box, 0.22 * size, 0.22 * size);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(clip);
        if (!_mark.isNull()) {
            painter.drawImage(box, _mark);
        } else {
            painter.fillPath(clip, containerOf(this));
            painter.setPen(schemeOf(this).primary);
            painter.drawText(box, Qt::AlignCenter, VevuviBrandMark::fallbackLetter());
        }
        painter.restore();
    }

    void paintLife(QPainter &painter)
    {
        // The logo grows from about 81 to 92 and is painted first, so the nodes leaving the centre
        // pass over it.
        mark(painter, QPointF(0, 0), 92 * (0.88 + 0.12 * _t));
        node(painter, QPointF(-124, -72) * _t, u"water_drop_rounded"_s, u"آب"_s);
        node(painter, QPointF(126, -74) * _t, u"menu_book_rounded"_s, u"مطالعه"_s);
        node(painter, QPointF(-126, 76) * _t, u"favorite_border_rounded"_s, u"سلامت"_s);
        node(painter, QPointF(124, 78) * _t, u"center_focus_strong_rounded"_s, u"تمرکز"_s);
    }

    void paintTrend(QPainter &painter)
    {
        const AppColorScheme &scheme = schemeOf(this);
        const QRectF card(-165, -107, 330, 214);
        painter.setPen(QPen(withAlpha(scheme.outlineVariant, 0.7), 1));
        painter.setBrush(scheme.surface);
        painter.drawRoundedRect(card, 20, 20);
        painter.save();
        // The trend geometry is given only the card's size, so its points are taken from the
        // card's top left corner. The matching restore() brings the centred origin back for the
        // logo mark.
        painter.translate(card.topLeft());
        const IntroTrendGeometry g = introTrendGeometry(card.size(), _t);
        painter.setPen(QPen(withAlpha(scheme.outlineVariant, 0.62), 1));
        for (const double y : g.gridLines)
            painter.drawLine(QPointF(24, y), QPointF(card.width() - 24, y));
        // The area is skipped while the geometry has none to fill; the line and the dots are drawn
        // from whatever it returns.
        if (!g.area.isEmpty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(containerOf(this), 0.28));
            painter.drawPolygon(g.area);
        }
        painter.setPen(QPen(scheme.primary, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(g.line));
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primary);
        for (const QPointF &dot : g.dots)
            painter.drawEllipse(dot, 4.2, 4.2);
        painter.restore();
        painter.setOpacity(_t);
        // Settled, the mark is 42 high, so taking off half of that and 28 more leaves its lower
        // edge 28 above the card's bottom.
        mark(painter, QPointF(0, card.bottom() - 28 - 21), 42 * (0.82 + 0.18 * _t));
        painter.setOpacity(1);
    }

    int _slide;
    // The last progress that was painted; it starts at 0, where most parts are invisible or
    // gathered at the centre.
    double _t = 0;
    QImage _mark;
    bool _markTried = false;
};

// One slide: the drawing and the copy, side by side when wide, else stacked.
class IntroSlide final : public QWidget {
public:
    explicit IntroSlide(int index) : _visual(new IntroVisual(index)), _copy(new QWidget)
    {
        auto *copy = new QVBoxLayout(_copy);
        copy->setContentsMargins(0, 0, 0, 0);
        copy->setSpacing(12);
        _title = new AppText(QString::fromUtf16(slides[index].title), TypeRole::headlineSmall);
        _body = new AppText(QString::fromUtf16(slides[index].body), TypeRole::bodyLarge);
        _body->setMuted(true);
        copy->addWidget(_title);
        copy->addWidget(_body);
        copy->addStretch(1);
        _copy->setLayoutDirection(Qt::RightToLeft);
        _visual->setParent(this);
        _copy->setParent(this);
        // Only the copy gets an opacity effect; the drawing is handed the progress and does its
        // own fading.
        _opacity = new QGraphicsOpacityEffect(_copy);
        _copy->setGraphicsEffect(_opacity);
    }
    void setWide(bool wide)
    {
        if (_wide == wide)
            return;
        _wide = wide;
        const Qt::Alignment align = wide ? Qt::AlignRight : Qt::AlignHCenter;
        _title->setAlignment(align);
        _body->setAlignment(align);
        place();
    }
    // Takes the eased progress from the page. The copy is placed again each time because its
    // sideways shift depends on it.
    void setProgress(double t)
    {
        _t = t;
        _visual->setProgress(t);
        _opacity->setOpacity(t);
        place();
    }
    IntroVisual *visual() const { return _visual; }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // Lays both parts out by hand, as the slide has no layout of its own. The copy starts 22 to
    // the right at progress 0, is 11 off at 0.5 and in place at 1.
    void place()
    {
        const double shift = (1 - _t) * 22;
        // Leaves 16 free on both sides and stops at 1120: a slide 1200 wide gets 1120 of content
        // starting at 40.
        const int content = std::min(width() - 32, 1120);
        const int left = (width() - content) / 2;
        if (_wide) {
            // What remains beside the 420 wide drawing and a gap of 72, but at least 200: content
            // of 1120 leaves 628.
            const int copyWidth = std::max(200, content - 420 - 72);
            const int copyHeight = _copy->layout()->heightForWidth(copyWidth);
            // The taller part sets the block's height and the other is centred against it: copy
            // 200 high starts 50 below the top of the 300 block. The block's top never goes
            // negative, so copy that is too tall overflows at the bottom.
            const int top = std::max(0, (height() - std::max(300, copyHeight)) / 2);
            _visual->move(left, top + (std::max(300, copyHeight) - 300) / 2);
            _copy->setGeometry(int(left + 420 + 72 + shift), top + (std::max(300, copyHeight) - copyHeight) / 2,
                               copyWidth, copyHeight);
        } else {
            // Stacked copy is capped at 560 to keep its lines short, and its height is asked of
            // the layout for that very width.
            const int copyWidth = std::min(content, 560);
            const int copyHeight = _copy->layout()->heightForWidth(copyWidth);
            const double scale = std::min(1.0, std::max(0.4, double(content) / 420));
            _visual->setFixedSize(int(420 * scale), int(300 * scale));
            const int total = _visual->height() + 20 + copyHeight;
            const int top = std::max(0, (height() - total) / 2);
            _visual->move((width() - _visual->width()) / 2, top);
            _copy->setGeometry(int((width() - copyWidth) / 2 + shift), top + _visual->height() + 20, copyWidth,
                               copyHeight);
        }
    }

    IntroVisual *_visual;
    QWidget *_copy;
    AppText *_title;
    AppText *_body;
    QGraphicsOpacityEffect *_opacity;
    bool _wide = false;
    double _t = 0;
};

} // namespace

ProductIntroPage::ProductIntroPage(Finish finish, QWidget *parent)
    : QWidget(parent),
      _finish(std::move(finish)),
      _strip(new QWidget),
      _dots(new IntroPageDots(this)),
      _next(new PrimaryButton(u"بعدی"_s)),
      _skip(new AppTextButton(u"رد کردن"_s)),
      _hint(new QWidget),
      _animation(new QVariantAnimation(this))
{
    setObjectName(u"productIntroPage"_s);
    // Covers the window, as the sign-in page it stands before does.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Key handling depends on this: showEvent() takes the focus so that the arrow keys and Enter
    // work without a click.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(u"product-intro-keyboard"_s);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(20, 12, 20, 0);
    top->setSpacing(10);
    top->addWidget(new VevuviBrandMark(34));
    auto *name = new AppText(u"تارنل"_s, TypeRole::titleLarge);
    name->setWordWrap(false);
    top->addWidget(name);
    top->addStretch(1);
    _skip->setObjectName(u"productIntroSkip"_s);
    // The constructor's parameter finish hides the method of that name, so the call has to go
    // through this.
    _skip->setAction([this] { this->finish(); });
    _skipOpacity = new QGraphicsOpacityEffect(_skip);
    _skipOpacity->setOpacity(1);
    _skip->setGraphicsEffect(_skipOpacity);
    _skipFade = new QVariantAnimation(this);
    connect(_skipFade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { _skipOpacity->setOpacity(value.toDouble()); });
    // The button stays visible while it fades out and is hidden only here. The flag is read at the
    // end of the fade, so it reflects the latest wish.
    connect(_skipFade, &QVariantAnimation::finished, this, [this] { _skip->setVisible(_skipShown); });
    top->addWidget(_skip);

    // The slides are children of the strip without a layout; placeSlides() alone decides where
    // they are and whether they show.
    for (int i = 0; i < slideCount; ++i) {
        auto *slide = new IntroSlide(i);
        slide->setParent(_strip);
        _slides << slide;
    }

    auto *footer = new QWidget;
    footer->setMaximumWidth(560);
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(0, 8, 0, 0);
    footerColumn->setSpacing(12);
    footerColumn->addWidget(_dots);
    _next->setObjectName(u"productIntroNext"_s);
    _next->setAction([this] { next(); });
    footerColumn->addWidget(_next);
    auto *hintRow = new QHBoxLayout(_hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(4);
    hintRow->addStretch(1);
    auto *hintText = new AppText(u"یا صفحه را بکش"_s, TypeRole::bodySmall);
    hintText->setMuted(true);
    hintText->setWordWrap(false);
    hintRow->addWidget(hintText);
    auto *chevron = new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 18);
    chevron->setColor(mutedColor(this));
    hintRow->addWidget(chevron);
    hintRow->addStretch(1);
    footerColumn->addWidget(_hint);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(_strip, 1);
    auto *footerRow = new QHBoxLayout;
    // updateLayoutClass() finds the row by this name to set its margins, so the two must be
    // changed together.
    footerRow->setObjectName(u"productIntroFooter"_s);
    footerRow->addWidget(footer);
    column->addLayout(footerRow);

    _animation->setEasingCurve(AppMotionCurves::emphasizedDecelerate());
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setPosition(value.toDouble()); });
    // Forced, because setPosition() drops steps under 0.001 and the strip could otherwise stop
    // just short of the slide.
    connect(_animation, &QVariantAnimation::finished, this,
            [this] { setPosition(_animation->endValue().toDouble(), true); });
    // Forced as well, so that the slides and dots get their first values even when the position is
    // already 0. refresh() is not needed yet: the labels set above suit the first slide.
    setPosition(0, true);
}

ProductIntroPage::~ProductIntroPage() = default;

// 1 for the slide at rest, falling to 0 one slide away: at position 1.25 slide 1 has 0.75, slide 2
// has 0.25 and the others 0.
double ProductIntroPage::visibilityOf(int slide) const
{
    return std::clamp(1.0 - std::abs(_position - slide), 0.0, 1.0);
}

// Works from the index, not the position, so a second press during the motion goes on from the
// slide being headed for. On the last slide it finishes the intro instead.
void ProductIntroPage::next()
{
    if (_index >= slideCount - 1) {
        finish();
        return;
    }
    animateTo(_index + 1);
}

void ProductIntroPage::previous()
{
    if (_index > 0)
        animateTo(_index - 1);
}

void ProductIntroPage::finish()
{
    // The guard matters although the buttons are disabled meanwhile, since Enter reaches this
    // through next() without asking them.
    if (_finishing || _done)
        return;
    _finishing = true;
    refresh();
    spawnReported(runFinish());
}

QCoro::Task<void> ProductIntroPage::runFinish()
{
    // The page may be destroyed while the task is awaited, so it is watched from here and no
    // member is touched afterwards until the check.
    QPointer<ProductIntroPage> self(this);
    // A copy in the coroutine's own frame, so the callable outlives a page that goes away in the
    // middle of it.
    const Finish finish = _finish;
    bool finished = true;
    if (finish) {
        try {
            QCoro::Task<void> task = finish();
            co_await std::move(task);
        } catch (...) {
            // Covers both a throw from the call itself and one from the awaited task. The error
            // ends here and only leaves the intro open for another try.
            finished = false;
        }
    }
    if (!self)
        co_return;
    // A finished intro is on its way out: a later press must not start it again. A failed one
    // can be tried once more.
    _finishing = false;
    _done = finished;
    refresh();
}

void ProductIntroPage::jumpTo(int slide)
{
    // stop() does not emit finished(), so the interrupted motion cannot force its old end value
    // over the new slide.
    _animation->stop();
    _index = std::clamp(slide, 0, slideCount - 1);
    refresh();
    setPosition(_index, true);
}

void ProductIntroPage::animateTo(int slide)
{
    slide = std::clamp(slide, 0, slideCount - 1);
    // The index moves ahead of the strip, so labels and buttons already match the target while the
    // slides are still on their way.
    _index = slide;
    refresh();
    _animation->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, slideMotion);
    if (duration.count() == 0) {
        setPosition(slide, true);
        return;
    }
    // Starts from where the strip is now, which may be between two slides after a drag or an
    // interrupted motion, so nothing jumps.
    _animation->setStartValue(_position);
    _animation->setEndValue(double(slide));
    _animation->setDuration(int(duration.count()));
    _animation->start();
}

// The single way to move the strip. Steps under 0.001 are ignored unless forced.
void ProductIntroPage::setPosition(double position, bool force)
{
    if (!force && std::abs(position - _position) < 0.001)
        return;
    _position = position;
    const bool reduce = AppMotionPolicy::reduceMotion(this);
    for (int i = 0; i < _slides.size(); ++i) {
        const double v = visibilityOf(i);
        // With reduced motion each slide gets its full progress, so nothing fades or grows and
        // only the placement changes.
        static_cast<IntroSlide *>(_slides[i])
            ->setProgress(reduce ? 1.0 : AppMotionCurves::easeOutCubic().valueForProgress(v));
    }
    placeSlides();
    _dots->update(_index);
}

void ProductIntroPage::placeSlides()
{
    const int w = _strip->width();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < _slides.size(); ++i) {
        // In a right-to-left layout later slides wait on the left: with a width of 800 and
        // position 0.25, slide 0 is at 200 and slide 1 at -600.
        const double offset = (i - _position) * w * (rtl ? -1 : 1);
        _slides[i]->setGeometry(int(std::lround(offset)), 0, w, _strip->height());
        // At rest one slide is visible, between two slides both are; one that is a whole width
        // away is hidden.
        _slides[i]->setVisible(std::abs(i - _position) < 1.0);
    }
}

// Brings the controls in line with the index and the finishing state, so it must run after any
// change to them. It leaves the position alone.
void ProductIntroPage::refresh()
{
    const bool last = _index == slideCount - 1;
    _next->setLabel(last ? u"شروع"_s : u"بعدی"_s);
    _next->setLoading(_finishing);
    _next->setEnabled(!_finishing && !_done);
    _skip->setEnabled(!_finishing && !_done && !last);
    fadeSkip(!last);
    _hint->setVisible(!last);
    _dots->update(_index);
}

void ProductIntroPage::fadeSkip(bool shown)
{
    if (shown == _skipShown)
        return;
    _skipShown = shown;
    _skipFade->stop();
    const auto duration = AppMotionPolicy::effectiveDuration(this, 150ms);
    // Shown before the fade starts, as the finished handler would otherwise reveal it only at the
    // end.
    if (shown)
        _skip->show();
    if (duration.count() == 0) {
        _skipOpacity->setOpacity(shown ? 1 : 0);
        _skip->setVisible(shown);
        return;
    }
    // Starts at the present opacity, so a fade turned round halfway goes back from there without a
    // jump.
    _skipFade->setStartValue(_skipOpacity->opacity());
    _skipFade->setEndValue(shown ? 1.0 : 0.0);
    _skipFade->setDuration(int(duration.count()));
    _skipFade->start();
}

void ProductIntroPage::updateLayoutClass()
{
    const AppWindowClass c = AppBreakpoints::of(this);
    // Both conditions must hold: a window of a wide class still gets stacked slides below 980.
    const bool wide =
        (c == AppWindowClass::expanded || c == AppWindowClass::wide) && AppBreakpoints::windowWidth(this) >= 980;
    _wide = wide;
    for (QWidget *slide : _slides)
        static_cast<IntroSlide *>(slide)->setWide(wide);
    const int margin = width() < 560 ? 16 : 24;
    if (QLayout *footer = findChild<QHBoxLayout *>(u"productIntroFooter"_s))
        footer->setContentsMargins(margin, 0, margin, margin);
}

void ProductIntroPage::paintEvent(QPaintEvent *)
{
    // The ambient background: a diagonal wash from the top right and two soft discs.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    QLinearGradient wash(QPointF(width(), 0), QPointF(0, height()));
    wash.setColorAt(0, scheme.surface);
    wash.setColorAt(0.55, scheme.surfaceContainerLow.value_or(scheme.surface));
    wash.setColorAt(1, withAlpha(containerOf(this), 0.16));
    // The opaque surface goes first because the wash ends at an alpha of 0.16 and would let
    // whatever lies behind shine through.
    painter.fillRect(rect(), scheme.surface);
    painter.fillRect(rect(), wash);
    const double r = std::max(width(), height()) * 0.32;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(scheme.primary, 0.055));
    painter.drawEllipse(QPointF(width() - r * 0.35, r * 0.2), r, r);
    painter.setBrush(withAlpha(scheme.secondary, 0.05));
    painter.drawEllipse(QPointF(r * 0.3, height() - r * 0.25), r, r);
}

// Enter goes forward and Escape back. The arrows follow the layout: in right-to-left Left goes
// forward, except that Alt with Left always means back. Other keys go on to the base class.
void ProductIntroPage::keyPressEvent(QKeyEvent *event)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        next();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        previous();
        return;
    case Qt::Key_Left:
        if (event->modifiers() & Qt::AltModifier)
            previous();
        else if (rtl)
            next();
        else
            previous();
        return;
    case Qt::Key_Right:
        if (rtl)
            previous();
        else
            next();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ProductIntroPage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        previous();
        return;
    }
    // Only a press on the strip starts a drag. The running motion is stopped first, otherwise it
    // would pull the position away from the pointer; the release then always animates to a slide,
    // so the strip is not left in between.
    if (event->button() == Qt::LeftButton && _strip->geometry().contains(event->position().toPoint())) {
        _animation->stop();
        _dragStart = event->position();
        _dragFrom = _position;
        return;
    }
    QWidget::mousePressEvent(event);
}

void ProductIntroPage::mouseMoveEvent(QMouseEvent *event)
{
    if (!_dragStart || _strip->width() <= 0)
        return QWidget::mouseMoveEvent(event);
    const double dx = event->position().x() - _dragStart->x();
    // A drag across the full width is one slide. In right-to-left, dragging right goes forward:
    // 200 over a width of 800 adds 0.25. The clamp stops the strip at the first and last slide.
    const double slides = dx / _strip->width() * (layoutDirection() == Qt::RightToLeft ? 1 : -1);
    setPosition(std::clamp(_dragFrom + slides, 0.0, double(slideCount - 1)));
}

void ProductIntroPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_dragStart)
        return QWidget::mouseReleaseEvent(event);
    _dragStart.reset();
    const double moved = _position - _dragFrom;
    // A drag of up to 0.2 returns to the nearest slide of where it began; a longer one goes on to
    // the next slide in its direction. From 1, a release at 1.1 goes back to 1 and one at 1.3 goes
    // to 2.
    int target = int(std::lround(_dragFrom));
    if (moved > 0.2)
        target = int(std::ceil(_position));
    else if (moved < -0.2)
        target = int(std::floor(_position));
    animateTo(target);
}

void ProductIntroPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window's width is asked for again here, since the page may have been laid out before it
    // stood in its window.
    updateLayoutClass();
    placeSlides();
    setFocus(Qt::OtherFocusReason);
}

void ProductIntroPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayoutClass();
    placeSlides();
}

bool ProductIntroPage::event(QEvent *event)
{
    // The strip can change size while the page does not, for instance when the hint is hidden on
    // the last slide. The call is queued so that it runs after the layout has handled the event,
    // and it is dropped if the page is destroyed first.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::LayoutDirectionChange)
        QMetaObject::invokeMethod(
            this, [this] { placeSlides(); }, Qt::QueuedConnection);
    return QWidget::event(event);
}

} // namespace vevuvi
