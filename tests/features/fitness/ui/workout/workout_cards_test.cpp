// The set row's reading of typed values and its rewrite rule, the exercise card's menu and
// previous line, the rest card's share and the summary's tiles.
#include "../motion_policy_scope.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_animated_double.h"
#include "core/design_system/motion/app_motion_controller.h"
#include "core/design_system/motion/app_motion_curves.h"
#include "core/design_system/states/app_linear_progress.h"
#include "features/fitness/ui/workout/fitness_workout_page.h"
#include "features/fitness/ui/workout/workout_cards.h"
#include "workout_page_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using Field = WorkoutSetRow::Field;

// A row of one set that records what it reports.
struct SetRowProbe {
    // A set without an id gets "set-1" before the row is built, while a test that brings its own
    // id keeps it.
    explicit SetRowProbe(WorkoutSet set = {}, ExerciseMeasurementType type = ExerciseMeasurementType::weightAndReps,
                         WorkoutSetRow::Display display = {})
    {
        if (set.id.isEmpty())
            set.id = u"set-1"_s;
        // The lambdas hold this probe's address, so a probe must stay where it was built for as
        // long as its row lives. Moving one would leave the row reporting into the old object.
        row = std::make_unique<WorkoutSetRow>(set, type, std::nullopt, display,
                                              WorkoutSetRow::Callbacks{[this](WorkoutSet s) { reported.append(s); },
                                                                       [this] { ++toggles; }, [this] { ++removes; }});
    }
    // Goes through the field's line edit one character at a time, so the row filters and reads as
    // it does under a keyboard. The text is added to what the field holds, and the field must
    // exist for the row's measurement type.
    void type(Field field, const QString &text) { testing::typeWorkoutText(row->field(field)->lineEdit(), text); }
    std::unique_ptr<WorkoutSetRow> row;
    // Typing can report half-finished numbers on the way, so tests look at the last entry for the
    // final reading.
    QList<WorkoutSet> reported;
    int toggles = 0;
    int removes = 0;
};

// Two outcomes are kept apart here. A character the field does not take never enters it, so "6a0-"
// leaves "60", while "1.2.3" stays visible but reads as no value. Persian and Arabic digits read
// like Latin ones, with "٫", a comma or a point as the decimal mark.
TEST(WorkoutSetRowTyping, ReadsEachDigitSetAndDropsWhatAFieldDoesNotTake)
{
    // `shown` is the text left after the field's filtering and `value` is what the row must report
    // for it. "5." already counts as 5, so a number still being typed has a value.
    const struct {
        Field field;
        QString typed;
        QString shown;
        std::optional<double> value;
    } cases[] = {
        {Field::weight, u"60.5"_s, u"60.5"_s, 60.5},
        {Field::weight, u"۶۲٫۵"_s, u"۶۲٫۵"_s, 62.5},
        {Field::weight, u"٤٠,٥"_s, u"٤٠,٥"_s, 40.5},
        {Field::weight, u"1.2.3"_s, u"1.2.3"_s, std::nullopt},
        {Field::weight, u"6a0-"_s, u"60"_s, 60},
        {Field::weight, u"5."_s, u"5."_s, 5},
        {Field::reps, u"۱۲"_s, u"۱۲"_s, 12},
        {Field::reps, u"1.5"_s, u"15"_s, 15}, // a whole-number field takes no point
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        SetRowProbe probe;
        probe.type(c.field, c.typed);
        EXPECT_EQ(probe.row->fieldText(c.field), c.shown);
        // Stops the test here when nothing was reported, because last() needs a list that is not
        // empty.
        ASSERT_FALSE(probe.reported.isEmpty());
        const WorkoutSet &last = probe.reported.last();
        // Weight is compared as a double and reps as an int. The typed "1.5" loses its point in
        // the reps field, so 15 is expected and not 1.
        if (c.field == Field::weight)
            EXPECT_EQ(last.weightKg, c.value);
        else
            EXPECT_EQ(last.reps, c.value ? std::optional<int>(int(*c.value)) : std::nullopt);
    }
}

