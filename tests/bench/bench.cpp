// What the libraries cost: frames, a tooltip, the start-up, long package lists and the packing of a dump. `--count`
// runs each work once for callgrind, which then counts only that work; without it, Google Benchmark times them.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/client.h"
#include "host/program/playthrough.h"
#include "host/services/data_tables.h"
#include "host/services/script_host.h"
#include "sdk/client/hook_records.h"
#include "sdk/ids/containers.h"
#include "support/zip/zip_archive.h"

namespace orvandel::bench {
namespace {

// The heap, watched while `watching` is on: the allocations of the thread that runs the frames, those of them that a
// library asked for (itself or through Lua or the C++ library), and the most bytes held at once by all threads. The
// libraries' own worker threads may allocate at any moment, and what they do is no part of a frame.
std::atomic<bool> watching{false};
std::atomic<long> allocations{0};
std::atomic<long> library_allocations{0};
std::atomic<long> held_bytes{0};
std::atomic<long> most_held_bytes{0};
thread_local bool in_watch = false;
thread_local bool runs_frames = false;
const char* const kLibraries[] = {"Haversack", "Forgeworks", "Gatehouse", "Mainspring"};
const char* const kRuntimes[] = {"libstdc++", "libc.so", "liblua", "libz.so", "libgcc"};

/// True when the nearest caller outside the runtimes lies in one of the libraries.
bool CalledFromALibrary() {
    void* frames[24];
    const int depth = backtrace(frames, 24);
    for (int index = 2; index < depth; ++index) {
        Dl_info info;
        if (!dladdr(frames[index], &info) || !info.dli_fname) continue;
        const std::string_view file = info.dli_fname;
        if (std::ranges::any_of(kRuntimes, [&](const char* name) { return file.find(name) != std::string_view::npos; }))
            continue;
        return std::ranges::any_of(kLibraries,
                                   [&](const char* name) { return file.find(name) != std::string_view::npos; });
    }
    return false;
}

void Allocated(void* block) {
    if (!block || in_watch || !watching.load(std::memory_order_relaxed)) return;
    in_watch = true;
    if (runs_frames) {
        ++allocations;
        if (CalledFromALibrary()) ++library_allocations;
    }
    const long held = held_bytes += static_cast<long>(malloc_usable_size(block));
    if (held > most_held_bytes) most_held_bytes = held;
    in_watch = false;
}

void Freed(void* block) {
    if (block && watching.load(std::memory_order_relaxed)) held_bytes -= static_cast<long>(malloc_usable_size(block));
}

}  // namespace
}  // namespace orvandel::bench

// The C library's own allocator, under the names that it also exports. The replacements keep the parameter names of
// the C library's declarations.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);

