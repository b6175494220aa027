/*
 * Builds the bottom bar, its side destinations and the separate round centre action. The bar
 * splits the items into groups once, in its constructor, and arrange() then places them again on
 * each change of size, direction or parent. Selection flows down from setSelectedIndex() to the
 * destinations, while taps flow up through the callback with the item's index. Destinations and
 * the centre action hold animated values, and their face widgets read these back from the owner at
 * paint time.
 */
#include "core/design_system/navigation/app_bottom_navigation.h"

#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLayout>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace bottom_navigation_detail {

// Paints a destination: background, top line, icon and label.
class DestinationFace final : public QWidget {
public:
    // Created without a parent; adding it to the owner's layout reparents it, so the owner
    // outlives this pointer.
    explicit DestinationFace(AppBottomNavigationDestination *owner) : _owner(owner)
    {
        // Lets taps and hovering reach the owner beneath, which handles them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override { return {64, AppBottomNavigationDestination::destinationHeight}; }
    QSize minimumSizeHint() const override { return {0, AppBottomNavigationDestination::destinationHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppThemeData &theme = AppTheme::of(this);
        const double s = _owner->selectionProgress();
        const QColor background = _owner->backgroundColor();
        if (background.alpha() > 0)
            painter.fillRect(rect(), background);
        if (s > 0) {
            QColor line = theme.colorScheme.primary;
            // Scales the theme colour's own alpha, so the line fades in with the selection and not
            // at once.
            line.setAlphaF(float(line.alphaF() * s));
            painter.fillRect(QRectF(0, 0, width(), 2), line);
        }
        const QColor color = _owner->foregroundColor();
        AppTextStyle style = theme.textTheme.style(TypeRole::labelMedium);
        // A font weight cannot glide here, so it switches halfway through the animation.
        style.weight = s >= 0.5 ? 600 : 500;
        style.height = 1.0;
        const QFont font = style.toFont();
        const QFontMetricsF metrics(font);
        // The icon grows from 22 to 23.76, but the block below still counts 22 for it. The icon
        // therefore swells around a fixed centre and the label stays where it is. With a label 14
        // high the block is 39, its top 8.5, the icon's centre 19.5 and the label's top 33.5.
        const double iconSize = 22 * (1.0 + 0.08 * s);
        const double labelHeight = metrics.height();
        const double block = 22 + 3 + labelHeight;
        const double top = (height() - block) / 2;
        const QRectF iconBox(width() / 2.0 - iconSize / 2, top + 11 - iconSize / 2, iconSize, iconSize);
        AppIcons::paint(painter, iconBox, _owner->shownIcon(), color);
        painter.setFont(font);
        painter.setPen(color);
        // Leaves 4 on each side, matching the rectangle drawn into; the lower bound covers a
        // destination narrower than 8.
        const QString text = metrics.elidedText(_owner->item().label, Qt::ElideRight, std::max(0, width() - 8));
        painter.drawText(QRectF(4, top + 22 + 3, width() - 8, labelHeight), Qt::AlignHCenter | Qt::AlignTop, text);
    }

private:
    AppBottomNavigationDestination *_owner;
};

} // namespace bottom_navigation_detail

using bottom_navigation_detail::DestinationFace;

// The base is initialised before the members, so announcedLabel() reads the item before it is
// moved into _item.
AppBottomNavigationDestination::AppBottomNavigationDestination(AppNavigationItem item, bool selected,
                                                               std::function<void()> onTap, QWidget *parent)
    : AppTactileSurface(nullptr,
                        Options{.onTap = std::move(onTap),
                                .borderRadius = 0,
                                .semanticLabel = item.announcedLabel(),
                                .selected = selected,
                                .haptic = AppHapticFeedback::selection,
                                .focusRing = true},
                        parent),
      _item(std::move(item)),
      _selected(selected)
{
    _face = new DestinationFace(this);
    layout()->addWidget(_face);
    _face->lower(); // under the focus ring
    // Starts at its final value, so a destination created as selected appears that way without an
    // animation.
    _selection =
        new AppAnimatedDouble(selected ? 1.0 : 0.0, AppMotionDurations::selection, AppMotionCurves::standard(), this);
    _hover = new AppAnimatedDouble(0.0, AppMotionDurations::selection, AppMotionCurves::standard(), this);
    // The face stores none of these values, so every animation step has to trigger a repaint. The
    // face is also the receiver, which ends the connection when it is destroyed.
    connect(_selection, &AppAnimatedDouble::valueChanged, _face, qOverload<>(&QWidget::update));
    connect(_hover, &AppAnimatedDouble::valueChanged, _face, qOverload<>(&QWidget::update));
    setFixedHeight(destinationHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (_item.guideAnchorId)
        setProperty("guideAnchorId", *_item.guideAnchorId);
    setObjectName(u"bottomNavigationDestination"_s);
}

// Changes the look only and does not run the tap action. The icon follows _selected and swaps at
// once, while the colours and the top line follow the animated value.
void AppBottomNavigationDestination::setSelectedDestination(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setSelected(selected);
    _selection->setTarget(selected ? 1.0 : 0.0);
    _face->update();
}

double AppBottomNavigationDestination::selectionProgress() const
{
    return _selection->value();
}

double AppBottomNavigationDestination::hoverProgress() const
{
    return _hover->value();
}

QColor AppBottomNavigationDestination::backgroundColor() const
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // A selected destination shows no hover.
    const double hover = _hover->value() * (1.0 - _selection->value());
    QColor low = scheme.surfaceContainerLow.value_or(scheme.surface);
    low.setAlphaF(float(low.alphaF() * hover));
    return low;
}

QColor AppBottomNavigationDestination::foregroundColor() const
{
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    // Uses the same progress as the top line, so the two change in step; onSurface steps in when
    // the scheme sets no variant.
    return lerpColor(scheme.onSurfaceVariant.value_or(scheme.onSurface), scheme.primary, _selection->value());
}

void AppBottomNavigationDestination::enterEvent(QEnterEvent *event)
{
    AppTactileSurface::enterEvent(event);
    // Hover is tracked on a selected destination too, where backgroundColor() hides it. If the
    // selection moves away while the pointer stays, the hover colour fades in without another
    // enter event.
    _hover->setTarget(1.0);
}

void AppBottomNavigationDestination::leaveEvent(QEvent *event)
{
    AppTactileSurface::leaveEvent(event);
    _hover->setTarget(0.0);
}

namespace {

// The round face of the centre button.
class CentreFace final : public QWidget {
public:
    explicit CentreFace(AppCenterNavigationAction *owner) : _owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(AppCenterNavigationAction::diameter, AppCenterNavigationAction::diameter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primary);
        painter.drawEllipse(QRectF(rect()));
        // Only the icon scales, from 22 to 23.76; the circle keeps its diameter.
        const double size = 22 * _owner->iconScale();
        const QRectF box(width() / 2.0 - size / 2, height() / 2.0 - size / 2, size, size);
        const AppNavigationItem &item = _owner->item();
        AppIcons::paint(painter, box, _owner->isSelectedAction() ? item.selectedIcon : item.icon, scheme.onPrimary);
    }

private:
    AppCenterNavigationAction *_owner;
};

} // namespace

