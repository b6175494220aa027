#include "features/settings/ui/widgets/settings_identity.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString myAccount = u"حساب من"_s;

QString firstGrapheme(const QString &word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word;
}

} // namespace

QString settingsDisplayName(const QString &settingsName, const SessionIdentity &identity)
{
    QStringList fullName;
    for (const QString &part : {identity.firstName.trimmed(), identity.lastName.trimmed()}) {
        if (!part.isEmpty())
            fullName << part;
    }
    for (const QString &candidate :
         {settingsName.trimmed(), identity.displayName.trimmed(), fullName.join(u' '), identity.username.trimmed()}) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return myAccount;
}

std::optional<QString> settingsContact(const SessionIdentity &identity)
{
    if (const QString email = identity.email.trimmed(); !email.isEmpty())
        return email;
    if (const QString phone = identity.phone.trimmed(); !phone.isEmpty())
        return phone;
    return std::nullopt;
}

QString settingsInitials(const QString &displayName)
{
    static const QRegularExpression spaces(u"\\s+"_s);
    const QString trimmed = displayName.trimmed();
    const QStringList words = trimmed.split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty() || trimmed == myAccount)
        return u"?"_s;
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        initials += firstGrapheme(words[i]);
    return initials;
}

} // namespace vevuvi
