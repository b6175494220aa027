/*
 * Builds the note form and decides when its contents are stored. Edits to the title, the body or
 * the day switches set _isDirty and start a delayed autosave, while the save and delete buttons
 * send numbered requests to the note bloc. Results come back through handleState(), which clears
 * the progress flags, takes over the stored note and closes the page after a successful request.
 * refresh() derives the look of the widgets from those flags. Edits still pending when the page
 * goes away are written by flushPendingEdits(), unless the user chose to discard them or the note
 * is blank.
 */
#include "features/notes/ui/pages/note_editor_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_switch.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "features/notes/domain/rich/note_rich_document_codec.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/notes/presentation/editor/rich_note_editing_controller.h"
#include "features/notes/ui/widgets/rich_note_text_edit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

constexpr auto kAutosaveDelay = 900ms;

// The page can be destroyed while the dialog is open, hence the QPointer: the answer is true only
// if the user chose to leave and the page still exists.
QCoro::Task<bool> askToDiscard(QPointer<NoteEditorPage> page)
{
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        page, u"تغییرات هنوز ذخیره نشده"_s,
        u"اگر همین حالا برگردی، تغییراتی که هنوز ذخیره نشده‌اند از بین می‌روند."_s,
        u"خروج بدون ذخیره"_s, u"ادامه ویرایش"_s, true, ConfirmationTone::neutral);
    const bool discard = co_await std::move(asking);
    co_return discard && !page.isNull();
}

// `proceed` runs only if the page still exists after the dialog, so it may capture the page's raw
// pointer, as requestDelete() does.
QCoro::Task<void> askToDelete(QPointer<NoteEditorPage> page, std::function<void()> proceed)
{
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        page, u"حذف یادداشت؟"_s, u"پس از حذف، برای چند لحظه امکان بازگردانی همین یادداشت را داری."_s, u"حذف"_s);
    const bool confirmed = co_await std::move(asking);
    if (confirmed && page)
        proceed();
}

// The toolbar's background: the low surface container, corners of 14.
class ToolbarStrip final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.surfaceContainerLow.value_or(scheme.surface));
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// The square under one toolbar button: the primary container while its style is on.
class ToolbarSquare final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        // refresh() sets this property. Before that it is an invalid variant, which reads as
        // false, so nothing is painted.
        if (!property("active").toBool())
            return;
        const AppColorScheme &scheme = schemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scheme.primaryContainer.value_or(scheme.secondaryContainer));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

} // namespace

void NoteEditorRegistry::add(QWidget *editor)
{
    // Entries of destroyed editors have turned null and are dropped here, so the list does not
    // grow with each editor ever opened.
    _editors.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    _editors.append(editor);
}

void NoteEditorRegistry::flushAll()
{
    for (const QPointer<QWidget> &editor : std::as_const(_editors)) {
        // The cast gives null for an editor that is gone, so such entries are skipped.
        if (auto *page = qobject_cast<NoteEditorPage *>(editor.data()))
            page->flushPendingEdits();
    }
}

