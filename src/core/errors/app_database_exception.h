#pragma once

#include "core/errors/core_error.h"
#include "core/shared/enum_names.h"
#include "core/shared/stack_trace.h"
#include "core/shared/value.h"

#include <QString>

#include <exception>
#include <optional>

namespace vevuvi {

// The kind of a failed store operation. Only the names matter outside the store: the
// failure code shown to screens is built from them. `delete_` is named "delete".
enum class DatabaseFailureType {
    unknown,
    read,
    write,
    delete_,
    clear,
    flush,
    compact,
    migration,
    timeout,
    permissionDenied,
    insufficientStorage,
    encryption,
    corruptedData,
    boxNotOpen,
    invalidBox,
    invalidKey,
    notInitialized,
    close,
    incompatibleSchema,
};

constexpr auto enumNameTable(DatabaseFailureType)
{
    return enumNames(u"unknown", u"read", u"write", u"delete", u"clear", u"flush", u"compact", u"migration", u"timeout",
                     u"permissionDenied", u"insufficientStorage", u"encryption", u"corruptedData", u"boxNotOpen",
                     u"invalidBox", u"invalidKey", u"notInitialized", u"close", u"incompatibleSchema");
}

// A failed store operation. The message is an English sentence for logs. Not an
// AppException: ErrorMapper turns it into a DatabaseFailure of its own.
class AppDatabaseException : public core::Error {
public:
    // `key` is a text or an integer (the rejected key for invalidKey); null when absent.
    AppDatabaseException(DatabaseFailureType type, QString message, QString operation,
                         std::optional<QString> boxName = std::nullopt, Value key = {}, bool recoverable = false,
                         std::exception_ptr cause = nullptr, std::optional<StackTrace> stackTrace = std::nullopt);

    DatabaseFailureType type() const noexcept { return _type; }
    // The label of the operation, such as "put value".
    const QString &operation() const noexcept { return _operation; }
    // The logical box name the operation was about.
    const std::optional<QString> &boxName() const noexcept { return _boxName; }
    const Value &key() const noexcept { return _key; }
    bool hasKey() const noexcept { return !_key.isNull(); }
    // True where waiting or freeing resources may help.
    bool recoverable() const noexcept { return _recoverable; }
    const std::exception_ptr &cause() const noexcept { return _cause; }
    const std::optional<QString> &causeText() const noexcept { return _causeText; }
    // The underlying error's trace when one was given, else where this exception was made.
    const StackTrace &stackTrace() const noexcept { return _stackTrace ? *_stackTrace : core::Error::stackTrace(); }

    QString typeName() const override { return QStringLiteral("AppDatabaseException"); }
    // 'AppDatabaseException(type: <type>, message: <message>, operation: <operation>,
    // boxName: <boxName>, key: <key>)', with "null" for an absent value.
    QString toString() const override;

private:
    DatabaseFailureType _type;
    QString _operation;
    std::optional<QString> _boxName;
    Value _key;
    bool _recoverable;
    std::exception_ptr _cause;
    std::optional<QString> _causeText;
    std::optional<StackTrace> _stackTrace;
};

} // namespace vevuvi
