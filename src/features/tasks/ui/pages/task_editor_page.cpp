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
const QString notificationsOffText = QStringLiteral(
    "برای روشن‌کردن یادآوری، اجازه اعلان را در تنظیمات گوشی فعال کن.");
const QString alarmUnavailableText = QStringLiteral("آلارم دقیق فعلاً در نسخه Android فعال است.");
const QString saveFailedText = QStringLiteral("ذخیرهٔ کار ناموفق بود.");

bool permissionUsable(AppPermissionStatus status)
{
    return status == AppPermissionStatus::granted || status == AppPermissionStatus::limited
           || status == AppPermissionStatus::provisional || status == AppPermissionStatus::notRequired;
}

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of the tree at once (lookups see only the new controls), deleted once its
            // own signal, which may have started this refresh, has returned.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout *inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

// Colours `target` from the theme now and on every change of theme.
template <typename Target>
void themed(Target *target, std::function<QColor(const AppColorScheme &)> color)
{
    auto apply = [target, color] { target->setColor(color(AppTheme::of(target).colorScheme)); };
    apply();
    QObject::connect(AppTheme::notifier(), &AppTheme::themeChanged, target, apply);
}

QColor primaryOf(const AppColorScheme &c)
{
    return c.primary;
}

// What the estimate's box holds while the estimate is off.
QWidget *emptyBlock()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("taskEstimateOff"));
    empty->setFixedHeight(0);
    return empty;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setObjectName(QStringLiteral("taskEditorDivider"));
    return line;
}

AppText *text(const QString &value, TypeRole role, QWidget *parent, bool muted = false)
{
    auto *label = new AppText(value, role, parent);
    label->setMuted(muted);
    return label;
}

// The switch that heads the reminder and alarm groups: its icon at the start, the switch and
// the line under it.
void addSwitchHeader(QWidget *box, const QString &label, const QString &name, bool checked,
                     std::function<void(bool)> onClick, const QString &subtitle, const QString &iconName)
{
    auto *row = new QWidget(box);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(12);
    auto *icon = new AppIconView(iconName, 22, row);
    icon->setObjectName(name + QStringLiteral("Icon"));
    if (checked)
        themed(icon, primaryOf);
    rowLayout->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *toggle = new QCheckBox(label, row);
    toggle->setObjectName(name + QStringLiteral("Switch"));
    toggle->setChecked(checked);
    QObject::connect(toggle, &QCheckBox::clicked, box, std::move(onClick));
    column->addWidget(toggle);
    auto *sub = text(subtitle, TypeRole::bodySmall, row, true);
    sub->setObjectName(name + QStringLiteral("Subtitle"));
    sub->setWordWrap(true);
    column->addWidget(sub);
    rowLayout->addLayout(column, 1);
    box->layout()->addWidget(row);
}

// A titled row of offset chips, the selected one marked.
void addOffsetChips(QWidget *box, const QString &title, const QList<TaskEditorOffsetChoice> &choices, int selected,
                    const std::function<void(int)> &onPick, const QString &name)
{
    box->layout()->addWidget(text(title, TypeRole::labelLarge, box));
    auto *chips = new WrappingRow(8, box);
    for (const TaskEditorOffsetChoice &choice : choices) {
        const int minutes = choice.minutes;
        auto *chip = new AppSelectionChip(
            choice.label, minutes == selected, [onPick, minutes](bool) { onPick(minutes); }, chips);
        chip->setObjectName(name + QStringLiteral("Offset%1").arg(minutes));
        chips->addWidget(chip);
    }
    box->layout()->addWidget(chips);
}

// For a day without a time: the note and the chip that picks the time of day.
void addMinuteOfDayChip(QWidget *box, const QString &note, const QString &timeLabel, std::function<void()> onTap,
                        const QString &name)
{
    box->layout()->addWidget(text(note, TypeRole::bodySmall, box, true));
    auto *chip = new AppSelectionChip(
        timeLabel, true, [onTap = std::move(onTap)](bool) { onTap(); }, box);
    chip->setObjectName(name + QStringLiteral("MinuteOfDay"));
    chip->setIconName(QStringLiteral("schedule_rounded"));
    static_cast<QBoxLayout *>(box->layout())->addWidget(chip, 0, Qt::AlignLeading);
}

// A chip with a remove mark: the face runs `onTap`, the mark `onRemove`.
QWidget *removableChip(const QString &label, const QString &iconName, const QString &objectName,
                       std::function<void()> onTap, std::function<void()> onRemove, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto *face = new AppSelectionChip(
        label, true, [onTap](bool) { onTap(); }, box);
    face->setObjectName(objectName + QStringLiteral("Face"));
    face->setIconName(iconName);
    auto *remove = new AppIconButton(
        QStringLiteral("close_rounded"), QStringLiteral("حذف"), [onRemove] { onRemove(); }, box);
    remove->setObjectName(objectName + QStringLiteral("Remove"));
    remove->setGlyphSize(18);
    remove->setMinimumExtent(32);
    row->addWidget(face);
    row->addWidget(remove);
    return box;
}

// A rounded box filled with one colour of the theme, for the hero, the badge and the source strip.
class TintedBox : public QWidget {
public:
    using Fill = std::function<QColor(const AppColorScheme &)>;

    TintedBox(Fill fill, double radius, QWidget *parent) : QWidget(parent), _fill(std::move(fill)), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_fill(AppTheme::of(this).colorScheme));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    }

private:
    Fill _fill;
    double _radius;
};

