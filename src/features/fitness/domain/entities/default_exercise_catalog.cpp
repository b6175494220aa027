/*
 * Holds the built-in exercises as one constant table that is handed out by reference.
 */
#include "features/fitness/domain/entities/default_exercise_catalog.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QList<DefaultExerciseSpec> &DefaultExerciseCatalog::exercises() const
{
    using M = ExerciseMeasurementType;
    using C = ExerciseCategory;
    using G = MuscleGroup;
    using E = ExerciseEquipment;
    // Built on the first call and shared by all later ones; C++ makes that initialization
    // thread-safe. The values fill DefaultExerciseSpec by position, so its field order and these
    // rows must change together. The rows' order is the order callers see, so inserting in the
    // middle shifts what follows. Rows with std::nullopt name no primary muscle group, and readers
    // must handle that. A row with E::other carries no equipment label, because the spec has no
    // field for one; an Exercise made from it needs a label from elsewhere to pass
    // Exercise::validated().
    static const QList<DefaultExerciseSpec> catalog{
        {u"پرس سینه هالتر"_s, M::weightAndReps, C::strength, G::chest, E::barbell},
        {u"پرس سینه دمبل"_s, M::weightAndReps, C::strength, G::chest, E::dumbbell},
        {u"اسکوات هالتر"_s, M::weightAndReps, C::strength, G::quadriceps, E::barbell},
        {u"ددلیفت"_s, M::weightAndReps, C::strength, G::fullBody, E::barbell},
        {u"پرس سرشانه دمبل"_s, M::weightAndReps, C::strength, G::shoulders, E::dumbbell},
        {u"لت سیم‌کش"_s, M::weightAndReps, C::strength, G::back, E::cable},
        {u"قایقی سیم‌کش"_s, M::weightAndReps, C::strength, G::back, E::cable},
        {u"جلو بازو دمبل"_s, M::weightAndReps, C::strength, G::biceps, E::dumbbell},
        {u"پشت بازو سیم‌کش"_s, M::weightAndReps, C::strength, G::triceps, E::cable},
        {u"لانج دمبل"_s, M::weightAndReps, C::strength, G::quadriceps, E::dumbbell},
        {u"پرس پا"_s, M::weightAndReps, C::strength, G::quadriceps, E::machine},
        {u"جلو پا دستگاه"_s, M::weightAndReps, C::strength, G::quadriceps, E::machine},
        {u"پشت پا دستگاه"_s, M::weightAndReps, C::strength, G::hamstrings, E::machine},
        {u"ساق پا ایستاده"_s, M::weightAndReps, C::strength, G::calves, E::machine},
        {u"شنا سوئدی"_s, M::repsOnly, C::strength, G::chest, E::bodyweight},
        {u"بارفیکس"_s, M::repsOnly, C::strength, G::back, E::bodyweight},
        {u"دیپ"_s, M::repsOnly, C::strength, G::triceps, E::bodyweight},
        {u"پلانک"_s, M::duration, C::conditioning, G::core, E::bodyweight},
        {u"کرانچ"_s, M::repsOnly, C::strength, G::core, E::bodyweight},
        {u"تردمیل"_s, M::distanceAndDuration, C::cardio, std::nullopt, E::cardioMachine},
        {u"دوچرخه ثابت"_s, M::duration, C::cardio, std::nullopt, E::cardioMachine},
        {u"روئینگ دستگاه"_s, M::distanceAndDuration, C::cardio, std::nullopt, E::cardioMachine},
        {u"طناب"_s, M::duration, C::conditioning, std::nullopt, E::other},
        {u"کشش"_s, M::duration, C::flexibility, std::nullopt, E::none},
    };
    // The reference stays valid until static objects are destroyed at program exit, independent of
    // the catalog object it was asked from.
    return catalog;
}

} // namespace vevuvi
