/*
 * Shows notes as cards that grow in, leave with a motion and can be swiped. setState compares each
 * new state with _entries, which also holds notes on their way out, and records in _visible
 * whether a card should show. rebuild then picks a progress ring, an empty text or the cards, and
 * syncColumn brings the lazy column's rows in line with the entries. The column calls back into
 * makeRow for a row it needs, so _entryIndex and _rowIds have to be right before a call that
 * changes its rows. Timers complete the motions later and rebuild when something has changed.
 */
#include "features/notes/ui/widgets/notes_list.h"

#include "core/design_system/icons/app_icons.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_presence.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/timer_source.h"
#include "features/notes/ui/widgets/note_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

constexpr int kSwipeThreshold = 72;
// The stand-in height of a card not built yet, until some are.
constexpr int kEstimatedCardHeight = 120;

// A card that can be dragged sideways: towards the end edge pins, towards the start edge
// deletes. It always slides back; the list decides whether the card leaves.
class SwipeRow final : public QWidget {
public:
    // The filter goes on the card and on the children it has now, since a press on a button or
    // text would otherwise go there unseen. Children added to the card later are not watched.
    SwipeRow(NoteCard *card, bool pinned, std::function<void()> onPin, std::function<void()> onDelete)
        : _card(card), _pinned(pinned), _onPin(std::move(onPin)), _onDelete(std::move(onDelete))
    {
        _card->setParent(this);
        _card->installEventFilter(this);
        for (QWidget *child : _card->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    QSize sizeHint() const override { return _card->sizeHint(); }
    QSize minimumSizeHint() const override { return _card->minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return _card->hasHeightForWidth() ? _card->heightForWidth(width) : _card->sizeHint().height();
    }
    // A positive offset points towards the end edge.
    int offset() const noexcept { return _offset; }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Positions are taken in the row's coordinates, because the card under the pointer
            // moves with the drag and its own coordinates move with it.
            _pressX = mapFromGlobal(mouse->globalPosition()).x();
            _dragging = false;
            return false;
        }
        case QEvent::MouseMove: {
            if (!_pressX)
                return false;
            auto *mouse = static_cast<QMouseEvent *>(event);
            const double dx = mapFromGlobal(mouse->globalPosition()).x() - *_pressX;
            // Below 12 pixels a press stays a tap and the event goes on to the card. Once the drag
            // has begun, moving back under 12 does not end it.
            if (!_dragging && std::abs(dx) < 12)
                return false;
            _dragging = true;
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            // Mirrored for right-to-left, so a positive value means the end edge in both
            // directions: 80 pixels to the right give 80 or, right to left, -80.
            _offset = int(rtl ? -dx : dx);
            place();
            update();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const bool wasDragging = _dragging;
            // Copied before the reset below. The callbacks come last, when the row is back at
            // rest, because they reach the list's owner and may change the rows. An offset of
            // exactly 72 already counts.
            const int offset = _offset;
            _pressX.reset();
            _dragging = false;
            _offset = 0;
            place();
            update();
            if (!wasDragging)
                return false;
            if (offset >= kSwipeThreshold && _onPin)
                _onPin();
            else if (offset <= -kSwipeThreshold && _onDelete)
                _onDelete();
            // Swallowing the release of a drag keeps a button under the pointer from taking it as
            // a click.
            return true;
        }
        default:
            return false;
        }
    }

    // The card is a child and paints over this background, so the fill shows only where the card
    // has moved away.
    void paintEvent(QPaintEvent *) override
    {
        if (_offset == 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        const bool pin = _offset > 0;
        const QColor fill = pin ? scheme.primaryContainer.value_or(scheme.secondaryContainer) : scheme.errorContainer;
        const QColor ink = pin ? scheme.onPrimaryContainer : scheme.onErrorContainer;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 18, 18);
        painter.fillPath(path, fill);
        const QString icon = pin ? (_pinned ? u"push_pin_outlined"_s : u"push_pin_rounded"_s) : u"delete_rounded"_s;
        const QString label = pin ? (_pinned ? u"برداشتن پین"_s : u"پین کردن"_s) : u"حذف"_s;
        QFont font = AppTextStyles::role(this, TypeRole::labelLarge).toFont();
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(ink);
        const int textWidth = QFontMetrics(font).horizontalAdvance(label);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The background sits on the edge the card moves away from.
        const bool atLeft = rtl ? pin : !pin;
        const int x = atLeft ? 22 : width() - 22 - 24 - 8 - textWidth;
        const int cy = height() / 2;
        AppIcons::paint(painter, QRectF(rtl ? x + textWidth + 8 : x, cy - 12, 24, 24), icon, ink);
        painter.drawText(QRect(rtl ? x : x + 32, 0, textWidth, height()), Qt::AlignVCenter, label);
    }

