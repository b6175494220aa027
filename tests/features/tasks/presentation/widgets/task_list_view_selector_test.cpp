#include "features/tasks/presentation/widgets/task_list_view_selector.h"

#include "core/design_system/dialogs/bottom_sheet_container.h"
#include "features/tasks/presentation/widgets/task_create_choice_sheet.h"
#include "overlay_window.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::Running;

TEST(TaskListViewSelector, ThreeChoicesInOrder_TapReportsAlsoTheCurrent)
{
    OverlayWindow window(800);
    QList<TaskListViewMode> reported;
    auto *selector = new TaskListViewSelector(TaskListViewMode::days, [&](TaskListViewMode m) { reported << m; });
    window.setContent(selector);
    ASSERT_EQ(selector->choices().size(), 3);
    const QStringList names{u"نمای امروز"_s, u"نمای روزها"_s, u"نمای همه"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_PERSIAN_EQ(selector->choices()[i]->accessibleName(), names[i]);
        EXPECT_EQ(selector->choices()[i]->isSelected(), i == 1);
    }
    // Equal widths, today at the reading start (the right under right-to-left).
    EXPECT_EQ(selector->choices()[0]->width(), selector->choices()[2]->width());
    EXPECT_GT(selector->choices()[0]->x(), selector->choices()[2]->x());

    selector->choices()[1]->click();
    selector->choices()[2]->click();
    EXPECT_EQ(reported, (QList{TaskListViewMode::days, TaskListViewMode::all}));
    // Reduced motion: the selection moves at once.
    selector->setCurrent(TaskListViewMode::all);
    EXPECT_EQ(selector->choices()[2]->selection(), 1.0);
    EXPECT_EQ(selector->choices()[1]->selection(), 0.0);
}

struct ChoiceCase {
    int width;
    // Which tile, or -1 to dismiss.
    int tile;
    std::optional<TaskCreateTarget> expected;
};

class TaskCreateChoiceSheetTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TaskCreateChoiceSheetTest, AnswersTheTappedTile_NoneWhenDismissed)
{
    const ChoiceCase c = GetParam();
    OverlayWindow window(c.width);
    window.setContent(new QWidget);
    Running<std::optional<TaskCreateTarget>> choice(showTaskCreateChoiceSheet(window.host));
    OverlayWindow::settle();
    ASSERT_NE(window.top(), nullptr);
    auto *sheet = window.top()->findChild<BottomSheetContainer *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_PERSIAN_EQ(sheet->title(), u"کار جدید"_s);
    EXPECT_EQ(sheet->showsHandle(), c.width < 1024);
    const QList<TaskCreateChoiceTile *> tiles = window.top()->findChildren<TaskCreateChoiceTile *>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_PERSIAN_EQ(tiles[0]->title(), u"کار برای من"_s);
    EXPECT_PERSIAN_EQ(tiles[1]->subtitle(), u"یک کار مشترک بین من و همراه"_s);
    if (c.tile < 0)
        window.top()->dismiss();
    else
        tiles[c.tile]->click();
    OverlayWindow::settle();
    ASSERT_TRUE(choice.done());
    EXPECT_EQ(choice.state->value, c.expected);
    EXPECT_FALSE(window.host->hasModal());
}

INSTANTIATE_TEST_SUITE_P(Choices, TaskCreateChoiceSheetTest,
                         ::testing::Values(ChoiceCase{390, 0, TaskCreateTarget::mine},
                                           ChoiceCase{390, 1, TaskCreateTarget::ours},
                                           ChoiceCase{390, -1, std::nullopt},
                                           ChoiceCase{1100, 1, TaskCreateTarget::ours},
                                           ChoiceCase{1100, -1, std::nullopt}));

} // namespace
} // namespace vevuvi
