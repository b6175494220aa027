/*
 * Lets the user set up a focus session, or starts one at once when the arguments ask for it. Both
 * ways end in startFocus(), which only sends a request to the bloc; the outcome comes back through
 * onState(). That listener compares each state with what it remembered from the one before, and
 * then opens the timer for a new active session, asks about an unfinished one, or reports a failed
 * start. The form keeps its values in _numbers and _selectedTaskId, and the widgets are brought in
 * line with them.
 */
#include "features/focus_timer/ui/pages/focus_setup_page.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/guide/app_guide_anchor.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_slider.h"
#include "core/design_system/layout/app_scroll_column.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The caller's close, else a pop of the page's navigator when it can go back.
void leave(QWidget *page, const std::function<void()> &onClose)
{
    // A given close callback replaces the navigator wholly. With neither a callback nor a page to
    // go back to, nothing happens.
    if (onClose) {
        onClose();
        return;
    }
    if (AppNavigatorHandle *navigator = AppNavigatorHandle::of(page); navigator && navigator->canPop())
        navigator->pop();
}

struct NumberSpec {
    QString label;
    QString unit;
    int minimum;
    int maximum;
};

// The order is a contract: setNumber(), applyPreset() and the value list in buildForm() address
// rounds, focus, short break and long break by these same indexes. The limits shape the sliders;
// setNumber() itself does not clamp.
const NumberSpec numberSpecs[] = {
    {u"تعداد راند"_s, u"راند"_s, 1, 12},
    {u"دقیقه هر راند"_s, u"دقیقه"_s, 5, 960},
    {u"استراحت کوتاه"_s, u"دقیقه"_s, 1, 30},
    {u"استراحت بلند"_s, u"دقیقه"_s, 5, 60},
};

// Turns an absent text into an empty one, so callers need a single isEmpty() test for missing and
// blank input.
QString trimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// Decides which tasks the dropdown offers; a task in any other status is left out.
bool isOpenForFocus(TaskStatus status)
{
    return status == TaskStatus::inbox || status == TaskStatus::planned || status == TaskStatus::inProgress
           || status == TaskStatus::notCompleted;
}

// Without a guide scope the child is returned bare, so the form works the same with or without the
// guide.
QWidget *anchored(const QString &id, AppGuideScope *scope, QWidget *child)
{
    return scope ? new AppGuideAnchor(id, scope, child) : child;
}

AppText *mutedText(const QString &text, TypeRole role = TypeRole::bodySmall)
{
    auto *label = new AppText(text, role);
    label->setMuted(true);
    return label;
}

} // namespace

// Built at the first call and kept for the life of the program, so the returned reference stays
// valid. The numbers stand in the order rounds, focus, short break, long break, and have to lie
// within the limits of numberSpecs, as applying a preset does not check them.
const QList<FocusSetupPage::Preset> &FocusSetupPage::presets()
{
    static const QList<Preset> list = {
        {u"پومودورو ۲۵/۵"_s, {4, 25, 5, 15}},
        {u"تمرکز عمیق ۵۰/۱۰"_s, {3, 50, 10, 20}},
        {u"مطالعه سبک ۲۰/۵"_s, {4, 20, 5, 10}},
    };
    return list;
}