private:
    void place()
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Turns the logical offset back into a screen direction, the reverse of the step in
        // MouseMove. Only x changes; the card keeps the row's size.
        _card->setGeometry(rtl ? -_offset : _offset, 0, width(), height());
    }

    NoteCard *_card;
    bool _pinned;
    std::function<void()> _onPin;
    std::function<void()> _onDelete;
    std::optional<double> _pressX;
    bool _dragging = false;
    int _offset = 0;
};

} // namespace

NotesList::NotesList(std::shared_ptr<TimerSource> timers, Actions actions, QWidget *parent)
    : QWidget(parent), _timers(std::move(timers)), _actions(std::move(actions))
{
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _column = new LazyRowColumn(this);
    _column->setObjectName(u"notes-cards"_s);
    _column->setEstimatedRowHeight(kEstimatedCardHeight);
    _column->setRowFactory([this](int row, QWidget *parent) { return makeRow(row, parent); });
    _column->hide();
}

NotesList::~NotesList()
{
    for (const auto &timer : std::as_const(_removals))
        timer->cancel();
    for (const auto &timer : std::as_const(_frameTimers))
        timer->cancel();
}

QWidget *NotesList::cardFor(const QString &id) const
{
    const auto it = _slots.constFind(id);
    return it == _slots.cend() ? nullptr : it->presence.data();
}

int NotesList::builtCount() const
{
    return _mode == Mode::cards ? _column->builtCount() : 0;
}

void NotesList::setState(const NoteState &state, std::optional<QString> selectedNoteId)
{
    _status = state.status;
    _selected = std::move(selectedNoteId);
    const bool sameQuery = _started && state.query == _query;
    _query = state.query;
    _lastNotes = state.notes;
    _lastIds.clear();
    for (const Note &note : state.notes)
        _lastIds.insert(note.id());
    // A list that shows nothing yet takes its first notes at once; there is nothing to move.
    // Another query's notes come with the state after its loading one; until they do, the
    // list keeps taking its notes at once.
    if (!sameQuery)
        _queryPending = true;
    if (_queryPending || _entries.isEmpty()) {
        replaceImmediately(state.notes);
        // Another query lists other notes: the column starts over and builds only the cards
        // in reach, instead of building every match that falls between the kept cards.
        if (_queryPending)
            _rowIds.clear();
        // A loading state leaves the flag set, so the state after it is taken at once too. Later
        // states of the same query go through syncEntries and its motion, unless the list is
        // empty.
        if (state.status != NoteViewStatus::loading)
            _queryPending = false;
    } else
        syncEntries(state.notes);
    _started = true;
    rebuild();
}

bool NotesList::isInLastNotes(const QString &id) const
{
    return _lastIds.contains(id);
}

// Ends leaving cards without their motion. A waiting callback for entering notes needs no cancel
// here, because it checks the last notes before it shows an id.
void NotesList::replaceImmediately(const QList<Note> &notes)
{
    for (const auto &timer : std::as_const(_removals))
        timer->cancel();
    _removals.clear();
    _entries = notes;
    _visible.clear();
    for (const Note &note : notes)
        _visible.insert(note.id(), true);
}

