// Reads the fuzzer's bytes as each answer of the server's backups (one backup, the list), as the
// client does: UTF-8 JSON, then the strict decoders. A refusal is only one of the core's errors,
// and what they take in holds what the backup page shows.

#include "fuzz_json_answer.h"

#include "core/errors/core_error.h"
#include "features/cloud_backup/data/cloud_backup_models.h"

using namespace vevuvi;

namespace {

void check(const CloudBackup &backup)
{
    VEVUVI_FUZZ_CHECK(!backup.id.isEmpty() && backup.id.trimmed() == backup.id);
    VEVUVI_FUZZ_CHECK(backup.syncRecordCount >= 0 && backup.fileCount >= 0 && backup.structuredBytes >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::checkJsonAnswer(data, size, [](const Value &body) {
        fuzz::refusedOnlyAsFormat("a backup answer", [&] {
            const CloudBackup backup = decodeCloudBackup(body);
            check(backup);
            VEVUVI_FUZZ_CHECK(decodeCloudBackup(body) == backup);
        });
        fuzz::refusedOnlyAsFormat("a backup answer", [&] {
            const CloudBackupList list = decodeCloudBackupList(body);
            VEVUVI_FUZZ_CHECK(list.maxReadyBackups >= 0);
            for (const CloudBackup &backup : list.backups)
                check(backup);
        });
    });
}
