// The chapter editor: the progress its stage and switch give, an off-grid stored value kept
// until moved, what it saves, a refusal that keeps it open, and deletion only after the question.
#include "features/education/ui/editors/education_chapter_editor.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/dialogs/app_dialog.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "features/education/domain/usecases/education_course_use_cases.h"
#include "features/education/ui/education_ui_fixture.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Seeds one chapter without a manual percentage and one with 42, the two starting points the tests
// compare. The use cases write to the same repository that saved() reads, so a finished save can
// be seen there.
class EducationChapterEditorTest : public testing::EducationUiFixture {
protected:
    void SetUp() override
    {
        withProfile();
        repository->setup.courses = {course(u"c1"_s, u"آمار"_s)};
        repository->setup.chapters = {stored(u"h1"_s, u"فصل ۱"_s, EducationChapterStage::reviewing),
                                      stored(u"h2"_s, u"Chapter Two"_s, EducationChapterStage::studying, 42)};
        const EducationUseCaseServices s{repository, std::make_shared<testing::FakeUuidService>(), clock,
                                         std::make_shared<testing::RecordingEducationReminders>()};
        services = {std::make_shared<CreateEducationChapter>(s), std::make_shared<UpdateEducationChapter>(s),
                    std::make_shared<DeleteEducationChapter>(s)};
    }
    // The order comes from the id: h1 gets 0 and any other id gets 1, so a third chapter would
    // share its place with h2.
    static EducationChapter stored(const QString &id, const QString &title, EducationChapterStage stage,
                                   std::optional<int> manual = std::nullopt)
    {
        EducationChapter c;
        c.id = id;
        c.courseId = u"c1"_s;
        c.title = title;
        c.order = id == u"h1"_s ? 0 : 1;
        c.stage = stage;
        c.manualProgressPercent = manual;
        c.createdAt = DateTime::utc(2025, 1, 1);
        c.updatedAt = c.createdAt;
        return c;
    }
    // Returns a fresh copy on each call, which is why the waiting loops below call it again every
    // time. The id must exist, because the result is dereferenced without a check.
    EducationChapter saved(const QString &id) const { return *repository->setup.chapterById(id); }

    EducationChapterServices services;
};

// A stored percentage comes first, so h2 gives 42 whatever stage is chosen. Without one, the
// switch takes the share of the stored stage: h1 is stored as reviewing and gives 70 even after
// mastered is chosen. With the switch off, the chosen stage counts, which gives 100.
TEST_F(EducationChapterEditorTest, TheSwitchTakesTheStoredValueOrTheStoredStagesShare)
{
    const struct {
        const char *name;
        QString chapterId;
        std::optional<EducationChapterStage> chosen;
        bool precise;
        double progress;
    } cases[] = {
        {"reviewing, switch on", u"h1"_s, std::nullopt, true, 70},
        {"mastered chosen, switch on: the stored stage's share", u"h1"_s, EducationChapterStage::mastered, true, 70},
        {"mastered chosen, switch off", u"h1"_s, EducationChapterStage::mastered, false, 100},
        {"stored 42, switch on", u"h2"_s, EducationChapterStage::mastered, true, 42},
    };
    for (const auto &c : cases) {
        EducationChapterEditor editor(saved(c.chapterId), services);
        if (c.chosen)
            editor.chooseStage(*c.chosen);
        editor.setPrecise(c.precise);
        EXPECT_EQ(editor.progress(), c.progress) << c.name;
    }
    // h1 has no stored percentage, so its editor opens with the switch off.
    EducationChapterEditor fresh(saved(u"h1"_s), services);
    EXPECT_FALSE(fresh.isPrecise());
}

// The three steps build on each other through the repository: h2 keeps 42 while its stage changes,
// h1 gains 70 from the switch alone, and a new editor on h2 then clears the 42.
TEST_F(EducationChapterEditorTest, SavesTheStageAndAnUnmovedOffGridValue_OffClearsIt)
{
    {
        EducationChapterEditor editor(saved(u"h2"_s), services);
        editor.chooseStage(EducationChapterStage::reviewing);
        // save() is a coroutine and this call does not wait for it, so the test polls the
        // repository while the editor is still in scope.
        spawnReported(editor.save());
        ASSERT_TRUE(testing::pumpUntil([&] { return saved(u"h2"_s).stage == EducationChapterStage::reviewing; }));
    }
    EXPECT_EQ(saved(u"h2"_s).manualProgressPercent, 42);
    {
        EducationChapterEditor editor(saved(u"h1"_s), services);
        editor.setPrecise(true);
        spawnReported(editor.save());
        ASSERT_TRUE(testing::pumpUntil([&] { return saved(u"h1"_s).manualProgressPercent.has_value(); }));
        EXPECT_EQ(saved(u"h1"_s).manualProgressPercent, 70);
    }
    EducationChapterEditor editor(saved(u"h2"_s), services);
    editor.setPrecise(false);
    spawnReported(editor.save());
    ASSERT_TRUE(testing::pumpUntil([&] { return !saved(u"h2"_s).manualProgressPercent.has_value(); }));
}

