/*
 * Formats an argument error that carries a whole Value: a fixed prefix, the name in parentheses
 * unless it is empty, the message, then the value's debug text.
 */
#include "core/errors/argument_value_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

ArgumentValueError::ArgumentValueError(Value invalidValue, QString name, QString message)
    : ArgumentError(std::move(message), std::move(name)), _invalidValue(std::move(invalidValue))
{
}

QString ArgumentValueError::toString() const
{
    QString text = u"Invalid argument"_s;
    if (!name().isEmpty())
        text += u" ("_s + name() + u')';
    text += u": "_s + message();
    return text + u": "_s + _invalidValue.debugString();
}

} // namespace vevuvi
