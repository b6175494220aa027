// Cover pictures over TLS from a local server that only this test's loader trusts.
#include "features/books/data/book_cover_loader.h"

#include "book_cover_pictures.h"
#include "support/event_pump.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::png;

// A self-signed certificate for 127.0.0.1.
const char certificatePem[] = "-----BEGIN CERTIFICATE-----\n"
                              "MIIBkDCCATagAwIBAgIUFMOo+uRXQLuHKylFxh5qA4m8lXEwCgYIKoZIzj0EAwIw\n"
                              "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTA2NTcxMFoYDzIxMjYxMTIx\n"
                              "MDY1NzEwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
                              "PQMBBwNCAARLhchdXEx/drcfm3RrDwKEJCFH+M6+A/nUk8n3zSPqldx1JydHU6PC\n"
                              "Y1UNm+AfPI9UdF4cNlCNIcMl+VO7aOEPo2QwYjAdBgNVHQ4EFgQUzgYdzwJ+H6Yn\n"
                              "GAO17+PX0k8XB5owHwYDVR0jBBgwFoAUzgYdzwJ+H6YnGAO17+PX0k8XB5owDwYD\n"
                              "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC\n"
                              "IQD0gdCs9gm/tua7pNnzV7U92x2AYrkgYjNuB6IE94KwtwIgLwEysqiN3hEng6sL\n"
                              "a2cJWUCZomMqB9FzXaOlcK/sK6k=\n"
                              "-----END CERTIFICATE-----\n";
const char keyPem[] = "-----BEGIN PRIVATE KEY-----\n"
                      "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgnaIIMWz/c5j2mrNo\n"
                      "xbACsu5yIJcaT+X+kYt0WODNur6hRANCAARLhchdXEx/drcfm3RrDwKEJCFH+M6+\n"
                      "A/nUk8n3zSPqldx1JydHU6PCY1UNm+AfPI9UdF4cNlCNIcMl+VO7aOEP\n"
                      "-----END PRIVATE KEY-----\n";

// What the server does with one request.
struct Answer {
    QByteArray body;
    // Sends the head and never the body.
    bool stall = false;
};

// An HTTPS/1.1 server on 127.0.0.1 that logs each request's head.
class TlsServer : public QObject {
public:
    TlsServer()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(QByteArray(certificatePem)));
        configuration.setPrivateKey(QSslKey(QByteArray(keyPem), QSsl::Ec));
        _server.setSslConfiguration(configuration);
        connect(&_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = _server.nextPendingConnection())
                serve(socket);
        });
    }
    bool start() { return _server.listen(QHostAddress::LocalHost, 0); }
    QString url(const QString &path) const { return u"https://127.0.0.1:%1%2"_s.arg(_server.serverPort()).arg(path); }

    std::function<Answer(const QByteArray &path)> answer = [](const QByteArray &) { return Answer{png({8, 12})}; };
    QList<QByteArray> heads;

private:
    void serve(QTcpSocket *socket)
    {
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = received->left(end);
            received->clear();
            heads.append(head);
            const QByteArray path = head.split(' ').value(1);
            const Answer a = answer(path);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nSet-Cookie: session=abc; Path=/\r\n"
                          "Connection: close\r\nContent-Length: "
                          + QByteArray::number(a.body.size()) + "\r\n\r\n");
            if (a.stall)
                return;
            socket->write(a.body);
            socket->disconnectFromHost();
        });
    }

    QSslServer _server;
};

class BookCoverLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
        ASSERT_TRUE(server.start());
    }

    static QList<QSslCertificate> trust() { return {QSslCertificate(QByteArray(certificatePem))}; }

    TlsServer server;
};

TEST_F(BookCoverLoaderTest, HttpsPicture_IsDecodedKeptAndAskedOnce)
{
    BookCoverLoader loader({}, trust());
    const QString address = server.url(u"/c.png"_s);
    EXPECT_FALSE(loader.cached(address));
    const std::optional<QImage> image = testing::waitFor(loader.load(address));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(8, 12));
    ASSERT_TRUE(loader.cached(u"  "_s + address));
    EXPECT_TRUE(testing::waitFor(loader.load(address)));
    EXPECT_EQ(loader.requestCount(), 1);
    ASSERT_EQ(server.heads.size(), 1);
}

TEST_F(BookCoverLoaderTest, RequestCarriesNoCookieOrCredential)
{
    BookCoverLoader loader({}, trust());
    ASSERT_TRUE(testing::waitFor(loader.load(server.url(u"/a.png"_s))));
    ASSERT_TRUE(testing::waitFor(loader.load(server.url(u"/b.png"_s))));
    ASSERT_EQ(server.heads.size(), 2);
    for (const QByteArray &head : server.heads) {
        const QByteArray lower = head.toLower();
        EXPECT_FALSE(lower.contains("\r\ncookie:")) << head.constData();
        EXPECT_FALSE(lower.contains("\r\nauthorization:")) << head.constData();
    }
}

