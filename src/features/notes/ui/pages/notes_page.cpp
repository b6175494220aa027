/*
 * Draws the notes from NoteBloc's state and turns taps, typing and list actions into events for
 * that same bloc; no note is changed here directly. A state change enters through onStateChanged,
 * which offers the undo for a fresh deletion and then calls renderBody if what the body shows has
 * changed. renderBody rebuilds the body around the list widget it carries over, and in the wide
 * layout it ends in renderPreview. resizeEvent picks the layout and rebuilds the body when the
 * choice flips. The selected note is kept by the page as an id, not by the bloc.
 */
#include "features/notes/ui/pages/notes_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/feedback/app_feedback_host.h"
#include "core/design_system/guide/app_context_help.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_first_visible_reveal.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/spawn.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/ui/widgets/note_content_renderer.h"
#include "features/notes/ui/widgets/notes_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A surface-decorated section with inner space.
QWidget *section(QWidget *child)
{
    // The layout makes the frame the parent of child, so deleting the section deletes child too.
    // renderBody has to detach the list before it drops an old section.
    auto *frame = new QFrame;
    frame->setObjectName(u"notesSection"_s);
    frame->setStyleSheet(u"#notesSection { border-radius: 18px; }"_s);
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(child);
    return frame;
}

// Without a guide scope the child comes back unwrapped. Callers can add the result to a layout
// either way, but must not assume that it is an AppGuideAnchor.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

// The coroutine outlives the call that starts it, so it takes its parameters by value: its frame
// holds its own note and a share of the bloc while the dialog is open. The page is a QPointer
// because it can be destroyed during that wait.
QCoro::Task<void> askToDelete(QPointer<NotesPage> page, std::shared_ptr<NoteBloc> notes, Note note)
{
    // A title of three spaces trims to empty and gets the wording without a name; any other title
    // is quoted in its trimmed form.
    const QString title = note.title().trimmed();
    const QString message =
        title.isEmpty()
            ? u"این یادداشت حذف می‌شود؛ بلافاصله بعد از حذف امکان بازگردانی داری."_s
            : u"«"_s + title
                  + u"» حذف می‌شود؛ بلافاصله بعد از حذف امکان بازگردانی داری."_s;
    QCoro::Task<bool> asking = ConfirmationDialog::show(page, u"حذف یادداشت؟"_s, message, u"حذف"_s);
    const bool confirmed = co_await std::move(asking);
    // Tested after the wait, since the page may be gone or the bloc closed when the answer
    // arrives. The shared pointer keeps the bloc object alive but does not keep it open.
    if (!confirmed || !page || notes->isClosed())
        co_return;
    notes->add(NoteDeleteRequested{note.id(), std::nullopt});
}

} // namespace

