// Reads the fuzzer's bytes as each answer about the account's files (one file, the list, the
// storage state), as the client does: UTF-8 JSON, then the strict decoders; the bytes as text
// also go through the file-name decoding. A refusal is only one of the core's errors, and what
// they take in holds what the files page shows.

#include "fuzz_json_answer.h"

#include "core/errors/core_error.h"
#include "features/files/data/remote_file_models.h"

using namespace vevuvi;

namespace {

using fuzz::keptText;

void check(const RemoteFile &file)
{
    VEVUVI_FUZZ_CHECK(keptText(file.fileId) && keptText(file.contentType) && keptText(file.status));
    VEVUVI_FUZZ_CHECK(file.sizeBytes >= 0);
}

// A name without "%" stays as sent; a decoded one is valid UTF-16 without a "%" escape left over
// from the one pass.
void checkName(const QString &name)
{
    const QString decoded = decodeRemoteFileName(name);
    if (!name.contains(u'%'))
        VEVUVI_FUZZ_CHECK(decoded == name);
    VEVUVI_FUZZ_CHECK(decoded == name || decoded.isValidUtf16());
}

void checkAnswers(const Value &body)
{
    fuzz::refusedOnlyAsFormat("a file answer", [&] {
        const RemoteFile file = decodeRemoteFile(body);
        check(file);
        VEVUVI_FUZZ_CHECK(decodeRemoteFile(body) == file);
    });
    fuzz::refusedOnlyAsFormat("a file answer", [&] {
        for (const RemoteFile &file : decodeRemoteFileList(body))
            check(file);
    });
    fuzz::refusedOnlyAsFormat("a file answer", [&] {
        const FileStorageState state = decodeFileStorageState(body);
        VEVUVI_FUZZ_CHECK(state.storedBytes >= 0 && state.maxStoredBytes >= 0 && state.activeFiles >= 0);
        VEVUVI_FUZZ_CHECK(state.deletionRetentionDays >= 0);
        VEVUVI_FUZZ_CHECK(state.usedFraction() >= 0.0 && state.usedFraction() <= 1.0);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    checkName(fuzz::textOf(data, size));
    return fuzz::checkJsonAnswer(data, size, checkAnswers);
}
