#include "app/root/deep_link_source.h"

#include "support/event_pump.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class DeepLinkSourceTest : public ::testing::Test {
protected:
    QString socketPath() const { return runtime.filePath(u"vevuvi-links"_s); }

    // Writes `bytes` as another process would and waits for the answer or the hang-up.
    QByteArray send(const QByteArray &bytes, const QString &name = {})
    {
        QLocalSocket client;
        client.connectToServer(name.isEmpty() ? socketPath() : name);
        EXPECT_TRUE(testing::pumpUntil([&] { return client.state() == QLocalSocket::ConnectedState; }));
        client.write(bytes);
        QByteArray answer;
        testing::pumpUntil([&] {
            answer += client.readAll();
            return answer.contains('\n') || client.state() == QLocalSocket::UnconnectedState;
        });
        return answer + client.readAll();
    }

    QTemporaryDir runtime;
};

TEST_F(DeepLinkSourceTest, InitialLink_IsTheFirstArgumentOfTheAppScheme)
{
    const DeepLinkSource source({u"vevuvi"_s, u"--verbose"_s, u"/home/file"_s, u"https://widget/tasks"_s,
                                 u"VEVUVI://widget/notes"_s, u"vevuvi://widget/tasks"_s},
                                socketPath());
    EXPECT_EQ(source.initialLink(), QUrl(u"vevuvi://widget/notes"_s));
    EXPECT_FALSE(DeepLinkSource({u"vevuvi"_s}, socketPath()).initialLink());
}

TEST_F(DeepLinkSourceTest, Lines_AreAcknowledged_OverLongOrMalformedOnesDropped)
{
    DeepLinkSource source({u"vevuvi"_s}, socketPath());
    ASSERT_TRUE(source.listen());
    EXPECT_EQ(QFileInfo(socketPath()).permissions()
                  & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions{});
    QList<QUrl> received;
    QObject::connect(&source, &DeepLinkSource::linkReceived, [&](const QUrl &link) { received.append(link); });

    EXPECT_EQ(send("vevuvi://widget/tasks\n"), "ok\n");
    EXPECT_EQ(send("vevuvi://widget/" + QByteArray(DeepLinkSource::maxLineBytes, 'x') + "\n"), "");
    EXPECT_EQ(send(QByteArray(DeepLinkSource::maxLineBytes + 10, 'y')), "");
    EXPECT_EQ(send("vevuvi://widget/\xff\xfe\n"), "");
    EXPECT_EQ(send("not a link\n"), "ok\n"); // taken, then ignored
    testing::pumpTurns(5);
    EXPECT_EQ(received, QList<QUrl>{QUrl(u"vevuvi://widget/tasks"_s)});
}

