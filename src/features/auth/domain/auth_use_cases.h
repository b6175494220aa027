/*
 * Wraps account actions as small callable objects, so that screens depend on these and not on the
 * whole repository. SignUp validates its input before it calls the repository, while
 * SignInWithGoogle and SignOut simply forward to it. The objects keep no state of their own beyond
 * shared pointers, so copies act on the same repository.
 */
#pragma once

#include "features/auth/domain/auth_repository.h"

#include <memory>

namespace vevuvi {

class EmailValidator;
class PasswordValidator;

// Checks the sign-up input, then asks the repository to send the e-mail code.
class SignUp {
public:
    // The three pointers must not be null, because the call operator uses them without a check.
    SignUp(std::shared_ptr<AuthRepository> repository, std::shared_ptr<EmailValidator> email,
           std::shared_ptr<PasswordValidator> password);
    // ValidationException with the "email", "password" and "displayName" errors.
    QCoro::Task<PendingEmailVerification> operator()(QString displayName, QString email, QString password) const;

private:
    std::shared_ptr<AuthRepository> _repository;
    std::shared_ptr<EmailValidator> _email;
    std::shared_ptr<PasswordValidator> _password;
};

class SignInWithGoogle {
public:
    explicit SignInWithGoogle(std::shared_ptr<AuthRepository> repository) : _repository(std::move(repository)) {}
    // Not a coroutine itself: it returns the repository's task unchanged, so results and
    // exceptions are the repository's own. The const covers only the pointer; the call can still
    // change the signed-in state.
    QCoro::Task<AuthSession> operator()() const { return _repository->signInWithGoogle(); }

private:
    std::shared_ptr<AuthRepository> _repository;
};

class SignOut {
public:
    explicit SignOut(std::shared_ptr<AuthRepository> repository) : _repository(std::move(repository)) {}
    // Forwards in the same way, so sign-out is finished only when the returned task has been
    // awaited.
    QCoro::Task<void> operator()() const { return _repository->signOut(); }

private:
    std::shared_ptr<AuthRepository> _repository;
};

// Registered for the sign-in screens; no screen calls them.
class SignIn {
public:
    SignIn(std::shared_ptr<AuthRepository> repository, std::shared_ptr<EmailValidator> email)
        : _repository(std::move(repository)), _email(std::move(email))
    {
    }

private:
    std::shared_ptr<AuthRepository> _repository;
    std::shared_ptr<EmailValidator> _email;
};

class ResetPassword {
public:
    ResetPassword(std::shared_ptr<AuthRepository> repository, std::shared_ptr<EmailValidator> email,
                  std::shared_ptr<PasswordValidator> password)
        : _repository(std::move(repository)), _email(std::move(email)), _password(std::move(password))
    {
    }

private:
    std::shared_ptr<AuthRepository> _repository;
    std::shared_ptr<EmailValidator> _email;
    std::shared_ptr<PasswordValidator> _password;
};

class GetCurrentUser {
public:
    explicit GetCurrentUser(std::shared_ptr<AuthRepository> repository) : _repository(std::move(repository)) {}

private:
    std::shared_ptr<AuthRepository> _repository;
};

} // namespace vevuvi