NoteEditorPage::NoteEditorPage(Inputs inputs, QWidget *parent) : QWidget(parent), _in(std::move(inputs))
{
    _note = _in.note;
    const QString title = _note ? _note->title() : _in.initialTitle.value_or(QString());
    const QString content = _note ? _note->content() : _in.initialContent.value_or(QString());
    // Created before the toolbar and the body, which both work on it. Its changed signal is
    // connected only after the form is built, so decoding the stored content does not count as an
    // edit.
    _content = new RichNoteEditingController(NoteRichDocumentCodec::decode(content), this);
    _showEveryDay = _note && _note->showEveryDay();
    // Display on every day wins over a stored date of today, so the two options never start out
    // both on. setAddToToday() and setShowEveryDay() keep that rule later.
    _addToToday = !_showEveryDay && _note && _note->isAddedToDate(DateTime::now());

    // Header actions: the autosave indicator, delete for a stored note, save.
    _indicator = new AppIconButton(u"radio_button_unchecked_rounded"_s, QString());
    _indicator->setGlyphSize(18);
    _indicator->setObjectName(u"noteSaveIndicator"_s);
    QList<QWidget *> actions{_indicator};
    if (_note) {
        _deleteButton = new AppIconButton(u"delete_rounded"_s, u"حذف یادداشت"_s, [this] { requestDelete(); });
        actions.append(_deleteButton);
    }
    _saveIcon = new AppIconButton(u"save_rounded"_s, u"ذخیره"_s, [this] { save(); });
    actions.append(_saveIcon);

    // Title, day options, toolbar and body: one section of the form.
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (_note) {
        auto *row = new QHBoxLayout;
        auto *icon = new AppIconButton(u"sticky_note_2_rounded"_s, QString());
        icon->setGlyphSize(20);
        icon->setEnabled(false);
        row->addWidget(icon);
        row->addSpacing(8);
        _headerTitle = new AppText(QString(), TypeRole::labelLarge);
        _headerTitle->setMaxLines(1);
        row->addWidget(_headerTitle, 1);
        column->addLayout(row);
        column->addSpacing(12);
    }
    _title = new AppTextField(title);
    _title->setLabel(u"عنوان"_s);
    _title->setHint(u"مثلاً ایده‌های جلسه فردا"_s);
    _title->setShowClearButton(true);
    // Connected after the field got its initial title, so filling it in does not mark the note
    // dirty.
    connect(_title->lineEdit(), &QLineEdit::textChanged, this, [this] {
        markDirty();
        refresh();
    });
    // Enter in the title goes on to the body.
    connect(_title->lineEdit(), &QLineEdit::returnPressed, this, [this] { _body->setFocus(Qt::TabFocusReason); });
    column->addWidget(_title);
    column->addSpacing(12);

    // Dashboard options.
    auto option = [this, column](const QString &icon, const QString &text, const QString &explanation, bool on,
                                 std::function<void(bool)> changed) {
        auto *tile = new QFrame;
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 8, 12, 8);
        auto *glyph = new AppIconButton(icon, QString());
        glyph->setEnabled(false);
        row->addWidget(glyph);
        auto *texts = new QVBoxLayout;
        texts->addWidget(new AppText(text, TypeRole::titleSmall));
        auto *sub = new AppText(explanation, TypeRole::bodySmall);
        sub->setMuted(true);
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        auto *toggle = new AppSwitch(on);
        // clicked is emitted for a user's click but not for setChecked(), so refresh() can set the
        // switches without running the setters again.
        connect(toggle, &QAbstractButton::clicked, this, [changed](bool value) { changed(value); });
        // The row is the tile's own layout, so the switch becomes a direct child of the tile.
        // refresh() relies on this when it finds the tile through parentWidget().
        row->addWidget(toggle);
        column->addWidget(tile);
        return toggle;
    };
    _todaySwitch = option(
        u"today_rounded"_s, u"فقط امروز"_s,
        u"این یادداشت فقط امروز بالای داشبورد نمایش داده می‌شود."_s,
        _addToToday, [this](bool on) { setAddToToday(on); });
    column->addSpacing(8);
    _everyDaySwitch = option(u"event_repeat_rounded"_s, u"نمایش هر روز"_s,
                             u"این یادداشت هر روز بالای داشبورد باقی می‌ماند."_s,
                             _showEveryDay, [this](bool on) { setShowEveryDay(on); });
    column->addSpacing(14);

    column->addWidget(buildToolbar());
    column->addSpacing(10);

    auto *bodyLabel = new AppText(u"متن یادداشت"_s, TypeRole::labelLarge);
    column->addWidget(bodyLabel);
    _body = new RichNoteTextEdit(_content);
    _body->setPlaceholderText(u"اینجا بنویس…"_s);
    _body->setObjectName(u"noteBody"_s);
    // The upper bound is 28 line spacings, for example 560 pixels at a spacing of 20;
    // resizeEvent() sets the lower bound.
    _body->setMaximumHeight(_body->fontMetrics().lineSpacing() * 28);
    column->addWidget(_body);
    auto *explanation = new AppText(
        u"قالب‌بندی مستقیماً روی خود متن اعمال و ذخیره می‌شود."_s,
        TypeRole::bodySmall);
    explanation->setMuted(true);
    column->addWidget(explanation);

    auto *form = new QWidget;
    _form = form;
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    auto *section =
        new DesktopFormSection(u"یادداشت"_s, fields, u"عنوان، نمایش در امروز و متن را در یک سطح نگه دار."_s, 16);
    section->setObjectName(u"noteFormSection"_s);
    formColumn->addWidget(section);
    formColumn->addStretch();
    // The form sits centred within its maximum width.
    auto *frame = new QWidget;
    auto *centred = new QHBoxLayout(frame);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(form);

    _saveButton = new PrimaryButton(u"ذخیره یادداشت"_s, [this] { save(); });
    _saveButton->setIconName(u"done_rounded"_s);
    _saveButton->setMinimumHeight(48);
    DesktopFormScaffoldOptions frameOptions;
    frameOptions.subtitle =
        u"همان‌طور که می‌بینی، همان‌طور هم ذخیره می‌شود"_s;
    frameOptions.headerActions = actions;
    frameOptions.footer = _saveButton;
    frameOptions.maxWidth = 980;
    frameOptions.onBack = [this] { requestBack(); };
    auto *scaffold =
        new DesktopFormScaffold(_note ? u"ویرایش یادداشت"_s : u"یادداشت جدید"_s, frame, std::move(frameOptions));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    connect(_content, &RichNoteEditingController::changed, this, [this] {
        markDirty();
        refresh();
    });
    connect(_in.notes.get(), &StateMachineBase::changed, this, [this] { handleState(); });
    // Emitted as the application's event loop ends, so storing the edits does not depend on when,
    // or whether, the page is destroyed during shutdown.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flushPendingEdits(); });
    if (_in.registry)
        _in.registry->add(this);
    // A pop from outside the page (the shell's back) asks as the back button does.
    _guard = PopGuard::install(
        this, [this] { return holdsBack(); }, [this] { return confirmDiscard(); });
    // Must come after all widgets are built, as refresh() uses the switches, the body and the save
    // buttons without null checks. Only the delete button and the header title are checked there,
    // because they exist only if the page opened with a note.
    refresh();
}

