#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace vevuvi {

// Links of the app's scheme: the one the process was started with, then the ones later
// processes hand over through a local socket of this user's (one line of UTF-8 text of at most
// 4 KiB, answered with "ok"; anything else is dropped without an answer).
class DeepLinkSource : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maxLineBytes = 4096;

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
    // the name or the socket cannot be made; a stale socket left by a crash is replaced.
    bool listen();
    bool isListening() const;
    const QString &serverName() const noexcept { return _serverName; }

    // Hands `link` to a running instance; true once it acknowledged the link.
    static bool offerToRunningInstance(const QString &link, const QString &serverName = defaultServerName(),
                                       int timeoutMs = 3000);

Q_SIGNALS:
    // A link another process handed over.
    void linkReceived(const QUrl &link);

private:
    void accept(QLocalSocket *socket);
    void readFrom(QLocalSocket *socket);

    QStringList _arguments;
    QString _serverName;
    QPointer<QLocalServer> _server;
};

// An absolute link of the "vevuvi" scheme, or none.
std::optional<QUrl> parseAppLink(const QString &text);

} // namespace vevuvi
