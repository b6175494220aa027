// Decoding a whole encrypted box file compared with the floor under it: checking every
// frame's checksum and decrypting every value part, without building any value.
// Run: build-*/bench/boxstore_codec_bench  (the ratio of the two is what matters).
#include "boxstore/binary_reader_impl.h"
#include "boxstore/binary_writer_impl.h"
#include "boxstore/box_cipher.h"
#include "boxstore/crc32.h"
#include "boxstore/type_registry_impl.h"

#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace vevuvi;
using namespace vevuvi::boxstore;

namespace {

// Shared by the file builder, the decoder's reserve and the encoder, so all the figures are over
// the same number of records.
constexpr int kFrames = 200'000;

const TypeRegistryImpl &registry()
{
    // Built on the first call and then reused by the writers and the readers, so registering the
    // adapters is not repeated per iteration.
    static const TypeRegistryImpl r = [] {
        TypeRegistryImpl reg;
        reg.registerBuiltInAdapters();
        return reg;
    }();
    return r;
}

VorrelAesCipher &cipher()
{
    // One cipher for both directions: boxFile() encrypts with it, and the decoding benchmarks can
    // read the bytes only with the same key.
    static VorrelAesCipher c(QList<int>(32, 42));
    return c;
}

// A typical stored record: a map of texts, numbers, flags, a date and a short list.
Value record(int i)
{
    ValueMap m;
    m.insert(Value(u"id"_s), Value(u"task-%1-4f1c9a2e"_s.arg(i)));
    m.insert(Value(u"userId"_s), Value(u"local-user"_s));
    m.insert(Value(u"title"_s), Value(u"خرید نان و شیر برای صبحانه %1"_s.arg(i)));
    // The fields vary with i so that the frames differ: record(6) gets priority 2, progress 1.5
    // and isCompleted true.
    m.insert(Value(u"priority"_s), Value(i % 4));
    m.insert(Value(u"progress"_s), Value(i * 0.25));
    m.insert(Value(u"isCompleted"_s), Value(i % 3 == 0));
    m.insert(Value(u"createdAt"_s), Value(u"2024-03-20T12:30:05.123"_s));
    m.insert(Value(u"tags"_s), Value::list({Value(u"home"_s), Value(u"daily"_s)}));
    m.insert(Value(u"updatedAt"_s), Value::dateTime(DateTime::utc(2024, 3, 20, 12, 30, 5)));
    return Value::map(m);
}

const QByteArray &boxFile()
{
    // The first caller pays for writing the file. The benchmarks call this before their timed
    // loops, so that cost stays out of the figures.
    static const QByteArray bytes = [] {
        BinaryWriterImpl writer(registry());
        for (int i = 0; i < kFrames; ++i)
            writer.writeFrame(Frame(u"task-%1"_s.arg(i), record(i)), &cipher());
        return writer.toBytes().toByteArray();
    }();
    return bytes;
}

void BM_ChecksumAndDecryptOnly(benchmark::State &state)
{
    const QByteArray &file = boxFile();
    const auto *data = reinterpret_cast<const std::uint8_t *>(file.constData());
    // Scratch space kept across iterations. It grows when a value part is larger than it and never
    // shrinks, so allocation hardly shows in the timing.
    std::vector<std::uint8_t> plain(4096);
    for (auto _ : state) {
        qsizetype offset = 0;
        qsizetype total = 0;
        while (offset < file.size()) {
            // The length counts the whole frame, including these four bytes and the four checksum
            // bytes at its end. That is why the checksum covers length - 4 bytes and offset moves
            // on by the full length.
            const quint32 length = qFromLittleEndian<quint32>(data + offset);
            const quint32 crc = Crc32::update(cipher().keyCrc(), data + offset, length - 4);
            benchmark::DoNotOptimize(crc);
            // The key starts after the four length bytes and two more, the second of which holds
            // the key's length. With a key length of 6 and a frame length of 100, the key ends 12
            // bytes in and the value part is 100 - 4 - 12 = 84 bytes.
            const qsizetype keyEnd = offset + 4 + 2 + data[offset + 5];
            const qsizetype part = offset + length - 4 - keyEnd;
            if (plain.size() < size_t(part))
                plain.resize(size_t(part));
            total += cipher().decrypt(std::span(data + keyEnd, size_t(part)), std::span(plain.data(), size_t(part)));
            offset += length;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_DecodeAllFrames(benchmark::State &state)
{
    const QByteArray &file = boxFile();
    for (auto _ : state) {
        BinaryReaderImpl reader(file, registry());
        std::vector<Frame> frames;
        // Reserving up front keeps vector regrowth out of the figure. Freeing the frames at the
        // end of the loop body is still timed.
        frames.reserve(kFrames);
        while (reader.availableBytes() > 0) {
            std::optional<Frame> frame = reader.readFrame(&cipher(), reader.usedBytes());
            // An empty result ends the pass, whatever bytes are left.
            if (!frame)
                break;
            frames.push_back(std::move(*frame));
        }
        benchmark::DoNotOptimize(frames.data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

// The same decoding with each value dropped at once: the codec's own work, without the cost
// of keeping 200k records in memory.
void BM_DecodeAndDropFrames(benchmark::State &state)
{
    const QByteArray &file = boxFile();
    for (auto _ : state) {
        BinaryReaderImpl reader(file, registry());
        qint64 count = 0;
        while (reader.availableBytes() > 0) {
            std::optional<Frame> frame = reader.readFrame(&cipher(), reader.usedBytes());
            if (!frame)
                break;
            count += frame->length;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_EncodeAllFrames(benchmark::State &state)
{
    // The records are built before the loop, so the timing covers writing them and not making the
    // values.
    std::vector<Frame> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.emplace_back(u"task-%1"_s.arg(i), record(i));
    for (auto _ : state) {
        // A new writer per iteration, or the output of one pass would be added to the last.
        BinaryWriterImpl writer(registry());
        for (const Frame &f : frames)
            writer.writeFrame(f, &cipher());
        benchmark::DoNotOptimize(writer.toBytes().data());
    }
}

} // namespace

BENCHMARK(BM_ChecksumAndDecryptOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAllFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndDropFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAllFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