// Merges in three passes: fresh data for entries still listed, then the entries no longer listed,
// then the order and the new notes. A leaving entry stays in _entries until its timer fires, so
// _entries can be longer than `notes`.
void NotesList::syncEntries(const QList<Note> &notes)
{
    QHash<QString, Note> byId;
    for (const Note &note : notes)
        byId.insert(note.id(), note);
    for (Note &entry : _entries) {
        const auto it = byId.constFind(entry.id());
        if (it != byId.cend())
            entry = *it;
    }
    const QList<Note> snapshot = _entries;
    for (const Note &entry : snapshot) {
        const QString id = entry.id();
        if (byId.contains(id))
            continue;
        if (_visible.contains(id) && !_visible.value(id))
            continue;
        _visible.insert(id, false);
        if (const auto old = _removals.take(id))
            old->cancel();
        // The entry stays for 260 ms while its card leaves. Without motion the delay is 0, but
        // removal takes the same path.
        const auto delay = AppMotionPolicy::allowOneShot(this) ? std::chrono::milliseconds(260) : 0ms;
        QPointer<NotesList> self(this);
        _removals.insert(id, std::shared_ptr<Timer>(_timers->startOneShot(delay, [self, id] {
                             if (self)
                                 self->removeLeaving(id);
                         })));
    }
    // Entering notes grow in together after the next frame.
    QStringList entering;
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < _entries.size(); ++i)
        positions.insert(_entries[i].id(), i);
    // Marks the index map as outdated. The map is rebuilt only after an insert or a move has
    // shifted entries, so a list whose order has not changed needs it built just once.
    bool moved = false;
    for (qsizetype j = 0; j < notes.size(); ++j) {
        const Note &note = notes[j];
        if (moved) {
            positions.clear();
            for (qsizetype i = 0; i < _entries.size(); ++i)
                positions.insert(_entries[i].id(), i);
            moved = false;
        }
        const auto found = positions.constFind(note.id());
        if (found == positions.cend()) {
            const qsizetype at = std::min(j, _entries.size());
            _entries.insert(at, note);
            // Starts hidden, so the rebuild that follows builds the row closed and the timer below
            // has a change to show.
            _visible.insert(note.id(), false);
            entering.append(note.id());
            // Adding at the end shifts nothing, and the map only gains this id. With A, B shown
            // and A, X, B wanted, X goes to 1 and B shifts to 2, so the map must be rebuilt.
            moved = at < _entries.size() - 1;
            if (!moved)
                positions.insert(note.id(), at);
        } else {
            const qsizetype at = *found;
            if (const auto old = _removals.take(note.id()))
                old->cancel();
            _visible.insert(note.id(), true);
            const qsizetype target = std::min(j, _entries.size() - 1);
            // From A, B, C to C, A, B only C is moved, from 2 to 0; A and B are then already in
            // place.
            if (at != target) {
                _entries.removeAt(at);
                _entries.insert(std::min(j, _entries.size()), note);
                moved = true;
            }
        }
    }
    if (!entering.isEmpty()) {
        QPointer<NotesList> self(this);
        _frameTimers.append(std::shared_ptr<Timer>(_timers->startOneShot(0ms, [self, entering] {
            if (!self)
                return;
            bool changed = false;
            for (const QString &id : entering) {
                // A later state may have dropped the note before this runs; it must not be shown
                // again.
                if (self->isInLastNotes(id)) {
                    self->_visible.insert(id, true);
                    changed = true;
                }
            }
            if (changed)
                self->rebuild();
        })));
    }
}

void NotesList::removeLeaving(const QString &id)
{
    if (isInLastNotes(id))
        return;
    _entries.removeIf([&](const Note &note) { return note.id() == id; });
    _visible.remove(id);
    _removals.remove(id);
    rebuild();
}

void NotesList::rebuild()
{
    const Mode mode =
        _entries.isEmpty() ? (_status == NoteViewStatus::loading ? Mode::progress : Mode::empty) : Mode::cards;
    if (mode != Mode::cards || _mode != mode) {
        delete _placeholder;
        _placeholder = nullptr;
    }
    const Mode previous = _mode;
    _mode = mode;
    if (mode != Mode::cards) {
        // The layout holds the placeholder alone; its items (not their widgets) go.
        while (QLayoutItem *item = _layout->takeAt(0))
            delete item;
        _column->hide();
        // The column, _rowIds and _slots are emptied together, as syncColumn expects them to
        // agree. An empty _rowIds also makes the next cards count as a first list.
        _column->resetRows(0);
        _rowIds.clear();
        _slots.clear();
        _placeholder = new QWidget(this);
        auto *box = new QVBoxLayout(_placeholder);
        if (mode == Mode::progress) {
            box->setContentsMargins(0, 72, 0, 72);
            box->addWidget(new AppProgressRing(32, 3), 0, Qt::AlignCenter);
        } else {
            box->setContentsMargins(32, 32, 32, 32);
            auto *text = new AppText(u"یادداشتی وجود ندارد."_s, TypeRole::bodyMedium);
            text->setMuted(true);
            text->setAlignment(Qt::AlignCenter);
            text->setObjectName(u"notesEmpty"_s);
            box->addWidget(text);
        }
        _layout->addWidget(_placeholder);
        return;
    }
    if (previous != Mode::cards) {
        while (QLayoutItem *item = _layout->takeAt(0))
            delete item;
        _layout->addWidget(_column);
        // Cards keep their own heights when the list is given more room.
        _layout->addStretch(1);
        _column->show();
    }
    syncColumn();
}

