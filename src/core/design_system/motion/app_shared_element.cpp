/*
 * Flies a snapshot between equal-tagged elements of two pages while their navigator changes pages.
 * An element looks for its navigator when it is shown or reparented and makes sure that one
 * flights object listens to it. When a transition starts, that object pairs the elements, hides
 * both ends and gives each pair a picture and a clock. The clock's ticks move the picture, and its
 * end shows the elements again and drops the flight.
 */
#include "core/design_system/motion/app_shared_element.h"

#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/preferred_size.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace vevuvi {

QString AppSharedElementTags::featureCard(const QString &featureId, const QString &id)
{
    // For example, "exams" and "7" give "feature:exams:7". The icon's tag starts with another
    // prefix, so a card and its icon with the same ids never pair with each other.
    return u"feature:"_s + featureId + u':' + id;
}

QString AppSharedElementTags::featureIcon(const QString &featureId, const QString &id)
{
    return u"feature-icon:"_s + featureId + u':' + id;
}

QString AppSharedElementTags::bookTitle(const QString &id)
{
    return u"book-title:"_s + id;
}
QString AppSharedElementTags::bookCover(const QString &id)
{
    return u"book-cover:"_s + id;
}
QString AppSharedElementTags::educationCourseTitle(const QString &id)
{
    return u"education-course-title:"_s + id;
}
QString AppSharedElementTags::educationCourseIcon(const QString &id)
{
    return u"education-course-icon:"_s + id;
}

// The child sits in a wrapper so that hiding puts an effect on the wrapper alone. The child must
// not be null, since the size methods read it unchecked.
AppSharedElement::AppSharedElement(QString tag, QWidget *child, QWidget *parent)
    : QWidget(parent), _tag(std::move(tag)), _wrapper(new QWidget(this)), _child(child)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_wrapper);
    auto *inner = new QVBoxLayout(_wrapper);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(_child);
}

AppSharedElement::~AppSharedElement() = default;

void AppSharedElement::setHiddenForFlight(bool hidden)
{
    if (hidden == _hiddenForFlight)
        return;
    _hiddenForFlight = hidden;
    if (hidden) {
        // On the wrapper: the child may carry an effect of its own.
        _hide = new QGraphicsOpacityEffect(_wrapper);
        // Zero opacity instead of hide(): a hidden widget would drop out of the layout, while the
        // flight still reads this element's position and size on each tick.
        _hide->setOpacity(0.0);
        _wrapper->setGraphicsEffect(_hide);
    } else {
        // Removing the effect deletes it, so the pointer is cleared as well.
        _wrapper->setGraphicsEffect(nullptr);
        _hide = nullptr;
    }
}

QSize AppSharedElement::sizeHint() const
{
    // The size comes from the child, held to its own minimum and maximum, so the wrapping adds
    // nothing to it.
    return motion_detail::preferredSize(_child);
}
QSize AppSharedElement::minimumSizeHint() const
{
    return _child->minimumSizeHint();
}
bool AppSharedElement::hasHeightForWidth() const
{
    return _child->hasHeightForWidth();
}
int AppSharedElement::heightForWidth(int width) const
{
    return motion_detail::preferredHeight(_child, width);
}

bool AppSharedElement::event(QEvent *event)
{
    // ParentChange reaches only the widget that was itself moved. Show covers an element whose
    // ancestor was put into a navigator later.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        findNavigator();
    return QWidget::event(event);
}

void AppSharedElement::findNavigator()
{
    AppNavigatorHandle *navigator = AppNavigatorHandle::of(this);
    if (!navigator || navigator == _navigator)
        return;
    _navigator = navigator;
    // Called for its side effect: the flights object must exist and be connected before the
    // navigator's next transition starts.
    AppSharedElementFlights::of(navigator);
}

QPointF AppSharedElement::arcPoint(QPointF from, QPointF to, double t)
{
    // A quarter turn about the corner below (or above) the start, level with the end.
    const QPointF centre(from.x(), to.y());
    // From (0, 0) to (100, 100) the centre is (0, 100), and t = 0.5 gives about (70.7, 29.3). When
    // both points share a row or a column, the arc becomes a straight line.
    const double angle = std::clamp(t, 0.0, 1.0) * std::numbers::pi / 2;
    return centre + (from - centre) * std::cos(angle) + (to - centre) * std::sin(angle);
}