// A small pill with a short label.
TintedBox *badge(const QString &label, QWidget *parent)
{
    auto *box = new TintedBox(
        [](const AppColorScheme &c) { return c.primaryContainer.value_or(withOpacity(c.primary, 0.16)); }, 10, parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 3, 10, 3);
    auto *caption = text(label, TypeRole::labelSmall, box);
    themed(caption, [](const AppColorScheme &c) { return c.onPrimaryContainer; });
    row->addWidget(caption);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// The folding tile heading the details panel: its icon, title and subtitle and a chevron that
// turns when open.
class FoldTile final : public QAbstractButton {
public:
    FoldTile(const QString &iconName, const QString &title, const QString &subtitle, QWidget *parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *iconBox = new TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.12); }, 12, this);
        iconBox->setFixedSize(40, 40);
        auto *iconLayout = new QHBoxLayout(iconBox);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        _icon = new AppIconView(iconName, 22, iconBox);
        _icon->setObjectName(QStringLiteral("taskDetailsIcon"));
        themed(_icon, primaryOf);
        iconLayout->addWidget(_icon, 0, Qt::AlignCenter);
        row->addWidget(iconBox, 0, Qt::AlignVCenter);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(vevuvi::text(title, TypeRole::titleSmall, this));
        auto *sub = vevuvi::text(subtitle, TypeRole::bodySmall, this, true);
        sub->setWordWrap(true);
        column->addWidget(sub);
        row->addLayout(column, 1);
        _chevron = new AppIconView(QStringLiteral("keyboard_arrow_down_rounded"), 24, this);
        row->addWidget(_chevron, 0, Qt::AlignVCenter);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeData &theme = AppTheme::of(this);
        const AppColorScheme &c = theme.colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        painter.fillPath(shape, c.surfaceContainerLow.value_or(c.surface));
        if (underMouse())
            painter.fillPath(shape, theme.hoverColor);
        if (hasFocus())
            painter.fillPath(shape, theme.focusColor);
        painter.setPen(QPen(c.outlineVariant, 1));
        painter.drawPath(shape);
    }

    void checkStateSet() override { refreshChevron(); }
    void nextCheckState() override
    {
        QAbstractButton::nextCheckState();
        refreshChevron();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            update();
        return QAbstractButton::event(event);
    }

private:
    void refreshChevron()
    {
        _chevron->setIconName(isChecked() ? QStringLiteral("keyboard_arrow_up_rounded")
                                          : QStringLiteral("keyboard_arrow_down_rounded"));
    }

    AppIconView *_icon;
    AppIconView *_chevron;
};

// The save button's face: its check icon and label, painted in the button's content colour.
class SaveFace final : public QWidget {
public:
    SaveFace(AppButton *button, QWidget *parent) : QWidget(parent), _button(button)
    {
        setObjectName(QStringLiteral("taskEditorSaveFace"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return {int(AppButton::iconSize), int(AppButton::spinnerSize)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = _button->contentColor();
        AppTextStyle style = AppTextStyles::labelLarge(this);
        style.weight = 600;
        const QFont font = style.toFont();
        const QFontMetricsF metrics(font);
        const double iconPart = AppButton::iconSize + AppButton::iconGap;
        const QString shown = metrics.elidedText(_button->label(), Qt::ElideRight, std::max(0.0, width() - iconPart));
        const double textWidth = metrics.horizontalAdvance(shown);
        const double start = (width() - iconPart - textWidth) / 2;
        const double middle = height() / 2.0;
        // The icon first in reading order: at the right under right-to-left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF iconBox(rtl ? start + textWidth + AppButton::iconGap : start, middle - AppButton::iconSize / 2,
                             AppButton::iconSize, AppButton::iconSize);
        const QRectF textBox(rtl ? start : start + iconPart, 0, textWidth, height());
        AppIcons::paint(painter, iconBox, QStringLiteral("check_rounded"), color);
        painter.setFont(font);
        painter.setPen(color);
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(layoutDirection());
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(textBox.adjusted(-1, 0, 1, 0), shown, option);
    }

private:
    AppButton *_button;
};

// The save button: its two faces, the check with the label and the 18 ring while saving,
// cross-fade over the button's own frame.
class SaveButton final : public AppButton {
public:
    static constexpr int ringSize = 18;

    SaveButton(const QString &label, std::function<void()> action)
        : AppButton(AppButtonVariant::primary, label, std::move(action))
    {
        setPaintsContent(false);
        _faces = new AppCrossFadeStack(this);
        _faces->setObjectName(QStringLiteral("taskEditorSaveFaces"));
        _faces->setAttribute(Qt::WA_TransparentForMouseEvents);
        _faces->replace(new SaveFace(this, nullptr));
    }

    AppCrossFadeStack *faces() const noexcept { return _faces; }

    void showSaving(bool saving)
    {
        if (saving == _saving)
            return;
        _saving = saving;
        QWidget *next = nullptr;
        if (saving) {
            auto *busy = new QWidget;
            busy->setObjectName(QStringLiteral("taskEditorSaveBusy"));
            busy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            auto *centre = new QHBoxLayout(busy);
            centre->setContentsMargins(0, 0, 0, 0);
            auto *ring = new AppProgressRing(ringSize, 2.2, busy);
            ring->setObjectName(QStringLiteral("taskEditorSaveRing"));
            ring->setColor(contentColor());
            ring->setFixedSize(ringSize, ringSize);
            ring->setAttribute(Qt::WA_TransparentForMouseEvents);
            centre->addWidget(ring, 0, Qt::AlignCenter);
            next = busy;
        } else {
            next = new SaveFace(this, nullptr);
        }
        next->setAttribute(Qt::WA_TransparentForMouseEvents);
        _faces->switchTo(next, AppCrossFadeStack::Transition{
                                   .duration = AppMotionPolicy::effectiveDuration(this, AppMotionDurations::quick),
                                   .enterCurve = AppMotionCurves::emphasizedDecelerate(),
                                   .leaveCurve = AppMotionCurves::emphasizedAccelerate(),
                                   .beginScale = 0.96,
                               });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        AppButton::resizeEvent(event);
        _faces->setGeometry(rect().adjusted(int(horizontalPadding), int(verticalPadding), -int(horizontalPadding),
                                            -int(verticalPadding)));
    }
    void changeEvent(QEvent *event) override
    {
        AppButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) {
            if (auto *ring = _faces->findChild<AppProgressRing *>())
                ring->setColor(contentColor());
            _faces->update();
        }
    }

private:
    AppCrossFadeStack *_faces;
    bool _saving = false;
};

// Cancel and save: side by side at the ends from 560, else cancel compact and save filling at 44.
class TaskEditorActionBar final : public QWidget {
public:
    TaskEditorActionBar(AppButton *cancel, AppButton *save, QWidget *parent)
        : QWidget(parent), _cancel(cancel), _save(save)
    {
        _row = new QHBoxLayout(this);
        _row->setContentsMargins(0, 8, 0, 0);
        _cancel->setParent(this);
        _save->setParent(this);
        arrange(true);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange(width() >= TaskEditorPage::wideActionsWidth);
    }

private:
    void arrange(bool wide)
    {
        if (_wide == wide && _row->count() > 0)
            return;
        _wide = wide;
        while (_row->count() > 0)
            delete _row->takeAt(0);
        _cancel->setFullWidth(false);
        if (wide) {
            _save->setFullWidth(false);
            _save->setMinimumHeight(0);
            _save->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            _row->setSpacing(12);
            _row->addWidget(_cancel);
            _row->addStretch(1);
            _row->addWidget(_save);
        } else {
            _save->setFullWidth(true);
            _save->setFixedHeight(44);
            _save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            _row->setSpacing(8);
            _row->addWidget(_cancel);
            _row->addWidget(_save, 1);
        }
    }

