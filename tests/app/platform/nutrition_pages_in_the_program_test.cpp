// The nutrition page in the running program: Today's nutrition card opens the real page on the
// scope's machine; "برنج" is found in the bundled food database, a serving chosen and logged
// under lunch; its deletion is undone from the feedback, and after a restart the entry stands.
#include "program_fixture.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/cards/app_card.h"
#include "core/design_system/cards/today_compact_card.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/design_system/inputs/app_text_field.h"
#include "core/design_system/motion/app_tactile_surface.h"
#include "core/design_system/overlay/overlay_host.h"
#include "core/shared/spawn.h"
#include "core/shell_contracts/today_sections.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/nutrition/ui/pages/nutrition_page.h"
#include "features/nutrition/ui/sheets/food_search_sheet.h"
#include "features/nutrition/ui/widgets/nutrition_meal_card.h"

#include "support/event_pump.h"
#include "support/persian_text.h"
#include "support/test_page_stack.h"
#include "support/widget_events.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

class NutritionPagesInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }
    // The food database is read on a worker thread, on real time: on a loaded machine its answer may
    // come after the fake-time steps, so the wait goes on for it a few real seconds, the fake
    // time standing still.
    template <typename Predicate>
    bool settleUntil(Predicate done)
    {
        return pumpUntil(done, 500) || testing::pumpUntil([&] { return done(); }, 5000);
    }
    void turnNutritionOn()
    {
        turnFeatureOn(u"nutrition"_s);
        pump(500);
    }
};

TEST_F(NutritionPagesInTheProgramTest, TodaysCardOpensThePageWhereRiceFromTheDatabaseIsLoggedAndItsDeletionUndone)
{
    turnNutritionOn();
    const std::shared_ptr<NutritionBloc> bloc = scope->get<NutritionBloc>();
    ASSERT_TRUE(bloc);

    // Today's nutrition card, as Today builds it from the program's sections, opens "/nutrition".
    QStringList opened;
    TodayContext today;
    today.page = pageContext();
    today.container = &container;
    today.clock = container.get<ClockService>();
    today.day = today.clock->now();
    today.userId = u"u1"_s;
    today.open = [&opened](const QString &path) { opened.append(path); };
    const TodaySection *section = nullptr;
    for (const TodaySection &s : TodaySections::of(container)->sections())
        if (s.featureId == u"nutrition"_s)
            section = &s;
    ASSERT_NE(section, nullptr);
    std::unique_ptr<QWidget> card(section->build(today));
    ASSERT_NE(card, nullptr);
    card->show();
    auto *compact = findIn<TodayCompactCard>(card.get());
    ASSERT_TRUE(compact && compact->card()->tactileSurface());
    testing::clickWidget(compact->card()->tactileSurface());
    ASSERT_EQ(opened, QStringList{u"/nutrition"_s});
    card.reset();

    // The route shows the real page on the scope's machine.
    auto window = std::make_unique<QWidget>();
    window->setLayoutDirection(Qt::RightToLeft);
    window->resize(1300, 900);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    auto *stack = new testing::TestPageStack(window.get());
    stack->host()->resize(1300, 900);
    QWidget *routed = open(opened.front());
    EXPECT_EQ(findIn<PlaceholderPage>(routed), nullptr);
    auto *page = findIn<NutritionPage>(routed);
    ASSERT_NE(page, nullptr);
    pages.back().release();
    stack->setRoot(routed);
    window->show();
    ASSERT_TRUE(settleUntil([&] {
        return page->body() == NutritionPage::Body::content && bloc->state().status == NutritionStatus::ready;
    }));
    EXPECT_EQ(page->mealCards().size(), 4);

    // The search finds rice in the bundled database; its first serving is logged under lunch.
    spawnReported(page->openFoodSearch(MealType::lunch));
    runLoop(10);
    auto *sheet = stack->host()->findChild<FoodSearchSheet *>();
    ASSERT_NE(sheet, nullptr);
    QLineEdit *edit = sheet->searchField()->lineEdit();
    edit->setText(u"برنج"_s);
    Q_EMIT edit->textEdited(u"برنج"_s);
    ASSERT_TRUE(settleUntil([&] {
        return bloc->state().searchQuery == u"برنج"_s && bloc->state().searchStatus == FoodSearchStatus::ready
               && !sheet->resultRows().isEmpty();
    }));
    const FoodItem rice = bloc->state().searchResults.front();
    EXPECT_TRUE(rice.name.contains(u"برنج"_s)) << rice.name.toStdString();
    sheet->chooseResult(0);
    ASSERT_TRUE(
        settleUntil([&] { return sheet->body() == FoodSearchSheet::Body::serving && sheet->selectedServing(); }));
    EXPECT_EQ(sheet->meal(), MealType::lunch);
    sheet->submit();
    ASSERT_TRUE(settleUntil([&] { return bloc->state().entries.size() == 1; }));
    const FoodEntry entry = bloc->state().entries.front();
    EXPECT_EQ(entry.mealType, MealType::lunch);
    EXPECT_EQ(entry.foodId, std::optional<QString>(rice.id));
    EXPECT_GT(entry.calories, 0);
    const std::shared_ptr<AppFeedbackController> feedback = container.get<AppFeedbackController>();
    ASSERT_TRUE(settleUntil([&] { return feedback->currentItem().has_value(); }));
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, rice.name + u" ثبت شد."_s);
    stack->host()->dismissAll();
    runLoop(10);

    // The lunch card lists it; its row deletes it and the feedback's undo brings it back.
    NutritionMealCard *lunch = page->mealCard(MealType::lunch);
    ASSERT_NE(lunch, nullptr);
    ASSERT_EQ(lunch->entries().size(), 1);
    lunch->tapHeader();
    runLoop(10);
    ASSERT_EQ(lunch->rows().size(), 1);
    lunch->rows().front()->deleteButton()->click();
    ASSERT_TRUE(settleUntil([&] { return bloc->state().entries.isEmpty(); }));
    ASSERT_TRUE(settleUntil([&] {
        return feedback->currentItem()
               && feedback->currentItem()->actionLabel == std::optional<QString>(u"بازگردانی"_s);
    }));
    EXPECT_PERSIAN_EQ(feedback->currentItem()->message, rice.name + u" حذف شد."_s);
    feedback->currentItem()->onAction();
    ASSERT_TRUE(settleUntil([&] { return bloc->state().entries.size() == 1 && lunch->entries().size() == 1; }));

    // After a restart the entry stands, with its id.
    window.reset();
    runLoop(5);
    restartProgram();
    const std::shared_ptr<NutritionBloc> again = scope->get<NutritionBloc>();
    auto *pageAgain = findIn<NutritionPage>(open(u"/nutrition"_s));
    ASSERT_NE(pageAgain, nullptr);
    ASSERT_TRUE(settleUntil([&] { return again->state().entries.size() == 1; }));
    EXPECT_EQ(again->state().entries.front().id, entry.id);
    EXPECT_EQ(again->state().entries.front().mealType, MealType::lunch);
}

} // namespace
} // namespace vevuvi
