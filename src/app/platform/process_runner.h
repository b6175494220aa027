#pragma once

#include "core/datetime/date_time.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace vevuvi {

// Runs a program to its end and reports how it ended.
class ProcessRunner {
public:
    struct Outcome {
        bool started = false;
        // Still running when the limit passed; it was killed.
        bool timedOut = false;
        // The exit code of a normal exit, else -1.
        int exitCode = -1;
    };

    virtual ~ProcessRunner() = default;

    // The full path of the program found on the search path, or an empty text.
    virtual QString findExecutable(const QString &name) const = 0;
    virtual QCoro::Task<Outcome> run(QString program, QStringList arguments, Duration limit) = 0;
};

// Runs programs with QProcess, their output and errors dropped.
class QtProcessRunner final : public ProcessRunner {
public:
    QString findExecutable(const QString &name) const override;
    QCoro::Task<Outcome> run(QString program, QStringList arguments, Duration limit) override;
};

} // namespace vevuvi