// The upper limit is inclusive: 10 is kept, while 10.5 and 11 become no value and are not pulled
// down to 10. Zero is a real value, distinct from an empty field.
TEST(WorkoutSetRowTyping, RpeAboveTenIsNoValue)
{
    const struct {
        QString typed;
        std::optional<double> rpe;
    } cases[] = {{u"10"_s, 10.0}, {u"10.5"_s, std::nullopt}, {u"11"_s, std::nullopt}, {u"0"_s, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The display option asks the row for its RPE field, which type() then needs.
        SetRowProbe probe({}, ExerciseMeasurementType::weightAndReps, {.showRpe = true});
        probe.type(Field::rpe, c.typed);
        ASSERT_FALSE(probe.reported.isEmpty());
        // Typing "11" passes through "1", which is in range, so the last report has to take that
        // earlier value back.
        EXPECT_EQ(probe.reported.last().rpe, c.rpe);
    }
}

// Editing one field must not wipe values that the row has no field for. A repsOnly row reports
// weight 40 and distance 1500 just as it received them.
TEST(WorkoutSetRowTyping, ValuesWithoutAFieldPassThroughUnchanged)
{
    WorkoutSet set;
    set.id = u"s"_s;
    set.weightKg = 40;
    set.distanceMeters = 1500;
    SetRowProbe probe(set, ExerciseMeasurementType::repsOnly);
    // field() answers null for a field the measurement type leaves out, so callers that are not
    // sure of the type have to check it.
    EXPECT_EQ(probe.row->field(Field::weight), nullptr);
    probe.type(Field::reps, u"8"_s);
    ASSERT_FALSE(probe.reported.isEmpty());
    EXPECT_EQ(probe.reported.last().weightKg, 40.0);
    EXPECT_EQ(probe.reported.last().distanceMeters, 1500.0);
    EXPECT_EQ(probe.reported.last().reps, 8);
}

// Handing a set to the row leaves a text alone when it already reads as the incoming value. It
// replaces a text that reads as something else and empties one that reads as nothing.
TEST(WorkoutSetRowTyping, NewValuesRewriteOnlyFieldsWhoseValueChangedAndReadsOtherwise)
{
    SetRowProbe probe;
    probe.type(Field::weight, u"60.50"_s);
    // The row's own report is handed back to it, as happens when the owner of the set accepts an
    // edit. Reformatting at that moment would change "60.50" while the user is still typing.
    WorkoutSet back = probe.reported.last();
    ASSERT_EQ(back.weightKg, 60.5);
    probe.row->setSet(back);
    EXPECT_EQ(probe.row->fieldText(Field::weight), u"60.50"_s); // as typed

    // "1.2.3" reads as nothing: the machine clears the weight and the field empties.
    QLineEdit *edit = probe.row->field(Field::weight)->lineEdit();
    edit->clear();
    probe.type(Field::weight, u"1.2.3"_s);
    WorkoutSet cleared = probe.reported.last();
    ASSERT_FALSE(cleared.weightKg.has_value());
    probe.row->setSet(cleared);
    EXPECT_EQ(probe.row->fieldText(Field::weight), QString());

    // A value from elsewhere (the previous values applied) is written in its compact form.
    WorkoutSet applied = cleared;
    // 62.0 is written without a decimal part, and the reps field, empty until now, is filled by
    // the same call.
    applied.weightKg = 62.0;
    applied.reps = 5;
    // Counted after the last typing, so a higher count could only come from setSet(). A row that
    // reported its own writes could go back and forth with its owner without end.
    const int before = int(probe.reported.size());
    probe.row->setSet(applied);
    EXPECT_EQ(probe.row->fieldText(Field::weight), u"۶۲"_s);
    EXPECT_EQ(probe.row->fieldText(Field::reps), u"۵"_s);
    EXPECT_EQ(probe.reported.size(), before); // writing reports nothing back
}

// A set's fields open in Persian digits with "٫", and the row reads them back as the set's values.
TEST(WorkoutSetRowTyping, OpenedFieldsShowPersianDigitsAndReadBackTheSet)
{
    WorkoutSet set;
    set.id = u"s"_s;
    set.weightKg = 62.5;
    set.reps = 8;
    set.duration = 45s;
    // The set holds metres and the field shows kilometres: 1250 appears as "۱٫۲۵" and must read
    // back as 1250.
    set.distanceMeters = 1250;
    set.rpe = 7.5;
    set.rir = 2;
    // The measurement type decides which fields the row has, so distance and seconds are looked up
    // in a distanceAndDuration row and the others in a weightAndReps row.
    const struct {
        ExerciseMeasurementType type;
        Field field;
        QString shown;
    } cases[] = {
        {ExerciseMeasurementType::weightAndReps, Field::weight, u"۶۲٫۵"_s},
        {ExerciseMeasurementType::weightAndReps, Field::reps, u"۸"_s},
        {ExerciseMeasurementType::weightAndReps, Field::rpe, u"۷٫۵"_s},
        {ExerciseMeasurementType::weightAndReps, Field::rir, u"۲"_s},
        {ExerciseMeasurementType::distanceAndDuration, Field::distance, u"۱٫۲۵"_s},
        {ExerciseMeasurementType::distanceAndDuration, Field::seconds, u"۴۵"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.field));
        SetRowProbe probe(set, c.type, {.showRpe = true, .showRir = true});
        ASSERT_NE(probe.row->field(c.field), nullptr);
        EXPECT_EQ(probe.row->fieldText(c.field), c.shown);
        // Nothing was typed, so this reads the texts the row wrote itself. All six values are
        // compared in each case, although a row has no field for some of them: a weightAndReps row
        // must still return the 1250 metres and the 45 seconds.
        const WorkoutSet read = probe.row->valuesFromFields();
        EXPECT_EQ(read.weightKg, set.weightKg);
        EXPECT_EQ(read.reps, set.reps);
        EXPECT_EQ(read.duration, set.duration);
        EXPECT_EQ(read.distanceMeters, set.distanceMeters);
        EXPECT_EQ(read.rpe, set.rpe);
        EXPECT_EQ(read.rir, set.rir);
    }
}

