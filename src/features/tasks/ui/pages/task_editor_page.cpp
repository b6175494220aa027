/*
 * Builds the page that creates or edits one task and carries its save through the bloc. Widgets
 * write into _form as the user types or picks, and save() checks that form, then posts a create or
 * update request under a fresh request id. The answer arrives in onBlocChanged, which closes the
 * page on success or shows a message on failure. Leaving with changes passes through a guard that
 * asks first, with _saved, _discarded and _requestId deciding whether it needs to. A plain new
 * task destroyed with typed text and neither saved nor discarded is kept per bloc for the next
 * editor.
 */
#include "features/tasks/ui/pages/task_editor_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/motion/app_cross_fade_stack.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/motion/app_motion_size.h"
#include "core/design_system/motion/app_progress_ring.h"
#include "core/design_system/navigation/adaptive_editor_surface.h"
#include "core/design_system/navigation/app_navigator_handle.h"
#include "core/design_system/navigation/pop_guard.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/scaffold/desktop_form_scaffold.h"
#include "core/design_system/scaffold/desktop_form_section.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/permissions/notification_permission.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/uuid.h"
#include "core/validators/task_validator.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/settings/domain/usecases/update_notifications.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/models/task_lookup.h"
#include "features/tasks/ui/pages/task_editor_parts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace vevuvi {

namespace {

using namespace std::chrono_literals;

const QString pastReminderText = QStringLiteral("زمان این یادآوری گذشته است. زمان کار یا فاصله یادآوری را تغییر بده.");
const QString pastAlarmText = QStringLiteral("زمان این آلارم گذشته است. زمان کار یا آلارم را تغییر بده.");
// Used when building or posting an update throws, and when a failed save brings no text of its
// own.
const QString saveFailedText = QStringLiteral("ذخیرهٔ کار ناموفق بود.");

} // namespace

// Wraps the app's services in functions, so the page depends on those and not on the service
// types. Pickers, messages and goal widgets are not set here; the page's constructor fills in
// those left empty.
TaskEditorServices TaskEditorServices::from(std::shared_ptr<ClockService> clock,
                                            std::shared_ptr<SettingsRepository> settings,
                                            std::shared_ptr<NotificationPermission> permission,
                                            std::shared_ptr<UpdateNotifications> updateNotifications,
                                            QPointer<SettingsBloc> settingsBloc,
                                            std::shared_ptr<TaskAlarmCoordinator> alarms)
{
    TaskEditorServices services;
    services.clock = std::move(clock);
    services.readNotificationPreferences = [settings]() -> QCoro::Task<NotificationPreferences> {
        // Captures live in the lambda object and not in the coroutine frame, so a local copy keeps
        // the repository alive across the co_await even if the lambda is destroyed. The coroutines
        // below do the same.
        const auto repository = settings;
        QCoro::Task<AppSettings> read = repository->getSettings();
        const AppSettings stored = co_await read;
        co_return stored.notificationPreferences;
    };
    services.notificationPermissionStatus = [permission]() -> QCoro::Task<AppPermissionStatus> {
        const auto checker = permission;
        QCoro::Task<PermissionResult> checked = checker->check();
        const PermissionResult result = co_await checked;
        co_return result.status;
    };
    services.updateNotifications = [updateNotifications](NotificationPreferences preferences) -> QCoro::Task<void> {
        const auto update = updateNotifications;
        QCoro::Task<AppSettings> saved = update->call(preferences);
        co_await saved;
    };
    services.settingsStarted = [settingsBloc] {
        // The settings bloc is not owned here and may be gone when this runs, in which case the
        // event is dropped.
        if (settingsBloc)
            settingsBloc->add(SettingsStarted{});
    };
    services.loadAlarmDraft = [alarms](std::optional<QString> taskId) -> QCoro::Task<LinkedAlarmDraft> {
        const auto coordinator = alarms;
        // Without a coordinator the editor still works and starts from a default alarm draft.
        if (!coordinator)
            co_return LinkedAlarmDraft{};
        QCoro::Task<LinkedAlarmDraft> loaded = coordinator->loadDraft(taskId);
        const LinkedAlarmDraft draft = co_await loaded;
        co_return draft;
    };
    return services;
}

