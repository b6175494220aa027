/*
 * Draws a week strip of seven day cells and a card for a single day, both driven by inputs that
 * the caller replaces as a whole. The navigator derives the week from its anchor, counts the
 * habits due on each day and hands the results to its cells, which paint themselves. A tap goes
 * out through a callback and the highlight moves once new inputs arrive. The card splits its day's
 * habits with HabitDaySections into open and done lists. Constructors build the widgets, then call
 * the same setters that later updates use.
 */
#include "features/habit_tracker/ui/widgets/habit_week_view.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date_converter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/icons/app_directional_icon.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/extensions/string_x.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The count is scheduled().size(), the same one the day card puts in its header, so strip and card
// agree for a day. The sections are built anew for each cell on every render.
int dueOn(HabitDay day, const QList<Habit> &habits, const QList<HabitCompletion> &completions)
{
    return int(HabitDaySections::forDate(completions, day.start(), habits).scheduled().size());
}

} // namespace

HabitDay HabitWeek::startOf(HabitDay day)
{
    // In C++ the remainder keeps the sign of the dividend, so Monday to Friday (1 to 5) would give
    // a negative step; adding 7 and reducing again brings it into 0 to 6. Wednesday is 3: -3 % 7
    // is -3, plus 7 is 4, so four days back. Sunday, 7, gives 1 and Saturday gives 0.
    const int back = ((day.weekday() - 6) % 7 + 7) % 7;
    return day.plusDays(-back);
}

// The navigator pairs its cells with this list by index, so the length and the order must stay
// fixed.
QList<HabitDay> HabitWeek::daysOf(HabitDay day)
{
    const HabitDay start = startOf(day);
    QList<HabitDay> days;
    for (int i = 0; i < 7; ++i)
        days.append(start.plusDays(i));
    return days;
}

QString HabitWeek::dayKey(HabitDay day)
{
    return u"%1-%2-%3"_s.arg(day.year).arg(day.month).arg(day.day);
}

QString HabitWeek::weekdayInitial(int weekday)
{
    // Indexed by weekday - 1, so the list starts at Monday although the week starts at Saturday:
    // Saturday, 6, reads index 5. A number outside 1 to 7 gives an empty string instead of a bad
    // index.
    static const QStringList initials{u"د"_s, u"س"_s, u"چ"_s, u"پ"_s, u"ج"_s, u"ش"_s, u"ی"_s};
    return weekday >= 1 && weekday <= 7 ? initials[weekday - 1] : QString();
}

// ---------------------------------------------------------------------------------------------

HabitWeekDay::HabitWeekDay(HabitDay day, int dueCount, bool selected, bool today, QWidget *parent)
    : QAbstractButton(parent), _selection(new AppMotionSelection(selected, this))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(40, 64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Repaints as the selection animation moves, since paintEvent takes the strength of the
    // highlight from its progress and not from _selected.
    connect(_selection, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    setState(day, dueCount, selected, today);
}

// A cell stands for different days over time, so everything derived from the day, including the
// object name and the accessible name, is set again here.
void HabitWeekDay::setState(HabitDay day, int dueCount, bool selected, bool today)
{
    _day = day;
    _due = dueCount;
    _selected = selected;
    _today = today;
    _selection->setSelected(selected);
    setObjectName(u"habit-week-day-"_s + HabitWeek::dayKey(day));
    setAccessibleName(HabitWeek::weekdayInitial(day.weekday()) + u' ' + monthDayText() + u"، "_s
                      + StringX::persianNumber(dueCount) + u" عادت"_s);
    // setChecked is ignored on a button that isn't checkable, so this must come before it.
    setCheckable(true);
    setChecked(selected);
    update();
}

int HabitWeekDay::dotCount() const
{
    // Five habits due give 3 dots and none gives 0; the accessible name still carries the full
    // count.
    return std::clamp(_due, 0, 3);
}

QString HabitWeekDay::monthDayText() const
{
    return StringX::persianNumber(PersianDateConverter::fromGregorian(_day.start()).day());
}

void HabitWeekDay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme &scheme = schemeOf(this);
    // The progress scales an alpha and mixes colours below, so it is held within 0 to 1.
    const double t = std::clamp(_selection->progress(), 0.0, 1.0);
    const QColor container = primaryContainerColor(this);
    if (t > 0) {
        QColor fill = container;
        // Scales the colour's own alpha instead of replacing it: a container at 0.8 is drawn at
        // 0.4 when t is 0.5.
        fill.setAlphaF(fill.alphaF() * t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
    }
    // Today differs from the other days by its idle text colour, and that difference fades out as
    // t reaches 1.
    const QColor idle = _today ? scheme.primary : mutedColor(this);
    const QColor textColor = lerpColor(idle, scheme.onPrimaryContainer, t);
    const QColor dotColor = lerpColor(scheme.primary, scheme.onPrimaryContainer, t);
    QFont font = AppTheme::of(this).textTheme.style(TypeRole::labelSmall).toFont();
    painter.setFont(font);
    painter.setPen(textColor);
    // The vertical bands are fixed: initial from 6 to 22, day number from 22 to 44, dots from 50
    // to 55. They fit the minimum height of 64, so a larger font or a moved band affects its
    // neighbours.
    painter.drawText(QRectF(0, 6, width(), 16), Qt::AlignCenter, HabitWeek::weekdayInitial(_day.weekday()));
    QFont dayFont = AppTheme::of(this).textTheme.style(TypeRole::titleSmall).toFont();
    dayFont.setWeight(QFont::Bold);
    painter.setFont(dayFont);
    painter.drawText(QRectF(0, 22, width(), 22), Qt::AlignCenter, monthDayText());
    const int dots = dotCount();
    if (dots > 0) {
        const double gap = 4;
        const double size = 5;
        const double total = dots * size + (dots - 1) * gap;
        // Centres the row of dots. Three dots take 3 * 5 + 2 * 4 = 23, so in a cell 44 wide they
        // start at 10.5, 19.5 and 28.5.
        double x = (width() - total) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColor);
        for (int i = 0; i < dots; ++i) {
            painter.drawEllipse(QRectF(x, 50, size, size));
            x += size + gap;
        }
    }
}

