/*
 * Connects the goal editor's widgets to one shared cubit: edits go to the cubit, its changed
 * signal runs handleEditorChanged and then render, and render writes the state back into the
 * visible step. Around that loop sit the local draft (autosave, restore, delete), the question
 * before leaving, and the save, where submit sends a request and onSaveState settles it by request
 * id. The flags _isSubmitting, _isRestoringDraft, _exitAllowed and _closing decide which of these
 * paths may run. Coroutines that wait for an answer hold a QPointer to the page and test it
 * afterwards, because the page can be destroyed while a dialog is open.
 */
#include "features/goals/ui/editor/goal_editor_page.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/datetime/time_of_day.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_back_button.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/json.h"
#include "core/shared/spawn.h"
#include "core/shared/timer_source.h"
#include "core/shared/window_lifecycle.h"
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"
#include "features/goals/presentation/editor/goal_editor_cubit.h"
#include "features/goals/ui/editor/goal_advanced_settings_sheet.h"
#include "features/goals/ui/editor/goal_editor_steps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_editor;

namespace {

// One button of askChoice. Its place in the list is the number the dialog returns, so callers must
// read the answer in the order in which they passed the choices.
struct Choice {
    QString label;
    AppButtonVariant variant;
    std::optional<QString> icon;
};

// An in-window dialog that only its buttons close; the index of the chosen one, or none.
QCoro::Task<std::optional<int>> askChoice(QWidget *context, QString title, QString icon, QString message,
                                          QList<Choice> choices)
{
    // With no overlay host there is nowhere to ask, and the result is none. Callers take none as
    // "change nothing": restoreSavedDraft leaves the draft stored and confirmExit keeps the page
    // open.
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *content = new AppText(message, TypeRole::bodyMedium);
    QList<QWidget *> buttons;
    QList<AppButton *> made;
    for (const Choice &choice : choices) {
        auto *button = new AppButton(choice.variant, choice.label);
        if (choice.icon)
            button->setIconName(*choice.icon);
        buttons.append(button);
        made.append(button);
    }
    auto *dialog = new AppDialog(title, icon, content, buttons);
    // The actions are set after the dialog is built because they need its pointer. The surface is
    // looked up at the click, since the dialog is not opened until further down.
    for (int i = 0; i < made.size(); ++i) {
        made[i]->setAction([dialog, i] {
            if (OverlaySurface *surface = OverlaySurface::of(dialog))
                surface->close(i);
        });
    }
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.dismissible = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    const std::any result = co_await std::move(opened);
    // The pointer form of any_cast gives null instead of throwing when the result holds no int,
    // for example when the surface was closed with an empty value.
    if (const int *index = std::any_cast<int>(&result))
        co_return *index;
    co_return std::nullopt;
}

} // namespace

