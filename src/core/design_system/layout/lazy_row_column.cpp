/*
 * Stacks row widgets and creates them from the top down, only as far as they are needed.
 * Scrolling, moving, resizing and showing lead to buildVisibleRows(), which compares the bottom of
 * the built rows with the visible bottom plus a margin and builds until it is passed. `_built`
 * divides `_rows`: entries from that index on are null and count only through an estimated height.
 * After a change to the rows, placeRows(), updateGate() and updateGeometry() bring the positions,
 * the extra Tab stop and the reported height back in step. The Tab stop lets the keyboard extend
 * the built run as scrolling does.
 */
#include "core/design_system/layout/lazy_row_column.h"

#include "core/design_system/motion/preferred_size.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace vevuvi {

// A one-pixel stop in the Tab chain right after the last built row's widgets: reaching it
// builds what follows and hands the focus on.
class LazyRowColumn::FocusGate : public QWidget {
public:
    explicit FocusGate(LazyRowColumn *column) : QWidget(column), _column(column)
    {
        // Tab reaches only visible widgets, so the gate has to be shown; its tiny size, missing
        // background and disregard for the mouse keep it out of the way.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(1, 1);
    }

    void passOn(bool forward)
    {
        if (forward)
            focusNextChild();
        else
            focusPreviousChild();
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        // Focus arriving for another reason, such as the window becoming active, builds nothing.
        if (event->reason() == Qt::TabFocusReason)
            _column->gateReached(true);
        else if (event->reason() == Qt::BacktabFocusReason)
            _column->gateReached(false);
    }

private:
    LazyRowColumn *_column;
};

namespace {

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The widgets of `root` that take Tab focus, in focus-chain order. A subtree made in one go is
// one run of the chain; its widgets that take focus are kept together when chained.
QList<QWidget *> focusRun(QWidget *root)
{
    QList<QWidget *> out;
    if (!root)
        return out;
    QWidget *w = root;
    do {
        if (takesTabFocus(w))
            out << w;
        w = w->nextInFocusChain();
    } while (w && w != root && root->isAncestorOf(w));
    if (out.isEmpty() || out.size() == 1) {
        // Chained before: its focus widgets are a run of their own, away from the root.
        out.clear();
        const QList<QWidget *> children = root->findChildren<QWidget *>();
        if (takesTabFocus(root))
            out << root;
        QWidget *start = nullptr;
        for (QWidget *child : children) {
            if (takesTabFocus(child)) {
                start = child;
                break;
            }
        }
        if (!start)
            return out;
        // Back to the run's first widget, then forward through it.
        while (QWidget *before = start->previousInFocusChain()) {
            if (before == start || !root->isAncestorOf(before) || !takesTabFocus(before))
                break;
            start = before;
        }
        // The focus chain is circular, so besides leaving the subtree or meeting a widget without
        // Tab focus, coming back to a widget already listed ends the walk.
        for (QWidget *x = start; x && root->isAncestorOf(x) && takesTabFocus(x); x = x->nextInFocusChain()) {
            if (out.contains(x))
                break;
            out << x;
        }
    }
    return out;
}

// Puts `second` right after `first` in the Tab chain; setTabOrder skips widgets without focus.
void chainPair(QWidget *first, QWidget *second)
{
    const Qt::FocusPolicy policy = first->focusPolicy();
    // The anchor can be the column itself, which need not take Tab focus. It borrows the policy
    // for the one call and gets its own back afterwards.
    const bool force = !takesTabFocus(first) && !first->focusProxy();
    if (force)
        first->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(first, second);
    if (force)
        first->setFocusPolicy(policy);
}

} // namespace

LazyRowColumn::LazyRowColumn(QWidget *parent) : QWidget(parent), _gate(new FocusGate(this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _gate->hide();
}

LazyRowColumn::~LazyRowColumn()
{
    if (_viewport)
        _viewport->removeEventFilter(this);
}

void LazyRowColumn::setRowFactory(RowFactory factory)
{
    _factory = std::move(factory);
}

void LazyRowColumn::setEstimatedRowHeight(int height)
{
    _estimate = std::max(1, height);
    updateGeometry();
}

void LazyRowColumn::setBuildMargin(int pixels)
{
    _margin = std::max(0, pixels);
}

void LazyRowColumn::setSpacing(int spacing)
{
    _spacing = std::max(0, spacing);
    placeRows();
    updateGeometry();
}

void LazyRowColumn::setInsets(QMargins insets)
{
    _insets = insets;
    placeRows();
    updateGeometry();
}

QWidget *LazyRowColumn::builtRow(int row) const
{
    return row >= 0 && row < _built ? _rows[row].data() : nullptr;
}

QWidget *LazyRowColumn::row(int row)
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    // The rows before it are built as well, because the built rows must stay a leading run: with 3
    // built, asking for row 7 builds rows 3 to 7.
    if (row >= _built) {
        buildThrough(row);
        placeRows();
        updateGate();
        updateGeometry();
    }
    return _rows[row].data();
}

