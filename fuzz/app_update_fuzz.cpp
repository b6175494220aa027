// Reads the fuzzer's bytes as the update check's answer, as the client does: UTF-8 JSON, then the
// strict decoder. A refusal is only one of the core's errors, and an answer it takes in offers
// only what the update dialog relies on.

#include "fuzz_json_answer.h"

#include "core/errors/core_error.h"
#include "features/app_updates/data/app_update_decoder.h"

#include <QUrl>

using namespace vevuvi;

namespace {

using fuzz::keptText;

void check(const AppUpdateInfo &info)
{
    VEVUVI_FUZZ_CHECK(keptText(info.latestVersion) && keptText(info.title) && keptText(info.forceUpdateMessage));
    VEVUVI_FUZZ_CHECK(!info.latestBuild || *info.latestBuild >= 1);
    for (const QString &note : info.releaseNotes)
        VEVUVI_FUZZ_CHECK(keptText(note));
    qint64 previous = std::numeric_limits<qint64>::min();
    for (const AppUpdateDownloadSource &source : info.downloadSources) {
        VEVUVI_FUZZ_CHECK(source.priority >= previous);
        previous = source.priority;
        VEVUVI_FUZZ_CHECK(source.type == u"direct" || source.type == u"cafebazaar" || source.type == u"myket");
        // Only an https address with a host is ever opened.
        const QUrl url(source.url, QUrl::StrictMode);
        VEVUVI_FUZZ_CHECK(url.isValid() && url.scheme() == u"https" && !url.host().isEmpty());
        VEVUVI_FUZZ_CHECK(!source.label().isEmpty());
    }
    VEVUVI_FUZZ_CHECK(!info.versionLabelOrNew().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzz::checkJsonAnswer(data, size, [](const Value &body) {
        fuzz::refusedOnlyAsFormat("an update answer", [&] {
            const AppUpdateInfo info = decodeAppUpdate(body);
            check(info);
            VEVUVI_FUZZ_CHECK(decodeAppUpdate(body) == info);
        });
    });
}
