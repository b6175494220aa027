/*
 * Supplies the shared look of the education screens: width-based spacing, themed cards and tiles,
 * navigation controls, the scrolling page frame and Persian number texts. Navigation runs one way:
 * a button click calls the owner's callback, and the owner marks the current page through
 * setDestination, which does not call back. EducationContentFrame takes the window width and turns
 * it into padding by way of EducationDesignTokens. Widgets that paint themselves look their theme
 * colours up while painting, whereas EducationGlassCard stores its colours and refreshes them on
 * palette or style changes. EducationGlidingBars keeps state between page builds, so a rebuilt
 * progress bar can continue from where its predecessor stood.
 */
#include "features/education/ui/education_look.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/motion/app_animated_bar.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/didero_zedu_palette.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

QColor softAccent(const QWidget *context)
{
    return withOpacity(DideroZeduPalette::of(context).primaryContainer, 0.9);
}

QColor accent(const QWidget *context)
{
    return DideroZeduPalette::of(context).primary;
}

// Paints the rounded panel behind both navigation controls: shadow first, then the fill, then the
// outline, so that each covers the one before.
void paintPanel(QWidget *widget, double radius)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(widget);
    // The bottom inset is one pixel larger than the others to leave room for the shadow. Shifted
    // down by 1.5, the shadow ends 1 pixel above the widget's lower edge instead of being clipped.
    const QRectF box = QRectF(widget->rect()).adjusted(1.5, 1.5, -1.5, -2.5);
    QPainterPath shadow;
    shadow.addRoundedRect(box.translated(0, 1.5), radius, radius);
    painter.fillPath(shadow, withOpacity(scheme.shadow, 0.06));
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, withOpacity(scheme.surfaceContainerLow.value_or(scheme.surface), 0.92));
    painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.7), 1));
    painter.drawPath(shape);
}

} // namespace

// Expects the viewport width, not the window width. A 1024 window leaves a viewport of 1024 - 232
// = 792 and so gets 22 at each side; the 30 of the widest step needs a window of at least 1256.
EducationPagePadding EducationDesignTokens::pagePadding(double width)
{
    const double side = width < 600 ? 16 : width < 1024 ? 22 : 30;
    return {side, 8, side, 32};
}

// The panel is taken off only from the desktop width on, so the result drops at that point: a 1023
// window gives 1023, a 1024 window gives 792.
double EducationDesignTokens::viewportWidth(double windowWidth)
{
    const double w = isDesktop(windowWidth) ? windowWidth - navigationPanelWidth : windowWidth;
    return std::max(0.0, w);
}

// Mirrors the padding that EducationContentFrame applies, so both must keep using pagePadding on
// the viewport width. A 1440 window gives 1208 - 60 = 1148; the 1180 cap is reached at a window of
// 1472.
double EducationDesignTokens::contentWidth(double windowWidth)
{
    const double viewport = viewportWidth(windowWidth);
    const EducationPagePadding padding = pagePadding(viewport);
    return std::clamp(viewport - padding.left - padding.right, 0.0, maxContentWidth);
}

EducationGlassCard::EducationGlassCard(QWidget *child, QMargins padding, bool emphasized, std::function<void()> onTap,
                                       std::optional<QString> label, QWidget *parent)
    : AppCard(child, parent), _emphasized(emphasized)
{
    setRadius(16);
    setPadding(padding);
    setMargin(QMargins());
    // The tap action is set only when there is one, since an empty function must not make the card
    // pressable.
    if (onTap)
        setOnTap(std::move(onTap));
    if (label)
        setSemanticsLabel(label);
    // Comes last because it reads _emphasized and the theme to set the card's first colours; later
    // calls come from setEmphasized and changeEvent.
    refreshLook();
}

void EducationGlassCard::setEmphasized(bool emphasized)
{
    if (_emphasized == emphasized)
        return;
    _emphasized = emphasized;
    refreshLook();
}

// The card's colours are stored values computed from the scheme, so a theme change has to compute
// them again; a mere repaint would keep the old ones.
void EducationGlassCard::changeEvent(QEvent *event)
{
    AppCard::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refreshLook();
}

