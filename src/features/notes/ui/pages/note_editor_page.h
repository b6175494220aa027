#pragma once

#include "features/notes/domain/note.h"
#include "features/notes/domain/usecases/create_note_input.h"
#include "features/notes/presentation/bloc/note_state.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppSwitch;
class AppText;
class AppTextField;
class NoteBloc;
class PopGuard;
class RichNoteEditingController;
class RichNoteTextEdit;
class Timer;
class TimerSource;

// The open note editors, so that a closing window or a leaving account stores what they hold.
class NoteEditorRegistry {
public:
    void add(QWidget *editor);
    // Stores the pending edits of every open editor at once.
    void flushAll();

private:
    QList<QPointer<QWidget>> _editors;
};

// Creates or edits a note: title, the two dashboard options, the formatting toolbar and the
// rich body. An existing note is stored 900 ms after the last edit; a new note on save.
// Closing it any way but "exit without saving" stores its pending edits at once.
class NoteEditorPage final : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        std::shared_ptr<NoteBloc> notes;
        std::shared_ptr<TimerSource> timers;
        std::optional<Note> note;
        std::optional<QString> initialTitle;
        std::optional<QString> initialContent;
        QStringList initialTags;
        // Leaves the page's route (or surface).
        std::function<void()> onClose;
        std::shared_ptr<NoteEditorRegistry> registry;
    };

    enum class Indicator { none, saving, failed, pending, saved };

    explicit NoteEditorPage(Inputs inputs, QWidget *parent = nullptr);
    ~NoteEditorPage() override;

    // The back action: asks first when there are unsaved edits. A pop from outside the page
    // asks the same question.
    void requestBack();
    // True while leaving would lose unsaved edits (and nothing is being stored).
    bool holdsBack() const;
    void save();
    void requestDelete();
    // Writes the pending edits now (a new note with text is created); nothing after a discard.
    void flushPendingEdits();

    // The scope's note machine the page works on.
    const std::shared_ptr<NoteBloc> &notes() const noexcept { return _in.notes; }
    bool isDirty() const noexcept { return _isDirty; }
    bool isAutosaving() const noexcept { return _isAutosaving; }
    bool isBusy() const noexcept { return _isSaving || _isDeleting; }
    const std::optional<Note> &note() const noexcept { return _note; }
    Indicator indicator() const;
    // The indicator's tooltip, empty when it is hidden.
    QString indicatorText() const;
    bool addToToday() const noexcept { return _addToToday; }
    bool showEveryDay() const noexcept { return _showEveryDay; }
    void setAddToToday(bool on);
    void setShowEveryDay(bool on);

    AppTextField *titleField() const noexcept { return _title; }
    RichNoteTextEdit *bodyField() const noexcept { return _body; }
    RichNoteEditingController *controller() const noexcept { return _content; }
    AppButton *saveButton() const noexcept { return _saveButton; }
    AppIconButton *deleteButton() const noexcept { return _deleteButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildToolbar();
    void markDirty();
    void scheduleAutosave();
    void performAutosave();
    Note noteFromEditor(const Note &note) const;
    // What a new note is created from: the fields as they are now and the page's tags.
    CreateNoteInput newNoteInput() const;
    bool isBlank() const;
    void handleState();
    void refresh();
    void showMessage(const QString &text, std::optional<quint64> messageNumber = std::nullopt);
    std::optional<DateTime> today() const;
    // The discard question; true when the edits are dropped and the page may go.
    QCoro::Task<bool> confirmDiscard();

    Inputs _in;
    RichNoteEditingController *_content = nullptr;
    std::optional<Note> _note;
    std::unique_ptr<Timer> _autosaveTimer;
    bool _isDirty = false;
    bool _isSaving = false;
    bool _isDeleting = false;
    bool _isAutosaving = false;
    bool _autosaveQueued = false;
    bool _creatingByAutosave = false;
    bool _isLoadingNote = false;
    bool _addToToday = false;
    bool _showEveryDay = false;
    bool _discarded = false;
    bool _closed = false;
    quint64 _requestId = 0;
    std::optional<quint64> _pendingRequest;

    QWidget *_form = nullptr;
    AppTextField *_title = nullptr;
    RichNoteTextEdit *_body = nullptr;
    AppText *_headerTitle = nullptr;
    AppIconButton *_indicator = nullptr;
    AppIconButton *_deleteButton = nullptr;
    AppIconButton *_saveIcon = nullptr;
    AppButton *_saveButton = nullptr;
    AppSwitch *_todaySwitch = nullptr;
    AppSwitch *_everyDaySwitch = nullptr;
    QList<std::pair<AppIconButton *, std::function<bool()>>> _toolbar;
    PopGuard *_guard = nullptr;
};

} // namespace vevuvi