// Builds the fixed parts once: header, search field, floating button and an empty _body. Later
// renders replace only what is inside _body, so the search field keeps its focus and cursor while
// results change.
NotesPage::NotesPage(Inputs inputs, QWidget *parent) : QWidget(parent), _in(std::move(inputs))
{
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"notes-scroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setSpacing(18);
    AppFeedbackHost::keepBottomClear(_column, 96);
    _scroll->setWidget(content);

    // Header.
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new AppText(u"یادداشت‌ها"_s, TypeRole::headlineSmall);
    AppTextStyle titleStyle = AppTextStyles::role(this, TypeRole::headlineSmall);
    titleStyle.weight = 700;
    title->setTextStyle(titleStyle);
    auto *subtitle =
        new AppText(u"ثبت سریع ایده‌ها و مرور یادداشت‌ها"_s, TypeRole::bodyMedium);
    subtitle->setMuted(true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    header->addWidget(new AppContextHelpAction(u"topic.notes"_s), 0, Qt::AlignTop);
    _headerCreate = new PrimaryButton(u"یادداشت جدید"_s, [this] {
        if (_in.onCreateNote)
            _in.onCreateNote();
    });
    _headerCreate->setIconName(u"note_add_rounded"_s);
    header->addSpacing(6);
    header->addWidget(anchored(u"notes.create"_s, _in.guideScope, _headerCreate), 0, Qt::AlignTop);
    _column->addLayout(header);

    // Search.
    _search = new AppTextField(_in.notes->state().query);
    _search->setPrefixIcon(u"search_rounded"_s);
    _search->setHint(u"جست‌وجو در یادداشت‌ها"_s);
    _search->setShowClearButton(false);
    // Typing only reports the text. The list follows when the new query comes back in a state
    // through onStateChanged.
    _search->setOnChanged([this](const QString &text) {
        if (!_in.notes->isClosed())
            _in.notes->add(NoteSearchChanged{text});
    });
    _column->addWidget(anchored(u"notes.search"_s, _in.guideScope, _search));

    // The list has no parent yet; the renderBody call below places it. The actions are positional:
    // tap, pin, archive, delete. renderBody repeats the same set when it replaces the list, so a
    // change here belongs there too.
    _list = new NotesList(_in.timers, NotesList::Actions{
                                          [this](const Note &note) { tapNote(note); },
                                          [this](const Note &note) {
                                              if (!_in.notes->isClosed())
                                                  _in.notes->add(NotePinToggled{note});
                                          },
                                          [this](const Note &note) {
                                              if (!_in.notes->isClosed())
                                                  _in.notes->add(NoteArchiveToggled{note});
                                          },
                                          [this](const Note &note) { confirmDelete(note); },
                                      });
    _body = new QWidget;
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_body, 1);
    _column->addStretch();

    // The floating button: the add icon on a rounded primary square.
    _fabFrame = new QFrame(this);
    // The frame is in no layout: resizeEvent positions it by hand, so it floats over the scrolling
    // content.
    _fabFrame->setObjectName(u"notesFab"_s);
    const QColor primary = schemeOf(this).primary;
    _fabFrame->setStyleSheet(u"#notesFab { background: rgb(%1, %2, %3); border-radius: 16px; }"_s.arg(primary.red())
                                 .arg(primary.green())
                                 .arg(primary.blue()));
    auto *fabLayout = new QVBoxLayout(_fabFrame);
    fabLayout->setContentsMargins(0, 0, 0, 0);
    _fab = new AppIconButton(u"add_rounded"_s, u"یادداشت جدید"_s, [this] {
        if (_in.onCreateNote)
            _in.onCreateNote();
    });
    _fab->setMinimumExtent(56);
    _fab->setColor(schemeOf(this).onPrimary);
    // Uses the same guide id as the header button. resizeEvent shows one of the two and hides the
    // other, so the id points at the button in use.
    fabLayout->addWidget(anchored(u"notes.create"_s, _in.guideScope, _fab));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new AppFirstVisibleReveal(u"feature:notes"_s, _scroll));

    // With the page as context object, the connection ends when the page is destroyed, even if
    // other holders keep the bloc alive.
    connect(_in.notes.get(), &StateMachineBase::changed, this, [this] { onStateChanged(); });
    // Starts from the bloc's current number, so a deletion told before this page existed is not
    // told again. If the number is 4 now, the page stays silent until it differs from 4.
    _lastMessageNumber = _in.notes->state().messageNumber;
    // A compact starting width agrees with _wide being false, so the body rendered next is the
    // compact one until a resize event says otherwise.
    resize(390, 800);
    renderBody();
    // Sent last, when the signal is connected and the first body stands, so the states it leads to
    // are seen by onStateChanged.
    if (!_in.notes->isClosed())
        _in.notes->add(NoteStarted{});
}

NotesPage::~NotesPage() = default;

void NotesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = isWideLayout(event->size().width());
    // The first resize event renders even if the width is compact like the default, because
    // _layoutKnown is still false. After that only crossing the limit rebuilds: 1023 to 1024 does,
    // 1024 to 1300 does not.
    if (!_layoutKnown || wide != _wide) {
        _wide = wide;
        _layoutKnown = true;
        _lastStatus.reset();
        renderBody();
    }
    // The compact bottom margin lets the last card scroll clear of the floating button, which
    // covers 16 + 56 = 72 of the 96 pixels.
    if (wide)
        _column->setContentsMargins(20, 16, 20, 30);
    else
        _column->setContentsMargins(16, 16, 16, 96);
    AppFeedbackHost::keepBottomClear(_column, wide ? 30 : 96);
    _headerCreate->setVisible(wide);
    _fabFrame->setVisible(!wide);
    const int extent = _fab->minimumExtent();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Sits 16 pixels from the bottom and from the trailing edge. In a 390 by 800 page with an
    // extent of 56, y is 728 and x is 318, or 16 when the layout runs right to left.
    _fabFrame->setGeometry(rtl ? 16 : width() - 16 - extent, height() - 16 - extent, extent, extent);
    // The scroll area's wrapper joined the page after this frame and would otherwise be stacked
    // above it.
    _fabFrame->raise();
}

