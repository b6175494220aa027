#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace vevuvi {

// The 32-byte SHA-256 digest of `bytes` (OpenSSL EVP). Throws StateError when OpenSSL fails.
QByteArray sha256Digest(QByteArrayView bytes);

} // namespace vevuvi
