// Reading and writing a texture file of about 10 MB: parse from memory, text
// production, the whole read from disk, and a bare read of the same bytes for
// comparison. Peak memory is the most heap in use at once during a read from
// disk (counted by the allocation functions below), as a multiple of the
// file's size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>

#include "bench_documents.h"
#include "document/texture_file.h"
#include "files/read_file.h"

namespace {

std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};

void* counted_allocation(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const std::size_t now = heap_in_use += malloc_usable_size(p);
    std::size_t peak = heap_peak.load();
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void counted_release(void* p) {
    if (!p) return;
    heap_in_use -= malloc_usable_size(p);
    std::free(p);
}

// Hundreds of tiles of thousands of actions, as the editor stores them.
constexpr int TILES = 300;
constexpr int ACTIONS = 1150;

struct Sample {
    Document document;
    std::string text;
    std::filesystem::path file;
};

const Sample& sample() {
    static const Sample s = [] {
        Sample made{generated_document(TILES, ACTIONS), {}, {}};
        made.text = texture_file_text(made.document);
        made.file = std::filesystem::temp_directory_path() / "tilewright-bench.tex";
        write_file_atomic(made.file, made.text);
        return made;
    }();
    return s;
}

void BM_ParseText(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) {
        TextureContent content;
        benchmark::DoNotOptimize(parse_texture_text(s.text, content).ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.text.size()));
}

void BM_WriteText(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) benchmark::DoNotOptimize(texture_file_text(s.document).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.text.size()));
}

void BM_ReadTextureFile(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) {
        Document document;
        DisplayColours colours{};
        benchmark::DoNotOptimize(read_texture_file(s.file, document, colours, {}).ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.text.size()));
}

void BM_BareRead(benchmark::State& state) {
    const Sample& s = sample();
    for (auto _ : state) benchmark::DoNotOptimize(read_file(s.file)->size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.text.size()));
}

// Most heap in use at once while a file is read from disk, or written out.
void BM_PeakMemory(benchmark::State& state) {
    const Sample& s = sample();
    const double size = static_cast<double>(s.text.size());
    double read_ratio = 0;
    double write_ratio = 0;
    for (auto _ : state) {
        {
            const std::size_t base = heap_in_use.load();
            heap_peak = base;
            Document document;
            DisplayColours colours{};
            read_texture_file(s.file, document, colours, {});
            read_ratio = static_cast<double>(heap_peak.load() - base) / size;
        }
        const std::size_t base = heap_in_use.load();
        heap_peak = base;
        benchmark::DoNotOptimize(texture_file_text(s.document).size());
        write_ratio = static_cast<double>(heap_peak.load() - base) / size;
    }
    state.counters["file_MB"] = size / 1e6;
    state.counters["read_peak_x_file"] = read_ratio;
    state.counters["write_peak_x_file"] = write_ratio;
}

}  // namespace

void* operator new(std::size_t size) {
    return counted_allocation(size);
}
void* operator new[](std::size_t size) {
    return counted_allocation(size);
}
void operator delete(void* p) noexcept {
    counted_release(p);
}
void operator delete[](void* p) noexcept {
    counted_release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    counted_release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    counted_release(p);
}

BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextureFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
