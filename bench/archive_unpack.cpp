// Reading packed members: unpacking and descrambling throughput, each against memcpy of the
// same bytes (compare the bytes_per_second of the three). A member is read once when opened,
// so each of the three starts every pass with its bytes out of every cache (flushed, untimed);
// a copy of 16 MiB that stays in a large last-level cache would make the baseline noise.
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "assets/archive_format.h"
#include "assets/archive_pack.h"
#include "assets/archive_reader.h"
#include "assets/archive_unpack.h"
#include "assets/archive_writer.h"

namespace {

constexpr std::size_t kMemberBytes = 16 << 20;

// Picture-like data: runs, repeats near and far, and noise, so the tokens are of every kind.
const std::vector<std::uint8_t>& LargeMember() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::mt19937 random(7);
        std::vector<std::uint8_t> out;
        out.reserve(kMemberBytes);
        while (out.size() < kMemberBytes) {
            const unsigned kind = random() % 4;
            if (kind == 0 || out.size() < 64) {
                for (int i = 0; i < 16; ++i) out.push_back(static_cast<std::uint8_t>(random()));
            } else {
                const std::size_t distance = 1 + random() % std::min<std::size_t>(out.size(), kind == 1 ? 4 : 60000);
                const std::size_t length = 4 + random() % 200;
                for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
            }
        }
        out.resize(kMemberBytes);
        return out;
    }();
    return bytes;
}

// Evicts the bytes from every cache level before the timed part of a pass.
void Flush(benchmark::State& state, const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) {
    state.PauseTiming();
    for (const std::vector<std::uint8_t>* bytes : {&first, &second}) {
        for (std::size_t offset = 0; offset < bytes->size(); offset += 64) _mm_clflush(bytes->data() + offset);
    }
    _mm_mfence();
    state.ResumeTiming();
}

void BM_MemcpyMember(benchmark::State& state) {
    const std::vector<std::uint8_t>& source = LargeMember();
    std::vector<std::uint8_t> out(source.size());
    for (auto _ : state) {
        Flush(state, source, out);
        std::memcpy(out.data(), source.data(), source.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_MemcpyMember)->Unit(benchmark::kMillisecond);

void BM_UnpackMember(benchmark::State& state) {
    const std::vector<std::uint8_t> block = assets::PackBlock(LargeMember());
    std::vector<std::uint8_t> out(LargeMember().size());
    for (auto _ : state) {
        Flush(state, block, out);
        benchmark::DoNotOptimize(assets::UnpackBlock(block, out.data()));  // checks as it unpacks, as the reader does
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
    state.counters["packed_ratio"] = static_cast<double>(block.size()) / static_cast<double>(out.size());
}
BENCHMARK(BM_UnpackMember)->Unit(benchmark::kMillisecond);

// The checking pass alone (no output written), which the tests and the fuzzer use.
void BM_CheckBlock(benchmark::State& state) {
    const std::vector<std::uint8_t> block = assets::PackBlock(LargeMember());
    for (auto _ : state) benchmark::DoNotOptimize(assets::UnpackBlock(block, nullptr));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeMember().size()));
}
BENCHMARK(BM_CheckBlock)->Unit(benchmark::kMillisecond);

void BM_DescrambleMember(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = LargeMember();
    const std::vector<std::uint8_t> none;
    for (auto _ : state) {
        Flush(state, bytes, none);
        assets::ScrambleBytes(bytes.data(), bytes.size(), 29, assets::DefaultArchiveKey());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DescrambleMember)->Unit(benchmark::kMillisecond);

// The whole open of a packed member from an archive in memory: read, descramble, unpack.
void BM_OpenPackedMember(benchmark::State& state) {
    assets::ArchiveInputEntry entry;
    entry.path = "big.bin";
    entry.bytes = LargeMember();
    std::vector<std::uint8_t> archive = assets::WriteArchive({entry}, {}).TakeValue();
    std::unique_ptr<assets::ArchiveReader> reader = assets::OpenArchiveFile(fmemopen(archive.data(), archive.size(), "rb")).TakeValue();
    for (auto _ : state) {
        std::unique_ptr<assets::MemberReader> member = assets::OpenMember(*reader, "big.bin").TakeValue();
        benchmark::DoNotOptimize(member->unpacked.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeMember().size()));
}
BENCHMARK(BM_OpenPackedMember)->Unit(benchmark::kMillisecond);

}  // namespace