// Chooses the background and border for the current emphasis. Both branches set both colours, so
// switching back and forth leaves nothing behind from the other look.
void EducationGlassCard::refreshLook()
{
    const AppColorScheme &scheme = schemeOf(this);
    if (_emphasized) {
        const QColor tint = scheme.primaryContainer.value_or(scheme.primary);
        const QColor base = scheme.surfaceContainerLow.value_or(scheme.surface);
        // Mixes 68% of the base with 32% of the tint, channel by channel: a base of 200 and a tint
        // of 100 give 136 + 32 = 168. The colour is built from red, green and blue alone, so the
        // mix is opaque whatever the alpha of its two sources.
        const auto mix = [](double a, double b) { return static_cast<int>(std::lround(a * 0.68 + b * 0.32)); };
        setBackgroundColor(
            QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue())));
        setBorderColor(withOpacity(scheme.primary, 0.20));
    } else {
        setBackgroundColor(scheme.surfaceContainerLow.value_or(scheme.surface));
        setBorderColor(scheme.outlineVariant);
    }
}

EducationAnimatedReveal::EducationAnimatedReveal(const QString &place, QWidget *child, std::chrono::milliseconds delay,
                                                 QWidget *parent)
    : AppFirstVisibleReveal(u"education:"_s + place, child, Options{.delay = delay}, parent)
{
}

// The layout makes the child a child widget of this one and lets it fill the whole area, with no
// margins.
EducationAmbientBackground::EducationAmbientBackground(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    setObjectName(u"educationAmbientBackground"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

QColor EducationAmbientBackground::colour() const
{
    return AppTheme::of(this).background;
}

void EducationAmbientBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour());
}

// colour() is read on each paint, so a theme change needs only a repaint.
void EducationAmbientBackground::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

EducationFlowRow::EducationFlowRow(int spacing, QWidget *parent) : WrappingRow(spacing, parent)
{
    setPackedAtStart(true);
}

// The tile is always a fixed square of `edge`; the tint affects the fill alone, and the icon is
// painted in the full colour.
EducationIconTile::EducationIconTile(QString icon, QColor colour, int edge, double tint, double radius, QWidget *parent)
    : QWidget(parent), _icon(std::move(icon)), _colour(colour), _edge(edge), _tint(tint), _radius(radius)
{
    setFixedSize(edge, edge);
}

void EducationIconTile::setColour(QColor colour)
{
    _colour = colour;
    update();
}

void EducationIconTile::setBorderOpacity(double opacity)
{
    _border = opacity;
    update();
}

void EducationIconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), _radius, _radius);
    painter.fillPath(shape, withOpacity(_colour, _tint));
    if (_border > 0) {
        QPainterPath outline;
        // The half-pixel inset puts the centre of the one-pixel pen inside the tile; on the bare
        // edge, half of the line would be cut off.
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
        painter.strokePath(outline, QPen(withOpacity(_colour, _border), 1));
    }
    // The icon takes 55% of the edge and is centred: an edge of 40 gives an icon of 22 with 9 on
    // each side.
    const double icon = _edge * 0.55;
    AppIcons::paint(painter, QRectF((_edge - icon) / 2, (_edge - icon) / 2, icon, icon), _icon, _colour);
}

// The base card is given a fresh empty widget, which child() then returns so that the column can
// be laid out inside it. The card has no tap action.
EducationEmptyState::EducationEmptyState(const QString &icon, const QString &title, const QString &message,
                                         QWidget *parent)
    : EducationGlassCard(new QWidget, QMargins(20, 24, 20, 24), false, {}, std::nullopt, parent),
      _title(title),
      _message(message)
{
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The icon in the accent colour on a circle of the soft accent.
    struct Circle final : QWidget {
        QString icon;
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            // Both accent colours are looked up here, not stored in the circle, so each repaint
            // uses the current theme.
            p.setBrush(softAccent(this));
            p.drawEllipse(QRectF(rect()));
            // An icon of 26 placed at 15 is centred in the circle's fixed size: 15 + 26 + 15 = 56.
            AppIcons::paint(p, QRectF(15, 15, 26, 26), icon, accent(this));
        }
    };
    auto *dot = new Circle;
    dot->icon = icon;
    dot->setFixedSize(56, 56);
    row->addStretch();
    row->addWidget(dot);
    row->addStretch();
    column->addWidget(holder);
    AppText *heading = education_ui::text(title, TypeRole::titleMedium, true);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    AppText *body = education_ui::text(message, TypeRole::bodyMedium, false, true);
    body->setAlignment(Qt::AlignHCenter);
    // Limits the line length of the message; the centre alignment given to the layout keeps the
    // narrower text in the middle of a wide card.
    body->setMaximumWidth(430);
    column->addWidget(body, 0, Qt::AlignHCenter);
}