// The seven formatting buttons on their strip, which scrolls sideways when narrow.
QWidget *NoteEditorPage::buildToolbar()
{
    auto *strip = new ToolbarStrip;
    strip->setObjectName(u"noteToolbar"_s);
    auto *toolbar = new QHBoxLayout(strip);
    toolbar->setContentsMargins(6, 4, 6, 4);
    toolbar->setSpacing(4);
    struct Tool {
        QString label;
        QString icon;
        std::function<void()> run;
        std::function<bool()> active;
    };
    RichNoteEditingController *c = _content;
    // The checklist, list and quote entries always report inactive, so their squares are never
    // lit.
    const Tool tools[] = {
        {u"تیتر"_s, u"title_rounded"_s, [c] { c->toggleHeading(); }, [c] { return c->isHeadingActive(); }},
        {u"پررنگ"_s, u"format_bold_rounded"_s, [c] { c->toggleBold(); }, [c] { return c->isBoldActive(); }},
        {u"مورب"_s, u"format_italic_rounded"_s, [c] { c->toggleItalic(); }, [c] { return c->isItalicActive(); }},
        {u"زیرخط"_s, u"format_underlined_rounded"_s, [c] { c->toggleUnderline(); },
         [c] { return c->isUnderlineActive(); }},
        {u"چک‌لیست"_s, u"check_box_outline_blank_rounded"_s, [c] { c->toggleChecklist(); },
         [] { return false; }},
        {u"فهرست"_s, u"format_list_bulleted_rounded"_s, [c] { c->toggleBulletList(); }, [] { return false; }},
        {u"نقل‌قول"_s, u"format_quote_rounded"_s, [c] { c->toggleQuote(); }, [] { return false; }},
    };
    for (const Tool &tool : tools) {
        // `run` is copied into the handler because `tools` is gone by the time a button is
        // clicked.
        auto *button = new AppIconButton(tool.icon, tool.label, [this, run = tool.run] {
            run();
            _body->setFocus();
        });
        button->setGlyphSize(20);
        // A click must not take the keyboard focus from the body, where the user goes on typing
        // after choosing a style.
        button->setFocusPolicy(Qt::NoFocus);
        auto *square = new ToolbarSquare;
        auto *squareLayout = new QHBoxLayout(square);
        squareLayout->setContentsMargins(0, 0, 0, 0);
        // Makes the square the button's direct parent, which is how refresh() reaches it.
        squareLayout->addWidget(button);
        toolbar->addWidget(square);
        _toolbar.append({button, tool.active});
    }
    toolbar->addStretch();
    auto *toolbarScroll = new QScrollArea;
    toolbarScroll->setFrameShape(QFrame::NoFrame);
    toolbarScroll->setWidgetResizable(true);
    toolbarScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolbarScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    toolbarScroll->viewport()->setAutoFillBackground(false);
    toolbarScroll->setWidget(strip);
    toolbarScroll->setFixedHeight(strip->sizeHint().height() + 10);
    return toolbarScroll;
}