void* malloc(size_t __size) {
    void* block = __libc_malloc(__size);
    orvandel::bench::Allocated(block);
    return block;
}
void* calloc(size_t __nmemb, size_t __size) {
    void* block = __libc_calloc(__nmemb, __size);
    orvandel::bench::Allocated(block);
    return block;
}
void* realloc(void* __ptr, size_t __size) {
    orvandel::bench::Freed(__ptr);
    void* moved = __libc_realloc(__ptr, __size);
    orvandel::bench::Allocated(moved);
    return moved;
}
void free(void* __ptr) {
    orvandel::bench::Freed(__ptr);
    __libc_free(__ptr);
}
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace orvandel::bench {
namespace {

using host::Client;
using host::ScriptHost;

constexpr int32_t kFrameMs = 16;
constexpr Rect kCellRect{100, 200, 36, 36};
constexpr int kBagCells = 120;
constexpr int kSwordSlot = 119;
std::string playthroughs;  // the folder of the scene, with its separator

/// The client at the moment that `playthroughs/full_bag.lua` plays to, with the trace's recording off.
class Scene {
public:
    explicit Scene(int timed_items = 50) {
        ScriptHost& ui = client.Get<ScriptHost>();
        ui.Run("scene_timed_items = " + std::to_string(timed_items));
        std::string error;
        if (!playthrough_.Play(playthroughs + "full_bag.lua", error) || !playthrough_.Failures().empty()) {
            throw std::runtime_error("the scene cannot be played: " + error);
        }
        client.trace.SetRecording(false);
        client.trace.Clear();
        // Whatever happens once after the scene, such as first draws that load images, is not the steady cost.
        BusyFrame();
        IdleFrame();
    }

    void IdleFrame() { client.Frame(kFrameMs); }

    void BusyFrame() {
        ScriptHost& ui = client.Get<ScriptHost>();
        for (int slot = 0; slot < kBagCells; ++slot) ui.Draw({.rect = kCellRect, .cell = {ContainerId::kBag, slot}});
        for (int slot = 0; slot < kShortcutSlots; ++slot) {
            ui.Draw({.rect = kCellRect, .cell = {ContainerId::kShortcutBar, slot}});
        }
        client.Frame(kFrameMs);
    }

    size_t SwordTooltip() {
        TipRequest request;
        request.cell = {ContainerId::kBag, kSwordSlot};
        client.Get<ScriptHost>().Fire(HookId::kCellTooltip, request);
        return strnlen(request.text, sizeof request.text);
    }

    Client client;

private:
    host::Playthrough playthrough_{client, {}};
};

/// Loads every module, gives the item tables `rows` more rows each, and gives the start that reads them.
std::unique_ptr<Client> LoadedWithRows(int rows) {
    auto client = std::make_unique<Client>();
    client->trace.SetRecording(false);
    client->LoadAll();
    auto& tables = client->Get<host::RecordLoader>();
    std::vector<uint8_t> equipment(1938);
    std::vector<uint8_t> consumable(706);
    for (int row = 0; row < rows; ++row) {
        const int32_t equipment_id = 11'100'000 + row;
        const int32_t consumable_id = 20'900'000 + row;
        std::memcpy(equipment.data(), &equipment_id, 4);
        std::memcpy(consumable.data(), &consumable_id, 4);
        tables.TableAt("ResBin\\Vorn\\drav_item_equip.bin").AddRow(std::span<const uint8_t>(equipment));
        tables.TableAt("ResBin\\Vorn\\drav_item_expend.bin").AddRow(std::span<const uint8_t>(consumable));
    }
    return client;
}

constexpr int kFewRows = 500;
constexpr int kManyRows = 5000;

// A dump of 64 MiB: stretches of zeros, of repeated structures and of noise, as a process's memory has.
constexpr size_t kDumpSize = size_t{64} << 20;
constexpr char kDumpName[] = "bench.dmp";
constexpr char kPassword[] = "kzp";

void WriteDump() {
    std::mt19937 random(7);
    std::vector<uint8_t> block(1 << 16);
    std::ofstream file(kDumpName, std::ios::binary);
    for (size_t written = 0; written < kDumpSize; written += block.size()) {
        const int kind = (written >> 16) % 4;
        for (size_t index = 0; index < block.size(); ++index) {
            block[index] = kind == 0   ? 0
                           : kind == 1 ? static_cast<uint8_t>(index * 7 % 251)
                           : kind == 2 ? static_cast<uint8_t>(random() % 16)
                                       : static_cast<uint8_t>(random());
        }
        file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    }
}

bool PackDump() {
    support::ZipHandle* archive = support::ZipWriterOpen("bench.zip", kPassword);
    return archive && support::ZipWriterAddFile(archive, kDumpName, kDumpName) == 0 &&
           support::ZipWriterClose(archive) == 0;
}

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// --count: each work once, between callgrind's zeroing and its dump, which is named after the work.
template <class Work>
void Count(const char* name, Work&& work) {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    work();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(name);
}

/// Library allocations in each of a few frames of the kind, printed as the largest.
void CountAllocations(const char* name, const std::function<void()>& frame) {
    long most = 0;
    long all = 0;
    runs_frames = true;
    for (int round = 0; round < 10; ++round) {
        allocations = 0;
        library_allocations = 0;
        watching = true;
        frame();
        watching = false;
        most = std::max(most, library_allocations.load());
        all = std::max(all, allocations.load());
    }
    std::printf("allocations %s %ld %ld\n", name, most, all);
}

int CountAll() {
    {
        Scene scene;
        Count("idle_frame", [&] { scene.IdleFrame(); });
        Count("busy_frame", [&] { scene.BusyFrame(); });
        Count("sword_tooltip", [&] { benchmark::DoNotOptimize(scene.SwordTooltip()); });
        CountAllocations("idle_frame", [&] { scene.IdleFrame(); });
        CountAllocations("busy_frame", [&] { scene.BusyFrame(); });
        CountAllocations("sword_tooltip", [&] { benchmark::DoNotOptimize(scene.SwordTooltip()); });
    }
    {
        Scene scene(5);
        Count("idle_frame_5_timed", [&] { scene.IdleFrame(); });
    }
    for (const int rows : {kFewRows, kManyRows}) {
        std::unique_ptr<Client> client = LoadedWithRows(rows);
        Count(rows == kFewRows ? "start_few_rows" : "start_many_rows", [&] { client->Start(); });
    }
    return 0;
}

int Pack() {
    WriteDump();
    const double before = CpuSeconds(RUSAGE_SELF);
    held_bytes = 0;
    most_held_bytes = 0;
    watching = true;
    const bool packed = PackDump();
    watching = false;
    const double ours = CpuSeconds(RUSAGE_SELF) - before;
    if (!packed) return 1;
    std::remove("bench.zip");
    const double children = CpuSeconds(RUSAGE_CHILDREN);
    const std::string command = std::string("zip -q -8 -P ") + kPassword + " bench.zip " + kDumpName;
    if (std::system(command.c_str()) != 0) return 1;
    const double theirs = CpuSeconds(RUSAGE_CHILDREN) - children;
    std::printf("pack %.3f %.3f %ld\n", ours, theirs, most_held_bytes.load());
    std::remove("bench.zip");
    std::remove(kDumpName);
    return 0;
}

/// Writes the lines that `line` makes for 0, 1, 2 ... until the file holds `size` bytes; gives the number of lines.
template <class Line>
int WriteLines(const char* path, size_t size, Line&& line) {
    std::ofstream file(path, std::ios::binary);
    int count = 0;
    for (size_t written = 0; written < size; ++count) {
        const std::string text = line(count);
        file << text;
        written += text.size();
    }
    return count;
}

/// Seconds that the start takes with a package-to-map list and a list of packages on disk of `size` bytes each, of
/// distinct lines: one map for each package, and every other package on disk.
double StartWithPackageLists(size_t size) {
    const int listed = WriteLines("PkgToMap.txt", size, [](int package) {
        return std::to_string(package) + " 0 7 " + std::to_string(package + 1) + "\n";
    });
    // What follows a line's first word does not count; it makes the lines as long as the size needs.
    const size_t line_length = size / static_cast<size_t>(listed / 2) + 1;
    std::filesystem::create_directory("ResPackage");
    WriteLines("ResPackage/ResPackage.cfg", size, [&](int line) {
        std::string text = std::to_string(2 * line) + ".pkg ";
        text.resize(std::max(text.size(), line_length - 1), 'x');
        return text + "\n";
    });
    // The downloader's port is never reached: no frame runs.
    std::ofstream("resdl.cfg") << "[ClientDown]\nRedVersion=1\nPort1=1\n";
    Client client;
    client.trace.SetRecording(false);
    client.Load("CreateLoginMgr");
    client.Load("CreateClientDownload");
    const auto start = std::chrono::steady_clock::now();
    client.Start();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    client.Stop();
    return taken.count();
}

int PackageLists() {
    constexpr size_t kMiB = size_t{1} << 20;
    const double small = StartWithPackageLists(kMiB);
    const double large = StartWithPackageLists(10 * kMiB);
    std::printf("packages %.3f %.3f\n", small, large);
    return 0;
}

// Timings, for a person to read; the figures that have targets come from --count.
void TimeIdleFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.IdleFrame();  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop's own idiom
}
BENCHMARK(TimeIdleFrame);

void TimeBusyFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.BusyFrame();  // NOLINT(clang-analyzer-deadcode.DeadStores)
}
BENCHMARK(TimeBusyFrame);

void TimeSwordTooltip(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.SwordTooltip());  // NOLINT(clang-analyzer-deadcode.DeadStores)
}
BENCHMARK(TimeSwordTooltip);

}  // namespace
}  // namespace orvandel::bench

// Usage: orvandel_bench <playthroughs folder> [--count | --pack | --packages | Google Benchmark's flags]
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: orvandel_bench <playthroughs folder> [--count | --pack | --packages | flags]\n", stderr);
        return 2;
    }
    orvandel::bench::playthroughs = std::string(argv[1]) + "/";
    // The scene's own story is not the benchmark's output.
    std::fflush(stdout);
    try {
        if (argc > 2 && std::string_view(argv[2]) == "--count") return orvandel::bench::CountAll();
        if (argc > 2 && std::string_view(argv[2]) == "--pack") return orvandel::bench::Pack();
        if (argc > 2 && std::string_view(argv[2]) == "--packages") return orvandel::bench::PackageLists();
        argv[1] = argv[0];
        int benchmark_argc = argc - 1;
        benchmark::Initialize(&benchmark_argc, argv + 1);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvandel_bench: %s\n", error.what());
        return 1;
    }
}