// Builds two identical cards, each with two pill-shaped bars standing in for a heading and a line
// of text. Nothing in them is animated.
EducationLoadingState::EducationLoadingState(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QString());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    struct Lines final : QWidget {
        Lines() { setFixedHeight(52); }
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const AppColorScheme &scheme = schemeOf(this);
            const QColor fill = scheme.surfaceContainerHighest.value_or(scheme.surface);
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            const double w = width();
            // Draws one bar at height y, `share` of the width long, starting from the reading
            // side. At a width of 300 a share of 0.42 is 126 long, so it starts at 0 left to right
            // and at 174 right to left.
            const auto bar = [&](double y, double h, double share) {
                const double len = w * share;
                QPainterPath path;
                path.addRoundedRect(QRectF(rtl ? w - len : 0, y, len, h), h / 2, h / 2);
                p.fillPath(path, fill);
            };
            bar(4, 18, 0.42);
            bar(34, 12, 0.80);
        }
    };
    for (int i = 0; i < 2; ++i)
        column->addWidget(new EducationGlassCard(new Lines, QMargins(18, 18, 18, 18)));
}

// The values are matched to EducationDestinationLook by position: label, selected icon, plain
// icon, then the header's title, subtitle and icon. Reordering the struct's fields would swap
// texts and icons here without a compile error, as they are all strings.
EducationDestinationLook educationDestinationLook(EducationDestination destination)
{
    switch (destination) {
    case EducationDestination::home:
        return {u"خانه"_s,
                u"dashboard_rounded"_s,
                u"grid_view_rounded"_s,
                u"تحصیل"_s,
                u"امروز فقط چیزی را ببین که واقعاً لازم داری."_s,
                u"school_rounded"_s};
    case EducationDestination::courses:
        return {u"درس‌ها"_s,
                u"book_rounded"_s,
                u"menu_book_outlined"_s,
                u"درس‌ها"_s,
                u"همه چیز هر درس، در همان درس می‌ماند."_s,
                u"book_rounded"_s};
    case EducationDestination::progress:
        return {u"پیشرفت"_s,
                u"insights_rounded"_s,
                u"insights_outlined"_s,
                u"پیشرفت"_s,
                u"پیشرفت را ساده و قابل فهم دنبال کن."_s,
                u"insights_rounded"_s};
    }
    // Reached only for a value outside the three destinations; the look then has empty strings
    // throughout.
    return {};
}

// The checked state drives the look: toggled sets the target of _selection, and each value it
// passes through repaints the button.
EducationNavigationButton::EducationNavigationButton(EducationDestination destination, bool compact, QWidget *parent)
    : QAbstractButton(parent), _destination(destination), _compact(compact)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // paintEvent draws the label from the destination's look, so this text serves the accessible
    // name rather than the drawing.
    setText(educationDestinationLook(destination).label);
    setAccessibleName(text());
    setMinimumHeight(compact ? 44 : 46);
    // The compact bar's item glides between the looks; the panel's tile changes at once.
    _selection = new AppAnimatedDouble(0.0, compact ? std::chrono::milliseconds(200) : std::chrono::milliseconds(0),
                                       AppMotionCurves::easeOutCubic(), this);
    // QWidget::update has several overloads; qOverload<>() picks the one without arguments.
    connect(_selection, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        _selection->setTarget(on ? 1.0 : 0.0);
        // A bar not on screen yet shows its selection as it is.
        if (!isVisible())
            _selection->controller()->jumpToEnd();
    });
}

double EducationNavigationButton::selection() const
{
    return _selection->value();
}

QSize EducationNavigationButton::sizeHint() const
{
    return QSize(_compact ? 90 : 196, _compact ? 44 : 46);
}

