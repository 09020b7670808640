// ReadFile of a 64 MiB entry against a bare stdio read of the same bytes from the same open file,
// and a lookup in an archive of 32767 entries through the index against a scan of the directory.
// Both sides run interleaved in one loop; the "ratio" counter is engine time over the other's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "EngineVsBare.h"
#include "files/ArchiveFormat.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"

namespace fs = std::filesystem;

namespace {

// The folder is made once, on the first call, together with the data folder the archives are
// written into. The random suffix gives each run its own folder, and main removes it at the end.
fs::path BenchFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() /
                              ("keld-bench-files-" + std::to_string(std::random_device()()));
        fs::create_directories(path / "data");
        return path;
    }();
    return folder;
}

constexpr std::size_t kBigSize = 64u << 20;

// The benchmark library may call a benchmark function several times while it settles the iteration
// count, so the flag keeps the 64 MiB from being generated and written again. The fixed seed gives
// the same bytes in every run.
void WriteBigArchive() {
    static bool written = false;
    if (written) return;
    std::vector<std::uint8_t> bytes(kBigSize);
    std::mt19937 random(7);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    // The three bytes of the first entry put the big one at a known, unaligned place; the bare
    // read's offset counts on this order and on these sizes.
    std::vector<ArchiveSource> sources{
        ArchiveSource::FromBytes(u"big\\small.bin", {1, 2, 3}),
        ArchiveSource::FromBytes(u"big\\movie.bin", std::move(bytes))};
    if (!WriteArchive(BenchFolder() / "data" / "big.dat", sources).empty()) std::abort();
    written = true;
}

WString EntryName(std::size_t i) {
    return u"scenes\\level" + Utf8ToUtf16(std::to_string(i)) + u"\\Picture.JPG";
}

void WriteManyArchive() {
    static bool written = false;
    if (written) return;
    std::vector<ArchiveSource> sources;
    // The entries are empty, so the archive is practically all directory.
    for (std::size_t i = 0; i < archive_format::kMaxEntries; ++i)
        sources.push_back(ArchiveSource::FromBytes(EntryName(i), {}));
    if (!WriteArchive(BenchFolder() / "data" / "scenes.dat", sources).empty()) std::abort();
    written = true;
}

void BM_ReadFile64MiB(benchmark::State& state) {
    WriteBigArchive();
    ArchiveManager manager(BenchFolder());
    // Where movie.bin's bytes begin: past the header, the two directory entries and the 3 bytes of
    // small.bin. It must change with the entries of WriteBigArchive.
    const std::uint32_t offset = archive_format::kHeaderSize + 2 * archive_format::kEntrySize + 3;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> bare(
        std::fopen((BenchFolder() / "data" / "big.dat").c_str(), "rb"), &std::fclose);
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double engine = SecondsOf([&] {
            // The buffer is created and released inside the timed lambda, as the bare side's array
            // is, so both sides pay for their memory.
            FileBuffer buffer = manager.ReadFile(u"big\\movie.bin");
            benchmark::DoNotOptimize(buffer.data());
            if (buffer.size() != kBigSize) state.SkipWithError("ReadFile failed");
        });
        bareSeconds += SecondsOf([&] {
            std::fseek(bare.get(), offset, SEEK_SET);
            // Plain new leaves the array uninitialised; make_unique would zero 64 MiB first and
            // charge that to the bare side.
            std::unique_ptr<std::uint8_t[]> plain(new std::uint8_t[kBigSize]);
            if (std::fread(plain.get(), 1, kBigSize, bare.get()) != kBigSize)
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(plain.get());
        });

        engineSeconds += engine;
        // Only the engine's seconds are reported as the iteration's time, so the throughput below
        // is that of ReadFile alone.
        state.SetIterationTime(engine);
    }
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigSize));
}
BENCHMARK(BM_ReadFile64MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Looks up names spread over the whole directory, asked in other letter case than stored.
void BM_Lookup32767(benchmark::State& state) {
    WriteManyArchive();
    const bool useIndex = state.range(0) == 1;
    ArchiveManager manager(BenchFolder());
    DataArchive* archive = manager.ArchiveOf(u"scenes\\x");
    if (!archive || archive->entries().size() != archive_format::kMaxEntries) {
        state.SkipWithError("archive not readable");
        return;
    }
    // The names are built before the loop to stay out of the timing, and the fixed seed gives the
    // index and scan runs the same 256 queries.
    std::vector<WString> queries;
    std::mt19937 random(11);
    for (int i = 0; i < 256; ++i) {
        WString name = EntryName(random() % archive_format::kMaxEntries);
        // ASCII letters only: "scenes\level5\Picture.JPG" is asked as "SCENES\LEVEL5\PICTURE.JPG".
        for (char16_t& c : name) c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        queries.push_back(std::move(name));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const WString& query = queries[next++ % queries.size()];
        auto found = useIndex ? archive->FindEntry(query) : archive->FindEntryByScan(query);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(useIndex ? "index" : "scan");
}
BENCHMARK(BM_Lookup32767)->Arg(1)->Arg(0);

// The whole ContainsFile path: the archive choice, then the lookup.
void BM_ContainsFile32767(benchmark::State& state) {
    WriteManyArchive();
    ArchiveManager manager(BenchFolder());
    const WString query = EntryName(archive_format::kMaxEntries - 1);
    for (auto _ : state) benchmark::DoNotOptimize(manager.ContainsFile(query));
}
BENCHMARK(BM_ContainsFile32767);

}  // namespace

// Written out instead of BENCHMARK_MAIN so that the folder, shared by all the benchmarks, can be
// removed after the last one. With the error code, a failed removal doesn't throw.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(BenchFolder(), error);
    return 0;
}
