#pragma once

#include "core/network/http_types.h"
#include "core/shared/value.h"
#include "features/account/domain/account_avatar_results.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ApiClient;

struct AccountAvatarUploadResponseModel {
    bool avatarPresent = false;
    QString avatarFileId;
    QString contentType;
    qint64 sizeBytes = 0;
    bool replaced = false;

    // FormatError "Invalid avatar upload response." for any breach.
    static AccountAvatarUploadResponseModel fromJson(const Value &json);
    AccountAvatarUploadResult toEntity() const { return {avatarPresent, replaced}; }
};

struct AccountAvatarDeleteResponseModel {
    bool avatarPresent = false;
    bool removed = false;

    // FormatError "Invalid avatar delete response." unless both are booleans.
    static AccountAvatarDeleteResponseModel fromJson(const Value &json);
    AccountAvatarDeleteResult toEntity() const { return {avatarPresent}; }
};

// The signed-in account's avatar endpoints.
class AccountAvatarRemoteDataSource {
public:
    virtual ~AccountAvatarRemoteDataSource() = default;
    virtual QCoro::Task<QByteArray> getAvatarBytes() = 0;
    virtual QCoro::Task<AccountAvatarUploadResponseModel>
    uploadAvatar(QByteArray bytes, QString fileName, QString contentType, SendProgress onProgress) = 0;
    virtual QCoro::Task<AccountAvatarDeleteResponseModel> removeAvatar() = 0;
};

// The picture's bytes of an answer: raw bytes only, never empty.
QByteArray decodeAvatarBytes(const Value &body);
// The file name's UTF-8 bytes percent-encoded (unreserved characters kept), safe in a header.
QByteArray encodeAvatarFileName(const QString &fileName);

class VevuviAccountAvatarRemoteDataSource final : public AccountAvatarRemoteDataSource {
public:
    static constexpr const char *fileNameHeader = "X-Vevuvi-File-Name";

    explicit VevuviAccountAvatarRemoteDataSource(std::shared_ptr<ApiClient> client);

    QCoro::Task<QByteArray> getAvatarBytes() override;
    QCoro::Task<AccountAvatarUploadResponseModel> uploadAvatar(QByteArray bytes, QString fileName, QString contentType,
                                                               SendProgress onProgress) override;
    QCoro::Task<AccountAvatarDeleteResponseModel> removeAvatar() override;

private:
    std::shared_ptr<ApiClient> _client;
};

} // namespace vevuvi