    AppButton *_cancel;
    AppButton *_save;
    QHBoxLayout *_row;
    bool _wide = true;
};

} // namespace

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
        if (settingsBloc)
            settingsBloc->add(SettingsStarted{});
    };
    services.loadAlarmDraft = [alarms](std::optional<QString> taskId) -> QCoro::Task<LinkedAlarmDraft> {
        const auto coordinator = alarms;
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
    static QHash<const QObject *, TaskEditorForm> drafts;
    return drafts;
}

bool isPlainNewTask(const TaskEditorInputs &inputs)
{
    return !inputs.task && !inputs.prefill && !inputs.initialGoalId && !inputs.initialMilestoneId;
}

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
        if (const auto kept = unsavedNewTaskDrafts().find(_bloc.data()); kept != unsavedNewTaskDrafts().end()) {
            _form = *kept;
            unsavedNewTaskDrafts().erase(kept);
        }
    }
    build();
    if (_bloc)
        connect(_bloc, &TaskBloc::changed, this, &TaskEditorPage::onBlocChanged);
    spawnReported(loadAlarmDraft());
    // A pop from outside the page (back, Escape, the shell) asks as the cancel button does.
    _guard = PopGuard::install(
        this, [this] { return !_saved && !_discarded && !_requestId && hasUnsavedChanges(); },
        [this] { return confirmDiscard(); });
}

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
    co_return true;
}

void TaskEditorPage::cancel()
{
    if (_saved || _discarded || _requestId || !hasUnsavedChanges()) {
        close();
        return;
    }
    spawnReported([](QPointer<TaskEditorPage> page) -> QCoro::Task<void> {
        QCoro::Task<bool> asked = page->_guard->confirmLeave();
        const bool leave = co_await std::move(asked);
        if (leave && page)
            page->close();
    }(QPointer<TaskEditorPage>(this)));
}