namespace {

// What a new-task editor held when it closed without saving, per task state machine (so per
// account): the next new-task editor opens with it instead of losing the typing.
QHash<const QObject *, TaskEditorForm> &unsavedNewTaskDrafts()
{
    // A function-local static, so a draft outlives the page that stored it. An entry leaves when a
    // new editor takes it or when its bloc is destroyed.
    static QHash<const QObject *, TaskEditorForm> drafts;
    return drafts;
}

// An editor opened from a goal or with prefilled text has content of its own, so it neither takes
// over a kept draft nor leaves one.
bool isPlainNewTask(const TaskEditorInputs &inputs)
{
    return !inputs.task && !inputs.prefill && !inputs.initialGoalId && !inputs.initialMilestoneId;
}

// Only title and description count, and whitespace does not. A form where just the priority was
// changed is not worth keeping.
bool hasTypedInput(const TaskEditorForm &form)
{
    return !form.title.trimmed().isEmpty() || !form.description.trimmed().isEmpty();
}

} // namespace

TaskEditorPage::TaskEditorPage(TaskEditorInputs inputs, TaskBloc *bloc, TaskEditorServices services, QWidget *parent)
    : QWidget(parent),
      _inputs(std::move(inputs)),
      _form(TaskEditorForm::initial(_inputs)),
      _initialForm(_form),
      _bloc(bloc),
      _services(std::move(services))
{
    // The defaults go in before build(), which already uses the goal widgets, and each applies
    // just where the caller supplied nothing, so a test can replace a single service.
    if (!_services.clock)
        _services.clock = std::make_shared<SystemClockService>();
    if (!_services.pickDate)
        _services.pickDate = [](QWidget *context, DateTime initial, QString title, DateTime first,
                                DateTime last) -> QCoro::Task<std::optional<DateTime>> {
            QCoro::Task<std::optional<DateTime>> picked = AppCalendarPicker::show(context, initial, title, first, last);
            const std::optional<DateTime> day = co_await picked;
            co_return day;
        };
    if (!_services.pickTime)
        _services.pickTime = [](QWidget *context, TimeOfDay initial,
                                QString title) -> QCoro::Task<std::optional<TimeOfDay>> {
            QCoro::Task<std::optional<TimeOfDay>> picked = AppTimePicker::show(context, initial, title);
            const std::optional<TimeOfDay> time = co_await picked;
            co_return time;
        };
    if (!_services.showMessage)
        _services.showMessage = [](QWidget *context, QString message, std::chrono::milliseconds duration) {
            SnackBarRequest request;
            request.text = message;
            request.duration = duration;
            AppFeedbackMessenger::of(context).showSnackBar(request);
        };
    if (!_services.goalWidgets)
        _services.goalWidgets = GoalWidgets::current();
    setObjectName(QStringLiteral("taskEditorPage"));
    if (_bloc && isPlainNewTask(_inputs)) {
        // _initialForm keeps the blank values, so a restored draft counts as unsaved and leaving
        // asks about it. The entry is erased once taken, so a second editor opened meanwhile does
        // not start with the same text.
        if (const auto kept = unsavedNewTaskDrafts().find(_bloc.data()); kept != unsavedNewTaskDrafts().end()) {
            _form = *kept;
            unsavedNewTaskDrafts().erase(kept);
        }
    }
    // Comes after the draft is restored, because the fields take their starting values from _form.
    build();
    if (_bloc)
        connect(_bloc, &TaskBloc::changed, this, &TaskEditorPage::onBlocChanged);
    // A constructor cannot wait, so the alarm draft loads on its own and the page opens without
    // it.
    spawnReported(loadAlarmDraft());
    // A pop from outside the page (back, Escape, the shell) asks as the cancel button does.
    _guard = PopGuard::install(
        this, [this] { return !_saved && !_discarded && !_requestId && hasUnsavedChanges(); },
        [this] { return confirmDiscard(); });
}

