/*
 * Shows habits as rows with their progress for a day, or a message card when there are none. Data
 * flows down: setInputs replaces everything, rowData joins each habit with its completion and
 * sharing state, the animated list matches rows by habit id, and a tile refreshes itself and its
 * progress ring. Taps flow up through the owner's callbacks. No widget here changes a habit's
 * value itself, so a new value appears when the owner passes in new inputs.
 */
#include "features/habit_tracker/ui/widgets/habit_today_list.h"

#include "core/datetime/time_formatter.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/icons/persisted_material_icon.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/motion/app_motion_entity_list.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "features/goals/ui/goal_widgets.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/habit_tracker/presentation/models/habit_day_sections.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Used both as tooltip and as accessible name of the ring, so the two can't drift apart.
const QString doneLabel = u"هدف این عادت برای این روز کامل شده است"_s;
const QString stepLabel = u"ثبت یک بار از عادت"_s;

// Takes the theme's style for a role but drops its colour, leaving that to the setColor and
// setMuted calls made next to it. Without a weight the role keeps its own.
AppTextStyle styleOf(const QWidget *widget, TypeRole role, std::optional<int> weight, bool strikeOut)
{
    AppTextStyle style = AppTheme::of(widget).textTheme.style(role);
    style.color.reset();
    if (weight)
        style.weight = *weight;
    style.strikeOut = strikeOut;
    return style;
}

// The surface of a row: a plain click anywhere not taken by a child opens the habit.
class TapArea final : public QWidget {
public:
    explicit TapArea(std::function<void()> onTap, QWidget *parent = nullptr) : QWidget(parent), _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A left press is taken here and stops at the row; other buttons go to the base handler, which
    // lets them travel on to the parent.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must still be inside the row, so pressing and then dragging off it cancels
        // the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) {
            event->accept();
            // Called through a local copy because the callback may destroy this widget, and _onTap
            // with it, while it is running. For the same reason nothing of the widget is touched
            // afterwards.
            const std::function<void()> tap = _onTap;
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _onTap;
};

} // namespace

QColor habitColor(const Habit &habit)
{
    // Keeps the low 32 bits, so a colour stored as a signed number reads the same as an unsigned
    // one: 4280391411 and -14575885 both give 0xFF2196F3. fromRgba is needed to keep the alpha
    // byte, which the plain QColor constructor ignores.
    return QColor::fromRgba(QRgb(quint32(quint64(habit.colorValue()) & 0xFFFFFFFFu)));
}

QString habitIconName(const Habit &habit)
{
    return PersistedMaterialIcon::resolve(habit.iconCodePoint()).iconName();
}

bool habitDayDone(const Habit &habit, double value)
{
    if (habit.targetValue() <= 0)
        return true;
    // The small margin absorbs floating-point error: ten steps of 0.1 add up to
    // 0.9999999999999999, which must still reach a target of 1.
    return value + 1e-9 >= habit.targetValue();
}

// ---------------------------------------------------------------------------------------------

HabitProgressRing::HabitProgressRing(QWidget *parent)
    : QAbstractButton(parent),
      _fraction(new AppAnimatedDouble(0, AppMotionDurations::standard, AppMotionCurves::standard(), this)),
      _plus(new AppAnimatedDouble(1, AppMotionDurations::quick, AppMotionCurves::standard(), this)),
      _indicator(new AppCompletionIndicator(false, AppCompletionIndicator::Options{.size = 22}, this))
{
    setObjectName(u"habit-progress-ring"_s);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // The check lies over the middle of the button; without this it would take the clicks meant
    // for the ring.
    _indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both animations feed paintEvent, so each change of either value has to ask for a repaint.
    connect(_fraction, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_plus, &AppAnimatedDouble::valueChanged, this, qOverload<>(&QWidget::update));
    setAccessibleName(stepLabel);
}