TaskEditorPage::~TaskEditorPage()
{
    if (!_saved && !_discarded && _bloc && isPlainNewTask(_inputs) && hasTypedInput(_form)) {
        const QObject *bloc = _bloc.data();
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
        _focusedOnce = true;
        QWidget *focused = window() ? window()->focusWidget() : nullptr;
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
    return timeText({minuteOfDay / 60, minuteOfDay % 60});
}

QString TaskEditorPage::timeText(TimeOfDay time)
{
    return AppTimePicker::format(time);
}

void TaskEditorPage::build()
{
    const bool editing = _inputs.isEditing();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    if (!editing) {
        auto *hero = new TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.08); }, 18, body);
        hero->setObjectName(QStringLiteral("taskCreateHero"));
        hero->setAccessibleName(QStringLiteral("ثبت سریع کار جدید"));
        auto *heroRow = new QHBoxLayout(hero);
        heroRow->setContentsMargins(16, 14, 16, 14);
        heroRow->setSpacing(14);
        auto *iconBox = new TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.14); }, 14, hero);
        iconBox->setFixedSize(48, 48);
        auto *iconLayout = new QHBoxLayout(iconBox);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        auto *icon = new AppIconView(QStringLiteral("add_task_rounded"), 26, iconBox);
        icon->setObjectName(QStringLiteral("taskCreateHeroIcon"));
        themed(icon, primaryOf);
        iconLayout->addWidget(icon, 0, Qt::AlignCenter);
        heroRow->addWidget(iconBox, 0, Qt::AlignVCenter);
        auto *heroColumn = new QVBoxLayout;
        heroColumn->setSpacing(4);
        heroColumn->addWidget(text(QStringLiteral("چی باید انجام بشه؟"), TypeRole::titleMedium, hero));
        auto *line =
            text(QStringLiteral("عنوان را بنویس؛ زمان و جزئیات فقط وقتی لازم داری."), TypeRole::bodyMedium, hero, true);
        line->setWordWrap(true);
        heroColumn->addWidget(line);
        heroRow->addLayout(heroColumn, 1);
        auto *quick = badge(QStringLiteral("سریع"), hero);
        quick->setObjectName(QStringLiteral("taskCreateHeroBadge"));
        heroRow->addWidget(quick, 0, Qt::AlignTop);
        column->addWidget(hero);
    }

    auto *section = new QWidget;
    auto *sectionColumn = new QVBoxLayout(section);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(10);
    if (!editing && _inputs.prefill && !_inputs.prefill->sourceLabel.trimmed().isEmpty()) {
        const QString label = _inputs.prefill->sourceLabel.trimmed();
        auto *strip = new TintedBox([](const AppColorScheme &c) { return withOpacity(c.primary, 0.08); }, 12, section);
        strip->setObjectName(QStringLiteral("taskSourceContext"));
        strip->setAccessibleName(QStringLiteral("ارتباط این کار: ") + label);
        auto *stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(12, 8, 12, 8);
        stripRow->setSpacing(8);
        auto *school = new AppIconView(QStringLiteral("school_rounded"), 18, strip);
        school->setObjectName(QStringLiteral("taskSourceIcon"));
        themed(school, primaryOf);
        stripRow->addWidget(school);
        auto *caption = text(label, TypeRole::labelLarge, strip);
        caption->setObjectName(QStringLiteral("taskSourceLabel"));
        themed(caption, primaryOf);
        caption->setWordWrap(true);
        caption->setMaxLines(1);
        stripRow->addWidget(caption, 1);
        auto *link = new AppIconView(QStringLiteral("link_rounded"), 18, strip);
        link->setObjectName(QStringLiteral("taskSourceLinkIcon"));
        themed(link, primaryOf);
        stripRow->addWidget(link);
        sectionColumn->addWidget(strip);
    }
    _titleField = new AppTextField(_form.title, section);
    _titleField->setObjectName(QStringLiteral("taskTitleField"));
    _titleField->setLabel(QStringLiteral("چه کاری می‌خواهی انجام بدهی؟"));
    _titleField->setValidator([](const QString &value) -> std::optional<QString> {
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
                                      // ascii-digits: the validator's own message
                                      ? std::optional<QString>(QStringLiteral("عنوان نباید بیشتر از 120 نویسه باشد."))
                                      : std::nullopt);
    });
    sectionColumn->addWidget(_titleField);
    _scheduleMotion = new AppMotionSize(nullptr, Qt::AlignTop | Qt::AlignLeading, section);
    _scheduleMotion->setObjectName(QStringLiteral("taskScheduleMotion"));
    _reminderBox = new QWidget(section);
    _reminderBox->setObjectName(QStringLiteral("taskReminderGroup"));
    new QVBoxLayout(_reminderBox);
    _alarmBox = new QWidget(section);
    _alarmBox->setObjectName(QStringLiteral("taskAlarmGroup"));
    new QVBoxLayout(_alarmBox);
    for (QWidget *group : {_reminderBox, _alarmBox}) {
        group->layout()->setContentsMargins(0, 0, 0, 0);
        group->layout()->setSpacing(8);
    }
    sectionColumn->addWidget(divider(section));
    sectionColumn->addWidget(_scheduleMotion);
    sectionColumn->addWidget(divider(section));
    sectionColumn->addWidget(_reminderBox);
    sectionColumn->addWidget(divider(section));
    sectionColumn->addWidget(_alarmBox);
    column->addWidget(new DesktopFormSection(QStringLiteral("کار"), section));

    // Details panel, closed at first.
    _details = new QWidget(body);
    _details->setObjectName(QStringLiteral("taskDetailsPanel"));
    auto *detailsColumn = new QVBoxLayout(_details);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    auto *header = new FoldTile(QStringLiteral("tune_rounded"), QStringLiteral("جزئیات بیشتر"),
                                QStringLiteral("توضیحات، مدت اختیاری، اولویت، انرژی و هدف"), _details);
    header->setObjectName(QStringLiteral("taskDetailsHeader"));
    connect(header, &QAbstractButton::toggled, this, [this](bool open) { setDetailsOpen(open); });
    detailsColumn->addWidget(header);
    _detailsBody = new QWidget(_details);
    auto *detailsBody = new QVBoxLayout(_detailsBody);
    detailsBody->setContentsMargins(0, 8, 0, 0);
    detailsBody->setSpacing(10);
    detailsBody->addWidget(text(QStringLiteral("توضیحات"), TypeRole::labelLarge, _detailsBody));
    _description = new QPlainTextEdit(_form.description, _detailsBody);
    _description->setObjectName(QStringLiteral("taskDescriptionField"));
    _description->setFixedHeight(_description->fontMetrics().lineSpacing() * 4 + 16);
    connect(_description, &QPlainTextEdit::textChanged, this,
            [this] { _form.description = _description->toPlainText(); });
    detailsBody->addWidget(_description);
    _estimateSwitch = new QCheckBox(QStringLiteral("مدت تخمینی"), _detailsBody);
    _estimateSwitch->setObjectName(QStringLiteral("taskEstimateSwitch"));
    _estimateSwitch->setChecked(_form.hasEstimate);
    connect(_estimateSwitch, &QCheckBox::toggled, this, [this](bool on) { setEstimateEnabled(on); });
    detailsBody->addWidget(_estimateSwitch);
    _estimateSubtitle = text(QString(), TypeRole::bodySmall, _detailsBody, true);
    _estimateSubtitle->setObjectName(QStringLiteral("taskEstimateSubtitle"));
    detailsBody->addWidget(_estimateSubtitle);
    _estimateMotion = new AppMotionSize(emptyBlock(), Qt::AlignTop | Qt::AlignLeading, _detailsBody);
    _estimateMotion->setObjectName(QStringLiteral("taskEstimateMotion"));
    detailsBody->addWidget(_estimateMotion);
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
    detailsBody->addWidget(text(QStringLiteral("ارتباط با هدف"), TypeRole::titleSmall, _detailsBody));
    QPointer<TaskEditorPage> self(this);
    detailsBody->addWidget(_services.goalWidgets->linkFields(
        _form.goalId, _form.milestoneId,
        [self](std::optional<QString> id) {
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
    column->addWidget(_details);
    column->addStretch(1);

    _cancel = new AppButton(AppButtonVariant::secondary, QStringLiteral("انصراف"), [this] { cancel(); });
    _cancel->setObjectName(QStringLiteral("taskEditorCancel"));
    _save = new SaveButton(editing ? QStringLiteral("ذخیره تغییرات") : QStringLiteral("افزودن کار"),
                           [this] { spawnReported(save()); });
    _save->setObjectName(QStringLiteral("taskEditorSave"));
    // Sized as with its icon; the faces paint it.
    _save->setIconName(QStringLiteral("check_rounded"));
    _actions = new TaskEditorActionBar(_cancel, _save, nullptr);
    _actions->setObjectName(QStringLiteral("taskEditorActions"));

    DesktopFormScaffoldOptions options;
    if (editing)
        options.subtitle = QStringLiteral("عنوان، زمان و جزئیات کار را ویرایش کن.");
    options.footer = _actions;
    options.maxWidth = contentMaxWidth;
    auto *scaffold = new DesktopFormScaffold(editing ? QStringLiteral("ویرایش کار") : QStringLiteral("کار جدید"), body,
                                             options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    refreshSchedule();
    refreshReminder();
    refreshAlarm();
    refreshEstimate();
    refreshActions();
}

void TaskEditorPage::setDetailsOpen(bool open)
{
    if (auto *header = _details->findChild<QAbstractButton *>(QStringLiteral("taskDetailsHeader")))
        header->setChecked(open);
    _detailsBody->setVisible(open);
}

void TaskEditorPage::refreshSchedule()
{
    // Replaced as a whole when the day comes or goes, rebuilt in place otherwise.
    const bool day = _form.hasDay();
    if (!_scheduleBox || _scheduleShowsDay != day) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("taskScheduleGroup"));
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(8);
        _scheduleBox = box;
        _scheduleShowsDay = day;
        _scheduleMotion->setChild(box, day ? QStringLiteral("day") : QStringLiteral("none"));
    } else {
        clearLayout(_scheduleBox->layout());
    }
    QLayout *layout = _scheduleBox->layout();
    if (!day) {
        auto *add = new AppButton(
            AppButtonVariant::secondary, QStringLiteral("افزودن تاریخ و ساعت"),
            [this] { spawnReported(setHasDate(true)); }, _scheduleBox);
        add->setObjectName(QStringLiteral("taskAddDate"));
        add->setIconName(QStringLiteral("calendar_today_rounded"));
        add->setFullWidth(false);
        layout->addWidget(add);
        auto *noneRow = new QWidget(_scheduleBox);
        auto *noneLayout = new QHBoxLayout(noneRow);
        noneLayout->setContentsMargins(0, 0, 0, 0);
        noneLayout->setSpacing(6);
        auto *clock = new AppIconView(QStringLiteral("schedule_rounded"), 16, noneRow);
        clock->setObjectName(QStringLiteral("taskNoScheduleIcon"));
        themed(clock,
               [](const AppColorScheme &c) { return c.onSurfaceVariant.value_or(withOpacity(c.onSurface, 0.6)); });
        noneLayout->addWidget(clock);
        auto *none = text(QStringLiteral("بدون زمان"), TypeRole::bodySmall, noneRow, true);
        none->setObjectName(QStringLiteral("taskNoSchedule"));
        noneLayout->addWidget(none);
        noneLayout->addStretch(1);
        layout->addWidget(noneRow);
        return;
    }
    auto *rowBox = new QWidget(_scheduleBox);
    auto *row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(removableChip(
        DateFormatter::format(*_form.date, AppDateFormatStyle::compact), QStringLiteral("calendar_today_rounded"),
        QStringLiteral("taskDayChip"), [this] { spawnReported(setHasDate(true)); },
        [this] { spawnReported(setHasDate(false)); }, rowBox));
    if (!_form.hasTime || !_form.time) {
        auto *addTime = new AppSelectionChip(
            QStringLiteral("افزودن ساعت"), false, [this](bool) { spawnReported(this->addTime()); }, rowBox);
        addTime->setObjectName(QStringLiteral("taskAddTime"));
        addTime->setIconName(QStringLiteral("schedule_rounded"));
        row->addWidget(addTime);
    } else {
        row->addWidget(removableChip(
            timeText(*_form.time), QStringLiteral("schedule_rounded"), QStringLiteral("taskTimeChip"),
            [this] { spawnReported(pickTime()); },
            [this] {
                _form.removeTime();
                refreshSchedule();
                refreshReminder();
                refreshAlarm();
            },
            rowBox));
    }
    row->addStretch(1);
    layout->addWidget(rowBox);
}

void TaskEditorPage::refreshReminder()
{
    clearLayout(_reminderBox->layout());
    QString subtitle;
    if (!_form.hasDay())
        subtitle = QStringLiteral("برای یادآوری، اول یک روز انتخاب کن.");
    else if (_form.reminderEnabled)
        subtitle =
            QStringLiteral("تارنل در زمان انتخاب‌شده بهت یادآوری می‌کند.");
    else
        subtitle =
            QStringLiteral("فقط برای کارهایی که خودت بخواهی اعلان می‌آید.");
    addSwitchHeader(
        _reminderBox, QStringLiteral("یادآوری این کار"), QStringLiteral("taskReminder"), _form.reminderEnabled,
        [this](bool on) { spawnReported(setReminderEnabled(on)); }, subtitle,
        _form.reminderEnabled ? QStringLiteral("notifications_active_rounded")
                              : QStringLiteral("notifications_rounded"));
    const std::optional<DateTime> schedule = _form.scheduledAt();
    if (!_form.reminderEnabled || !schedule)
        return;
    if (isTimedSchedule(*schedule)) {
        addOffsetChips(
            _reminderBox, QStringLiteral("زمان اعلان"), taskReminderOffsetChoices(), _form.reminderOffsetMinutes,
            [this](int minutes) { setReminderOffset(minutes); }, QStringLiteral("taskReminder"));
    } else {
        addMinuteOfDayChip(
            _reminderBox, QStringLiteral("این کار ساعت مشخصی ندارد. ساعت یادآوری روز را انتخاب کن."),
            minuteOfDayText(_form.reminderMinuteOfDay),
            [this] {
                spawnReported(pickMinuteOfDay(&TaskEditorForm::reminderMinuteOfDay, QStringLiteral("ساعت یادآوری"),
                                              &TaskEditorPage::refreshReminder));
            },
            QStringLiteral("taskReminder"));
    }
}

void TaskEditorPage::refreshAlarm()
{
    QLayout *layout = _alarmBox->layout();
    clearLayout(layout);
    QString subtitle;
    if (!_form.hasDay())
        subtitle = QStringLiteral("برای آلارم، اول یک روز انتخاب کن.");
    else if (_form.alarmEnabled)
        subtitle = QStringLiteral(
            "برای چیزهایی که واقعاً نمی‌خوای از دست برن؛ مستقل از اعلان معمولی.");
    else
        subtitle = QStringLiteral(
            "در صورت نیاز، سر وقت با صدای آلارم و صفحه تمام‌صفحه خبرت می‌کند.");
    addSwitchHeader(
        _alarmBox, QStringLiteral("آلارم"), QStringLiteral("taskAlarm"), _form.alarmEnabled,
        [this](bool on) { spawnReported(setAlarmEnabled(on)); }, subtitle,
        _form.alarmEnabled ? QStringLiteral("alarm_on_rounded") : QStringLiteral("alarm_rounded"));
    if (!_form.alarmEnabled)
        return;
    const std::optional<DateTime> schedule = _form.scheduledAt();
    if (schedule && isTimedSchedule(*schedule)) {
        addOffsetChips(
            _alarmBox, QStringLiteral("زمان آلارم"), taskAlarmOffsetChoices(), _form.alarmOffsetMinutes,
            [this](int minutes) { setAlarmOffset(minutes); }, QStringLiteral("taskAlarm"));
    } else if (schedule) {
        addMinuteOfDayChip(
            _alarmBox, QStringLiteral("این کار ساعت مشخصی ندارد؛ ساعت آلارم همان روز را انتخاب کن."),
            minuteOfDayText(_form.alarmMinuteOfDay),
            [this] {
                spawnReported(pickMinuteOfDay(&TaskEditorForm::alarmMinuteOfDay, QStringLiteral("ساعت آلارم"),
                                              &TaskEditorPage::refreshAlarm));
            },
            QStringLiteral("taskAlarm"));
    }
    layout->addWidget(text(QStringLiteral("نمایش روی صفحه قفل"), TypeRole::labelLarge, _alarmBox));
    auto *chips = new WrappingRow(8, _alarmBox);
    for (AlarmPrivacyMode mode : {AlarmPrivacyMode::full, AlarmPrivacyMode::discreet, AlarmPrivacyMode::private_}) {
        chips->addWidget(new AppSelectionChip(
            alarmPrivacyChipLabel(mode), mode == _form.alarmPrivacy, [this, mode](bool) { setAlarmPrivacy(mode); },
            chips));
    }
    layout->addWidget(chips);
    layout->addWidget(text(alarmPrivacyExplanation(_form.alarmPrivacy), TypeRole::bodySmall, _alarmBox, true));
}

void TaskEditorPage::refreshEstimate()
{
    _slider = nullptr;
    _sliderLabel = nullptr;
    const int rounded = int(std::lround(_form.estimateMinutes));
    const QString subtitle = _form.hasEstimate ? taskEditorDurationLabel(rounded) : QStringLiteral("بدون مدت");
    _estimateSubtitle->setText(subtitle);
    _estimateSwitch->setToolTip(subtitle);
    _estimateSwitch->setAccessibleDescription(subtitle);
    if (!_form.hasEstimate) {
        if (_estimateBlock) {
            _estimateBlock = nullptr;
            _estimateMotion->setChild(emptyBlock(), QStringLiteral("off"));
        }
        return;
    }
    if (_estimateBlock) {
        clearLayout(_estimateBlock->layout());
    } else {
        _estimateBlock = new QWidget;
        _estimateBlock->setObjectName(QStringLiteral("taskEstimateBlock"));
        auto *blockLayout = new QVBoxLayout(_estimateBlock);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(8);
        _estimateMotion->setChild(_estimateBlock, QStringLiteral("on"));
    }
    QLayout *layout = _estimateBlock->layout();
    auto *chips = new WrappingRow(8, _estimateBlock);
    for (int minutes : {15, 30, 45, 60, 90, 120}) {
        auto *chip = new AppSelectionChip(
            StringX::toPersianDigits(QString::number(minutes)) + QStringLiteral(" دقیقه"), rounded == minutes,
            [this, minutes](bool) { setEstimateMinutes(minutes); }, chips);
        chip->setObjectName(QStringLiteral("taskEstimate%1").arg(minutes));
        chips->addWidget(chip);
    }
    layout->addWidget(chips);
    auto *sliderRow = new QWidget(_estimateBlock);
    auto *sliderLayout = new QHBoxLayout(sliderRow);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    auto *slider = new QSlider(Qt::Horizontal, sliderRow);
    _slider = slider;
    slider->setObjectName(QStringLiteral("taskEstimateSlider"));
    slider->setRange(int(TaskEditorForm::minEstimate), int(TaskEditorForm::maxEstimate));
    slider->setSingleStep(15);
    slider->setPageStep(15);
    slider->setTickInterval(15);
    slider->setValue(rounded);
    slider->setAccessibleDescription(StringX::toPersianDigits(QString::number(rounded)) + QStringLiteral(" دقیقه"));
    slider->setStyleSheet(QStringLiteral("QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }")
                              .arg(palette().color(QPalette::Highlight).name()));
    auto *label = text(taskEditorDurationLabel(rounded), TypeRole::labelLarge, sliderRow);
    _sliderLabel = label;
    label->setObjectName(QStringLiteral("taskEstimateLabel"));
    label->setFixedWidth(92);
    label->setAlignment(Qt::AlignCenter);
    connect(slider, &QSlider::valueChanged, this, [this, slider, label](int value) {
        // Snap to the 15-minute steps.
        const int snapped = int(std::lround(value / 15.0)) * 15;
        if (snapped != value) {
            slider->setValue(snapped);
            return;
        }
        if (slider != _slider)
            return;
        _form.estimateMinutes = snapped;
        label->setText(taskEditorDurationLabel(snapped));
    });
    connect(slider, &QSlider::sliderReleased, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { refreshEstimate(); }, Qt::QueuedConnection);
    });
    sliderLayout->addWidget(slider, 1);
    sliderLayout->addWidget(label);
    layout->addWidget(sliderRow);
}

