#pragma once

#include "core/analytics/crash_report.h"
#include "core/shared/stack_trace.h"

#include <QList>

#include <exception>

namespace vevuvi {

// A short log of errors kept on the device and never sent anywhere.
class CrashReportingService {
public:
    virtual ~CrashReportingService();

    virtual void initialize() = 0;
    // Stores one report; never fails.
    virtual void recordError(std::exception_ptr error, const StackTrace &stackTrace, const QString &reason,
                             const ValueMap &metadata = {}) noexcept = 0;
    // Newest first.
    virtual QList<CrashReport> readReports() = 0;
    virtual void dispose() = 0;
};

} // namespace vevuvi
