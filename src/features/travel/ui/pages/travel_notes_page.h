#pragma once

#include "core/shared/watch_handle.h"
#include "features/notes/domain/repositories/note_repository.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace vevuvi {

// Follows the notes: the listener gets every list, the error listener a failure.
using TravelNotesWatch = std::function<WatchHandle(NotesListener, NotesErrorListener)>;

// The notes of one trip (those tagged "travel:" and the trip's id, not set aside), pinned
// first, then the most recently edited; a card opens a note, the button writes a new one.
class TravelNotesPage final : public QWidget {
    Q_OBJECT

public:
    enum class View { loading, error, list, empty };

    TravelNotesPage(QString tripId, TravelNotesWatch watch, std::function<void()> onCreate,
                    std::function<void(const QString &noteId)> onOpen, QWidget *parent = nullptr);
    ~TravelNotesPage() override;

    static QString tripTag(const QString &tripId);
    // The trip's notes as the page lists them.
    static QList<Note> tripNotes(const QList<Note> &notes, const QString &tripId);
    // The card's title: the note's, or "بدون عنوان" when blank.
    static QString shownTitle(const Note &note);

    void setNotes(const QList<Note> &notes);
    void showLoadError();

    View view() const;
    QStringList shownIds() const { return _shownIds; }
    void create();
    void open(const QString &noteId);

private:
    void render();

    QString _tripId;
    std::function<void()> _onCreate;
    std::function<void(const QString &)> _onOpen;
    WatchHandle _watch;
    std::optional<QList<Note>> _notes;
    bool _failed = false;
    QStringList _shownIds;

    QStackedWidget *_stack = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_error = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_listHolder = nullptr;
    QVBoxLayout *_list = nullptr;
};

} // namespace vevuvi
