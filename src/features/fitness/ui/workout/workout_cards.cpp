/*
 * Builds one editable workout set as a row and turns typing into set values. An edit is filtered,
 * the six values are read back from the texts, and the result goes to onChanged; the row's own
 * _set stays as it was until the owner answers with setSet. That call rewrites only texts whose
 * value changed, then updates completion, tint and locking. Values travel as text both ways, so
 * fieldNumber, readsAs and valuesFromFields must agree on units: kilometres and whole seconds in a
 * field, metres and a duration in the set.
 */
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

using Field = WorkoutSetRow::Field;

// Must equal the number of Field enumerators and the size of _hidden and _fields: loops cast 0 to
// 5 to Field and use the same number as array index.
constexpr int kFieldCount = 6;

// Decides which characters the filter lets through: these three take a decimal mark, the others
// digits only.
bool isRealField(Field field)
{
    return field == Field::weight || field == Field::distance || field == Field::rpe;
}

// The order of the list is the order of the fields in the row. A custom measurement leaves the
// switch and gets reps and seconds.
QList<Field> shownFields(ExerciseMeasurementType type)
{
    switch (type) {
    case ExerciseMeasurementType::weightAndReps:
        return {Field::weight, Field::reps};
    case ExerciseMeasurementType::repsOnly:
        return {Field::reps};
    case ExerciseMeasurementType::duration:
        return {Field::seconds};
    case ExerciseMeasurementType::distanceAndDuration:
        return {Field::distance, Field::seconds};
    case ExerciseMeasurementType::weightAndDuration:
        return {Field::weight, Field::seconds};
    case ExerciseMeasurementType::distance:
        return {Field::distance};
    case ExerciseMeasurementType::custom:
        break;
    }
    return {Field::reps, Field::seconds};
}

// The label above a field, which also fixes the unit its text is read in: a distance is typed in
// km although the set stores metres.
QString unitOf(Field field)
{
    switch (field) {
    case Field::weight:
        return u"kg"_s;
    case Field::reps:
        return u"تکرار"_s;
    case Field::seconds:
        return u"ثانیه"_s;
    case Field::distance:
        return u"km"_s;
    case Field::rpe:
        return u"RPE"_s;
    case Field::rir:
        break;
    }
    return u"RIR"_s;
}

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
        break;
    }
    return u"سفارشی"_s;
}

// Accepts ASCII, Persian and Arabic-Indic digits, so 5, ۵ and ٥ all pass whichever keyboard layout
// is active. QChar::isDigit would also let in digits of other scripts.
bool isAllowedDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || (u >= 0x0660 && u <= 0x0669);
}

