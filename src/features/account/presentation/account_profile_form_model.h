#pragma once

#include "features/account/presentation/account_event.h"
#include "features/auth/domain/user.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// What the profile form holds and checks, without widgets. The form draws it and forwards edits.
class AccountProfileFormModel {
public:
    static constexpr int maxNameLength = 80;

    struct GenderOption {
        QString label;
        std::optional<QString> value;
    };

    explicit AccountProfileFormModel(const std::optional<User> &user = std::nullopt);

    // The trimmed parts, empty ones left out, joined by one space.
    static QString joinName(const QString &firstName, const QString &lastName);
    // What a name field keeps of typed text: no digits of any script, at most 80 characters.
    static QString filterPersonName(const QString &text);
    static QString filterDisplayName(const QString &text);
    static std::optional<QString> validatePersonName(const QString &text, const QString &label);
    static std::optional<QString> validateDisplayName(const QString &text);
    static std::optional<QString> validateBirthDate(const DateTime &date, const DateTime &localNow);
    // Today 25 years back.
    static DateTime suggestedBirthDate(const DateTime &localNow);
    static QList<GenderOption> genderOptions();

    const QString &firstName() const { return _firstName; }
    const QString &lastName() const { return _lastName; }
    const QString &displayName() const { return _displayName; }
    bool displayNameEdited() const { return _displayNameEdited; }
    const std::optional<DateTime> &birthDate() const { return _birthDate; }
    const std::optional<QString> &gender() const { return _gender; }
    const std::optional<QString> &birthDateError() const { return _birthDateError; }

    // Name edits: the text is filtered, and the display name follows unless the user owns it.
    void setFirstName(const QString &text);
    void setLastName(const QString &text);
    // The user's own edit of the display name; from then on it stays the user's.
    void setDisplayName(const QString &text);
    // Choosing or clearing a date removes the date's error.
    void setBirthDate(std::optional<DateTime> date);
    void setGender(std::optional<QString> gender);

    // Runs every check; the values to send when all pass, else none (the birth-date error is kept).
    std::optional<AccountProfileValues> submit(const DateTime &localNow);
    // The field checks' messages by field name, in form order.
    QList<std::pair<QString, QString>> fieldErrors() const;

private:
    void syncDisplayName();

    QString _firstName;
    QString _lastName;
    QString _displayName;
    std::optional<DateTime> _birthDate;
    std::optional<QString> _gender;
    std::optional<QString> _birthDateError;
    bool _displayNameEdited = false;
};

} // namespace vevuvi
