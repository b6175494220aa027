/*
 * Builds the widgets for a planner's day: the date header, the day's items split into sections,
 * and a card of tasks that have no day yet. The contents are created once, in the constructors,
 * from the values passed in; nothing here updates them later, so other data needs new widgets.
 * Small helpers at the top supply the labels, icons, tick boxes and tappable rows that the
 * constructors share. Taps and ticks leave through the callbacks with a copy of the item, or only
 * the id for a task of the pool, and an empty callback makes them do nothing.
 */
#include "features/calendar/ui/widgets/program_day_plan.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/time_formatter.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/string_x.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"
#include "features/goals/ui/goal_widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A size of 0 keeps the font's own size, so plain(text, parent, 0, true) gives a bold label at the
// default size. With 0 and not bold the font is left untouched and goes on following the parent's.
QLabel *plain(const QString &text, QWidget *parent, int pixels = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    // Titles and descriptions are free text. Without this, QLabel guesses the format and would
    // render a title that looks like HTML as rich text.
    label->setTextFormat(Qt::PlainText);
    if (pixels > 0 || bold) {
        QFont f = label->font();
        if (pixels > 0)
            f.setPixelSize(pixels);
        f.setBold(bold);
        label->setFont(f);
    }
    return label;
}

// Changes the label it is given and returns it, so the call can wrap plain() inside an
// addWidget(). The colour is looked up once, from the context's theme at the time of the call.
QLabel *muted(QLabel *label, QWidget *context)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, mutedColor(context));
    label->setPalette(palette);
    return label;
}

