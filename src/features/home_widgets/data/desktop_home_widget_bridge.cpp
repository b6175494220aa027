#include "features/home_widgets/data/desktop_home_widget_bridge.h"

#include "core/errors/core_error.h"
#include "core/shared/private_files.h"
#include "features/home_widgets/domain/home_widget_snapshot.h"

#include <QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QString widgetsFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(u"Vevuvi/Widgets"_s);
}

} // namespace

DesktopHomeWidgetBridge::DesktopHomeWidgetBridge(std::function<std::optional<QString>()> provider,
                                                 std::function<QString()> dataFolder, std::chrono::milliseconds wait)
    : _provider(std::move(provider)), _dataFolder(std::move(dataFolder)), _wait(wait)
{
}

DesktopHomeWidgetBridge::~DesktopHomeWidgetBridge() = default;

QString DesktopHomeWidgetBridge::snapshotPath(const QString &dataFolder)
{
    return QDir(widgetsFolder(dataFolder)).filePath(u"snapshot.json"_s);
}

QString DesktopHomeWidgetBridge::systemDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool DesktopHomeWidgetBridge::Turn::await_ready() const noexcept
{
    if (chain->busy)
        return false;
    chain->busy = true;
    return true;
}

void DesktopHomeWidgetBridge::release(const std::shared_ptr<Chain> &chain)
{
    if (chain->waiting.empty()) {
        chain->busy = false;
        return;
    }
    const std::coroutine_handle<> next = chain->waiting.front();
    chain->waiting.pop_front();
    next.resume();
}

bool DesktopHomeWidgetBridge::hasReader() const
{
    return _provider && _provider().has_value();
}

QCoro::Task<void> DesktopHomeWidgetBridge::publishSnapshot(QString json)
{
    return operate(_chain, _provider ? _provider() : std::nullopt, _dataFolder ? _dataFolder() : QString(),
                   std::move(json), _wait);
}

QCoro::Task<void> DesktopHomeWidgetBridge::clearSnapshot()
{
    return operate(_chain, _provider ? _provider() : std::nullopt, _dataFolder ? _dataFolder() : QString(),
                   std::nullopt, _wait);
}

void DesktopHomeWidgetBridge::writeAtomically(const QString &folder, const QString &text)
{
    if (folder.isEmpty())
        throw StateError(u"No data folder for the widget snapshot."_s);
    const QString widgets = widgetsFolder(folder);
    if (!makePrivateFolder(widgets))
        throw StateError(u"The widget folder cannot be made."_s);
    const QString target = snapshotPath(folder);
    const QString pending = target + u".pending"_s;
    QFile file(pending);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StateError(u"The widget snapshot cannot be written."_s);
    file.setPermissions(privateFilePermissions);
    const QByteArray bytes = text.toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const bool synced = written && ::fsync(file.handle()) == 0;
    file.close();
    if (!synced || std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(pending);
        throw StateError(u"The widget snapshot cannot be written."_s);
    }
}

QCoro::Task<void> DesktopHomeWidgetBridge::runProvider(QString program, std::chrono::milliseconds wait)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments({u"--refresh"_s});
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    QProcess *running = process.get();
    const bool started = co_await qCoro(running).waitForStarted(wait);
    if (started && !co_await qCoro(running).waitForFinished(wait)) {
        running->kill();
        co_await qCoro(running).waitForFinished(std::chrono::milliseconds(1000));
    }
}

QCoro::Task<void> DesktopHomeWidgetBridge::operate(std::shared_ptr<Chain> chain, std::optional<QString> provider,
                                                   QString folder, std::optional<QString> json,
                                                   std::chrono::milliseconds wait)
{
    Turn turn{chain};
    co_await turn;
    std::exception_ptr failure;
    try {
        if (provider) {
            writeAtomically(folder, json.value_or(HomeWidgetSnapshot::emptyDocumentText()));
            co_await runProvider(*provider, wait);
        } else if (!folder.isEmpty()) {
            // Nothing is left for a provider that is gone.
            const QString target = snapshotPath(folder);
            QFile::remove(target);
            QFile::remove(target + u".pending"_s);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    release(chain);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vevuvi
