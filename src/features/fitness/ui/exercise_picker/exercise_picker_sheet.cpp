/*
 * Builds two modal surfaces for choosing an exercise: a searchable list of existing ones and a
 * form that describes a new one. Each show function wraps its view in a bottom sheet container,
 * and the view closes the enclosing OverlaySurface with a std::any of the type that function
 * awaits. In the picker, setSearch recomputes the listed rows, the row factory reads them by
 * index, and a tap runs through pick to finish. The form opens alone or from the picker, where
 * createCustom awaits it and passes its result to the same finish. Callbacks hold their view
 * through a QPointer, since they may run after it is gone.
 */
#include "features/fitness/ui/exercise_picker/exercise_picker_sheet.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/dialogs/adaptive_quick_surface.h"
#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/icons/app_icons.h"
#include "core/design_system/inputs/app_dropdown.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/layout/app_breakpoints.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/design_system/theme/app_theme.h"
#include "core/design_system/theme/theme_colors.h"
#include "core/design_system/typography/app_text.h"
#include "core/design_system/typography/app_text_builders.h"
#include "core/shared/spawn.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using M = ExerciseMeasurementType;
using C = ExerciseCategory;
using E = ExerciseEquipment;

// The order handed to the dropdown. M::custom has a label further down but is left out here, so
// the form does not offer it.
const std::vector<M> measurementChoices{M::weightAndReps,       M::repsOnly,          M::duration,
                                        M::distanceAndDuration, M::weightAndDuration, M::distance};
const std::vector<C> categoryChoices{C::strength, C::cardio,       C::mobility, C::flexibility,
                                     C::balance,  C::conditioning, C::other};
// E::other is the one choice that brings up the equipment name field.
const std::vector<E> equipmentChoices{E::none,       E::barbell,        E::dumbbell,   E::machine,       E::cable,
                                      E::kettlebell, E::resistanceBand, E::bodyweight, E::cardioMachine, E::other};

// The round avatar of a listed exercise.
class ExerciseAvatar final : public QWidget {
public:
    explicit ExerciseAvatar(bool cardio) : _cardio(cardio) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme &scheme = schemeOf(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(primaryContainerColor(this));
        painter.drawEllipse(rect());
        // The icon is centred in the fixed size: 10 + 20 + 10 = 40.
        AppIcons::paint(painter, QRectF(10, 10, 20, 20),
                        _cardio ? u"directions_run_rounded"_s : u"fitness_center_rounded"_s, scheme.onPrimaryContainer);
    }

private:
    bool _cardio;
};

// One card of the list. Name and detail line are each held to one line, so a long name is cut
// short and does not make its row taller than the others.
QWidget *exerciseRow(const Exercise &exercise, std::function<void()> onTap, QWidget *parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new ExerciseAvatar(exercise.category == C::cardio), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *name = appBoldText(exercise.name, TypeRole::titleSmall);
    name->setMaxLines(1);
    texts->addWidget(name);
    auto *line = new AppText(exerciseMeasurementLabel(exercise.measurementType) + u" • "_s
                                 + exerciseCategoryLabel(exercise.category),
                             TypeRole::bodySmall);
    line->setMuted(true);
    line->setMaxLines(1);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    if (exercise.isCustom) {
        auto *own = new AppIconView(u"person_rounded"_s, 18);
        own->setColor(schemeOf(body).onSurfaceVariant);
        own->setToolTip(u"حرکت خودت"_s);
        row->addWidget(own, 0, Qt::AlignVCenter);
    }
    auto *card = new AppCard(body, parent);
    card->setObjectName(u"exercisePickerRow"_s);
    card->setVariant(AppCardVariant::outlined);
    card->setPadding(QMargins(12, 10, 12, 10));
    card->setOnTap(std::move(onTap));
    card->setAccessibleName(exercise.name);
    return card;
}

} // namespace

// Without a default case, a compiler that warns about unhandled enumerators points here when a
// type is added. The empty return covers values outside the enumeration.
QString exerciseMeasurementLabel(ExerciseMeasurementType type)
{
    switch (type) {
    case M::weightAndReps:
        return u"وزنه + تکرار"_s;
    case M::repsOnly:
        return u"تکرار"_s;
    case M::duration:
        return u"زمان"_s;
    case M::distanceAndDuration:
        return u"مسافت + زمان"_s;
    case M::weightAndDuration:
        return u"وزنه + زمان"_s;
    case M::distance:
        return u"مسافت"_s;
    case M::custom:
        return u"سفارشی"_s;
    }
    return {};
}

