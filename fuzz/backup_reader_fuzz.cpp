// Reads a backup from the fuzzer's bytes. The first byte chooses what they are: the whole
// container text, or the payload text inside a container whose checksum matches (plain or
// sealed with the device key), so that the payload's own checks are reached too. A backup is
// refused only with a backup error, and a payload that is taken is the one that was given.

#include "fuzz_support.h"

#include "core/backup/backup_exception.h"
#include "core/backup/backup_service.h"
#include "core/errors/core_error.h"
#include "core/security/encryption_key_provider.h"
#include "core/security/encryption_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/json.h"
#include "core/shared/uuid_service.h"

#include <QCoroTask>

#include <exception>

using namespace Qt::StringLiterals;
using namespace vevuvi;

namespace {

class FixedKey final : public EncryptionKeyProvider {
public:
    QCoro::Task<QByteArray> getOrCreateKey() override { co_return QByteArray(32, 'k'); }
};

class StandingClock final : public ClockService {
public:
    DateTime now() const override { return DateTime::utc(2024, 3, 20, 9).toLocal(); }
    DateTime utcNow() const override { return DateTime::utc(2024, 3, 20, 9); }
};

class FixedIds final : public UuidService {
public:
    QString generate() const override { return u"00000000-0000-4000-8000-000000000001"_s; }
    QString generateSortable() const override { return generate(); }
};

// Runs a task to its end; the reader's tasks finish without the event loop, but a pass of it
// is given in case one waits for a posted event.
template <typename T>
std::optional<T> finish(QCoro::Task<T> task, std::exception_ptr &error)
{
    std::optional<T> result;
    bool done = false;
    auto runner = [](QCoro::Task<T> awaited, std::optional<T> *out, std::exception_ptr *failure,
                     bool *finished) -> QCoro::Task<> {
        try {
            out->emplace(co_await awaited);
        } catch (...) {
            *failure = std::current_exception();
        }
        *finished = true;
    };
    QCoro::Task<> running = runner(std::move(task), &result, &error, &done);
    for (int pass = 0; !done && pass < 100; ++pass)
        QCoreApplication::processEvents();
    VEVUVI_FUZZ_CHECK(done);
    return result;
}

// A refusal must be a backup error (inspect may also give the core's plain format errors).
void refusedAsBackupError(const std::exception_ptr &error, bool plainErrorsAllowed)
{
    try {
        std::rethrow_exception(error);
    } catch (const BackupException &) {
    } catch (const core::Error &) {
        VEVUVI_FUZZ_CHECK(plainErrorsAllowed);
    } catch (...) {
        fuzz::propertyFailed("a backup was refused with an exception of another kind");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    if (size == 0)
        return 0;
    static const auto encryption = std::make_shared<AesGcmEncryptionService>(std::make_shared<FixedKey>());
    static const auto service = std::make_shared<BackupService>(nullptr, encryption, std::make_shared<StandingClock>(),
                                                                std::make_shared<FixedIds>());
    const int mode = data[0] % 3;
    const QString text = fuzz::textOf(data + 1, size - 1);

    BackupArtifact artifact;
    artifact.id = u"backup-1"_s;
    artifact.createdAt = DateTime::utc(2024, 3, 20, 9);
    artifact.fileName = BackupArtifact::fileNameFor(artifact.createdAt);
    if (mode == 0) {
        // The container as given; the artifact's facts as it states them, so its own checks run.
        artifact.content = text;
        try {
            const ValueMap container = parseJson(text).asMap().value_or(ValueMap());
            artifact.id = container.value(u"id"_s).asString().value_or(artifact.id);
            artifact.checksum = container.value(u"checksum"_s).asString().value_or(QString());
            if (container.value(u"protection"_s) == Value(u"deviceKey"_s))
                artifact.protection = BackupProtection::deviceKey;
        } catch (...) {
        }
    } else {
        artifact.protection = mode == 2 ? BackupProtection::deviceKey : BackupProtection::none;
        artifact.checksum = encryption->sha256(text);
        QString carried = text;
        if (mode == 2) {
            std::exception_ptr sealError;
            const std::optional<QString> sealed =
                finish(encryption->encryptString(text, BackupService::payloadAssociatedData), sealError);
            VEVUVI_FUZZ_CHECK(sealed.has_value());
            carried = *sealed;
        }
        artifact.content = toJson(ValueMap{{u"format"_s, QString::fromUtf16(BackupService::format)},
                                           {u"containerVersion"_s, BackupService::containerVersion},
                                           {u"id"_s, artifact.id},
                                           {u"createdAt"_s, artifact.createdAt.toIso8601String()},
                                           {u"backupVersion"_s, u"1.0.0"_s},
                                           {u"protection"_s, enumName(artifact.protection)},
                                           {u"checksum"_s, artifact.checksum},
                                           {u"payload"_s, carried}});
    }

    std::exception_ptr error;
    const std::optional<ValueMap> payload = finish(service->decodeArtifact(artifact), error);
    if (!payload) {
        refusedAsBackupError(error, false);
        return 0;
    }
    if (mode != 0) {
        // What was taken is the payload that was sealed, entry for entry.
        VEVUVI_FUZZ_CHECK(Value(*payload) == parseJson(text));
    }
    std::exception_ptr inspectError;
    if (!finish(service->inspect(artifact), inspectError))
        refusedAsBackupError(inspectError, true);
    return 0;
}