QLabel *icon(const QString &name, QColor color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The pixmap is made for the parent's pixel ratio so that it stays sharp on dense screens,
    // while the size stays in logical pixels: 20 at a ratio of 2 still fills a 20 by 20 label.
    label->setPixmap(AppIcons::pixmap(name, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// Points to where the row ends in reading direction: left under right-to-left, right otherwise.
// The direction is read once, when the icon is made.
QString chevron(const QWidget *context)
{
    return context->layoutDirection() == Qt::RightToLeft ? u"chevron_left_rounded"_s : u"chevron_right_rounded"_s;
}

// A tick box that shows the item's state but doesn't decide it. The click only reports the item; a
// new state shows when the widgets are built again from changed items.
QCheckBox *tick(const CalendarDayItem &item, const CalendarItemAction &onToggle, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setChecked(item.isCompleted);
    box->setAccessibleName(item.title);
    // Uses clicked and not toggled, because clicked comes from the user alone. The setChecked() in
    // the handler would otherwise set off the handler again.
    QObject::connect(box, &QCheckBox::clicked, parent, [box, item, onToggle] {
        // Qt has already flipped the box by now, so put it back before reporting. For an open item
        // the box goes from unticked to ticked and at once to unticked, and stays right if the
        // toggle is refused or fails.
        box->setChecked(item.isCompleted);
        if (onToggle)
            onToggle(item);
    });
    return box;
}

// A section title with its icon and a count pill; returns "title count".
QString addSection(QVBoxLayout *layout, QWidget *parent, const QString &iconName, const QString &title, int count)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(icon(iconName, schemeOf(parent).primary, 20, parent));
    row->addWidget(plain(title, parent, 15, true), 1);
    row->addWidget(calendarBadge(StringX::persianNumber(count), schemeOf(parent).primary, parent));
    layout->addLayout(row);
    return title + u' ' + StringX::persianNumber(count);
}

// A plain row that acts as a button. Labels inside it let mouse events through to the row, while a
// tick box keeps its own clicks, so ticking an item doesn't open it too.
class TappableRow : public QWidget {
public:
    TappableRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a left release inside the row counts, so pressing and then dragging out before
        // letting go cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

} // namespace

ProgramSelectedDayHeader::ProgramSelectedDayHeader(const DateTime &date, int count, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    _date = plain(DateFormatter::format(date, DateCalendarSystem::persian, AppDateFormatStyle::weekdayLong), this, 20,
                  true);
    v->addWidget(_date);
    // The count is the caller's and isn't checked against a list here. Zero or less shows the
    // quiet-day sentence in place of a number.
    _count =
        muted(plain(count > 0 ? StringX::persianNumber(count) + u" مورد در زمان‌بندی این روز"_s
                              : u"روز خلوتی داری؛ می‌توانی برایش برنامه بچینی."_s,
                    this, 13),
              this);
    v->addWidget(_count);
}

// The tint is needed by the base class before this object's body runs, so the item's colour is
// looked up on the parent, and again below for the icon and the badge.
ProgramPlanSurface::ProgramPlanSurface(const CalendarDayItem &item, bool tickable, CalendarItemAction onOpen,
                                       CalendarItemAction onToggle, QWidget *parent)
    : CalendarTintedSurface(calendarItemColor(item, parent), 0.065, parent)
{
    const QColor color = calendarItemColor(item, parent);
    // The lambda holds its own copies of the item and the callback, so the tap works after the
    // caller's list is gone.
    setOnTap([item, onOpen] {
        if (onOpen)
            onOpen(item);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // Either the tick box or the icon tile leads the row, never both. _tick stays null for an item
    // that can't be ticked, so users of tickBox() must check it.
    if (tickable) {
        _tick = tick(item, onToggle, this);
        row->addWidget(_tick);
    } else {
        auto *tile = new CalendarTintedSurface(color, 0.12, this);
        tile->setRadius(10);
        tile->setFixedSize(36, 36);
        tile->setCursor(Qt::PointingHandCursor);
        auto *inner = new QHBoxLayout(tile);
        inner->setContentsMargins(7, 7, 7, 7);
        inner->addWidget(icon(calendarTypeIcon(item.type), color, 22, tile));
        row->addWidget(tile);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = calendarItemTitle(item, this);
    texts->addWidget(_title);
    // An item of a goal names the goal in place of its subtitle.
    if (item.goalId) {
        _goalLabel = GoalWidgets::current()->referenceLabel(item.goalId, item.milestoneId, true, 1, this);
        texts->addWidget(_goalLabel);
    } else if (!item.subtitle.trimmed().isEmpty()) {
        QLabel *subtitle = muted(plain(item.subtitle, this, 12), this);
        // Ignoring the text's width lets the row shrink below it. With the default policy one long
        // subtitle would set the minimum width of the whole plan.
        subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);
    row->addWidget(calendarBadge(calendarDayItemTypeLabel(item.type), color, this));
    row->addWidget(icon(chevron(this), mutedColor(this), 18, this));
}

// Sorts the items into three lists first and then builds a section for each list that isn't empty.
// Order within a section is the order of the input; nothing is sorted here.
ProgramDayPlan::ProgramDayPlan(const QList<CalendarDayItem> &items, CalendarItemAction onOpen,
                               CalendarItemAction onToggle, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    if (items.isEmpty()) {
        // The empty day returns early, so the section texts, rails, surfaces and no-hour lists all
        // stay empty and _empty is the only thing set.
        _empty = true;
        auto *card = new CalendarTintedSurface(schemeOf(this).primary, 0.05, this);
        card->setCursor(Qt::ArrowCursor);
        auto *c = new QVBoxLayout(card);
        c->setContentsMargins(20, 24, 20, 24);
        c->setSpacing(8);
        c->addWidget(icon(u"event_available_rounded"_s, schemeOf(this).primary, 42, card), 0, Qt::AlignHCenter);
        c->addWidget(plain(u"برای این روز چیزی زمان‌بندی نشده"_s, card, 15, true), 0,
                     Qt::AlignHCenter);
        QLabel *hint = muted(
            plain(
                u"از تب کارها یا عادت‌ها می‌توانی برنامه این روز را کامل کنی."_s,
                card, 13),
            card);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        c->addWidget(hint);
        v->addWidget(card);
        return;
    }
    QList<CalendarDayItem> timed;
    QList<CalendarDayItem> allDay;
    QList<CalendarDayItem> noHour;
    for (const CalendarDayItem &item : items) {
        // The hour decides first, then the type. A task at 9:00 is timed; a task or habit flagged
        // all-day merely has no hour and goes to noHour; an all-day item of another type goes to
        // allDay. An item lands in exactly one list.
        if (!item.isAllDay)
            timed.append(item);
        else if (item.type == CalendarDayItemType::task || item.type == CalendarDayItemType::habit)
            noHour.append(item);
        else
            allDay.append(item);
    }
    if (!timed.isEmpty()) {
        auto *section = new QVBoxLayout;
        // Gaps are added by hand in the loop, 8 below the title and 6 between rows, so the
        // layout's own spacing must be zero or they would add up.
        section->setSpacing(0);
        _sections << addSection(section, this, u"schedule_rounded"_s, u"زمان‌دار"_s, int(timed.size()));
        for (int i = 0; i < timed.size(); ++i) {
            const CalendarDayItem &item = timed[i];
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            QLabel *time = plain(TimeFormatter::formatClock(item.start), this);
            time->setFixedWidth(62);
            time->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // The top margin of 12 lowers the clock text towards the first line of the surface
            // beside it, which has a top margin of 10.
            time->setContentsMargins(0, 12, 0, 0);
            row->addWidget(time);
            // The second argument marks the last row. With three timed items it is false for i = 0
            // and 1 and true for i = 2.
            auto *rail = new CalendarTimelineRail(calendarItemColor(item, this), i == timed.size() - 1, this);
            _rails.append(rail);
            row->addWidget(rail);
            const bool tickable = item.type == CalendarDayItemType::task || item.type == CalendarDayItemType::habit;
            auto *surface = new ProgramPlanSurface(item, tickable, onOpen, onToggle, this);
            // Rails and surfaces are appended in the same pass, so the same index in both lists
            // means the same timed item. All-day items are built without a ProgramPlanSurface and
            // don't appear in this list.
            _surfaces.append(surface);
            row->addWidget(surface, 1);
            section->addSpacing(i == 0 ? 8 : 6);
            section->addLayout(row);
        }
        v->addLayout(section);
    }
    if (!allDay.isEmpty()) {
        auto *section = new QVBoxLayout;
        section->setSpacing(7);
        _sections << addSection(section, this, u"bedtime_rounded"_s, u"تمام‌روز"_s, int(allDay.size()));
        // as_const makes the loop use the const iterators, so the QList isn't made to detach.
        for (const CalendarDayItem &item : std::as_const(allDay)) {
            const QColor color = calendarItemColor(item, this);
            auto *compact = new CalendarTintedSurface(color, 0.06, this);
            compact->setOnTap([item, onOpen] {
                if (onOpen)
                    onOpen(item);
            });
            auto *row = new QHBoxLayout(compact);
            row->setContentsMargins(12, 10, 12, 10);
            row->addWidget(icon(calendarTypeIcon(item.type), color, 20, compact));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(calendarItemTitle(item, compact));
            if (!item.subtitle.trimmed().isEmpty())
                texts->addWidget(muted(plain(item.subtitle, compact, 12), compact));
            row->addLayout(texts, 1);
            row->addWidget(icon(chevron(this), mutedColor(this), 18, compact));
            section->addWidget(compact);
        }
        v->addLayout(section);
    }
    if (!noHour.isEmpty()) {
        auto *section = new QVBoxLayout;
        section->setSpacing(8);
        _sections << addSection(section, this, u"pending_rounded"_s, u"بدون ساعت"_s, int(noHour.size()));
        auto *card = new CalendarTintedSurface(schemeOf(this).onSurface, 0.03, this);
        // The card itself does nothing on a tap; only its rows do, and they set the pointing hand
        // themselves.
        card->setCursor(Qt::ArrowCursor);
        auto *rows = new QVBoxLayout(card);
        rows->setContentsMargins(8, 4, 8, 4);
        rows->setSpacing(0);
        for (int i = 0; i < noHour.size(); ++i) {
            const CalendarDayItem &item = noHour[i];
            // Lines go between rows, not around them: three rows get two lines, and a single row
            // gets none.
            if (i > 0) {
                auto *divider = new QFrame(card);
                divider->setFrameShape(QFrame::HLine);
                divider->setStyleSheet(u"color: %1;"_s.arg(schemeOf(this).outlineVariant.name()));
                rows->addWidget(divider);
            }
            auto *row = new TappableRow(
                [item, onOpen] {
                    if (onOpen)
                        onOpen(item);
                },
                card);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(4, 8, 4, 8);
            // The box is a child of the row and uses it as the context of its connection, so both
            // go away together.
            QCheckBox *box = tick(item, onToggle, row);
            _noHourTicks.append(box);
            h->addWidget(box);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(calendarItemTitle(item, row));
            QWidget *subtitle =
                item.goalId
                    ? GoalWidgets::current()->referenceLabel(item.goalId, item.milestoneId, true, 1, row)
                    : muted(plain(item.type == CalendarDayItemType::habit ? u"عادت"_s : u"کار"_s, row, 12), row);
            _noHourSubtitles.append(subtitle);
            texts->addWidget(subtitle);
            h->addLayout(texts, 1);
            h->addWidget(icon(chevron(this), calendarItemColor(item, this), 18, row));
            rows->addWidget(row);
        }
        section->addWidget(card);
        v->addLayout(section);
    }
}

// Lists the start of the given tasks in their given order, while the count at the top is that of
// the full list. _emptyLabel and _more are set only when shown, and never together.
ProgramPlanningPool::ProgramPlanningPool(const QList<Task> &tasks, bool roomy,
                                         std::function<void(const QString &)> onOpenTask, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->addWidget(icon(u"inbox_rounded"_s, schemeOf(this).primary, 22, this), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plain(u"بدون زمان"_s, this, 15, true));
    QLabel *hint = muted(plain(u"کارهایی که هنوز روز مشخصی ندارند."_s, this, 12), this);
    hint->setWordWrap(true);
    titles->addWidget(hint);
    header->addLayout(titles, 1);
    _count = muted(plain(StringX::toPersianDigits(QString::number(tasks.size())) + u" کار"_s, this, 13, true), this);
    header->addWidget(_count, 0, Qt::AlignTop);
    v->addLayout(header);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    v->addWidget(divider);
    // With 7 tasks and no roomy layout, 5 are listed and the last line says 2 more; with roomy set
    // all 7 fit and there is no such line.
    const int limit = roomy ? 8 : 5;
    // mid() copes with a list shorter than the limit and returns what there is, so no bounds check
    // is needed.
    const QList<Task> shown = tasks.mid(0, limit);
    if (shown.isEmpty()) {
        _emptyLabel = muted(plain(u"کاری بدون زمان نیست."_s, this, 13), this);
        v->addWidget(_emptyLabel);
    }
    for (int i = 0; i < shown.size(); ++i) {
        const Task &task = shown[i];
        if (i > 0) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            v->addWidget(line);
        }
        // The id is copied because the task belongs to a local list that ends with the
        // constructor, long before the row is tapped.
        const QString id = task.id();
        auto *row = new TappableRow(
            [id, onOpenTask] {
                if (onOpenTask)
                    onOpenTask(id);
            },
            this);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, roomy ? 4 : 8, 0, roomy ? 4 : 8);
        h->addWidget(icon(u"radio_button_unchecked_rounded"_s, mutedColor(this), 18, row));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        QLabel *title = plain(task.title(), row, 0, true);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(title);
        // A description of nothing but spaces counts as none, so it leaves no blank second line.
        const QString description = task.description().trimmed();
        if (!description.isEmpty()) {
            QLabel *second = muted(plain(description, row, 12), row);
            second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            texts->addWidget(second);
        }
        h->addLayout(texts, 1);
        h->addWidget(icon(chevron(this), mutedColor(this), 18, row));
        v->addWidget(row);
        _rows.append(row);
    }
    if (tasks.size() > shown.size()) {
        _more = muted(
            plain(StringX::toPersianDigits(QString::number(tasks.size() - shown.size())) + u" کار دیگر در نمای کارها"_s,
                  this, 12),
            this);
        v->addWidget(_more);
    }
}

void ProgramPlanningPool::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(schemeOf(this).outlineVariant, 1));
    p.setBrush(schemeOf(this).surface);
    // The one-pixel pen is centred on the path, so half a pixel is taken off each side. Drawn on
    // the bare rect, the outline would be partly cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace vevuvi
