/*
 * Turns program arguments and lines read from a local socket into app links, and passes a later
 * process's link to the copy already running. listen() takes the lock first, then probes the name,
 * and only then clears and opens the socket. Each connection goes from accept() to readFrom(),
 * which gathers bytes until a newline, answers, and emits the signals. The sending side builds one
 * line with lineOf() and gives it to offerLine(), whose result tells handOverToRunningInstance()
 * whether another attempt is allowed. Both sides derive the socket and lock from the same server
 * name.
 */
#include "app/root/deep_link_source.h"

#include "core/shared/sha256.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

constexpr int idleConnectionMs = 5000;
constexpr int liveProbeMs = 300;
const QByteArray acknowledgement = "ok\n"_ba;
constexpr int connectRetryMs = 100;

// The lock file beside the socket (in the temporary folder for a bare name).
QString lockPathOf(const QString &serverName)
{
    const QString path = serverName.contains(u'/') ? serverName : QDir(QDir::tempPath()).filePath(serverName);
    return path + u".lock"_s;
}

} // namespace

std::optional<QUrl> parseAppLink(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Strict mode makes Qt reject a malformed link instead of repairing it. A plain argument such
    // as "notes.txt" parses as a relative URL and is turned down below.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.scheme().toLower() != u"vevuvi"_s)
        return std::nullopt;
    return url;
}

QString DeepLinkSource::defaultDataFolder()
{
    // Where the store keeps its boxes: the folder "vevuvi_database" in the user's documents.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(u"vevuvi_database"_s);
}

QString DeepLinkSource::serverNameFor(const QString &dataFolder)
{
    // One socket per data folder: two homes never hand their links to each other.
    const QString folder = QDir::cleanPath(QDir(dataFolder).absolutePath());
    // Sixteen hex digits are the first 8 bytes of the digest. The short tag keeps the socket path
    // small, since Unix limits such paths to roughly a hundred bytes.
    const QString tag = QString::fromLatin1(sha256Digest(folder.toUtf8()).toHex().left(16));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(u"vevuvi-links-"_s + tag);
    // The temporary folder is shared between users, so the user's id goes into the name here.
    return u"vevuvi-links-%1-%2"_s.arg(::getuid()).arg(tag);
}

QString DeepLinkSource::defaultServerName()
{
    return serverNameFor(defaultDataFolder());
}

DeepLinkSource::DeepLinkSource(QStringList arguments, QString serverName, QObject *parent)
    : QObject(parent), _arguments(std::move(arguments)), _serverName(std::move(serverName))
{
}

DeepLinkSource::~DeepLinkSource()
{
    // The socket closes before the lock is released. In the other order a new copy could win the
    // lock while this one still answers on the name, and would give up as if it were served.
    if (_server)
        _server->close();
    if (_lock)
        _lock->unlock();
}

std::optional<QUrl> DeepLinkSource::initialLink() const
{
    for (qsizetype i = 1; i < _arguments.size(); ++i) {
        if (std::optional<QUrl> link = parseAppLink(_arguments.at(i)))
            return link;
    }
    return std::nullopt;
}

bool DeepLinkSource::isListening() const
{
    return _server && _server->isListening();
}

bool DeepLinkSource::listen()
{
    if (isListening())
        return true;
    _servedElsewhere = false;
    // The lock elects the one copy that serves: a copy that lost it never touches the socket.
    auto lock = std::make_unique<QLockFile>(lockPathOf(_serverName));
    lock->setStaleLockTime(0); // only a dead owner's lock is stale
    // Zero means no waiting. LockFailedError says another process holds the lock; other errors,
    // such as a folder that can't be written, leave servedElsewhere() false.
    if (!lock->tryLock(0)) {
        _servedElsewhere = lock->error() == QLockFile::LockFailedError;
        return false;
    }
    {
        // Even with the lock won, a live server may still answer on this name. Returning from here
        // destroys the local lock object, which releases the lock.
        QLocalSocket probe;
        probe.connectToServer(_serverName);
        if (probe.waitForConnected(liveProbeMs)) {
            probe.abort();
            _servedElsewhere = true;
            return false; // another instance takes the links
        }
    }
    // This must follow the lock and the probe: removing the socket of a live server would leave it
    // running but out of reach for new clients.
    QLocalServer::removeServer(_serverName); // left behind by an instance that crashed
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(_serverName)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket *socket = server->nextPendingConnection())
            accept(socket);
    });
    // Both members are set only once the server listens. Moving the lock out of the local variable
    // keeps it held after this method returns; on the earlier exits it is released.
    _server = server;
    _lock = std::move(lock);
    return true;
}

