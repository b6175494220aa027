#include "app/platform/process_runner.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

#include <chrono>

namespace vevuvi {

QString QtProcessRunner::findExecutable(const QString &name) const
{
    return QStandardPaths::findExecutable(name);
}

QCoro::Task<ProcessRunner::Outcome> QtProcessRunner::run(QString program, QStringList arguments, Duration limit)
{
    Outcome outcome;
    if (program.isEmpty())
        co_return outcome;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Starting is the fork and exec only, and a program that cannot be run fails at once here,
    // where the awaitable wait would sit out its whole limit.
    const bool started = process.waitForStarted(5000);
    outcome.started = started;
    if (!started)
        co_return outcome;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
    const bool finished = co_await qCoro(process).waitForFinished(milliseconds);
    if (!finished) {
        outcome.timedOut = true;
        process.kill();
        co_await qCoro(process).waitForFinished(std::chrono::seconds(5));
        co_return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    co_return outcome;
}

} // namespace vevuvi
