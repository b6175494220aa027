#pragma once

#include "features/books/data/book_cover_decoder.h"
#include "features/books/data/book_cover_images.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QThreadPool>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace vevuvi {

struct BookCoverLoaderLimits {
    std::chrono::milliseconds transferTimeout{10'000};
    // A body above this many bytes is dropped.
    qint64 maxBytes = 5 * 1024 * 1024;
    BookCoverDecodeLimits decode;
    // Bytes of the kept pictures; the least recently used go first.
    qint64 maxCachedBytes = 48LL * 1024 * 1024;
};

// Cover pictures from https addresses on a network manager of their own: no cookie jar, no
// credential header, redirects only to as safe a scheme. Any other address is never asked for.
// Pictures are decoded on two threads of the loader's own, never on the caller's, and kept in
// memory by address; a failed address is remembered and not asked again.
class BookCoverLoader final : public QObject, public BookCoverImages {
    Q_OBJECT

public:
    // `extraTrust`: certificate authorities trusted beside the system's (tests).
    explicit BookCoverLoader(BookCoverLoaderLimits limits = {}, QList<QSslCertificate> extraTrust = {},
                             QObject *parent = nullptr);
    ~BookCoverLoader() override;

    std::optional<QImage> cached(const QString &address) const override;
    QCoro::Task<std::optional<QImage>> load(QString address) override;

    bool hasFailed(const QString &address) const;
    // Requests sent so far.
    int requestCount() const noexcept { return _requests; }
    qint64 cachedBytes() const noexcept { return _cachedBytes; }

    // Only an https address with a host is loaded.
    static bool isLoadable(const QString &address);

private:
    QCoro::Task<std::optional<QByteArray>> fetch(QString address);
    void keep(const QString &address, const QImage &image);
    void touch(const QString &address);

    BookCoverLoaderLimits _limits;
    QList<QSslCertificate> _extraTrust;
    QNetworkAccessManager *_network;
    QHash<QString, QImage> _images;
    // Least recently used first.
    QList<QString> _order;
    qint64 _cachedBytes = 0;
    QSet<QString> _failed;
    int _requests = 0;
    // Last, so that it goes first, while the loader is whole: it waits for the decodings under way.
    QThreadPool _decoding;
};

} // namespace vevuvi