void LazyRowColumn::resetRows(int count)
{
    for (const QPointer<QWidget> &widget : std::as_const(_rows)) {
        if (widget) {
            widget->hide();
            // Deletion waits for the event loop, so a reset started from a row's own signal
            // handler does not destroy that row while its code is running.
            widget->deleteLater();
        }
    }
    _rows = QList<QPointer<QWidget>>(std::max(0, count));
    _built = 0;
    updateGate();
    updateGeometry();
    // Does nothing while the column is hidden; showEvent() then builds the first rows.
    buildVisibleRows();
}

void LazyRowColumn::insertRow(int row)
{
    row = std::clamp(row, 0, rowCount());
    _rows.insert(row, nullptr);
    // Only a position inside the run is built at once. With 5 rows built, inserting at 2 makes the
    // widget now, while inserting at 5 leaves a null entry that the call to buildVisibleRows()
    // below fills if it is in reach.
    if (row < _built) {
        ++_built;
        QWidget *widget = createRow(row);
        _rows[row] = widget;
        if (widget->parentWidget() != this)
            widget->setParent(this);
        widget->show();
        chainAfter(row);
        placeRows();
    }
    updateGate();
    updateGeometry();
    if (row == _built)
        buildVisibleRows();
}

void LazyRowColumn::removeRow(int row)
{
    if (QWidget *widget = takeRow(row)) {
        widget->hide();
        widget->deleteLater();
    }
    // The rows below have moved up, which can bring the next unbuilt one within reach.
    buildVisibleRows();
}

void LazyRowColumn::rebuildRow(int row)
{
    if (row < 0 || row >= _built)
        return;
    replaceRowWidget(row, createRow(row));
}

QWidget *LazyRowColumn::createRow(int row)
{
    QWidget *widget = _factory ? _factory(row, this) : nullptr;
    // An empty widget stands in when there is no factory or it returns null, so callers use the
    // result unchecked. An override of this method has to return a widget too.
    return widget ? widget : new QWidget(this);
}

void LazyRowColumn::insertBuiltRow(int row, QWidget *widget)
{
    // Clamped to the built run and not to the row count, since a widget further down would leave a
    // gap of unbuilt rows above it. With 4 of 10 rows built, position 8 becomes 4.
    row = std::clamp(row, 0, _built);
    _rows.insert(row, widget);
    ++_built;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    widget->show();
    chainAfter(row);
    placeRows();
    updateGate();
    updateGeometry();
}

QWidget *LazyRowColumn::takeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    QWidget *widget = _rows.takeAt(row).data();
    // `row` is still the index from before the removal. Taking out an unbuilt row leaves the run
    // as it is and only lowers the estimated part of the height.
    if (row < _built)
        --_built;
    placeRows();
    updateGate();
    updateGeometry();
    // The widget is still a child of the column at this point; hiding, deleting or moving it is up
    // to the caller.
    return widget;
}

void LazyRowColumn::replaceRowWidget(int row, QWidget *widget)
{
    if (row < 0 || row >= _built || !widget)
        return;
    QPointer<QWidget> old = _rows[row];
    _rows[row] = widget;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    widget->show();
    chainAfter(row);
    // Handing back the widget already in place must not delete it.
    if (old && old != widget) {
        old->hide();
        old->deleteLater();
    }
    placeRows();
    updateGeometry();
}

bool LazyRowColumn::builtRunInReach()
{
    if (!isVisible())
        return false;
    attachToScrollArea();
    // The same test as the loop in buildVisibleRows(), in 64 bits so that adding the margin cannot
    // overflow an int.
    return qint64(builtRunBottom(layoutWidth())) < qint64(visibleBottom()) + _margin;
}

