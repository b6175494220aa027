// Hands the fuzzer's bytes to the readers of the pulled records of the newer types, as the sync
// pull does: the first byte chooses the record type, the rest is the payload's JSON, stored as
// the map it parses to and read back by the feature's fromMap (or mapper). A refusal is only one
// of the core's errors; a record that reads writes a map that goes to the server as JSON and
// reads back as the same record.

#include "fuzz_support.h"

#include "core/errors/core_error.h"
#include "core/shared/json.h"
#include "core/shared/value.h"
#include "record_map_readers.h"

using namespace vevuvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quietApplication();
    if (size == 0)
        return 0;
    const fuzz::RecordReader &reader = fuzz::recordReaders[data[0] % fuzz::recordReaders.size()];
    Value payload;
    try {
        payload = parseJsonUtf8(fuzz::bytesOf(data + 1, size - 1));
    } catch (...) {
        return 0;
    }
    if (!payload.isMap())
        return 0;
    ValueMap record;
    try {
        record = reader.reread(payload.toMap());
    } catch (const core::Error &) {
        return 0;
    } catch (...) {
        fuzz::propertyFailed("a pulled record was refused with an exception that is not a core error");
    }
    QString written;
    try {
        written = toJson(Value(record));
    } catch (...) {
        fuzz::propertyFailed("a record that was read cannot be sent as JSON");
    }
    // The record as this device pushes it, pulled on another.
    try {
        VEVUVI_FUZZ_CHECK(toJson(Value(reader.reread(parseJson(written).toMap()))) == written);
    } catch (const core::Error &) {
        fuzz::propertyFailed("a record's own map, sent as JSON, is refused when read back");
    }
    return 0;
}
