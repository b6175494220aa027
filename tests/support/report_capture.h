#pragma once

#include "core/shared/spawn.h"
#include "core/shared/stack_trace.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <vector>

namespace vevuvi::testing {

// Collects every error handed to the report function while it lives, then puts the
// previous report function back.
class ReportCapture {
public:
    struct Report {
        std::exception_ptr error;
        StackTrace stack;
        QString text; // the exception's text (exceptionText), or "unknown exception"
    };

    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture &) = delete;
    ReportCapture &operator=(const ReportCapture &) = delete;

    const std::vector<Report> &reports() const { return *_reports; }
    int count() const { return static_cast<int>(_reports->size()); }
    QStringList texts() const;

private:
    std::shared_ptr<std::vector<Report>> _reports;
    ReportFunction _previous;
};

} // namespace vevuvi::testing