void LazyRowColumn::buildVisibleRows()
{
    // `_building` is set while a row is being created, so events set off by the factory cannot
    // start a second pass in the middle of the first.
    if (!isVisible() || _building || _built >= rowCount())
        return;
    attachToScrollArea();
    const int width = layoutWidth();
    const qint64 limit = qint64(visibleBottom()) + _margin;
    qint64 y = builtRunBottom(width);
    const int from = _built;
    // With the visible bottom at 600 and the margin at 480, the limit is 1080. Rows of 56 without
    // spacing or insets stop at 20, as 19 rows end at 1064 and 20 at 1120.
    while (_built < rowCount() && y < limit) {
        buildOne();
        y += rowHeight(_rows[_built - 1], width) + _spacing;
    }
    if (_built == from)
        return;
    placeRows();
    updateGate();
    updateGeometry();
    // Emitted last, so a slot finds the new rows already placed and counted.
    Q_EMIT rowsBuilt(from, _built);
}

void LazyRowColumn::buildThrough(int row)
{
    const int from = _built;
    // Positions and geometry are left to the callers, row() and gateReached(), which place the
    // rows after this returns.
    while (_built <= row && _built < rowCount())
        buildOne();
    if (_built > from)
        Q_EMIT rowsBuilt(from, _built);
}

void LazyRowColumn::buildOne()
{
    const int row = _built;
    _building = true;
    QWidget *widget = createRow(row);
    _building = false;
    _rows[row] = widget;
    // Counted before chainAfter(), which recognises the last built row by comparing with `_built`.
    ++_built;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    widget->show();
    chainAfter(row);
}

void LazyRowColumn::chainAfter(int row)
{
    const QList<QWidget *> own = focusRun(_rows[row]);
    if (own.isEmpty())
        return;
    QWidget *anchor = this;
    // Rows with nothing to focus are passed over: if row 1 is only a label, the button of row 2 is
    // chained after the last focus widget of row 0.
    for (int j = row - 1; j >= 0; --j) {
        const QList<QWidget *> above = focusRun(_rows[j]);
        if (!above.isEmpty()) {
            anchor = above.last();
            break;
        }
    }
    for (QWidget *widget : own) {
        chainPair(anchor, widget);
        anchor = widget;
    }
    // Keeps the gate behind the last row that takes focus; a row inserted further up leaves it
    // where it is.
    if (row == _built - 1)
        QWidget::setTabOrder(own.last(), _gate);
}

int LazyRowColumn::rowHeight(const QWidget *widget, int width) const
{
    // Tests isHidden() and not isVisible(), because rows must also be measured while the column
    // itself is not on screen.
    if (!widget || widget->isHidden())
        return 0;
    return motion_detail::preferredHeight(widget, width);
}

int LazyRowColumn::layoutWidth() const
{
    return std::max(0, width() - _insets.left() - _insets.right());
}

int LazyRowColumn::builtRunBottom(int width) const
{
    // The result includes the spacing after the last row, so it is where the next row would start:
    // a top inset of 10 and two rows of 50 with spacing 8 give 126.
    int y = _insets.top();
    for (int i = 0; i < _built; ++i)
        y += rowHeight(_rows[i], width) + _spacing;
    return y;
}

int LazyRowColumn::visibleBottom() const
{
    // Without a scroll area the limit is out of reach of ordinary columns, so all their rows get
    // built.
    if (!_viewport)
        return std::numeric_limits<int>::max() / 2;
    // A viewport not yet shown may not have its final size, so the larger of its height and the
    // window's is used, as if scrolled to the top.
    if (!_viewport->isVisible())
        return std::max(_viewport->height(), window()->height());
    // The lower edge of the viewport in the column's own coordinates: 900 when a column at the top
    // of the content is scrolled by 300 in a viewport 600 high. mapFrom() needs an ancestor, which
    // attachToScrollArea() finds by walking up the parents.
    return mapFrom(_viewport.data(), QPoint(0, _viewport->height())).y();
}

void LazyRowColumn::placeRows()
{
    const int width = layoutWidth();
    int y = _insets.top();
    for (int i = 0; i < _built; ++i) {
        QWidget *widget = _rows[i];
        if (!widget || widget->isHidden())
            continue;
        const int h = rowHeight(widget, width);
        widget->setGeometry(_insets.left(), y, width, h);
        y += h + _spacing;
    }
    _gate->move(_insets.left(), y);
}

void LazyRowColumn::updateGate()
{
    _gate->setVisible(_built < rowCount());
}