// Draws background, icon and label from one progress value t, 0 for unselected and 1 for selected,
// so that they change together. The font weight alone follows the checked state and switches at
// once.
void EducationNavigationButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    const bool selected = isChecked();
    // Keeps t usable as an opacity and a mixing ratio even if the animated value should leave 0 to
    // 1.
    const double t = std::clamp(_selection->value(), 0.0, 1.0);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (t > 0.0) {
        QPainterPath shape;
        shape.addRoundedRect(box, 12, 12);
        QColor fill = softAccent(this);
        fill.setAlphaF(fill.alphaF() * t);
        painter.fillPath(shape, fill);
    }
    const EducationDestinationLook look = educationDestinationLook(_destination);
    const QColor iconColour = lerpColor(mutedColor(this), accent(this), t);
    const QColor labelColour = lerpColor(mutedColor(this), scheme.onSurface, t);
    QFont font = AppTextStyles::role(this, TypeRole::labelLarge).toFont();
    font.setWeight(selected ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double icon = 22;
    const double gap = 8;
    double labelWidth = metrics.horizontalAdvance(look.label);
    double start;
    if (_compact) {
        // Leaves room for the icon, the gap and 12 of spare space. In a button 120 wide the box is
        // 116, so the label gets at most 116 - 22 - 8 - 12 = 74 and is elided beyond that.
        labelWidth = std::min(labelWidth, box.width() - icon - gap - 12);
        const double total = icon + gap + labelWidth;
        // Centres icon, gap and label as one group. With a button of 120 and a label of 40 the
        // group is 70 wide and starts at 60 - 35 = 25.
        start = box.center().x() - total / 2;
    } else {
        start = 14;
    }
    const double y = box.center().y();
    // `start` is the distance from the reading side, so right to left mirrors it. In the same
    // example the icon sits at 120 - 25 - 22 = 73 and the label at 73 - 8 - 40 = 25; left to right
    // they sit at 25 and 55.
    const double iconX = rtl ? width() - start - icon : start;
    // The outlined icon fades out as the filled one fades in.
    const QRectF iconBox(iconX, y - icon / 2, icon, icon);
    if (t < 1.0) {
        painter.setOpacity(1.0 - t);
        AppIcons::paint(painter, iconBox, look.icon, iconColour);
    }
    if (t > 0.0) {
        painter.setOpacity(t);
        AppIcons::paint(painter, iconBox, look.selectedIcon, iconColour);
    }
    // The painter's opacity applies to everything drawn after it, so it must be restored or the
    // label would fade along with the filled icon.
    painter.setOpacity(1.0);
    const double labelX = rtl ? iconX - gap - labelWidth : iconX + icon + gap;
    painter.setPen(labelColour);
    // The half pixel of slack keeps a label that just fits from being elided through rounding.
    const QString shown = metrics.elidedText(look.label, Qt::ElideRight, labelWidth + 0.5);
    painter.drawText(QRectF(labelX, box.top(), labelWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeading,
                     shown);
}

// Builds the header, one button per destination and the footer, then marks the current
// destination. The buttons are not on screen yet at that point, so the selection shows without a
// glide.
EducationDesktopNavigation::EducationDesktopNavigation(EducationDestination destination,
                                                       EducationDestinationAction onSelected, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"educationDesktopNavigation"_s);
    setFixedWidth(static_cast<int>(EducationDesignTokens::navigationPanelWidth));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 18, 14, 18);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new EducationIconTile(u"school_rounded"_s, accent(this), 40, 0.14, 12));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(education_ui::text(u"تحصیل"_s, TypeRole::titleMedium, true));
    titles->addWidget(education_ui::text(u"آرام و روشن"_s, TypeRole::bodySmall, false, true));
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addSpacing(14);
    for (const EducationDestination d : educationDestinations) {
        auto *button = new EducationNavigationButton(d, false);
        // Listens to clicked, not toggled, because setDestination changes the checked state itself
        // and would otherwise call the action again. Each button keeps its own copy of the action,
        // and an empty one is ignored.
        connect(button, &QAbstractButton::clicked, this, [onSelected, d] {
            if (onSelected)
                onSelected(d);
        });
        _buttons.append(button);
        column->addWidget(button);
    }
    column->addStretch(1);
    column->addWidget(
        education_ui::text(u"هر چیز در جای خودش؛ بدون منوهای اضافه."_s, TypeRole::bodySmall, false, true));
    setDestination(destination);
}

// Sets every button, not only the new one, because the buttons are in no exclusive group and
// nothing else here would uncheck the previous one.
void EducationDesktopNavigation::setDestination(EducationDestination destination)
{
    for (EducationNavigationButton *button : _buttons)
        button->setChecked(button->destination() == destination);
}

// Buttons are stored in the order of educationDestinations and looked up by the enum's value, so
// the two orders must match. An index outside the list gives a null pointer.
EducationNavigationButton *EducationDesktopNavigation::button(EducationDestination destination) const
{
    return _buttons.value(static_cast<int>(destination));
}

void EducationDesktopNavigation::paintEvent(QPaintEvent *)
{
    paintPanel(this, 20);
}