// The title is compared trimmed and without regard to case, so "  chapter two " collides with the
// stored "Chapter Two" of h2. The refusal leaves the typed text as it was, blanks included, and
// does not touch the stored title.
TEST_F(EducationChapterEditorTest, ATitleOfAnotherChapterInOtherCaseIsRefused_TheEditorKeepsItsInput)
{
    EducationChapterEditor editor(saved(u"h1"_s), services);
    editor.titleField()->setText(u"  chapter two "_s);
    spawnReported(editor.save());
    ASSERT_TRUE(testing::pumpUntil([&] { return !editor.lastMessage().isEmpty(); }));
    EXPECT_EQ(editor.lastMessage(), u"فصلی با این نام از قبل وجود دارد."_s);
    EXPECT_FALSE(editor.isSaving());
    EXPECT_EQ(editor.titleField()->text(), u"  chapter two "_s);
    EXPECT_EQ(saved(u"h1"_s).title, u"فصل ۱"_s);
}

TEST_F(EducationChapterEditorTest, DeletesOnlyAfterTheQuestionIsAnsweredWithDelete)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *host = new OverlayHost(&window);
    auto *content = new QWidget;
    host->setContent(content);
    layout->addWidget(host);
    window.resize(400, 900);
    window.show();
    auto result = std::make_shared<std::optional<bool>>();
    // The lambda captures nothing and takes everything as parameters. Parameters are moved into
    // the coroutine's frame, while captures would live in the temporary closure, which is gone
    // after this statement though the coroutine is still waiting for the editor to close.
    spawnReported([](std::shared_ptr<std::optional<bool>> out, QWidget *context, EducationChapter chapter,
                     EducationChapterServices s) -> QCoro::Task<> {
        QCoro::Task<bool> editing = showEducationChapterEditor(context, std::move(chapter), std::move(s));
        *out = co_await std::move(editing);
    }(result, content, saved(u"h1"_s), services));
    EducationChapterEditor *editor = nullptr;
    // The search itself sets editor as a side effect, and it runs again until the overlay's top
    // surface contains one.
    ASSERT_TRUE(testing::pumpUntil([&] {
        OverlaySurface *top = host->topSurface();
        return top && (editor = top->findChild<EducationChapterEditor *>());
    }));
    // The refusal comes first because it leaves the editor open, so the same editor can be asked
    // to delete again. Confirming closes it and ends the sequence.
    for (const bool confirm : {false, true}) {
        spawnReported(editor->remove());
        // Two surfaces mean the question now lies above the editor.
        ASSERT_TRUE(testing::pumpUntil([&] { return host->surfaceCount() == 2; }));
        auto *dialog = host->topSurface()->findChild<AppDialog *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), u"فصل حذف شود؟"_s);
        for (AppButton *button : dialog->findChildren<AppButton *>()) {
            if (button->label() == (confirm ? u"حذف فصل"_s : u"انصراف"_s)) {
                button->click();
                // The loop ends at the click because the answer can close the dialog and take the
                // remaining buttons in this list with it.
                break;
            }
        }
        // After a refusal only the editor's surface is left and the chapter is still stored. The
        // confirmed round is checked after the loop, where the editor's own result arrives.
        if (!confirm) {
            ASSERT_TRUE(testing::pumpUntil([&] { return host->surfaceCount() == 1; }));
            EXPECT_TRUE(repository->setup.chapterById(u"h1"_s).has_value());
        }
    }
    ASSERT_TRUE(testing::pumpUntil([&] { return result->has_value(); }));
    EXPECT_EQ(*result, std::optional<bool>(true));
    EXPECT_FALSE(repository->setup.chapterById(u"h1"_s).has_value());
}

} // namespace
} // namespace vevuvi