// The flush has to happen in this destructor: the base class deletes the child widgets and the
// controller afterwards, and the title and text are read from them.
NoteEditorPage::~NoteEditorPage()
{
    // The shell replacing its pages or the window closing: what was typed is stored.
    flushPendingEdits();
}

void NoteEditorPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The step is inclusive: at 1024 pixels the form is at most 900 wide and the body at least 12
    // lines high, at 1023 the limits are 980 and 16.
    const bool desktop = width() >= 1024;
    _form->setMaximumWidth(desktop ? 900 : 980);
    _body->setMinimumHeight(_body->fontMetrics().lineSpacing() * (desktop ? 12 : 16));
}

bool NoteEditorPage::isBlank() const
{
    // Whitespace alone counts as blank, so a title of two spaces over an empty body is neither
    // saved nor autosaved.
    return _title->text().trimmed().isEmpty() && _content->text().trimmed().isEmpty();
}

std::optional<DateTime> NoteEditorPage::today() const
{
    const DateTime now = DateTime::now();
    // Cuts off the time of day: at 14:35 the result is the start of that same local day.
    return DateTime::local(now.year(), now.month(), now.day());
}

Note NoteEditorPage::noteFromEditor(const Note &note) const
{
    // The date is worked out when the note is stored, not when the switch is turned on: switched
    // on just before midnight and stored just after, the note gets the new day.
    return note.copyWith({.title = _title->text(),
                          .content = _content->encodedContent(),
                          .todayDate = _addToToday ? today() : std::optional<DateTime>(),
                          .showEveryDay = _showEveryDay});
}

void NoteEditorPage::markDirty()
{
    // Once a save or delete has closed the page, changes no longer count as edits, so no autosave
    // can follow it.
    if (_isLoadingNote || _closed)
        return;
    const bool was = _isDirty;
    _isDirty = true;
    if (!was)
        refresh();
    scheduleAutosave();
}

void NoteEditorPage::scheduleAutosave()
{
    // A new note is stored like an edited one: its first autosave creates it.
    if (isBusy() || _discarded)
        return;
    // An edit made during a running autosave is only remembered; handleState() schedules the next
    // one when the running one is saved. Without the flag, that result would clear _isDirty
    // although the newer text was not written.
    if (_isAutosaving) {
        _autosaveQueued = true;
        return;
    }
    // Each edit replaces the waiting timer, so the delay counts from the latest one: edits at 0,
    // 500 and 800 ms lead to one autosave at about 1700 ms.
    _autosaveTimer.reset();
    QPointer<NoteEditorPage> self(this);
    _autosaveTimer = _in.timers->startOneShot(kAutosaveDelay, [self] {
        if (self)
            self->performAutosave();
    });
}

void NoteEditorPage::performAutosave()
{
    // Checked again because a save, a delete or a discard may have come in during the delay. If
    // the note is blank, nothing is stored and the next edit starts a new delay.
    if (_closed || _discarded || !_isDirty || isBusy() || isBlank())
        return;
    // Both flags are set before the bloc is called, since handleState() runs during that call and
    // accepts a result only while _isAutosaving is true.
    _isAutosaving = true;
    _autosaveQueued = false;
    refresh();
    // Written before control returns to the event loop; its states arrive in handleState.
    if (_note) {
        _in.notes->autosaveNow(noteFromEditor(*_note));
        return;
    }
    // Limits the time in which a saved note may become this editor's note to the call itself, as
    // the bloc is shared and a state from elsewhere may carry another note.
    _creatingByAutosave = true;
    _in.notes->autosaveNewNow(newNoteInput());
    _creatingByAutosave = false;
}