// The cubit is made before the steps, which take it, and the changed signal is connected after the
// widgets exist, because render touches nearly all of them. The first render is called by hand, as
// no change has been signalled yet.
GoalEditorPage::GoalEditorPage(std::optional<Goal> goal, GoalEditorPageServices services, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _s(std::move(services))
{
    // A fallback here lets later code use the clock without a null test. The other services may
    // stay empty and are tested where they are used.
    if (!_s.clock)
        _s.clock = SystemClockService::shared();
    _cubit = std::make_shared<GoalEditorCubit>(_goal, _s.clock);

    _badge = new GoalDraftStatusBadge;
    _settingsButton = new AppIconButton(u"tune_rounded"_s, u"تنظیمات بیشتر"_s, [this] { openAdvancedSettings(); });
    QList<QWidget *> actions{_badge, _settingsButton};
    // Saving as a draft is offered for a new goal only. While an existing goal is edited
    // _draftButton stays null, which is why render tests it.
    if (!_goal) {
        _draftButton = new AppButton(AppButtonVariant::text, u"پیش‌نویس"_s, [this] { submit(true); });
        _draftButton->setFullWidth(false);
        actions.append(_draftButton);
    }

    auto *body = new QWidget;
    QVBoxLayout *layout = column(body, 16);
    _header = new GoalEditorStepHeader([this](GoalEditorStep step) {
        _cubit->goToStep(step);
        scrollToTop();
    });
    layout->addWidget(_header);
    _banner = new GoalEditorValidationBanner([this] { _cubit->clearValidationMessage(); });
    layout->addWidget(_banner);
    _steps = new QStackedWidget;
    _identity = new GoalIdentityStep(_cubit, [this] { openAdvancedSettings(); });
    _progress = new GoalProgressMethodStep(
        _cubit, GoalProgressMethodStep::Actions{[this](GoalProgressMethod m) { selectProgressMethod(m); },
                                                [this](const QString &t) { updateSimpleCurrentValue(t); },
                                                [this] { openAdvancedSettings(); }});
    _review = new GoalReviewStep([this] { openAdvancedSettings(); },
                                 [this](GoalPostCreateAction action) { _cubit->updatePostCreateAction(action); });
    // render selects a page with state.stepIndex(), so the order in which the steps are added must
    // match that index.
    _steps->addWidget(_identity);
    _steps->addWidget(_progress);
    _steps->addWidget(_review);
    layout->addWidget(_steps);
    layout->addStretch(1);

    _bottomBar = new GoalEditorBottomBar(GoalEditorBottomBar::Actions{[this] {
                                                                          _cubit->previousStep();
                                                                          scrollToTop();
                                                                      },
                                                                      [this] {
                                                                          _cubit->nextStep();
                                                                          scrollToTop();
                                                                      },
                                                                      [this] { submit(false); }});

    DesktopFormScaffoldOptions options;
    options.subtitle = stepSubtitle(GoalEditorStep::identity);
    options.headerActions = actions;
    options.footer = _bottomBar;
    options.maxWidth = 980;
    _scaffold = new DesktopFormScaffold(_goal ? u"ویرایش هدف"_s : u"هدف جدید"_s, body, options);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scaffold);

    // The back button leaves only when nothing would be lost; a pop from outside the page
    // (the shell's back) asks the same question.
    if (QAbstractButton *back = _scaffold->backButton()) {
        // Null receiver and null slot drop every connection of the button's clicked signal.
        // requestClose is then the one thing a click starts, and no other handler can close the
        // page before the question is answered.
        QObject::disconnect(back, &QAbstractButton::clicked, nullptr, nullptr);
        connect(back, &QAbstractButton::clicked, this, [this] { spawnReported(requestClose()); });
    }
    // Leaving is held up while there are unsaved edits, unless the exit was already granted or is
    // under way. Without the _closing test the page's own close could bring up the question again.
    PopGuard::install(
        this, [this] { return !_closing && !_exitAllowed && _cubit->state().isDirty; },
        [this] { return confirmExit(); });

    connect(_cubit.get(), &StateMachineBase::changed, this, [this] {
        handleEditorChanged();
        render();
    });
    // Going to the background writes the draft at once instead of waiting for the autosave delay.
    // The subscription is kept in _lifecycle, so the callback stays registered until the
    // destructor clears it.
    if (_s.lifecycle) {
        _lifecycle = _s.lifecycle->observe([this](AppLifecycleState state) {
            if (isBackgroundState(state))
                spawnBestEffort(flushAutoDraft());
        });
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { spawnBestEffort(flushAutoDraft()); });
    render();
    // The zero timer runs after control is back in the event loop, so the caller can first place
    // the page in a window where askChoice finds an overlay host. Passing the page as context
    // cancels the call if it is destroyed before that.
    QTimer::singleShot(0, this, [this] { spawnReported(restoreSavedDraft()); });
}