void TaskEditorPage::setEstimateEnabled(bool on)
{
    _form.hasEstimate = on;
    refreshEstimate();
}

void TaskEditorPage::setEstimateMinutes(double minutes)
{
    _form.estimateMinutes = std::clamp(minutes, TaskEditorForm::minEstimate, TaskEditorForm::maxEstimate);
    refreshEstimate();
}

void TaskEditorPage::setReminderOffset(int minutes)
{
    _form.reminderOffsetMinutes = minutes;
    refreshReminder();
}

void TaskEditorPage::setAlarmOffset(int minutes)
{
    _form.alarmOffsetMinutes = minutes;
    refreshAlarm();
}

void TaskEditorPage::setAlarmPrivacy(AlarmPrivacyMode mode)
{
    _form.alarmPrivacy = mode;
    refreshAlarm();
}

QCoro::Task<void> TaskEditorPage::setHasDate(bool on)
{
    QPointer<TaskEditorPage> self(this);
    if (!on) {
        _form.removeDay();
    } else {
        const DateTime today = now();
        const DateTime initial = _form.date.value_or(DateTime::local(today.year(), today.month(), today.day()));
        const DateTime first = DateTime::local(today.year() - 5, 1, 1);
        const DateTime last = DateTime::local(today.year() + 20, 1, 1);
        auto pick = _services.pickDate;
        QCoro::Task<std::optional<DateTime>> picking = pick(this, initial, QStringLiteral("تاریخ کار"), first, last);
        const std::optional<DateTime> picked = co_await picking;
        if (!self)
            co_return;
        if (picked)
            _form.setDay(*picked);
        else
            _form.hasDate = _form.date.has_value();
    }
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
}

