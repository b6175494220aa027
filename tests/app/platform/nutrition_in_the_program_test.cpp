// Nutrition in the running program: the configured container, a store in a temporary folder and
// a signed-in account. A food logged through the shell's nutrition machine in a child process
// that a termination signal ends is stored at the next start, and Today's calorie card shows
// that day.
#include "program_fixture.h"

#include "app/lifecycle/termination_signal_handler.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/design_system/typography/app_text.h"
#include "core/shared/json.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/dashboard/ui/today_summaries.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "support/event_pump.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;
using testing::wait;

// Name of the environment variable through which the restart test hands its store folder to the
// child process. It also acts as a switch: where it is unset, as in an ordinary run of the whole
// test binary, the child test skips itself.
const char *const kFolderVariable = "VEVUVI_NUTRITION_PROGRAM_FOLDER";

// Common start for both processes. Each activates the same account id, "u1", so the entry the
// child logs and the entry the next start reads belong to one account.
class NutritionInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        // Comes first because the next line already uses the container.
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
        runLoop(20);
    }

    // Midnight of the current local day. The clock's time is made local before its date is taken:
    // 22:00 UTC on the 14th at +03:30 is 01:30 on the 15th, so the result is the 15th.
    DateTime today() const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day());
    }
};

// Run by the test below in a child process: logs a food through the shell's machine and runs
// until a termination signal ends it as the program ends.
class NutritionChildTest : public NutritionInTheProgramTest {
protected:
    void SetUp() override
    {
        // Assigned before the base SetUp in both processes, so the fixture has the folder when it
        // brings the program up.
        storeFolder = qEnvironmentVariable(kFolderVariable);
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by AFoodLoggedBeforeATerminationSignal_IsOnTodaysCardAtTheNextStart";
        // Not reached after the skip above, since GTEST_SKIP returns from SetUp; the test body is
        // then left out too.
        NutritionInTheProgramTest::SetUp();
    }
};

TEST_F(NutritionChildTest, Child)
{
    const std::shared_ptr<NutritionBloc> bloc = scope->get<NutritionBloc>();
    ASSERT_NE(bloc, nullptr);
    bloc->add(NutritionStarted{});
    // The food is added only once the machine reports ready, so the count of one awaited below is
    // measured against a loaded day.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == NutritionStatus::ready; }));
    NutritionManualFoodAdded food;
    food.name = u"عدسی"_s;
    food.calories = 350;
    food.mealType = MealType::lunch;
    food.amountDescription = u"یک کاسه"_s;
    food.protein = 18;
    bloc->add(food);
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().entries.size() == 1; }));
    const QString id = bloc->state().entries.first().id;

    bool terminated = false;
    // Must be installed before the "running" line is printed. The parent sends SIGTERM as soon as
    // it has read that line, and without a handler the signal's default action would kill the
    // process instead of letting it end normally.
    TerminationSignalHandler handler([&](int) { terminated = true; });
    ValueMap entries;
    // The parent is a separate process with its own secrets map, so the entries travel to it as
    // JSON and are put in place before it starts the program.
    for (auto it = secrets->entries.cbegin(); it != secrets->entries.cend(); ++it)
        entries.insert(it.key(), it.value());
    // One line of the form "running <id> <json>". The newline tells the parent that the line is
    // complete.
    std::fputs(("running " + id.toStdString() + " " + toJson(Value(entries)).toStdString() + "\n").c_str(), stdout);
    // Standard output to a pipe is buffered in blocks; without the flush the parent could wait for
    // a line that never leaves this process.
    std::fflush(stdout);
    // Events keep being delivered until the handler's callback sets the flag. The body then
    // returns, so the fixture's teardown runs and the process exits by itself.
    while (!terminated)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Runs the whole life of the child inside SetUp, before this process builds its own program, so
