#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace vevuvi {

class AppMotionVisitRegistry;

// Scopes first-visit motion to one session: the widgets below it share one visit
// registry, which is replaced by an empty one when the user or the session changes.
// The account shell puts one around the whole signed-in shell.
class AppMotionSessionScope : public QWidget {
    Q_OBJECT

public:
    // `userId` is the session user's id or "local-user"; `sessionId` is none for a guest.
    explicit AppMotionSessionScope(QString userId, std::optional<QString> sessionId = std::nullopt,
                                   QWidget *child = nullptr, QWidget *parent = nullptr);
    ~AppMotionSessionScope() override;

    const QString &userId() const noexcept { return _userId; }
    const std::optional<QString> &sessionId() const noexcept { return _sessionId; }
    // A new pair disposes the registry and makes an empty one (registryReplaced());
    // the same pair keeps it with what it has claimed.
    void setSession(QString userId, std::optional<QString> sessionId);

    // The scoped content; the scope takes ownership and deletes the previous child.
    void setChild(QWidget *child);
    QWidget *child() const noexcept { return _child; }

    AppMotionVisitRegistry *registry() const noexcept { return _registry; }

    // The nearest scope above `context` (itself included), or null.
    static AppMotionSessionScope *of(const QWidget *context);
    // The nearest scope's registry, or null.
    static AppMotionVisitRegistry *read(const QWidget *context);
    // The same; a caller that wants to hear of a replaced registry connects to
    // registryReplaced() of of(context).
    static AppMotionVisitRegistry *maybeOf(const QWidget *context) { return read(context); }

Q_SIGNALS:
    void registryReplaced();

private:
    QString _userId;
    std::optional<QString> _sessionId;
    QPointer<QWidget> _child;
    AppMotionVisitRegistry *_registry;
};

} // namespace vevuvi
