/*
 * Fetches book covers over https, has them decoded on a small thread pool and keeps the results in
 * memory within a byte budget. A load first looks in the cache, then in the set of failed
 * addresses, and only then goes to the network and the decoder; its outcome is recorded as a kept
 * picture or a failed address. The maps and counters are touched without locks, so the methods
 * belong on the loader's own thread. The loader may be destroyed while a load is waiting, which is
 * why the coroutines check before they go on.
 */
#include "features/books/data/book_cover_loader.h"

#include <QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

Q_LOGGING_CATEGORY(coverLog, "vevuvi.books.covers")

// Keeps no cookie and offers none.
class NoCookies final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

} // namespace

BookCoverLoader::BookCoverLoader(BookCoverLoaderLimits limits, QList<QSslCertificate> extraTrust, QObject *parent)
    : QObject(parent), _limits(limits), _extraTrust(std::move(extraTrust)), _network(new QNetworkAccessManager(this))
{
    // The manager takes ownership of the jar, which replaces its default one that would hold
    // cookies in memory.
    _network->setCookieJar(new NoCookies(_network));
    _network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    _network->setTransferTimeout(int(_limits.transferTimeout.count()));
    _decoding.setMaxThreadCount(2);
}

BookCoverLoader::~BookCoverLoader()
{
    // Decodings not begun are dropped; the pool then waits only for those under way.
    _decoding.clear();
}

bool BookCoverLoader::isLoadable(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty() && url.userInfo().isEmpty();
}

std::optional<QImage> BookCoverLoader::cached(const QString &address) const
{
    // Leaves the order of use alone, being const; only load() marks a picture as recently used.
    const auto found = _images.constFind(address.trimmed());
    if (found == _images.constEnd())
        return std::nullopt;
    return *found;
}

bool BookCoverLoader::hasFailed(const QString &address) const
{
    return _failed.contains(address.trimmed());
}

QCoro::Task<std::optional<QImage>> BookCoverLoader::load(QString address)
{
    // The trimmed address is the key in the images, the order and the failures, so the same
    // address with stray spaces finds the same entry.
    address = address.trimmed();
    if (auto image = cached(address)) {
        touch(address);
        co_return image;
    }
    if (_failed.contains(address))
        co_return std::nullopt;
    if (!isLoadable(address)) {
        // Nothing takes an address out of this set, so a failure lasts as long as the loader.
        _failed.insert(address);
        co_return std::nullopt;
    }
    // Becomes null when the loader is destroyed during a wait. It must be tested after each
    // co_await, before any member is used.
    QPointer<BookCoverLoader> self(this);
    const std::optional<QByteArray> body = co_await fetch(address);
    if (!self)
        co_return std::nullopt;
    std::optional<QImage> image;
    if (body)
        image = co_await decodeBookCoverOffThread(*body, _limits.decode, &_decoding);
    if (!self)
        co_return std::nullopt;
    if (image)
        keep(address, *image);
    else
        _failed.insert(address);
    co_return image;
}

QCoro::Task<std::optional<QByteArray>> BookCoverLoader::fetch(QString address)
{
    QNetworkRequest request(QUrl(address, QUrl::StrictMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(_limits.transferTimeout.count()));
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!_extraTrust.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(_extraTrust);
        request.setSslConfiguration(ssl);
    }
    ++_requests;
    QPointer<QNetworkReply> reply = _network->get(request);
    // Copied so that neither the progress check nor the code after the wait reads a member of a
    // loader that may be gone.
    const qint64 maxBytes = _limits.maxBytes;
    auto tooLarge = std::make_shared<bool>(false);
    const auto check = [reply, maxBytes, tooLarge](qint64 received, qint64 total) {
        if (!reply || *tooLarge)
            return;
        // The total is -1 while the length is unknown, and then only the received bytes count. A
        // declared length of 6 MiB against the default 5 MiB ends the transfer at the first
        // progress report.
        if (received > maxBytes || total > maxBytes || reply->bytesAvailable() > maxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, reply, check);
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply)
        co_return std::nullopt;
    // The manager does not delete finished replies. Deletion is deferred, so the reply can still
    // be read below.
    reply->deleteLater();
    if (*tooLarge || reply->error() != QNetworkReply::NoError) {
        // Only the host is logged, not the full address.
        qCInfo(coverLog) << "cover not loaded:" << reply->url().host() << (*tooLarge ? "too large" : "failed");
        co_return std::nullopt;
    }
    QByteArray body = reply->readAll();
    if (body.size() > maxBytes)
        co_return std::nullopt;
    co_return body;
}

void BookCoverLoader::keep(const QString &address, const QImage &image)
{
    // Two overlapping loads of one address can both end here. The earlier picture's bytes are
    // taken off first, or they would be counted twice.
    if (const auto old = _images.constFind(address); old != _images.constEnd()) {
        _cachedBytes -= old->sizeInBytes();
        _order.removeOne(address);
    }
    // A picture above the whole budget is handed out but not kept.
    if (image.sizeInBytes() > _limits.maxCachedBytes) {
        _images.remove(address);
        return;
    }
    _images.insert(address, image);
    _order.append(address);
    _cachedBytes += image.sizeInBytes();
    // Drops the least recently used until the budget holds. Pictures of 1024 by 1024 at 4 bytes a
    // pixel take 4 MiB, so 12 fill the default 48 MiB and a thirteenth pushes out the first. The
    // new picture stands last and fits by itself, so it stays.
    while (_cachedBytes > _limits.maxCachedBytes && !_order.isEmpty())
        _cachedBytes -= _images.take(_order.takeFirst()).sizeInBytes();
}

void BookCoverLoader::touch(const QString &address)
{
    if (_order.removeOne(address))
        _order.append(address);
}

} // namespace vevuvi
