/*
 * Builds the routine editing form and keeps it in step with the bloc's draft. State flows down:
 * render() hands exercises to the cards through setExercise(), and the cards hand sets to their
 * rows through setSet(). Edits flow up: a row reports a changed set, its card passes it on, the
 * view adds the exercise id, and send() turns it into a bloc event. The widgets do not alter the
 * draft themselves; a change shows when the next state is rendered. Cards and rows are reused by
 * id across renders, so half-typed text survives.
 */
#include "features/fitness/ui/routines/routine_editor_view.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/app_reorderable_list.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/fitness/presentation/fitness_workout_ui.h"
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"
#include "features/fitness/ui/routines/routine_schedule_editor.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using M = ExerciseMeasurementType;

// Text for the set type entries in a row's menu. The switch has no default, so a compiler that
// checks enum switches can point out a new type left without a label; a value outside the list
// gives an empty string.
QString setTypeLabel(WorkoutSetType type)
{
    switch (type) {
    case WorkoutSetType::warmUp:
        return u"گرم‌کردن"_s;
    case WorkoutSetType::working:
        return u"معمولی"_s;
    case WorkoutSetType::drop:
        return u"دراپ"_s;
    case WorkoutSetType::failure:
        return u"تا ناتوانی"_s;
    case WorkoutSetType::amrap:
        return u"AMRAP"_s;
    case WorkoutSetType::custom:
        return u"سفارشی"_s;
    }
    return {};
}

// Passed to the origin dropdown in render() as its label function, so the wording here is what the
// user picks from. An origin with no case would appear as an empty entry.
QString originLabel(RoutineOrigin origin)
{
    switch (origin) {
    case RoutineOrigin::userEntered:
        return u"برنامه خودم"_s;
    case RoutineOrigin::trainerProvided:
        return u"برنامه مربی"_s;
    case RoutineOrigin::imported:
        return u"واردشده"_s;
    }
    return {};
}

