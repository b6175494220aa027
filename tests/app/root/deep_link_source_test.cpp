#include "app/root/deep_link_source.h"

#include "support/event_pump.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

class DeepLinkSourceTest : public ::testing::Test {
protected:
    QString socketPath() const { return runtime.filePath(u"vevuvi-links"_s); }

    // Writes `bytes` as another process would and waits for the answer or the hang-up.
    QByteArray send(const QByteArray &bytes)
    {
        QLocalSocket client;
        client.connectToServer(socketPath());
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
    DeepLinkSource source({u"vevuvi"_s}, socketPath());
    ASSERT_TRUE(source.listen());
    QList<QUrl> received;
    QObject::connect(&source, &DeepLinkSource::linkReceived, [&](const QUrl &link) { received.append(link); });

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    second.setProcessEnvironment(environment);
    second.start(QString::fromUtf8(VEVUVI_PROGRAM), {u"vevuvi://widget/tasks"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    testing::pumpTurns(5);
    EXPECT_EQ(received, QList<QUrl>{QUrl(u"vevuvi://widget/tasks"_s)});
}

} // namespace
} // namespace vevuvi
