#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vevuvi {

class AuthLocalDataSource;
class ClockService;

// The local test account's address and password: settings of the test environment.
struct TestAccountSettings {
    QString email;
    QString password;
};

// The settings compiled into a test-environment build; none in any other build.
std::optional<TestAccountSettings> builtInTestAccountSettings();

// Creates the test account "test-user-001" unless one with its address exists.
QCoro::Task<void> seedTestUser(AuthLocalDataSource &users, const ClockService &clock, TestAccountSettings settings);

} // namespace vevuvi