// A dense, centred number field under its label; digits of the three sets, and in a real field
// one of the points.
QLineEdit *numberField(const QString &label, bool decimal, const QString &text, QBoxLayout *into)
{
    // The caption and the edit share one holder widget, so a field the measurement type does not
    // use can be hidden together with its label. The holder takes stretch 1, which makes the
    // visible fields of a row share the width.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *caption = new AppText(label, TypeRole::labelSmall);
    caption->setMuted(true);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    auto *edit = new QLineEdit(text);
    edit->setAlignment(Qt::AlignCenter);
    edit->setAccessibleName(label);
    // The hint only suggests a keyboard to the platform and restricts nothing; the validator below
    // is what rejects other characters. Its pattern also accepts empty text, which is how a target
    // is left out, and a half-typed "12." in a decimal field.
    edit->setInputMethodHints(decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    // A digit class of the three sets (ascii-digits).
    const QString pattern = decimal ? u"[0-9۰-۹٠-٩]*([.,٫][0-9۰-۹٠-٩]*)?"_s : u"[0-9۰-۹٠-٩]*"_s;
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setMinimumWidth(56);
    column->addWidget(edit);
    into->addWidget(holder, 1);
    // Hidden explicitly, because a child that was never hidden appears along with its parent.
    // showField() later reveals the ones that are needed.
    holder->setVisible(false);
    return edit;
}

// Relies on numberField() placing the edit directly inside its holder: the parent is then exactly
// the widget that carries the caption too. With another widget wrapped around the edit, this would
// show the wrapper and leave the holder hidden.
void showField(QLineEdit *edit)
{
    edit->parentWidget()->setVisible(true);
}

// Returns a card without a parent; the layout it is added to in setExercise() gives it one.
QWidget *chip(const QString &text)
{
    auto *label = new AppText(text, TypeRole::labelMedium);
    auto *card = new AppCard(label);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(QMargins(10, 4, 10, 4));
    card->setRadius(10);
    return card;
}

// The rest picker's content: the chips and "ثبت".
class RestPicker final : public QWidget {
public:
    // The starting value need not be among the chips. With 75, no chip is selected, and confirming
    // without a tap still returns 75, so opening the picker does not round a stored rest time.
    explicit RestPicker(int selected) : _selected(selected)
    {
        setObjectName(u"routineRestPicker"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(4, 0, 4, 8);
        column->setSpacing(12);
        AppText *line = appWrappedText(
            u"این زمان را خودت یا مربی‌ات تعیین می‌کنید؛ تارنل پیشنهادی نمی‌دهد."_s,
            TypeRole::bodySmall);
        line->setMuted(true);
        column->addWidget(line);
        auto *row = new WrappingRow(8);
        row->setPackedAtStart(true);
        // 0 stands for no timer. It stays an ordinary int inside the picker and becomes an absent
        // value only in pickRest().
        for (const int seconds : {0, 30, 45, 60, 90, 120, 180}) {
            const QString label = seconds == 0 ? u"بدون تایمر"_s : StringX::persianNumber(seconds) + u" ثانیه"_s;
            auto *c = new AppSelectionChip(label, seconds == _selected, [this, seconds](bool) { select(seconds); });
            _chips.append({seconds, c});
            row->addWidget(c);
        }
        column->addWidget(row);
        // Closes the surrounding surface with the chosen int, the same type pickRest() asks for in
        // showAdaptiveQuickSurface<int>. The surface is looked up at the tap because the picker is
        // not inside one yet while it is being constructed.
        auto *done = new PrimaryButton(u"ثبت"_s, [this] {
            if (OverlaySurface *surface = OverlaySurface::of(this))
                surface->close(std::any(_selected));
        });
        done->setObjectName(u"routineRestDone"_s);
        column->addWidget(done);
    }
    // Sets each chip from the value and ignores the chip's own toggle state. Exactly one chip
    // stays selected, and tapping the selected one again cannot clear it.
    void select(int seconds)
    {
        _selected = seconds;
        for (const auto &[s, c] : _chips)
            c->setSelected(s == seconds);
    }

private:
    int _selected;
    QList<QPair<int, AppSelectionChip *>> _chips;
};

} // namespace

// ---- set rows

QString RoutineSetTargetRow::numberText(std::optional<double> value)
{
    // A missing, infinite or NaN value becomes empty text, so the field shows no target.
    if (!value || !std::isfinite(*value))
        return {};
    // Whole numbers are written without a fraction: 60.0 gives the digits of 60. The size limit
    // keeps the conversion to qint64 within range; larger values take the path below.
    if (*value == std::floor(*value) && std::abs(*value) < 1e15)
        return StringX::persianNumber(qint64(*value));
    // Two decimals at most, then the trailing zeros and a bare point are cut: 12.5 becomes
    // "12.50", then "12.5". The loop stops at the point, so zeros of the whole part stay: 0.001
    // becomes "0.00", "0." and finally "0".
    QString text = QString::number(*value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return StringX::toPersianNumberText(text);
}

// The field texts are filled once, from _start, and the visible fields are chosen once, from the
// measurement type. Later renders reach the row through setSet(), which replaces _set but leaves
// the texts alone.
RoutineSetTargetRow::RoutineSetTargetRow(RoutineSetTemplate set, ExerciseMeasurementType type,
                                         std::function<void(RoutineSetTemplate)> onChanged,
                                         std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent),
      _set(set),
      _start(std::move(set)),
      _type(type),
      _onChanged(std::move(onChanged)),
      _onRemove(std::move(onRemove))
{
    setObjectName(u"routineSetTargetRow"_s);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _number = appBoldText({}, TypeRole::titleSmall);
    _number->setAlignment(Qt::AlignCenter);
    _number->setFixedWidth(28);
    row->addWidget(_number, 0, Qt::AlignVCenter);
    const auto whole = [](std::optional<int> v) { return v ? StringX::persianNumber(*v) : QString(); };
    // All five fields are created whatever the type, because emission() reads all five. A hidden
    // field keeps the text it was built with, so a target the type does not show is sent along
    // instead of being cleared.
    _weight = numberField(u"kg"_s, true, numberText(_start.targetWeightKg), row);
    _minReps = numberField(type == M::custom ? u"تکرار"_s : u"حداقل تکرار"_s, false, whole(_start.minReps), row);
    _maxReps = numberField(u"حداکثر تکرار"_s, false, whole(_start.maxReps), row);
    _duration = numberField(u"ثانیه"_s, false,
                            _start.targetDuration ? StringX::persianNumber(
                                std::chrono::duration_cast<std::chrono::seconds>(*_start.targetDuration).count())
                                                  : QString(),
                            row);
    // Distance is stored in metres and edited in kilometres: 2500 is shown as 2.5, and emission()
    // multiplies by 1000 on the way back.
    _distance = numberField(
        u"km"_s, true, _start.targetDistanceMeters ? numberText(*_start.targetDistanceMeters / 1000) : QString(), row);
    switch (type) {
    case M::weightAndReps:
        showField(_weight);
        showField(_minReps);
        showField(_maxReps);
        break;
    case M::repsOnly:
        showField(_minReps);
        showField(_maxReps);
        break;
    case M::duration:
        showField(_duration);
        break;
    case M::distanceAndDuration:
        showField(_distance);
        showField(_duration);
        break;
    case M::weightAndDuration:
        showField(_weight);
        showField(_duration);
        break;
    case M::distance:
        showField(_distance);
        break;
    case M::custom:
        // The minimum repetitions under "تکرار", then the seconds.
        showField(_minReps);
        showField(_duration);
        break;
    }
    // textEdited fires for the user's changes only, not for setText(), so filling a field from
    // code does not send an event back to the bloc.
    for (QLineEdit *edit : {_weight, _minReps, _maxReps, _duration, _distance})
        connect(edit, &QLineEdit::textEdited, this, [this] { emitSet(); });

    _menu = new QMenu(this);
    for (const WorkoutSetType t : {WorkoutSetType::warmUp, WorkoutSetType::working, WorkoutSetType::drop,
                                   WorkoutSetType::failure, WorkoutSetType::amrap, WorkoutSetType::custom}) {
        _menu->addAction(setTypeLabel(t), this, [this, t] { chooseType(t); })->setData(enumName(t));
    }
    _menu->addSeparator();
    _menu->addAction(u"حذف ست"_s, this, [this] { remove(); })->setData(u"remove"_s);
    // The button is made with an empty handler and gets the real one afterwards, since the handler
    // needs the button itself to place the menu at its lower edge.
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های ست برنامه"_s, {});
    menuButton->setOnTap(
        [this, menuButton] { _menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    row->addWidget(menuButton, 0, Qt::AlignVCenter);

    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(QMargins(8, 6, 8, 6));
    card->setRadius(12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setSet(_set);
}

// Takes the set from the latest draft as the base for the next edit and refreshes the position,
// which is stored from zero: orderIndex 0 is shown as 1. The fields are deliberately not
// rewritten. A user who has typed "12." would otherwise lose the point, since numberText(12) has
// none.
void RoutineSetTargetRow::setSet(const RoutineSetTemplate &set)
{
    _set = set;
    _number->setText(StringX::persianNumber(set.orderIndex + 1));
}

// Reads the fields into a copy of _set, so whatever the patch does not name comes from the last
// rendered set. An empty optional means nothing should be sent; the typed text stays in the fields
// either way.
std::optional<RoutineSetTemplate> RoutineSetTargetRow::emission() const
{
    const auto read = [](QLineEdit *edit) { return edit->text().trimmed(); };
    const std::optional<int> minReps = FitnessWorkoutUi::readWhole(read(_minReps));
    const std::optional<int> maxReps = FitnessWorkoutUi::readWhole(read(_maxReps));
    const std::optional<int> seconds = FitnessWorkoutUi::readWhole(read(_duration));
    const std::optional<double> weight = FitnessWorkoutUi::readReal(read(_weight));
    const std::optional<double> km = FitnessWorkoutUi::readReal(read(_distance));
    // Holds back a range that is upside down, which also happens in the middle of typing. With a
    // minimum of 8, entering 12 as the maximum passes through 1, which is not sent; the next digit
    // makes it 12 and the set goes out.
    if (minReps && maxReps && *maxReps < *minReps)
        return std::nullopt;
    RoutineSetTemplatePatch patch;
    // Each target travels as a value plus a clear flag. The flag is set when the field gave no
    // value, which tells a target the user emptied apart from one that the patch leaves alone.
    patch.clearTargetWeight = !weight;
    patch.targetWeightKg = weight;
    patch.clearMinReps = !minReps;
    patch.minReps = minReps;
    patch.clearMaxReps = !maxReps;
    patch.maxReps = maxReps;
    patch.clearTargetDuration = !seconds;
    if (seconds)
        patch.targetDuration = Duration(std::chrono::seconds(*seconds));
    patch.clearTargetDistance = !km;
    if (km)
        patch.targetDistanceMeters = *km * 1000;
    try {
        return _set.copyWith(patch);
    } catch (const std::exception &) {
        // A value the set cannot hold: the set keeps its targets.
        return std::nullopt;
    }
}

// Runs on each user edit. _set is not updated here: it changes when the new draft comes back
// through setSet().
void RoutineSetTargetRow::emitSet()
{
    if (const std::optional<RoutineSetTemplate> next = emission(); next && _onChanged)
        _onChanged(*next);
}

// Works from _set, not from the fields, so text that emission() is holding back is not sent with
// the new type. If copyWith() throws, the type stays as it was and nothing is reported.
void RoutineSetTargetRow::chooseType(WorkoutSetType type)
{
    if (!_onChanged)
        return;
    try {
        _onChanged(_set.copyWith({.type = type}));
    } catch (const std::exception &) {
    }
}

void RoutineSetTargetRow::remove()
{
    if (_onRemove)
        _onRemove();
}

// ---- exercise cards

RoutineExerciseEditorCard::RoutineExerciseEditorCard(Callbacks callbacks, QWidget *dragHandle, QWidget *parent)
    : QWidget(parent), _callbacks(std::move(callbacks)), _drag(dragHandle)
{
    setObjectName(u"routineExerciseEditorCard"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _name = appBoldText({}, TypeRole::titleSmall);
    _name->setMaxLines(2);
    texts->addWidget(_name);
    _measure = new AppText({}, TypeRole::bodySmall);
    _measure->setMuted(true);
    texts->addWidget(_measure);
    head->addLayout(texts, 1);
    // The handle is created by the view's list and may be null. Adding it to the header layout
    // makes it a child of this card, so it is destroyed with the card.
    if (_drag) {
        _drag->setObjectName(u"routineExerciseDrag"_s);
        head->addWidget(_drag, 0, Qt::AlignTop);
    }
    _menu = new QMenu(this);
    _menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های حرکت"_s, {});
    const QPointer<RoutineExerciseEditorCard> self(this);
    // The menu is filled at each tap because its entries depend on the neighbours and the superset
    // state, which setExercise() can change between two openings.
    _menuButton->setOnTap([self] {
        if (!self)
            return;
        self->rebuildMenu();
        self->_menu->popup(self->_menuButton->mapToGlobal(QPoint(0, self->_menuButton->height())));
    });
    head->addWidget(_menuButton, 0, Qt::AlignTop);
    column->addLayout(head);
    _chips = new QWidget;
    new QHBoxLayout(_chips);
    _chips->layout()->setContentsMargins(0, 0, 0, 0);
    _chips->layout()->setSpacing(6);
    column->addWidget(_chips);
    _note = appWrappedText({}, TypeRole::bodySmall);
    _note->setMuted(true);
    column->addWidget(_note);
    _setsLayout = new QVBoxLayout;
    _setsLayout->setSpacing(7);
    column->addLayout(_setsLayout);
    _addSet = new AppTextButton(u"افزودن ست"_s, [self] {
        if (self && self->_callbacks.onAddSet)
            self->_callbacks.onAddSet();
    });
    _addSet->setObjectName(u"routineAddSet"_s);
    _addSet->setIconName(u"add_rounded"_s);
    _addSet->setFullWidth(false);
    column->addWidget(_addSet, 0, Qt::AlignLeading);
    auto *card = new AppCard(body);
    card->setPadding(14);
    _surface = card;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

// Brings an existing card up to date as well as filling a new one, so each part must also undo
// what an earlier exercise state left behind. The three position flags come from the view, because
// a card does not know its neighbours.
void RoutineExerciseEditorCard::setExercise(const RoutineExerciseTemplate &exercise, bool canMoveUp, bool canMoveDown,
                                            bool supersetWithNext, bool showDragHandle)
{
    _exercise = exercise;
    _canUp = canMoveUp;
    _canDown = canMoveDown;
    _superset = supersetWithNext;
    _name->setText(exercise.exerciseNameSnapshot);
    _measure->setText(exerciseMeasurementLabel(exercise.measurementTypeSnapshot));
    if (_drag)
        _drag->setVisible(showDragHandle);
    auto *card = static_cast<AppCard *>(_surface);
    // A grouped exercise gets one tint at two strengths: 0.44 for the border and 0.10 for the
    // fill, with the secondary colour standing in when the theme has no valid tertiary. The other
    // branch resets both, or a card that left its superset would stay tinted.
    if (exercise.supersetGroupId) {
        const AppColorScheme &scheme = schemeOf(this);
        QColor tint = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
        tint.setAlphaF(0.44);
        card->setBorderColor(tint);
        QColor fill = tint;
        fill.setAlphaF(0.10);
        card->setBackgroundColor(fill);
    } else {
        card->setBorderColor(std::nullopt);
        card->setBackgroundColor(std::nullopt);
    }

    QLayout *chips = _chips->layout();
    // Empties the row completely, including the stretch added last time, whose item has no widget;
    // deleting that null pointer does nothing. Without this, chips and stretches would pile up
    // with each render.
    while (QLayoutItem *item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (exercise.supersetGroupId)
        chips->addWidget(chip(u"سوپرست"_s));
    if (exercise.restSeconds)
        chips->addWidget(chip(u"استراحت "_s + StringX::persianNumber(*exercise.restSeconds) + u" ثانیه"_s));
    static_cast<QHBoxLayout *>(chips)->addStretch(1);
    _chips->setVisible(exercise.supersetGroupId || exercise.restSeconds);
    _note->setText(exercise.note);
    _note->setVisible(!exercise.note.trimmed().isEmpty());

    // Rows by set id: typed texts stay with their set.
    QStringList order;
    const QPointer<RoutineExerciseEditorCard> self(this);
    for (const RoutineSetTemplate &set : exercise.sets) {
        order << set.id;
        // The lookup inserts a null pointer for an unknown id, and the branch below fills it
        // through the reference. A set seen before keeps its row and only receives the new data.
        QPointer<RoutineSetTargetRow> &row = _rows[set.id];
        if (!row) {
            // The id is copied into the callback, as the loop's reference ends with this call
            // while the row lives on.
            const QString setId = set.id;
            row = new RoutineSetTargetRow(
                set, exercise.measurementTypeSnapshot,
                [self](RoutineSetTemplate changed) {
                    if (self && self->_callbacks.onSetChanged)
                        self->_callbacks.onSetChanged(std::move(changed));
                },
                [self, setId] {
                    if (self && self->_callbacks.onRemoveSet)
                        self->_callbacks.onRemoveSet(setId);
                });
        } else {
            row->setSet(set);
        }
    }
    // Rows whose set has left the exercise are deleted before the ordering step. Qt takes a
    // deleted widget out of its layout, so the positions compared below count only the rows that
    // remain.
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (!order.contains(it.key())) {
            delete it.value().data();
            it = _rows.erase(it);
        } else {
            ++it;
        }
    }
    // Moves only rows that are out of place. With a, b, c and b removed, c already sits at index 1
    // and is not touched; a new row has index -1 and is inserted at its position.
    for (int i = 0; i < order.size(); ++i) {
        RoutineSetTargetRow *row = _rows.value(order[i]);
        if (_setsLayout->indexOf(row) != i) {
            _setsLayout->removeWidget(row);
            _setsLayout->insertWidget(i, row);
        }
    }
    _rowOrder = order;
}

// The entries that make sense at the current position. The superset entry is tied to moving down,
// since both need a following exercise: the last of two exercises gets "up", "rest", "note" and
// "remove".
QStringList RoutineExerciseEditorCard::menuValues() const
{
    QStringList values;
    if (_canUp)
        values << u"up"_s;
    if (_canDown)
        values << u"down"_s << u"superset"_s;
    values << u"rest"_s << u"note"_s << u"remove"_s;
    return values;
}

QString RoutineExerciseEditorCard::menuLabel(const QString &value) const
{
    if (value == u"up")
        return u"انتقال به بالا"_s;
    if (value == u"down")
        return u"انتقال به پایین"_s;
    if (value == u"superset")
        return _superset ? u"باز کردن سوپرست"_s : u"سوپرست با حرکت بعدی"_s;
    if (value == u"rest")
        return u"زمان استراحت ثبت‌شده"_s;
    if (value == u"note")
        return u"یادداشت حرکت"_s;
    if (value == u"remove")
        return u"حذف از برنامه"_s;
    return {};
}

void RoutineExerciseEditorCard::rebuildMenu()
{
    _menu->clear();
    for (const QString &value : menuValues()) {
        if (value == u"remove")
            _menu->addSeparator();
        _menu->addAction(menuLabel(value), this, [this, value] { runMenu(value); })->setData(value);
    }
}

// Checks the position again although menuValues() has already filtered by it: the menu stays open
// without blocking, and a render in the meantime may have changed the neighbours. Rest and note
// open an overlay first and run as coroutines; the others call straight through to the view.
void RoutineExerciseEditorCard::runMenu(const QString &value)
{
    const auto call = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    if (value == u"up" && _canUp)
        call(_callbacks.onMoveUp);
    else if (value == u"down" && _canDown)
        call(_callbacks.onMoveDown);
    else if (value == u"superset" && _canDown)
        call(_callbacks.onToggleSuperset);
    else if (value == u"rest")
        spawnReported(pickRest());
    else if (value == u"note")
        spawnReported(editNote());
    else if (value == u"remove")
        call(_callbacks.onRemove);
}

// Uses isHidden(), which reports the card's own setVisible() choice, instead of isVisible(), which
// would also be false while a parent is not shown.
QStringList RoutineExerciseEditorCard::chipTexts() const
{
    QStringList texts;
    for (AppText *t : _chips->findChildren<AppText *>())
        texts << t->text();
    return _chips->isHidden() ? QStringList() : texts;
}

// The rows in the order they are displayed. _rows is keyed by set id, so the order comes from
// _rowOrder, which setExercise() records at its end.
QList<RoutineSetTargetRow *> RoutineExerciseEditorCard::setRows() const
{
    QList<RoutineSetTargetRow *> rows;
    for (const QString &id : _rowOrder)
        rows << _rows.value(id).data();
    return rows;
}

// Waits for the picker and reports the choice. The builder captures plain values instead of the
// card, and the card is checked again after the wait, since a render can delete it while the
// picker is open.
QCoro::Task<void> RoutineExerciseEditorCard::pickRest()
{
    const QPointer<RoutineExerciseEditorCard> self(this);
    const int start = _exercise.restSeconds.value_or(0);
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 520;
    options.maxHeight = 420;
    options.barrierLabel = u"بستن زمان استراحت"_s;
    const bool handle = !AppBreakpoints::isDesktop(this);
    std::function<QWidget *()> builder = [start, handle] {
        return new BottomSheetContainer(new RestPicker(start), u"زمان استراحت"_s, handle, 0.7);
    };
    QCoro::Task<std::optional<int>> shown = showAdaptiveQuickSurface<int>(this, std::move(builder), options);
    const std::optional<int> seconds = co_await std::move(shown);
    // No result means the picker was closed without confirming, and the rest time stays. A
    // confirmed 0 is different: it is reported as an absent value and removes the rest time, while
    // 90 is reported as 90.
    if (!seconds || !self || !self->_callbacks.onRestChanged)
        co_return;
    self->_callbacks.onRestChanged(*seconds == 0 ? std::nullopt : std::optional<int>(*seconds));
}

QCoro::Task<void> RoutineExerciseEditorCard::editNote()
{
    const QPointer<RoutineExerciseEditorCard> self(this);
    OverlayHost *host = OverlayHost::of(this);
    if (!host)
        co_return;
    auto *field = new AppTextField(_exercise.note);
    field->setObjectName(u"routineExerciseNoteField"_s);
    field->setMaxLines(3);
    field->setMaxLength(4000);
    // The buttons and the focus timer hold the field through this pointer, so a callback that runs
    // after the dialog is gone does nothing.
    const QPointer<AppTextField> guard(field);
    auto *cancel = new AppButton(AppButtonVariant::text, u"انصراف"_s, [guard] {
        if (guard)
            if (OverlaySurface *surface = OverlaySurface::of(guard))
                surface->dismiss();
    });
    auto *done = new AppButton(AppButtonVariant::primary, u"ثبت"_s, [guard] {
        if (guard)
            if (OverlaySurface *surface = OverlaySurface::of(guard))
                surface->close(std::any(guard->text().trimmed()));
    });
    done->setFullWidth(false);
    cancel->setFullWidth(false);
    auto *dialog = new AppDialog(u"یادداشت حرکت"_s, u"edit_note_rounded"_s, field, {cancel, done});
    dialog->setObjectName(u"routineExerciseNoteDialog"_s);
    OverlaySurfaceOptions options;
    options.barrierColor = QColor(0, 0, 0, 138);
    options.barrierLabel = u"بستن"_s;
    options.entranceDuration = 150ms;
    options.placement = [](const QRect &area, QWidget *panel) {
        return dialog_detail::centredPlacement(area, panel, AppDialog::maxWidth, area.height(), AppDialog::windowInset);
    };
    // Runs on the next pass of the event loop, after the dialog has been handed to the overlay
    // host below. With the field as context, the timer is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [guard] {
        if (guard && guard->editor())
            guard->editor()->setFocus();
    });
    QCoro::Task<std::any> opened = host->open(dialog, std::move(options));
    const std::any result = co_await std::move(opened);
    // The pointer form of any_cast gives null when the result holds no QString, so closing without
    // confirming leaves the note unchanged. An empty string is still a result and is passed on,
    // which lets the user erase a note.
    const QString *text = std::any_cast<QString>(&result);
    if (text && self && self->_callbacks.onNoteChanged)
        self->_callbacks.onNoteChanged(*text);
}

// ---- the editor

template <typename E>
void RoutineEditorView::send(E event) const
{
    // The single way from this view to the bloc. An event is dropped when there is no bloc or it
    // has been closed, which can happen while a picker is still open.
    if (_bloc && !_bloc->isClosed())
        _bloc->add(std::move(event));
}

RoutineEditorView::RoutineEditorView(std::shared_ptr<FitnessRoutineBloc> bloc, std::shared_ptr<ClockService> clock,
                                     QWidget *parent)
    : QWidget(parent), _bloc(std::move(bloc)), _clock(std::move(clock))
{
    setObjectName(u"routineEditorView"_s);
    // The callbacks below hold this pointer instead of a bare this, and do nothing once the view
    // is gone.
    const QPointer<RoutineEditorView> self(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *basics = new QWidget;
    auto *basicsColumn = new QVBoxLayout(basics);
    basicsColumn->setContentsMargins(0, 0, 0, 0);
    basicsColumn->setSpacing(12);
    basicsColumn->addWidget(appBoldText(u"مشخصات اصلی"_s, TypeRole::titleSmall));
    _title = new AppTextField;
    _title->setObjectName(u"routineTitleField"_s);
    _title->setLabel(u"نام برنامه"_s);
    _title->setHint(u"مثلاً Upper A"_s);
    _title->setMaxLength(120);
    _title->setOnChanged([self](const QString &text) {
        if (self)
            self->send(FitnessRoutineDraftTitleChanged{text});
    });
    basicsColumn->addWidget(_title);
    _originHolder = new QWidget;
    new QVBoxLayout(_originHolder);
    _originHolder->layout()->setContentsMargins(0, 0, 0, 0);
    basicsColumn->addWidget(_originHolder);
    _note = new AppTextField;
    _note->setObjectName(u"routineNoteField"_s);
    _note->setLabel(u"یادداشت برنامه (اختیاری)"_s);
    _note->setMaxLines(2);
    _note->setMaxLength(4000);
    _note->setOnChanged([self](const QString &text) {
        if (self)
            self->send(FitnessRoutineDraftNoteChanged{text});
    });
    basicsColumn->addWidget(_note);
    _title->setOnSubmitted([self](const QString &) {
        if (self && self->_note->editor())
            self->_note->editor()->setFocus();
    });
    auto *basicsCard = new AppCard(basics);
    basicsCard->setPadding(16);
    column->addWidget(basicsCard);

    auto *head = new QHBoxLayout;
    head->addWidget(appBoldText(u"حرکت‌ها"_s, TypeRole::titleMedium), 1);
    _addExercise = new AppTextButton(u"افزودن حرکت"_s, [self] {
        if (self)
            spawnReported(self->addExercise());
    });
    _addExercise->setObjectName(u"routineAddExercise"_s);
    _addExercise->setIconName(u"add_rounded"_s);
    _addExercise->setFullWidth(false);
    head->addWidget(_addExercise);
    column->addLayout(head);

    _empty = new EmptyState(u"حرکتی ثبت نشده"_s,
                            u"حرکت‌های برنامه‌ای را که از قبل داری اضافه کن."_s,
                            u"fitness_center_rounded"_s, u"افزودن حرکت"_s, [self] {
                                if (self)
                                    spawnReported(self->addExercise());
                            });
    _empty->setObjectName(u"routineEmptyExercises"_s);
    column->addWidget(_empty);
    _list = new AppReorderableList;
    _list->setObjectName(u"routineExerciseList"_s);
    _list->setSpacing(10);
    _list->setOnReorder([self](int from, int gap) {
        if (self)
            self->dropped(from, gap);
    });
    column->addWidget(_list);

    column->addWidget(appBoldText(u"زمان‌بندی"_s, TypeRole::titleMedium));
    // Starts without a schedule, as there is no draft yet; render() supplies it.
    _schedule = new RoutineScheduleEditor(
        std::nullopt,
        [self](std::optional<RoutineSchedule> schedule) {
            if (self)
                self->send(FitnessRoutineScheduleChanged{std::move(schedule)});
        },
        _clock);
    column->addWidget(_schedule);

    _save = new PrimaryButton(u"ذخیره برنامه"_s, [self] {
        if (self)
            self->send(FitnessRoutineSaveRequested{});
    });
    _save->setObjectName(u"routineSaveButton"_s);
    _save->setIconName(u"check_rounded"_s);
    _save->setFullWidth(true);
    column->addWidget(_save);
}

void RoutineEditorView::setOrigin(RoutineOrigin origin)
{
    send(FitnessRoutineDraftOriginChanged{origin});
}

// Follows the order of the last rendered draft, because _cards is keyed by exercise id and says
// nothing about position.
QList<RoutineExerciseEditorCard *> RoutineEditorView::cards() const
{
    QList<RoutineExerciseEditorCard *> out;
    for (const RoutineExerciseTemplate &e : _exercises)
        if (RoutineExerciseEditorCard *card = _cards.value(e.id))
            out << card;
    return out;
}

// Applies one bloc state to the form and can be called for each new state. Without a draft it
// returns and leaves the form as it was. The order matters further down: cards are created or
// updated first, then stale ones are deleted, and the slots are rebuilt last from the cards that
// are left.
void RoutineEditorView::render(const FitnessRoutineState &state)
{
    if (!state.draft)
        return;
    const Routine &draft = *state.draft;
    const bool busy = state.busy();
    // Title and note are written only when the draft id changes. Each keystroke sends an event
    // that can lead to another render, and writing the text back then could disturb what is being
    // typed.
    if (draft.id != _draftId) {
        // Another draft: its texts are taken from it, once.
        _draftId = draft.id;
        // A draft still carrying this title is shown with an empty field, so the hint is visible
        // and the user need not delete the text first.
        _title->setText(draft.title == u"برنامه جدید"_s ? QString() : draft.title);
        _note->setText(draft.note);
        if (!state.editingOriginal) {
            const QPointer<AppTextField> title(_title);
            QTimer::singleShot(0, _title, [title] {
                if (title && title->editor())
                    title->editor()->setFocus();
            });
        }
        _schedule->setSchedule(draft.schedule);
    }
    const QPointer<RoutineEditorView> self(this);
    // Created at the first render because the dropdown needs a starting value from the draft.
    // _origin is held under a more general type, so the casts below depend on this being the type
    // assigned to it.
    if (!_origin) {
        auto *origin = new AppDropdown<RoutineOrigin>(
            {RoutineOrigin::userEntered, RoutineOrigin::trainerProvided, RoutineOrigin::imported},
            [](const RoutineOrigin &o) { return originLabel(o); }, draft.origin,
            [self](const RoutineOrigin &o) {
                if (self)
                    self->setOrigin(o);
            });
        origin->setObjectName(u"routineOriginDropdown"_s);
        origin->setLabel(u"منبع برنامه"_s);
        _origin = origin;
        _originHolder->layout()->addWidget(_origin);
    } else if (static_cast<AppDropdown<RoutineOrigin> *>(_origin)->value() != draft.origin) {
        static_cast<AppDropdown<RoutineOrigin> *>(_origin)->setValue(draft.origin);
    }

    // Unlike the title and the note, the schedule is handed over at each render.
    _schedule->setSchedule(draft.schedule);
    _addExercise->setEnabled(!busy);
    _save->setLabel(state.editingOriginal ? u"ذخیره تغییرات"_s : u"ذخیره برنامه"_s);
    _save->setLoading(state.status == FitnessRoutineStatus::saving);
    _save->setEnabled(!busy);

    _exercises = draft.exercises;
    _empty->setVisible(_exercises.isEmpty());
    _list->setVisible(!_exercises.isEmpty());
    QStringList ids;
    const int n = int(_exercises.size());
    for (int i = 0; i < n; ++i) {
        const RoutineExerciseTemplate &e = _exercises[i];
        ids << e.id;
        // As with the set rows, an unknown id yields a null entry that is filled here. The
        // callbacks capture the exercise id rather than its index, so they still address the right
        // exercise after a reorder.
        QPointer<RoutineExerciseEditorCard> &card = _cards[e.id];
        if (!card) {
            const QString id = e.id;
            RoutineExerciseEditorCard::Callbacks callbacks;
            callbacks.onMoveUp = [self, id] {
                if (self)
                    self->send(FitnessRoutineExerciseMoveRequested{id, -1});
            };
            callbacks.onMoveDown = [self, id] {
                if (self)
                    self->send(FitnessRoutineExerciseMoveRequested{id, 1});
            };
            callbacks.onToggleSuperset = [self, id] {
                if (self)
                    self->send(FitnessRoutineSupersetWithNextToggled{id});
            };
            callbacks.onRemove = [self, id] {
                if (self)
                    self->send(FitnessRoutineExerciseRemoveRequested{id});
            };
            callbacks.onRestChanged = [self, id](std::optional<int> seconds) {
                if (self)
                    self->send(FitnessRoutineExerciseRestChanged{id, seconds});
            };
            callbacks.onNoteChanged = [self, id](QString note) {
                if (self)
                    self->send(FitnessRoutineExerciseNoteChanged{id, std::move(note)});
            };
            callbacks.onAddSet = [self, id] {
                if (self)
                    self->send(FitnessRoutineSetAddRequested{id});
            };
            callbacks.onRemoveSet = [self, id](QString setId) {
                if (self)
                    self->send(FitnessRoutineSetRemoveRequested{id, std::move(setId)});
            };
            callbacks.onSetChanged = [self, id](RoutineSetTemplate set) {
                if (self)
                    self->send(FitnessRoutineSetUpdated{id, std::move(set)});
            };
            card = new RoutineExerciseEditorCard(std::move(callbacks), _list->makeHandle(u"جابجایی حرکت"_s));
        }
        const bool last = i == n - 1;
        // True when this exercise and the next share a group. For groups A, A, B the first card
        // gets true and the second false. Testing the group first keeps two neighbours that both
        // have none from counting as a superset.
        const bool superset = !last && e.supersetGroupId && _exercises[i + 1].supersetGroupId == e.supersetGroupId;
        // The drag handle appears from two exercises on, since a single one has nowhere to go.
        card->setExercise(e, i > 0, !last, superset, n >= 2);
    }
    for (auto it = _cards.begin(); it != _cards.end();) {
        if (!ids.contains(it.key())) {
            delete it.value().data();
            it = _cards.erase(it);
        } else {
            ++it;
        }
    }
    // The slots are rebuilt only when an exercise was added, removed or moved. A render after a
    // typed number keeps the same ids and leaves the list alone.
    if (ids != _listed) {
        // New slots in the new order; the cards (with their typed texts) move into them.
        for (const QString &id : ids)
            _cards.value(id)->setParent(this);
        _list->clear();
        for (const QString &id : ids) {
            auto *slot = new QWidget;
            auto *slotLayout = new QVBoxLayout(slot);
            slotLayout->setContentsMargins(0, 0, 0, 0);
            RoutineExerciseEditorCard *card = _cards.value(id);
            slotLayout->addWidget(card);
            // Needed because changing a widget's parent hides it in Qt.
            card->show();
            _list->addItem(slot);
        }
        _listed = ids;
    }
}

// Turns a drop position into a relative move. The list reports the gap between items, counted
// while the dragged item is still in its place, so a gap beyond it is one too high. Of three
// items, dragging 0 to gap 3 gives 2 and a move of +2; dragging 2 to gap 0 gives -2. Gaps 1 and 2
// around item 1 both mean no move.
void RoutineEditorView::dropped(int from, int to)
{
    if (from < 0 || from >= _exercises.size())
        return;
    if (to > from)
        --to;
    if (to == from)
        return;
    send(FitnessRoutineExerciseMoveRequested{_exercises[from].id, to - from});
}

QCoro::Task<void> RoutineEditorView::addExercise()
{
    // Checked here as well as through the disabled button, since the empty state's own button also
    // leads here and render() does not disable it.
    if (!_bloc || _bloc->state().busy())
        co_return;
    const QPointer<RoutineEditorView> self(this);
    QCoro::Task<std::optional<ExercisePickerResult>> shown = showExercisePickerSheet(this, _bloc->state().exercises);
    const std::optional<ExercisePickerResult> result = co_await std::move(shown);
    // Ends when nothing was picked or the view was destroyed during the wait.
    if (!result || !self)
        co_return;
    // The picker returns one of two kinds: a known exercise, which is added by id, or the details
    // of a new one, which the bloc is asked to create.
    if (const auto *existing = std::get_if<ExistingExercisePicked>(&*result)) {
        self->send(FitnessRoutineExerciseAddRequested{existing->exerciseId});
    } else if (const auto *made = std::get_if<NewExercisePicked>(&*result)) {
        self->send(FitnessRoutineCustomExerciseCreateRequested{made->name, made->measurementType, made->category,
                                                               made->equipment, made->customEquipmentLabel});
    }
}

} // namespace vevuvi
