// The user services' decoders against parseJson of the same bytes (a 50-story feed, 20 backups,
// 100 files; target decode ≤ 2 × parse), and the update banner's dismissal write at 1,000 and at
// 10,000 metadata keys (target ratio ≤ 1.5).
#include "bench_reporter.h"
#include "bench_store.h"

#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/shared/json.h"
#include "core/shared/value.h"
#include "features/app_updates/domain/app_update_controller.h"
#include "features/cloud_backup/data/cloud_backup_models.h"
#include "features/files/data/remote_file_models.h"
#include "features/stories/data/story_decoder.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds three JSON answers in memory, times parsing them with and without the decoder that
// follows, and times a dismissal against a small and a large metadata box. The JSON strings are
// made once, before main, and a parse and decode pair reads the same string, so the two differ
// only by the decoder. The dismissal benchmark seeds a store of its own and drives the real update
// controller through a small subclass. main finds the results by their registered names, such as
// "BM_Parse/stories50", so a renamed capture has to be renamed there as well.
QString storyFeedJson(int count)
{
    ValueList stories;
    for (int i = 0; i < count; ++i) {
        // Image stories, every third, are the ones with a media path, and every fourth story has a
        // call to action; elsewhere those keys are present with an empty Value, so the decoder
        // meets both cases. Of 50 stories, 17 are images and 13 have an action.
        ValueMap story{
            {u"storyId"_s, u"story-%1"_s.arg(i)},
            {u"type"_s, i % 3 == 0 ? u"image"_s : u"text"_s},
            {u"durationSeconds"_s, qint64(6)},
            {u"viewed"_s, i % 2 == 0},
            {u"completed"_s, false},
            {u"title"_s, u"تازه‌های این نسخه %1"_s.arg(i)},
            {u"body"_s,
             u"یادآور‌ها هوشمندتر شده‌اند و برنامهٔ روز با یک نگاه خوانده می‌شود."_s},
            {u"backgroundKey"_s, u"ocean"_s},
            {u"cta"_s,
             i % 4 == 0 ? Value(ValueMap{
                 {u"type"_s, u"external_url"_s}, {u"label"_s, u"بیشتر"_s}, {u"value"_s, u"https://vevuvi.test/n"_s}})
                        : Value()},
            {u"mediaUrl"_s, i % 3 == 0 ? Value(u"/media/%1.png"_s.arg(i)) : Value()},
            {u"startsAt"_s, u"2025-06-01T00:00:00Z"_s},
            {u"expiresAt"_s, u"2025-07-01T00:00:00Z"_s}};
        stories.append(Value(story));
    }
    // count / 2 is the number of odd indices, which are the stories not viewed: 25 of 50, so the
    // total agrees with the list.
    return toJson(Value(ValueMap{{u"stories"_s, Value(stories)}, {u"unseenCount"_s, qint64(count / 2)}}));
}

// The day runs from 01 to 28 and is padded to two digits, so the timestamp stays a real June date
// for any count: index 0 gives 2025-06-01, index 27 gives 2025-06-28 and index 28 starts again at
// 01.
QString backupListJson(int count)
{
    ValueList backups;
    for (int i = 0; i < count; ++i)
        backups.append(Value(ValueMap{{u"backupId"_s, u"bk-%1"_s.arg(i)},
                                      {u"createdAt"_s, u"2025-06-%1T08:00:00Z"_s.arg(1 + i % 28, 2, 10, QChar(u'0'))},
                                      {u"schemaVersion"_s, qint64(1)},
                                      {u"sourceRevision"_s, qint64(4000 + i)},
                                      {u"syncRecordCount"_s, qint64(1200 + i)},
                                      {u"fileCount"_s, qint64(3)},
                                      {u"structuredBytes"_s, qint64(480000 + i)}}));
    return toJson(Value(ValueMap{{u"backups"_s, Value(backups)}, {u"maxReadyBackups"_s, qint64(20)}}));
}

// Mixes the cases a decoder has to tell apart: of 100 files, 20 have a percent-encoded name and 15
// are marked deleted. The hash is 64 hex digits, the length of a SHA-256.
QString fileListJson(int count)
{
    ValueList files;
    for (int i = 0; i < count; ++i)
        files.append(Value(ValueMap{
            {u"purpose"_s, u"document"_s},
            {u"createdAt"_s, u"2025-06-01T08:00:00Z"_s},
            {u"originalName"_s, i % 5 == 0 ? u"%DA%AF%D8%B2%D8%A7%D8%B1%D8%B4.pdf"_s : u"file-%1.pdf"_s.arg(i)},
            {u"fileId"_s, u"f-%1"_s.arg(i)},
            {u"contentType"_s, u"application/pdf"_s},
            {u"sizeBytes"_s, qint64(1536 + i)},
            {u"sha256"_s, QString(64, u'a')},
            {u"status"_s, i % 7 == 0 ? u"deleted"_s : u"active"_s},
            {u"deletedAt"_s, Value()}}));
    return toJson(Value(ValueMap{{u"files"_s, Value(files)}}));
}