// These texts are part of the search as well: pickableExercises matches against them, so rewording
// a label changes which searches find its exercises.
QString exerciseCategoryLabel(ExerciseCategory category)
{
    switch (category) {
    case C::strength:
        return u"قدرتی"_s;
    case C::cardio:
        return u"هوازی"_s;
    case C::mobility:
        return u"موبیلیتی"_s;
    case C::flexibility:
        return u"کششی"_s;
    case C::balance:
        return u"تعادل"_s;
    case C::conditioning:
        return u"آمادگی جسمانی"_s;
    case C::other:
        return u"سایر"_s;
    }
    return {};
}

// Used for the form's dropdown; the picker's search does not look at equipment.
QString exerciseEquipmentLabel(ExerciseEquipment equipment)
{
    switch (equipment) {
    case E::none:
        return u"بدون وسیله"_s;
    case E::barbell:
        return u"هالتر"_s;
    case E::dumbbell:
        return u"دمبل"_s;
    case E::machine:
        return u"دستگاه"_s;
    case E::cable:
        return u"سیم‌کش"_s;
    case E::kettlebell:
        return u"کتل‌بل"_s;
    case E::resistanceBand:
        return u"کش"_s;
    case E::bodyweight:
        return u"وزن بدن"_s;
    case E::cardioMachine:
        return u"دستگاه هوازی"_s;
    case E::other:
        return u"سایر"_s;
    }
    return {};
}

// Filters into a new list and sorts that, so the caller's list keeps its order. With "Squat"
// (strength) and "Run" (cardio), the search " RU " becomes "ru" and keeps Run alone, while "قدرتی"
// keeps Squat through its category label.
QList<Exercise> pickableExercises(const QList<Exercise> &exercises, const QString &search)
{
    const QString q = search.trimmed().toLower();
    QList<Exercise> out;
    for (const Exercise &e : exercises) {
        // Tested before the text, so no search brings an archived exercise back.
        if (e.archivedAt)
            continue;
        if (q.isEmpty() || e.name.toLower().contains(q) || exerciseCategoryLabel(e.category).toLower().contains(q))
            out << e;
    }
    // Plain code-unit order.
    std::stable_sort(out.begin(), out.end(), [](const Exercise &a, const Exercise &b) {
        // Code units are not alphabetical order: "Zercher" comes before "apple", and پ (U+067E)
        // after و (U+0648). Exercises of the same name keep their incoming order, because the sort
        // is stable.
        return QStringView(a.name).compare(QStringView(b.name), Qt::CaseSensitive) < 0;
    });
    return out;
}

