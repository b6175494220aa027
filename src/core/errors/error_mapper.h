#pragma once

#include "core/errors/failure.h"
#include "core/shared/stack_trace.h"

#include <exception>
#include <optional>

namespace vevuvi {

// Turns whatever was thrown into the Failure a screen shows. Never throws.
//
// A failure comes back as it was. The shared exceptions, NetworkException,
// AppDatabaseException and TimeoutError are matched by their exact type (a subclass is
// not one of them); they keep their own stack trace and metadata. Format and type errors,
// argument errors and state errors follow; anything else is an UnknownFailure that names
// the thrown type. Where a failure takes the given stack trace and none is given, it
// takes the error's own when it has one.
class ErrorMapper {
public:
    static Failure map(const std::exception_ptr &error,
                       const std::optional<StackTrace> &stackTrace = std::nullopt) noexcept;

    // The exception being handled; for use inside a catch block.
    static Failure mapCurrent(const std::optional<StackTrace> &stackTrace = std::nullopt) noexcept
    {
        return map(std::current_exception(), stackTrace);
    }
};

} // namespace vevuvi
