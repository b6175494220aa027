#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>

#include <chrono>
#include <optional>

class QThreadPool;

namespace vevuvi {

struct BookCoverDecodeLimits {
    // The canvas of every frame, in either direction.
    QSize maxImageSize{4096, 4096};
    // The decoded canvas in memory.
    qint64 maxImageBytes = 64LL * 1024 * 1024;
    // Reading stops once this has passed since the decoding began.
    std::chrono::milliseconds timeLimit{3000};
    // A larger picture is scaled down to fit this when decoded.
    QSize maxKeptSize{1024, 1024};
};

// The first frame of a PNG, JPEG, GIF or WebP picture, or none. The format is told by the bytes
// and only that format's reader sees them, so no vector or other format is ever decoded. The
// size of the canvas is checked before decoding: for a GIF, its logical screen and the extent
// of every frame, since frames are drawn onto the whole screen.
std::optional<QImage> decodeBookCover(const QByteArray &bytes, const BookCoverDecodeLimits &limits);

// As decodeBookCover on one of `pool`'s threads; the time limit runs from the start of the
// decoding, not from the call. The result is delivered on the calling thread.
QCoro::Task<std::optional<QImage>> decodeBookCoverOffThread(QByteArray bytes, BookCoverDecodeLimits limits,
                                                            QThreadPool *pool);

} // namespace vevuvi