// Sets targets instead of values: the arc and the "+" move there over the following frames, while
// the enabled state and texts change at once.
void HabitProgressRing::setProgress(double fraction, bool done, QColor color)
{
    _color = color;
    // A value beyond the target, such as 5 of 4, gives 1.25 and is shown as a full ring.
    _fraction->setTarget(std::clamp(fraction, 0.0, 1.0));
    _plus->setTarget(done ? 0.0 : 1.0);
    _indicator->setCompleted(done);
    _indicator->setColors(std::nullopt, color, std::nullopt);
    // A disabled button emits no clicked signal for a tap, so a finished day can't be stepped up
    // from here.
    setEnabled(!done);
    setAccessibleName(done ? doneLabel : stepLabel);
    setToolTip(done ? doneLabel : stepLabel);
    // Needed for a change of colour alone, which moves neither animation and so wouldn't trigger a
    // repaint.
    update();
}

double HabitProgressRing::targetFraction() const
{
    return _fraction->target();
}

double HabitProgressRing::shownFraction() const
{
    // The value on screen at this moment, which trails the target while the animation runs.
    return _fraction->value();
}

void HabitProgressRing::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The indicator is in no layout, so it is centred by hand: a hint 22 wide in a ring 44 wide
    // lands at x = 11.
    const QSize s = _indicator->sizeHint();
    _indicator->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

void HabitProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = 3.5;
    // The pen is centred on the outline, so half its width, 1.75, falls outside the box. Insetting
    // by the full 3.5 keeps the stroke from being cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QColor track = _color;
    track.setAlphaF(0.18);
    painter.setPen(QPen(track, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(box);
    const double share = std::clamp(_fraction->value(), 0.0, 1.0);
    if (share > 0) {
        // Qt counts arc angles in sixteenths of a degree, with 0 at three o'clock and positive
        // values running anticlockwise. A share of 0.25 gives a span of -1440, a quarter turn from
        // the top to three o'clock.
        painter.setPen(QPen(_color, stroke, Qt::SolidLine, Qt::RoundCap));
        // From the top, clockwise.
        painter.drawArc(box, 90 * 16, -int(std::lround(share * 360 * 16)));
    }
    const double plus = std::clamp(_plus->value(), 0.0, 1.0);
    if (plus > 0) {
        // The opacity stays set on the painter, so the "+" has to be drawn last or the ring would
        // fade with it.
        painter.setOpacity(plus);
        painter.setPen(QPen(_color, 2, Qt::SolidLine, Qt::RoundCap));
        // At a width of 44 the centre is (35, 9), in the top right corner, with arms reaching 3
        // each way.
        const QPointF c(width() - 9.0, 9.0);
        painter.drawLine(c - QPointF(3, 0), c + QPointF(3, 0));
        painter.drawLine(c - QPointF(0, 3), c + QPointF(0, 3));
    }
}

// ---------------------------------------------------------------------------------------------

HabitProgressControl::HabitProgressControl(const Habit &habit, double value, std::function<void()> onIncrement,
                                           std::function<void()> onDecrement, QWidget *parent)
    : QWidget(parent), _onIncrement(std::move(onIncrement)), _onDecrement(std::move(onDecrement))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    _minus = new AppIconButton(u"remove_rounded"_s, u"کم کردن یک ثبت"_s, [this] {
        AppHaptics::play(AppHapticKind::selection);
        if (_onDecrement)
            _onDecrement();
    });
    _minus->setObjectName(u"habit-decrement"_s);
    _ring = new HabitProgressRing(this);
    // Goes through increment and not straight to the callback, so the done check and the haptic
    // apply to every ring click.
    connect(_ring, &QAbstractButton::clicked, this, [this] { increment(); });
    row->addWidget(_minus);
    row->addWidget(_ring);
    // Comes last because it uses both children, and because the minus button got its parent from
    // the layout: making a parentless widget visible would open it as a window of its own.
    setProgress(habit, value);
}

AppIconButton *HabitProgressControl::minusButton() const
{
    // isHidden reads what setProgress last asked for. isVisible would also be false while the
    // surrounding window isn't shown.
    return _minus->isHidden() ? nullptr : _minus;
}