// Looks the id up in the current state instead of keeping a copy, so the preview follows edits. A
// selected note that a search or deletion took out of the list gives nullopt, yet _selectedId
// stays, and the preview returns if the note does.
std::optional<Note> NotesPage::previewedNote() const
{
    if (!_selectedId)
        return std::nullopt;
    for (const Note &note : _in.notes->state().notes) {
        if (note.id() == *_selectedId)
            return note;
    }
    return std::nullopt;
}

void NotesPage::tapNote(const Note &note)
{
    // A compact tap leaves _selectedId alone, so a selection made in the wide layout is still
    // there when the window grows again.
    if (!_wide) {
        if (_in.onOpenNote)
            _in.onOpenNote(note.id());
        return;
    }
    // Only the list's state and the preview are refreshed. A full renderBody would detach the list
    // and rebuild everything around it for a change of selection.
    _selectedId = note.id();
    _list->setState(_in.notes->state(), _selectedId);
    renderPreview();
}

void NotesPage::confirmDelete(const Note &note)
{
    spawnReported(askToDelete(QPointer<NotesPage>(this), _in.notes, note));
}

void NotesPage::onStateChanged()
{
    const NoteState &state = _in.notes->state();
    // Each deletion is told once by its number, also one of the same note again.
    if (state.messageNumber != _lastMessageNumber) {
        // The message text is part of the condition, so this literal must stay equal to the one
        // the bloc sets, or the undo is no longer offered.
        if (state.lastDeletedNote && state.message == u"یادداشت حذف شد."_s) {
            const Note deleted = *state.lastDeletedNote;
            // The feedback can outlast the page, so its action captures no page pointer and holds
            // the bloc weakly. The deleted note is copied because later states can replace it.
            const std::weak_ptr<NoteBloc> weak = _in.notes;
            AppFeedbackShowOptions options;
            options.actionLabel = u"بازگردانی"_s;
            options.onAction = [weak, deleted] {
                if (const auto bloc = weak.lock(); bloc && !bloc->isClosed())
                    bloc->add(NoteRestoreRequested{deleted});
            };
            options.feedbackKey = u"notes:deleted"_s;
            options.messageNumber = state.messageNumber;
            AppFloatingFeedback::show(u"delete_rounded"_s, u"یادداشت حذف شد."_s, options);
        }
    }
    _lastMessageNumber = state.messageNumber;

    // Failures are compared by message, so a repeated failure with the same text does not rebuild
    // the error view.
    const std::optional<QString> failure = state.failure ? std::optional(state.failure->message()) : std::nullopt;
    if (_lastStatus == state.status && _lastQuery == state.query && _lastNotes == state.notes
        && _lastFailure == failure) {
        // Same list; an unchanged list by identity is still worth a refresh of changed notes.
        bool same = true;
        // The lists compared equal, so they have the same length and i is valid in both. A note
        // that went from revision 3 to 4 ends the loop with same as false and leads to a render.
        for (qsizetype i = 0; same && i < state.notes.size(); ++i)
            same = state.notes[i].revision() == _lastNotes[i].revision();
        if (same)
            return;
    }
    renderBody();
}

