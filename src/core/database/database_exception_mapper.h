#pragma once

#include "core/errors/app_database_exception.h"

#include <exception>
#include <optional>
#include <utility>

namespace vevuvi {

// Turns any failure of a store operation into one AppDatabaseException.
class DatabaseExceptionMapper {
public:
    // Runs the action. An AppDatabaseException passes through unchanged; anything else is
    // thrown as map() of it with the same type, label, box name and key.
    template <typename Action>
    static decltype(auto) guard(Action &&action, DatabaseFailureType type, const QString &operation,
                                const std::optional<QString> &boxName = std::nullopt, const Value &key = {})
    {
        try {
            return std::forward<Action>(action)();
        } catch (const AppDatabaseException &) {
            throw;
        } catch (...) {
            throw map(std::current_exception(), type, operation, std::nullopt, boxName, key);
        }
    }

    // guard with the type `read`.
    template <typename Action>
    static decltype(auto) guardSync(Action &&action, const std::optional<QString> &boxName, const QString &operation,
                                    const Value &key = {})
    {
        return guard(std::forward<Action>(action), DatabaseFailureType::read, operation, boxName, key);
    }

    // The exception for an error. The error is kept as the cause with its stack trace (the
    // given one, else the error's own when it has one).
    static AppDatabaseException map(std::exception_ptr error, DatabaseFailureType type, const QString &operation,
                                    std::optional<StackTrace> stackTrace = std::nullopt,
                                    std::optional<QString> boxName = std::nullopt, Value key = {});

    // The type a label names, used when a guard is given `unknown`.
    static DatabaseFailureType typeFromOperation(const QString &operation);
};

} // namespace vevuvi