// Compares with the form as first filled, so typing something and undoing it by hand counts as no
// change. The estimate's minutes matter just while the estimate is on: moving the slider and
// switching it off again leaves nothing to save.
bool TaskEditorPage::hasUnsavedChanges() const
{
    const TaskEditorForm &a = _form;
    const TaskEditorForm &b = _initialForm;
    return a.title != b.title || a.description != b.description || a.priority != b.priority
           || a.energyRequirement != b.energyRequirement || a.hasEstimate != b.hasEstimate
           || (a.hasEstimate && a.estimateMinutes != b.estimateMinutes) || a.goalId != b.goalId
           || a.milestoneId != b.milestoneId || a.hasDate != b.hasDate || a.date != b.date || a.hasTime != b.hasTime
           || a.time != b.time || a.reminderEnabled != b.reminderEnabled
           || a.reminderOffsetMinutes != b.reminderOffsetMinutes || a.reminderMinuteOfDay != b.reminderMinuteOfDay;
}

QCoro::Task<bool> TaskEditorPage::confirmDiscard()
{
    // The page may be destroyed while the dialog is open; the pointer then turns null and the
    // answer is treated as staying.
    QPointer<TaskEditorPage> self(this);
    QCoro::Task<bool> asking = ConfirmationDialog::show(
        this, QStringLiteral("تغییرات هنوز ذخیره نشده"),
        QStringLiteral(
            "اگر همین حالا برگردی، تغییراتی که هنوز ذخیره نشده‌اند از بین می‌روند."),
        QStringLiteral("خروج بدون ذخیره"), QStringLiteral("ادامه ویرایش"), true, ConfirmationTone::neutral);
    const bool discard = co_await std::move(asking);
    if (!discard || !self)
        co_return false;
    // Leaving without saving: nothing of this form is kept for the next new task either.
    self->_discarded = true;
    // The flag set just before does two jobs: the guard does not ask a second time when the page
    // closes, and the destructor does not store the form as a draft.
    co_return true;
}

void TaskEditorPage::cancel()
{
    // Closes without asking when there is nothing to lose, when the answer was already given or
    // when a save is under way. The guard installed in the constructor tests the same conditions.
    if (_saved || _discarded || _requestId || !hasUnsavedChanges()) {
        close();
        return;
    }
    // The page is passed as an argument and not captured, because arguments are moved into the
    // coroutine frame while the captures of this temporary lambda would be gone after the first
    // suspension.
    spawnReported([](QPointer<TaskEditorPage> page) -> QCoro::Task<void> {
        QCoro::Task<bool> asked = page->_guard->confirmLeave();
        const bool leave = co_await std::move(asked);
        // Checked again after the wait, since the page may have been closed in another way while
        // the question was open.
        if (leave && page)
            page->close();
    }(QPointer<TaskEditorPage>(this)));
}

TaskEditorPage::~TaskEditorPage()
{
    // Catches the ways out that did not go through a save or a confirmed discard, such as the
    // whole screen being torn down. If the bloc is already gone there is no key to store the draft
    // under.
    if (!_saved && !_discarded && _bloc && isPlainNewTask(_inputs) && hasTypedInput(_form)) {
        const QObject *bloc = _bloc.data();
        // The draft must go when the bloc does: the key is a bare address, and a later bloc
        // allocated at the same one would otherwise inherit it. The address is copied because this
        // page will no longer exist when the signal comes.
        if (!unsavedNewTaskDrafts().contains(bloc))
            QObject::connect(_bloc.data(), &QObject::destroyed, [bloc] { unsavedNewTaskDrafts().remove(bloc); });
        unsavedNewTaskDrafts().insert(bloc, _form);
    }
}

void TaskEditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Typing goes to the title at once; nothing else inside may hold the focus first.
    if (!_focusedOnce) {
        // Happens on the first show only; coming back to the page later leaves the focus where the
        // user had it.
        _focusedOnce = true;
        QWidget *focused = window() ? window()->focusWidget() : nullptr;
        // A single-line field of this page that already has the focus keeps it. Anything else, the
        // description box included, gives way to the title.
        if (!focused || !isAncestorOf(focused) || !qobject_cast<QLineEdit *>(focused))
            _titleField->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

DateTime TaskEditorPage::now() const
{
    return _services.clock->now().toLocal();
}

QString TaskEditorPage::minuteOfDayText(int minuteOfDay)
{
    // Minutes since midnight split by 60: 545 becomes 9 and 5.
    return timeText({minuteOfDay / 60, minuteOfDay % 60});
}

QString TaskEditorPage::timeText(TimeOfDay time)
{
    return AppTimePicker::format(time);
}

QWidget *TaskEditorPage::buildCreateHero(QWidget *body)
{
    // The tint is given as a function of the colour scheme and not as a fixed colour, so it is
    // worked out from whatever scheme the box is painted with.
    auto *hero = new task_editor_parts::TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.08); },
                                                  18, body);
    hero->setObjectName(QStringLiteral("taskCreateHero"));
    hero->setAccessibleName(QStringLiteral("ثبت سریع کار جدید"));
    auto *heroRow = new QHBoxLayout(hero);
    heroRow->setContentsMargins(16, 14, 16, 14);
    heroRow->setSpacing(14);
    auto *iconBox = new task_editor_parts::TintedBox(
        [](const AppColorScheme &c) { return withOpacity(c.primary, 0.14); }, 14, hero);
    iconBox->setFixedSize(48, 48);
    auto *iconLayout = new QHBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new AppIconView(QStringLiteral("add_task_rounded"), 26, iconBox);
    icon->setObjectName(QStringLiteral("taskCreateHeroIcon"));
    task_editor_parts::themed(icon, task_editor_parts::primaryOf);
    iconLayout->addWidget(icon, 0, Qt::AlignCenter);
    heroRow->addWidget(iconBox, 0, Qt::AlignVCenter);
    auto *heroColumn = new QVBoxLayout;
    heroColumn->setSpacing(4);
    heroColumn->addWidget(task_editor_parts::text(QStringLiteral("چی باید انجام بشه؟"), TypeRole::titleMedium, hero));
    auto *line = task_editor_parts::text(QStringLiteral("عنوان را بنویس؛ زمان و جزئیات فقط وقتی لازم داری."),
                                         TypeRole::bodyMedium, hero, true);
    line->setWordWrap(true);
    heroColumn->addWidget(line);
    heroRow->addLayout(heroColumn, 1);
    auto *quick = task_editor_parts::badge(QStringLiteral("سریع"), hero);
    quick->setObjectName(QStringLiteral("taskCreateHeroBadge"));
    heroRow->addWidget(quick, 0, Qt::AlignTop);
    return hero;
}

// Expects a label already trimmed and not blank, as buildTaskSection passes it; the same text goes
// into the accessible name.
QWidget *TaskEditorPage::buildSourceContext(const QString &label, QWidget *section)
{
    auto *strip = new task_editor_parts::TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.08); },
                                                   12, section);
    strip->setObjectName(QStringLiteral("taskSourceContext"));
    strip->setAccessibleName(QStringLiteral("ارتباط این کار: ") + label);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(12, 8, 12, 8);
    stripRow->setSpacing(8);
    auto *school = new AppIconView(QStringLiteral("school_rounded"), 18, strip);
    school->setObjectName(QStringLiteral("taskSourceIcon"));
    task_editor_parts::themed(school, task_editor_parts::primaryOf);
    stripRow->addWidget(school);
    auto *caption = task_editor_parts::text(label, TypeRole::labelLarge, strip);
    caption->setObjectName(QStringLiteral("taskSourceLabel"));
    task_editor_parts::themed(caption, task_editor_parts::primaryOf);
    caption->setWordWrap(true);
    caption->setMaxLines(1);
    stripRow->addWidget(caption, 1);
    auto *link = new AppIconView(QStringLiteral("link_rounded"), 18, strip);
    link->setObjectName(QStringLiteral("taskSourceLinkIcon"));
    task_editor_parts::themed(link, task_editor_parts::primaryOf);
    stripRow->addWidget(link);
    return strip;
}