TEST(BookCoverLoaderAddresses, OnlyHttpsWithAHostIsAskedFor)
{
    struct Case {
        QString address;
        bool loadable;
    };
    const Case cases[] = {
        {u"https://example.org/c.jpg"_s, true},
        {u" https://example.org/c.jpg "_s, true},
        {u"http://example.org/c.jpg"_s, false},
        {u"ftp://example.org/c.jpg"_s, false},
        {u"file:///etc/passwd"_s, false},
        {u"data:image/png;base64,AAAA"_s, false},
        {u"https://user:pw@example.org/c"_s, false},
        {u"https:///c.jpg"_s, false},
        {u"   "_s, false},
    };
    BookCoverLoader loader;
    for (const Case &c : cases) {
        EXPECT_EQ(BookCoverLoader::isLoadable(c.address), c.loadable) << c.address.toStdString();
        if (!c.loadable)
            EXPECT_FALSE(testing::waitFor(loader.load(c.address))) << c.address.toStdString();
    }
    EXPECT_EQ(loader.requestCount(), 0);
}

TEST_F(BookCoverLoaderTest, EachFailure_GivesNoPictureAndIsNotAskedAgain)
{
    struct Case {
        const char *name;
        QString path;
        Answer answer;
        BookCoverLoaderLimits limits;
    };
    BookCoverLoaderLimits quick;
    quick.transferTimeout = 300ms;
    BookCoverLoaderLimits smallDecode;
    smallDecode.decode.maxImageSize = QSize(64, 64);
    const QByteArray huge(5 * 1024 * 1024 + 1, 'x');
    const Case cases[] = {
        {"body over 5 MiB", u"/huge"_s, Answer{huge}, {}},
        {"stalled answer", u"/stall"_s, Answer{png({4, 4}), true}, quick},
        {"picture over the decode limit", u"/wide"_s, Answer{png({65, 10})}, smallDecode},
        {"not a picture", u"/text"_s, Answer{"hello"}, {}},
        {"vector picture", u"/slow.svg"_s, Answer{testing::slowSvg()}, {}},
        {"1×1 frame on a 5600×5600 screen", u"/screen.gif"_s, Answer{testing::gif({5600, 5600})}, {}},
    };
    for (const Case &c : cases) {
        server.heads.clear();
        server.answer = [&c](const QByteArray &) { return c.answer; };
        BookCoverLoader loader(c.limits, trust());
        const QString address = server.url(c.path);
        EXPECT_FALSE(testing::waitFor(loader.load(address))) << c.name;
        EXPECT_TRUE(loader.hasFailed(address)) << c.name;
        EXPECT_FALSE(testing::waitFor(loader.load(address))) << c.name;
        EXPECT_EQ(loader.requestCount(), 1) << c.name;
    }
}

TEST_F(BookCoverLoaderTest, KeptPicturesStayWithinTheirBytes_TheLeastRecentlyUsedGoFirst)
{
    const qint64 picture = QImage(QSize(8, 12), QImage::Format_RGB32).sizeInBytes();
    BookCoverLoaderLimits limits;
    limits.maxCachedBytes = 2 * picture;
    BookCoverLoader loader(limits, trust());
    const QString a = server.url(u"/a.png"_s), b = server.url(u"/b.png"_s), c = server.url(u"/c.png"_s);
    ASSERT_TRUE(testing::waitFor(loader.load(a)));
    ASSERT_TRUE(testing::waitFor(loader.load(b)));
    ASSERT_TRUE(testing::waitFor(loader.load(a)));
    ASSERT_TRUE(testing::waitFor(loader.load(c)));
    EXPECT_TRUE(loader.cached(a));
    EXPECT_FALSE(loader.cached(b));
    EXPECT_TRUE(loader.cached(c));
    EXPECT_EQ(loader.cachedBytes(), 2 * picture);
    EXPECT_EQ(loader.requestCount(), 3);

    // A picture above the whole budget is handed out, not kept, and nothing is dropped for it.
    server.answer = [](const QByteArray &) { return Answer{png({40, 40})}; };
    const QString large = server.url(u"/large.png"_s);
    ASSERT_TRUE(testing::waitFor(loader.load(large)));
    EXPECT_FALSE(loader.cached(large));
    EXPECT_TRUE(loader.cached(a));
    EXPECT_TRUE(loader.cached(c));
}

TEST_F(BookCoverLoaderTest, UntrustedServer_GivesNoPicture)
{
    BookCoverLoader loader;
    EXPECT_FALSE(testing::waitFor(loader.load(server.url(u"/c.png"_s))));
}

} // namespace
} // namespace vevuvi
