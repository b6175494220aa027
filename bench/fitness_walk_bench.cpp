// One walk share image: the card painted at 1080 × 1920 and encoded as PNG, per style, with a
// route of a 40-minute walk (one point every 5 s) and without one.
#include "core/design_system/typography/typography_tokens.h"
#include "features/fitness/ui/walking/walking_share_card.h"

#include <QApplication>
#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// With `points` at 0 the loop adds nothing and the route stays empty, which is the case without a
// route. With 480 the last point is 479 × 5 = 2,395 s after the start, inside the 42 minutes to
// `endedAt`.
WalkingSession benchWalk(int points)
{
    // A fixed date keeps the painted text, and so the PNG size, comparable between runs.
    const DateTime start = DateTime::local(2025, 6, 14, 7, 5);
    WalkingSession walk{.id = u"bench-walk"_s,
                        .userId = u"bench-user"_s,
                        .startedAt = start,
                        .endedAt = start.add(42min),
                        .activeDuration = 40min,
                        .steps = 5200,
                        .distanceMeters = 3800,
                        .createdAt = start,
                        .updatedAt = start};
    // The latitude grows steadily while the longitude follows a sine, so the route is a curve and
    // not a straight line.
    for (int p = 0; p < points; ++p)
        walk.route.append(WalkingRoutePoint{.latitude = 35.7 + 0.00004 * p,
                                            .longitude = 51.4 + 0.002 * std::sin(p * 0.01),
                                            .recordedAt = start.add(std::chrono::seconds(5 * p)),
                                            .accuracyMeters = 5});
    return walk;
}

void BM_WalkShareImage(benchmark::State &state)
{
    // The two ranges come in the order of `ArgNames`: the style's number, then the point count.
    const auto style = WalkingShareStyle(state.range(0));
    const WalkingSession walk = benchWalk(int(state.range(1)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QImage image =
            WalkingShareCard::render(walk, WalkingShareLanguage::persian, style, WalkingShareTone::light);
        // A new array per iteration, so `png.size()` is the size of one image and not a running
        // sum.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // The size from the last iteration; the walk and the style do not change within a run.
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_WalkShareImage)
    ->ArgNames({"style", "points"})
    ->Args({0, 480})
    ->Args({1, 480})
    ->Args({2, 480})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vevuvi

int main(int argc, char **argv)
{
    // The platform is picked while `QApplication` is constructed, so the default must be set
    // before it. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Needs the application object, and comes before the runs so that loading fonts is not timed
    // in the first one.
    vevuvi::TypographyTokens::ensureFontsLoaded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