AppSharedElementFlights *AppSharedElementFlights::of(AppNavigatorHandle *navigator)
{
    // Only direct children count, so the flights of a navigator nested deeper are not taken for
    // this one's.
    if (auto *existing = navigator->findChild<AppSharedElementFlights *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new AppSharedElementFlights(navigator);
}

AppSharedElementFlights::AppSharedElementFlights(AppNavigatorHandle *navigator)
    : QObject(navigator), _navigator(navigator)
{
    // The navigator is also the parent, so the plain pointer to it stays valid for as long as this
    // object handles transitions.
    connect(navigator, &AppNavigatorHandle::transitionStarted, this, &AppSharedElementFlights::start);
}

namespace {

QRectF rectIn(const QWidget *element, const QWidget *host)
{
    // mapTo() requires the host to be an ancestor of the element.
    return QRectF(element->mapTo(host, QPoint(0, 0)), QSizeF(element->size()));
}

} // namespace

void AppSharedElementFlights::start(QWidget *outgoing, QWidget *incoming, int durationMs, bool forward)
{
    if (!outgoing || !incoming || durationMs <= 0)
        return;
    OverlayHost *host = _navigator->overlayHost();
    if (!host)
        return;
    QWidget *upper = forward ? incoming : outgoing;
    QWidget *lower = forward ? outgoing : incoming;
    // The upper page is laid out before its elements are measured.
    if (upper->layout())
        upper->layout()->activate();
    const QList<AppSharedElement *> lowerElements = lower->findChildren<AppSharedElement *>();
    for (AppSharedElement *top : upper->findChildren<AppSharedElement *>()) {
        // Asks whether the element would show once its page does; isVisible() would reject
        // everything on a page that is not shown yet.
        if (!top->isVisibleTo(upper))
            continue;
        AppSharedElement *other = nullptr;
        for (AppSharedElement *candidate : lowerElements) {
            // The first visible match wins; later ones with the same tag stay as they are.
            if (candidate->tag() == top->tag() && candidate->isVisibleTo(lower)) {
                other = candidate;
                break;
            }
        }
        if (!other)
            continue;
        auto *picture = new QLabel(host);
        picture->setObjectName(u"sharedElementFlight"_s);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The picture is taken once, at the upper element's size, and stretched as the box grows
        // or shrinks.
        picture->setScaledContents(true);
        // Must come before the hiding below, or the grab would show an empty element.
        picture->setPixmap(top->grab());
        picture->setAccessibleName(top->child()->accessibleName());
        Flight flight;
        // Forward the picture flies from the card below to the page above; back the other way.
        flight.from = forward ? other : top;
        flight.to = forward ? top : other;
        flight.picture = picture;
        auto *clock = new AppMotionController(0.0, {}, this);
        flight.clock = clock;
        top->setHiddenForFlight(true);
        other->setHiddenForFlight(true);
        _flights.push_back(flight);
        // Placed before it is shown, so that it does not flash at the host's corner.
        place(flight, 0.0);
        picture->show();
        picture->raise();
        connect(clock, &AppMotionController::valueChanged, this, [this, clock](double t) {
            // The flight is looked up by its clock because adding or erasing others can move the
            // entries of the vector.
            for (const Flight &f : _flights) {
                if (f.clock == clock)
                    place(f, t);
            }
        });
        connect(clock, &AppMotionController::finished, this, [this, clock] { land(clock); });
        clock->animateTo(1.0, std::chrono::milliseconds(durationMs), AppMotionCurves::linear());
    }
}

void AppSharedElementFlights::place(const Flight &flight, double t) const
{
    OverlayHost *host = _navigator->overlayHost();
    if (!flight.picture || !flight.from || !flight.to || !host)
        return;
    // Both ends are measured anew on each tick, so the picture follows pages that move or change
    // their layout meanwhile.
    const QRectF from = rectIn(flight.from, host);
    const QRectF to = rectIn(flight.to, host);
    const QPointF centre = AppSharedElement::arcPoint(from.center(), to.center(), t);
    // Width from 80 to 200 at t = 0.25 is 80 + 120 × 0.25 = 110. The size changes evenly while the
    // centre follows the arc.
    const QSizeF size(from.width() + (to.width() - from.width()) * t,
                      from.height() + (to.height() - from.height()) * t);
    QRectF box(QPointF(0, 0), size);
    box.moveCenter(centre);
    flight.picture->setGeometry(box.toRect());
}

void AppSharedElementFlights::land(AppMotionController *clock)
{
    for (auto it = _flights.begin(); it != _flights.end(); ++it) {
        if (it->clock != clock)
            continue;
        // Either end may have been deleted with its page during the flight; the guarded pointer is
        // then null.
        if (it->from)
            it->from->setHiddenForFlight(false);
        if (it->to)
            it->to->setHiddenForFlight(false);
        if (it->picture)
            it->picture->deleteLater();
        // Erasing invalidates the iterator, so the loop must end here.
        _flights.erase(it);
        break;
    }
    // This runs inside the clock's own finished signal, so the clock may only be deleted later.
    clock->deleteLater();
}

} // namespace vevuvi
