// The partner routes seen through the page registry: the partner space's calendar and shared task
// views.
#include "features/partner/ui/register_partner_pages.h"

#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/partner/ui/partner_page_inputs.h"
#include "features/tasks/ui/tasks_page_inputs.h"

#include "support/page_registry_fixture.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::signedIn;

class PartnerPagesTest : public testing::PageRegistryFixture {
protected:
    PartnerPagesTest() { registerPartnerPages(container, *registry); }
};

TEST_F(PartnerPagesTest, PartnerSpace_BuildsItsCalendarAndSharedTaskViewsForTheLocalUserWhenTheIdIsEmpty)
{
    auto partner = capture<PartnerPageInputs>(AppRouteKind::partner);
    auto calendars = capture<CalendarPageInputs>(AppRouteKind::calendar);
    auto tasks = capture<TaskListPageInputs>(AppRouteKind::tasks);
    open(u"/life/partner"_s, {}, signedIn(QString()));
    ASSERT_EQ(partner->size(), 1u);
    EXPECT_EQ(partner->front().context.userKey, u"local-user"_s);
    pages.emplace_back(partner->front().calendarView());
    pages.emplace_back(partner->front().sharedTasksView());
    ASSERT_EQ(calendars->size(), 1u);
    EXPECT_EQ(calendars->front().routineUserKey, u"local-user"_s);
    ASSERT_EQ(tasks->size(), 1u);
    EXPECT_EQ(tasks->front().initialOwnershipScope, TaskOwnershipScope::shared);
    // No guide around the section views.
    EXPECT_TRUE(guides.empty());
    // Without the partner feature registered, the repositories answer "no space".
    EXPECT_NE(partner->front().repository, nullptr);
    EXPECT_NE(partner->front().sharedLife, nullptr);
    EXPECT_NE(partner->front().sharing, nullptr);
    EXPECT_TRUE(bool(partner->front().sharingPage));
}

} // namespace
} // namespace vevuvi