// The filters are attached here rather than in the constructor because window and surface are
// known once the page has been placed. Show events repeat, so the stored pointers are compared
// first, and a page moved to another window takes its filter off the old one.
void GoalEditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Closing the window writes the draft first.
    if (window() != _window) {
        if (_window)
            _window->removeEventFilter(this);
        _window = window();
        _window->installEventFilter(this);
    }
    // In a surface that a tap outside or Escape would close, those ask first too.
    OverlaySurface *surface = OverlaySurface::of(this);
    // A surface that a tap outside or Escape cannot close needs no watching, so it is left alone.
    if (surface && surface != _surface && surface->isDismissible()) {
        _surface = surface;
        _barrier = surface->barrier();
        surface->installEventFilter(this);
        if (_barrier)
            _barrier->installEventFilter(this);
    }
}

// Returning true swallows an event, and the rest go on to their target. The window's close is only
// observed: the draft is written and the closing continues without a question.
bool GoalEditorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Close)
        spawnBestEffort(flushAutoDraft());
    const bool guarded = !_exitAllowed && _cubit->state().isDirty;
    // Press and double click are swallowed so that the surface does not react to half of a tap,
    // and the release asks the question. With a clean state or a granted exit the events pass
    // through untouched.
    if (guarded && watched == _barrier && _barrier) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            spawnReported(requestClose());
            return true;
        }
    }
    if (guarded && watched == _surface && _surface && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        spawnReported(requestClose());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The lifecycle subscription goes first so that its callback cannot reach a page that is being
// taken apart. The draft is then written straight to the store, without the badge updates of
// flushAutoDraft, and exceptions are swallowed because a destructor must not let them out.
GoalEditorPage::~GoalEditorPage()
{
    _lifecycle = {};
    if (_window)
        _window->removeEventFilter(this);
    if (_surface)
        _surface->removeEventFilter(this);
    if (_barrier)
        _barrier->removeEventFilter(this);
    // A discarded edit and a finished save both call markClean beforehand, so this last write does
    // not bring back the draft they deleted. While a save is still running nothing is written.
    if (_cubit->state().isDirty && !_isSubmitting && _s.drafts) {
        try {
            _s.drafts->save(draftKey(), _cubit->state().toDraftMap());
        } catch (...) {
        }
    }
    // The steps and an open settings sheet share the cubit, so it is closed explicitly; dropping
    // the page's pointer alone would not end it.
    _autosaveTimer.reset();
    _cubit->close();
}

GoalAdvancedSettingsSheet *GoalEditorPage::advancedSheet() const
{
    return _sheet.data();
}

// An edited goal has its own draft under its id. New goals share one key, so unfinished new goals
// do not get separate drafts.
QString GoalEditorPage::draftKey() const
{
    return _goal ? _goal->id() : u"new-goal"_s;
}

// Brings the widgets in line with the state and can be called at any time after construction. Just
// the current step is rendered, so a hidden one may show old values until the step change renders
// it.
void GoalEditorPage::render()
{
    const GoalEditorState &state = _cubit->state();
    _header->setStep(state.currentStep);
    _banner->setVisible(state.validationMessage.has_value());
    if (state.validationMessage)
        _banner->setMessage(*state.validationMessage);
    if (_scaffold->subtitleText())
        _scaffold->subtitleText()->setText(stepSubtitle(state.currentStep));
    _steps->setCurrentIndex(state.stepIndex());
    // A stacked widget asks for the height of its tallest page unless a page's vertical policy is
    // Ignored. At index 1, pages 0 and 2 are ignored and the form is as tall as page 1, with no
    // empty space to scroll through.
    for (int i = 0; i < _steps->count(); ++i)
        _steps->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                         i == state.stepIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    switch (state.currentStep) {
    case GoalEditorStep::identity:
        _identity->render(state);
        break;
    case GoalEditorStep::progress:
        _progress->render(state);
        break;
    case GoalEditorStep::review:
        _review->render(state);
        break;
    }
    // The scroll position is reset on a step change alone; doing it on every render would jump to
    // the top while the user types.
    if (_shownStep != state.currentStep) {
        _shownStep = state.currentStep;
        scrollToTop();
    }
    _bottomBar->render(state, _busy);
    _settingsButton->setEnabled(!_busy);
    if (_draftButton)
        _draftButton->setEnabled(!_busy);
    _badge->setStatus(_draftSaveStatus, _lastDraftSavedAt);
    if (_sheet)
        _sheet->render(state);
}

void GoalEditorPage::setDraftStatus(GoalDraftSaveStatus status)
{
    _draftSaveStatus = status;
    _badge->setStatus(_draftSaveStatus, _lastDraftSavedAt);
}

// Each change that leaves the state dirty replaces the running timer, so edits at 0, 300 and 600
// ms lead to one write at 1300 ms. Changes made by a restore are skipped, since they come from the
// draft itself, and so are changes during a save, whose outcome decides what happens to the draft.
void GoalEditorPage::handleEditorChanged()
{
    if (_isRestoringDraft || _isSubmitting || !_cubit->state().isDirty || !_s.timers)
        return;
    _autosaveTimer.reset();
    setDraftStatus(GoalDraftSaveStatus::pending);
    _autosaveTimer = _s.timers->startOneShot(std::chrono::duration_cast<Duration>(autosaveDelay),
                                             [this] { spawnBestEffort(flushAutoDraft()); });
}

// True means nothing is at risk: the draft was written, the state was clean, or a save is running.
// False means the write failed. There is no co_await inside and QCoro tasks start at the call, so
// the write is finished when the call returns, which the window close and the destructor-bound
// paths rely on.
QCoro::Task<bool> GoalEditorPage::flushAutoDraft()
{
    if (_autosaveTimer) {
        _autosaveTimer->cancel();
        _autosaveTimer.reset();
    }
    if (!_cubit->state().isDirty || _isSubmitting)
        co_return true;
    setDraftStatus(GoalDraftSaveStatus::saving);
    try {
        // A missing store is thrown as an error so that it ends in the same failed status as a
        // write that throws.
        if (!_s.drafts)
            throw StateError(u"No draft store."_s);
        _s.drafts->save(draftKey(), _cubit->state().toDraftMap());
    } catch (...) {
        setDraftStatus(GoalDraftSaveStatus::failed);
        co_return false;
    }
    // The time is stored before the status because setDraftStatus passes both to the badge.
    _lastDraftSavedAt = _s.clock->now();
    setDraftStatus(GoalDraftSaveStatus::saved);
    co_return true;
}

// A failed delete is ignored. A draft left behind is judged again by restoreSavedDraft when the
// editor is next opened.
void GoalEditorPage::deleteLocalDraft()
{
    try {
        if (_s.drafts)
            _s.drafts->remove(draftKey());
    } catch (...) {
    }
}

// Both times are turned into local time before the calendar days are compared. A draft from 23:50
// read at 00:10 therefore shows its date, although it is twenty minutes old.
QString GoalEditorPage::formatDraftTime(const DateTime &time, const DateTime &now)
{
    const DateTime local = time.toLocal();
    const DateTime today = now.toLocal();
    const QString clock = TimeFormatter::formatTimeOfDay(TimeOfDay{local.hour(), local.minute()});
    if (local.year() == today.year() && local.month() == today.month() && local.day() == today.day())
        return u"امروز ساعت "_s + clock;
    return DateFormatter::format(local, AppDateFormatStyle::compact) + u" ساعت "_s + clock;
}

// Drops out early when there is no draft, when it cannot be read, when it is too old or overtaken,
// and when it equals the current form. The user is asked only if a restore would change something.
QCoro::Task<void> GoalEditorPage::restoreSavedDraft()
{
    QPointer<GoalEditorPage> self(this);
    if (!_s.drafts)
        co_return;
    std::optional<GoalEditorDraftRecord> record;
    try {
        record = _s.drafts->read(draftKey());
    } catch (...) {
        setDraftStatus(GoalDraftSaveStatus::failed);
        co_return;
    }
    if (!record)
        co_return;
    const DateTime savedAt = record->savedAt.toUtc();
    // The limit is 30 × 24 × 3600 × 1,000,000 = 2,592,000,000,000 microseconds, thirty days. The
    // comparison is strict, so a draft of exactly that age is still offered.
    if ((_s.clock->utcNow() - savedAt).count() > draftLifetimeMicroseconds) {
        deleteLocalDraft();
        co_return;
    }
    // The draft must be newer than the goal's last update. With an update at 10:00, a draft from
    // 10:01 is offered, while one from 10:00 or earlier is deleted, as restoring it could undo the
    // later change.
    if (_goal && !_goal->updatedAt().toUtc().isBefore(savedAt)) {
        deleteLocalDraft();
        co_return;
    }
    if (toJson(Value(_cubit->state().toDraftMap())) == toJson(Value(record->payload)))
        co_return;
    QCoro::Task<std::optional<int>> asked = askChoice(
        this, u"پیش‌نویس ذخیره‌شده پیدا شد"_s, u"restart_alt_rounded"_s,
        u"تغییرات ذخیره‌نشده‌ای از "_s + formatDraftTime(savedAt, _s.clock->now())
            + u" وجود دارد. می‌خواهی ادامه را از همان‌جا شروع کنی؟"_s,
        {Choice{u"حذف پیش‌نویس"_s, AppButtonVariant::text, std::nullopt},
         Choice{u"بازیابی و ادامه"_s, AppButtonVariant::primary, u"restart_alt_rounded"_s}});
    const std::optional<int> choice = co_await std::move(asked);
    // Without an answer the draft stays stored and the form keeps its values. Otherwise 0 is
    // delete and 1 is restore, as in the list above.
    if (!self || !choice)
        co_return;
    if (*choice == 0) {
        deleteLocalDraft();
        co_return;
    }
    // The flag keeps the change signals of restoreDraft from scheduling an autosave. It covers the
    // status update too, so the badge ends at saved, with the time of the stored draft and not the
    // present one.
    _isRestoringDraft = true;
    _cubit->restoreDraft(record->payload);
    syncAllControllers();
    _lastDraftSavedAt = savedAt.toLocal();
    setDraftStatus(GoalDraftSaveStatus::saved);
    _isRestoringDraft = false;
    scrollToTop();
}

// render refreshes the current step alone, so both steps with input fields are updated here. The
// review step is left out because it is rebuilt when it is shown.
void GoalEditorPage::syncAllControllers()
{
    // Every field shows its state text; a step renders its fields from the state.
    const GoalEditorState &state = _cubit->state();
    _identity->render(state);
    _progress->render(state);
    if (_sheet)
        _sheet->render(state);
}

void GoalEditorPage::selectProgressMethod(GoalProgressMethod method)
{
    _cubit->selectProgressMethod(method);
    _progress->render(_cubit->state());
}

void GoalEditorPage::updateSimpleCurrentValue(const QString &text)
{
    _cubit->updateSimpleCurrentValue(text);
}

// True lets the page go. The edits are flushed before the question so that its wording can say
// whether they are stored, and a missing answer counts as staying. During a save the answer is no,
// since onSaveState will close the page.
QCoro::Task<bool> GoalEditorPage::confirmExit()
{
    QPointer<GoalEditorPage> self(this);
    if (_exitAllowed || !_cubit->state().isDirty)
        co_return true;
    if (_isSubmitting)
        co_return false;
    QCoro::Task<bool> flushed = flushAutoDraft();
    const bool saved = co_await std::move(flushed);
    if (!self)
        co_return false;
    // Translates a button index into its meaning, because the two dialogs differ: 0 continues and
    // 1 discards in both, while 2 keeps the draft and exists only after a successful write.
    enum Decision { continueEditing, keepDraft, discard };
    QList<Decision> decisions;
    QCoro::Task<std::optional<int>> asked = [&]() {
        if (saved) {
            decisions = {continueEditing, discard, keepDraft};
            return askChoice(
                this, u"از ویرایش هدف خارج شوی؟"_s, u"edit_note_rounded"_s,
                u"تغییراتت به‌صورت محلی ذخیره شده‌اند. می‌توانی بعداً ادامه بدهی یا همین حالا آن‌ها را پاک کنی."_s,
                {Choice{u"ادامه ویرایش"_s, AppButtonVariant::text, std::nullopt},
                 Choice{u"حذف تغییرات"_s, AppButtonVariant::text, std::nullopt},
                 Choice{u"خروج و ادامه در آینده"_s, AppButtonVariant::primary, std::nullopt}});
        }
        decisions = {continueEditing, discard};
        return askChoice(
            this, u"پیش‌نویس ذخیره نشد"_s, u"cloud_off_rounded"_s,
            u"ذخیره محلی تغییرات ناموفق بود. برای جلوگیری از ازدست‌رفتن اطلاعات، به ویرایش برگرد یا آگاهانه بدون ذخیره خارج شو."_s,
            {Choice{u"بازگشت و تلاش دوباره"_s, AppButtonVariant::primary, std::nullopt},
             Choice{u"خروج بدون ذخیره"_s, AppButtonVariant::text, std::nullopt}});
    }();
    const std::optional<int> choice = co_await std::move(asked);
    if (!self || !choice)
        co_return false;
    switch (decisions[*choice]) {
    case continueEditing:
        co_return false;
    case keepDraft:
        // The state is still dirty here, so this flag is what lets the guards pass.
        _exitAllowed = true;
        co_return true;
    case discard:
        break;
    }
    // The flush above has just stored the edits, so discarding has to delete them again. markClean
    // then keeps the destructor from saving them once more.
    deleteLocalDraft();
    _cubit->markClean();
    _exitAllowed = true;
    co_return true;
}

QCoro::Task<void> GoalEditorPage::requestClose()
{
    QPointer<GoalEditorPage> self(this);
    if (_closing)
        co_return;
    QCoro::Task<bool> asked = confirmExit();
    const bool leave = co_await std::move(asked);
    if (self && leave)
        closePage(false);
}

// Runs once. The signal goes out before the surface is closed, so listeners hear it while the page
// still exists; the surface gets true after a save and an empty value otherwise.
void GoalEditorPage::closePage(bool saved)
{
    if (_closing)
        return;
    _closing = true;
    Q_EMIT closed(saved);
    closeAdaptiveEditorSurface(this, saved ? std::any(true) : std::any());
}

void GoalEditorPage::submit(bool asDraft)
{
    if (_isSubmitting)
        return;
    if (!_cubit->validateForSubmission(asDraft))
        return;
    const GoalEditorState state = _cubit->state();
    const GoalStatus status = _cubit->submissionStatus(asDraft);
    GoalEditorSaveRequest request;
    request.requestId = _s.newRequestId ? _s.newRequestId() : QString();
    // Turning the field texts into a goal can throw. The submitting flag is not set yet at that
    // point, so after the message the user can correct the form and submit again.
    try {
        if (state.goal)
            request.update = state.toUpdatedGoal(status);
        else
            request.create = state.toCreateInput(status);
    } catch (const std::exception &) {
        spawnReported(showFailure(QString()));
        return;
    }
    // Flag and id are set before the request leaves, because an answer may arrive inside send, and
    // onSaveState ignores results while no save is marked as running.
    _isSubmitting = true;
    _submittedAsDraft = asDraft;
    _requestId = request.requestId;
    if (_s.send)
        _s.send(std::move(request));
}

QCoro::Task<void> GoalEditorPage::showFailure(QString message)
{
    SnackBarRequest request;
    request.text = message.trimmed().isEmpty() ? u"ذخیره هدف ناموفق بود."_s : message;
    AppFeedbackMessenger::of(this).showSnackBar(request);
    co_return;
}

// Receives each state of the goal list, including those of other saves. The busy look follows all
// of them, but a result counts only while this page waits and the request id is its own.
void GoalEditorPage::onSaveState(const GoalEditorSaveState &state)
{
    _busy = state.isBusy();
    render();
    if (!_isSubmitting || state.requestId != _requestId)
        return;
    if (state.status == GoalEditorSaveState::Status::failure) {
        // Must be cleared before the flush, which returns without writing while a save is running.
        // Edits typed during the failed save are stored by the same flush.
        _isSubmitting = false;
        _requestId.reset();
        setDraftStatus(GoalDraftSaveStatus::pending);
        QPointer<GoalEditorPage> self(this);
        const std::optional<QString> failure = state.failureMessage;
        // The draft store answers at once, so the flush is done before the message shows.
        spawnBestEffort(flushAutoDraft());
        if (self)
            spawnReported(showFailure(failure.value_or(QString())));
        return;
    }
    // Loading, saving, and a ready state without a message are not the answer yet, so the page
    // keeps waiting.
    if (state.status != GoalEditorSaveState::Status::ready || !state.message)
        return;
    _isSubmitting = false;
    _requestId.reset();
    // Timer, dirty state and stored draft are cleared together, so that no late autosave or
    // destructor write can bring back a draft of a goal that is already saved.
    _exitAllowed = true;
    _autosaveTimer.reset();
    _cubit->markClean();
    deleteLocalDraft();
    SnackBarRequest message;
    message.text = *state.message;
    AppFeedbackMessenger::of(this).showSnackBar(message);
    const GoalEditorState &editor = _cubit->state();
    std::optional<QString> destination;
    // A new goal that was really created, and a draft goal saved as more than a draft, lead on to
    // their details. Other saves, such as a new goal kept as a draft, just close the editor.
    if (!editor.goal && !_submittedAsDraft && state.createdGoalId)
        destination = state.createdGoalId;
    else if (editor.goal && editor.goal->status() == GoalStatus::draft && !_submittedAsDraft)
        destination = editor.goal->id();
    if (destination && _s.openDetails) {
        // Set by hand because closePage is skipped on this path: the guard lets the editor go, a
        // later close does nothing, and the closed signal is not sent.
        _closing = true;
        _s.openDetails(this, *destination, editor.postCreateAction);
        return;
    }
    closePage(true);
}

void GoalEditorPage::openAdvancedSettings()
{
    if (_sheet)
        return;
    QPointer<GoalEditorPage> self(this);
    // The page is a parameter and not a capture. Coroutine parameters are copied into the
    // coroutine's frame, whereas captures live in the lambda object, which is gone once
    // openAdvancedSettings returns and the sheet is still open.
    auto open = [](QPointer<GoalEditorPage> page) -> QCoro::Task<void> {
        std::shared_ptr<GoalEditorCubit> cubit = page->_cubit;
        std::function<QWidget *()> builder = [page, cubit]() -> QWidget * {
            auto *sheet = new GoalAdvancedSettingsSheet(cubit, {});
            QPointer<GoalAdvancedSettingsSheet> guarded(sheet);
            sheet->closeButton()->setAction([guarded] {
                if (guarded) {
                    if (OverlaySurface *surface = OverlaySurface::of(guarded))
                        surface->close(std::any());
                }
            });
            // From here on render also updates the sheet, and a second call of
            // openAdvancedSettings returns at once.
            if (page)
                page->_sheet = sheet;
            return sheet;
        };
        QCoro::Task<std::any> shown =
            BottomSheetContainer::showAny(page, u"تنظیمات بیشتر هدف"_s, std::move(builder), false, false);
        co_await std::move(shown);
        if (page) {
            // Cleared when the sheet has closed, without waiting for its widget to be destroyed,
            // so that it can be opened again right away.
            page->_sheet = nullptr;
            page->render();
        }
    };
    spawnReported(open(self));
}

void GoalEditorPage::scrollToTop()
{
    if (QScrollArea *scroll = _scaffold->scrollArea())
        scroll->verticalScrollBar()->setValue(0);
}

} // namespace vevuvi