// completedAt alone drives the lock: setting it disables the fields and clearing it enables them
// again.
TEST(WorkoutSetRowTyping, ACompletedSetLocksItsFieldsAndReopeningKeepsTheirTexts)
{
    SetRowProbe probe;
    probe.type(Field::weight, u"50"_s);
    // Taken from the report so that it carries the typed weight of 50. A set without that weight
    // would empty the field on setSet().
    WorkoutSet done = probe.reported.last();
    done.completedAt = DateTime::local(2025, 6, 15, 19);
    probe.row->setSet(done);
    EXPECT_FALSE(probe.row->field(Field::weight)->isEnabled());
    // The tooltip names what a press would do next, so a completed set offers reopening and an
    // open one offers completion.
    EXPECT_EQ(probe.row->completionButton()->toolTip(), u"باز کردن ست"_s);
    WorkoutSet open = done;
    open.completedAt.reset();
    probe.row->setSet(open);
    EXPECT_TRUE(probe.row->field(Field::weight)->isEnabled());
    // The text keeps the Latin digits that were typed. The value is still 50, so it is not
    // rewritten as "۵۰".
    EXPECT_EQ(probe.row->fieldText(Field::weight), u"50"_s);
    EXPECT_EQ(probe.row->completionButton()->toolTip(), u"تکمیل ست"_s);
}

// Builds the same ids and values on each call: "set-0" with 40 kg, "set-1" with 41 kg and so on,
// with 10 reps each. A later call with a higher count therefore repeats the earlier sets and adds
// new ones after them. The three flags are taken as given and are not checked against each other.
WorkoutExerciseCard::Inputs cardInputs(int sets, bool up, bool down, bool superset)
{
    WorkoutExerciseCard::Inputs inputs;
    inputs.exercise.id = u"we-1"_s;
    inputs.exercise.exerciseNameSnapshot = u"پرس سینه"_s;
    for (int k = 0; k < sets; ++k) {
        WorkoutSet set;
        set.id = u"set-"_s + QString::number(k);
        set.orderIndex = k;
        set.weightKg = 40 + k;
        set.reps = 10;
        inputs.exercise.sets.append(set);
    }
    inputs.canMoveUp = up;
    inputs.canMoveDown = down;
    inputs.supersetWithNext = superset;
    return inputs;
}

