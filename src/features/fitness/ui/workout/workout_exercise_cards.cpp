// The exercise card with its header, rows and menu, the rest timer card and the history card.
#include "features/fitness/ui/workout/workout_cards.h"

#include "core/datetime/date_formatter.h"
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/completion/app_completion_indicator.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/dialogs/wrapping_row.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_selection_chip.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/states/app_linear_progress.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/extensions/string_x.h"
#include "core/shared/spawn.h"
#include "features/fitness/presentation/fitness_workout_ui.h"
#include "features/fitness/ui/widgets/fitness_ui_parts.h"
#include "features/fitness/ui/workout/workout_dialogs.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Picks the icon of the header: true gives the timer, false the fitness icon. Plain distance
// counts as true here, while weightAndDuration falls to false.
bool isMeasuredByTime(ExerciseMeasurementType type)
{
    return type == ExerciseMeasurementType::duration || type == ExerciseMeasurementType::distanceAndDuration
           || type == ExerciseMeasurementType::distance;
}

} // namespace

// ---- WorkoutExerciseCard ----

QString WorkoutExerciseCard::measurementLabel(ExerciseMeasurementType type)
{
    // There is no default branch. The custom case breaks out to the return below the switch, which
    // also catches a value that matches no enumerator.
    switch (type) {
    case ExerciseMeasurementType::weightAndReps:
        return u"وزنه + تکرار"_s;
    case ExerciseMeasurementType::repsOnly:
        return u"تکرار"_s;
    case ExerciseMeasurementType::duration:
        return u"زمان"_s;
    case ExerciseMeasurementType::distanceAndDuration:
        return u"مسافت + زمان"_s;
    case ExerciseMeasurementType::weightAndDuration:
        return u"وزنه + زمان"_s;
    case ExerciseMeasurementType::distance:
        return u"مسافت"_s;
    case ExerciseMeasurementType::custom:
        break;
    }
    return u"سفارشی"_s;
}

const QList<int> &WorkoutExerciseCard::restChoices()
{
    // Seconds, in the order the chips take in the rest sheet. Zero is not part of the list,
    // because chooseRest adds it as a chip of its own for switching the rest off. The list is
    // built on the first call and shared after that, so returning a reference is fine.
    static const QList<int> choices{30, 45, 60, 90, 120, 180};
    return choices;
}

// Builds the frame that stays for the life of the card: an empty header holder, an empty rows
// layout and the add button under them. The changing content comes from rebuildHeader and
// syncRows, which run last because they use _card, _header, _rowsLayout and the theme.
WorkoutExerciseCard::WorkoutExerciseCard(Inputs inputs, Callbacks callbacks, QWidget *dragHandle, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _callbacks(std::move(callbacks)), _handle(dragHandle)
{
    setObjectName(u"workoutExerciseCard"_s);
    auto *body = new QWidget;
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    _header = new QWidget;
    new QVBoxLayout(_header);
    _header->layout()->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_header);
    _rowsLayout = new QVBoxLayout;
    _rowsLayout->setSpacing(8);
    _column->addLayout(_rowsLayout);
    // Made once and never rebuilt, this button lives inside the card, so a plain this is enough
    // here. The callback may be empty and is tested before the call, as are the others of this
    // card.
    auto *addSet = new AppTextButton(u"افزودن ست"_s, [this] {
        if (_callbacks.onAddSet)
            _callbacks.onAddSet();
    });
    addSet->setObjectName(u"workoutAddSet"_s);
    addSet->setIconName(u"add_rounded"_s);
    addSet->setFullWidth(false);
    _column->addWidget(addSet, 0, Qt::AlignLeading);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    // rebuildHeader casts _card back to AppCard without a check, so no other kind of widget may be
    // stored here.
    _card = card;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    rebuildHeader();
    syncRows();
}

WorkoutExerciseCard::~WorkoutExerciseCard() = default;