CreateNoteInput NoteEditorPage::newNoteInput() const
{
    return {_title->text(), NoteRichDocumentCodec::encode(_content->document()), _in.initialTags,
            _addToToday ? today() : std::nullopt, _showEveryDay};
}

// Runs on every change of the shared notes state, whoever caused it. Each branch therefore checks
// first that the state answers something this page started.
void NoteEditorPage::handleState()
{
    const NoteState &state = _in.notes->state();
    // The first autosave of a new note made it: from now on it is the note edited here.
    if (_isAutosaving && _creatingByAutosave && !_note && state.autosaveStatus == NoteAutosaveStatus::saved
        && state.autosavedNote)
        _note = state.autosavedNote;
    // After a first autosave, _note has just been set above, so new and existing notes pass the
    // same id check here.
    if (_isAutosaving) {
        if (state.autosaveStatus == NoteAutosaveStatus::saved && state.autosavedNote && _note
            && state.autosavedNote->id() == _note->id()) {
            _note = state.autosavedNote;
            const bool queued = _autosaveQueued;
            // Cleared before scheduleAutosave() is called, which would otherwise only queue the
            // edit again and start no timer.
            _isAutosaving = false;
            _autosaveQueued = false;
            _isDirty = queued;
            if (queued)
                scheduleAutosave();
        } else if (state.autosaveStatus == NoteAutosaveStatus::failure) {
            // The edits stay dirty and no retry is started here; the next edit, a save or the
            // final flush tries again.
            _isAutosaving = false;
            _autosaveQueued = false;
            _isDirty = true;
        }
    }
    // The request number ties the result to this page's own save or delete. A state with another
    // number leaves the page locked and waiting.
    if (isBusy() && _pendingRequest && state.requestId == _pendingRequest) {
        if (state.status == NoteViewStatus::failure) {
            // A create written before its reload failed is this editor's note from now on.
            if (state.savedNote && !_note)
                _note = state.savedNote;
            // The page stays open and _isDirty is left as it was, so unsaved edits are still
            // guarded and can be sent again.
            _isSaving = false;
            _isDeleting = false;
            _pendingRequest.reset();
            showMessage(state.failure ? state.failure->message() : u"عملیات یادداشت ناموفق بود."_s,
                        state.messageNumber);
        } else if (state.status == NoteViewStatus::ready && state.message) {
            _isSaving = false;
            _isDeleting = false;
            // Cleared before the page closes, so the flush in the destructor finds nothing to
            // store. After a delete it would otherwise write the note once more.
            _isDirty = false;
            _pendingRequest.reset();
            _closed = true;
            if (_in.onClose)
                _in.onClose();
        }
    }
    refresh();
}

void NoteEditorPage::save()
{
    // Waiting for a running autosave keeps two writes from overlapping, which for a new note could
    // mean two creates.
    if (isBusy() || _isAutosaving)
        return;
    if (isBlank()) {
        showMessage(u"یادداشت نمی‌تواند کاملاً خالی باشد."_s);
        return;
    }
    // The request carries the current fields, so the waiting autosave is no longer needed.
    _autosaveTimer.reset();
    _isSaving = true;
    // Set before the event is added, as the answering state may arrive within that call and is
    // matched by this number.
    _pendingRequest = ++_requestId;
    refresh();
    if (_note) {
        _in.notes->add(NoteUpdateRequested{noteFromEditor(*_note), _pendingRequest});
    } else {
        _in.notes->add(NoteCreateRequested{newNoteInput(), _pendingRequest});
    }
}

