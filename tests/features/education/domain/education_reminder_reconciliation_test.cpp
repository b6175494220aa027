#include "features/education/domain/education_reminder_reconciliation.h"

#include "features/education/domain/education_reminder_coordinator.h"
#include "support/in_memory_education_repository.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class RecordingReminders final : public EducationReminderCoordinator {
public:
    QCoro::Task<void> syncSetup(EducationSetup given) override
    {
        synced.append(given);
        co_return;
    }
    QCoro::Task<void> suspendAll() override
    {
        ++suspends;
        co_return;
    }
    QList<EducationSetup> synced;
    int suspends = 0;
};

TEST(EducationReminderReconciliationTest, PlansTheStoredSetup)
{
    auto repository = std::make_shared<testing::InMemoryEducationRepository>();
    repository->setup.courses = {{.id = u"c1"_s, .title = u"ریاضی"_s}};
    auto reminders = std::make_shared<RecordingReminders>();
    testing::waitFor(reconcileEducationReminders(repository, reminders));
    ASSERT_EQ(reminders->synced.size(), 1);
    ASSERT_EQ(reminders->synced[0].courses.size(), 1);
    EXPECT_EQ(reminders->synced[0].courses[0].id, u"c1"_s);
    EXPECT_EQ(reminders->suspends, 0);
}

} // namespace
} // namespace vevuvi
