#pragma once

#include "features/notes/presentation/bloc/note_state.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppMotionPresence;
class LazyRowColumn;
class Timer;
class TimerSource;

// The cards of the notes list, in a column that builds the cards the scroll area reaches
// (see LazyRowColumn). Cards that leave the state's list stay 260 ms while they collapse;
// cards that arrive grow in after the next frame; a note that comes back while leaving keeps
// its card. A changed note rebuilds its own card only.
class NotesList final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const Note &)> onTap;
        std::function<void(const Note &)> onTogglePin;
        std::function<void(const Note &)> onToggleArchive;
        // A swipe towards the start edge asks to delete.
        std::function<void(const Note &)> onDeleteSwipe;
    };

    NotesList(std::shared_ptr<TimerSource> timers, Actions actions, QWidget *parent = nullptr);
    ~NotesList() override;

    void setState(const NoteState &state, std::optional<QString> selectedNoteId);

    const QList<Note> &entries() const noexcept { return _entries; }
    // Missing counts as shown.
    bool isEntryVisible(const QString &id) const { return _visible.value(id, true); }
    bool isShowingEmpty() const noexcept { return _mode == Mode::empty; }
    bool isShowingProgress() const noexcept { return _mode == Mode::progress; }
    // The entry's card, or null while it is not built.
    QWidget *cardFor(const QString &id) const;
    // How many cards are built; the rest are built as they scroll into view.
    int builtCount() const;

private:
    enum class Mode { empty, progress, cards };
    void replaceImmediately(const QList<Note> &notes);
    void syncEntries(const QList<Note> &notes);
    void removeLeaving(const QString &id);
    bool isInLastNotes(const QString &id) const;
    void rebuild();
    // Brings the column's rows in line with the entries: rows that went are dropped, rows
    // that came are stood in, and built rows whose note or selection changed are made again.
    void syncColumn();
    QWidget *makeRow(int row, QWidget *parent);

    std::shared_ptr<TimerSource> _timers;
    Actions _actions;
    bool _started = false;
    QString _query;
    // The query changed and its notes have not come yet.
    bool _queryPending = false;
    NoteViewStatus _status = NoteViewStatus::initial;
    std::optional<QString> _selected;
    QList<Note> _lastNotes;
    QSet<QString> _lastIds;
    QList<Note> _entries;
    QHash<QString, bool> _visible;
    QHash<QString, std::shared_ptr<Timer>> _removals;
    QList<std::shared_ptr<Timer>> _frameTimers;
    Mode _mode = Mode::empty;
    QVBoxLayout *_layout = nullptr;
    QWidget *_placeholder = nullptr;
    struct Slot {
        QPointer<AppMotionPresence> presence;
        qint64 revision = 0;
        bool selected = false;
    };
    // The built cards by note id.
    QHash<QString, Slot> _slots;
    LazyRowColumn *_column = nullptr;
    // The note id of each row of the column, and each entry's index by note id.
    QStringList _rowIds;
    QHash<QString, qsizetype> _entryIndex;
};

} // namespace vevuvi