// Answers for the tap that crosses the line, so a day already done gives false. With a target of
// 3, a step that lands on 3 completes it and one that lands on 2 doesn't.
bool HabitProgressControl::tapCompletes(const Habit &habit, double value)
{
    if (habitDayDone(habit, value))
        return false;
    if (habit.targetValue() <= 0)
        return true;
    const double next = HabitDailyProgress::applyDelta(1, value, habit.targetValue());
    return next + 1e-9 >= habit.targetValue();
}

void HabitProgressControl::setProgress(const Habit &habit, double value)
{
    // The habit and value are kept for increment, which has to judge the next tap without asking
    // the owner.
    _habit = habit;
    _value = value;
    _done = habitDayDone(habit, value);
    _minus->setVisible(value > 0);
    _ring->setProgress(HabitDailyProgress::fraction(habit.targetValue(), value), _done, habitColor(habit));
}

void HabitProgressControl::increment()
{
    if (_done || !_habit)
        return;
    // The selection haptic marks partial steps; a tap that completes the day doesn't play it here.
    if (!tapCompletes(*_habit, _value))
        AppHaptics::play(AppHapticKind::selection);
    // _value stays as it was: the new one comes back from the owner through setProgress.
    if (_onIncrement)
        _onIncrement();
}

// ---------------------------------------------------------------------------------------------

HabitListTile::HabitListTile(Data data, HabitRowActions actions, QWidget *parent)
    : QWidget(parent), _data(std::move(data)), _actions(std::move(actions))
{
    setObjectName(u"habit-"_s + _data.habit.id());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // This and the callbacks below read _data when they fire, not when they are made, so a tile
    // given another habit by setData acts on the new one.
    auto *body = new TapArea([this] {
        if (_actions.onOpen)
            _actions.onOpen(_data.habit);
    });
    _card = new AppCard(body);
    _card->setPadding(QMargins(12, 10, 12, 10));
    outer->addWidget(_card);

    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _iconBox = new QWidget(body);
    _iconBox->setFixedSize(40, 40);
    auto *iconLayout = new QHBoxLayout(_iconBox);
    iconLayout->setContentsMargins(8, 8, 8, 8);
    _icon = new AppIconView(QString(), 24, _iconBox);
    iconLayout->addWidget(_icon);
    row->addWidget(_iconBox, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new AppText(QString(), TypeRole::titleSmall, body);
    _title->setObjectName(u"habit-title"_s);
    _title->setWordWrap(false);
    texts->addWidget(_title);
    // A fixed slot between title and subtitle: the goal label can be deleted and rebuilt without
    // losing its place in the column.
    _goalSlot = new QWidget(body);
    auto *goalLayout = new QVBoxLayout(_goalSlot);
    goalLayout->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(_goalSlot);
    _subtitle = new AppText(QString(), TypeRole::bodySmall, body);
    _subtitle->setObjectName(u"habit-subtitle"_s);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);

    _progress = new HabitProgressControl(
        _data.habit, value(),
        [this] {
            if (_actions.onIncrement)
                _actions.onIncrement(_data.habit);
        },
        [this] {
            if (_actions.onDecrement)
                _actions.onDecrement(_data.habit);
        },
        body);
    row->addWidget(_progress, 0, Qt::AlignVCenter);

    // The icon and tooltip are starting values; render sets both from the sharing state.
    _share = new AppIconButton(u"visibility_off_rounded"_s, u"نمایش به همراه"_s, [this] {
        if (_actions.onToggleShare)
            _actions.onToggleShare(_data.habit);
    });
    _share->setObjectName(u"habit-share"_s);
    row->addWidget(_share, 0, Qt::AlignVCenter);

    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های عادت"_s, [this] { openMenu(); });
    _menuButton->setObjectName(u"habit-menu"_s);
    row->addWidget(_menuButton, 0, Qt::AlignVCenter);

    // Begins in the row's present state, so a habit already done when its row is built has no
    // change to animate.
    _doneTint = new AppMotionSelection(isDone(), this);
    connect(_doneTint, &AppAnimatedDouble::valueChanged, this, [this] { applyTint(); });
    // Has to follow the creation of all children, since it writes to each part of the row, the
    // tint included.
    render();
}

double HabitListTile::value() const
{
    // A day without a completion counts as 0.
    return _data.completion ? _data.completion->value : 0.0;
}