// Creates the title field and the still empty holders for schedule, reminder and alarm. The
// refresh methods called at the end of build() work on these holders, so this has to run before
// them.
QWidget *TaskEditorPage::buildTaskSection()
{
    const bool editing = _inputs.isEditing();
    auto *section = new QWidget;
    auto *sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(10);
    // The strip telling where a task comes from is limited to new tasks with a source label; a
    // label of spaces alone counts as none.
    if (!editing && _inputs.prefill && !_inputs.prefill->sourceLabel.trimmed().isEmpty())
        sectionColumn->addWidget(buildSourceContext(_inputs.prefill->sourceLabel.trimmed(), section));
    _titleField = new AppTextField(_form.title, section);
    _titleField->setObjectName(QStringLiteral("taskTitleField"));
    _titleField->setLabel(QStringLiteral("چه کاری می‌خواهی انجام بدهی؟"));
    _titleField->setValidator([](const QString &value) -> std::optional<QString> {
        // Rejects a blank title. This runs when save() validates, while the length message is set
        // on each change below.
        if (value.trimmed().isEmpty())
            return QStringLiteral("عنوان را وارد کن.");
        return std::nullopt;
    });
    _titleField->setOnChanged([this](const QString &value) {
        _form.title = value;
        // The message follows the typing: the missing title's goes once one is typed, and the
        // length limit shows before saving.
        _titleField->setErrorText(TaskValidator::titleLength(TaskValidator::normalizeTitle(value))
                                          > TaskValidator::kMaximumTitleLength
                                      ? std::optional<QString>(TaskValidator::titleTooLongMessage())
                                      : std::nullopt);
    });
    sectionColumn->addWidget(_titleField);
    _scheduleMotion = new AppMotionSize(nullptr, Qt::AlignTop | Qt::AlignLeading, section);
    _scheduleMotion->setObjectName(QStringLiteral("taskScheduleMotion"));
    _reminderBox = new QWidget(section);
    _reminderBox->setObjectName(QStringLiteral("taskReminderGroup"));
    // A layout constructed with a widget installs itself there, so the result needs no variable
    // and is reached through layout() in the loop below.
    new QVBoxLayout(_reminderBox);
    _alarmBox = new QWidget(section);
    _alarmBox->setObjectName(QStringLiteral("taskAlarmGroup"));
    new QVBoxLayout(_alarmBox);
    for (QWidget *group : {_reminderBox, _alarmBox}) {
        group->layout()->setContentsMargins(0, 0, 0, 0);
        group->layout()->setSpacing(8);
    }
    sectionColumn->addWidget(task_editor_parts::divider(section));
    sectionColumn->addWidget(_scheduleMotion);
    sectionColumn->addWidget(task_editor_parts::divider(section));
    sectionColumn->addWidget(_reminderBox);
    sectionColumn->addWidget(task_editor_parts::divider(section));
    sectionColumn->addWidget(_alarmBox);
    return new DesktopFormSection(QStringLiteral("کار"), section);
}

