/*
 * Turns a session's identity into the texts of an account card: a name with a fixed fallback, one
 * contact line and up to two initials. The fallback name is recognised again when initials are
 * made, so it gives "?" and not its own letters.
 */
#include "features/settings/ui/widgets/settings_identity.h"

#include "core/extensions/display_text.h"
#include "core/shell_contracts/session_display_name.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

const QString myAccount = u"حساب من"_s;

QString firstGrapheme(const QString &word)
{
    // A grapheme can span several UTF-16 units, such as a letter with a combining mark, which
    // left(1) would split.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word;
}

} // namespace

QString settingsDisplayName(const QString &settingsName, const SessionIdentity &identity)
{
    const QString name = sessionDisplayName(settingsName, identity);
    return name.isEmpty() ? myAccount : name;
}

std::optional<QString> settingsContact(const SessionIdentity &identity)
{
    if (const QString email = identity.email.trimmed(); !email.isEmpty())
        return email;
    if (const QString phone = identity.phone.trimmed(); !phone.isEmpty())
        return phoneDisplayText(phone);
    return std::nullopt;
}

QString settingsInitials(const QString &displayName)
{
    static const QRegularExpression spaces(u"\\s+"_s);
    const QString trimmed = displayName.trimmed();
    const QStringList words = trimmed.split(spaces, Qt::SkipEmptyParts);
    // Trimming first lets a padded fallback name match too. "Sara Ahmadi Rad" gives "SA": the
    // third word is ignored.
    if (words.isEmpty() || trimmed == myAccount)
        return u"?"_s;
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        initials += firstGrapheme(words[i]);
    return initials;
}

} // namespace vevuvi