int LazyRowColumn::heightForWidth(int width) const
{
    const int inner = std::max(0, width - _insets.left() - _insets.right());
    qint64 total = 0;
    int shown = 0;
    for (int i = 0; i < _built; ++i) {
        if (!_rows[i] || _rows[i]->isHidden())
            continue;
        total += rowHeight(_rows[i], inner);
        ++shown;
    }
    const int rest = rowCount() - _built;
    // Unbuilt rows count with the mean of the shown ones. With 4 of 10 rows built, 240 high
    // together, the mean is 60 and the other 6 add 360; spacing of 8 adds 9 gaps, 72, for 672
    // before the insets.
    const qint64 estimate = shown > 0 ? std::max<qint64>(1, total / shown) : _estimate;
    total += rest * estimate;
    const int rows = shown + rest;
    if (rows > 1)
        total += qint64(rows - 1) * _spacing;
    total += _insets.top() + _insets.bottom();
    return int(std::min<qint64>(total, QWIDGETSIZE_MAX));
}

QSize LazyRowColumn::sizeHint() const
{
    int width = 0;
    for (int i = 0; i < _built; ++i) {
        if (_rows[i] && !_rows[i]->isHidden())
            width = std::max(width, motion_detail::preferredSize(_rows[i]).width());
    }
    width += _insets.left() + _insets.right();
    return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

QSize LazyRowColumn::minimumSizeHint() const
{
    // The least height is the full height, so a scroll area scrolls the column instead of
    // squeezing its rows.
    return {_insets.left() + _insets.right(), heightForWidth(width())};
}

void LazyRowColumn::attachToScrollArea()
{
    QAbstractScrollArea *found = nullptr;
    QWidget *viewport = nullptr;
    for (QWidget *w = this; w && !w->isWindow(); w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        // The column must sit under the viewport itself; being some other child of a scroll area
        // does not count.
        if (area && area->viewport() == w) {
            found = area;
            viewport = w;
            break;
        }
    }
    // Called on many occasions, so an unchanged area returns here; otherwise connections to the
    // scroll bar would pile up.
    if (found == _area && viewport == _viewport)
        return;
    if (_viewport)
        _viewport->removeEventFilter(this);
    if (_area)
        _area->verticalScrollBar()->disconnect(this);
    _area = found;
    _viewport = viewport;
    if (_viewport)
        _viewport->installEventFilter(this);
    if (_area)
        connect(_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRowColumn::buildVisibleRows);
}

void LazyRowColumn::gateReached(bool forward)
{
    if (forward) {
        // Builds row by row until one offers a visible, enabled widget to focus, so rows of plain
        // text do not stop the Tab key.
        while (_built < rowCount()) {
            buildThrough(_built);
            placeRows();
            updateGeometry();
            const QList<QWidget *> own = focusRun(_rows[_built - 1]);
            for (QWidget *widget : own) {
                if (widget->isVisibleTo(window()) && widget->isEnabled()) {
                    updateGate();
                    widget->setFocus(Qt::TabFocusReason);
                    if (auto *scroll = qobject_cast<QScrollArea *>(_area.data()))
                        scroll->ensureWidgetVisible(widget);
                    return;
                }
            }
        }
    } else {
        // Moving backwards has to enter at the last row, so all the remaining ones are built: with
        // 20 of 200 built, 180 more. The gate then follows the last focus widget, and stepping
        // back from it lands there.
        buildThrough(rowCount() - 1);
        placeRows();
        updateGeometry();
    }
    // Nothing more to reach inside: the focus goes on from here.
    _gate->passOn(forward);
    // The gate is hidden only now, because focusNextChild() and focusPreviousChild() start from
    // the widget that holds the focus.
    updateGate();
}

bool LazyRowColumn::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        placeRows();
        updateGeometry();
        break;
    case QEvent::Move:
        // A move within the scrolled content changes which rows are in view even though the scroll
        // bar stays where it is.
        buildVisibleRows();
        break;
    case QEvent::ParentChange:
        attachToScrollArea();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void LazyRowColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the row heights, so the built rows are placed again even when no
    // further row is needed.
    placeRows();
    buildVisibleRows();
}

void LazyRowColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    attachToScrollArea();
    buildVisibleRows();
    // buildVisibleRows() returns before placing anything when it has built no row, so rows made
    // while hidden are placed here.
    placeRows();
}

bool LazyRowColumn::eventFilter(QObject *watched, QEvent *event)
{
    // A taller viewport can uncover more rows without the column itself being resized.
    if (watched == _viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        buildVisibleRows();
    return QWidget::eventFilter(watched, event);
}

} // namespace vevuvi
