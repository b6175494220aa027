#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vevuvi::testing::local_server {

// Text made safe inside HTML text and attribute values.
QString htmlEscape(const QString &text);
// Compares the UTF-8 bytes over the whole longer length.
bool constantTimeEquals(const QString &a, const QString &b);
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