bool HabitListTile::isDone() const
{
    return habitDayDone(_data.habit, value());
}

void HabitListTile::setData(Data data)
{
    _data = std::move(data);
    // The name carries the habit's id, so it must follow when the tile is reused.
    setObjectName(u"habit-"_s + _data.habit.id());
    render();
}

QString HabitListTile::subtitleFor(const Habit &habit, double value, bool withProgress)
{
    if (withProgress) {
        const QString line = HabitBloc::formatProgress(value) + u" از "_s
                             + HabitBloc::formatProgress(habit.targetValue()) + u' ' + habit.unit();
        return habitDayDone(habit, value) ? u"انجام شد • "_s + line : line;
    }
    QString line = HabitBloc::formatProgress(habit.targetValue()) + u' ' + habit.unit();
    if (const std::optional<Duration> reminder = habit.schedule().reminderTime()) {
        // The reminder is an offset into the day: 21 h 30 min is 1290 minutes, giving hour 21 and
        // minute 30. The remainder by 24 wraps longer offsets, so 1500 minutes gives 1:00.
        const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(*reminder).count();
        const TimeOfDay time{int((minutes / 60) % 24), int(minutes % 60)};
        line += u" • ساعت "_s + TimeFormatter::formatTimeOfDay(time);
    }
    return line;
}

QList<HabitRowAction> HabitListTile::menuActions(bool withEdit)
{
    // The one source of the menu's order; menuLabels and openMenu both build on it.
    QList<HabitRowAction> actions;
    if (withEdit)
        actions.append(HabitRowAction::edit);
    actions.append(HabitRowAction::details);
    actions.append(HabitRowAction::delete_);
    return actions;
}

QStringList HabitListTile::menuLabels() const
{
    QStringList labels;
    // Yields one label per action in the same order, which openMenu relies on when it pairs them
    // by index. A new action needs a case here, or the later labels shift.
    for (HabitRowAction action : menuActions(bool(_actions.onEdit))) {
        switch (action) {
        case HabitRowAction::edit:
            labels.append(u"ویرایش"_s);
            break;
        case HabitRowAction::details:
            labels.append(u"مشاهده جزئیات"_s);
            break;
        case HabitRowAction::delete_:
            labels.append(u"حذف عادت"_s);
            break;
        }
    }
    return labels;
}

void HabitListTile::runMenuAction(HabitRowAction action)
{
    // A copy, because the callback may lead to setData or to the tile's removal while it still
    // holds the reference it was given.
    const Habit habit = _data.habit;
    switch (action) {
    case HabitRowAction::edit:
        if (_actions.onEdit)
            _actions.onEdit(habit);
        break;
    // Takes the same path as a tap on the row.
    case HabitRowAction::details:
        if (_actions.onOpen)
            _actions.onOpen(habit);
        break;
    case HabitRowAction::delete_:
        if (_actions.onDelete)
            _actions.onDelete(habit);
        break;
    }
}

void HabitListTile::openMenu()
{
    if (!_menu)
        _menu = new QMenu(this);
    // The menu object is reused but its entries are rebuilt at each opening, so clearing prevents
    // doubled entries.
    _menu->clear();
    const QList<HabitRowAction> actions = menuActions(bool(_actions.onEdit));
    const QStringList labels = menuLabels();
    for (int i = 0; i < actions.size(); ++i) {
        const HabitRowAction action = actions[i];
        _menu->addAction(labels[i], this, [this, action] { runMenuAction(action); });
    }
    // Opens at the button's lower left corner and returns at once; the choice arrives later
    // through the action's lambda.
    _menu->popup(_menuButton->mapToGlobal(QPoint(0, _menuButton->height())));
}

