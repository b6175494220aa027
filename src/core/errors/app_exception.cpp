/*
 * Holds the shared part of the application exceptions: code, cause, trace and metadata.
 */
#include "core/errors/app_exception.h"

#include "core/errors/exception_info.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

AppException::AppException(QString message, QString code, AppExceptionDetails details)
    : core::Error(std::move(message)),
      _code(std::move(code)),
      _cause(std::move(details.cause)),
      _causeText(std::move(details.causeText)),
      _stackTrace(std::move(details.stackTrace)),
      _metadata(std::move(details.metadata))
{
    // A text handed in wins over one derived from the cause.
    if (!_causeText && _cause)
        _causeText = exceptionText(_cause);
}

AppExceptionDetails AppException::details() const
{
    // Passes on the effective trace, so a copy points to the origin even when none was given.
    return {_cause, _causeText, stackTrace(), _metadata};
}

QString AppException::toString() const
{
    return typeName() + u"(code: "_s + _code + u", message: "_s + message() + u')';
}

} // namespace vevuvi