// The superset entry shows up together with "down", since grouping needs a following exercise. Its
// label turns from joining to opening the superset once the two are grouped. Rest, note and remove
// are offered at every position.
TEST(WorkoutExerciseCardMenu, OffersMovesAndTheSupersetOnlyWhereTheyApply)
{
    const struct {
        const char *name;
        bool up, down, superset;
        // The order counts as well as the contents. The empty value is an entry of its own just
        // before "remove".
        QStringList values;
        QString supersetLabel;
    } cases[] = {
        {"only exercise", false, false, false, {u"rest"_s, u"note"_s, QString(), u"remove"_s}, {}},
        {"first",
         false,
         true,
         false,
         {u"down"_s, u"superset"_s, u"rest"_s, u"note"_s, QString(), u"remove"_s},
         u"سوپرست با حرکت بعدی"_s},
        {"middle, grouped with next",
         true,
         true,
         true,
         {u"up"_s, u"down"_s, u"superset"_s, u"rest"_s, u"note"_s, QString(), u"remove"_s},
         u"باز کردن سوپرست"_s},
        {"last", true, false, false, {u"up"_s, u"rest"_s, u"note"_s, QString(), u"remove"_s}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is only listed and no entry is chosen, so empty callbacks are enough.
        WorkoutExerciseCard card(cardInputs(1, c.up, c.down, c.superset), {});
        QStringList values;
        // Stays empty when the menu has no superset entry, which is what the first and last cases
        // expect.
        QString supersetLabel;
        for (const auto &[value, label] : card.menuItems()) {
            values << value;
            if (value == u"superset"_s)
                supersetLabel = label;
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(supersetLabel, c.supersetLabel);
    }
}

// An update must keep the widgets of the sets that remain, not merely equal ones. A rebuilt row
// would lose the typed text, the cursor and the focus.
TEST(WorkoutExerciseCardRows, NewInputsKeepTheRowsOfSetsThatStayAndTheirTexts)
{
    // Declared before the card because the callback refers to it, so it outlives the card.
    QList<WorkoutSet> changed;
    WorkoutExerciseCard::Callbacks callbacks;
    callbacks.onSetChanged = [&](WorkoutSet s) { changed.append(s); };
    WorkoutExerciseCard card(cardInputs(2, false, false, false), callbacks);
    ASSERT_EQ(card.setRows().size(), 2);
    WorkoutSetRow *first = card.setRows()[0];
    QLineEdit *edit = first->field(Field::weight)->lineEdit();
    // The field opens with the builder's 40, which has to go before "45.0" is typed.
    edit->clear();
    testing::typeWorkoutText(edit, u"45.0"_s);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().id, u"set-0"_s);

    WorkoutExerciseCard::Inputs next = cardInputs(3, false, false, false);
    // The new inputs carry the weight just reported. With the builder's 40 the value would differ
    // from the text, and the field would be rewritten.
    next.exercise.sets[0].weightKg = 45.0;
    card.update(next);
    ASSERT_EQ(card.setRows().size(), 3);
    // Compares pointers, so a new row with the same contents would fail here.
    EXPECT_EQ(card.setRows()[0], first);
    EXPECT_EQ(first->field(Field::weight)->lineEdit(), edit);
    EXPECT_EQ(edit->text(), u"45.0"_s);
}

TEST(WorkoutExerciseCardRows, ThePreviousLineShowsTheFirstFourSets)
{
    WorkoutExerciseCard::Inputs inputs = cardInputs(1, false, false, false);
    PreviousExercisePerformance previous;
    // Six sets with reps 1 to 6 make both the limit of four and the order visible in the text.
    for (int k = 0; k < 6; ++k) {
        WorkoutSet set;
        set.id = QString::number(k);
        set.weightKg = 50;
        set.reps = k + 1;
        previous.sets.append(set);
    }
    inputs.previous = previous;
    WorkoutExerciseCard card(inputs, {});
    EXPECT_EQ(card.previousText(), u"۵۰ kg × ۱  •  ۵۰ kg × ۲  •  ۵۰ kg × ۳  •  ۵۰ kg × ۴"_s);
    // The rest and superset parts of the line come from the exercise itself, and update() has to
    // rebuild the line for them to appear.
    inputs.exercise.restSeconds = 90;
    inputs.exercise.supersetGroupId = u"g"_s;
    card.update(inputs);
    EXPECT_EQ(card.measurementLine(), u"وزنه + تکرار • سوپرست • استراحت ۹۰ ثانیه"_s);
}

// The share is remaining divided by total, held between 0 and 1. So 45 of 90 seconds gives 0.5,
// 100 of 90 gives 1 and -3 of 90 gives 0. A total of zero gives 0 whatever remains, without
// dividing by it.
TEST(WorkoutRestTimerCardShare, IsTheShareLeftAndEmptyWithoutATotal)
{
    const struct {
        Duration remaining, total;
        double share;
    } cases[] = {{45s, 90s, 0.5}, {0s, 0s, 0}, {5s, 0s, 0}, {100s, 90s, 1}, {-3s, 90s, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(WorkoutRestTimerCard::shareOf(c.remaining, c.total), c.share);
    WorkoutRestTimerCard card(25s, 105s, {});
    EXPECT_EQ(card.remainingText(), u"۰۰:۲۵"_s);
}

// The bar glides to the share left over 150 ms with the standard easing; where motion is
// reduced it shows the new share at once.
TEST(WorkoutRestTimerCardShare, TheBarGlidesToTheNewShareUnlessMotionIsReduced)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "allowed");
        // Set before the card is built and kept until after it is gone, so one policy holds for
        // the card's whole life.
        const testing::MotionPolicyScope motion(reduce);
        WorkoutRestTimerCard card(90s, 90s, {});
        card.resize(420, 120);
        card.show();
        EXPECT_EQ(card.bar()->value(), AppLinearProgress::steps);
        card.setTimes(45s, 90s);
        // share() gives the new target at once, while shownShare() is the value that glides and
        // feeds the bar.
        EXPECT_DOUBLE_EQ(card.share(), 0.5);
        AppMotionController *glide = card.shownShare()->controller();
        if (reduce) {
            EXPECT_FALSE(glide->isAnimating());
            EXPECT_EQ(card.bar()->value(), AppLinearProgress::steps / 2);
            // With motion reduced there is no running animation to step through.
            continue;
        }
        ASSERT_TRUE(glide->isAnimating());
        EXPECT_EQ(glide->animation()->duration(), 150);
        EXPECT_EQ(card.bar()->value(), AppLinearProgress::steps) << "the glide starts from the share shown";
        // Moves the animation by hand, so the test does not depend on real time. 75 of 150 ms is a
        // progress of 0.5.
        glide->animation()->setCurrentTime(75);
        // The glide covers the 0.5 between 1.0 and 0.5, scaled by what the easing curve gives at
        // half time.
        EXPECT_NEAR(card.shownShare()->value(), 1.0 - 0.5 * AppMotionCurves::standard().valueForProgress(0.5), 1e-6);
        glide->animation()->setCurrentTime(150);
        EXPECT_EQ(card.bar()->value(), AppLinearProgress::steps / 2);
    }
}

// Without a volume the tile is left out altogether and not shown as zero. When there is one, it
// follows the other three.
TEST(WorkoutSummaryTiles, VolumeTileOnlyWithAVolume)
{
    FitnessWorkoutCompletionSummary summary;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which the tile shows as "۰۱:۰۲:۰۵".
    summary.duration = 3725s;
    summary.exerciseCount = 2;
    summary.completedSetCount = 7;
    using Tiles = QList<std::pair<QString, QString>>;
    const Tiles three{{u"زمان"_s, u"۰۱:۰۲:۰۵"_s}, {u"حرکت"_s, u"۲"_s}, {u"ست تکمیل‌شده"_s, u"۷"_s}};
    EXPECT_EQ(WorkoutSummaryContent::metricsOf(summary), three);
    // The half kilogram is kept and the thousands are not grouped: "۱۲۵۰٫۵ kg".
    summary.volumeKg = 1250.5;
    Tiles four = three;
    four.append({u"حجم ثبت‌شده"_s, u"۱۲۵۰٫۵ kg"_s});
    EXPECT_EQ(WorkoutSummaryContent::metricsOf(summary), four);
}

} // namespace
} // namespace vevuvi