EducationCompactNavigation::EducationCompactNavigation(EducationDestination destination,
                                                       EducationDestinationAction onSelected, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"educationCompactNavigation"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 8);
    row->setSpacing(4);
    for (const EducationDestination d : educationDestinations) {
        auto *button = new EducationNavigationButton(d, true);
        // The width hint is ignored and every button has the same stretch, so the three share the
        // bar equally whatever the length of their labels.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, [onSelected, d] {
            if (onSelected)
                onSelected(d);
        });
        _buttons.append(button);
        row->addWidget(button, 1);
    }
    setDestination(destination);
}

// Works as in the desktop panel, but on a visible bar the change glides: the old button fades out
// while the new one fades in.
void EducationCompactNavigation::setDestination(EducationDestination destination)
{
    for (EducationNavigationButton *button : _buttons)
        button->setChecked(button->destination() == destination);
}

EducationNavigationButton *EducationCompactNavigation::button(EducationDestination destination) const
{
    return _buttons.value(static_cast<int>(destination));
}

void EducationCompactNavigation::paintEvent(QPaintEvent *)
{
    paintPanel(this, 18);
}

// Nests a column of limited width in an outer widget that carries the page padding. The padding
// stays at zero until setWindowWidth is first called.
EducationContentFrame::EducationContentFrame(EducationDestination destination, EducationDestinationAction onSelected,
                                             QWidget *parent)
    : QScrollArea(parent)
{
    // Indexed by the enum's value, so a new or moved destination needs its name at the same
    // position.
    static const char16_t *names[] = {u"home", u"courses", u"progress"};
    setObjectName(u"education-scroll-"_s + QString::fromUtf16(names[static_cast<int>(destination)]));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *outer = new QWidget;
    outer->setAutoFillBackground(false);
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    _column = new QWidget;
    _column->setMaximumWidth(static_cast<int>(EducationDesignTokens::maxContentWidth));
    _layout = new QVBoxLayout(_column);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(16);
    _navigation = new EducationCompactNavigation(destination, std::move(onSelected));
    _layout->addWidget(_navigation);
    _layout->addStretch(1);
    outerLayout->addStretch(1);
    // With a stretch of 1000 against 1 on each side, the column takes nearly all the width until
    // it reaches its maximum. After that the two stretches share the rest and centre it: 1300
    // available leaves about 60 on each side.
    outerLayout->addWidget(_column, 1000);
    outerLayout->addStretch(1);
    setWidget(outer);
}

// Null just removes the current content. The widget passed in must not be the one already shown,
// since that one is scheduled for deletion.
void EducationContentFrame::setContent(QWidget *content)
{
    if (_content) {
        _layout->removeWidget(_content);
        _content->hide();
        // Deletion waits for the event loop because the replacement may be triggered from a signal
        // of a widget inside the old content. Hiding it first keeps it from showing in the
        // meantime.
        _content->deleteLater();
    }
    _content = content;
    if (_content)
        _layout->insertWidget(1, _content);
}

void EducationContentFrame::setShowsCompactNavigation(bool on)
{
    _navigation->setVisible(on);
}

// Asks for isHidden rather than isVisible, so the answer is the requested state even while the
// frame itself is not on screen.
bool EducationContentFrame::showsCompactNavigation() const
{
    return !_navigation->isHidden();
}

void EducationContentFrame::setWindowWidth(double width)
{
    _windowWidth = width;
    refreshPadding();
}

// Turns the stored window width into margins on the outer widget, outside the width limit of the
// column. The same bottom margin goes to the feedback host, so both calls must use one value.
void EducationContentFrame::refreshPadding()
{
    const EducationPagePadding p =
        EducationDesignTokens::pagePadding(EducationDesignTokens::viewportWidth(_windowWidth));
    widget()->layout()->setContentsMargins(static_cast<int>(p.left), static_cast<int>(p.top), static_cast<int>(p.right),
                                           static_cast<int>(p.bottom));
    AppFeedbackHost::keepBottomClear(widget()->layout(), static_cast<int>(p.bottom));
}

namespace education_ui {

// The returned label has no parent; the caller hands it to a layout or a widget. The role's style
// is replaced only for bold text, and wrapping is on for all of them.
AppText *text(const QString &text, TypeRole role, bool bold, bool muted)
{
    auto *label = new AppText(text, role);
    if (bold) {
        AppTextStyle style = AppTextStyles::role(label, role);
        style.weight = 700;
        label->setTextStyle(style);
    }
    label->setMuted(muted);
    label->setWordWrap(true);
    return label;
}

// Takes the low 32 bits as alpha, red, green and blue, from the highest byte down: 0xFF4080C0 is
// an opaque 64, 128, 192. The cast drops the upper half, so a negative value such as -1 reads as
// 0xFFFFFFFF, opaque white.
QColor courseColour(qint64 value)
{
    const auto v = static_cast<quint32>(value);
    return QColor(static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff),
                  static_cast<int>((v >> 24) & 0xff));
}

