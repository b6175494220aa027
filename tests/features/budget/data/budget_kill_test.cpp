// A saved transaction survives the process being killed right after the save.
#include "features/budget/data/datasources/vorrel_budget_local_data_source.h"
#include "features/budget/data/repositories/budget_repository_impl.h"
#include "features/budget/domain/budget_defaults.h"
#include "support/store_scope_fixture.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Names the variable that hands the store folder from the parent test to its child process. When
// it is unset or empty the child test skips itself, so an ordinary run of the whole binary does
// not end up in the endless loop below.
const char *const kFolderVariable = "VEVUVI_BUDGET_KILL_FOLDER";

class BudgetKillTest : public testing::StoreScopeFixture {
protected:
    // Both processes open the store through this helper with the same folder, so the parent reads
    // what the child wrote. The engine hook has to be in place before initialize(), or the store
    // would not be opened in that folder.
    void openStore(const QString &folder)
    {
        config.initializeEngine = [this, folder](const QString &name) { vorrel->init(folder + u'/' + name); };
        initialize();
        repository = std::make_shared<BudgetRepositoryImpl>(std::make_shared<VorrelBudgetLocalDataSource>(database));
    }

    std::shared_ptr<BudgetRepositoryImpl> repository;
};

// Run by the test below in a child process: saves one transaction, says so and waits to be
// killed.
TEST_F(BudgetKillTest, Child)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by KilledRightAfterASaveTheTransactionIsThere";
    openStore(folder);
    const DateTime at = DateTime::local(2025, 3, 21, 9, 30);
    testing::waitFor(repository->saveTransaction(BudgetTransaction{.id = u"bread"_s,
                                                                   .title = u"Bread"_s,
                                                                   .amount = 12000,
                                                                   .accountId = BudgetDefaults::mainAccountId,
                                                                   .categoryId = u"budget_category_expense_food"_s,
                                                                   .occurredAt = at,
                                                                   .createdAt = at}));
    std::fputs("saved\n", stdout);
    // In the child stdout is a pipe, which is normally buffered in full. Without the flush the
    // word could stay in the buffer while the parent waits for it.
    std::fflush(stdout);
    // The process must not leave by itself: a normal exit would run the fixture's teardown, and
    // the test would no longer show what a kill leaves behind.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(BudgetKillTest, KilledRightAfterASaveTheTransactionIsThere)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
    child.setProcessEnvironment(environment);
    // Starts this same binary again, with the filter limiting it to the child half.
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=BudgetKillTest.Child"_s});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // Output arrives in pieces and gtest prints to the same stream, so the text is collected and
    // searched instead of compared. The loop also ends when 20 seconds bring nothing new or the
    // child exits.
    while (!output.contains("saved") && child.waitForReadyRead(20000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("saved")) << output.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    // The child has to be gone before this process opens the same folder.
    ASSERT_TRUE(child.waitForFinished(10000));
    // QProcess reports death by a signal as CrashExit, which confirms that the child did not
    // finish normally.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    openStore(folder.path());
    // The transaction is dated 21 March 2025, which is 1 Farvardin 1404. 1 April falls in the same
    // Jalali month, so it finds the record.
    const QList<BudgetTransaction> month =
        testing::waitFor(repository->getTransactionsForMonth(DateTime::local(2025, 4, 1)));
    ASSERT_EQ(month.size(), 1);
    EXPECT_EQ(month[0].id, u"bread"_s);
    EXPECT_EQ(month[0].amount, 12000);
}

} // namespace
} // namespace vevuvi
