// Decodes the fuzzer's bytes as a book cover sent by any https host, under small limits so that
// a run stays quick. A picture must fit every limit (canvas, memory, the kept size); anything
// else must be a clean refusal, and bytes that are none of PNG, JPEG, GIF or WebP (SVG, BMP,
// text) are always refused. No decoding may run far past its time limit.

#include "fuzz_support.h"

#include "features/books/data/book_cover_decoder.h"

#include <QElapsedTimer>

using namespace std::chrono_literals;
using namespace vevuvi;

namespace {

BookCoverDecodeLimits smallLimits()
{
    BookCoverDecodeLimits limits;
    limits.maxImageSize = QSize(256, 256);
    limits.maxImageBytes = 256 * 256 * 4;
    limits.timeLimit = 1000ms;
    limits.maxKeptSize = QSize(64, 64);
    return limits;
}

bool isRasterSignature(QByteArrayView bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xff\xd8\xff") || bytes.startsWith("GIF87a")
           || bytes.startsWith("GIF89a")
           || (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.sliced(8, 4) == "WEBP");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    static const BookCoverDecodeLimits limits = smallLimits();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QElapsedTimer clock;
    clock.start();
    std::optional<QImage> image;
    try {
        image = decodeBookCover(bytes, limits);
    } catch (...) {
        fuzz::propertyFailed("a cover that cannot be decoded is refused, not thrown");
    }
    // The deadline is checked between reads; some slack for the sanitizers.
    VEVUVI_FUZZ_CHECK(clock.elapsed() < limits.timeLimit.count() + 2000);
    if (!image)
        return 0;
    VEVUVI_FUZZ_CHECK(isRasterSignature(bytes));
    VEVUVI_FUZZ_CHECK(!image->isNull());
    VEVUVI_FUZZ_CHECK(image->width() <= limits.maxKeptSize.width() && image->height() <= limits.maxKeptSize.height());
    VEVUVI_FUZZ_CHECK(image->sizeInBytes() <= limits.maxImageBytes);
    return 0;
}