// As in the destination, the label is read by the base initialiser before the item is moved into
// the member.
AppCenterNavigationAction::AppCenterNavigationAction(AppNavigationItem item, bool selected, std::function<void()> onTap,
                                                     QWidget *parent)
    : AppTactileSurface(nullptr,
                        Options{.onTap = std::move(onTap),
                                .borderRadius = diameter / 2.0,
                                .semanticLabel = item.announcedLabel(),
                                .selected = selected,
                                .haptic = AppHapticFeedback::selection,
                                .focusRing = true},
                        parent),
      _item(std::move(item)),
      _selected(selected)
{
    setObjectName(u"centerNavigationAction"_s);
    _scale =
        new AppAnimatedDouble(selected ? 1.08 : 1.0, AppMotionDurations::selection, AppMotionCurves::standard(), this);
    setFixedSize(diameter, diameter);
    if (_item.guideAnchorId)
        setProperty("guideAnchorId", *_item.guideAnchorId);
    auto *face = new CentreFace(this);
    layout()->addWidget(face);
    face->lower(); // under the focus ring
    connect(_scale, &AppAnimatedDouble::valueChanged, face, qOverload<>(&QWidget::update));
}

// The flag picks the icon at once and the scale follows by animation, so both have to be set
// together here.
void AppCenterNavigationAction::setSelectedAction(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setSelected(selected);
    _scale->setTarget(selected ? 1.08 : 1.0);
    update();
}

