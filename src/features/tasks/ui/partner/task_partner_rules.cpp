// The partner task rules: the labels, the week, the filters and the lists they keep.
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

// Converts to local time before dropping the clock part, so two instants on the same local
// calendar day give equal values: 08:15 and 23:40 both become that day's midnight.
DateTime localDay(const DateTime &time)
{
    const DateTime local = time.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

QString partnerTaskTimeFilterLabel(PartnerTaskTimeFilter filter)
{
    switch (filter) {
    case PartnerTaskTimeFilter::all:
        return u"همه"_s;
    case PartnerTaskTimeFilter::today:
        return u"امروز"_s;
    case PartnerTaskTimeFilter::week:
        return u"این هفته"_s;
    case PartnerTaskTimeFilter::unscheduled:
        return u"بدون زمان"_s;
    case PartnerTaskTimeFilter::completed:
        return u"انجام‌شده"_s;
    }
    return {};
}

// Matches the status text without regard to case and accepts several spellings of one state. A
// missing or unknown status gives no label rather than the raw text, so callers must handle the
// empty result.
std::optional<QString> PartnerTaskRules::statusLabel(const std::optional<QString> &status)
{
    if (!status)
        return std::nullopt;
    const QString s = status->toLower();
    if (s == u"completed"_s || s == u"done"_s)
        return u"انجام شده"_s;
    if (s == u"open"_s || s == u"active"_s || s == u"in_progress"_s)
        return u"در حال انجام"_s;
    if (s == u"cancelled"_s || s == u"canceled"_s)
        return u"لغوشده"_s;
    return std::nullopt;
}

QString PartnerTaskRules::dateLabel(const DateTime &time)
{
    const DateTime local = time.toLocal();
    QString label = DateFormatter::format(local, AppDateFormatStyle::weekdayLong);
    // Local midnight counts as a date without a time. A task at 14:30 gets its clock time after
    // the date, while one at exactly 00:00 shows the date alone. Seconds are not looked at.
    if (local.hour() != 0 || local.minute() != 0)
        label += u"، "_s + TimeFormatter::formatClock(local);
    return label;
}

// Local midnight of the Saturday that opens the week containing `now`; on a Saturday that is the
// same day.
DateTime PartnerTaskRules::weekStart(const DateTime &now)
{
    // Calendar fields, not 24-hour steps: a day around a clock change keeps its midnight.
    const DateTime local = now.toLocal();
    const int back = (local.weekday() + 1) % 7; // Saturday 0 … Friday 6
    // The day number may drop to zero or below, and DateTime::local has to carry it into the
    // previous month. On Tuesday the 3rd, back is (2 + 1) % 7 = 3, so day 0 stands for the last
    // day of the month before, a Saturday.
    return DateTime::local(local.year(), local.month(), local.day() - back);
}

// The exclusive end of the week: midnight of the next Saturday, which already belongs to the
// following week. A start on the 28th asks for day 35, which again relies on the carry into the
// next month.
DateTime PartnerTaskRules::weekEnd(const DateTime &now)
{
    const DateTime start = weekStart(now);
    return DateTime::local(start.year(), start.month(), start.day() + 7);
}

// The scheduled time wins over the due time when both are set, so a task scheduled for Monday and
// due on Friday is filtered as Monday's.
std::optional<DateTime> PartnerTaskRules::dateOf(const PartnerSharedTask &task)
{
    if (task.scheduledAt)
        return task.scheduledAt->toLocal();
    if (task.dueAt)
        return task.dueAt->toLocal();
    return std::nullopt;
}

std::optional<DateTime> PartnerTaskRules::dateOf(const PartnerShareItem &item)
{
    // The keys are tried in order of preference, and the first one that yields a date ends the
    // search. A value that is neither a date nor parsable text does not stop it: with "soon" under
    // scheduledAt and a valid dueAt, the due date is used.
    for (const QString &key : {u"scheduledAt"_s, u"dueAt"_s, u"date"_s, u"targetDate"_s}) {
        const Value value = item.projection.value(Value(key));
        if (const std::optional<DateTime> direct = value.asDateTime())
            return direct->toLocal();
        if (const std::optional<QString> text = value.asString()) {
            if (const std::optional<DateTime> parsed = DateTime::tryParse(text->trimmed()))
                return parsed->toLocal();
        }
    }
    return std::nullopt;
}

// A missing or non-text status counts as not completed, which lets such an item pass the
// unscheduled filter when it also has no date.
bool PartnerTaskRules::isCompleted(const PartnerShareItem &item)
{
    const std::optional<QString> status = item.projection.value(Value(u"status"_s)).asString();
    if (!status)
        return false;
    const QString s = status->toLower();
    return s == u"completed"_s || s == u"done"_s;
}

// Decides one entry for both lists, from its date and completion alone. Today and week ignore
// completion, so a finished task dated today stays in today's list; unscheduled leaves finished
// ones out, and completed takes them with or without a date.
bool PartnerTaskRules::passes(PartnerTaskTimeFilter filter, const std::optional<DateTime> &date, bool completed,
                              const DateTime &now)
{
    switch (filter) {
    case PartnerTaskTimeFilter::all:
        return true;
    case PartnerTaskTimeFilter::today:
        return date && localDay(*date) == localDay(now);
    case PartnerTaskTimeFilter::week: {
        if (!date)
            return false;
        const DateTime day = localDay(*date);
        // The range is half-open, start included and end excluded, so a task on the next Saturday
        // falls into just one week. With a week starting on the 7th, days 7 to 13 pass and the
        // 14th does not.
        return !day.isBefore(weekStart(now)) && day.isBefore(weekEnd(now));
    }
    case PartnerTaskTimeFilter::unscheduled:
        return !date && !completed;
    case PartnerTaskTimeFilter::completed:
        return completed;
    }
    return false;
}

QList<PartnerSharedTask> PartnerTaskRules::sharedList(const QList<PartnerSharedTask> &tasks,
                                                      PartnerTaskTimeFilter filter, const DateTime &now)
{
    QList<PartnerSharedTask> out;
    for (const PartnerSharedTask &task : tasks) {
        if (passes(filter, dateOf(task), task.status == PartnerSharedTaskStatus::completed, now))
            out << task;
    }
    // Unlike dateOf, the sort key falls back to the creation time, so undated tasks also get a
    // place: one created on the 3rd without a date comes before an equally open one scheduled for
    // the 5th.
    auto sortTime = [](const PartnerSharedTask &t) { return t.scheduledAt.value_or(t.dueAt.value_or(t.createdAt)); };
    // Completion is compared before time, so finished tasks follow the open ones however early
    // they are dated. The stable sort keeps the incoming order for equal times.
    std::stable_sort(out.begin(), out.end(), [&](const PartnerSharedTask &a, const PartnerSharedTask &b) {
        const bool aDone = a.status == PartnerSharedTaskStatus::completed;
        const bool bDone = b.status == PartnerSharedTaskStatus::completed;
        if (aDone != bDone)
            return !aDone;
        return sortTime(a).isBefore(sortTime(b));
    });
    return out;
}

QList<PartnerShareItem> PartnerTaskRules::receivedList(const QList<PartnerShareItem> &items,
                                                       PartnerTaskTimeFilter filter, const QString &search,
                                                       const DateTime &now)
{
    // Trimming makes a search of spaces alone count as no search; otherwise it would keep only
    // titles containing those spaces.
    const QString needle = search.trimmed();
    QList<PartnerShareItem> out;
    for (const PartnerShareItem &item : items) {
        if (!passes(filter, dateOf(item), isCompleted(item), now))
            continue;
        if (!needle.isEmpty() && !item.title().contains(needle, Qt::CaseInsensitive))
            continue;
        out << item;
    }
    // Latest update first. The comparison must stay strict: items updated at the same instant are
    // then equivalent and keep their incoming order.
    std::stable_sort(out.begin(), out.end(), [](const PartnerShareItem &a, const PartnerShareItem &b) {
        return a.updatedAt.isAfter(b.updatedAt);
    });
    return out;
}

QString PartnerTaskRules::assignmentLabel(PartnerSharedTaskAssignment assignment)
{
    switch (assignment) {
    case PartnerSharedTaskAssignment::me:
        return u"من"_s;
    case PartnerSharedTaskAssignment::partner:
        return u"همراه"_s;
    case PartnerSharedTaskAssignment::anyone:
        return u"هرکدام"_s;
    case PartnerSharedTaskAssignment::together:
        return u"باهم"_s;
    }
    return {};
}

// Both conditions are needed: a pending assignment that is not mine is not for me to accept, and
// one of mine in another status no longer waits.
bool PartnerTaskRules::awaitsMyAcceptance(const PartnerSharedTask &task)
{
    return task.assignedToMe && task.assignmentStatus == PartnerSharedAssignmentStatus::pending;
}

// --- the cubit of the surroundings ------------------------------------------------------------
} // namespace vevuvi