// ---------------------------------------------------------------------------------------------

HabitWeekNavigator::HabitWeekNavigator(Inputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(u"habit-week-navigator"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The button callbacks look up _inputs when tapped, so callbacks replaced through setInputs
    // take effect without rebuilding the buttons. An unset callback makes the tap do nothing.
    _previous = new AppIconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::previous, AppDirectionalIconStyle::chevron),
        u"هفته قبل"_s, [this] {
            if (_inputs.onPrevious)
                _inputs.onPrevious();
        });
    _next = new AppIconButton(
        AppDirectionalIcon::resolve(this, AppDirectionalIconKind::disclosure, AppDirectionalIconStyle::chevron),
        u"هفته بعد"_s, [this] {
            if (_inputs.onNext)
                _inputs.onNext();
        });
    row->addWidget(_previous);
    const QList<HabitDay> days = HabitWeek::daysOf(_inputs.anchor);
    for (const HabitDay &day : days) {
        // Zero and false are placeholders; render() at the end of the constructor fills in the
        // real state.
        auto *cell = new HabitWeekDay(day, 0, false, false, this);
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            // A click toggles a checkable button before clicked is emitted. Putting the check back
            // keeps it equal to the selection in the inputs, also when the selected day is tapped
            // again. The day is read from the cell at tap time because the cell may have moved to
            // another week.
            cell->setChecked(cell->isSelected());
            if (_inputs.onSelect)
                _inputs.onSelect(cell->day());
        });
        _cells.append(cell);
        row->addWidget(cell, 1);
    }
    row->addWidget(_next);
    render();
}

void HabitWeekNavigator::setInputs(Inputs inputs)
{
    _inputs = std::move(inputs);
    render();
}

void HabitWeekNavigator::render()
{
    const QList<HabitDay> days = HabitWeek::daysOf(_inputs.anchor);
    for (int i = 0; i < _cells.size() && i < days.size(); ++i) {
        _cells[i]->setState(days[i], dueOn(days[i], _inputs.habits, _inputs.completions), days[i] == _inputs.selected,
                            days[i] == _inputs.today);
    }
}

// ---------------------------------------------------------------------------------------------

