#pragma once

#include "app/config/app_config.h"
#include "core/errors/core_error.h"
#include "core/shared/stack_trace.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace vevuvi {

// Receives every reported error with its stack.
using ErrorCallback = std::function<void(std::exception_ptr error, const StackTrace &stack)>;
// Makes the root view from the configuration.
using RootViewBuilder = std::function<std::unique_ptr<QWidget>(const AppConfig &config)>;
// The asynchronous configuration step that runs before the root view is built.
using ConfigureStep = std::function<QCoro::Task<void>(const AppConfig &config)>;

// A critical or fatal message of the toolkit, reported as an error.
class FrameworkError : public core::Error {
public:
    explicit FrameworkError(QString message) : core::Error(std::move(message)) {}
    QString typeName() const override { return QStringLiteral("FrameworkError"); }
};

// Runs the start-up under the process-wide error guard: awaits `configure`, builds the root view
// with `builder`, shows it and completes. It fails with the first error reported before that moment.
// From the call on, every error given to reportError() (core/shared/spawn.h), every critical or
// fatal toolkit message, every error that escapes an event handler of a VevuviApplication and an
// exception that ends the process reach `onError`, for the rest of the process.
// Needs the QApplication (a VevuviApplication in the program) to exist.
QCoro::Task<void> bootstrap(RootViewBuilder builder, AppConfig config, ConfigureStep configure, ErrorCallback onError);

} // namespace vevuvi
