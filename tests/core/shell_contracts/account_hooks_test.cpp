// A feature's second hook (its pages after its services) fills the steps it has and keeps the rest.
#include "core/shell_contracts/account_hooks.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// A QCoro task starts running when it is called, and nothing here awaits, so the entry is in the
// log and the task is ready before the caller gets it back.
QCoro::Task<void> noted(QStringList *log, QString what)
{
    log->append(what);
    co_return;
}

// Returns void because ASSERT macros need that; a failed one leaves this helper but not the
// calling test.
void runStep(const std::function<QCoro::Task<void>(QString)> &step, const QString &user)
{
    ASSERT_TRUE(step);
    auto task = step(user);
    ASSERT_TRUE(task.isReady());
}

TEST(AccountHooksTest, ASecondHookOfTheSameFeatureSetsItsStepsAndKeepsTheOthers)
{
    QStringList log;
    AccountHooks hooks;
    AccountHook services;
    services.featureId = u"fitness"_s;
    // The steps hold the log by reference, so it is declared before the hooks and outlives them.
    services.activate = [&log](QString) { return noted(&log, u"activate"_s); };
    services.resumed = [&log](QString) { return noted(&log, u"resumed-1"_s); };
    hooks.add(std::move(services));

    AccountHook pages;
    pages.featureId = u"fitness"_s;
    pages.resumed = [&log](QString) { return noted(&log, u"resumed-2"_s); };
    pages.dayChanged = [&log](QString) { return noted(&log, u"dayChanged"_s); };
    hooks.add(std::move(pages));

    AccountHook other;
    other.featureId = u"tasks"_s;
    hooks.add(std::move(other));

    ASSERT_EQ(hooks.hooks().size(), 2u);
    const AccountHook &fitness = hooks.hooks().front();
    runStep(fitness.activate, u"u1"_s);
    runStep(fitness.resumed, u"u1"_s);
    runStep(fitness.dayChanged, u"u1"_s);
    // The later resumed step replaces the earlier one instead of running after it, so resumed-1
    // never appears.
    EXPECT_EQ(log, (QStringList{u"activate"_s, u"resumed-2"_s, u"dayChanged"_s}));
    EXPECT_FALSE(hooks.hooks().back().dayChanged);
}

} // namespace
} // namespace vevuvi