QString number(qint64 n)
{
    return StringX::persianNumber(n);
}

QString oneDecimal(double value)
{
    return StringX::persianDecimal(value, 1);
}

// Seconds are cut off, not rounded, and negative input counts as zero: 59 gives "۰ د", 3600 gives
// "۱ س", and 5400 is 90 minutes and gives "۱ س ۳۰ د".
QString compactDuration(qint64 seconds)
{
    const qint64 m = std::max<qint64>(0, seconds) / 60;
    if (m < 60)
        return number(m) + u" د"_s;
    const qint64 h = m / 60;
    const qint64 r = m % 60;
    return r == 0 ? number(h) + u" س"_s : number(h) + u" س "_s + number(r) + u" د"_s;
}

// Shortens the units only when hours and minutes stand together: 45 gives "۴۵ دقیقه", 120 gives "۲
// ساعت", 90 gives "۱ س و ۳۰ د". Negative input reads as zero.
QString shortMinutes(int minutes)
{
    if (minutes < 1)
        return u"۰ دقیقه"_s;
    if (minutes < 60)
        return number(minutes) + u" دقیقه"_s;
    const int h = minutes / 60;
    const int r = minutes % 60;
    if (r == 0)
        return number(h) + u" ساعت"_s;
    return number(h) + u" س و "_s + number(r) + u" د"_s;
}

// Keeps the full unit words throughout: 125 gives "۲ ساعت و ۵ دقیقه". Negative input reads as
// zero.
QString longMinutes(int minutes)
{
    if (minutes < 60)
        return number(std::max(0, minutes)) + u" دقیقه"_s;
    const int h = minutes / 60;
    const int r = minutes % 60;
    if (r == 0)
        return number(h) + u" ساعت"_s;
    return number(h) + u" ساعت و "_s + number(r) + u" دقیقه"_s;
}

QString weekdayLetter(int weekday)
{
    static const char16_t *letters[] = {u"د", u"س", u"چ", u"پ", u"ج", u"ش", u"ی"};
    // The range check guards the array access; a day outside 1 to 7 gives an empty string.
    return weekday >= 1 && weekday <= 7 ? QString::fromUtf16(letters[weekday - 1]) : QString();
}

// The ratio must be finite but is not limited to 1: 0.125 gives 12.5 and so "۱۳٪", while 1.2 gives
// "۱۲۰٪".
QString percentText(double ratio)
{
    return number(static_cast<qint64>(std::round(ratio * 100))) + u"٪"_s;
}

} // namespace education_ui

namespace {

// Moves to its share once on screen, where the motion policy lets it glide.
class GlidingBar final : public AppAnimatedBar {
public:
    GlidingBar(double from, double to, double thickness) : AppAnimatedBar(from, thickness, {}), _to(to) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        AppAnimatedBar::showEvent(event);
        // The target is set here and not in the constructor, because a bar that is not yet shown
        // would have no visible glide. Later showings set the same target again.
        setValue(_to);
    }

private:
    double _to;
};

} // namespace

// Keys must be unique within a page, as a second bar with the same key would start from the first
// one's value. The returned bar has no parent and belongs to the caller; _bars only observes it
// through QPointer.
AppAnimatedBar *EducationGlidingBars::bar(const QString &key, double share, double thickness,
                                          std::optional<QColor> colour)
{
    // NaN needs its own test because std::clamp passes it through: every comparison with it is
    // false.
    const double to = std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
    double from = _shares.value(key, to);
    // While the previous bar still exists, the value it shows now wins over its stored target. If
    // it was at 0.45 on its way to 0.6 and the new share is 0.8, the new bar runs from 0.45 to
    // 0.8; had it been deleted, the start would be 0.6. This must be read before the new bar takes
    // over the key.
    if (const QPointer<AppAnimatedBar> previous = _bars.value(key))
        from = previous->shownValue();
    auto *bar = new GlidingBar(from, to, thickness);
    bar->setObjectName(key);
    bar->setColor(std::move(colour));
    _bars.insert(key, bar);
    _shares.insert(key, to);
    return bar;
}

} // namespace vevuvi
