#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vevuvi::testing::local_server {

// Text made safe inside HTML text and attribute values.
QString htmlEscape(const QString &text);
// Compares the UTF-8 bytes over the whole longer length.
bool constantTimeEquals(const QString &a, const QString &b);
// A password as it is kept: "<salt>:<PBKDF2-SHA256>" in hex, with a fresh salt; never the
// password itself. Empty for an empty password.
QString passwordDigest(const QString &password);
// Whether the password gives that digest; false for an empty digest (after the same work).
bool passwordMatches(const QString &password, const QString &digest);
// A fresh code of six random digits.
QString randomSixDigits();
// n random bytes in URL-safe Base64 without "=".
QString randomToken(int byteCount);
// An Iranian mobile number as +989XXXXXXXXX ("0912 000 0000", "+98 912 000 0000",
// "989120000000" …); none for anything else.
std::optional<QString> normalizedIranianMobile(const QString &phone);
// +989120000000 as "+98 912 000 0000".
QString displayedPhone(const QString &normalized);

} // namespace vevuvi::testing::local_server