// Writes the whole row from _data, so it can be repeated at will. Both the constructor and setData
// end here.
void HabitListTile::render()
{
    const Habit &habit = _data.habit;
    const QColor color = habitColor(habit);
    const bool done = isDone();
    _icon->setIconName(habitIconName(habit));
    _icon->setColor(color);
    QColor tint = color;
    tint.setAlphaF(0.14);
    // HexArgb keeps the alpha in the colour string; the default format would drop it and fill the
    // box with the full colour.
    _iconBox->setStyleSheet(u"background: %1; border-radius: 12px;"_s.arg(tint.name(QColor::HexArgb)));
    _title->setText(habit.title());
    _title->setTextStyle(styleOf(this, TypeRole::titleSmall, 600, done));
    _title->setMuted(done);
    // The label is rebuilt when the goal id changes, or when a habit has a goal but no label yet;
    // other renders keep the existing widget. Deleting the old one also takes it out of the slot's
    // layout.
    if (_shownGoal != habit.goalId() || (!_goalLabel && habit.goalId())) {
        delete _goalLabel;
        _goalLabel = nullptr;
        _shownGoal = habit.goalId();
        if (habit.goalId() && !habit.goalId()->trimmed().isEmpty()) {
            _goalLabel =
                GoalWidgets::current()->referenceLabel(habit.goalId(), habit.milestoneId(), true, 1, _goalSlot);
            if (_goalLabel)
                _goalSlot->layout()->addWidget(_goalLabel);
        }
    }
    // Without a label, whether the goal is absent, blank or not resolved, the slot is hidden so it
    // takes no space.
    _goalSlot->setVisible(_goalLabel != nullptr);
    _subtitle->setText(subtitleFor(habit, value(), _data.showProgressControl));
    _subtitle->setTextStyle(styleOf(this, TypeRole::bodySmall, done ? std::optional<int>(700) : std::nullopt, false));
    _subtitle->setColor(done ? std::optional<QColor>(color) : std::nullopt);
    _subtitle->setMuted(!done);
    _progress->setVisible(_data.showProgressControl);
    // Updated even while hidden, so the control is current when it is shown.
    _progress->setProgress(habit, value());
    // Needs both the row's permission and a callback to run.
    _share->setVisible(_data.withShareToggle && bool(_actions.onToggleShare));
    _share->setIconName(_data.shared ? u"visibility_rounded"_s : u"visibility_off_rounded"_s);
    _share->setToolTip(_data.shared ? u"توقف نمایش به همراه"_s : u"نمایش به همراه"_s);
    _share->setAccessibleName(_share->toolTip());
    _share->setColor(_data.shared ? std::optional<QColor>(color) : std::nullopt);
    _doneTint->setSelected(done);
    // Called directly as well, because a new colour with an unchanged done state moves no
    // animation and so wouldn't reach applyTint.
    applyTint();
}

void HabitListTile::applyTint()
{
    const double t = std::clamp(_doneTint->progress(), 0.0, 1.0);
    const QColor color = habitColor(_data.habit);
    const AppColorScheme &scheme = schemeOf(this);
    const QColor base = scheme.surfaceContainerLow.value_or(scheme.surface);
    QColor tinted = color;
    tinted.setAlphaF(0.10);
    // At 0 the override is removed and the card falls back to its own colours. Above 0 the
    // background moves from the surface colour to the habit's colour at 10% alpha, and at 0.5 it
    // is halfway; the border moves to the full colour.
    _card->setBackgroundColor(t > 0 ? std::optional<QColor>(lerpColor(base, tinted, t)) : std::nullopt);
    _card->setBorderColor(t > 0 ? std::optional<QColor>(lerpColor(scheme.outlineVariant, color, t)) : std::nullopt);
}

// ---------------------------------------------------------------------------------------------

struct HabitTodayList::Row {
    HabitListTile::Data data;
};

