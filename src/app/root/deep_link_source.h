#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace vevuvi {

// Links of the app's scheme: the one the process was started with, then the ones later
// processes hand over through a local socket of this user's (one line of UTF-8 text of at most
// 4 KiB, answered with "ok"; anything else is dropped without an answer). The line "activate"
// asks the running copy to come forward without a link.
//
// One copy per data folder serves the socket: the one that holds the lock file beside it, so
// two copies started at once never both take it, and the later one hands over instead of
// opening the store the first one holds.
class DeepLinkSource : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLineBytes = 4096;
    static constexpr const char *activationLine = "activate";
    // How long a later copy waits for the running one to take its hand-over; that one may
    // still be starting.
    static constexpr int handOverWaitMs = 20000;

    // The socket of the data folder the program stores its boxes in.
    static QString defaultServerName();
    // "$XDG_RUNTIME_DIR/vevuvi-links-<tag>" when the runtime folder is set, else a name with the
    // user's id and the tag in the temporary folder; the tag is cut from the SHA-256 of the
    // folder's absolute path, so each data folder has a socket of its own.
    static QString serverNameFor(const QString &dataFolder);
    // The folder "vevuvi_database" in the user's documents (the home folder without one).
    static QString defaultDataFolder();

    // `arguments` as the program got them (the first is the program itself).
    explicit DeepLinkSource(QStringList arguments, QString serverName = defaultServerName(), QObject *parent = nullptr);
    ~DeepLinkSource() override;

    // The first argument that is an absolute link of the "vevuvi" scheme.
    std::optional<QUrl> initialLink() const;

    // Starts taking links from later processes. False when another instance already serves
    // the name or holds its lock (it is starting), or the socket cannot be made; a stale socket
    // or lock left by a crash is replaced.
    bool listen();
    bool isListening() const;
    // The last listen() found another copy serving the name or holding its lock.
    bool servedElsewhere() const noexcept { return _servedElsewhere; }
    const QString &serverName() const noexcept { return _serverName; }

    // Hands `link` to a running instance; true once it acknowledged the link.
    static bool offerToRunningInstance(const QString &link, const QString &serverName = defaultServerName(),
                                       int timeoutMs = 3000);
    // Hands the link, or without one the request to come forward, to the copy that serves the
    // name, waiting up to `timeoutMs` for it to listen and to acknowledge.
    static bool handOverToRunningInstance(const std::optional<QUrl> &link, const QString &serverName,
                                          int timeoutMs = handOverWaitMs);

Q_SIGNALS:
    // A link another process handed over.
    void linkReceived(const QUrl &link);
    // Another process asked this one to come forward (with or without a link).
    void activationRequested();

private:
    void accept(QLocalSocket *socket);
    void readFrom(QLocalSocket *socket);

    QStringList _arguments;
    QString _serverName;
    QPointer<QLocalServer> _server;
    std::unique_ptr<QLockFile> _lock;
    bool _servedElsewhere = false;
};

// An absolute link of the "vevuvi" scheme, or none.
std::optional<QUrl> parseAppLink(const QString &text);

} // namespace vevuvi