QString WorkoutExerciseCard::measurementLine() const
{
    // Joins the pieces that rebuildHeader shows as separate texts, in the same order: measurement,
    // superset, rest. The wording exists in both places and has to be changed in both.
    const WorkoutExercise &e = _inputs.exercise;
    QString line = measurementLabel(e.measurementTypeSnapshot);
    if (e.supersetGroupId)
        line += u" • سوپرست"_s;
    if (e.restSeconds)
        line += u" • استراحت "_s + StringX::persianNumber(*e.restSeconds) + u" ثانیه"_s;
    return line;
}

// Replaces the whole content of the header with one built from the present _inputs and recolours
// the card around it. The rows are left alone; syncRows looks after them.
void WorkoutExerciseCard::rebuildHeader()
{
    const AppColorScheme &scheme = schemeOf(this);
    const WorkoutExercise &e = _inputs.exercise;
    auto *card = static_cast<AppCard *>(_card);
    // The card outlives its header, so both branches have to set the colours. Without the else
    // branch the tint and border would stay after the exercise has left its superset.
    if (e.supersetGroupId) {
        QColor tint = scheme.tertiary;
        tint.setAlphaF(0.08);
        card->setBackgroundColor(tint);
        card->setBorderColor(scheme.tertiary);
    } else {
        card->setBackgroundColor(std::nullopt);
        card->setBorderColor(std::nullopt);
    }
    // The handle is kept across rebuilds of the header.
    if (_handle)
        _handle->setParent(nullptr);
    QLayout *holder = _header->layout();
    // The old content is hidden at once but deleted only from the event loop, since a callback may
    // lead back here while a button of this very header is still handling its click. Its children
    // go with it, which is why the handle had to be taken out beforehand. takeAt hands over the
    // layout item, so that is deleted here as well.
    while (QLayoutItem *item = holder->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(
        fitnessIconTile(isMeasuredByTime(e.measurementTypeSnapshot) ? u"timer_rounded"_s : u"fitness_center_rounded"_s,
                        scheme.primary, 40),
        0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *name = appBoldText(e.exerciseNameSnapshot, TypeRole::titleSmall);
    name->setObjectName(u"workoutExerciseName"_s);
    name->setMaxLines(2);
    texts->addWidget(name);
    // Whole pieces wrap to the next line on narrow cards.
    auto *meta = new WrappingRow(4);
    meta->setPackedAtStart(true);
    auto *measure = new AppText(measurementLabel(e.measurementTypeSnapshot), TypeRole::bodySmall);
    measure->setMuted(true);
    meta->addWidget(measure);
    if (e.supersetGroupId) {
        auto *super = new AppText(u"• سوپرست"_s, TypeRole::bodySmall);
        super->setColor(scheme.tertiary);
        meta->addWidget(super);
    }
    if (e.restSeconds) {
        auto *rest =
            new AppText(u"• استراحت "_s + StringX::persianNumber(*e.restSeconds) + u" ثانیه"_s, TypeRole::bodySmall);
        rest->setMuted(true);
        meta->addWidget(rest);
    }
    texts->addWidget(meta);
    top->addLayout(texts, 1);
    // Gives the handle a parent again after it was detached above. A card made without a handle
    // simply has no widget in this place.
    if (_handle)
        top->addWidget(_handle, 0, Qt::AlignVCenter);
    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های حرکت"_s);
    menuButton->setObjectName(u"workoutExerciseMenu"_s);
    const QPointer<WorkoutExerciseCard> self(this);
    // The menu is built anew at each tap, so its entries follow the _inputs of that moment. popup
    // returns at once and the choice arrives later through the actions.
    menuButton->setOnTap([self, menuButton] {
        if (!self)
            return;
        QMenu *menu = self->buildMenu();
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    top->addWidget(menuButton, 0, Qt::AlignVCenter);
    column->addLayout(top);

    // Cleared first, so that no text of earlier inputs is left when the new ones bring no previous
    // session.
    _previousText.clear();
    if (_inputs.previous) {
        QStringList parts;
        // At most the first four sets are summed up: of six sets two are left out, and a shorter
        // list is taken whole. The summaries use the measurement type of the present exercise.
        for (const WorkoutSet &set : _inputs.previous->sets.mid(0, 4))
            parts << FitnessWorkoutUi::setSummary(set, e.measurementTypeSnapshot);
        _previousText = parts.join(u"  •  "_s);
        auto *box = new QWidget;
        box->setObjectName(u"workoutPrevious"_s);
        QColor shade = scheme.onSurface;
        shade.setAlphaF(0.05);
        // Lets the plain widget draw the background from its style sheet. The rule selects by the
        // object name set above, so the two must stay equal, and it does not reach the labels and
        // the button inside. HexArgb is needed to carry the 0.05 alpha into the colour string.
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(
            u"#workoutPrevious { background: %1; border-radius: 10px; }"_s.arg(shade.name(QColor::HexArgb)));
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(10, 6, 10, 6);
        auto *labels = new QVBoxLayout;
        labels->setSpacing(2);
        auto *caption = new AppText(u"جلسه قبل"_s, TypeRole::labelSmall);
        caption->setMuted(true);
        labels->addWidget(caption);
        AppText *sets = appBoldText(_previousText, TypeRole::bodySmall);
        sets->setMaxLines(2);
        labels->addWidget(sets);
        line->addLayout(labels, 1);
        auto *copy = new AppTextButton(u"کپی مقادیر"_s, [self] {
            if (self && self->_callbacks.onApplyPrevious)
                self->_callbacks.onApplyPrevious();
        });
        copy->setObjectName(u"workoutApplyPrevious"_s);
        copy->setFullWidth(false);
        line->addWidget(copy, 0, Qt::AlignVCenter);
        column->addWidget(box);
    }
    // Trimming serves the test alone: a note of nothing but spaces gets no row, while any other
    // note is shown with its text as stored.
    if (!e.note.trimmed().isEmpty()) {
        auto *noteRow = new QHBoxLayout;
        noteRow->setSpacing(6);
        noteRow->addWidget(new AppIconView(u"notes_rounded"_s, 18), 0, Qt::AlignTop);
        auto *note = new AppText(e.note, TypeRole::bodySmall);
        note->setObjectName(u"workoutExerciseNote"_s);
        note->setWordWrap(true);
        noteRow->addWidget(note, 1);
        column->addLayout(noteRow);
    }
    holder->addWidget(content);
}

// Brings the row widgets in line with the sets of the exercise. Matching rows are reused, missing
// ones made and the leftovers dropped, after which the layout is put into the order of the sets. A
// reused row remains the same widget, so state such as the keyboard focus need not be lost at
// every change of the data.
void WorkoutExerciseCard::syncRows()
{
    const WorkoutExercise &e = _inputs.exercise;
    const std::optional<RoutineExerciseTemplate> &routine = _inputs.routineTemplate;
    // Handed to a row only when it is made. Rows that already exist do not learn of a changed
    // setting here, which is why update drops them all in that case.
    const WorkoutSetRow::Display display{_inputs.settings.showRpe, _inputs.settings.showRir,
                                         _inputs.settings.showAdvancedSetTypes};
    QList<WorkoutSetRow *> kept;
    QList<WorkoutSetRow *> old = _rows;
    for (int k = 0; k < e.sets.size(); ++k) {
        const WorkoutSet &set = e.sets[k];
        // Copied for the callbacks below, because the set reference points into _inputs, which
        // update replaces while the rows live on. The callbacks name the set by id, so they do not
        // depend on its position.
        const QString setId = set.id;
        const QPointer<WorkoutExerciseCard> self(this);
        WorkoutSetRow::Callbacks callbacks{[self](WorkoutSet changed) {
                                               if (self && self->_callbacks.onSetChanged)
                                                   self->_callbacks.onSetChanged(std::move(changed));
                                           },
                                           [self, setId] {
                                               if (self && self->_callbacks.onSetCompletionToggled)
                                                   self->_callbacks.onSetCompletionToggled(setId);
                                           },
                                           [self, setId] {
                                               if (self && self->_callbacks.onRemoveSet)
                                                   self->_callbacks.onRemoveSet(setId);
                                           }};
        std::optional<RoutineSetTemplate> target;
        // Targets go by position in the template, not by id. With three template sets, the sets at
        // k = 0 to 2 get a target and a fourth at k = 3 gets none.
        if (routine && k < routine->sets.size())
            target = routine->sets[k];
        WorkoutSetRow *row = nullptr;
        for (int j = 0; j < old.size(); ++j) {
            // Both id and orderIndex must agree. A set that moves from orderIndex 2 to 1 gets a
            // new row although its id is the same. A matched row is taken out of old, so two sets
            // with equal values can't claim one widget.
            if (old[j]->setId() == setId && old[j]->set().orderIndex == set.orderIndex) {
                row = old.takeAt(j);
                break;
            }
        }
        if (row) {
            // A reused row gets new callbacks and the new set, but keeps the target and the
            // display options it was made with.
            row->setCallbacks(std::move(callbacks));
            row->setSet(set);
        } else {
            row = new WorkoutSetRow(set, e.measurementTypeSnapshot, target, display, std::move(callbacks));
        }
        kept.append(row);
    }
    // What is left in old belongs to no present set. Deletion waits for the event loop, because
    // the change may have started from a button inside the row itself.
    for (WorkoutSetRow *row : std::as_const(old)) {
        _rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // Taking each row out and putting it in at k makes the layout index equal to the set index.
    // For a row just made the removal does nothing, as it is not in the layout yet, and the
    // insertion gives it its place and parent.
    for (int k = 0; k < kept.size(); ++k) {
        _rowsLayout->removeWidget(kept[k]);
        _rowsLayout->insertWidget(k, kept[k]);
    }
    _rows = kept;
}

void WorkoutExerciseCard::update(Inputs inputs)
{
    // Both comparisons need the old _inputs, so they have to come before the assignment.
    // Afterwards there would be nothing left to compare with.
    const bool displayChanged = inputs.settings.showRpe != _inputs.settings.showRpe
                                || inputs.settings.showRir != _inputs.settings.showRir
                                || inputs.settings.showAdvancedSetTypes != _inputs.settings.showAdvancedSetTypes;
    const bool templateChanged = inputs.routineTemplate != _inputs.routineTemplate;
    _inputs = std::move(inputs);
    if (displayChanged || templateChanged) {
        // The rows show other fields: made anew.
        for (WorkoutSetRow *row : std::as_const(_rows)) {
            _rowsLayout->removeWidget(row);
            row->hide();
            row->deleteLater();
        }
        // Emptied so that syncRows finds nothing to reuse. Otherwise it could match rows that are
        // already waiting for their deletion.
        _rows.clear();
    }
    rebuildHeader();
    syncRows();
}

// Pairs of a value and its label, in menu order. handleMenu compares the values literally, so a
// new one needs a branch there, or choosing it does nothing. The pair of empty strings becomes a
// separator in buildMenu. The superset entry depends on canMoveDown, as it concerns the exercise
// after this one.
QList<std::pair<QString, QString>> WorkoutExerciseCard::menuItems() const
{
    QList<std::pair<QString, QString>> items;
    if (_inputs.canMoveUp)
        items.append({u"up"_s, u"انتقال به بالا"_s});
    if (_inputs.canMoveDown) {
        items.append({u"down"_s, u"انتقال به پایین"_s});
        items.append({u"superset"_s, _inputs.supersetWithNext ? u"باز کردن سوپرست"_s : u"سوپرست با حرکت بعدی"_s});
    }
    items.append({u"rest"_s, u"زمان استراحت"_s});
    items.append({u"note"_s, u"یادداشت حرکت"_s});
    items.append({QString(), QString()});
    items.append({u"remove"_s, u"حذف از جلسه"_s});
    return items;
}

QMenu *WorkoutExerciseCard::buildMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"workoutExerciseMenuList"_s);
    // Each tap builds another menu. Without this attribute the closed ones would pile up as
    // children of the card until it is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    const QPointer<WorkoutExerciseCard> self(this);
    for (const auto &[value, label] : menuItems()) {
        if (value.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(label);
        action->setData(value);
        // The value is copied into the handler, since the list it comes from is a temporary that
        // ends with the loop. handleMenu is a coroutine that can outlast the signal, so it is
        // handed to spawnReported and not awaited here.
        connect(action, &QAction::triggered, this, [self, value = value] {
            if (self)
                spawnReported(self->handleMenu(value));
        });
    }
    return menu;
}

// Moving and the superset call back directly, while the other three open a dialog and wait for it.
// The card may be destroyed during such a wait. Nothing here touches a member after a co_await,
// and the three awaited methods check for themselves that the card still exists.
QCoro::Task<void> WorkoutExerciseCard::handleMenu(QString value)
{
    if (value == u"up"_s) {
        if (_callbacks.onMoveUp)
            _callbacks.onMoveUp();
    } else if (value == u"down"_s) {
        if (_callbacks.onMoveDown)
            _callbacks.onMoveDown();
    } else if (value == u"superset"_s) {
        if (_callbacks.onToggleSuperset)
            _callbacks.onToggleSuperset();
    } else if (value == u"rest"_s) {
        co_await chooseRest();
    } else if (value == u"note"_s) {
        co_await editNote();
    } else if (value == u"remove"_s) {
        co_await confirmRemove();
    }
}

// Two kinds of none meet here. No result from the sheet means it was closed without a choice, and
// nothing is reported. The choice 0 means off and is reported as nullopt. A choice of 60 is
// reported as 60.
QCoro::Task<void> WorkoutExerciseCard::chooseRest()
{
    const QPointer<WorkoutExerciseCard> self(this);
    const std::optional<int> current = _inputs.exercise.restSeconds;
    // The builder captures the current rest by value and not the card, so the content of the sheet
    // does not depend on the card.
    QCoro::Task<std::optional<int>> opened = BottomSheetContainer::show<int>(this, u"زمان استراحت"_s, [current] {
        auto *content = new QWidget;
        content->setObjectName(u"workoutRestSheet"_s);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        auto *note = new AppText(
            u"این زمان را خودت تعیین می‌کنی و توصیه تمرینی نیست."_s,
            TypeRole::bodySmall);
        note->setMuted(true);
        note->setWordWrap(true);
        column->addWidget(note);
        auto *chips = new WrappingRow(8);
        chips->setPackedAtStart(true);
        const auto add = [chips, content](const QString &label, int seconds, bool selected) {
            // A tap closes the sheet at once with its number. The any holds an int, the type named
            // in show<int>, so the two have to be changed together.
            auto *chip = new AppSelectionChip(label, selected, [content, seconds](bool) {
                if (OverlaySurface *surface = OverlaySurface::of(content))
                    surface->close(std::any(seconds));
            });
            chip->setObjectName(u"workoutRestChoice"_s);
            chips->addWidget(chip);
        };
        // Comparing the optional with a number is false when it is empty, so no value has to be
        // unwrapped. A current rest of 75 seconds, which is not in the list, marks none of these
        // chips.
        for (const int seconds : restChoices())
            add(StringX::persianNumber(seconds) + u" ثانیه"_s, seconds, current == seconds);
        add(u"خاموش"_s, 0, false);
        column->addWidget(chips);
        return content;
    });
    const std::optional<int> chosen = co_await std::move(opened);
    // self is tested before any member is read, because the card may be gone by the time the sheet
    // closes.
    if (!self || !chosen)
        co_return;
    if (_callbacks.onRestChanged)
        _callbacks.onRestChanged(*chosen == 0 ? std::nullopt : std::optional<int>(*chosen));
}

QCoro::Task<void> WorkoutExerciseCard::editNote()
{
    const QPointer<WorkoutExerciseCard> self(this);
    WorkoutTextRequest request;
    request.title = u"یادداشت "_s + _inputs.exercise.exerciseNameSnapshot;
    request.icon = u"notes_rounded"_s;
    request.initial = _inputs.exercise.note;
    request.hint = u"یادداشت شخصی درباره این حرکت"_s;
    request.maxLength = 4000;
    // More than one line also means that askWorkoutText does not connect the field's submit
    // signal, so the note is saved by the button.
    request.maxLines = 4;
    QCoro::Task<std::optional<QString>> asked = askWorkoutText(this, request);
    const std::optional<QString> note = co_await std::move(asked);
    // Only none ends here. A saved empty text is a value and goes on, which is how a note gets
    // cleared.
    if (!self || !note)
        co_return;
    // Trimmed, so a text of spaces alone is reported as empty, the same case in which
    // rebuildHeader shows no note row.
    if (_callbacks.onNoteChanged)
        _callbacks.onNoteChanged(note->trimmed());
}

QCoro::Task<void> WorkoutExerciseCard::confirmRemove()
{
    const QPointer<WorkoutExerciseCard> self(this);
    QCoro::Task<bool> asked =
        ConfirmationDialog::show(this, u"حذف حرکت از جلسه؟"_s,
                                 u"«"_s + _inputs.exercise.exerciseNameSnapshot
                                     + u"» و ست‌های همین جلسه حذف می‌شوند."_s,
                                 u"حذف"_s);
    const bool yes = co_await std::move(asked);
    // The test of self has to stand first, since _callbacks is read through the card, which may
    // have been destroyed while the question was open.
    if (self && yes && _callbacks.onRemove)
        _callbacks.onRemove();
}

// ---- WorkoutRestTimerCard ----

double WorkoutRestTimerCard::shareOf(Duration remaining, Duration total)
{
    // The part of the rest still left, from 0 to 1. With 45 of 90 seconds this is 45000 / 90000 =
    // 0.5. A remaining time above the total gives 1 and a negative one 0. A total under one
    // millisecond returns 0 first, which keeps the division away from zero.
    const auto totalMs = std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
    if (totalMs < 1)
        return 0;
    const auto remainingMs = std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count();
    return std::clamp(double(remainingMs) / double(totalMs), 0.0, 1.0);
}

WorkoutRestTimerCard::WorkoutRestTimerCard(Duration remaining, Duration total, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _callbacks(std::move(callbacks))
{
    setObjectName(u"workoutRestTimerCard"_s);
    const AppColorScheme &scheme = schemeOf(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *icon = fitnessIconTile(u"timer_rounded"_s, scheme.primary, 44);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(appBoldText(u"استراحت"_s, TypeRole::labelLarge));
    _remaining = appBoldText(QString(), TypeRole::headlineSmall);
    _remaining->setObjectName(u"workoutRestRemaining"_s);
    texts->addWidget(_remaining);
    row->addLayout(texts, 1);
    const QPointer<WorkoutRestTimerCard> self(this);
    // Turns a pointer to one of the callback members into a click handler. The member is read at
    // the press and not here, and an empty one is skipped.
    const auto call = [self](std::function<void()> Callbacks::*member) {
        return [self, member] {
            if (self && (self->_callbacks.*member))
                (self->_callbacks.*member)();
        };
    };
    // The 15 seconds stand only in the labels. The card reports the press and changes no time
    // itself; new times come in through setTimes.
    auto *less = new AppIconButton(u"remove_rounded"_s, u"۱۵ ثانیه کمتر"_s, call(&Callbacks::onLess));
    less->setObjectName(u"workoutRestLess"_s);
    auto *more = new AppIconButton(u"add_rounded"_s, u"۱۵ ثانیه بیشتر"_s, call(&Callbacks::onMore));
    more->setObjectName(u"workoutRestMore"_s);
    auto *skip = new AppTextButton(u"رد کردن"_s, call(&Callbacks::onSkip));
    skip->setObjectName(u"workoutRestSkip"_s);
    skip->setFullWidth(false);
    row->addWidget(less, 0, Qt::AlignVCenter);
    row->addWidget(more, 0, Qt::AlignVCenter);
    row->addWidget(skip, 0, Qt::AlignVCenter);
    column->addLayout(row);
    _bar = new AppLinearProgress(6);
    _bar->setObjectName(u"workoutRestBar"_s);
    _bar->setTint(scheme.primary, 3);
    column->addWidget(_bar);
    // The share left glides to each new value.
    _shown = new AppAnimatedDouble(shareOf(remaining, total), shareGlide, AppMotionCurves::standard(), _bar);
    // Carries the values in between to the bar while the animation runs. The animation is a child
    // of the bar and the bar is the context of the connection, so neither side is called after the
    // other is gone.
    connect(_shown, &AppAnimatedDouble::valueChanged, _bar, [bar = _bar](double share) { bar->setProgress(share); });
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::glass);
    card->setPadding(14);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Needs _remaining, _bar and _shown, so it can run only after all three have been made.
    setTimes(remaining, total);
}

void WorkoutRestTimerCard::setTimes(Duration remaining, Duration total)
{
    // A remaining time below zero is shown as zero. The text jumps to its new value at once, while
    // the bar glides.
    _remaining->setText(FitnessWorkoutUi::durationLabel(std::max(remaining, Duration{0})));
    _share = shareOf(remaining, total);
    _shown->setTarget(_share);
    // Uses the present value of the animation and not the target, which would make the bar jump.
    // In the constructor the target equals the start value, so the bar gets its first share here
    // without waiting for a change signal.
    _bar->setProgress(_shown->value());
}

QString WorkoutRestTimerCard::remainingText() const
{
    return _remaining->text();
}

// ---- WorkoutHistoryCard ----

QString WorkoutHistoryCard::detailLine(const WorkoutSession &session)
{
    // An ended session lasts from its start to its end, but never less than zero, should the end
    // lie before the start. One without an end is asked for its elapsed time.
    const Duration duration =
        session.endedAt ? std::max(Duration{0}, *session.endedAt - session.startedAt) : session.elapsedDuration();
    return DateFormatter::format(session.startedAt, AppDateFormatStyle::compact) + u" • "_s
           + FitnessWorkoutUi::durationLabel(duration) + u" • "_s + StringX::persianNumber(session.completedSetCount())
           + u" ست"_s;
}

// The detail line is worked out once, before the body runs, and serves both the stored _detail and
// the label. The two callbacks are moved straight into their buttons.
WorkoutHistoryCard::WorkoutHistoryCard(WorkoutSession session, std::function<void()> onRepeat,
                                       std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent), _detail(detailLine(session))
{
    setObjectName(u"workoutHistoryCard"_s);
    const AppColorScheme &scheme = schemeOf(this);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(fitnessIconTile(u"fitness_center_rounded"_s, scheme.secondary, 40), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *title = appBoldText(session.title, TypeRole::titleSmall);
    title->setMaxLines(1);
    texts->addWidget(title);
    auto *detail = new AppText(_detail, TypeRole::bodySmall);
    detail->setObjectName(u"workoutHistoryDetail"_s);
    detail->setMuted(true);
    detail->setMaxLines(1);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    auto *edit = new AppIconButton(u"edit_rounded"_s, u"ویرایش جلسه"_s, std::move(onEdit));
    edit->setObjectName(u"workoutHistoryEdit"_s);
    _edit = edit;
    row->addWidget(edit, 0, Qt::AlignVCenter);
    _repeat = new AppTextButton(u"تکرار"_s, std::move(onRepeat));
    _repeat->setObjectName(u"workoutHistoryRepeat"_s);
    _repeat->setFullWidth(false);
    row->addWidget(_repeat, 0, Qt::AlignVCenter);
    auto *card = new AppCard(body);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(12);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

} // namespace vevuvi
