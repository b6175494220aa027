// Which cover pictures are decoded, at what size, under which limits, and on which thread.
#include "features/books/data/book_cover_decoder.h"

#include "book_cover_pictures.h"
#include "support/wait_for.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

TEST(BookCoverDecoderTest, OnlyRasterPicturesWithinTheLimitsAreDecoded)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        std::optional<QSize> decoded;
        BookCoverDecodeLimits limits = {};
    };
    const QByteArray tinyScreenGif = testing::gif({5600, 5600});
    ASSERT_EQ(tinyScreenGif.size(), 42);
    BookCoverDecodeLimits smallCanvas;
    smallCanvas.maxImageBytes = 20 * 20 * 4 - 1;
    BookCoverDecodeLimits noTime;
    noTime.timeLimit = 0ms;
    BookCoverDecodeLimits allKept;
    allKept.maxKeptSize = allKept.maxImageSize;
    BookCoverDecodeLimits smallKept;
    smallKept.maxKeptSize = QSize(64, 64);
    const Case cases[] = {
        {"png", testing::png({8, 12}), QSize(8, 12)},
        {"jpeg", testing::encodedPicture({30, 20}, "JPEG"), QSize(30, 20)},
        {"gif on its own small screen", testing::gif({3, 2}, {{0, 0}, {2, 1}}), QSize(3, 2)},
        {"png at the size limit", testing::png({4096, 1}), QSize(4096, 1), allKept},
        {"large png scaled down to be kept", testing::png({200, 100}), QSize(64, 32), smallKept},
        {"svg", testing::slowSvg(), std::nullopt},
        {"svg after an xml prolog", "<?xml version='1.0'?>" + testing::slowSvg(), std::nullopt},
        {"1×1 gif frame on a 5600×5600 screen", tinyScreenGif, std::nullopt},
        {"gif whose second frame lies past the size limit", testing::gif({16, 16}, {{0, 0}, {4096, 0}}), std::nullopt},
        {"png over the size limit", testing::png({4097, 1}), std::nullopt},
        {"png over the memory limit", testing::png({20, 20}), std::nullopt, smallCanvas},
        {"png past the time limit", testing::png({8, 12}), std::nullopt, noTime},
        {"bmp", testing::encodedPicture({8, 8}, "BMP"), std::nullopt},
        {"truncated png", testing::png({8, 12}).left(20), std::nullopt},
        {"text", "hello", std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<QImage> image = decodeBookCover(c.bytes, c.limits);
        ASSERT_EQ(image.has_value(), c.decoded.has_value()) << c.name;
        if (image)
            EXPECT_EQ(image->size(), *c.decoded) << c.name;
    }
}

TEST(BookCoverDecoderTest, DecodingRunsOnThePoolAndIsDeliveredToTheCaller)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    pool.start([&release] { release.acquire(); });
    // The pool's only thread is held: a decoding on the calling thread would be done by now.
    QCoro::Task<std::optional<QImage>> decoding = decodeBookCoverOffThread(testing::png({8, 12}), {}, &pool);
    EXPECT_FALSE(decoding.isReady());
    release.release();
    const std::optional<QImage> image = testing::waitFor(std::move(decoding));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(8, 12));
    // Refusals come back the same way.
    EXPECT_FALSE(testing::waitFor(decodeBookCoverOffThread(testing::slowSvg(), {}, &pool)));
}

} // namespace
} // namespace vevuvi