// _search, _custom and _list get their values only in this body, so the blank search that fills
// the list has to come last. From then on _listed and the list's row count agree.
ExercisePickerView::ExercisePickerView(QList<Exercise> exercises, QWidget *parent)
    : QWidget(parent), _exercises(std::move(exercises))
{
    setObjectName(u"exercisePickerView"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText *line =
        appWrappedText(u"حرکتی را که خودت می‌خواهی انجام بدهی انتخاب کن."_s,
                       TypeRole::bodySmall);
    line->setMuted(true);
    texts->addWidget(line);
    head->addLayout(texts, 1);
    const QPointer<ExercisePickerView> self(this);
    auto *close = new AppIconButton(u"close_rounded"_s, u"بستن"_s, [self] {
        // Dismisses without a value, where finish closes with one.
        if (self)
            if (OverlaySurface *surface = OverlaySurface::of(self))
                surface->dismiss();
    });
    close->setObjectName(u"exercisePickerClose"_s);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    _search = new AppTextField;
    _search->setObjectName(u"exercisePickerSearch"_s);
    _search->setHint(u"جست‌وجوی حرکت"_s);
    _search->setPrefixIcon(u"search_rounded"_s);
    _search->setShowClearButton(true);
    _search->setOnChanged([self](const QString &text) {
        if (self)
            self->setSearch(text);
    });
    column->addWidget(_search);

    _custom = new AppButton(AppButtonVariant::secondary, u"حرکت سفارشی جدید"_s, [self] {
        if (self)
            spawnReported(self->createCustom());
    });
    _custom->setObjectName(u"exercisePickerCustom"_s);
    _custom->setIconName(u"add_rounded"_s);
    _custom->setFullWidth(true);
    column->addWidget(_custom);

    _list = new LazyRowColumn;
    _list->setObjectName(u"exercisePickerList"_s);
    _list->setSpacing(8);
    _list->setEstimatedRowHeight(64);
    _list->setRowFactory([self](int row, QWidget *parent) -> QWidget * {
        // A row can be asked for after the list has shrunk, and the factory has to return a widget
        // in any case, so a blank one stands in.
        if (!self || row >= self->_listed.size())
            return new QWidget(parent);
        // The tap keeps the row number, not the exercise, and looks it up in _listed when it
        // happens. Rows therefore have to be reset whenever _listed changes.
        return exerciseRow(
            self->_listed[row],
            [self, row] {
                if (self)
                    self->pick(row);
            },
            parent);
    });
    column->addWidget(_list);
    column->addStretch(1);
    setSearch({});
}

// Filters the full _exercises each time, not the previous matches, so shortening the text brings
// entries back.
void ExercisePickerView::setSearch(const QString &text)
{
    // _listed has to change before resetRows, because the row factory reads it.
    _listed = pickableExercises(_exercises, text);
    _list->resetRows(int(_listed.size()));
    // With no match only the list goes; the search field and the custom button stay, so the user
    // can change the text or describe a new exercise.
    _list->setVisible(!_listed.isEmpty());
}

// Ignores a row outside the listed ones, negative numbers included. Only the exercise's id goes
// into the result.
void ExercisePickerView::pick(int row)
{
    if (row >= 0 && row < _listed.size())
        finish(ExistingExercisePicked{_listed[row].id});
}

// The common end of both kinds of choice. The result is stored first, so result() answers even
// where no OverlaySurface encloses the view.
void ExercisePickerView::finish(ExercisePickerResult result)
{
    _result = result;
    // The std::any has to hold the whole variant, the type showExercisePickerSheet names. A bare
    // ExistingExercisePicked would be another type to std::any_cast.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(result));
}

// Opens the form from the picker and waits for it. The picker may be destroyed meanwhile, so the
// code after the wait goes through self and not this. A dismissed form leaves the picker open with
// its search as it was.
QCoro::Task<void> ExercisePickerView::createCustom()
{
    const QPointer<ExercisePickerView> self(this);
    QCoro::Task<std::optional<NewExercisePicked>> shown = showCustomExerciseEditor(this);
    const std::optional<NewExercisePicked> made = co_await std::move(shown);
    if (made && self)
        self->finish(*made);
}

// The dropdowns start from the member defaults: weight and reps, strength, no equipment. The
// equipment name field therefore starts hidden.
CustomExerciseEditor::CustomExerciseEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"customExerciseEditor"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 8);
    column->setSpacing(12);
    AppText *line = appWrappedText(
        u"فقط نحوه ثبت حرکت را مشخص کن؛ تارنل برنامه یا شدت تمرین پیشنهاد نمی‌دهد."_s,
        TypeRole::bodySmall);
    line->setMuted(true);
    column->addWidget(line);
    _name = new AppTextField;
    _name->setObjectName(u"customExerciseName"_s);
    _name->setLabel(u"نام حرکت"_s);
    // The length limit rests with the field; submit only trims and tests for a blank name.
    _name->setMaxLength(100);
    column->addWidget(_name);
    const QPointer<CustomExerciseEditor> self(this);
    auto *type = new AppDropdown<M>(
        measurementChoices, [](const M &m) { return exerciseMeasurementLabel(m); }, _type,
        [self](const M &m) {
            if (self)
                self->_type = m;
        });
    type->setLabel(u"نحوه ثبت"_s);
    column->addWidget(type);
    auto *category = new AppDropdown<C>(
        categoryChoices, [](const C &c) { return exerciseCategoryLabel(c); }, _category,
        [self](const C &c) {
            if (self)
                self->_category = c;
        });
    category->setLabel(u"دسته"_s);
    column->addWidget(category);
    auto *equipment = new AppDropdown<E>(
        equipmentChoices, [](const E &e) { return exerciseEquipmentLabel(e); }, _equipment,
        [self](const E &e) {
            // Type and category are simply stored, but equipment goes through setEquipment,
            // because the choice also shows or hides its name field.
            if (self)
                self->setEquipment(e);
        });
    equipment->setLabel(u"وسیله"_s);
    // setEquipment casts this pointer back to AppDropdown<E>, so it must keep pointing to a
    // dropdown of that type.
    _equipmentDropdown = equipment;
    column->addWidget(equipment);
    _equipmentName = new AppTextField;
    _equipmentName->setObjectName(u"customExerciseEquipmentName"_s);
    _equipmentName->setLabel(u"نام وسیله"_s);
    _equipmentName->setMaxLength(100);
    _equipmentName->setVisible(false);
    column->addWidget(_equipmentName);
    _submit = new PrimaryButton(u"ساخت و افزودن"_s, [self] {
        if (self)
            self->submit();
    });
    _submit->setObjectName(u"customExerciseSubmit"_s);
    _submit->setIconName(u"add_rounded"_s);
    _submit->setFullWidth(true);
    column->addWidget(_submit);
    // Submitting the name moves the focus to the equipment dropdown; it does not submit the form.
    _name->setOnSubmitted([self](const QString &) {
        if (self)
            self->_equipmentDropdown->setFocus();
    });
    // The form is still being built and stands in no window yet, so the focus is set on a later
    // turn of the event loop. With _name as context object, the timer does nothing if the field is
    // destroyed first.
    QTimer::singleShot(0, _name, [name = QPointer<AppTextField>(_name)] {
        if (name && name->editor())
            name->editor()->setFocus();
    });
}

