/*
 * Fills a buffer from OpenSSL and returns it only once every byte is written.
 */
#include "core/shared/secure_random.h"

#include "core/errors/core_error.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace vevuvi {

QByteArray secureRandomBytes(qsizetype n)
{
    if (n < 0)
        throw ArgumentError(u"Byte count must not be negative"_s, u"n"_s);
    QByteArray bytes(n, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(bytes.data());
    qsizetype done = 0;
    while (done < n) {
        // RAND_bytes takes an int length, so a request above INT_MAX needs several calls; n = 0
        // skips the loop.
        const int chunk = int(std::min<qsizetype>(n - done, INT_MAX));
        if (RAND_bytes(out + done, chunk) != 1)
            throw StateError(u"The secure random source failed"_s);
        done += chunk;
    }
    return bytes;
}

} // namespace vevuvi