// Changes the rows step by step so that cards already built can be kept. Each change to _rowIds
// comes before the matching column call, since the column may build a row during that call and
// makeRow looks the id up there.
void NotesList::syncColumn()
{
    _entryIndex.clear();
    _entryIndex.reserve(_entries.size());
    for (qsizetype i = 0; i < _entries.size(); ++i)
        _entryIndex.insert(_entries[i].id(), i);
    if (_rowIds.isEmpty()) {
        // A first list: the rows in reach are built, the rest as they scroll in.
        _slots.clear();
        _rowIds.reserve(_entries.size());
        for (const Note &entry : std::as_const(_entries))
            _rowIds.append(entry.id());
        _column->resetRows(int(_rowIds.size()));
        return;
    }
    // A row the column builds while this runs is made from the entry of its id.
    for (int i = int(_rowIds.size()) - 1; i >= 0; --i) {
        if (_entryIndex.contains(_rowIds[i]))
            continue;
        _slots.remove(_rowIds[i]);
        _rowIds.removeAt(i);
        _column->removeRow(i);
    }
    // After step i the rows up to i match the entries. With rows A, B, C and entries C, A, B, C is
    // taken from 2 and inserted at 0, then A and B match as they are.
    for (int i = 0; i < int(_entries.size()); ++i) {
        const Note &entry = _entries[i];
        const QString id = entry.id();
        if (i < _rowIds.size() && _rowIds[i] == id) {
            if (!_column->builtRow(i))
                continue;
            const Slot slot = _slots.value(id);
            const bool selected = _selected && *_selected == id;
            // Only a new revision or selection needs a new card; otherwise the presence is just
            // told whether to show.
            if (!slot.presence || slot.revision != entry.revision() || slot.selected != selected)
                _column->rebuildRow(i);
            else
                slot.presence->setPresent(isEntryVisible(id));
            continue;
        }
        // Moved or new: stood in at its place. A moved card's old presence still tells
        // the new one whether it was shown.
        if (const qsizetype at = _rowIds.indexOf(id, i); at >= 0) {
            _rowIds.removeAt(at);
            _column->removeRow(int(at));
        }
        _rowIds.insert(i, id);
        _column->insertRow(i);
        // Without a built row the old presence no longer counts, so the row later appears in its
        // wanted state at once.
        if (!_column->builtRow(i))
            _slots.remove(id);
    }
    while (_rowIds.size() > _entries.size()) {
        _slots.remove(_rowIds.takeLast());
        _column->removeRow(int(_rowIds.size()));
    }
}

// Builds the row as presence, holder, swipe row and card, from the outside in. The callbacks hold
// a copy of the note and pass it as it was at this moment; syncColumn rebuilds the row when the
// revision changes.
QWidget *NotesList::makeRow(int row, QWidget *parent)
{
    const auto found = row < _rowIds.size() ? _entryIndex.constFind(_rowIds[row]) : _entryIndex.cend();
    if (found == _entryIndex.cend())
        return new QWidget(parent);
    const Note note = _entries[*found];
    const QString id = note.id();
    const bool selected = _selected && *_selected == id;
    const bool visible = isEntryVisible(id);
    // Creates the slot if it is missing. Adding another id to _slots before the last use of this
    // reference could leave it dangling.
    Slot &slot = _slots[id];
    // The new presence starts in the state of the one it replaces and is then set to the wanted
    // one, so a replaced card goes on from there and does not enter again. A first build starts in
    // the wanted state.
    const bool wasPresent = slot.presence ? slot.presence->isPresent() : visible;
    NoteCard::Actions actions{[this, note] {
                                  if (_actions.onTap)
                                      _actions.onTap(note);
                              },
                              [this, note] {
                                  if (_actions.onTogglePin)
                                      _actions.onTogglePin(note);
                              },
                              [this, note] {
                                  if (_actions.onToggleArchive)
                                      _actions.onToggleArchive(note);
                              }};
    auto *card = new NoteCard(note, selected, actions);
    auto *swipe = new SwipeRow(card, note.isPinned(), actions.onTogglePin, [this, note] {
        if (_actions.onDeleteSwipe)
            _actions.onDeleteSwipe(note);
    });
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 10);
    holderLayout->addWidget(swipe);
    auto *presence = new AppMotionPresence(wasPresent, holder, parent);
    presence->setObjectName(u"note-presence-"_s + id);
    swipe->setObjectName(u"note-swipe-"_s + id);
    slot.presence = presence;
    slot.revision = note.revision();
    slot.selected = selected;
    presence->setPresent(visible);
    return presence;
}

} // namespace vevuvi