QCoro::Task<void> TaskEditorPage::addTime()
{
    _form.hasTime = true;
    if (!_form.time) {
        const DateTime current = now();
        _form.time = TimeOfDay{current.hour(), current.minute()};
    }
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
    QCoro::Task<void> picking = pickTime();
    co_await picking;
}

QCoro::Task<void> TaskEditorPage::pickTime()
{
    QPointer<TaskEditorPage> self(this);
    const DateTime current = now();
    const TimeOfDay initial = _form.time.value_or(TimeOfDay{current.hour(), current.minute()});
    auto pick = _services.pickTime;
    QCoro::Task<std::optional<TimeOfDay>> picking = pick(this, initial, QStringLiteral("ساعت کار"));
    const std::optional<TimeOfDay> picked = co_await picking;
    if (!self || !picked)
        co_return;
    _form.setTime(*picked);
    refreshSchedule();
    refreshReminder();
    refreshAlarm();
}

QCoro::Task<void> TaskEditorPage::setReminderEnabled(bool on)
{
    QPointer<TaskEditorPage> self(this);
    if (!on) {
        _form.reminderEnabled = false;
        refreshReminder();
        co_return;
    }
    if (!_form.hasDay()) {
        QCoro::Task<void> choosing = setHasDate(true);
        co_await choosing;
        if (!self)
            co_return;
        if (!_form.hasDay()) {
            refreshReminder();
            co_return;
        }
    }
    QCoro::Task<bool> checking = ensureTaskNotificationsReady();
    const bool ready = co_await checking;
    if (!self)
        co_return;
    _form.reminderEnabled = ready;
    refreshReminder();
}

