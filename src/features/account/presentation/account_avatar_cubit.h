#pragma once

#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/account/presentation/account_avatar_state.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>

namespace vevuvi {

class AccountAvatarCache;
class AccountRepository;

// The bound account's avatar: loads it from the cache and the server, previews, uploads and
// removes it. Every operation takes the revision current when it starts and publishes only
// while that revision is still current, so the latest binding or change wins.
// Must be owned by a std::shared_ptr.
class AccountAvatarCubit final : public AccountAvatarCubitPort {
public:
    // Without a picture check every non-empty picture counts as decodable.
    AccountAvatarCubit(std::shared_ptr<AccountRepository> repository, std::shared_ptr<AccountAvatarPicker> picker,
                       std::shared_ptr<AccountAvatarCache> cache,
                       std::shared_ptr<const AccountAvatarPictureCheck> pictures = nullptr);
    ~AccountAvatarCubit() override;

    const AccountAvatarState &state() const noexcept { return _state; }

    // Binds `user` (none: no account); completes when the binding's cache and server work is done.
    QCoro::Task<void> bind(std::optional<User> user);
    // Loads the bound account's picture again; completes after the load.
    QCoro::Task<void> reload();
    void clearForSession() override;
    // The picked candidate, or none (cancelled, busy, no account, or a refused file).
    QCoro::Task<std::optional<AccountAvatarCandidate>> selectAvatarCandidate();
    void previewCandidate(AccountAvatarCandidate candidate);
    void cancelPreview();
    QCoro::Task<void> uploadPending();
    QCoro::Task<void> deleteAvatar();

    // AccountAvatarCubitPort: the same operations, run to their end without an awaiter.
    void bindAccount(std::optional<User> user) override;
    void retryLoad() override;
    std::optional<QString> boundAccountId() const override { return _state.accountId; }
    bool boundAvatarPresent() const override { return _state.accountAvatarPresent; }

private:
    QCoro::Task<void> loadContent(int revision, QString accountId, bool preserveVisibleBytesOnFailure);
    void emitState(AccountAvatarState next);
    bool isCurrent(int revision) const;
    bool isCurrentFor(int revision, const QString &accountId) const;
    bool decodes(const QByteArray &bytes) const;
    AccountAvatarStatus restingStatus() const;
    AccountAvatarStatePatch failurePatch(const std::exception_ptr &error) const;
    void emitDeleted();
    QCoro::Task<void> readCache(QString accountId, std::optional<QByteArray> *out);
    QCoro::Task<void> writeCache(QString accountId, QByteArray bytes);
    QCoro::Task<void> deleteCache(QString accountId);

    std::shared_ptr<AccountRepository> _repository;
    std::shared_ptr<AccountAvatarPicker> _picker;
    std::shared_ptr<AccountAvatarCache> _cache;
    std::shared_ptr<const AccountAvatarPictureCheck> _pictures;
    AccountAvatarState _state;
    int _loadRevision = 0;
    // The account the server said has no picture although its flag said it had one.
    std::optional<QString> _missingAvatarAccountId;
};

// The failure of `error` as ErrorMapper makes it, and the message the avatar views show for it.
struct AccountAvatarFailure {
    Failure failure;
    QString message;
};
AccountAvatarFailure accountAvatarFailureOf(const std::exception_ptr &error);

} // namespace vevuvi
