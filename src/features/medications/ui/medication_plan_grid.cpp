/*
 * Lays out child widgets in wrapping rows and animates them as the list of items changes. Each
 * child sits in an AppMotionPresence, and _rendered holds these in screen order, including ones
 * that are still collapsing. _currentIds holds the ids of the latest list and _presentIds those
 * shown or expanding; delayed steps check _currentIds before they act, because a newer setItems()
 * may have changed the list meanwhile. One routine, arrange(), both measures and places, so the
 * height reported to the parent layout agrees with the positions given.
 */
#include "features/medications/ui/medication_plan_grid.h"

#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
constexpr std::chrono::milliseconds presenceDuration{260};
} // namespace

MedicationPlanGrid::MedicationPlanGrid(QList<MedicationPlanGridItem> items, int spacing, Columns columns,
                                       QWidget *parent)
    : QWidget(parent), _spacing(spacing), _columns(std::move(columns))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The first items start fully present, so nothing animates when the grid appears.
    for (const MedicationPlanGridItem &item : items) {
        _rendered.append({item.id, wrap(item.child, true)});
        _presentIds.insert(item.id);
        _currentIds.insert(item.id);
    }
}

MedicationPlanGrid::~MedicationPlanGrid() = default;

AppMotionPresence *MedicationPlanGrid::wrap(QWidget *child, bool present)
{
    AppMotionPresence::Options options;
    options.duration = presenceDuration;
    options.curve = AppMotionCurves::standard();
    auto *presence = new AppMotionPresence(present, child, options, this);
    // A child that is not present lets the mouse through, so a collapsing card cannot be clicked.
    presence->setAttribute(Qt::WA_TransparentForMouseEvents, !present);
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    presence->show();
    return presence;
}

void MedicationPlanGrid::markPresent(const QString &id, bool present)
{
    if (present)
        _presentIds.insert(id);
    else
        _presentIds.remove(id);
    if (AppMotionPresence *presence = presenceOf(id)) {
        presence->setAttribute(Qt::WA_TransparentForMouseEvents, !present);
        presence->setPresent(present);
    }
}

void MedicationPlanGrid::removeRendered(const QString &id)
{
    for (qsizetype i = 0; i < _rendered.size(); ++i) {
        if (_rendered[i].id == id) {
            AppMotionPresence *presence = _rendered[i].presence;
            presence->hide();
            presence->setParent(nullptr);
            // Deletion waits for the event loop because this can run inside a handler of the very
            // widget being removed. Hiding and unparenting take it out of the grid at once.
            presence->deleteLater();
            _rendered.removeAt(i);
            break;
        }
    }
    _presentIds.remove(id);
}

void MedicationPlanGrid::setItems(QList<MedicationPlanGridItem> items)
{
    // A duration of zero means no motion: leaving items go and new ones stand at full presence
    // within this call.
    const std::chrono::milliseconds d = AppMotionPolicy::effectiveDuration(this, presenceDuration);
    _currentIds.clear();
    for (const MedicationPlanGridItem &item : items)
        _currentIds.insert(item.id);

    const QPointer<MedicationPlanGrid> self(this);
    QStringList leaving;
    for (const Rendered &rendered : _rendered) {
        if (!_currentIds.contains(rendered.id))
            leaving.append(rendered.id);
    }
    // The ids were gathered first because removeRendered() changes _rendered, which must not
    // happen while it is being iterated.
    for (const QString &id : leaving) {
        markPresent(id, false);
        if (d.count() == 0) {
            removeRendered(id);
        } else {
            QTimer::singleShot(d, this, [self, id] {
                // If the id came back while it was collapsing, it is in _currentIds again and its
                // new child must stay.
                if (self && !self->_currentIds.contains(id)) {
                    self->removeRendered(id);
                    self->updateGeometry();
                    self->arrange(self->width(), true);
                }
            });
        }
    }

    for (qsizetype j = 0; j < items.size(); ++j) {
        const MedicationPlanGridItem &item = items[j];
        const auto kept = std::find_if(_rendered.begin(), _rendered.end(),
                                       [&](const Rendered &rendered) { return rendered.id == item.id; });
        if (kept != _rendered.end()) {
            // The new child takes the old one's place at full presence.
            AppMotionPresence *old = kept->presence;
            // The replacement keeps the index, so an unchanged item does not move or animate. An
            // item that was collapsing is back at full presence too.
            kept->presence = wrap(item.child, true);
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
            _presentIds.insert(item.id);
            continue;
        }
        const bool atOnce = d.count() == 0;
        Rendered added{item.id, wrap(item.child, atOnce)};
        // With a and b rendered and the list a, c, b, the new c has j = 1 and goes between them.
        _rendered.insert(std::min<qsizetype>(j, _rendered.size()), added);
        if (atOnce) {
            _presentIds.insert(item.id);
        } else {
            const QString id = item.id;
            // Waits one turn of the event loop, so that the item is first laid out absent by
            // arrange() below and then has a state to expand from.
            QTimer::singleShot(0, this, [self, id] {
                if (self && self->_currentIds.contains(id))
                    self->markPresent(id, true);
            });
        }
    }
    updateGeometry();
    arrange(width(), true);
}

