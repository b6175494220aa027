/*
 * Checks the selector for a task list's ownership scope: it has segments only while the partner
 * state has a space, takes its counts from that state and reports a choice through the callback
 * given at construction.
 */
#include "features/tasks/ui/widgets/task_ownership_selector.h"

#include "features/tasks/presentation/partner/task_partner_state.h"
#include "support/persian_text.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Two open shared tasks and one completed. The shared segment is expected to say two, so completed
// ones are not counted.
TaskPartnerState withSpace()
{
    TaskPartnerState partner;
    partner.space = PartnerSpace{.id = u"s"_s};
    PartnerSharedTask open;
    PartnerSharedTask done;
    done.status = PartnerSharedTaskStatus::completed;
    partner.sharedTasks = {open, done, open};
    return partner;
}

TEST(TaskOwnershipSelector, NoSpace_ShowsNothing)
{
    QWidget page;
    auto *selector = new TaskOwnershipSelector([](TaskOwnershipScope) {}, &page);
    // A state with a space comes first, so the empty result shows that existing segments are
    // removed again.
    selector->setState(TaskOwnershipScope::personal, withSpace());
    selector->setState(TaskOwnershipScope::personal, TaskPartnerState{});
    // A child of a hidden page is never visible, so the page is shown to make the check below
    // meaningful.
    page.show();
    EXPECT_TRUE(selector->segments().isEmpty());
    EXPECT_FALSE(selector->isVisible());
}

TEST(TaskOwnershipSelector, ThreeSegments_OneSelected_ChoosingCallsBack)
{
    QList<TaskOwnershipScope> chosen;
    TaskOwnershipSelector selector([&](TaskOwnershipScope scope) { chosen << scope; });
    selector.setState(TaskOwnershipScope::personal, withSpace());
    selector.resize(420, 60);
    selector.show();
    ASSERT_EQ(selector.segments().size(), 3);
    EXPECT_TRUE(selector.isVisible());
    EXPECT_PERSIAN_EQ(selector.segments()[0]->text(), u"کارهای من"_s);
    EXPECT_PERSIAN_EQ(selector.segments()[1]->text(), u"مشترک ۲"_s);
    EXPECT_PERSIAN_EQ(selector.segments()[2]->text(), u"همراه ۰"_s);
    EXPECT_TRUE(selector.segments()[0]->isChecked());

    selector.segments()[1]->click();
    EXPECT_EQ(chosen, QList{TaskOwnershipScope::shared});
    // The click alone moves the check mark; setState() is not called again.
    EXPECT_TRUE(selector.segments()[1]->isChecked());
    EXPECT_FALSE(selector.segments()[0]->isChecked());
    selector.segments()[1]->click(); // stays selected
    EXPECT_TRUE(selector.segments()[1]->isChecked());
}

} // namespace
} // namespace vevuvi
