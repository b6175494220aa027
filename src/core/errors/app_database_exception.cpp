/*
 * Builds the exception of a failed store operation and its log text. The cause's text is taken
 * once, at construction.
 */
#include "core/errors/app_database_exception.h"

#include "core/errors/exception_info.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

// The cause text is read from the member, as the parameter has been moved from by then; _cause
// must stay declared before _causeText.
AppDatabaseException::AppDatabaseException(DatabaseFailureType type, QString message, QString operation,
                                           std::optional<QString> boxName, Value key, bool recoverable,
                                           std::exception_ptr cause, std::optional<StackTrace> stackTrace)
    : core::Error(std::move(message)),
      _type(type),
      _operation(std::move(operation)),
      _boxName(std::move(boxName)),
      _key(std::move(key)),
      _recoverable(recoverable),
      _cause(std::move(cause)),
      _causeText(exceptionText(_cause)),
      _stackTrace(std::move(stackTrace))
{
}

QString AppDatabaseException::toString() const
{
    // The cause is not part of this text; causeText() gives it separately.
    return u"AppDatabaseException(type: "_s + enumName(_type) + u", message: "_s + message() + u", operation: "_s
           + _operation + u", boxName: "_s + _boxName.value_or(u"null"_s) + u", key: "_s + errorValueText(_key) + u')';
}

} // namespace vevuvi