HabitDayHeader::HabitDayHeader(HabitDay day, HabitDay today, int dueCount, bool selected, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _dot = new QWidget(this);
    _dot->setFixedSize(8, 8);
    row->addWidget(_dot, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    _title = new AppText(QString(), TypeRole::titleSmall, this);
    _date = new AppText(QString(), TypeRole::bodySmall, this);
    _date->setMuted(true);
    texts->addWidget(_title);
    texts->addWidget(_date);
    row->addLayout(texts, 1);
    _count = new AppText(QString(), TypeRole::labelMedium, this);
    _count->setMuted(true);
    row->addWidget(_count, 0, Qt::AlignVCenter);
    // Comes last because setState writes to the dot and the three texts created above.
    setState(day, today, dueCount, selected);
}

void HabitDayHeader::setState(HabitDay day, HabitDay today, int dueCount, bool selected)
{
    const AppColorScheme &scheme = schemeOf(this);
    const QColor colour = selected || day == today ? scheme.primary : scheme.outline;
    // A radius of 4 on the 8 by 8 widget makes a circle. HexArgb keeps the colour's alpha, which
    // the default name format drops.
    _dot->setStyleSheet(u"background: %1; border-radius: 4px;"_s.arg(colour.name(QColor::HexArgb)));
    _title->setText(titleFor(day, today));
    _date->setText(DateFormatter::format(day.start(), AppDateFormatStyle::compact));
    _count->setText(StringX::persianNumber(dueCount) + u" عادت"_s);
}

QString HabitDayHeader::titleFor(HabitDay day, HabitDay today)
{
    if (day == today)
        return u"امروز"_s;
    // Only today and tomorrow get words of their own; yesterday shows its weekday name like any
    // other day.
    if (day == today.plusDays(1))
        return u"فردا"_s;
    return DateFormatter::weekdayName(day.weekday());
}

HabitCompletedInlineLabel::HabitCompletedInlineLabel(int count, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(6);
    auto *icon = new AppIconView(u"check_rounded"_s, 18, this);
    icon->setColor(schemeOf(this).primary);
    row->addWidget(icon);
    _text = new AppText(QString(), TypeRole::labelLarge, this);
    _text->setColor(schemeOf(this).primary);
    row->addWidget(_text, 1);
    setCount(count);
}

void HabitCompletedInlineLabel::setCount(int count)
{
    _text->setText(u"انجام‌شده ("_s + StringX::persianNumber(count) + u')');
}

// ---------------------------------------------------------------------------------------------

HabitDayCard::HabitDayCard(Inputs inputs, QWidget *parent) : QWidget(parent), _day(inputs.day)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _body = new QWidget;
    auto *card = new AppCard(_body);
    card->setPadding(14);
    outer->addWidget(card);
    _column = new QVBoxLayout(_body);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    // The header must exist before setInputs, which updates it and uses its position in the
    // column. The count of 0 is replaced there.
    _header = new HabitDayHeader(inputs.day, inputs.today, 0, inputs.selected, _body);
    _column->addWidget(_header);
    // The move comes last, since day, today and selected are read from inputs above.
    setInputs(std::move(inputs));
}

// The list is passed as a reference to the member pointer, so a list created here is remembered
// for the next call. Hiding keeps the widget, and the public accessors then return null because
// they test isHidden(). A hidden list keeps its old inputs until it is shown again.
void HabitDayCard::place(HabitTodayList *&list, bool visible, int index, HabitTodayList::Inputs inputs)
{
    if (!visible) {
        if (list)
            list->hide();
        return;
    }
    if (list) {
        list->setInputs(std::move(inputs));
        list->show();
        return;
    }
    list = new HabitTodayList(std::move(inputs), _body);
    _column->insertWidget(index, list);
    list->show();
}

void HabitDayCard::setInputs(Inputs inputs)
{
    _day = inputs.day;
    setObjectName(u"habit-day-card-"_s + HabitWeek::dayKey(inputs.day));
    const HabitDaySections sections = HabitDaySections::forDate(inputs.completions, inputs.day.start(), inputs.habits);
    _header->setState(inputs.day, inputs.today, int(sections.scheduled().size()), inputs.selected);
    // The column: the header, the empty list, the open ones, the done label and the done ones.
    const auto indexAfter = [this](QWidget *before) { return _column->indexOf(before) + 1; };
    // When nothing is scheduled, the empty list excludes the other two: both flags below include
    // !none.
    const bool none = sections.scheduled().isEmpty();
    place(_empty, none, indexAfter(_header),
          {{},
           {},
           inputs.actions,
           true,
           u"برای این روز عادتی برنامه‌ریزی نشده است."_s});
    const bool pending = !none && !sections.pending().isEmpty();
    // The index matters only when the list is first created. The empty list counts even while
    // hidden, so the order holds whichever list is made first: with a header and a done label
    // present, a new open list goes in at 1 and pushes the label down.
    place(_pending, pending, indexAfter(_empty ? static_cast<QWidget *>(_empty) : _header),
          {pending ? sections.pending() : QList<Habit>{}, sections.completionsByHabitId(), inputs.actions, true, {}});
    const bool done = !none && !sections.completed().isEmpty();
    if (done && !_doneLabel) {
        _doneLabel = new HabitCompletedInlineLabel(0, _body);
        _column->addWidget(_doneLabel);
    }
    if (_doneLabel) {
        _doneLabel->setCount(int(sections.completed().size()));
        _doneLabel->setVisible(done);
    }
    // Without a label, done is false and place has nothing to create, so the fallback index goes
    // unused. Otherwise the done list lands right after its label.
    place(_done, done, _doneLabel ? indexAfter(_doneLabel) : _column->count(),
          {done ? sections.completed() : QList<Habit>{}, sections.completionsByHabitId(), inputs.actions, true, {}});
}

} // namespace vevuvi