HabitTodayList::HabitTodayList(Inputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *emptyBody = new QWidget;
    auto *emptyRow = new QHBoxLayout(emptyBody);
    emptyRow->setContentsMargins(0, 0, 0, 0);
    emptyRow->setSpacing(12);
    emptyRow->addWidget(new AppIconView(u"event_available_rounded"_s, 24, emptyBody), 0, Qt::AlignVCenter);
    _emptyText = new AppText(QString(), TypeRole::bodyMedium, emptyBody);
    _emptyText->setObjectName(u"habit-empty-message"_s);
    _emptyText->setMuted(true);
    emptyRow->addWidget(_emptyText, 1);
    auto *emptyCard = new AppCard(emptyBody);
    emptyCard->setObjectName(u"habit-empty-card"_s);
    emptyCard->setPadding(16);
    _empty = emptyCard;
    column->addWidget(_empty);

    using List = AppMotionEntityList<Row, QString>;
    List::Options options;
    options.duration = AppMotionDurations::standard;
    options.estimatedHeight = 76;
    // Refreshes an existing tile in place, so its animations can run from the old state to the
    // new. False reports that the view isn't a tile and was not updated.
    options.updater = [](QWidget *view, const Row &row, int) {
        auto *tile = qobject_cast<HabitListTile *>(view);
        if (!tile)
            return false;
        tile->setData(row.data);
        return true;
    };
    auto *list = new List(
        {}, [](const Row &row) { return row.data.habit.id(); },
        [this](const Row &row, int, QWidget *parent) -> QWidget * {
            return new HabitListTile(row.data, _inputs.actions, parent);
        },
        std::move(options), this);
    list->setObjectName(u"habit-rows"_s);
    _list = list;
    column->addWidget(_list);
    // Row and the typed list are known only in this source file, while the header holds the
    // untyped view. This closure keeps the typed pointer so that render can hand over items.
    _setRows = [this, list](const QList<Habit> &habits) {
        QList<Row> rows;
        rows.reserve(habits.size());
        for (const Habit &habit : habits)
            rows.append(Row{rowData(habit)});
        list->setItems(rows);
    };
    // Must come after _setRows is assigned, since calling an empty std::function throws.
    render();
}

HabitTodayList::~HabitTodayList() = default;

void HabitTodayList::setInputs(Inputs inputs)
{
    _inputs = std::move(inputs);
    render();
}

HabitListTile::Data HabitTodayList::rowData(const Habit &habit) const
{
    HabitListTile::Data data{habit, std::nullopt, _inputs.showProgressControl, false, false};
    // A habit missing from the hash keeps an empty completion, which the tile reads as 0.
    const auto found = _inputs.completionsByHabitId.constFind(habit.id());
    if (found != _inputs.completionsByHabitId.constEnd())
        data.completion = *found;
    data.shared = _inputs.actions.isShared ? _inputs.actions.isShared(habit) : false;
    // Both callbacks are tested before canToggleShare is called, so an owner that leaves either
    // out gets no toggle.
    data.withShareToggle =
        _inputs.actions.canToggleShare && _inputs.actions.onToggleShare && _inputs.actions.canToggleShare(habit);
    return data;
}

void HabitTodayList::render()
{
    const bool empty = _inputs.habits.isEmpty();
    _emptyText->setText(_inputs.emptyMessage);
    _empty->setVisible(empty);
    _list->setVisible(!empty);
    // Runs for an empty list too, so rows of earlier habits are taken out and not merely hidden.
    _setRows(_inputs.habits);
}

HabitListTile *HabitTodayList::tileFor(const QString &habitId) const
{
    // Searches the tiles that exist now, so a listed habit whose row isn't built yet gives null.
    for (HabitListTile *tile : tiles()) {
        if (tile->data().habit.id() == habitId)
            return tile;
    }
    return nullptr;
}

// Follows the order of the list's entries. An entry whose habit is no longer in the inputs is left
// out, as is one that isn't a tile.
QList<HabitListTile *> HabitTodayList::tiles() const
{
    QList<HabitListTile *> out;
    const QList<Habit> &habits = _inputs.habits;
    for (int i = 0; i < _list->entryCount(); ++i) {
        if (auto *tile = qobject_cast<HabitListTile *>(_list->entryAt(i))) {
            for (const Habit &habit : habits) {
                if (habit.id() == tile->data().habit.id()) {
                    out.append(tile);
                    // Stops at the first match, so a tile is added once even if an id occurs twice
                    // in the inputs.
                    break;
                }
            }
        }
    }
    return out;
}

QWidget *HabitTodayList::emptyCard() const
{
    return _empty->isHidden() ? nullptr : _empty;
}

} // namespace vevuvi
