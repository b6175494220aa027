// The course editor: its own title checks, the input it sends, the colour it keeps, matching
// only its own request, a failure that keeps its inputs, and the result it closes with.
#include "features/education/ui/editors/education_course_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_motion_policy.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/errors/app_exception.h"
#include "core/shared/spawn.h"
#include "features/education/ui/education_ui_fixture.h"
#include "support/animation_time.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Stores the editor's answer where the test can poll it: an empty optional means it is still open,
// false or true that it has closed. The parameters are taken by value so that they live as long as
// the suspended coroutine.
QCoro::Task<> courseEditorResult(std::shared_ptr<std::optional<bool>> out, QWidget *context,
                                 std::shared_ptr<EducationBloc> bloc, std::optional<EducationCourse> course)
{
    QCoro::Task<bool> editing = showEducationCourseEditor(context, std::move(bloc), std::move(course));
    *out = co_await std::move(editing);
}

class EducationCourseEditorTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s, 0xFF123456), course(u"c2"_s, u"فیزیک"_s)};
        start();
    }
    // A window of `width` with an overlay host; the editor opened in it.
    EducationCourseEditor *open(int width, std::optional<EducationCourse> edited = std::nullopt)
    {
        // Replaces the window of an earlier call, destroying its overlay host and content with it.
        // Close the old editor and reset result first, as the motion test does between its two
        // rounds.
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        host = new OverlayHost(window.get());
        auto *content = new QWidget;
        host->setContent(content);
        layout->addWidget(host);
        window->resize(width, 900);
        window->show();
        testing::pumpTurns(10, 5);
        spawnReported(courseEditorResult(result, content, bloc, std::move(edited)));
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer. Callers therefore get null on failure and check it themselves.
        EXPECT_TRUE(testing::pumpUntil([&] { return shown() != nullptr; }));
        return shown();
    }
    // Looks only in the top surface, so it gives null before the editor opens and after it closes.
    // Tests compare it with the pointer from open() to see that the same editor is still there.
    EducationCourseEditor *shown() const
    {
        OverlaySurface *top = host ? host->topSurface() : nullptr;
        return top ? top->findChild<EducationCourseEditor *>() : nullptr;
    }
    void closeAll()
    {
        if (EducationCourseEditor *e = shown())
            e->cancel();
        testing::pumpUntil([&] { return result->has_value(); });
    }

    std::unique_ptr<QWidget> window;
    OverlayHost *host = nullptr;
    // Shared with courseEditorResult, which may still be suspended and write its answer later.
    std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
};

// The limit is inclusive: 80 characters are stored and 81 are refused. Blanks alone count as no
// title, and an accepted title is stored trimmed.
TEST_F(EducationCourseEditorTest, TheTitleIsCheckedBeforeAnythingIsSent)
{
    const struct {
        QString typed;
        std::optional<QString> error;
        QString stored;
    } cases[] = {
        {QString(), u"نام درس را وارد کن."_s, {}},
        {u"    "_s, u"نام درس را وارد کن."_s, {}},
        {QString(81, u'ا'), u"نام درس حداکثر ۸۰ نویسه باشد."_s, {}},
        {QString(80, u'ب'), std::nullopt, QString(80, u'ب')},
        {u"  شیمی  "_s, std::nullopt, u"شیمی"_s},
    };
    for (const auto &c : cases) {
        EducationCourseEditor editor(bloc, *repository->setup.profile);
        // Accepted cases add a course to the same repository, so the count is taken again for each
        // case.
        const qsizetype before = repository->setup.courses.size();
        editor.titleField()->setText(c.typed);
        editor.save();
        settle();
        EXPECT_EQ(editor.titleError(), c.error) << c.typed.size();
        if (c.error) {
            EXPECT_EQ(repository->setup.courses.size(), before);
        } else {
            ASSERT_EQ(repository->setup.courses.size(), before + 1);
            EXPECT_EQ(repository->setup.courses.back().title, c.stored);
        }
        // Every case shares one bloc, so the finished mutation is acknowledged before the next
        // editor submits its own.
        bloc->add(EducationMutationAcknowledged{});
        settle();
    }
}

