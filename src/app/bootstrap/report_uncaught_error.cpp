/*
 * Hands an escaped error to one process-wide handler slot, then prints it with its stack in
 * verbose environments. The slot is read afresh for each report, so errors that arrive before a
 * handler is registered go no further than the log.
 */
#include "app/bootstrap/report_uncaught_error.h"

#include "app/config/app_config.h"
#include "core/errors/exception_info.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

ErrorHandlerReport &errorHandlerReport()
{
    // Built on the first call, so registering does not depend on the order of static
    // initialization.
    static ErrorHandlerReport report;
    return report;
}

} // namespace

void setErrorHandlerReport(ErrorHandlerReport report)
{
    errorHandlerReport() = std::move(report);
}

void reportUncaughtError(std::exception_ptr error, const StackTrace &stack, const AppConfig &config)
{
    if (const ErrorHandlerReport &report = errorHandlerReport())
        report(error, stack);
    if (config.enableVerboseLogs()) {
        const QString text = exceptionText(error).value_or(exceptionTypeName(error));
        qDebug().noquote() << u"Uncaught application error: "_s + text;
        QString trace = stack.toString();
        // qDebug ends the message with a newline itself; keeping the stack's own would print a
        // blank line.
        if (trace.endsWith(u'\n'))
            trace.chop(1);
        qDebug().noquote() << trace;
    }
}

} // namespace vevuvi