void NotesPage::renderBody()
{
    const NoteState &state = _in.notes->state();
    _lastStatus = state.status;
    _lastQuery = state.query;
    _lastNotes = state.notes;
    _lastFailure = state.failure ? std::optional(state.failure->message()) : std::nullopt;

    // While the user types, the field may be ahead of the state: with "milk" typed and "mil" in
    // the state, writing back would drop a letter.
    if (_search->text() != state.query && !_search->lineEdit()->hasFocus())
        _search->setText(state.query);

    QLayout *layout = _body->layout();
    // The list may sit inside an old section or guide anchor that is deleted below. Detaching it
    // first keeps it from being deleted along with them.
    _list->setParent(nullptr);
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            // Deferred deletion lets a widget whose own click handler led to this render live
            // until that handler has returned. Hiding it first takes it off the screen at once.
            w->deleteLater();
        }
        delete item;
    }
    // Both pointed into the widgets just scheduled for deletion. They stay null in the compact and
    // error views, which renderPreview takes as having no pane to fill.
    _preview = nullptr;
    _previewRenderer = nullptr;

    _showingError = state.status == NoteViewStatus::failure;
    if (_showingError) {
        // A new list starts afresh after the error view.
        delete _list;
        // The new list stays without a state until the next render that is not a failure, which
        // detaches it from the page and fills it.
        _list = new NotesList(_in.timers,
                              NotesList::Actions{
                                  [this](const Note &note) { tapNote(note); },
                                  [this](const Note &note) {
                                      if (!_in.notes->isClosed())
                                          _in.notes->add(NotePinToggled{note});
                                  },
                                  [this](const Note &note) {
                                      if (!_in.notes->isClosed())
                                          _in.notes->add(NoteArchiveToggled{note});
                                  },
                                  [this](const Note &note) { confirmDelete(note); },
                              },
                              // Owned by the page while the error view stands in its place.
                              this);
        const QString message = _lastFailure.value_or(u"بارگذاری یادداشت‌ها ناموفق بود."_s);
        auto *error = new ErrorState(message, QString(), u"تلاش دوباره"_s, [this] {
            if (!_in.notes->isClosed())
                _in.notes->add(NoteStarted{});
        });
        error->setObjectName(u"notesError"_s);
        layout->addWidget(error);
        return;
    }

    // In the compact layout the selection is withheld from the list but not cleared.
    _list->setState(state, _wide ? _selectedId : std::nullopt);
    if (!_wide) {
        layout->addWidget(anchored(u"notes.list"_s, _in.guideScope, _list));
        return;
    }
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(18);
    QWidget *listSection = section(_list);
    listSection->setFixedWidth(360);
    rowLayout->addWidget(anchored(u"notes.list"_s, _in.guideScope, listSection), 0, Qt::AlignTop);
    _preview = new QWidget;
    new QVBoxLayout(_preview);
    _preview->layout()->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(section(_preview), 1, Qt::AlignTop);
    layout->addWidget(row);
    renderPreview();
}

void NotesPage::renderPreview()
{
    // Only the wide layout has a preview pane.
    if (!_preview)
        return;
    QLayout *layout = _preview->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _previewRenderer = nullptr;
    const std::optional<Note> note = previewedNote();
    if (!note) {
        auto *empty =
            new EmptyState(u"یک یادداشت را انتخاب کن"_s,
                           u"محتوای یادداشت در این بخش نمایش داده می‌شود."_s,
                           u"sticky_note_2_rounded"_s);
        empty->setObjectName(u"notePreviewPlaceholder"_s);
        layout->addWidget(empty);
        return;
    }
    auto *header = new QWidget;
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    auto *title = new AppText(note->title().isEmpty() ? u"بدون عنوان"_s : note->title(), TypeRole::titleLarge);
    AppTextStyle style = AppTextStyles::role(this, TypeRole::titleLarge);
    style.weight = 700;
    title->setTextStyle(style);
    headerLayout->addWidget(title, 1);
    // The button outlives this function's local note, so its handler captures the id by value.
    const QString id = note->id();
    headerLayout->addWidget(new AppIconButton(u"edit_rounded"_s, u"ویرایش"_s, [this, id] {
        if (_in.onOpenNote)
            _in.onOpenNote(id);
    }));
    layout->addWidget(header);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    _previewRenderer = new NoteContentRenderer(note->content(), u"این یادداشت خالی است."_s);
    layout->addWidget(_previewRenderer);
}

} // namespace vevuvi