// Drops what the field does not take: digits of the three sets, and one kind of decimal mark
// in real fields.
QString filtered(const QString &text, bool real)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isAllowedDigit(c) || (real && (c == u'.' || c == QChar(0x066B) || c == u',')))
            out += c;
    }
    return out;
}
// A plain area that reports a left click.
class TapArea final : public QWidget {
public:
    explicit TapArea(std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    // A release outside the area does nothing, so a press can be called off by dragging away
    // before letting go.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && _onTap) {
            _onTap();
            // Returning without the base call leaves the key event accepted, so a parent does not
            // act on the same key press.
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _onTap;
};

// The rounded tile behind a set row, tinted by `progress` towards the primary colour.
class SetTile final : public QWidget {
public:
    // 0 is the plain tile, 1 the full tint. Writing it does not repaint; the writer has to call
    // update() as well.
    double progress = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColorScheme &scheme = schemeOf(this);
        QColor base = scheme.surfaceContainerLow.value_or(scheme.surface);
        QColor tint = scheme.primary;
        tint.setAlphaF(0.12);
        QColor fill = base;
        // Moves each channel from base towards primary by progress times 0.12, which keeps the
        // fill opaque. With a base of 1.0 and a primary of 0.5, full progress gives about 0.94 and
        // half progress about 0.97.
        fill.setRgbF(base.redF() + (tint.redF() - base.redF()) * progress * tint.alphaF(),
                     base.greenF() + (tint.greenF() - base.greenF()) * progress * tint.alphaF(),
                     base.blueF() + (tint.blueF() - base.blueF()) * progress * tint.alphaF());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// Whether `text` in `field` reads as the set's value there.
bool readsAs(const QString &text, Field field, const WorkoutSet &set)
{
    const QString trimmed = text.trimmed();
    switch (field) {
    case Field::weight:
        return FitnessWorkoutUi::readReal(trimmed) == set.weightKg;
    case Field::reps:
        return FitnessWorkoutUi::readWhole(trimmed) == set.reps;
    case Field::seconds: {
        const auto seconds = FitnessWorkoutUi::readWhole(trimmed);
        // Both sides must be present. A duration with a fraction of a second never matches, since
        // the text holds whole seconds.
        return seconds && set.duration && std::chrono::seconds(*seconds) == *set.duration;
    }
    case Field::distance: {
        const auto km = FitnessWorkoutUi::readReal(trimmed);
        // The tolerance, in metres, absorbs floating-point error from the conversion: "1.5" is
        // compared as 1500 m, and a last-bit difference must not count as a new value.
        return km && set.distanceMeters && std::abs(*km * 1000.0 - *set.distanceMeters) < 1e-6;
    }
    case Field::rpe:
        return FitnessWorkoutUi::readReal(trimmed) == set.rpe;
    case Field::rir:
        break;
    }
    return FitnessWorkoutUi::readWhole(trimmed) == set.rir;
}

// The value of a set's field in ASCII form; the row shows it in Persian digits.
QString fieldNumber(const WorkoutSet &set, WorkoutSetRow::Field field)
{
    using Field = WorkoutSetRow::Field;
    switch (field) {
    case Field::weight:
        return set.weightKg ? FitnessWorkoutUi::compactNumber(*set.weightKg) : QString();
    case Field::reps:
        return set.reps ? QString::number(*set.reps) : QString();
    case Field::seconds:
        // The cast truncates: 90.5 seconds is written as 90.
        return set.duration ? QString::number(std::chrono::duration_cast<std::chrono::seconds>(*set.duration).count())
                            : QString();
    case Field::distance:
        // Metres to kilometres, the reverse of the step in valuesFromFields: 2500 m is formatted
        // as 2.5.
        return set.distanceMeters ? FitnessWorkoutUi::compactNumber(*set.distanceMeters / 1000.0) : QString();
    case Field::rpe:
        return set.rpe ? FitnessWorkoutUi::compactNumber(*set.rpe) : QString();
    case Field::rir:
        break;
    }
    return set.rir ? QString::number(*set.rir) : QString();
}

} // namespace

// ---- WorkoutSetRow ----

QString WorkoutSetRow::fieldTextFor(const WorkoutSet &set, Field field)
{
    return StringX::toPersianNumberText(fieldNumber(set, field));
}

// Creates the controls from the first values; later values come through setSet. The display
// options are read only here, so showing or hiding a field takes a new row.
WorkoutSetRow::WorkoutSetRow(WorkoutSet set, ExerciseMeasurementType type, std::optional<RoutineSetTemplate> target,
                             Display display, Callbacks callbacks, QWidget *parent)
    : QWidget(parent), _set(std::move(set)), _type(type), _callbacks(std::move(callbacks))
{
    setObjectName(u"workoutSetRow"_s);
    if (target)
        _targetText = FitnessWorkoutUi::targetSummary(*target, type);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    if (!_targetText.isEmpty()) {
        AppText *line =
            appBoldText(u"هدف ثبت‌شده در برنامه من: "_s + _targetText, TypeRole::labelSmall);
        line->setObjectName(u"workoutSetTarget"_s);
        line->setContentsMargins(8, 0, 0, 0);
        line->setMuted(true);
        outer->addWidget(line);
    }
    auto *tile = new SetTile;
    _tile = tile;
    // Parented to the row, and the tile is the connection's context, so the lambda is not called
    // once the tile is gone.
    _selection = new AppMotionSelection(_set.completedAt.has_value(), this);
    // Taken over by hand because the connection below reports changes only; without it a set that
    // is already completed would first paint untinted.
    tile->progress = _selection->value();
    connect(_selection, &AppAnimatedDouble::valueChanged, tile, [tile](double value) {
        tile->progress = value;
        tile->update();
    });
    outer->addWidget(tile);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    // orderIndex counts from 0, the label from 1: index 2 shows as ۳.
    AppText *number = appBoldText(StringX::persianNumber(_set.orderIndex + 1), TypeRole::titleSmall);
    number->setAlignment(Qt::AlignCenter);
    number->setFixedWidth(26);
    row->addWidget(number, 0, Qt::AlignVCenter);

    // Filled for all six fields before any control exists. valuesFromFields reads these texts for
    // fields the row does not show; left empty, they would clear those values on the first edit.
    for (int k = 0; k < kFieldCount; ++k)
        _hidden[k] = fieldTextFor(_set, Field(k));
    // Creates the control and enters it in _fields, from which point fieldText reads the control
    // and no longer _hidden. The map has one slot per field, so a field is made at most once.
    const auto makeField = [this](Field f) {
        auto *edit = new AppTextField(fieldTextFor(_set, f));
        edit->setObjectName(u"workoutSetField"_s);
        edit->setLabel(unitOf(f));
        edit->lineEdit()->setAlignment(Qt::AlignCenter);
        edit->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setMinimumWidth(64);
        const bool real = isRealField(f);
        QLineEdit *line = edit->lineEdit();
        // textEdited fires for user edits and not for QLineEdit::setText, so the correction below
        // does not call this handler again.
        connect(line, &QLineEdit::textEdited, this, [this, line, real](const QString &text) {
            const QString kept = filtered(text, real);
            if (kept != text) {
                // setText moves the cursor to the end, so its place is worked out first, shifted
                // left by the number of dropped characters. Typing x after "12" gives cursor 3 and
                // one dropped character, so it returns to 2.
                const int cursor = std::max(0, line->cursorPosition() - int(text.size() - kept.size()));
                line->setText(kept);
                line->setCursorPosition(std::min(cursor, int(kept.size())));
            }
            // Runs after the correction, so the values are read from the filtered text.
            emitValues();
        });
        _fields[int(f)] = edit;
        return edit;
    };

    auto *fields = new QVBoxLayout;
    fields->setSpacing(6);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    for (const Field f : shownFields(type))
        first->addWidget(makeField(f), 1);
    fields->addLayout(first);
    if (display.showAdvancedSetTypes || display.showRpe || display.showRir) {
        auto *secondBox = new QWidget;
        auto *second = new QHBoxLayout(secondBox);
        second->setContentsMargins(0, 0, 0, 0);
        second->setSpacing(8);
        if (display.showAdvancedSetTypes) {
            // The dropdown's callback holds a guarded pointer, so a choice that arrives after the
            // row was deleted is ignored.
            const QPointer<WorkoutSetRow> self(this);
            auto *types = new AppDropdown<WorkoutSetType>(
                {WorkoutSetType::warmUp, WorkoutSetType::working, WorkoutSetType::drop, WorkoutSetType::failure,
                 WorkoutSetType::amrap, WorkoutSetType::custom},
                [](const WorkoutSetType &t) { return setTypeLabel(t); }, _set.type,
                [self](const WorkoutSetType &t) {
                    if (self)
                        self->chooseSetType(t);
                });
            types->setObjectName(u"workoutSetType"_s);
            types->setLabel(u"نوع ست"_s);
            second->addWidget(types, 1);
        }
        if (display.showRpe)
            second->addWidget(makeField(Field::rpe), 1);
        if (display.showRir)
            second->addWidget(makeField(Field::rir), 1);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The box stretches to the full width when there is room; below its minimum width the
        // horizontal bar takes over and the fields are not squeezed further.
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
        scroll->viewport()->setAutoFillBackground(false);
        secondBox->setAutoFillBackground(false);
        scroll->setWidget(secondBox);
        // Measured after the controls were added. The vertical bar is off, so a lower area would
        // cut them without a visible way to scroll.
        scroll->setMinimumHeight(secondBox->sizeHint().height());
        fields->addWidget(scroll);
    }
    row->addLayout(fields, 1);

    // Capturing this is enough here, as the area is a child of the row and is destroyed with it.
    auto *completionArea = new TapArea([this] { toggleCompletion(); });
    completionArea->setObjectName(u"workoutSetCompletion"_s);
    auto *completionLayout = new QHBoxLayout(completionArea);
    completionLayout->setContentsMargins(4, 4, 4, 4);
    _completion = new AppCompletionIndicator(_set.completedAt.has_value());
    // The indicator sits on top of the tap area; letting mouse events through makes a click on it
    // reach the area's handler.
    _completion->setAttribute(Qt::WA_TransparentForMouseEvents);
    completionLayout->addWidget(_completion);
    _completionButton = completionArea;
    row->addWidget(completionArea, 0, Qt::AlignVCenter);

    auto *menuButton = new AppIconButton(u"more_vert_rounded"_s, u"گزینه‌های ست"_s);
    menuButton->setObjectName(u"workoutSetMenu"_s);
    // A fresh menu is built for each tap and deletes itself on closing, so its icon takes the
    // error colour of the theme in force at that moment.
    menuButton->setOnTap([this, menuButton] {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setLayoutDirection(Qt::RightToLeft);
        QAction *remove =
            menu->addAction(AppIcons::icon(u"delete_outline_rounded"_s, schemeOf(this).error, 20), u"حذف ست"_s);
        remove->setData(u"remove"_s);
        const QPointer<WorkoutSetRow> self(this);
        connect(remove, &QAction::triggered, this, [self] {
            if (self)
                self->remove();
        });
        // popup() returns at once, so the choice arrives later through the triggered signal. The
        // menu opens at the button's lower edge.
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    row->addWidget(menuButton, 0, Qt::AlignVCenter);
    // Has to come last: it goes through the finished _fields and writes to _completionButton,
    // which is null until the completion area exists.
    applyEnabled();
}

WorkoutSetRow::~WorkoutSetRow() = default;

AppTextField *WorkoutSetRow::field(Field f) const
{
    return _fields[int(f)];
}

// The one source of text for valuesFromFields: the live control when the field is shown, otherwise
// the text kept in _hidden.
QString WorkoutSetRow::fieldText(Field f) const
{
    return _fields[int(f)] ? _fields[int(f)]->text() : _hidden[int(f)];
}

// A completed set locks its number fields until it is reopened. The completion area is left
// enabled, since it is the way to reopen, and its tooltip doubles as the accessible name for what
// a tap would do next.
void WorkoutSetRow::applyEnabled()
{
    const bool open = !_set.completedAt.has_value();
    for (AppTextField *f : _fields)
        if (f)
            f->setEnabled(open);
    _completionButton->setToolTip(open ? u"تکمیل ست"_s : u"باز کردن ست"_s);
    _completionButton->setAccessibleName(_completionButton->toolTip());
}

void WorkoutSetRow::setSet(WorkoutSet set)
{
    // The old set is copied before _set is overwritten; the loop compares old value with new
    // value, so a field whose value did not change is not touched, whatever its text is.
    const WorkoutSet previous = _set;
    // True only on the step from open to completed, so reopening a set or receiving a completed
    // one again plays no haptic.
    const bool newlyDone = set.completedAt && !previous.completedAt;
    _set = std::move(set);
    // Keeps emitValues silent while texts are written from outside, so they are not reported back
    // as an edit by the user.
    _writing = true;
    for (int k = 0; k < kFieldCount; ++k) {
        const QString before = fieldTextFor(previous, Field(k));
        const QString after = fieldTextFor(_set, Field(k));
        if (before == after)
            continue;
        if (AppTextField *f = _fields[k]) {
            // A text that reads as the new value stays as typed (other digits, a trailing zero);
            // a value cleared empties the field.
            if (!after.isEmpty() && readsAs(f->text(), Field(k), _set))
                continue;
            if (f->text() != after) {
                f->setText(after);
                f->lineEdit()->setCursorPosition(int(after.size()));
            }
        } else {
            // Hidden texts have to follow the set as well, or the next edit of a shown field would
            // send the old value back.
            _hidden[k] = after;
        }
    }
    _writing = false;
    _completion->setCompleted(_set.completedAt.has_value());
    _selection->setSelected(_set.completedAt.has_value());
    applyEnabled();
    if (newlyDone)
        AppHaptics::play(AppHapticKind::success);
}

// Reads all six texts, shown or hidden. A text that is empty or does not read as a number clears
// its value, so the result always states the whole set and not just the field that was edited.
WorkoutSet WorkoutSetRow::valuesFromFields() const
{
    WorkoutSetPatch patch;
    const auto real = [this](Field f) { return FitnessWorkoutUi::readReal(fieldText(f).trimmed()); };
    const auto whole = [this](Field f) { return FitnessWorkoutUi::readWhole(fieldText(f).trimmed()); };
    if (const auto w = real(Field::weight))
        patch.weightKg = *w;
    else
        patch.clearWeight = true;
    if (const auto r = whole(Field::reps))
        patch.reps = *r;
    else
        patch.clearReps = true;
    if (const auto s = whole(Field::seconds))
        patch.duration = std::chrono::seconds(*s);
    else
        patch.clearDuration = true;
    if (const auto d = real(Field::distance))
        patch.distanceMeters = *d * 1000.0;
    else
        patch.clearDistance = true;
    const auto rpe = real(Field::rpe);
    // Both ends count: 0 and 10 are kept, while 11 is treated like an empty field and clears the
    // RPE.
    if (rpe && *rpe >= 0 && *rpe <= 10)
        patch.rpe = *rpe;
    else
        patch.clearRpe = true;
    if (const auto r = whole(Field::rir))
        patch.rir = *r;
    else
        patch.clearRir = true;
    // The copy validates; values it refuses are reported as cleared rather than thrown.
    WorkoutSet out = _set;
    out.weightKg = patch.clearWeight ? std::nullopt : patch.weightKg;
    out.reps = patch.clearReps ? std::nullopt : patch.reps;
    out.duration = patch.clearDuration ? std::nullopt : patch.duration;
    out.distanceMeters = patch.clearDistance ? std::nullopt : patch.distanceMeters;
    out.rpe = patch.clearRpe ? std::nullopt : patch.rpe;
    out.rir = patch.clearRir ? std::nullopt : patch.rir;
    return out;
}

// Reports the values without storing them in _set; the owner is expected to pass the accepted set
// back through setSet.
void WorkoutSetRow::emitValues()
{
    if (_writing || !_callbacks.onChanged)
        return;
    _callbacks.onChanged(valuesFromFields());
}

void WorkoutSetRow::chooseSetType(WorkoutSetType type)
{
    if (!_callbacks.onChanged)
        return;
    // Built from _set and not from the field texts, so it relies on earlier edits having come back
    // through setSet.
    WorkoutSet changed = _set;
    changed.type = type;
    _callbacks.onChanged(changed);
}

// Only forwards the request. The indicator, tint and locking change when setSet brings a set with
// a different completedAt.
void WorkoutSetRow::toggleCompletion()
{
    if (_callbacks.onToggleCompletion)
        _callbacks.onToggleCompletion();
}

// The row does not remove itself; that is left to the owner. The callback comes last, so nothing
// of the row is used after it returns.
void WorkoutSetRow::remove()
{
    if (_callbacks.onRemove)
        _callbacks.onRemove();
}

} // namespace vevuvi