QCoro::Task<void> TaskEditorPage::pickMinuteOfDay(int TaskEditorForm::*minuteOfDay, QString title,
                                                  void (TaskEditorPage::*refresh)())
{
    QPointer<TaskEditorPage> self(this);
    const int m = _form.*minuteOfDay;
    auto pick = _services.pickTime;
    QCoro::Task<std::optional<TimeOfDay>> picking = pick(this, TimeOfDay{m / 60, m % 60}, title);
    const std::optional<TimeOfDay> picked = co_await picking;
    if (!self || !picked)
        co_return;
    _form.*minuteOfDay = picked->hour * 60 + picked->minute;
    (this->*refresh)();
}

QCoro::Task<bool> TaskEditorPage::ensureTaskNotificationsReady()
{
    QPointer<TaskEditorPage> self(this);
    bool failed = false;
    try {
        if (!_services.readNotificationPreferences || !_services.notificationPermissionStatus
            || !_services.updateNotifications)
            throw std::runtime_error("notification settings are not available");
        auto read = _services.readNotificationPreferences;
        auto status = _services.notificationPermissionStatus;
        auto update = _services.updateNotifications;
        QCoro::Task<NotificationPreferences> reading = read();
        const NotificationPreferences preferences = co_await reading;
        QCoro::Task<AppPermissionStatus> checking = status();
        const AppPermissionStatus permission = co_await checking;
        if (preferences.enabled && preferences.taskReminders && permissionUsable(permission))
            co_return true;
        NotificationPreferences wanted = preferences;
        wanted.enabled = true;
        wanted.taskReminders = true;
        QCoro::Task<void> updating = update(wanted);
        co_await updating;
    } catch (...) {
        failed = true;
    }
    if (failed) {
        if (self)
            showMessage(notificationsOffText);
        co_return false;
    }
    if (self && _services.settingsStarted)
        _services.settingsStarted();
    co_return true;
}

