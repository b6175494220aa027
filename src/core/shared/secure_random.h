#pragma once

#include <QByteArray>

namespace vevuvi {

// n bytes from the system's cryptographically secure random source (OpenSSL RAND_bytes).
// Throws ArgumentError for a negative n and StateError when the source fails.
QByteArray secureRandomBytes(qsizetype n);

} // namespace vevuvi
