#include "features/education/domain/education_reminder_reconciliation.h"

#include "features/education/domain/education_reminder_coordinator.h"
#include "features/education/domain/education_repository.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class FakeEducation final : public EducationRepository, public EducationReminderCoordinator {
public:
    QCoro::Task<EducationSetup> getSetup() override
    {
        EducationSetup copy = setup;
        co_return copy;
    }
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

    EducationSetup setup{.courses = {{.id = u"c1"_s, .title = u"ریاضی"_s}}};
    QList<EducationSetup> synced;
    int suspends = 0;
};

TEST(EducationReminderReconciliationTest, PlansTheStoredSetup)
{
    auto education = std::make_shared<FakeEducation>();
    testing::waitFor(reconcileEducationReminders(education, education));
    EXPECT_EQ(education->synced, QList<EducationSetup>{education->setup});
    EXPECT_EQ(education->suspends, 0);
}

} // namespace
} // namespace vevuvi
