#pragma once

#include "core/shared/stack_trace.h"

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {
namespace core {

// Base of every error this system throws. Carries a message and the stack where it was made.
class Error : public std::exception {
public:
    explicit Error(QString message);
    ~Error() override;

    const QString &message() const noexcept { return _message; }
    const StackTrace &stackTrace() const noexcept { return _stack; }

    // The type's name as shown in logs and failure metadata ("RangeError").
    virtual QString typeName() const { return QStringLiteral("Error"); }
    // The error's text form: "<TypeName>: <message>", or the type name alone.
    virtual QString toString() const;

    const char *what() const noexcept override;

private:
    QString _message;
    StackTrace _stack;
    mutable QByteArray _what;
};

} // namespace core

// A wrong argument.
class ArgumentError : public core::Error {
public:
    explicit ArgumentError(QString message, QString name = {});
    // Also names the offending text as it was handed in.
    ArgumentError(QString message, QString name, QString invalidValue);
    const QString &name() const noexcept { return _name; }
    const std::optional<QString> &invalidValue() const noexcept { return _invalidValue; }
    QString typeName() const override { return QStringLiteral("ArgumentError"); }
    QString toString() const override;

private:
    QString _name;
    std::optional<QString> _invalidValue;
};

// Throws ArgumentError "Must not be null." naming the argument when the pointer or function
// handed in is empty.
template <typename P>
void requireNonNull(const P &argument, const QString &name)
{
    if (!argument)
        throw ArgumentError(QStringLiteral("Must not be null."), name);
}

// An argument outside its accepted range; names the value, the bounds and the field.
class RangeError : public ArgumentError {
public:
    RangeError(qint64 invalidValue, qint64 minimum, qint64 maximum, QString name);
    // A range error with a message of its own (index errors and the like).
    explicit RangeError(QString message);

    std::optional<qint64> invalidValue() const { return _value; }
    std::optional<qint64> minimum() const { return _minimum; }
    std::optional<qint64> maximum() const { return _maximum; }
    QString typeName() const override { return QStringLiteral("RangeError"); }

private:
    std::optional<qint64> _value;
    std::optional<qint64> _minimum;
    std::optional<qint64> _maximum;
};

// An operation that is not allowed in the object's present state.
class StateError : public core::Error {
public:
    explicit StateError(QString message) : core::Error(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("StateError"); }
};

// An operation this platform or object does not offer.
class UnsupportedError : public core::Error {
public:
    explicit UnsupportedError(QString message) : core::Error(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("UnsupportedError"); }
};

// Text that cannot be parsed.
class FormatError : public core::Error {
public:
    explicit FormatError(QString message) : core::Error(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("FormatError"); }
};

// A value of the wrong type where a specific one was required.
class TypeError : public core::Error {
public:
    explicit TypeError(QString message) : core::Error(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("TypeError"); }
};

// An awaited operation did not complete within its time limit.
class TimeoutError : public core::Error {
public:
    explicit TimeoutError(QString message, qint64 durationMs = -1)
        : core::Error(std::move(message)), _durationMs(durationMs)
    {
    }
    qint64 durationMs() const noexcept { return _durationMs; }
    QString typeName() const override { return QStringLiteral("TimeoutError"); }

private:
    qint64 _durationMs;
};

} // namespace vevuvi
