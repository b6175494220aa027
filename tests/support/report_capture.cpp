#include "support/report_capture.h"

#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

namespace {

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::Error &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"unknown exception"_s;
    }
}

} // namespace

ReportCapture::ReportCapture() : _reports(std::make_shared<std::vector<Report>>())
{
    _previous = setReportFunction([reports = _reports](std::exception_ptr error, StackTrace stack) {
        QString text = error ? describe(error) : u"(no error)"_s;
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
