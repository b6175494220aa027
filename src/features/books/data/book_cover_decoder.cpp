#include "features/books/data/book_cover_decoder.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QFuture>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace vevuvi {

namespace {

// Fails every read once the deadline has passed, which ends the reader's decoding.
class DeadlineBuffer final : public QBuffer {
public:
    DeadlineBuffer(const QByteArray &bytes, QDeadlineTimer deadline) : _deadline(deadline)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (_deadline.hasExpired())
            return -1;
        return QBuffer::readData(data, maxSize);
    }

private:
    QDeadlineTimer _deadline;
};

QByteArray rasterFormatOf(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (view.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (view.startsWith("GIF87a") || view.startsWith("GIF89a"))
        return "gif";
    if (view.size() >= 12 && view.startsWith("RIFF") && view.sliced(8, 4) == "WEBP")
        return "webp";
    return {};
}

// The area a GIF's frames are drawn on: its logical screen, grown to reach every frame. None when
// a block is not one of a GIF's. A file that ends early ends the walk: nothing after it is decoded.
std::optional<QSize> gifCanvas(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    const auto byteAt = [&bytes](qsizetype at) { return int(uchar(bytes[at])); };
    const auto wordAt = [&](qsizetype at) { return byteAt(at) | byteAt(at + 1) << 8; };
    const auto colourTable = [](int packed) { return (packed & 0x80) ? 3 * (2 << (packed & 7)) : 0; };
    if (size < 13)
        return std::nullopt;
    QSize canvas(wordAt(6), wordAt(8));
    qsizetype at = 13 + colourTable(byteAt(10));
    // Past a run of data sub-blocks; false when the file ends first.
    const auto skipSubBlocks = [&] {
        while (at < size) {
            const int length = byteAt(at++);
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    while (at < size) {
        const int block = byteAt(at++);
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            ++at; // the extension's label
            if (!skipSubBlocks())
                break;
            continue;
        }
        if (block != 0x2C)
            return std::nullopt;
        if (at + 9 > size)
            break;
        const int right = wordAt(at) + wordAt(at + 4);
        const int bottom = wordAt(at + 2) + wordAt(at + 6);
        canvas = canvas.expandedTo(QSize(right, bottom));
        at += 9 + colourTable(byteAt(at + 8)) + 1; // the descriptor, its colour table, the code size
        if (!skipSubBlocks())
            break;
    }
    return canvas;
}

bool fits(QSize size, QImage::Format format, const BookCoverDecodeLimits &limits)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    if (size.width() > limits.maxImageSize.width() || size.height() > limits.maxImageSize.height())
        return false;
    const int bitsPerPixel = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerPixel = std::max(4, (bitsPerPixel + 7) / 8);
    return qint64(size.width()) * size.height() * bytesPerPixel <= limits.maxImageBytes;
}

} // namespace

std::optional<QImage> decodeBookCover(const QByteArray &bytes, const BookCoverDecodeLimits &limits)
{
    const QDeadlineTimer deadline(limits.timeLimit);
    const QByteArray format = rasterFormatOf(bytes);
    if (format.isEmpty())
        return std::nullopt;
    DeadlineBuffer device(bytes, deadline);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!fits(size, reader.imageFormat(), limits))
        return std::nullopt;
    if (format == "gif") {
        const std::optional<QSize> canvas = gifCanvas(bytes);
        if (!canvas || !fits(*canvas, QImage::Format_ARGB32, limits))
            return std::nullopt;
    }
    if (size.width() > limits.maxKeptSize.width() || size.height() > limits.maxKeptSize.height())
        reader.setScaledSize(size.scaled(limits.maxKeptSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull() || deadline.hasExpired() || !fits(image.size(), image.format(), limits))
        return std::nullopt;
    return image;
}

QCoro::Task<std::optional<QImage>> decodeBookCoverOffThread(QByteArray bytes, BookCoverDecodeLimits limits,
                                                            QThreadPool *pool)
{
    // The picture is handed over beside the future, so that a decoding dropped from the pool's
    // queue before it began (its promise ends unfulfilled) simply gives none.
    auto decoded = std::make_shared<std::optional<QImage>>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    pool->start([promise, decoded, bytes = std::move(bytes), limits] {
        try {
            *decoded = decodeBookCover(bytes, limits);
        } catch (...) {
        }
        promise->finish();
    });
    co_await done;
    co_return std::move(*decoded);
}

} // namespace vevuvi
