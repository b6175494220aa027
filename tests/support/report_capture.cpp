/*
 * The installed function holds the list by shared pointer and not the capture itself, so a copy of
 * it that outlives the capture still writes to a live list.
 */
#include "support/report_capture.h"

#include "core/errors/exception_info.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

ReportCapture::ReportCapture() : _reports(std::make_shared<std::vector<Report>>())
{
    _previous = setReportFunction([reports = _reports](std::exception_ptr error, StackTrace stack) {
        // The text is made first, as `error` is moved away below.
        QString text = error ? exceptionText(error).value_or(u"unknown exception"_s) : u"(no error)"_s;
        reports->push_back(Report{std::move(error), std::move(stack), std::move(text)});
    });
}

ReportCapture::~ReportCapture()
{
    setReportFunction(std::move(_previous));
}

QStringList ReportCapture::texts() const
{
    QStringList out;
    for (const Report &report : *_reports)
        out << report.text;
    return out;
}

} // namespace vevuvi::testing