TEST_F(DeepLinkSourceTest, Listen_ReplacesAStaleSocket_ButNotALiveOne)
{
    {
        QFile stale(socketPath());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    DeepLinkSource first({u"vevuvi"_s}, socketPath());
    ASSERT_TRUE(first.listen());
    DeepLinkSource second({u"vevuvi"_s}, socketPath());
    EXPECT_FALSE(second.listen());
    EXPECT_EQ(send("vevuvi://widget/tasks\n"), "ok\n");
}

// A second run of the program with a link hands it to the first one and ends with 0.
TEST_F(DeepLinkSourceTest, SecondProgram_HandsItsLinkOver_AndExitsWithZero)
{
    // The socket the program names after its data folder, in the runtime folder it is given.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    DeepLinkSource source({u"vevuvi"_s}, DeepLinkSource::defaultServerName());
    ASSERT_TRUE(source.listen());
    QList<QUrl> received;
    QObject::connect(&source, &DeepLinkSource::linkReceived, [&](const QUrl &link) { received.append(link); });

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    second.setProcessEnvironment(environment);
    second.start(QString::fromUtf8(VEVUVI_PROGRAM), {u"vevuvi://widget/tasks"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return second.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    testing::pumpTurns(5);
    EXPECT_EQ(received, QList<QUrl>{QUrl(u"vevuvi://widget/tasks"_s)});
}

// Each data folder has its own socket, so two homes never share one: both listen, and a link
// offered to one reaches only that one. The same folder, however written, is one socket.
TEST_F(DeepLinkSourceTest, ServerName_IsPerDataFolder)
{
    QTemporaryDir homes;
    const QString a = homes.filePath(u"a/Documents/vevuvi_database"_s);
    const QString b = homes.filePath(u"b/Documents/vevuvi_database"_s);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString nameA = DeepLinkSource::serverNameFor(a);
    const QString nameB = DeepLinkSource::serverNameFor(b);
    EXPECT_NE(nameA, nameB);
    EXPECT_EQ(DeepLinkSource::serverNameFor(a + u"/"_s), nameA);
    EXPECT_EQ(DeepLinkSource::serverNameFor(homes.filePath(u"a/Documents/../Documents/vevuvi_database"_s)), nameA);
    EXPECT_TRUE(nameA.startsWith(runtime.path() + u"/vevuvi-links-"_s)) << nameA.toStdString();
    EXPECT_LT(nameA.toUtf8().size(), 100); // fits a local socket's path

    DeepLinkSource first({u"vevuvi"_s}, nameA);
    DeepLinkSource second({u"vevuvi"_s}, nameB);
    ASSERT_TRUE(first.listen());
    ASSERT_TRUE(second.listen());
    QList<QUrl> toFirst;
    QList<QUrl> toSecond;
    QObject::connect(&first, &DeepLinkSource::linkReceived, [&](const QUrl &link) { toFirst.append(link); });
    QObject::connect(&second, &DeepLinkSource::linkReceived, [&](const QUrl &link) { toSecond.append(link); });
    EXPECT_EQ(send("vevuvi://widget/notes\n", nameB), "ok\n");
    testing::pumpUntil([&] { return !toSecond.isEmpty(); }, 5000);
    EXPECT_TRUE(toFirst.isEmpty());
    EXPECT_EQ(toSecond, QList<QUrl>{QUrl(u"vevuvi://widget/notes"_s)});
    qunsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace vevuvi

namespace vevuvi {
namespace {

// Two copies started at once: the later one may remove the first one's socket before it looks.
// The lock still tells it another copy serves, so it hands over instead of serving too.
TEST_F(DeepLinkSourceTest, ACopyThatLostTheRace_NeverServesTooEvenWhenItMissesTheSocket)
{
    DeepLinkSource first({u"vevuvi"_s}, socketPath());
    ASSERT_TRUE(first.listen());
    QLocalServer::removeServer(socketPath());
    DeepLinkSource second({u"vevuvi"_s}, socketPath());
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(second.servedElsewhere());
    EXPECT_FALSE(second.isListening());
}

// A copy without a link asks the running one to come forward; the socket may appear only once
// that one has started, and the offer waits for it.
TEST_F(DeepLinkSourceTest, HandOverWithoutALink_AsksTheRunningCopyToComeForward_OnceItListens)
{
    DeepLinkSource running({u"vevuvi"_s}, socketPath());
    int activations = 0;
    QList<QUrl> received;
    QObject::connect(&running, &DeepLinkSource::activationRequested, [&] { ++activations; });
    QObject::connect(&running, &DeepLinkSource::linkReceived, [&](const QUrl &link) { received.append(link); });

    std::atomic<int> handedOver{-1};
    std::thread later([&, name = socketPath()] {
        handedOver = DeepLinkSource::handOverToRunningInstance(std::nullopt, name, 10000) ? 1 : 0;
    });
    testing::waitForEvents(300);
    ASSERT_TRUE(running.listen());
    ASSERT_TRUE(testing::pumpUntil([&] { return handedOver != -1; }, 15000));
    later.join();
    EXPECT_EQ(handedOver, 1);
    testing::pumpTurns(5);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(received.isEmpty());

    EXPECT_EQ(send("vevuvi://widget/tasks\n"), "ok\n");
    testing::pumpTurns(5);
    EXPECT_EQ(activations, 2) << "a link brings the window forward too";
    EXPECT_EQ(received, QList<QUrl>{QUrl(u"vevuvi://widget/tasks"_s)});
}

// A second run without a link, while the first serves this home, hands over and ends with 0
// instead of opening the store the first one holds.
TEST_F(DeepLinkSourceTest, SecondProgramWithoutALink_HandsOver_AndExitsWithZero)
{
    // A home of its own: were the hand-over missed, the program would start on it.
    QTemporaryDir home;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    DeepLinkSource source({u"vevuvi"_s}, DeepLinkSource::serverNameFor(home.filePath(u"Documents/vevuvi_database"_s)));
    ASSERT_TRUE(source.listen());
    int activations = 0;
    QObject::connect(&source, &DeepLinkSource::activationRequested, [&] { ++activations; });

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    second.setProcessEnvironment(environment);
    second.start(QString::fromUtf8(VEVUVI_PROGRAM), {});
    const bool ended = testing::pumpUntil([&] { return second.state() == QProcess::NotRunning; }, 60000);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the second run started instead of handing over";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    testing::pumpTurns(5);
    EXPECT_EQ(activations, 1);
}

} // namespace
} // namespace vevuvi