// Builds the folding part with the optional fields. They exist from the start and write to _form
// even while hidden, so a save does not depend on the panel having been opened.
QWidget *TaskEditorPage::buildDetailsPanel(QWidget *body)
{
    _details = new QWidget(body);
    _details->setObjectName(QStringLiteral("taskDetailsPanel"));
    auto *detailsColumn = new QVBoxLayout(_details);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    auto *header =
        new task_editor_parts::FoldTile(QStringLiteral("tune_rounded"), QStringLiteral("جزئیات بیشتر"),
                                        QStringLiteral("توضیحات، مدت اختیاری، اولویت، انرژی و هدف"), _details);
    header->setObjectName(QStringLiteral("taskDetailsHeader"));
    connect(header, &QAbstractButton::toggled, this, [this](bool open) { setDetailsOpen(open); });
    detailsColumn->addWidget(header);
    _detailsBody = new QWidget(_details);
    auto *detailsBody = new QVBoxLayout(_detailsBody);
    detailsBody->setContentsMargins(0, 8, 0, 0);
    detailsBody->setSpacing(10);
    detailsBody->addWidget(task_editor_parts::text(QStringLiteral("توضیحات"), TypeRole::labelLarge, _detailsBody));
    _description = new QPlainTextEdit(_form.description, _detailsBody);
    _description->setObjectName(QStringLiteral("taskDescriptionField"));
    // Room for four lines of the current font plus 16 pixels: a line spacing of 20 gives a height
    // of 96.
    _description->setFixedHeight(_description->fontMetrics().lineSpacing() * 4 + 16);
    connect(_description, &QPlainTextEdit::textChanged, this,
            [this] { _form.description = _description->toPlainText(); });
    detailsBody->addWidget(_description);
    _estimateSwitch = new QCheckBox(QStringLiteral("مدت تخمینی"), _detailsBody);
    _estimateSwitch->setObjectName(QStringLiteral("taskEstimateSwitch"));
    _estimateSwitch->setChecked(_form.hasEstimate);
    connect(_estimateSwitch, &QCheckBox::toggled, this, [this](bool on) { setEstimateEnabled(on); });
    detailsBody->addWidget(_estimateSwitch);
    _estimateSubtitle = task_editor_parts::text(QString(), TypeRole::bodySmall, _detailsBody, true);
    _estimateSubtitle->setObjectName(QStringLiteral("taskEstimateSubtitle"));
    detailsBody->addWidget(_estimateSubtitle);
    // Starts on an empty block, so the estimate has no height of its own until refreshEstimate
    // puts its content in.
    _estimateMotion = new AppMotionSize(task_editor_parts::emptyBlock(), Qt::AlignTop | Qt::AlignLeading, _detailsBody);
    _estimateMotion->setObjectName(QStringLiteral("taskEstimateMotion"));
    detailsBody->addWidget(_estimateMotion);
    // The choice goes straight into the form without a refresh, as nothing else on the page is
    // derived from the priority; energy below works alike.
    auto *priority = new AppDropdown<TaskPriority>(
        {TaskPriority::low, TaskPriority::medium, TaskPriority::high, TaskPriority::critical},
        [](const TaskPriority &value) { return taskPriorityLabel(value); }, _form.priority,
        [this](const TaskPriority &value) { _form.priority = value; }, _detailsBody);
    priority->setObjectName(QStringLiteral("taskPriorityDropdown"));
    priority->setLabel(QStringLiteral("اولویت"));
    detailsBody->addWidget(priority);
    auto *energy = new AppDropdown<TaskEnergyRequirement>(
        {TaskEnergyRequirement::recovery, TaskEnergyRequirement::routine, TaskEnergyRequirement::deep},
        [](const TaskEnergyRequirement &value) { return taskEnergyLabel(value); }, _form.energyRequirement,
        [this](const TaskEnergyRequirement &value) { _form.energyRequirement = value; }, _detailsBody);
    energy->setObjectName(QStringLiteral("taskEnergyDropdown"));
    energy->setLabel(QStringLiteral("انرژی موردنیاز"));
    detailsBody->addWidget(energy);
    detailsBody->addWidget(
        task_editor_parts::text(QStringLiteral("ارتباط با هدف"), TypeRole::titleSmall, _detailsBody));
    // The link fields hold on to these callbacks, so the callbacks test a weak pointer instead of
    // relying on the page being there.
    QPointer<TaskEditorPage> self(this);
    detailsBody->addWidget(_services.goalWidgets->linkFields(
        _form.goalId, _form.milestoneId,
        [self](std::optional<QString> id) {
            // Goes through setGoal and not the field itself, so that clearing the goal also drops
            // the milestone.
            if (self)
                self->_form.setGoal(std::move(id));
        },
        [self](std::optional<QString> id) {
            if (self)
                self->_form.milestoneId = std::move(id);
        },
        QStringLiteral("این کار"), _detailsBody));
    detailsColumn->addWidget(_detailsBody);
    _detailsBody->setVisible(false);
    return _details;
}

