/*
 * Filters name edits, derives the display name from them and turns the form into
 * AccountProfileValues once the checks pass. The setters keep spaces as typed; trimming waits for
 * the checks and submit(), so a space between two words survives typing. While _displayNameEdited
 * is unset, syncDisplayName() rebuilds the display name after each name edit. The rules for person
 * names and birth dates come from account_checks, and the caller passes in the current time.
 */
#include "features/account/presentation/account_profile_form_model.h"

#include "features/account/presentation/account_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Text of spaces alone counts as empty, so a blank name is sent as no value rather than as "".
std::optional<QString> noneWhenEmpty(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

AccountProfileFormModel::AccountProfileFormModel(const std::optional<User> &user)
{
    if (user) {
        _firstName = user->firstName.value_or(QString()).trimmed();
        _lastName = user->lastName.value_or(QString()).trimmed();
        _birthDate = user->birthDate;
        _gender = user->gender;
    }
    const QString joined = joinName(_firstName, _lastName);
    const QString own = user ? user->displayName.trimmed() : QString();
    _displayName = own.isEmpty() ? joined : own;
    // A name the account carries before its profile is complete and without names of its own
    // (the one the account was made with) is no choice of the person's: it follows the names.
    const bool chosen = !joined.isEmpty() || (user && user->profileCompleted);
    // With the names "Sara" and "Ahmadi", a display name "Sara Ahmadi" equals the joined one and
    // goes on following them, while "Sari" is kept as the user's own.
    _displayNameEdited = !own.isEmpty() && own != joined && chosen;
}

QString AccountProfileFormModel::joinName(const QString &firstName, const QString &lastName)
{
    QStringList parts;
    for (const QString &part : {firstName.trimmed(), lastName.trimmed()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

// Digits go first and the cut comes after, so they use up none of the limit: 5 digits followed by
// 80 letters keep all 80 letters.
QString AccountProfileFormModel::filterPersonName(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (!account_checks::containsDigit(QString(c)))
            kept.append(c);
    }
    return kept.left(maxNameLength);
}

// Digits may stay in a display name; only the length is cut.
QString AccountProfileFormModel::filterDisplayName(const QString &text)
{
    return text.left(maxNameLength);
}

// An empty name passes because both names are optional. The text is trimmed first, as
// account_checks::personName() expects.
std::optional<QString> AccountProfileFormModel::validatePersonName(const QString &text, const QString &label)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return account_checks::personName(trimmed, label);
}

std::optional<QString> AccountProfileFormModel::validateDisplayName(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"وارد‌کردن نام نمایشی الزامی است."_s;
    // Typed text is already cut by filterDisplayName(), but joined names are not: two names of 50
    // characters give 50 + 1 + 50 = 101 and fail here.
    if (trimmed.size() > maxNameLength)
        return u"نام نمایشی نمی‌تواند بیشتر از ۸۰ نویسه باشد."_s;
    return std::nullopt;
}

std::optional<QString> AccountProfileFormModel::validateBirthDate(const DateTime &date, const DateTime &localNow)
{
    return account_checks::birthDate(date, localNow);
}

DateTime AccountProfileFormModel::suggestedBirthDate(const DateTime &localNow)
{
    // Goes to local time first, so the day is the one on the user's calendar.
    const DateTime local = localNow.toLocal();
    return DateTime::local(local.year() - 25, local.month(), local.day());
}

// The order matters: the form uses positions in this list as dropdown values and takes entry 0 as
// no choice.
QList<AccountProfileFormModel::GenderOption> AccountProfileFormModel::genderOptions()
{
    return {{u"انتخاب نشده"_s, std::nullopt},
            {u"زن"_s, u"female"_s},
            {u"مرد"_s, u"male"_s},
            {u"ترجیح می‌دهم نگویم"_s, u"prefer_not_to_say"_s}};
}

void AccountProfileFormModel::setFirstName(const QString &text)
{
    _firstName = filterPersonName(text);
    syncDisplayName();
}

void AccountProfileFormModel::setLastName(const QString &text)
{
    _lastName = filterPersonName(text);
    syncDisplayName();
}

void AccountProfileFormModel::setDisplayName(const QString &text)
{
    _displayName = filterDisplayName(text);
    _displayNameEdited = true;
}

void AccountProfileFormModel::syncDisplayName()
{
    if (_displayNameEdited && !_displayName.trimmed().isEmpty())
        return;
    _displayName = joinName(_firstName, _lastName);
}

void AccountProfileFormModel::setBirthDate(std::optional<DateTime> date)
{
    _birthDate = std::move(date);
    _birthDateError.reset();
}

void AccountProfileFormModel::setGender(std::optional<QString> gender)
{
    _gender = std::move(gender);
}

// Leaves out the birth date, which needs the current time; submit() checks it and keeps its
// message in _birthDateError.
QList<std::pair<QString, QString>> AccountProfileFormModel::fieldErrors() const
{
    QList<std::pair<QString, QString>> errors;
    if (auto m = validatePersonName(_firstName, u"نام"_s))
        errors.append({u"firstName"_s, *m});
    if (auto m = validatePersonName(_lastName, u"نام خانوادگی"_s))
        errors.append({u"lastName"_s, *m});
    if (auto m = validateDisplayName(_displayName))
        errors.append({u"displayName"_s, *m});
    return errors;
}

std::optional<AccountProfileValues> AccountProfileFormModel::submit(const DateTime &localNow)
{
    // Both checks run before the return, so the birth-date error is up to date even when a name
    // fails. A missing birth date passes and clears an old error.
    const bool fieldsPass = fieldErrors().isEmpty();
    _birthDateError = _birthDate ? validateBirthDate(*_birthDate, localNow) : std::nullopt;
    if (!fieldsPass || _birthDateError)
        return std::nullopt;
    return AccountProfileValues{_displayName.trimmed(), noneWhenEmpty(_firstName), noneWhenEmpty(_lastName), _birthDate,
                                _gender};
}

} // namespace vevuvi
