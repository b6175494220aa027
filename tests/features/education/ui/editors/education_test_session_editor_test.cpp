// The test editor: its penalty options and duration text, the automatic unanswered count, the
// sum check, and a save that keeps an untouched duration and removes a cleared one.
#include "features/education/ui/editors/education_study_session_editor.h"

#include "core/design_system/inputs/app_text_field.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_session_use_cases.h"
#include "features/education/ui/education_ui_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the test session editor by its static rules first, then by editing a stored test of 40
// questions and reading the result back. The fixture writes the test to the repository and gives
// the editor the same copy, together with the update and delete use cases. A save() that passes
// the sum check is seen by pumping events until the new note is in the store, while a refused one
// leaves its text in lastMessage(). Fields are filled through their line editors, with Persian or
// Latin digits.
TEST(EducationTestSessionEditorRules, PenaltyOptionsAndDurationText)
{
    // The list is 2 to 5, with the current value added in order when it lies outside, as 1 and 7
    // do. 0 is not offered.
    const struct {
        int current;
        QList<int> options;
    } penalties[] = {{3, {2, 3, 4, 5}}, {1, {1, 2, 3, 4, 5}}, {7, {2, 3, 4, 5, 7}}, {0, {2, 3, 4, 5}}};
    for (const auto &c : penalties)
        EXPECT_EQ(EducationTestSessionEditor::penaltyOptions(c.current), c.options) << c.current;

    // Seconds are rounded to the nearest minute with the half going up: 89 gives 1, 90 and 95 give
    // 2. No duration gives an empty text, not a zero.
    const struct {
        std::optional<qint64> seconds;
        QString text;
    } durations[] = {{std::nullopt, QString()}, {95, u"۲"_s}, {89, u"۱"_s}, {90, u"۲"_s}, {3600, u"۶۰"_s}};
    for (const auto &c : durations)
        EXPECT_EQ(EducationTestSessionEditor::durationMinutesText(c.seconds), c.text) << c.seconds.value_or(-1);
}

class EducationTestSessionEditorTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        const EducationUseCaseServices s{repository, std::make_shared<testing::FakeUuidService>(), clock,
                                         std::make_shared<testing::RecordingEducationReminders>()};
        services.updateTest = std::make_shared<UpdateEducationTestSession>(s);
        services.deleteTest = std::make_shared<DeleteEducationTestSession>(s);
    }
    // The counts add up, 25 + 10 + 5 = 40, so a test has to break the sum on purpose. Without a
    // duration the start equals the end.
    EducationTestSession storedTest(std::optional<qint64> seconds)
    {
        EducationTestSession t;
        t.id = u"t1"_s;
        t.courseId = u"c1"_s;
        t.totalQuestions = 40;
        t.correct = 25;
        t.wrong = 10;
        t.unanswered = 5;
        t.durationSeconds = seconds;
        t.endedAt = DateTime::local(2025, 6, 17, 20).toUtc();
        t.startedAt = t.endedAt.subtract(std::chrono::seconds(seconds.value_or(0)));
        repository->setup.testSessions = {t};
        return t;
    }
    // Replaces what the field holds; an empty `text` clears it.
    static void type(AppTextField *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        if (text.isEmpty())
            field->lineEdit()->del();
        else
            field->lineEdit()->insert(text);
    }
    EducationSessionEditorServices services;
};

TEST_F(EducationTestSessionEditorTest, TheUnansweredNoteFollowsTheCountsAndTheSumIsChecked)
{
    EducationTestSessionEditor editor(storedTest(600), {}, services);
    EXPECT_TRUE(editor.autoNote().isEmpty());
    // With the field empty the count is worked out as 40 - 25 - 10 = 5. The note was empty before
    // because the stored 5 filled the field.
    type(editor.unansweredField(), {});
    EXPECT_EQ(editor.autoNote(), u"خودکار: ۵"_s);
    // 25 + 16 is 41, more than the total of 40, so there is no automatic count to show.
    type(editor.wrongField(), u"۱۶"_s);
    EXPECT_TRUE(editor.autoNote().isEmpty());

    type(editor.wrongField(), u"10"_s);
    type(editor.unansweredField(), u"5"_s);
    // The counts still add up to 40 against a total of 41.
    type(editor.totalField(), u"41"_s);
    spawnReported(editor.save());
    // Read without pumping: the sum check answers before save() waits for anything.
    EXPECT_EQ(editor.lastMessage(),
              u"جمع صحیح، غلط و نزده باید برابر کل تست‌ها باشد."_s);
    EXPECT_FALSE(editor.isSaving());
    EXPECT_EQ(repository->setup.testSessions.front().totalQuestions, 40);
}

TEST_F(EducationTestSessionEditorTest, TheDurationIsKeptUntouchedRemovedClearedAndWrittenTyped)
{
    // In `typed`, no value means the field is not touched and an empty string means it is cleared.
    // 95 seconds show as 2 minutes, so writing the shown text back would store 120.
    const struct {
        const char *name;
        std::optional<QString> typed;
        std::optional<qint64> expected;
    } cases[] = {
        {"untouched keeps 95 s", std::nullopt, 95},
        {"cleared removes it", QString(), std::nullopt},
        {"typed in Persian digits", u"۳"_s, 180},
    };
    for (const auto &c : cases) {
        const EducationTestSession stored = storedTest(95);
        EducationTestSessionEditor editor(stored, {}, services);
        // Cleared in each case, so the 5 saved below is the automatic count and not the stored
        // one.
        type(editor.unansweredField(), {});
        editor.noteField()->setText(u"آزمون فصل"_s);
        if (c.typed)
            type(editor.durationField(), *c.typed);
        spawnReported(editor.save());
        ASSERT_TRUE(testing::pumpUntil([&] { return repository->setup.testSessions.front().note == u"آزمون فصل"_s; }))
            << c.name;
        const EducationTestSession saved = repository->setup.testSessions.front();
        EXPECT_EQ(saved.durationSeconds, c.expected) << c.name;
        EXPECT_EQ(saved.unanswered, 5) << c.name;
        // Removing the duration also draws the start up to the end, so the times do not keep a
        // length the test no longer has.
        if (!c.expected)
            EXPECT_TRUE(saved.startedAt.isAtSameMomentAs(saved.endedAt)) << c.name;
    }
}

TEST_F(EducationTestSessionEditorTest, TurningNegativeMarkingOffKeepsThePenalty)
{
    EducationTestSession stored = storedTest(std::nullopt);
    stored.negativeMarkingEnabled = true;
    stored.wrongPerCorrectPenalty = 4;
    EducationTestSessionEditor editor(stored, {}, services);
    EXPECT_EQ(editor.negativeSubtitle(), u"هر ۴ غلط، یک صحیح را خنثی می‌کند."_s);
    // The switch changes the subtitle but not the penalty, so turning it on again brings back the
    // 4 instead of a default.
    editor.setNegative(false);
    EXPECT_EQ(editor.negativeSubtitle(), u"درصد بدون نمره منفی محاسبه می‌شود."_s);
    editor.setNegative(true);
    EXPECT_EQ(editor.penalty(), 4);
}

} // namespace
} // namespace vevuvi
