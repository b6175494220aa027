#pragma once

#include "features/books/data/book_cover_images.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QSslCertificate>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace vevuvi {

struct BookCoverLoaderLimits {
    std::chrono::milliseconds transferTimeout{10'000};
    // A body above this many bytes is dropped.
    qint64 maxBytes = 5 * 1024 * 1024;
    // Pictures larger than this in either direction are refused before they are decoded.
    QSize maxImageSize{4096, 4096};
    int allocationLimitMb = 64;
    // Kept pictures; the oldest goes first.
    int maxCached = 200;
};

// Cover pictures from https addresses on a network manager of their own: no cookie jar, no
// credential header, redirects only to as safe a scheme. Any other address is never asked for.
// Pictures are kept in memory by address, and a failed address is remembered and not asked again.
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

    // Only an https address with a host is loaded.
    static bool isLoadable(const QString &address);

private:
    QCoro::Task<std::optional<QImage>> fetch(QString address);
    void keep(const QString &address, const QImage &image);

    BookCoverLoaderLimits _limits;
    QList<QSslCertificate> _extraTrust;
    QNetworkAccessManager *_network;
    QHash<QString, QImage> _images;
    QList<QString> _order;
    QSet<QString> _failed;
    int _requests = 0;
};

} // namespace vevuvi
