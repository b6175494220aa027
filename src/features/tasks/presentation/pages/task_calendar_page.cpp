/*
 * Shows the tasks of one selected day as a column of cards under a panel that opens a day picker.
 * The bloc's change signal and a newly set day both lead to `render`, which filters the bloc's
 * tasks with `tasksOn` and rebuilds the list only if the day or its tasks differ from what was
 * last shown. The page never changes a task; the one event it sends to the bloc is `TaskStarted`,
 * at construction.
 */
#include "features/tasks/presentation/pages/task_calendar_page.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_calendar_picker.h"
#include "core/design_system/scaffold/app_scaffold.h"
#include "core/design_system/scaffold/compact_page_app_bar.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/presentation/widgets/task_card.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vevuvi {
namespace {

// Both moments are converted to local time before the date parts are compared, because the same
// moment can have another date in UTC. At an offset of +03:30, 21:00 UTC on the 1st is 00:30 on
// the 2nd and belongs to the 2nd.
bool sameLocalDay(const DateTime &a, const DateTime &b)
{
    const DateTime x = a.toLocal();
    const DateTime y = b.toLocal();
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

} // namespace

TaskCalendarPage::TaskCalendarPage(TaskBloc *bloc, std::shared_ptr<ClockService> clock, PickDay pickDay,
                                   QWidget *parent)
    : QWidget(parent), _bloc(bloc), _pickDay(std::move(pickDay)), _selected(clock ? clock->now() : DateTime::now())
{
    setObjectName(QStringLiteral("taskCalendarPage"));
    if (!_pickDay) {
        _pickDay = [](QWidget *context, DateTime initial, QString title, DateTime first, DateTime last) {
            return AppCalendarPicker::show(context, initial, std::move(title), first, last,
                                           DateCalendarSystem::persian);
        };
    }

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);

    // The day panel: icon, caption over the day, disclosure chevron.
    auto *panelContent = new QWidget;
    auto *row = new QHBoxLayout(panelContent);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(12);
    const AppColorScheme &scheme = AppTheme::of(this).colorScheme;
    auto *icon = new AppIconView(QStringLiteral("calendar_month_rounded"), 24, panelContent);
    icon->setColor(scheme.primary);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *caption = new AppText(QStringLiteral("روز انتخاب‌شده"), TypeRole::labelMedium, panelContent);
    caption->setMuted(true);
    texts->addWidget(caption);
    _dayText = new AppText(QString(), TypeRole::titleMedium, panelContent);
    _dayText->setObjectName(QStringLiteral("taskCalendarDay"));
    AppTextStyle bold = _dayText->effectiveStyle();
    bold.weight = QFont::Bold;
    _dayText->setTextStyle(bold);
    texts->addWidget(_dayText);
    row->addLayout(texts, 1);
    row->addWidget(
        new AppDirectionalIcon(AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron, 24, panelContent),
        0, Qt::AlignVCenter);
    _panel = new AppCard(panelContent);
    _panel->setObjectName(QStringLiteral("taskCalendarDayPanel"));
    _panel->setBackgroundColor(scheme.surfaceContainerLow.value_or(scheme.surface));
    _panel->setRadius(18);
    _panel->setSemanticsLabel(QStringLiteral("روز انتخاب‌شده"));
    // `this->` is needed: inside the constructor the plain name `pickDay` means the parameter, not
    // the member coroutine.
    _panel->setOnTap([this] { spawnReported(this->pickDay()); });
    column->addWidget(_panel);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("taskCalendarList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _listContent = new QWidget;
    _list = new QVBoxLayout(_listContent);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(8);
    scroll->setWidget(_listContent);
    column->addWidget(scroll, 1);

    AppScaffoldOptions options;
    options.topBar = new CompactPageAppBar(QStringLiteral("تقویم کارها"));
    options.maxContentWidth = 1480;
    options.safeArea = true;
    auto *scaffold = new AppScaffold(body, options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    // Connected before the event is added, so that a change the event causes reaches `render`. The
    // direct call below fills the page from the state as it is now, without waiting for a signal,
    // and also covers a null bloc.
    if (_bloc) {
        connect(_bloc, &TaskBloc::changed, this, &TaskCalendarPage::render);
        _bloc->add(TaskStarted{});
    }
    render();
}

QList<Task> TaskCalendarPage::tasksOn(const QList<Task> &tasks, const DateTime &day)
{
    QList<Task> out;
    for (const Task &task : tasks) {
        // The due time is used only when there is no scheduled time: a task scheduled on the 3rd
        // and due on the 5th appears on the 3rd alone. A task with neither appears on no day.
        const std::optional<DateTime> &when = task.scheduledAt() ? task.scheduledAt() : task.dueAt();
        if (when && sameLocalDay(*when, day))
            out.append(task);
    }
    return out;
}

void TaskCalendarPage::setSelectedDay(const DateTime &day)
{
    _selected = day;
    render();
}

QCoro::Task<void> TaskCalendarPage::pickDay()
{
    // The page can be destroyed while the picker is open, so the coroutine watches it through a
    // QPointer and touches no member after the wait until that pointer is checked.
    QPointer<TaskCalendarPage> self(this);
    const DateTime initial = _selected;
    QCoro::Task<std::optional<DateTime>> picking = _pickDay(this, initial, QStringLiteral("انتخاب روز کارها"),
                                                            DateTime::local(2020, 1, 1), DateTime::local(2100, 1, 1));
    const std::optional<DateTime> picked = co_await picking;
    // A picker closed without a choice leaves the selected day as it was.
    if (!self || !picked)
        co_return;
    self->setSelectedDay(*picked);
}

void TaskCalendarPage::render()
{
    const QList<Task> tasks = _bloc ? tasksOn(_bloc->state().tasks, _selected) : QList<Task>{};
    // False on the first call, when `_shownDay` is unset, so the day text is filled then.
    const bool sameDay = _shownDay && sameLocalDay(*_shownDay, _selected);
    if (!sameDay)
        _dayText->setText(
            DateFormatter::format(_selected, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong));
    // Changes in the bloc that leave this day's tasks equal keep the existing cards. The day must
    // match too: moving between two empty days passes on and records the new day.
    if (sameDay && _shown && *_shown == tasks)
        return;
    _shownDay = _selected;
    _shown = tasks;

    // `takeAt` hands over the layout item but not its widget, so the two are freed separately; a
    // stretch has no widget. `deleteLater` waits for the event loop, so the widget is hidden at
    // once to keep old cards from showing beside the new ones.
    while (QLayoutItem *item = _list->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Both refer to widgets now due for deletion and must be reset before the accessors are used
    // again.
    _cards.clear();
    _empty = nullptr;
    if (tasks.isEmpty()) {
        _empty = new AppText(QStringLiteral("برای این روز کاری ثبت نشده است."), TypeRole::bodyLarge, _listContent);
        _empty->setObjectName(QStringLiteral("taskCalendarEmpty"));
        _empty->setAlignment(Qt::AlignHCenter);
        _empty->setMuted(true);
        // Equal stretches above and below centre the text vertically.
        _list->addStretch(1);
        _list->addWidget(_empty);
        _list->addStretch(1);
        return;
    }
    for (const Task &task : tasks) {
        auto *card = new TaskCard(task, _listContent);
        _cards.append(card);
        _list->addWidget(card);
    }
    // Takes the height left over, so a few cards stay at the top instead of spreading out.
    _list->addStretch(1);
}

} // namespace vevuvi
