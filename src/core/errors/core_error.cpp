/*
 * Builds the texts of the base errors. The virtual toString() makes the readable form, and what()
 * keeps a UTF-8 copy of it in the error, so a std::exception handler reads the same text.
 */
#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace core {

Error::Error(QString message) : _message(std::move(message)), _stack(StackTrace::current(1)) {}

Error::~Error() = default;

QString Error::toString() const
{
    return _message.isEmpty() ? typeName() : typeName() + u": "_s + _message;
}

const char *Error::what() const noexcept
{
    try {
        // Built on the first call and kept as a member, because the returned pointer must outlive
        // this call; a local buffer would be gone by then.
        if (_what.isEmpty())
            _what = toString().toUtf8();
        return _what.constData();
    } catch (...) {
        return "vevuvi::core::Error";
    }
}

} // namespace core

ArgumentError::ArgumentError(QString message, QString name) : core::Error(std::move(message)), _name(std::move(name)) {}

ArgumentError::ArgumentError(QString message, QString name, QString invalidValue)
    : core::Error(std::move(message)), _name(std::move(name)), _invalidValue(std::move(invalidValue))
{
}

QString ArgumentError::toString() const
{
    QString head = typeName();
    if (!_name.isEmpty())
        head += u" ("_s + _name + u')';
    QString text = message().isEmpty() ? head : head + u": "_s + message();
    // An unset value prints nothing, while a set but empty one still prints a pair of quotes.
    if (_invalidValue)
        text += u": \""_s + *_invalidValue + u'"';
    return text;
}

// With 12, 0, 10 and "month", toString() gives "RangeError (month): Invalid value: Not in
// inclusive range 0..10: 12". The value is already in the message, so the base's own invalidValue
// stays unset and is not printed twice.
RangeError::RangeError(qint64 invalidValue, qint64 minimum, qint64 maximum, QString name)
    : ArgumentError(
        QStringLiteral("Invalid value: Not in inclusive range %1..%2: %3").arg(minimum).arg(maximum).arg(invalidValue),
        std::move(name)),
      _value(invalidValue),
      _minimum(minimum),
      _maximum(maximum)
{
}

RangeError::RangeError(QString message) : ArgumentError(std::move(message)) {}

} // namespace vevuvi
