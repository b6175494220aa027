#pragma once

#include "core/shared/stack_trace.h"

#include <exception>
#include <functional>

namespace vevuvi {

class AppConfig;

// The error handler's report operation; empty while no error handler is registered.
using ErrorHandlerReport = std::function<void(std::exception_ptr error, const StackTrace &stack)>;

// Registers (or, with an empty function, removes) the error handler that uncaught errors go to.
void setErrorHandlerReport(ErrorHandlerReport report);

// The one report function for every error that escapes anywhere in the application: passes it
// to the error handler once one is registered, and prints it with its stack when verbose logging
// is on.
void reportUncaughtError(std::exception_ptr error, const StackTrace &stack, const AppConfig &config);

} // namespace vevuvi