void DeepLinkSource::accept(QLocalSocket *socket)
{
    // Pending sockets start as children of the server; the new parent lets a connection outlive
    // it.
    socket->setParent(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    // The limit runs from acceptance and isn't restarted by incoming bytes. With the socket as
    // context, the timer does nothing once the socket is deleted.
    QTimer::singleShot(idleConnectionMs, socket, [socket] { socket->abort(); });
    // Bytes may have arrived before readyRead was connected, and no further signal is certain for
    // them.
    readFrom(socket);
}

void DeepLinkSource::readFrom(QLocalSocket *socket)
{
    // Set as soon as a connection is decided, so later bytes can't make it deliver a second link.
    if (socket->property("vevuviDone").toBool())
        return;
    QByteArray buffer = socket->property("vevuviBuffer").toByteArray();
    buffer += socket->readAll();
    const qsizetype newline = buffer.indexOf('\n');
    if (newline < 0) {
        // Exactly 4096 bytes without a newline are still kept, because the newline may come with
        // the next read.
        if (buffer.size() > maxLineBytes) {
            socket->setProperty("vevuviDone", true);
            socket->abort(); // over-long: dropped unanswered
            return;
        }
        socket->setProperty("vevuviBuffer", buffer);
        return;
    }
    socket->setProperty("vevuviDone", true);
    QByteArray line = buffer.left(newline);
    if (line.endsWith('\r'))
        line.chop(1);
    // A single read can bring a long line together with its newline, for example 5000 bytes, which
    // passes by the check above.
    if (line.size() > maxLineBytes) {
        socket->abort();
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(line);
    if (decoder.hasError()) {
        socket->abort();
        return;
    }
    // The answer leaves before the signals are emitted, so the sender doesn't wait for their
    // handlers. disconnectFromServer() lets pending bytes go out first, where abort() would drop
    // them.
    socket->write(acknowledgement);
    socket->flush();
    socket->disconnectFromServer();
    if (text == QLatin1StringView(activationLine)) {
        Q_EMIT activationRequested();
    } else if (std::optional<QUrl> link = parseAppLink(text)) {
        Q_EMIT activationRequested();
        Q_EMIT linkReceived(*link);
    }
}

namespace {

// Only notServed proves that the line reached no one. After unanswered the other side may already
// have acted on it, so it must not be sent again.
enum class Offer { acknowledged, notServed, unanswered };

// One attempt: connects once, and once connected waits for the answer until the deadline.
Offer offerLine(const QByteArray &line, const QString &serverName, const QDeadlineTimer &deadline)
{
    // Qt's wait methods take a negative time as no limit, so the value is held at zero or above.
    const auto remaining = [&deadline] { return int(std::max<qint64>(deadline.remainingTime(), 0)); };
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(remaining()))
        return Offer::notServed;
    socket.write(line);
    if (!socket.waitForBytesWritten(remaining()))
        return Offer::unanswered;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(remaining()))
            break;
        answer += socket.readAll();
    }
    // Takes what is still buffered when the loop ended because the other side closed the
    // connection.
    answer += socket.readAll();
    return answer.startsWith(acknowledgement) ? Offer::acknowledged : Offer::unanswered;
}

std::optional<QByteArray> lineOf(const QString &text)
{
    // The limit counts UTF-8 bytes without the final newline: 2049 two-byte letters make 4098
    // bytes and are refused.
    QByteArray line = text.trimmed().toUtf8();
    if (line.isEmpty() || line.size() > DeepLinkSource::maxLineBytes || line.contains('\n'))
        return std::nullopt;
    return line + '\n';
}

} // namespace

bool DeepLinkSource::offerToRunningInstance(const QString &link, const QString &serverName, int timeoutMs)
{
    const std::optional<QByteArray> line = lineOf(link);
    return line && offerLine(*line, serverName, QDeadlineTimer(timeoutMs)) == Offer::acknowledged;
}

bool DeepLinkSource::handOverToRunningInstance(const std::optional<QUrl> &link, const QString &serverName,
                                               int timeoutMs)
{
    const std::optional<QByteArray> line =
        lineOf(link ? link->toString(QUrl::FullyEncoded) : QString::fromLatin1(activationLine));
    if (!line)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // The running copy may hold the lock but not listen yet: only an offer that reached no
    // one is made again, so a link is never delivered twice.
    for (;;) {
        const Offer offer = offerLine(*line, serverName, deadline);
        if (offer != Offer::notServed)
            return offer == Offer::acknowledged;
        // Checked after the attempt, so even a timeout of zero gives one try. All attempts share
        // the one deadline.
        if (deadline.hasExpired())
            return false;
        // Connecting to a missing socket fails at once, so the pause keeps the loop from spinning.
        // It blocks the calling thread.
        QThread::msleep(connectRetryMs);
    }
}

} // namespace vevuvi