TEST_F(EducationCourseEditorTest, AnOffPaletteColourIsKeptUnlessOneIsChosen_AndABlankInstructorStoresNone)
{
    EducationCourse stored = *repository->setup.courseById(u"c1"_s);
    stored.instructorName = u"دکتر کریمی"_s;
    {
        EducationCourseEditor editor(bloc, *repository->setup.profile, stored);
        // The stored colour 0xFF123456 matches no palette entry, so no option is checked. Saving
        // in that state must send the stored colour back instead of falling to a palette default.
        for (QAbstractButton *option : editor.colourOptions())
            EXPECT_FALSE(option->isChecked());
        // Blanks alone must be stored as no instructor, not as a string of spaces.
        editor.instructorField()->setText(u"   "_s);
        editor.save();
        settle();
    }
    EXPECT_EQ(repository->setup.courseById(u"c1"_s)->colorValue, 0xFF123456);
    EXPECT_FALSE(repository->setup.courseById(u"c1"_s)->instructorName.has_value());
    bloc->add(EducationMutationAcknowledged{});
    settle();

    EducationCourseEditor editor(bloc, *repository->setup.profile, *repository->setup.courseById(u"c1"_s));
    // The options stand in palette order, so clicking index 2 must store palette[2].
    editor.colourOptions()[2]->click();
    EXPECT_TRUE(editor.colourOptions()[2]->isChecked());
    editor.save();
    settle();
    EXPECT_EQ(repository->setup.courseById(u"c1"_s)->colorValue, EducationCourseEditor::palette[2]);
}

TEST_F(EducationCourseEditorTest, AFailedSaveKeepsTheEditorAndItsInputs_TheNextSaveClosesItWithTrue)
{
    EducationCourseEditor *e = open(900);
    ASSERT_NE(e, nullptr);
    e->titleField()->setText(u"شیمی"_s);
    e->instructorField()->setText(u"دکتر نادری"_s);
    // This makes one write fail: the first save meets the exception, and the second, with the same
    // inputs, goes through.
    repository->failNextWrite = [] { throw ValidationException(u"ذخیره درس انجام نشد."_s); };
    e->save();
    settle();
    // Confirms that the editor is still the one on top before e is used again, since a closed
    // editor would leave the pointer invalid.
    ASSERT_EQ(shown(), e);
    EXPECT_EQ(e->failureText(), u"ذخیره درس انجام نشد."_s);
    EXPECT_EQ(e->titleField()->text(), u"شیمی"_s);
    EXPECT_EQ(e->instructorField()->text(), u"دکتر نادری"_s);
    EXPECT_FALSE(e->isSaving());

    e->save();
    settle();
    ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(true));
    EXPECT_EQ(repository->setup.courses.back().title, u"شیمی"_s);
    // The test sends no acknowledgement here, so the bloc has to return to idle as part of the
    // editor's own successful close.
    EXPECT_TRUE(testing::pumpUntil([&] { return bloc->state().mutationStatus == EducationMutationStatus::idle; }));
}