// Keeps the stored value, the dropdown and the name field's visibility in step, whether the change
// comes from the user or from code. Text typed for "other" survives a change of mind, as the field
// is hidden and not cleared.
void CustomExerciseEditor::setEquipment(ExerciseEquipment equipment)
{
    _equipment = equipment;
    static_cast<AppDropdown<E> *>(_equipmentDropdown)->setValue(equipment);
    _equipmentName->setVisible(equipment == E::other);
}

// Returns the exercise as well as closing the surface with it, so a direct caller gets the value
// even where no surface exists. A name of blanks gives nullopt, shows a message and leaves the
// form open.
std::optional<NewExercisePicked> CustomExerciseEditor::submit()
{
    const QString name = _name->text().trimmed();
    if (name.isEmpty()) {
        AppFeedback::dismiss();
        SnackBarRequest request;
        request.text = u"نام حرکت را وارد کن."_s;
        request.duration = 4000ms;
        AppFeedbackMessenger::of(this).showSnackBar(request);
        return std::nullopt;
    }
    // The label stays unset unless the equipment is "other". With "other" it is set even when the
    // field is empty, so an empty text and a missing one differ.
    NewExercisePicked picked{name, _type, _category, _equipment, std::nullopt};
    if (_equipment == E::other)
        picked.customEquipmentLabel = _equipmentName->text().trimmed();
    // The bare struct goes into the std::any here, not the variant, to match the type
    // showCustomExerciseEditor awaits.
    if (OverlaySurface *surface = OverlaySurface::of(this))
        surface->close(std::any(picked));
    return picked;
}

QCoro::Task<std::optional<ExercisePickerResult>> showExercisePickerSheet(QWidget *context, QList<Exercise> exercises)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 640;
    options.maxHeight = 760;
    options.barrierLabel = u"بستن افزودن حرکت"_s;
    // Read now and captured as a value, so the builder does not need context when it runs.
    const bool handle = !AppBreakpoints::isDesktop(context);
    // The builder owns the exercises and copies them into the view, so it does not depend on the
    // caller's list and can run more than once.
    std::function<QWidget *()> builder = [exercises = std::move(exercises), handle] {
        return new BottomSheetContainer(new ExercisePickerView(exercises), u"افزودن حرکت"_s, handle, 0.86);
    };
    QCoro::Task<std::optional<ExercisePickerResult>> shown =
        showAdaptiveQuickSurface<ExercisePickerResult>(context, std::move(builder), options);
    co_return co_await std::move(shown);
}

// Serves the picker's createCustom as well as callers that want only the form, which is why the
// result is the plain struct.
QCoro::Task<std::optional<NewExercisePicked>> showCustomExerciseEditor(QWidget *context)
{
    AdaptiveQuickSurfaceOptions options;
    options.maxWidth = 560;
    options.maxHeight = 700;
    options.barrierLabel = u"بستن حرکت سفارشی"_s;
    const bool handle = !AppBreakpoints::isDesktop(context);
    std::function<QWidget *()> builder = [handle] {
        return new BottomSheetContainer(new CustomExerciseEditor, u"حرکت سفارشی"_s, handle, 0.92);
    };
    QCoro::Task<std::optional<NewExercisePicked>> shown =
        showAdaptiveQuickSurface<NewExercisePicked>(context, std::move(builder), options);
    co_return co_await std::move(shown);
}

} // namespace vevuvi
