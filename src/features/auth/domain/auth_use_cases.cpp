/*
 * Collects the field errors of the whole sign-up form before throwing, so the user sees them
 * together, and reaches the repository only when there are none.
 */
#include "features/auth/domain/auth_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/validators/email_validator.h"
#include "core/validators/password_validator.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SignUp::SignUp(std::shared_ptr<AuthRepository> repository, std::shared_ptr<EmailValidator> email,
               std::shared_ptr<PasswordValidator> password)
    : _repository(std::move(repository)), _email(std::move(email)), _password(std::move(password))
{
}

QCoro::Task<PendingEmailVerification> SignUp::operator()(QString displayName, QString email, QString password) const
{
    FieldErrors errors;
    // Field errors are kept in locals: a range-for over a member of a temporary dangles.
    const FieldErrors emailErrors = _email->validate(email).fieldErrors();
    // insertIfAbsent keeps the first message for a field, so the order of these checks decides
    // which one is shown.
    for (const auto &[field, message] : emailErrors)
        errors.insertIfAbsent(field, message);
    const FieldErrors passwordErrors = _password->validate(password).fieldErrors();
    for (const auto &[field, message] : passwordErrors)
        errors.insertIfAbsent(field, message);
    const QString name = displayName.trimmed();
    // Counted after trimming, so " A " has size 1 and is refused.
    if (name.size() < 2)
        errors.insertIfAbsent(u"displayName"_s, u"نام باید دست‌کم دو نویسه باشد."_s);
    if (!errors.isEmpty())
        throw ValidationException(u"اطلاعات ثبت‌نام معتبر نیست."_s, u"validation_error"_s,
                                  errors);
    // Only the name is passed on trimmed; address and password go to the repository as entered.
    co_return co_await _repository->signUp(name, email, password);
}

} // namespace vevuvi