QStringList MedicationPlanGrid::renderedIds() const
{
    QStringList ids;
    for (const Rendered &rendered : _rendered)
        ids.append(rendered.id);
    return ids;
}

AppMotionPresence *MedicationPlanGrid::presenceOf(const QString &id) const
{
    for (const Rendered &rendered : _rendered) {
        if (rendered.id == id)
            return rendered.presence;
    }
    return nullptr;
}

int MedicationPlanGrid::columnsAt(int width) const
{
    // At least one column, whatever the callback returns, since arrange() divides by this number
    // and steps by it.
    return std::max(1, _columns ? _columns(width) : 1);
}

// With apply false it only measures. For a width of 700, spacing 10 and two columns an item is
// (700 - 10) / 2 = 345 wide and the second column starts at 355.
int MedicationPlanGrid::arrange(int width, bool apply) const
{
    const int columns = columnsAt(width);
    const int itemWidth = std::max(0, (width - _spacing * (columns - 1)) / columns);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    int total = 0;
    for (qsizetype start = 0; start < _rendered.size(); start += columns) {
        int rowHeight = 0;
        for (qsizetype i = start; i < std::min<qsizetype>(start + columns, _rendered.size()); ++i) {
            AppMotionPresence *presence = _rendered[i].presence;
            const int height = presence->heightForWidth(itemWidth);
            rowHeight = std::max(rowHeight, height);
            if (apply) {
                const int column = int(i - start);
                int x = column * (itemWidth + _spacing);
                // Mirrors the column: in the 700 wide example the second one moves from 355 to 700
                // - 355 - 345 = 0.
                if (rightToLeft)
                    x = width - x - itemWidth;
                presence->setGeometry(x, y, itemWidth, height);
            }
        }
        // A row collapsed to nothing adds no spacing either. Rows of 120 and 80 with spacing 10
        // give y = 130, then 220, and a total of 210, without the gap after the last row.
        if (rowHeight > 0) {
            y += rowHeight + _spacing;
            total = y - _spacing;
        }
    }
    return total;
}

int MedicationPlanGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize MedicationPlanGrid::sizeHint() const
{
    // Before the first resize there may be no width to measure with, so 400 is assumed.
    const int width = this->width() > 0 ? this->width() : 400;
    return {width, heightForWidth(width)};
}

QSize MedicationPlanGrid::minimumSizeHint() const
{
    // A minimum width of 0 lets the parent narrow the grid freely; only the height is demanded.
    return {0, heightForWidth(std::max(1, width()))};
}

bool MedicationPlanGrid::event(QEvent *event)
{
    // The grid has no QLayout, so Qt sends it this event when a child's size hint changes, and it
    // must place the children again itself.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::event(event);
}

void MedicationPlanGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace vevuvi