double AppCenterNavigationAction::iconScale() const
{
    return _scale->value();
}

AppBottomNavigation::AppBottomNavigation(QList<AppNavigationItem> items, int selectedIndex,
                                         std::function<void(int)> onSelected, QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _selectedIndex(selectedIndex), _onSelected(std::move(onSelected))
{
    setObjectName(u"appBottomNavigation"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Only the first flagged item becomes the centre; a later one is treated as an ordinary side
    // destination.
    for (qsizetype i = 0; i < _items.size(); ++i) {
        if (_items[i].isCenterAction) {
            _centreIndex = int(i);
            break;
        }
    }
    QList<int> sides;
    for (int i = 0; i < int(_items.size()); ++i) {
        if (i != _centreIndex)
            sides.append(i);
    }
    if (_centreIndex < 0) {
        _first = sides;
        setProperty("fallbackNavigation", true);
    } else {
        // Rounds up, so with an odd number of side items the first group gets the extra one. Four
        // items with the centre at 1 leave sides 0, 2, 3, split into 0, 2 and 3.
        const int firstCount = int((sides.size() + 1) / 2);
        _first = sides.mid(0, firstCount);
        _second = sides.mid(firstCount);
    }
    // One slot for each item, so item indices can be used directly; the centre's slot stays null
    // and has to be checked.
    _destinations.resize(_items.size(), nullptr);
    for (int i : sides) {
        // The callback captures the item index, not the position within a group, so skipping the
        // centre does not shift what is reported.
        auto *destination = new AppBottomNavigationDestination(
            _items[i], i == _selectedIndex,
            [this, i] {
                // Calling an empty std::function throws, so a bar without a callback ignores taps.
                if (_onSelected)
                    _onSelected(i);
            },
            this);
        _destinations[i] = destination;
    }
    if (_centreIndex >= 0) {
        // The bar makes only the label for the centre item; the round button is a widget of its
        // own, AppCenterNavigationAction.
        _centreLabel = new AppText(_items[_centreIndex].label, TypeRole::labelSmall, this);
        _centreLabel->setObjectName(u"centreLabel"_s);
        _centreLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        _centreLabel->setAlignment(Qt::AlignHCenter);
        _centreLabel->setWordWrap(false);
        _centreLabel->setMaxLines(1);
        refreshCentreLabel();
    }
    arrange();
}

// Does not call _onSelected, so a caller may set the index from within that callback. The index is
// not range-checked: the centre's index or one outside the list leaves every side destination
// unselected.
void AppBottomNavigation::setSelectedIndex(int index)
{
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    for (int i = 0; i < int(_destinations.size()); ++i) {
        if (_destinations[i])
            _destinations[i]->setSelectedDestination(i == index);
    }
    refreshCentreLabel();
}

void AppBottomNavigation::refreshCentreLabel()
{
    // The plain bar has no centre label, yet it reaches this through selection and theme changes.
    if (!_centreLabel)
        return;
    AppTextStyle style = AppTheme::of(this).textTheme.style(TypeRole::labelSmall);
    style.weight = 600;
    _centreLabel->setTextStyle(style);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    _centreLabel->setColor(_selectedIndex == _centreIndex ? scheme.primary
                                                          : scheme.onSurfaceVariant.value_or(scheme.onSurface));
}

AppBottomNavigationDestination *AppBottomNavigation::destinationFor(int index) const
{
    // An index outside the list gives null, just as the centre's does.
    return index >= 0 && index < int(_destinations.size()) ? _destinations[index] : nullptr;
}

QList<AppBottomNavigationDestination *> AppBottomNavigation::destinations() const
{
    // Leaves out the centre's empty slot, so positions in this list differ from item indices after
    // the centre.
    QList<AppBottomNavigationDestination *> out;
    for (AppBottomNavigationDestination *d : _destinations) {
        if (d)
            out.append(d);
    }
    return out;
}

int AppBottomNavigation::bottomInset(const QWidget *context)
{
    return std::max(0, AppSystemInsets::bottom(context));
}

QSize AppBottomNavigation::sizeHint() const
{
    return {360, barHeight + bottomInset(this)};
}

QSize AppBottomNavigation::minimumSizeHint() const
{
    return {0, barHeight + bottomInset(this)};
}

void AppBottomNavigation::arrange()
{
    const int inset = bottomInset(this);
    // Setting the height can trigger a resize, which calls arrange() again. The comparison ends
    // that recursion, because the height already matches on the second pass.
    if (height() != barHeight + inset) {
        setFixedHeight(barHeight + inset);
        updateGeometry();
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    // Centres the destinations in the bar's own height, 6 from the top, so the inset below stays
    // free.
    const int top = (barHeight - AppBottomNavigationDestination::destinationHeight) / 2;
    // Places the items of a group in reading order within [start, start + span) measured from
    // the start edge.
    auto placeGroup = [&](const QList<int> &group, double start, double span) {
        if (group.isEmpty())
            return;
        const double each = span / double(group.size());
        for (qsizetype k = 0; k < group.size(); ++k) {
            const double from = start + each * double(k);
            // Rounds the edges and not the widths, so neighbours share an edge with no gap or
            // overlap. Three items over 100 get edges at 0, 33, 67 and 100, hence widths 33, 34
            // and 33. Under right-to-left the same offsets are measured from the right, so the
            // first item spans 67 to 100.
            const int left = int(std::lround(rtl ? w - from - each : from));
            const int right = int(std::lround(rtl ? w - from : from + each));
            _destinations[group[k]]->setGeometry(left, top, right - left,
                                                 AppBottomNavigationDestination::destinationHeight);
        }
    };
    if (_centreIndex < 0) {
        placeGroup(_first, 0, w);
        return;
    }
    // At a width of 360 each half is 144: the first group fills 0 to 144, the gap ends at 216 and
    // the second group fills the rest. Below 72 the halves become 0 instead of negative.
    const double half = std::max(0.0, (w - centreGap) / 2.0);
    placeGroup(_first, 0, half);
    placeGroup(_second, half + centreGap, half);
    if (_centreLabel) {
        const int labelHeight = int(std::ceil(_centreLabel->lineHeight()));
        // The gap lies in the middle, so this position holds for both layout directions.
        _centreLabel->setGeometry(int(std::lround(half)), centreLabelTop, centreGap, labelHeight);
        _centreLabel->raise();
    }
}

void AppBottomNavigation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool AppBottomNavigation::event(QEvent *event)
{
    // A new direction mirrors the slots, and showing or reparenting can change the inset that
    // arrange() reads. The centre label holds copies of theme values, so it needs a refresh when
    // the palette or style changes.
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
    case QEvent::Show:
    case QEvent::ParentChange:
        arrange();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        refreshCentreLabel();
        break;
    default:
        break;
    }
    // Every event goes on to the base, which dispatches to handlers such as resizeEvent() and
    // paintEvent().
    return QWidget::event(event);
}

void AppBottomNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole widget, so the strip under the inset has the bar's colour too.
    painter.fillRect(rect(), AppTheme::of(this).colorScheme.surface);
}

} // namespace vevuvi