void NoteEditorPage::requestDelete()
{
    if (!_note || isBusy() || _isAutosaving)
        return;
    spawnReported(askToDelete(QPointer<NoteEditorPage>(this), [this] {
        // Checked again because time passed while the dialog was open: a save may have started
        // since.
        if (!_note || isBusy())
            return;
        _autosaveTimer.reset();
        _isDeleting = true;
        _pendingRequest = ++_requestId;
        refresh();
        _in.notes->add(NoteDeleteRequested{_note->id(), _pendingRequest});
    }));
}

bool NoteEditorPage::holdsBack() const
{
    // Only unsaved edits hold the page back. A running save or delete does not, and after a
    // discard or a close the question is settled.
    return _isDirty && !isBusy() && !_discarded && !_closed;
}

// On a yes, sets _discarded, which makes holdsBack() false and flushPendingEdits() return at once.
// The destructor then does not store what the user just gave up.
QCoro::Task<bool> NoteEditorPage::confirmDiscard()
{
    QPointer<NoteEditorPage> self(this);
    QCoro::Task<bool> asking = askToDiscard(self);
    const bool discard = co_await std::move(asking);
    if (!discard || !self)
        co_return false;
    // Leaving without saving: the pending edits are dropped.
    _discarded = true;
    _autosaveTimer.reset();
    co_return true;
}

void NoteEditorPage::requestBack()
{
    // With nothing to lose the page closes without a question.
    if (!holdsBack()) {
        if (_in.onClose)
            _in.onClose();
        return;
    }
    // The page is passed as a parameter, not captured: a coroutine keeps copies of its parameters,
    // while captures live in the lambda object, which is gone after this statement. The pointer is
    // tested again after the wait.
    spawnReported([](QPointer<NoteEditorPage> page) -> QCoro::Task<void> {
        QCoro::Task<bool> asked = page->_guard->confirmLeave();
        const bool leave = co_await std::move(asked);
        if (leave && page && page->_in.onClose)
            page->_in.onClose();
    }(QPointer<NoteEditorPage>(this)));
}

// Stores pending edits at once instead of waiting for the timer. Calling it repeatedly is fine, as
// a successful pass clears _isDirty and the next one returns early.
void NoteEditorPage::flushPendingEdits()
{
    if (_discarded || !_isDirty || isBlank())
        return;
    _autosaveTimer.reset();
    if (_note) {
        // Raised around the call so that handleState() takes the result as this page's own and
        // adopts the stored note. It is lowered by hand because a matching state may not have
        // arrived.
        _isAutosaving = true;
        _in.notes->autosaveNow(noteFromEditor(*_note));
        _isAutosaving = false;
        // Only a confirmed save clears the flag, so after a failure a later flush, such as the
        // destructor's, tries again.
        if (_in.notes->state().autosaveStatus == NoteAutosaveStatus::saved)
            _isDirty = false;
        return;
    }
    // A create already sent by save() is on its way; a second one here would store the note twice.
    if (isBusy())
        return;
    // The created note is returned directly and becomes this editor's note, so later writes update
    // it instead of creating another.
    if (std::optional<Note> created = _in.notes->createNow(newNoteInput())) {
        _note = created;
        _isDirty = false;
    }
}

void NoteEditorPage::setAddToToday(bool on)
{
    // Setting the same value again must not mark the note dirty.
    if (on == _addToToday)
        return;
    _addToToday = on;
    // Turning one option on turns the other off, but turning it off leaves the other alone, so
    // both may be off.
    if (on)
        _showEveryDay = false;
    _isDirty = true;
    refresh();
    scheduleAutosave();
}

void NoteEditorPage::setShowEveryDay(bool on)
{
    if (on == _showEveryDay)
        return;
    _showEveryDay = on;
    if (on)
        _addToToday = false;
    _isDirty = true;
    refresh();
    scheduleAutosave();
}

// The order of the checks matters. A running autosave comes before an earlier failure, and a
// failure before pending edits, since a failed autosave leaves the note dirty and would otherwise
// show as merely waiting. A new note without edits shows nothing.
NoteEditorPage::Indicator NoteEditorPage::indicator() const
{
    if (!_note && !_isDirty)
        return Indicator::none;
    if (_isAutosaving)
        return Indicator::saving;
    if (_in.notes->state().autosaveStatus == NoteAutosaveStatus::failure)
        return Indicator::failed;
    if (_isDirty)
        return Indicator::pending;
    return Indicator::saved;
}