QCoro::Task<void> TaskEditorPage::setAlarmEnabled(bool on)
{
    QPointer<TaskEditorPage> self(this);
    if (!on) {
        _form.alarmEnabled = false;
        refreshAlarm();
        co_return;
    }
    if (!_form.hasDay()) {
        QCoro::Task<void> choosing = setHasDate(true);
        co_await choosing;
        if (!self)
            co_return;
        if (!_form.hasDay()) {
            refreshAlarm();
            co_return;
        }
    }
    showMessage(alarmUnavailableText);
    // The switch refuses; the controls show only for a loaded draft with the alarm on.
    refreshAlarm();
}

QCoro::Task<void> TaskEditorPage::loadAlarmDraft()
{
    if (!_services.loadAlarmDraft)
        co_return;
    QPointer<TaskEditorPage> self(this);
    std::optional<QString> taskId;
    if (_inputs.task)
        taskId = _inputs.task->id();
    std::optional<LinkedAlarmDraft> draft;
    try {
        auto load = _services.loadAlarmDraft;
        QCoro::Task<LinkedAlarmDraft> loading = load(taskId);
        draft = co_await loading;
    } catch (...) {
        // The defaults stay.
    }
    if (!self || !draft)
        co_return;
    _form.applyAlarmDraft(*draft);
    refreshAlarm();
}

AppCrossFadeStack *TaskEditorPage::saveButtonFaces() const
{
    return static_cast<SaveButton *>(_save)->faces();
}

QWidget *TaskEditorPage::saveButtonFace() const
{
    return saveButtonFaces()->current();
}

bool TaskEditorPage::isSavingBlocked() const
{
    return _requestId.has_value() || (_bloc && _bloc->state().status == TaskViewStatus::saving);
}

void TaskEditorPage::refreshActions()
{
    const bool blocked = isSavingBlocked();
    _save->setLoading(blocked);
    _save->setEnabled(!blocked);
    static_cast<SaveButton *>(_save)->showSaving(blocked);
}

QCoro::Task<void> TaskEditorPage::save()
{
    if (isSavingBlocked())
        co_return;
    QPointer<TaskEditorPage> self(this);
    _form.title = _titleField->text();
    if (!_titleField->validate())
        co_return;
    const DateTime current = _services.clock->now();
    const std::optional<DateTime> schedule = _form.scheduledAt();
    const TaskReminder reminder = _form.taskReminder();
    const std::optional<DateTime> remindAt = reminder.resolve(schedule);
    if (reminder.enabled && remindAt && !remindAt->isAfter(current)) {
        showMessage(pastReminderText);
        co_return;
    }
    if (_form.alarmEnabled) {
        const std::optional<DateTime> alarmAt = _form.alarmAt();
        if (!alarmAt || !alarmAt->isAfter(current)) {
            showMessage(pastAlarmText);
            co_return;
        }
    }
    if (_inputs.task) {
        auto goals = _services.goalWidgets;
        QCoro::Task<bool> asking = goals->confirmLinkChange(this, _form.title.trimmed(), QStringLiteral("کار"),
                                                            _form.goalId, _inputs.task->goalId());
        const bool confirmed = co_await asking;
        if (!self || !confirmed)
            co_return;
    }
    if (!_bloc)
        co_return;
    _requestId = uuidV4();
    _seenOwnState = false;
    refreshActions();
    if (!_inputs.task) {
        _bloc->add(TaskCreateRequested{_form.createInput(_inputs), _form.linkedAlarmDraft(), _requestId});
        co_return;
    }
    // Built on the task as held now, so changes made meanwhile (a completion, a sync) stay.
    const Task base = findTask(_bloc->state(), _inputs.task->id()).value_or(*_inputs.task);
    try {
        _bloc->add(TaskUpdateRequested{_form.updatedTask(base, _inputs), _form.linkedAlarmDraft(), _requestId});
    } catch (...) {
        _requestId.reset();
        refreshActions();
        showMessage(saveFailedText);
    }
}

void TaskEditorPage::onBlocChanged()
{
    if (!_bloc)
        return;
    const TaskState &state = _bloc->state();
    if (_requestId) {
        const bool ours = state.requestId == _requestId;
        if (ours)
            _seenOwnState = true;
        if (state.status == TaskViewStatus::ready || state.status == TaskViewStatus::failure) {
            if (ours) {
                _requestId.reset();
                if (state.status == TaskViewStatus::ready) {
                    _saved = true;
                    refreshActions();
                    close();
                    return;
                }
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
    refreshActions();
}

void TaskEditorPage::showMessage(const QString &message)
{
    _services.showMessage(this, message, 4000ms);
}

void TaskEditorPage::close()
{
    // Through what holds the page: its editor surface, else its navigator entry.
    closeAdaptiveEditorSurface(this);
}

} // namespace vevuvi
