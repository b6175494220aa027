// Reads the fuzzer's bytes as the body of each sync answer (state, pull, push), as the client
// does: UTF-8 text, then JSON, then the strict reader. A reader refuses a body only with the
// core's format errors, and what it takes in holds what the sync engine relies on.

#include "fuzz_support.h"

#include "core/shared/json.h"
#include "core/sync/remote_sync_models.h"

using namespace vevuvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Value body;
    try {
        body = parseJson(fuzz::textOf(data, size));
    } catch (...) {
        return 0;
    }
    fuzz::refusedOnlyAsFormat("a sync answer", [&] { RemoteSyncState::fromJson(body); });
    fuzz::refusedOnlyAsFormat("a sync answer", [&] {
        const RemoteSyncPullResponse pull = RemoteSyncPullResponse::fromJson(body);
        for (const RemoteSyncChange &change : pull.changes) {
            VEVUVI_FUZZ_CHECK(change.deleted || change.payload.has_value());
            VEVUVI_FUZZ_CHECK(change.updatedAt.isUtc());
        }
    });
    fuzz::refusedOnlyAsFormat("a sync answer", [&] { RemoteSyncPushResponse::fromJson(body); });
    return 0;
}