QWidget *TaskEditorPage::buildActions()
{
    const bool editing = _inputs.isEditing();
    _cancel = new AppButton(AppButtonVariant::secondary, QStringLiteral("انصراف"), [this] { cancel(); });
    _cancel->setObjectName(QStringLiteral("taskEditorCancel"));
    // save() is a coroutine and a click handler cannot wait for it, so it is handed to
    // spawnReported. The concrete type matters as well: saveButtonFaces and refreshActions cast
    // _save back to SaveButton without a check.
    _save = new task_editor_parts::SaveButton(editing ? QStringLiteral("ذخیره تغییرات") : QStringLiteral("افزودن کار"),
                                              [this] { spawnReported(save()); });
    _save->setObjectName(QStringLiteral("taskEditorSave"));
    // Sized as with its icon; the faces paint it.
    _save->setIconName(QStringLiteral("check_rounded"));
    _actions = new task_editor_parts::TaskEditorActionBar(_cancel, _save, nullptr);
    _actions->setObjectName(QStringLiteral("taskEditorActions"));
    return _actions;
}

void TaskEditorPage::build()
{
    const bool editing = _inputs.isEditing();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (!editing)
        column->addWidget(buildCreateHero(body));
    column->addWidget(buildTaskSection());
    // Details panel, closed at first.
    column->addWidget(buildDetailsPanel(body));
    column->addStretch(1);

    DesktopFormScaffoldOptions options;
    if (editing)
        options.subtitle = QStringLiteral("عنوان، زمان و جزئیات کار را ویرایش کن.");
    // Filled in before the scaffold is constructed, because the options are passed to its
    // constructor.
    options.footer = buildActions();
    options.maxWidth = contentMaxWidth;
    auto *scaffold = new DesktopFormScaffold(editing ? QStringLiteral("ویرایش کار") : QStringLiteral("کار جدید"), body,
                                             options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    // The refreshes come last, since they work on members created by the builders above. They
    // bring schedule, reminder, alarm, estimate and buttons in line with the form, a restored
    // draft included.
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
    refreshEstimate();
    refreshActions();
}

void TaskEditorPage::setDetailsOpen(bool open)
{
    // Keeps header and body together when the panel is opened from code. The header's toggled
    // signal leads back here, but setChecked with an unchanged value emits nothing, so it ends
    // after one round.
    if (auto *header = _details->findChild<QAbstractButton *>(QStringLiteral("taskDetailsHeader")))
        header->setChecked(open);
    _detailsBody->setVisible(open);
}

AppCrossFadeStack *TaskEditorPage::saveButtonFaces() const
{
    return static_cast<task_editor_parts::SaveButton *>(_save)->faces();
}

QWidget *TaskEditorPage::saveButtonFace() const
{
    return saveButtonFaces()->current();
}

// The first part covers this page's own request from the moment it is posted, the second a save
// that another screen started on the same bloc.
bool TaskEditorPage::isSavingBlocked() const
{
    return _requestId.has_value() || (_bloc && _bloc->state().status == TaskViewStatus::saving);
}

void TaskEditorPage::refreshActions()
{
    const bool blocked = isSavingBlocked();
    _save->setLoading(blocked);
    _save->setEnabled(!blocked);
    static_cast<task_editor_parts::SaveButton *>(_save)->showSaving(blocked);
}

QCoro::Task<void> TaskEditorPage::save()
{
    // A second click while a save is running ends here, so one edit is not posted twice.
    if (isSavingBlocked())
        co_return;
    QPointer<TaskEditorPage> self(this);
    // Reads the field once more, so that the title validated next and the title saved are the same
    // text.
    _form.title = _titleField->text();
    if (!_titleField->validate())
        co_return;
    // One reading of the clock serves both checks below, so reminder and alarm are judged against
    // the same moment.
    const DateTime current = _services.clock->now();
    const std::optional<DateTime> schedule = _form.scheduledAt();
    const TaskReminder reminder = _form.taskReminder();
    const std::optional<DateTime> remindAt = reminder.resolve(schedule);
    // A moment equal to now is rejected as well. With a task at 15:00 and an offset of 30, saving
    // works until just before 14:30. A reminder that resolves to no moment is let through.
    if (reminder.enabled && remindAt && !remindAt->isAfter(current)) {
        showMessage(pastReminderText);
        co_return;
    }
    if (_form.alarmEnabled) {
        const std::optional<DateTime> alarmAt = _form.alarmAt();
        // Stricter than the reminder check: an enabled alarm that has no moment, because no day is
        // set, also stops the save.
        if (!alarmAt || !alarmAt->isAfter(current)) {
            showMessage(pastAlarmText);
            co_return;
        }
    }
    // Compares the chosen goal with the one the task had when the editor opened and lets the user
    // back out. A new task has no earlier goal and skips the question.
    if (_inputs.task) {
        auto goals = _services.goalWidgets;
        QCoro::Task<bool> asking = goals->confirmLinkChange(this, _form.title.trimmed(), QStringLiteral("کار"),
                                                            _form.goalId, _inputs.task->goalId());
        const bool confirmed = co_await asking;
        // The page is tested first, because nothing of it may be touched if it was closed during
        // the question.
        if (!self || !confirmed)
            co_return;
    }
    // Tested after the wait and not before, since the bloc may have been destroyed in the
    // meantime.
    if (!_bloc)
        co_return;
    // Set before the event is posted, so a state change that comes out of add() already finds the
    // id to match. From here on the guard lets the page close without asking.
    _requestId = uuidV4();
    _seenOwnState = false;
    refreshActions();
    if (!_inputs.task) {
        _bloc->add(TaskCreateRequested{_form.createInput(_inputs), _form.linkedAlarmDraft(), _requestId});
        // Posting is all this does; whether the task was stored is learned in onBlocChanged, and
        // until then the form stays as it is.
        co_return;
    }
    // Built on the task as held now, so changes made meanwhile (a completion, a sync) stay.
    const Task base = findTask(_bloc->state(), _inputs.task->id()).value_or(*_inputs.task);
    // Covers building the updated task as well as posting it. Without resetting the id the save
    // button would stay blocked, as no state with that id would arrive.
    try {
        _bloc->add(TaskUpdateRequested{_form.updatedTask(base, _inputs), _form.linkedAlarmDraft(), _requestId});
    } catch (...) {
        _requestId.reset();
        refreshActions();
        showMessage(saveFailedText);
    }
}

// Matches the bloc's states to this page's request. A saving state with our id marks the request
// as taken up, then ready closes the page, while failure shows the reason and leaves the form open
// for another try. States seen with no request pending just refresh the buttons.
void TaskEditorPage::onBlocChanged()
{
    if (!_bloc)
        return;
    const TaskState &state = _bloc->state();
    if (_requestId) {
        const bool ours = state.requestId == _requestId;
        // Remembered so that a later ready state with a foreign id is not mistaken for a dropped
        // request: once ours was seen, the page goes on waiting for its own answer.
        if (ours)
            _seenOwnState = true;
        if (state.status == TaskViewStatus::ready || state.status == TaskViewStatus::failure) {
            if (ours) {
                _requestId.reset();
                if (state.status == TaskViewStatus::ready) {
                    // Set before close(): the id was just reset, so without this flag the guard
                    // would see unsaved changes and ask, and the destructor would keep the saved
                    // task as a draft.
                    _saved = true;
                    refreshActions();
                    close();
                    // Returns at once, so the page's widgets are not touched after it has been
                    // closed.
                    return;
                }
                // A failure whose text is blank is treated like one without text.
                const QString message = state.failure && !state.failure->message().trimmed().isEmpty()
                                            ? state.failure->message()
                                            : saveFailedText;
                showMessage(message);
            } else if (!_seenOwnState) {
                // Dropped while another screen saved: saving is open again, nothing lost.
                _requestId.reset();
            }
        }
    }
    // Also runs for saves made elsewhere, which is how the button here is blocked and released
    // along with them.
    refreshActions();
}

void TaskEditorPage::showMessage(const QString &message)
{
    _services.showMessage(this, message, 4000ms);
}

// Hides QWidget::close, which is not virtual, so calls inside this class leave through the
// surrounding surface and not by closing the bare widget.
void TaskEditorPage::close()
{
    // Through what holds the page: its editor surface, else its navigator entry.
    closeAdaptiveEditorSurface(this);
}

} // namespace vevuvi
