// The shared task editor: its title, assignment and time, and the sheet that shows it.
#include "features/tasks/ui/partner/task_partner_surface.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/fitting_scroll_area.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/inputs/app_time_picker.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_styles.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/partner/task_partner_cubit.h"
#include "features/tasks/ui/partner/task_partner_helpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

namespace {

// The order here is the order of the chips, and refresh() pairs chip i with entry i, so the chips
// have to be created by walking this same array.
constexpr PartnerSharedTaskAssignment assignments[] = {
    PartnerSharedTaskAssignment::me, PartnerSharedTaskAssignment::partner, PartnerSharedTaskAssignment::anyone,
    PartnerSharedTaskAssignment::together};

} // namespace

// --- the editor -------------------------------------------------------------------------------

TaskPartnerSharedTaskEditor::TaskPartnerSharedTaskEditor(std::shared_ptr<TaskPartnerCubit> cubit,
                                                         std::optional<PartnerSharedTask> task,
                                                         std::shared_ptr<ClockService> clock, QWidget *parent)
    : QWidget(parent),
      _cubit(std::move(cubit)),
      _task(std::move(task)),
      _clock(clock ? std::move(clock) : SystemClockService::shared()),
      _assignment(_task ? _task->assignment : PartnerSharedTaskAssignment::anyone),
      _scheduledAt(_task && _task->scheduledAt ? std::optional(_task->scheduledAt->toLocal()) : std::nullopt)
{
    setObjectName(u"shared-task-editor"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(task_partner_helpers::styledText(isCreating() ? u"کار مشترک جدید"_s : u"ویرایش کار مشترک"_s,
                                                       TypeRole::titleLarge, content, true));
    auto *explain = new AppText(
        u"این کار هم در بخش کارها و هم در فضای همراه دیده می‌شود."_s,
        TypeRole::bodyMedium, content);
    explain->setMuted(true);
    column->addWidget(explain);
    // Title and description live only in their input widgets and are read when save() runs.
    // refresh() leaves both alone, so a cubit change while the user types doesn't overwrite the
    // text.
    _title = new AppTextField(_task ? _task->title : QString(), content);
    _title->setObjectName(u"shared-task-title-field"_s);
    _title->setLabel(u"عنوان کار"_s);
    column->addWidget(_title);
    auto *descriptionLabel = new AppText(u"توضیح اختیاری"_s, TypeRole::labelMedium, content);
    column->addWidget(descriptionLabel);
    _description = new QPlainTextEdit(_task ? _task->description : QString(), content);
    _description->setObjectName(u"shared-task-description"_s);
    _description->setPlaceholderText(u"توضیح اختیاری"_s);
    _description->setAccessibleName(u"توضیح اختیاری"_s);
    // The box is sized in text lines, with 20 px added for its frame: a line spacing of 22 px
    // gives a height between 64 and 108 px.
    const int line = _description->fontMetrics().lineSpacing();
    _description->setMinimumHeight(line * 2 + 20);
    _description->setMaximumHeight(line * 4 + 20);
    column->addWidget(_description);
    column->addWidget(task_partner_helpers::styledText(u"این کار برای کیه؟"_s, TypeRole::titleSmall, content, true));
    auto *chips = new WrappingRow(8, content);
    chips->setPackedAtStart(true);
    // The callback ignores the chip's own on/off value. setAssignment() runs refresh(), which sets
    // the selection of the whole row, so tapping the selected chip leaves it selected.
    for (const PartnerSharedTaskAssignment a : assignments) {
        auto *chip = new AppSelectionChip(
            PartnerTaskRules::assignmentLabel(a), a == _assignment, [this, a](bool) { setAssignment(a); }, chips);
        chips->addWidget(chip);
        _chips << chip;
    }
    column->addWidget(chips);
    // The label stays empty until the refresh() at the end of the constructor writes the date or
    // the placeholder text.
    _dateButton = new SecondaryButton(
        QString(), [this] { spawnReported(pickDateTime()); }, content);
    _dateButton->setIconName(u"calendar_month_rounded"_s);
    _dateButton->setObjectName(u"shared-task-date"_s);
    column->addWidget(_dateButton);
    _clearDate = new AppTextButton(
        u"حذف زمان"_s, [this] { setScheduledAt(std::nullopt); }, content);
    _clearDate->setIconName(u"close_rounded"_s);
    _clearDate->setFullWidth(false);
    column->addWidget(_clearDate, 0, Qt::AlignLeading);
    // Built without an action; refresh() supplies it once it knows that a cubit exists and nothing
    // is running.
    _save = new PrimaryButton(isCreating() ? u"ساخت کار مشترک"_s : u"ذخیره تغییرات"_s, {}, content);
    _save->setIconName(u"check_rounded"_s);
    column->addWidget(_save);
    column->addStretch(1);
    _scroll = new FittingScrollArea(content, this);
    outer->addWidget(_scroll);
    // Passing this as the context object ends the connection with the editor, so a longer-lived
    // cubit can't call into a destroyed widget.
    if (_cubit)
        connect(_cubit.get(), &StateMachineBase::changed, this, [this] { refresh(); });
    refresh();
    if (isCreating())
        _title->lineEdit()->setFocus(Qt::OtherFocusReason);
}

TaskPartnerSharedTaskEditor::~TaskPartnerSharedTaskEditor() = default;

QSize TaskPartnerSharedTaskEditor::sizeHint() const
{
    // Asks for a width of 580 and for the height the scrolled content needs at exactly that width.
    return {580, _scroll->heightForWidth(580)};
}

int TaskPartnerSharedTaskEditor::heightForWidth(int width) const
{
    return _scroll->heightForWidth(width);
}

void TaskPartnerSharedTaskEditor::setAssignment(PartnerSharedTaskAssignment assignment)
{
    _assignment = assignment;
    refresh();
}

// An empty value means the task has no time; the clear button passes nullopt to get there.
void TaskPartnerSharedTaskEditor::setScheduledAt(std::optional<DateTime> time)
{
    _scheduledAt = std::move(time);
    refresh();
}

// Brings the controls in line with _assignment, _scheduledAt, _saving and the cubit's status.
// Every setter and cubit change ends here, so a new control that depends on these values needs its
// update in this method.
void TaskPartnerSharedTaskEditor::refresh()
{
    // Without a cubit the status counts as ready: chips and date stay usable, while the save
    // button gets no action.
    const TaskPartnerStatus status = _cubit ? _cubit->state().status : TaskPartnerStatus::ready;
    const bool busy = _saving || status == TaskPartnerStatus::loading || status == TaskPartnerStatus::saving;
    for (int i = 0; i < _chips.size(); ++i) {
        _chips[i]->setSelected(assignments[i] == _assignment);
        _chips[i]->setEnabled(!busy);
    }
    _dateButton->setLabel(_scheduledAt ? PartnerTaskRules::dateLabel(*_scheduledAt) : u"زمان اختیاری"_s);
    _dateButton->setEnabled(!busy);
    // While busy the action itself is removed as well, so the picker can't be started during a
    // save and change the time under it.
    _dateButton->setAction(busy ? std::function<void()>{}
                                : std::function<void()>([this] { spawnReported(pickDateTime()); }));
    _clearDate->setVisible(_scheduledAt.has_value());
    _clearDate->setAction(busy ? std::function<void()>{}
                               : std::function<void()>([this] { setScheduledAt(std::nullopt); }));
    _save->setAction(busy || !_cubit ? std::function<void()>{}
                                     : std::function<void()>([this] { spawnReported(save()); }));
}

// Sends the entered values to the cubit, as an update when the editor was given a task and as a
// creation otherwise. Success closes the surrounding sheet with true; an error is shown and leaves
// the editor open.
QCoro::Task<void> TaskPartnerSharedTaskEditor::save()
{
    const QString title = _title->text().trimmed();
    // A title of spaces only is trimmed to nothing and ends the call without a message. The
    // _saving test stops a second call from sending the same task twice.
    if (title.isEmpty() || !_cubit || _saving)
        co_return;
    // The editor may be destroyed while the call is pending, so members are touched after the
    // await only once this pointer has been checked.
    QPointer<TaskPartnerSharedTaskEditor> self(this);
    // A local copy lives in the coroutine frame and keeps the cubit alive until the call returns,
    // even if the editor releases its own.
    const std::shared_ptr<TaskPartnerCubit> cubit = _cubit;
    const QString description = _description->toPlainText().trimmed();
    // Set before refresh() so that the controls are locked before the request starts, whatever
    // status the cubit reports.
    _saving = true;
    refresh();
    QCoro::Task<std::optional<QString>> call =
        _task ? cubit->updateSharedTask(*_task, title, description, _assignment, _scheduledAt)
              : cubit->createSharedTask(title, description, _assignment, _scheduledAt);
    const std::optional<QString> error = co_await call;
    if (!self)
        co_return;
    self->_saving = false;
    if (!error) {
        if (OverlaySurface *surface = OverlaySurface::of(self))
            surface->close(std::any(true));
        co_return;
    }
    // Shown once under the list page's key; the sheet stays open with what was entered.
    AppFeedbackShowOptions options;
    options.feedbackKey = QString::fromUtf16(taskPartnerMessageKey);
    // The number is taken from the state before clearMessages() below gets to change it.
    options.messageNumber = cubit->state().messageNumber;
    options.tone = AppDynamicIslandTone::error;
    options.dedupeWindow = 1500ms;
    AppFloatingFeedback::show(u"error_outline_rounded"_s, *error, options);
    cubit->clearMessages();
    // _saving was reset without a redraw, so this call is what gives the buttons their actions
    // back.
    self->refresh();
}

// Asks for a day and then for a time, and stores the two as one local time. Nothing is written
// until both pickers have closed.
QCoro::Task<void> TaskPartnerSharedTaskEditor::pickDateTime()
{
    QPointer<TaskPartnerSharedTaskEditor> self(this);
    const DateTime now = _clock->now();
    const DateTime initial = _scheduledAt.value_or(now);
    // The selectable range follows the current year: in 2025 it runs from 1 January 2024 to 1
    // January 2030.
    const DateTime first = DateTime::local(now.year() - 1, 1, 1);
    const DateTime last = DateTime::local(now.year() + 5, 1, 1);
    const std::optional<DateTime> day =
        co_await AppCalendarPicker::show(this, initial, u"تاریخ کار مشترک"_s, first, last);
    // Dismissing the calendar cancels the whole step and keeps the earlier time.
    if (!self || !day)
        co_return;
    const DateTime clockFrom = self->_scheduledAt.value_or(now);
    const std::optional<TimeOfDay> time =
        co_await AppTimePicker::show(self, TimeOfDay{clockFrom.hour(), clockFrom.minute()}, u"ساعت اختیاری"_s);
    if (!self)
        co_return;
    // Dismissing the time picker doesn't cancel: the chosen day is stored at 00:00, even if the
    // earlier value was, say, 14:30.
    const TimeOfDay chosen = time.value_or(TimeOfDay{0, 0});
    self->setScheduledAt(DateTime::local(day->year(), day->month(), day->day(), chosen.hour, chosen.minute));
}

QCoro::Task<void> showSharedTaskEditorSheet(QWidget *context, std::shared_ptr<TaskPartnerCubit> cubit,
                                            std::optional<PartnerSharedTask> task, std::shared_ptr<ClockService> clock)
{
    // A caller may leave out the cubit; the nearest one attached above the context widget is then
    // used. If there is none either, no sheet opens.
    if (!cubit)
        cubit = TaskPartnerCubitScope::of(context);
    if (!cubit)
        co_return;
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 620;
    options.maxHeight = 700;
    options.barrierLabel = task ? u"بستن ویرایش کار مشترک"_s : u"بستن ساخت کار مشترک"_s;
    // The captures are copies, so the builder depends on neither the caller's variables nor their
    // lifetime. The cubit is handed over directly, and the editor needs no lookup through its
    // parents.
    std::function<QWidget *()> builder = [cubit, task, clock] {
        return new TaskPartnerSharedTaskEditor(cubit, task, clock);
    };
    // Resumes when the sheet closes. The value it closed with is dropped, since saved changes
    // reach the page through the cubit's state.
    co_await showAdaptiveQuickSurfaceAny(context, builder, options);
}

} // namespace vevuvi