FocusSetupPage::FocusSetupPage(Inputs inputs, std::shared_ptr<FocusBloc> bloc, std::shared_ptr<AllTasksHolder> tasks,
                               QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _bloc(std::move(bloc)), _tasks(std::move(tasks))
{
    setObjectName(u"focus-setup-page"_s);
    const FocusSetupArguments &a = _inputs.arguments;
    // The task given by the caller is only the starting choice; the dropdown may replace it before
    // the start.
    _selectedTaskId = a.taskId;
    // The same range as the slider for focus minutes. A value outside it is dropped, not moved to
    // the nearest limit: 3 or 1000 leaves the default, 45 is taken over.
    if (a.minutesPerSession && *a.minutesPerSession >= 5 && *a.minutesPerSession <= 960)
        _numbers.focusMinutes = *a.minutesPerSession;
    // A direct start is a single round. This must come before the widgets are built, as they read
    // _numbers.
    if (a.startImmediately)
        _numbers.rounds = 1;

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 32);
    column->setSpacing(14);

    CompactPageAppBarOptions bar;
    QString title;
    // The two branches build different pages. The direct one creates no sliders, start button or
    // task field, which is why other methods test those pointers before using them.
    if (a.startImmediately) {
        const bool study = a.sourceType == u"education_study"_s;
        title = study ? u"مطالعه متمرکز"_s : u"شروع تمرکز"_s;
        bar.subtitle = study ? u"در حال آماده‌سازی جلسه مطالعه"_s
                             : u"در حال آماده‌سازی جلسه تمرکز"_s;
        buildDirectStart(column);
    } else {
        const bool book = a.sourceType == u"book"_s;
        title = book ? u"مطالعه متمرکز"_s : (a.taskId ? u"تمرکز روی کار"_s : u"شروع تمرکز"_s);
        bar.subtitle = book ? u"یک جلسه آرام برای کتابی که می‌خوانی"_s
                            : u"تنظیم جلسه تمرکز، راندها و استراحت‌ها"_s;
        bar.helpTopicId = u"topic.focus"_s;
        buildForm(column);
    }
    bar.icon = u"timer_rounded"_s;
    _appBar = new CompactPageAppBar(title, std::move(bar));

    auto *scroll = makeScrollColumn(body, ScrollColumnBackground::transparent);
    AppScaffoldOptions options;
    options.topBar = _appBar;
    options.maxContentWidth = 820;
    auto *scaffold = new AppScaffold(scroll, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    // The state at opening is recorded before listening starts. A session that was already active,
    // or a conflict already pending, therefore does not count as news and opens nothing by itself.
    if (_bloc) {
        const FocusState &state = _bloc->state();
        _hadPending = state.pendingStart.has_value();
        if (state.activeSession)
            _lastActiveId = state.activeSession->id;
        _lastStatus = state.status;
        connect(_bloc.get(), &StateMachineBase::changed, this, [this] { onState(); });
    }
    // _taskField exists only if the form offered a task choice, so these connections have to
    // follow the building of the form.
    if (_tasks && _taskField)
        connect(_tasks.get(), &AllTasksHolder::changed, this, [this] { refillTasks(); });
    // A goal renamed or loaded later names the tasks anew.
    if (_inputs.goals && _taskField)
        connect(_inputs.goals.get(), &StateMachineBase::changed, this, [this] { refillTasks(); });
    // The button was created with an empty label, and gets its text and loading state here.
    refreshStartButton();

    // The start waits for the next turn of the event loop. By then the constructor has returned
    // and the caller can have placed the page in a window, which the conflict dialog needs to find
    // its overlay host.
    if (a.startImmediately) {
        QPointer<FocusSetupPage> self(this);
        QTimer::singleShot(0, this, [self] {
            // The flag keeps the automatic start to a single request for the life of the page.
            if (self && !self->_autoStarted) {
                self->_autoStarted = true;
                self->startFocus();
            }
        });
    }
}

FocusSetupPage::~FocusSetupPage() = default;

// Without goal data, or when the goals have no label for the task, the title stands alone; a
// missing goal does not hide the task.
QString FocusSetupPage::taskOptionLabel(const Task &task, const GoalReferenceState *goals)
{
    if (goals) {
        if (const std::optional<QString> goal = goals->labelFor(task.goalId(), task.milestoneId()))
            return task.title() + u" · هدف: "_s + *goal;
    }
    return task.title();
}

// The waiting card of a direct start. It offers nothing to press; it stays until the timer opens,
// or until onState() hides the ring after a failure.
void FocusSetupPage::buildDirectStart(QVBoxLayout *column)
{
    const FocusSetupArguments &a = _inputs.arguments;
    const bool study = a.sourceType == u"education_study"_s;
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setSpacing(12);
    auto *icon = new AppIconView(study ? u"auto_stories_rounded"_s : u"timer_rounded"_s, 56);
    icon->setColor(schemeOf(this).primary);
    inner->addWidget(icon, 0, Qt::AlignHCenter);
    const QString label = trimmed(a.sourceLabel);
    // A blank source label falls back to a general word, so the title is not empty.
    auto *title = new AppText(label.isEmpty() ? (study ? u"مطالعه"_s : u"تمرکز"_s) : label, TypeRole::titleLarge);
    title->setObjectName(u"direct-start-label"_s);
    title->setAlignment(Qt::AlignHCenter);
    inner->addWidget(title);
    // Shows the length that will really be requested: 45 when the caller's 45 was accepted, the
    // default when its value was out of range.
    _directLine =
        new AppText(StringX::toPersianDigits(QString::number(_numbers.focusMinutes)) + u" دقیقه • یک جلسه مستقیم"_s,
                    TypeRole::bodyMedium);
    _directLine->setAlignment(Qt::AlignHCenter);
    _directLine->setMuted(true);
    inner->addWidget(_directLine);
    _spinner = new AppProgressRing(28, 3);
    inner->addWidget(_spinner, 0, Qt::AlignHCenter);
    auto *card = new AppCard(content);
    card->setPadding(24);
    card->setMaximumWidth(480);
    // Equal stretches above and below keep the card in the vertical middle.
    column->addStretch(1);
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// Either names the source the session is recorded for or offers the task dropdown. With a source
// no dropdown is built, but a task id from the arguments is still sent with the start.
QWidget *FocusSetupPage::taskChoice()
{
    const FocusSetupArguments &a = _inputs.arguments;
    const bool study = a.sourceType == u"education_study"_s;
    const bool book = a.sourceType == u"book"_s;
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(8);
    // The type alone is not enough: a book or a study without an id falls through to the task
    // choice.
    if ((study || book) && !trimmed(a.sourceId).isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *icon = new AppIconView(study ? u"auto_stories_rounded"_s : u"book_rounded"_s, 28);
        icon->setColor(schemeOf(this).primary);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(new AppText(study ? u"این جلسه برای تحصیل ثبت می‌شود"_s
                                           : u"این جلسه برای کتاب ثبت می‌شود"_s,
                                     TypeRole::titleSmall));
        const QString label = trimmed(a.sourceLabel);
        _sourceLabel =
            new AppText(label.isEmpty() ? (study ? u"مطالعه درس"_s : u"مطالعه کتاب"_s) : label, TypeRole::bodyMedium);
        _sourceLabel->setMaxLines(2);
        texts->addWidget(_sourceLabel);
        row->addLayout(texts, 1);
        inner->addLayout(row);
    } else {
        inner->addWidget(new AppText(u"اتصال به کار (اختیاری)"_s, TypeRole::titleSmall));
        inner->addWidget(mutedText(
            u"زمان تمرکز در گزارش کار انتخاب‌شده هم ثبت می‌شود."_s));
        // Set before the call below, which returns at once without it and which adds the dropdown
        // to this widget's layout.
        _taskCard = content;
        refillTasks();
    }
    auto *card = new AppCard(content);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(16);
    return card;
}

// Rebuilds the dropdown when the tasks or the goal names change, and also creates it the first
// time. The selection lives in _selectedTaskId and is left untouched, so it survives the swap of
// the field.
void FocusSetupPage::refillTasks()
{
    if (!_taskCard)
        return;
    QList<Task> listed;
    if (_tasks) {
        for (const Task &task : _tasks->tasks()) {
            if (isOpenForFocus(task.status()))
                listed << task;
        }
    }
    const GoalReferenceState *goals = _inputs.goals ? &_inputs.goals->state() : nullptr;
    QStringList texts;
    for (const Task &task : listed)
        texts << taskOptionLabel(task, goals);
    // Both lists are compared because a renamed goal changes a label while the tasks stay equal.
    // Leaving early keeps the present field, which the user may be working with. The test for
    // _taskField lets the first call through even when there are no tasks.
    if (_taskField && listed == _listedTasks && texts == _listedLabels)
        return;
    _listedTasks = listed;
    _listedLabels = texts;
    // The empty id in front stands for "no task"; the callback turns it back into an absent value.
    std::vector<QString> ids{QString()};
    QHash<QString, QString> labels;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        ids.push_back(listed[i].id());
        labels.insert(listed[i].id(), texts[i]);
    }
    // An id that names no listed task shows the no-task item, and is still what a start sends.
    const QString shown = _selectedTaskId && labels.contains(*_selectedTaskId) ? *_selectedTaskId : QString();
    // The label lookup gets its own copy of the hash, as the field outlives this call.
    auto *field = new AppDropdown<QString>(
        ids, [labels](const QString &id) { return id.isEmpty() ? u"بدون کار مشخص"_s : labels.value(id); }, shown,
        [this](const QString &id) {
            _selectedTaskId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
            // The choice is written back to the field, so that it shows what is stored. The
            // pointer is read at the time of the choice and so names the field then in place.
            if (_taskField)
                _taskField->setValue(id);
        });
    field->setLabel(u"کار مرتبط"_s);
    field->setObjectName(u"focus-task-field"_s);
    // The cast relies on taskChoice() having given this widget a QVBoxLayout; another kind of
    // layout there would make it invalid.
    auto *layout = static_cast<QVBoxLayout *>(_taskCard->layout());
    if (_taskField) {
        // The old field's layout item comes back to us.
        delete layout->replaceWidget(_taskField, field);
        // replaceWidget() takes the old field out of the layout but does not destroy it. Its
        // deletion waits for the event loop, in case the field is still handling an event.
        _taskField->deleteLater();
    } else {
        layout->addWidget(field);
    }
    _taskField = field;
}

// Builds the form from top to bottom: task or source, presets, four sliders and the start button.
void FocusSetupPage::buildForm(QVBoxLayout *column)
{
    column->addWidget(taskChoice());

    auto *chips = new WrappingRow(8);
    chips->setPackedAtStart(true);
    for (int i = 0; i < presets().size(); ++i) {
        // The chip works as a button: its flag is ignored, and each press applies the preset anew.
        auto *chip = new AppSelectionChip(presets()[i].label, false, [this, i](bool) { applyPreset(i); });
        chip->setObjectName(u"focus-preset-%1"_s.arg(i));
        _presetChips << chip;
        chips->addWidget(chip);
    }
    column->addWidget(anchored(u"focus.presets"_s, _inputs.guideScope, chips));

    auto *settings = new QWidget;
    auto *settingsColumn = new QVBoxLayout(settings);
    settingsColumn->setContentsMargins(0, 0, 0, 0);
    settingsColumn->setSpacing(10);
    const int values[] = {_numbers.rounds, _numbers.focusMinutes, _numbers.shortBreakMinutes,
                          _numbers.longBreakMinutes};
    // The loop index is the number's identity from here on: it is captured by the slider's
    // callback and is the slider's place in _sliders.
    for (int i = 0; i < 4; ++i) {
        const NumberSpec &spec = numberSpecs[i];
        const int span = spec.maximum - spec.minimum;
        // Short ranges move by 1, long ones by 5. Rounds from 1 to 12 have 11 steps; focus minutes
        // from 5 to 960 span 955, which gives 191 steps of 5 minutes.
        const int divisions = spec.maximum <= 240 ? span : span / 5;
        auto *slider = new AppSlider(
            values[i], [this, i](double v) { setNumber(i, int(std::lround(v))); }, spec.label,
            StringX::toPersianDigits(QString::number(spec.minimum)),
            StringX::toPersianDigits(QString::number(spec.maximum)), nullptr, spec.minimum, spec.maximum, divisions);
        slider->setValueSuffix(spec.unit);
        _sliders << slider;
        auto *card = new AppCard(slider);
        card->setVariant(AppCardVariant::outlined);
        card->setPadding(QMargins(16, 12, 16, 8));
        settingsColumn->addWidget(card);
    }
    column->addWidget(anchored(u"focus.settings"_s, _inputs.guideScope, settings));

    // Created without a text, since the label depends on the number of rounds and is set by
    // refreshStartButton().
    _start = new PrimaryButton(QString(), [this] { startFocus(); });
    _start->setObjectName(u"focus-start"_s);
    _start->setIconName(u"play_arrow_rounded"_s);
    column->addWidget(anchored(u"focus.start"_s, _inputs.guideScope, _start));
    column->addStretch(1);
}

// The one way to change a number after the form is built: it stores the value, moves the slider
// and renews the button text. The index must be 0 to 3, as it is used on the field table
// unchecked.
void FocusSetupPage::setNumber(int index, int value)
{
    int *fields[] = {&_numbers.rounds, &_numbers.focusMinutes, &_numbers.shortBreakMinutes, &_numbers.longBreakMinutes};
    *fields[index] = value;
    // The value is stored even if the slider at this index has not been added yet.
    if (index < _sliders.size())
        _sliders[index]->setValue(value);
    refreshStartButton();
}

void FocusSetupPage::applyPreset(int index)
{
    if (index < 0 || index >= presets().size())
        return;
    const Numbers &n = presets()[index].numbers;
    // Passing the numbers through setNumber() one by one keeps sliders and button in step. The
    // first preset sets 4 rounds, 25 minutes of focus, and breaks of 5 and 15.
    const int values[] = {n.rounds, n.focusMinutes, n.shortBreakMinutes, n.longBreakMinutes};
    for (int i = 0; i < 4; ++i)
        setNumber(i, values[i]);
}

void FocusSetupPage::refreshStartButton()
{
    if (!_start)
        return;
    _start->setLabel(u"شروع "_s + StringX::toPersianDigits(QString::number(_numbers.rounds)) + u" راند تمرکز"_s);
    // The button shows that it is busy while the bloc is saving, and becomes ready again when
    // onState() sees the status change.
    _start->setLoading(_bloc && _bloc->state().status == FocusViewStatus::saving);
}

// Shared by the button and the direct start. It returns no result: a new session, a conflict or a
// failure arrives as a later state of the bloc.
void FocusSetupPage::startFocus()
{
    if (!_bloc || _bloc->isClosed())
        return;
    const FocusSetupArguments &a = _inputs.arguments;
    FocusSessionStartRequested request;
    request.focusDuration = _numbers.focusMinutes;
    request.shortBreakDuration = _numbers.shortBreakMinutes;
    request.longBreakDuration = _numbers.longBreakMinutes;
    request.totalRounds = _numbers.rounds;
    // The current choice is sent, not the id from the arguments, as the user may have picked
    // another task or none.
    request.taskId = _selectedTaskId;
    request.sourceType = a.sourceType;
    request.sourceId = a.sourceId;
    request.sourceLabel = a.sourceLabel;
    _bloc->add(request);
}

// Reacts to differences between states, not to states as such, because the bloc also reports
// changes that do not concern this page. The remembered values are updated before any return, so
// one event is handled once.
void FocusSetupPage::onState()
{
    const FocusState &state = _bloc->state();
    if (state.status != _lastStatus) {
        // Stores the new status and yields the old one in a single step; the test for a failed
        // start needs both.
        const std::optional<FocusViewStatus> previous = std::exchange(_lastStatus, state.status);
        refreshStartButton();
        // Only a failure that follows directly on saving is reported here; one reached from
        // another status shows no message.
        if (state.status == FocusViewStatus::failure && previous == FocusViewStatus::saving) {
            // A start that failed says why; the waiting card stops waiting.
            if (_spinner)
                _spinner->hide();
            if (state.failure)
                AppFeedbackMessenger::of(this).showSnackBar(
                    {.text = state.failure->message(), .messageNumber = state.messageNumber});
        }
    }
    const bool pendingNow = state.pendingStart.has_value();
    // True just for the change from no pending start to one, so further states during the same
    // conflict do not open a second dialog.
    const bool pendingArrived = pendingNow && !_hadPending;
    _hadPending = pendingNow;
    const std::optional<QString> activeId =
        state.activeSession ? std::optional<QString>(state.activeSession->id) : std::nullopt;
    // Any id that differs from the last one counts as new: after "A", "B" opens the timer, while
    // "A" again or no session at all does not.
    const bool newActive = activeId && activeId != _lastActiveId;
    _lastActiveId = activeId;
    // The conflict goes first: while the user still has to decide, a session seen as new in the
    // same state does not open the timer.
    if (pendingArrived) {
        spawnReported(showExistingSessionDialog());
        return;
    }
    if (newActive)
        openTimer();
}

void FocusSetupPage::openTimer()
{
    // The listener and the dialog's "continue" may both ask; the timer replaces this page once.
    if (_timerOpened || !_inputs.onOpenTimer)
        return;
    // Set before the callback, which may lead straight back into this page.
    _timerOpened = true;
    _inputs.onOpenTimer();
}

// Asks what to do with the unfinished session, waits for the answer and passes it to the bloc. The
// page can be destroyed during the wait, so after it members are reached only through the guarded
// pointer.
QCoro::Task<void> FocusSetupPage::showExistingSessionDialog()
{
    QPointer<FocusSetupPage> self(this);
    OverlayHost *host = OverlayHost::of(this);
    if (!host)
        co_return;
    auto *content = new AppText(u"برای شروع تمرکز جدید، ابتدا باید وضعیت جلسهٔ قبلی مشخص شود. با ذخیرهٔ جلسهٔ قبلی، زمان "
                                u"واقعی و مکث‌های آن در آمار باقی می‌ماند."_s,
                                TypeRole::bodyMedium);
    auto *cancel = new AppButton(AppButtonVariant::text, u"لغو"_s);
    cancel->setObjectName(u"conflict-cancel"_s);
    auto *resume = new AppButton(AppButtonVariant::secondary, u"ادامهٔ تمرکز قبلی"_s);
    resume->setObjectName(u"conflict-continue"_s);
    auto *replace = new AppButton(AppButtonVariant::primary, u"ذخیرهٔ قبلی و شروع جدید"_s);
    replace->setObjectName(u"conflict-save-and-start"_s);
    auto *dialog = new AppDialog(u"تمرکز قبلی ناتمام است"_s, u"timer_rounded"_s, content, {cancel, resume, replace});
    dialog->setObjectName(u"focus-conflict-dialog"_s);
    const std::pair<AppButton *, FocusConflictResolution> choices[] = {
        {cancel, FocusConflictResolution::cancel},
        {resume, FocusConflictResolution::continuePrevious},
        {replace, FocusConflictResolution::savePreviousAndStart}};
    // The buttons do not act on their own; they close the surface with a value, which the waiting
    // code below receives.
    for (const auto &[button, resolution] : choices) {
        const FocusConflictResolution r = resolution;
        button->setAction([dialog, r] {
            // The surface is looked up at the click, as it does not exist yet while the buttons
            // are being set up.
            if (OverlaySurface *surface = OverlaySurface::of(dialog))
                surface->close(r);
        });
    }
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    // The dialog cannot be dismissed by a press beside it, so the user has to choose one of the
    // three answers.
    options.dismissible = false;
    options.entranceDuration = std::chrono::milliseconds(150);
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    const std::any result = co_await opened;
    // The pointer form of any_cast gives null when the surface closed without one of these
    // answers; then nothing is sent to the bloc.
    const auto *choice = std::any_cast<FocusConflictResolution>(&result);
    if (!self || !choice || !self->_bloc)
        co_return;
    // The answer is sent first, because the steps below may remove this page.
    self->_bloc->add(FocusConflictResolved{*choice});
    // Continuing the earlier session may bring no new id, so the listener could see nothing to
    // open; the timer is therefore asked for here. After "save and start" the new id makes
    // onState() open it.
    if (*choice == FocusConflictResolution::continuePrevious)
        self->openTimer();
    else if (*choice == FocusConflictResolution::cancel && self->isDirectStart())
        leave(self, self->_inputs.onClose);
}

} // namespace vevuvi