QString NoteEditorPage::indicatorText() const
{
    switch (indicator()) {
    case Indicator::saving:
        return u"در حال ذخیره"_s;
    case Indicator::failed:
        return u"ذخیره نشد"_s;
    case Indicator::pending:
        return u"در انتظار ذخیره"_s;
    case Indicator::saved:
        return u"ذخیره شد"_s;
    case Indicator::none:
        break;
    }
    return {};
}

void NoteEditorPage::refresh()
{
    const Indicator shown = indicator();
    _indicator->setVisible(shown != Indicator::none);
    _indicator->setToolTip(indicatorText());
    _indicator->setIconName(shown == Indicator::saving    ? u"sync_rounded"_s
                            : shown == Indicator::failed  ? u"error_outline_rounded"_s
                            : shown == Indicator::pending ? u"radio_button_unchecked_rounded"_s
                                                          : u"cloud_done_rounded"_s);
    const bool busy = isBusy();
    // An autosave locks only the buttons, matching the checks in save() and requestDelete(). The
    // fields stay open, so typing is not interrupted.
    const bool locked = busy || _isAutosaving;
    _title->setEnabled(!busy);
    _body->setReadOnly(busy);
    _todaySwitch->setEnabled(!busy);
    _everyDaySwitch->setEnabled(!busy);
    _todaySwitch->setChecked(_addToToday);
    _everyDaySwitch->setChecked(_showEveryDay);
    const AppColorScheme &scheme = schemeOf(this);
    for (AppSwitch *toggle : {_todaySwitch, _everyDaySwitch}) {
        QWidget *tile = toggle->parentWidget();
        QColor fill = toggle->isChecked() ? scheme.primaryContainer.value_or(scheme.secondaryContainer)
                                          : scheme.surfaceContainerLow.value_or(scheme.surface);
        QColor border = toggle->isChecked() ? scheme.primary : scheme.outlineVariant;
        if (toggle->isChecked()) {
            // The style sheet below takes alpha on a scale of 255, so 0.42 becomes 107 and 0.28
            // becomes 71.
            fill.setAlphaF(0.42);
            border.setAlphaF(0.28);
        }
        // A style sheet also reaches child widgets; the id selector keeps the border and
        // background on the tile itself.
        tile->setObjectName(u"noteOptionTile"_s);
        const auto css = [](const QColor &c) {
            return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
        };
        tile->setStyleSheet(u"#noteOptionTile { background: %1; border: 1px solid %2; border-radius: 16px; }"_s.arg(
            css(fill), css(border)));
    }
    if (_deleteButton)
        _deleteButton->setEnabled(!locked);
    _saveIcon->setEnabled(!locked);
    _saveButton->setEnabled(!locked);
    _saveButton->setLoading(busy);
    _saveButton->setLabel(busy ? u"در حال ذخیره…"_s : u"ذخیره یادداشت"_s);
    if (_headerTitle) {
        const QString title = _title->text().trimmed();
        _headerTitle->setText(title.isEmpty() ? u"بدون عنوان"_s : title);
    }
    for (const auto &[button, active] : std::as_const(_toolbar)) {
        const bool on = active();
        button->setProperty("active", on);
        const AppColorScheme &colors = schemeOf(this);
        // Follows the same fallback as ToolbarSquare, so the icon colour belongs to the container
        // colour painted beneath it.
        const QColor onSquare = colors.primaryContainer ? colors.onPrimaryContainer : colors.onSecondaryContainer;
        button->setColor(on ? std::optional<QColor>(onSquare) : std::nullopt);
        // Changing a dynamic property does not repaint a widget, so update() is called, and only
        // if the state really changed, as this loop runs on each edit.
        if (QWidget *square = button->parentWidget(); square && square->property("active").toBool() != on) {
            square->setProperty("active", on);
            square->update();
        }
    }
}

void NoteEditorPage::showMessage(const QString &text, std::optional<quint64> messageNumber)
{
    SnackBarRequest request;
    request.text = text;
    request.messageNumber = messageNumber;
    AppFeedbackMessenger::of(this).showSnackBar(request);
}

} // namespace vevuvi
