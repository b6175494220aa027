/*
 * Builds the widgets of the today schedule: the now-and-next card, the workspace panels, the tiles
 * for tasks and habits without a time, and small titles, dividers and empty cards. Constructors
 * take their data by reference and build the finished layout at once; nothing here updates a
 * widget when its task or habit changes, so new data means new widgets. Input leaves through
 * std::function callbacks, which are tested before a tap calls them. Text mostly goes through
 * bold() and muted(), whose elided labels let a long title shrink instead of widening its row.
 */
#include "features/dashboard/ui/today_schedule_layouts.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/extensions/string_x.h"
#include "features/calendar/ui/widgets/calendar_item_style.h"
#include "features/calendar/ui/widgets/calendar_timeline_parts.h"
#include "features/goals/ui/widgets/goal_reference_label.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Titles come from user data, so the format is fixed: QLabel's default would detect markup and
// render a title such as "<b>x</b>" as rich text.
QLabel *plain(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The font is changed after the label exists, which works because TodayElidedLabel measures its
// text at paint time, with the bold font already set.
QLabel *bold(const QString &text, QWidget *parent, bool struck = false)
{
    QLabel *label = new TodayElidedLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setStrikeOut(struck);
    label->setFont(f);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// The colour is read from the parent's theme once, here, and stored in the label's palette;
// TodayElidedLabel paints with that palette.
QLabel *muted(const QString &text, QWidget *parent)
{
    QLabel *label = new TodayElidedLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, mutedColor(parent));
    label->setPalette(palette);
    QFont f = label->font();
    f.setPixelSize(12);
    label->setFont(f);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// The parent must not be null, since its device pixel ratio decides the pixmap's resolution. The
// fixed size keeps the icon from being stretched by the row.
QLabel *icon(const QString &name, QColor color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(name, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// An icon in a rounded square tinted with its colour.
QWidget *tintedIcon(const QString &name, QColor color, QWidget *parent)
{
    auto *box = new QLabel(parent);
    QColor fill = color;
    // Only the background gets the reduced alpha; the pixmap below still uses the full colour.
    // HexArgb is needed to carry it into the style sheet, because the plain name() form drops
    // alpha and would give an opaque box.
    fill.setAlphaF(0.14);
    box->setStyleSheet(u"QLabel { background: %1; border-radius: 10px; }"_s.arg(fill.name(QColor::HexArgb)));
    box->setPixmap(AppIcons::pixmap(name, 20, color, parent->devicePixelRatioF()));
    box->setAlignment(Qt::AlignCenter);
    // A 20 pixel icon centred in 36 leaves 8 pixels of tint on each side.
    box->setFixedSize(36, 36);
    return box;
}

// A milestone without a goal adds nothing, as the goal id alone decides whether there is a label.
void addGoal(QVBoxLayout *layout, const std::optional<QString> &goalId, const std::optional<QString> &milestoneId,
             QWidget *parent)
{
    if (goalId)
        layout->addWidget(new GoalReferenceLabel(goalId, milestoneId, true, {}, parent));
}

// Tells whether a release counts as a tap. Pressing on the widget and letting go outside its
// rectangle cancels the tap, as on an ordinary button, and other mouse buttons are ignored.
bool openSpot(QWidget *widget, QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

} // namespace

TodayElidedLabel::TodayElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // The format is set before the text so that the text is never examined for markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// A zero minimum width lets a layout squeeze the label below its text width, which is what gives
// paintEvent() something to elide. The height stays QLabel's, so the line is not cut vertically.
QSize TodayElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

// Replaces QLabel's own painting, which would clip a long text without an ellipsis. The cut string
// lives only in this call and is worked out again from the current width, so widening the label
// brings the text back.
void TodayElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // Taking the pen from the palette is what makes the WindowText colours set by muted() and by
    // the row labels show up.
    p.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    p.drawText(area, int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextSingleLine, shown);
}

QString todayItemIcon(CalendarDayItemType type)
{
    return calendarTypeIcon(type);
}

// Keeps its own copy of the spec, so the callbacks stay valid after the caller's spec is gone.
TodayNowNextRow::TodayNowNextRow(const TodayNowNextRowSpec &spec, QWidget *parent) : QWidget(parent), _spec(spec)
{
    // The hand cursor appears just for rows that react, so the free-time row and the empty next
    // row keep the normal one.
    if (_spec.onTap)
        setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    row->addWidget(tintedIcon(spec.icon, spec.color, this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *label = bold(spec.label, this);
    // The label starts as an ordinary bold one and is then recoloured to match the icon beside it.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, spec.color);
    label->setPalette(palette);
    texts->addWidget(label);
    _title = bold(spec.title, this);
    texts->addWidget(_title);
    _subtitle = muted(spec.subtitle, this);
    texts->addWidget(_subtitle);
    addGoal(texts, spec.goalId, spec.milestoneId, this);
    row->addLayout(texts, 1);
    // A button needs both its caption and its callback. With either one missing the row has none
    // and _action stays null.
    if (spec.actionLabel && spec.onAction) {
        auto *button = new AppButton(AppButtonVariant::secondary, *spec.actionLabel, spec.onAction, this);
        button->setIconName(u"center_focus_strong_rounded"_s);
        button->setFullWidth(false);
        _action = button;
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
}

// The action behind a click, also callable directly. It does nothing for a row without onTap.
void TodayNowNextRow::tap()
{
    if (_spec.onTap)
        _spec.onTap();
}

void TodayNowNextRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (openSpot(this, event))
        tap();
}

// The optional that matches the row kind must be set, because the switch below dereferences it
// without a test: kind current reads value.current, kind habit reads value.habit, and so on.
TodayNowAndNextCard::TodayNowAndNextCard(const TodayNowAndNext &value, const TodayNowAndNextActions &actions,
                                         QWidget *parent)
    : QWidget(parent), _kind(todayNowRowKind(value))
{
    const AppColorScheme &scheme = schemeOf(parent ? parent : this);
    // The body starts without a parent and is handed to the AppCard at the end, so the colours
    // chosen in this constructor are looked up through the parent or the card widget instead.
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(icon(u"explore_outlined"_s, scheme.primary, 20, body));
    header->addWidget(bold(u"الان و بعدی"_s, body), 1);
    column->addLayout(header);

    // Turns a day item into a row spec. The caller supplies the subtitle, because a timed item
    // shows its range while an education suggestion shows its own text, and the last flag decides
    // whether the goal link is carried over.
    const auto itemRow = [&](const CalendarDayItem &item, const QString &label, const QString &subtitle, bool goal) {
        TodayNowNextRowSpec spec;
        spec.label = label;
        spec.title = item.title;
        spec.subtitle = subtitle;
        spec.color = calendarItemColor(item, parent ? parent : this);
        spec.icon = todayItemIcon(item.type);
        if (goal) {
            spec.goalId = item.goalId;
            spec.milestoneId = item.milestoneId;
        }
        // The callback and the item are captured by copy: the row lives on after the constructor's
        // references to value and actions have ended.
        spec.onTap = [open = actions.openItem, item] {
            if (open)
                open(item);
        };
        return spec;
    };

    TodayNowNextRowSpec now;
    switch (_kind) {
    case TodayNowRowKind::current:
        now = itemRow(*value.current, u"الان"_s, todayTimeRange(*value.current), true);
        // Focus is offered for a running item only when it is a task, since startFocus takes a
        // task's id, here found in sourceId.
        if (value.current->type == CalendarDayItemType::task && actions.startFocus) {
            now.actionLabel = u"تمرکز"_s;
            now.onAction = [start = actions.startFocus, id = value.current->sourceId] { start(id); };
        }
        break;
    case TodayNowRowKind::education:
        now = itemRow(*value.education,
                      value.education->type == CalendarDayItemType::educationReview ? u"مرور پیشنهادی"_s
                                                                                    : u"پیشنهاد مطالعه"_s,
                      value.education->subtitle, false);
        break;
    case TodayNowRowKind::task:
        // A task already begun is not suggested as if it were still to start.
        now.label = value.task->status() == TaskStatus::inProgress ? u"در حال انجام"_s : u"پیشنهاد شروع"_s;
        now.title = value.task->title();
        now.subtitle = u"کار بدون زمان‌بندی"_s;
        now.color = scheme.primary;
        now.icon = todayItemIcon(CalendarDayItemType::task);
        now.goalId = value.task->goalId();
        now.milestoneId = value.task->milestoneId();
        now.onTap = [open = actions.openTask, id = value.task->id()] {
            if (open)
                open(id);
        };
        // Leaving the caption and callback unset when focus cannot be started is what keeps the
        // button out of the row.
        if (actions.startFocus) {
            now.actionLabel = u"تمرکز"_s;
            now.onAction = [start = actions.startFocus, id = value.task->id()] { start(id); };
        }
        break;
    // Nothing is behind this row, so onTap stays empty; the focus setup button is its one possible
    // action.
    case TodayNowRowKind::freeTime:
        now.label = u"الان"_s;
        now.title = u"زمان آزاد"_s;
        now.subtitle = u"برای این لحظه برنامه‌ای ثبت نشده است."_s;
        now.color = scheme.primary;
        now.icon = u"self_improvement_rounded"_s;
        if (actions.openFocusSetup) {
            now.actionLabel = u"شروع تمرکز"_s;
            now.onAction = actions.openFocusSetup;
        }
        break;
    case TodayNowRowKind::habit:
        now.label = u"پیشنهاد شروع"_s;
        now.title = value.habit->title();
        now.subtitle = u"عادت بدون ساعت"_s;
        now.color = scheme.secondary;
        now.icon = todayItemIcon(CalendarDayItemType::habit);
        now.goalId = value.habit->goalId();
        now.milestoneId = value.habit->milestoneId();
        now.onTap = [open = actions.openHabit, id = value.habit->id()] {
            if (open)
                open(id);
        };
        break;
    }
    _now = new TodayNowNextRow(now, body);
    column->addWidget(_now);
    column->addWidget(todayDivider(body));

    TodayNowNextRowSpec next;
    // With no next item the row still appears, muted and without a tap action, so the card keeps
    // its two-row shape.
    if (value.next) {
        next = itemRow(*value.next, u"بعدی"_s, todayTimeRange(*value.next), true);
    } else {
        next.label = u"بعدی"_s;
        next.title = u"برنامه دیگری ثبت نشده"_s;
        next.subtitle = u"می‌توانی از کارهای بدون زمان‌بندی انتخاب کنی."_s;
        next.color = mutedColor(parent ? parent : this);
        next.icon = u"event_available_rounded"_s;
    }
    _next = new TodayNowNextRow(next, body);
    column->addWidget(_next);

    auto *card = new AppCard(body, this);
    card->setVariant(AppCardVariant::glass);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

// The count is shown as given and is not tied to addChild(). A panel can therefore announce 9
// while it lists a shortened selection.
TodayWorkspacePanel::TodayWorkspacePanel(const QString &title, int count, const QString &iconName, QWidget *parent)
    : QWidget(parent), _title(title), _count(count)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(icon(iconName, schemeOf(parent ? parent : this).primary, 20, this));
    header->addWidget(bold(title, this), 1);
    QLabel *counter = muted(StringX::toPersianDigits(QString::number(count)), this);
    // Undoes the Ignored policy set by muted(). With it the title's stretch would take the whole
    // row and leave the number no width.
    counter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    header->addWidget(counter);
    column->addLayout(header);
    column->addWidget(todayDivider(this));
    _body = new QVBoxLayout;
    _body->setSpacing(6);
    column->addLayout(_body);
    // The trailing stretch takes up spare height, so the children stay at the top when the panel
    // is taller than they are.
    column->addStretch(1);
}

// Adding to the layout also makes the panel the child's parent, and so its owner.
void TodayWorkspacePanel::addChild(QWidget *child)
{
    _body->addWidget(child);
}

void TodayWorkspacePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(scheme.surface);
    // The half-pixel inset centres the 1 pixel pen on the edge pixels. At a width of 100 the
    // outline runs from 0.5 to 99.5 and its stroke covers 0 to 100, so nothing is clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// Three separate actions share the tile: the box calls onToggle, while the schedule button and a
// tap elsewhere on the tile both call onOpen.
TodayUnscheduledTaskTile::TodayUnscheduledTaskTile(const Task &task, std::function<void()> onToggle,
                                                   std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _task(task), _onOpen(std::move(onOpen))
{
    setCursor(Qt::PointingHandCursor);
    const bool done = task.status() == TaskStatus::completed;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);
    _check = new QCheckBox(this);
    _check->setChecked(done);
    _check->setAccessibleName(task.title());
    // Qt flips the box before it emits clicked, so the handler first puts the old state back. It
    // listens to clicked rather than toggled, because setChecked() emits toggled again but not
    // clicked.
    connect(_check, &QCheckBox::clicked, this, [this, done, onToggle] {
        // The task's new state comes back with the next build.
        _check->setChecked(done);
        if (onToggle)
            onToggle();
    });
    row->addWidget(_check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(bold(task.title(), this, done));
    addGoal(texts, task.goalId(), task.milestoneId(), this);
    // The order of the tests matters: a completed task says so whatever its date, and only an open
    // one is split into no date at all and a date without a time.
    _line = muted(done                  ? u"کار • انجام‌شده در این روز"_s
                  : !task.scheduledAt() ? u"کار • بدون تاریخ و ساعت"_s
                                        : u"کار • تاریخ دارد، اما ساعت مشخص نشده است"_s,
                  this);
    texts->addWidget(_line);
    row->addLayout(texts, 1);
    auto *button = new AppIconButton(u"schedule_rounded"_s, u"زمان‌بندی کار"_s, [this] {
        if (_onOpen)
            _onOpen();
    });
    _button = button;
    row->addWidget(button, 0, Qt::AlignVCenter);
}

// Clicks handled by the check box or the button are accepted there, so they do not also open the
// task from here.
void TodayUnscheduledTaskTile::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (openSpot(this, event) && _onOpen)
        _onOpen();
}

// Whether the habit is done is passed in separately and decides both the tick and the struck
// title.
TodayUnscheduledHabitTile::TodayUnscheduledHabitTile(const Habit &habit, bool done, std::function<void()> onRecord,
                                                     std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _habit(habit), _onOpen(std::move(onOpen))
{
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);
    _check = new QCheckBox(this);
    _check->setChecked(done);
    _check->setAccessibleName(habit.title());
    // The box ticks in the habit's own colour.
    QPalette tint = _check->palette();
    // fromRgba() reads the number as alpha, red, green, blue and keeps the alpha: 0x80FF0000 is a
    // half-transparent red, where the QColor constructor taking a QRgb would make it opaque.
    tint.setColor(QPalette::Highlight, QColor::fromRgba(habit.colorValue()));
    _check->setPalette(tint);
    // As on the task tile, the tick returns to the state it was built with, and the callback
    // decides what happens next.
    connect(_check, &QCheckBox::clicked, this, [this, done, onRecord] {
        _check->setChecked(done);
        if (onRecord)
            onRecord();
    });
    row->addWidget(_check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(bold(habit.title(), this, done));
    addGoal(texts, habit.goalId(), habit.milestoneId(), this);
    texts->addWidget(muted(u"عادت • بدون ساعت یادآوری"_s, this));
    row->addLayout(texts, 1);
    auto *button = new AppIconButton(u"add_alarm_rounded"_s, u"تعیین ساعت عادت"_s, [this] {
        if (_onOpen)
            _onOpen();
    });
    _button = button;
    row->addWidget(button, 0, Qt::AlignVCenter);
}

void TodayUnscheduledHabitTile::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (openSpot(this, event) && _onOpen)
        _onOpen();
}

QWidget *todaySectionTitle(const QString &title, int count, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 4);
    // The title takes the stretch, which pushes the badge to the far end of the row.
    row->addWidget(bold(title, box), 1);
    row->addWidget(calendarBadge(StringX::toPersianDigits(QString::number(count)), schemeOf(parent).primary, box));
    return box;
}

namespace {

// Shared by both empty states. It uses plain() and word wrap, not the elided label, because the
// message should be readable in full on a narrow card.
QWidget *emptyCard(const QString &iconName, const QString &text, QWidget *parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(icon(iconName, mutedColor(parent), 22, body));
    QLabel *label = plain(text, body);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, mutedColor(parent));
    label->setPalette(palette);
    label->setWordWrap(true);
    // Expanding lets the message fill the row, giving the wrapped text as much width as there is.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(label, 1);
    auto *card = new AppCard(body, parent);
    card->setVariant(AppCardVariant::glass);
    return card;
}

} // namespace

QWidget *todayEmptyTimeline(QWidget *parent)
{
    return emptyCard(u"calendar_today_rounded"_s,
                     u"برای این روز برنامه زمان‌دار ثبت نشده است."_s, parent);
}

QWidget *todayEmptyUnscheduled(QWidget *parent)
{
    return emptyCard(u"task_alt_rounded"_s, u"همه کارها زمان‌بندی شده‌اند."_s, parent);
}

QWidget *todayProgramDateHeader(std::function<void()> openSchedule, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(bold(u"زمان‌بندی امروز"_s, box));
    texts->addWidget(muted(u"موارد زمان‌دار و رویدادهای امروز"_s, box));
    row->addLayout(texts, 1);
    row->addWidget(new AppIconButton(u"calendar_month_rounded"_s, u"باز کردن تقویم"_s, std::move(openSchedule), box));
    return box;
}

// The style sheet paints a flat background and removes the frame's border, so the one-pixel height
// shows a single theme colour instead of the native sunken line.
QWidget *todayDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(u"QFrame { background: %1; border: none; }"_s.arg(schemeOf(parent).outlineVariant.name()));
    return line;
}

} // namespace vevuvi
