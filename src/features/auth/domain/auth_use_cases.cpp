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
    // The results are kept in locals: a range-for over a member of a temporary dangles.
    const ValidationResult emailResult = _email->validate(email);
    for (const auto &[field, message] : emailResult.fieldErrors().entries())
        errors.insertIfAbsent(field, message);
    const ValidationResult passwordResult = _password->validate(password);
    for (const auto &[field, message] : passwordResult.fieldErrors().entries())
        errors.insertIfAbsent(field, message);
    const QString name = displayName.trimmed();
    if (name.size() < 2)
        errors.insertIfAbsent(u"displayName"_s, u"نام باید دست‌کم دو نویسه باشد."_s);
    if (!errors.isEmpty())
        throw ValidationException(u"اطلاعات ثبت‌نام معتبر نیست."_s, u"validation_error"_s, errors);
    co_return co_await _repository->signUp(name, email, password);
}

} // namespace vevuvi