// parseJson alone: the peer.
void BM_Parse(benchmark::State &state, QString json)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJson(json));
}

// parseJson and the strict decoder, as the client reads an answer.
template <typename Decode>
void BM_Decode(benchmark::State &state, QString json, Decode decode)
{
    // The parse is part of this time. A ratio of 1 to BM_Parse would mean decoding costs nothing,
    // and the target of 2 lets it cost as much as the parse itself. Freeing the parsed value is
    // timed in both.
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(parseJson(json)));
}

const QString kStories = storyFeedJson(50);
const QString kBackups = backupListJson(20);
const QString kFiles = fileListJson(100);

BENCHMARK_CAPTURE(BM_Parse, stories50, kStories)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, stories50, kStories, &decodeStoryFeed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, backups20, kBackups)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, backups20, kBackups, &decodeCloudBackupList)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Parse, files100, kFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, files100, kFiles, &decodeRemoteFileList)->Unit(benchmark::kMicrosecond);

// An optional answer whose build the loop dismisses, each time another one.
class BenchUpdates final : public AppUpdateController {
public:
    // Passes null as the controller's first argument, because the loop only sets an answer and
    // dismisses it and never asks for one.
    BenchUpdates(std::shared_ptr<AppDatabase> database)
        : AppUpdateController(nullptr, AppUpdateClientBuild{u"linux"_s, 41, u"1.0.0"_s}, std::move(database))
    {
    }
    // Puts the answer straight into the controller, as if it had just been received; fields not
    // set here keep their defaults.
    void offer(qint64 build)
    {
        AppUpdateInfo info;
        info.status = AppUpdateStatus::optionalUpdate;
        info.latestBuild = build;
        setLatest(info);
    }
};

// No iteration count is fixed, so the library may call this several times while it settles on one.
// Each call makes its store and seeds it again, all before the timed loop.
void BM_DismissalWrite(benchmark::State &state, int keys)
{
    bench::BenchStore store(u"user_services_bench"_s);
    const QString metadata = QString::fromUtf16(DatabaseBoxes::metadata);
    {
        // The block ends the seeding handle's life, so the box is written, closed and released
        // before it is opened again below.
        const auto seeded = store.openFresh(metadata);
        ValueMap entries;
        for (int i = 0; i < keys; ++i)
            entries.insert(Value(u"meta_key_%1"_s.arg(i)), Value(qint64(i)));
        seeded->putAllFromMap(entries);
        seeded->flush();
        seeded->close();
    }
    // Not used by name, but it keeps the box open for as long as the controller writes through the
    // database.
    const auto open = store.openFresh(metadata);
    auto database = std::make_shared<AppDatabase>(store.scopes(), store.registry());
    BenchUpdates updates(database);
    qint64 build = 100;
    for (auto _ : state) {
        state.PauseTiming();
        // The offer is prepared with the clock stopped, so only the dismissal is measured. Builds
        // run 101, 102, 103 and so on, and no dismissal repeats the one before. Stopping and
        // starting the clock has a cost too, but it is the same at both box sizes.
        updates.offer(++build);
        state.ResumeTiming();
        updates.dismissOptional();
    }
    benchmark::DoNotOptimize(updates.dismissedOptionalBuild());
}

BENCHMARK_CAPTURE(BM_DismissalWrite, keys1000, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DismissalWrite, keys10000, 10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    using namespace vevuvi;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Divides medians, so one slow repetition does not decide the result: 30 over 20 gives 1.50. A
    // zero denominator gives 0.00, which therefore means "no figure" and not a fast result.
    const auto ratio = [&](const std::string &a, const std::string &b) {
        const double below = reporter.median(b);
        return below > 0 ? reporter.median(a) / below : 0.0;
    };
    std::printf("\nCPU per iteration (min / median / max, µs):\n");
    // The reporter gives seconds, hence the factor 1e6 for microseconds. As the exit code is 0
    // whatever the ratios are, a missed target shows only in the printed text.
    for (const char *name :
         {"BM_Parse/stories50", "BM_Decode/stories50", "BM_Parse/backups20", "BM_Decode/backups20", "BM_Parse/files100",
          "BM_Decode/files100", "BM_DismissalWrite/keys1000", "BM_DismissalWrite/keys10000"})
        std::printf("  %-28s %10.2f / %10.2f / %10.2f\n", name, reporter.min(name) * 1e6, reporter.median(name) * 1e6,
                    reporter.max(name) * 1e6);
    std::printf("Ratios of the medians:\n");
    std::printf("  stories decode / parse   %.2f (target <= 2)\n", ratio("BM_Decode/stories50", "BM_Parse/stories50"));
    std::printf("  backups decode / parse   %.2f (target <= 2)\n", ratio("BM_Decode/backups20", "BM_Parse/backups20"));
    std::printf("  files decode / parse     %.2f (target <= 2)\n", ratio("BM_Decode/files100", "BM_Parse/files100"));
    std::printf("  dismissal 10,000 / 1,000 %.2f (target <= 1.5)\n",
                ratio("BM_DismissalWrite/keys10000", "BM_DismissalWrite/keys1000"));
    return 0;
}
