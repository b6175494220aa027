// The desktop widget bridge against a fake provider script: nothing written without a provider,
// a private file replaced in one step and the provider called after each write, a hanging
// provider that cannot hold a write, and a missing data folder that fails the write.
#include "features/home_widgets/data/desktop_home_widget_bridge.h"

#include "features/home_widgets/domain/home_widget_snapshot.h"
#include "support/file_modes.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Keeps the data folder and the tools folder apart, so the script and its log never lie beside the
// bridge's own files.
class DesktopHomeWidgetBridgeTest : public ::testing::Test {
protected:
    // The finished provider processes are deleted later.
    ~DesktopHomeWidgetBridgeTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A provider that records its arguments and the snapshot it finds when it is called.
    QString writeProvider(const QString &body = {})
    {
        const QString path = tools.filePath(u"provider.sh"_s);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // Each run adds one line, the first argument and then the snapshot as it stands at that
        // moment, so the log shows what the provider saw. Both paths go in by one arg call, which
        // leaves percent signs inside a path alone.
        const QString text =
            body.isEmpty() ? u"#!/bin/sh\necho \"$1 $(cat '%1')\" >> '%2'\n"_s.arg(snapshot, calls) : body;
        script.write(text.toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QStringList providerCalls() const
    {
        QFile file(calls);
        // No log file means the provider never ran, which is an empty list and not an error.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    DesktopHomeWidgetBridge bridgeWith(std::optional<QString> provider, std::chrono::milliseconds wait = 4000ms)
    {
        // The folder lambda holds this, so the bridge must not outlive the fixture. wait limits
        // how long a running provider can hold up the writes behind it.
        return DesktopHomeWidgetBridge([provider] { return provider; }, [this] { return data.path(); }, wait);
    }
    static QString contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Members are made in order of declaration: snapshot and calls are paths built from data and
    // tools, so these two come first.
    QTemporaryDir data;
    QTemporaryDir tools;
    const QString snapshot = DesktopHomeWidgetBridge::snapshotPath(data.path());
    const QString calls = tools.filePath(u"calls.txt"_s);
};

TEST_F(DesktopHomeWidgetBridgeTest, WithoutAProvider_NothingIsWritten_AndAFileLeftIsRemoved)
{
    DesktopHomeWidgetBridge bridge = bridgeWith(std::nullopt);
    testing::waitFor(bridge.publishSnapshot(u"{\"userId\":\"u1\"}"_s));
    EXPECT_FALSE(QFile::exists(snapshot));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(snapshot).path()));
    QFile left(snapshot);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("{}");
    left.close();
    // With no provider to read it, clearing deletes the file; with one, it writes the empty
    // document instead.
    testing::waitFor(bridge.clearSnapshot());
    EXPECT_FALSE(QFile::exists(snapshot));
}

TEST_F(DesktopHomeWidgetBridgeTest, WithAProvider_ThePrivateFileIsReplacedThenTheProviderRefreshes)
{
    DesktopHomeWidgetBridge bridge = bridgeWith(writeProvider());
    // Queued back to back: the second write waits for the first one's provider run.
    QCoro::Task<void> first = bridge.publishSnapshot(u"{\"n\":1}"_s);
    QCoro::Task<void> second = bridge.publishSnapshot(u"{\"n\":2}"_s);
    testing::waitFor(std::move(first));
    testing::waitFor(std::move(second));

    EXPECT_EQ(contents(snapshot), u"{\"n\":2}"_s);
    EXPECT_FALSE(QFile::exists(snapshot + u".pending"_s));
    EXPECT_EQ(testing::modeOf(snapshot), 0600);
    EXPECT_EQ(testing::modeOf(QFileInfo(snapshot).path()), 0700);
    // The first line still shows n as 1 although the second write was queued by then: a write that
    // didn't wait could have let the first run read 2.
    EXPECT_EQ(providerCalls(), (QStringList{u"--refresh {\"n\":1}"_s, u"--refresh {\"n\":2}"_s}));

    // A clearing queued behind a write lands after it.
    QCoro::Task<void> third = bridge.publishSnapshot(u"{\"n\":3}"_s);
    QCoro::Task<void> clearing = bridge.clearSnapshot();
    testing::waitFor(std::move(clearing));
    testing::waitFor(std::move(third));
    EXPECT_EQ(contents(snapshot), HomeWidgetSnapshot::emptyDocumentText());
    // Two runs from before, one for the third write and one for the clearing, which calls the
    // provider too.
    EXPECT_EQ(providerCalls().size(), 4);
}

TEST_F(DesktopHomeWidgetBridgeTest, AHangingProviderCannotHoldTheNextWrite)
{
    // exec puts sleep in the shell's place, so there is one process to deal with. It would run for
    // 30 seconds; the 200 ms limit lets the next write go on long before that.
    DesktopHomeWidgetBridge bridge = bridgeWith(writeProvider(u"#!/bin/sh\nexec sleep 30\n"_s), 200ms);
    testing::waitFor(bridge.publishSnapshot(u"{\"n\":1}"_s));
    testing::waitFor(bridge.publishSnapshot(u"{\"n\":2}"_s));
    EXPECT_EQ(contents(snapshot), u"{\"n\":2}"_s);
}

TEST_F(DesktopHomeWidgetBridgeTest, WithoutADataFolder_TheWriteFails_AndTheNextOneStillRuns)
{
    const QString provider = writeProvider();
    QString folder;
    // The folder is asked for again at a later write, and the lambda holds it by reference, so
    // setting it below is enough. The failed write must throw to its caller, leave the provider
    // uncalled and not block the queue.
    DesktopHomeWidgetBridge bridge([provider] { return std::optional<QString>(provider); },
                                   [&folder] { return folder; });
    EXPECT_THROW(testing::waitFor(bridge.publishSnapshot(u"{}"_s)), std::exception);
    EXPECT_TRUE(providerCalls().isEmpty());

    folder = data.path();
    testing::waitFor(bridge.publishSnapshot(u"{\"n\":3}"_s));
    EXPECT_EQ(contents(snapshot), u"{\"n\":3}"_s);
}

TEST_F(DesktopHomeWidgetBridgeTest, NoPendingActionOrDestinationOnThisDesktop)
{
    DesktopHomeWidgetBridge bridge = bridgeWith(std::nullopt);
    EXPECT_FALSE(testing::waitFor(bridge.consumePendingAction()).has_value());
    EXPECT_FALSE(testing::waitFor(bridge.consumePendingDestination()).has_value());
}

} // namespace
} // namespace vevuvi
