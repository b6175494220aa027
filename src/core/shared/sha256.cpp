/*
 * Hashes a byte view in one OpenSSL call that writes straight into the returned array.
 */
#include "core/shared/sha256.h"

#include "core/errors/core_error.h"

#include <openssl/evp.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

QByteArray sha256Digest(QByteArrayView bytes)
{
    QByteArray digest(32, Qt::Uninitialized);
    // Receives the number of bytes written, which must match the uninitialized buffer's size.
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), size_t(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()), &length,
                   EVP_sha256(), nullptr)
            != 1
        || length != 32)
        throw StateError(u"SHA-256 failed"_s);
    return digest;
}

} // namespace vevuvi