// The editor and the other change share one bloc, so the editor sees every result in the state and
// has to pick out its own. It has already submitted once, which is the case where a mix-up could
// happen.
TEST_F(EducationCourseEditorTest, AnotherCoursesUpdateNeitherClosesNorShowsAFailureHere)
{
    EducationCourseEditor *e = open(500, *repository->setup.courseById(u"c1"_s));
    ASSERT_NE(e, nullptr);
    repository->failNextWrite = [] { throw ValidationException(u"نه"_s); };
    e->save();
    settle();
    EXPECT_EQ(e->failureText(), u"نه"_s);
    bloc->add(EducationMutationAcknowledged{});
    settle();

    // A failed and then a stored change of the other course, while this one has submitted.
    const EducationCourse other = *repository->setup.courseById(u"c2"_s);
    repository->failNextWrite = [] { throw ValidationException(u"دیگری"_s); };
    bloc->add(EducationCourseUpdateRequested{UpdateEducationCourseInput{other, u"فیزیک ۲"_s, {}, 0xFF7A8FC4}});
    settle();
    // Empty on two counts: the editor's own earlier message is gone, and the failure of c2 has not
    // taken its place.
    EXPECT_TRUE(e->failureText().isEmpty());
    bloc->add(EducationMutationAcknowledged{});
    settle();
    // No failure is set up this time, so the update of c2 succeeds. An editor that took any
    // success for its own would close here with true.
    bloc->add(EducationCourseUpdateRequested{UpdateEducationCourseInput{other, u"فیزیک ۲"_s, {}, 0xFF7A8FC4}});
    settle();
    EXPECT_EQ(shown(), e);
    EXPECT_FALSE(result->has_value());
    e->cancel();
    ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(false));
}

TEST_F(EducationCourseEditorTest, AColourChoiceMovesOver140Ms_AtOnceUnderReducedMotion)
{
    using namespace std::chrono_literals;
    // The motion policy is global, so the test detaches it from the real application state before
    // choosing the reduced setting itself. The last two lines of the test put it back for the
    // tests that follow.
    AppMotionPolicy::setFollowApplicationState(false);
    AppMotionPolicy::reportLifecycleState(std::nullopt);
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AppMotionPolicy::setPlatformReduceMotion(reduced);
        EducationCourseEditor *editor = open(900);
        ASSERT_NE(editor, nullptr);
        // Gives the opening animations time to finish, so the first reading is a settled value.
        testing::advanceAnimations(400ms);
        EXPECT_DOUBLE_EQ(editor->colourSelection(0), 1.0) << "the first palette colour starts chosen";
        editor->colourOptions()[2]->click();
        testing::pumpTurns(2, 2);
        if (reduced) {
            // No animation time has been advanced since the click, so these final values must have
            // been set directly.
            EXPECT_DOUBLE_EQ(editor->colourSelection(2), 1.0);
            EXPECT_DOUBLE_EQ(editor->colourSelection(0), 0.0);
        } else {
            // 60 ms is inside the 140 ms change, so both colours are caught between their end
            // values. The further 120 ms bring the total to 180 ms, past the end.
            testing::advanceAnimations(60ms, 10ms);
            EXPECT_GT(editor->colourSelection(2), 0.0);
            EXPECT_LT(editor->colourSelection(2), 1.0);
            EXPECT_GT(editor->colourSelection(0), 0.0);
            testing::advanceAnimations(120ms);
            EXPECT_DOUBLE_EQ(editor->colourSelection(2), 1.0);
            EXPECT_DOUBLE_EQ(editor->colourSelection(0), 0.0);
        }
        // The result has to be emptied after this, or the next round's closeAll() would find the
        // old answer and not wait for its own editor.
        closeAll();
        *result = std::nullopt;
    }
    AppMotionPolicy::setPlatformReduceMotion(false);
    AppMotionPolicy::setFollowApplicationState(true);
}

TEST_F(EducationCourseEditorTest, WithoutAProfileNothingOpens)
{
    // Changing the repository does not change the state the bloc already holds, so a refresh is
    // requested and its effect awaited before the editor is asked for.
    repository->setup.profile.reset();
    bloc->add(EducationRefreshRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return !bloc->state().setup.profile.has_value(); }));
    // A bare widget with no overlay host around it is enough, because the call must answer false
    // without opening anything.
    QWidget anchor;
    spawnReported(courseEditorResult(result, &anchor, bloc, std::nullopt));
    ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(false));
}

} // namespace
} // namespace vevuvi