// the base SetUp at the end is the next start on the same folder.
class NutritionRestartTest : public NutritionInTheProgramTest {
protected:
    void SetUp() override
    {
        QProcess child;
        // Setting a process environment replaces the inherited one, so the variable is added to a
        // copy of the system's.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=NutritionChildTest.Child"_s});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray output;
        // Output arrives in pieces, with the test framework's own lines first. The match is
        // case-sensitive, so its "Running 1 test" line is not taken for the marker.
        while (!output.contains("running ") && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        // A piece may end in the middle of the line, so reading goes on until a newline follows
        // the marker.
        while (!output.mid(output.indexOf("running ")).contains('\n') && child.waitForReadyRead(10000))
            output += child.readAllStandardOutput();
        ASSERT_TRUE(output.contains("running ")) << output.toStdString();
        ::kill(pid_t(child.processId()), SIGTERM);
        ASSERT_TRUE(child.waitForFinished(30000));
        output += child.readAllStandardOutput();
        // A process killed by the signal would report a crash exit here; exit code 0 also shows
        // that the child's own assertions held.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();

        // For "running ab1 {...}" the 8 characters of the marker are dropped, the first space is
        // then at 3, the id is "ab1" and the JSON starts at 4. Only the first space splits, so the
        // JSON may hold spaces itself.
        QByteArray line = output.mid(output.indexOf("running ") + 8);
        line = line.left(line.indexOf('\n'));
        const qsizetype space = line.indexOf(' ');
        entryId = QString::fromUtf8(line.left(space));
        const ValueMap entries = parseJson(QString::fromUtf8(line.mid(space + 1))).toMap();
        for (const auto &entry : entries)
            secrets->entries.insert(entry.key.toString(), entry.value.toString());
        // The child has finished by now, so the two processes do not use the folder at the same
        // time.
        storeFolder = folder.path();
        NutritionInTheProgramTest::SetUp();
    }

    QTemporaryDir folder;
    QString entryId;
};

TEST_F(NutritionRestartTest, AFoodLoggedBeforeATerminationSignal_IsOnTodaysCardAtTheNextStart)
{
    ASSERT_FALSE(entryId.isEmpty());
    const QList<FoodEntry> stored = wait(container.get<NutritionRepository>()->getEntriesForDay(today()));
    ASSERT_EQ(stored.size(), 1);
    // The same id shows that this is the child's record and not a new one with equal values.
    EXPECT_EQ(stored.first().id, entryId);
    EXPECT_EQ(stored.first().name, u"عدسی"_s);
    EXPECT_EQ(stored.first().calories, 350);
    EXPECT_EQ(stored.first().mealType, MealType::lunch);
    EXPECT_EQ(stored.first().protein, 18);

    const auto features = scope->get<FeatureManagerBloc>();
    ASSERT_TRUE(features);
    runLoop(20);
    // The test turns the feature on and asks for it in Today before opening the dashboard, where
    // its card is looked for.
    features->add(FeatureToggleRequested{u"nutrition"_s, true});
    features->add(FeatureVisibilityChanged{.featureId = u"nutrition"_s, .showInToday = true});
    runLoop(40);
    QWidget *routed = open(u"/dashboard"_s);
    routed->resize(1300, 900);
    routed->show();
    // Looks the card up afresh on each call, because it may not exist yet. It is ready once the
    // dashboard state is loaded and one of the card's texts reports one food entry today.
    const auto ready = [&] {
        const auto dashboard = scope->get<DashboardBloc>();
        const auto *card = routed->findChild<DashboardNutritionSummary *>();
        if (!dashboard || !dashboard->state().dashboard || !card)
            return false;
        for (const AppText *text : card->findChildren<AppText *>()) {
            if (text->text().contains(u"۱ ثبت غذایی امروز"_s))
                return true;
        }
        return false;
    };
    // At most 300 steps of 20 ms, so 6 seconds of fake time, with the event loop run after each
    // step.
    for (int i = 0; i < 300 && !ready(); ++i) {
        timers->advance(std::chrono::milliseconds(20));
        runLoop(5);
    }
    ASSERT_TRUE(ready());
    QStringList shown;
    for (const AppText *text : routed->findChild<DashboardNutritionSummary *>()->findChildren<AppText *>())
        shown << text->text();
    // The separator keeps neighbouring labels from running together and forming a match that no
    // single label shows.
    const QString joined = shown.join(u'|');
    EXPECT_TRUE(joined.contains(u"۳۵۰ / "_s)) << joined.toStdString();
    EXPECT_TRUE(joined.contains(u"تغذیه"_s)) << joined.toStdString();
}

} // namespace
} // namespace vevuvi
