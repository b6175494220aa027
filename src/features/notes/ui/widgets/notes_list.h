#pragma once

#include "features/notes/presentation/bloc/note_state.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vevuvi {

class AppMotionPresence;
class Timer;
class TimerSource;

// The cards of the notes list. Cards that leave the state's list stay 260 ms while they
// collapse; cards that arrive grow in after the next frame; a note that comes back while
// leaving keeps its card.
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
    QWidget *cardFor(const QString &id) const;
    // How many cards are built; the rest are built as the end of the list comes into view.
    int builtCount() const noexcept { return _built; }

private:
    enum class Mode { empty, progress, cards };
    void replaceImmediately(const QList<Note> &notes);
    void syncEntries(const QList<Note> &notes);
    void removeLeaving(const QString &id);
    bool isInLastNotes(const QString &id) const;
    void rebuild();
    void grow();

    std::shared_ptr<TimerSource> _timers;
    Actions _actions;
    bool _started = false;
    QString _query;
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
    QHash<QString, Slot> _slots;
    int _built = 0;
    QWidget *_sentinel = nullptr;
    bool _growScheduled = false;
};

} // namespace vevuvi
