// Files of any length: stepping through every tile of a 10 MB and a 40 MB
// document (each step commits the tile, unchanged or with a line more, and
// opens the next), and the peak memory of loading a 100 MB file, as the
// resident size's growth while it loads (in a child process, so that nothing
// else the benchmark holds counts) over the file's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_documents.h"
#include "document/texture_file.h"
#include "export/texture_source.h"

namespace {

namespace fs = std::filesystem;

// Tiles of 1150 actions: 300 make about 10 MB of text.
constexpr int ACTIONS = 1150;

// Walks through every tile with Next, timing each step (the store of the tile
// left and the opening of the next); with `draw`, one line is drawn on every
// tile before it is left, so that every store changes the tile's length.
void step_through_every_tile(benchmark::State& state, bool draw) {
    const int tiles = static_cast<int>(state.range(0));
    Document document = generated_document(tiles, ACTIONS);
    const double megabytes = static_cast<double>(texture_file_text(document).size()) / 1e6;
    open_tile(document, 0);
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        for (int step = 0; step < tiles; ++step) {
            if (draw) append_to_edit_buffer(document.edit, 1, 2, 30, 40, 15, KIND_LINE);
            const auto start = std::chrono::steady_clock::now();
            commit_tile(document, NavigationRequest::NEXT);
            open_tile(document, (document.current_tile + 1) % tiles);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
            total += took.count();
        }
    }
    state.counters["file_MB"] = megabytes;
    state.counters["ms_per_step"] = total / (static_cast<double>(state.iterations()) * tiles);
    state.counters["worst_step_ms"] = worst;
}

void BM_StepThroughEveryTile(benchmark::State& state) {
    step_through_every_tile(state, false);
}
BENCHMARK(BM_StepThroughEveryTile)->Arg(300)->Arg(1200)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StepAfterDrawingOnEveryTile(benchmark::State& state) {
    step_through_every_tile(state, true);
}
BENCHMARK(BM_StepAfterDrawingOnEveryTile)
    ->Arg(300)
    ->Arg(1200)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

long resident_kb() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The resident size's growth while `load` runs in a child, in kilobytes; -1
// when the child could not report it.
template <typename Load>
long peak_growth_kb(Load load) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        const long before = resident_kb();
        load();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long growth = usage.ru_maxrss - before;
        if (::write(pipe_ends[1], &growth, sizeof growth) != sizeof growth) ::_exit(1);
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    long growth = -1;
    if (::read(pipe_ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return growth;
}

void BM_LoadPeakMemory(benchmark::State& state) {
    const fs::path file = fs::temp_directory_path() / "tilewright-size-bench.tex";
    {
        const std::string text = texture_file_text(generated_document(3000, ACTIONS));
        write_file_atomic(file, text);
    }
    const double kb = static_cast<double>(fs::file_size(file)) / 1024;
    double editor = 0;
    double verbs = 0;
    for (auto _ : state) {
        editor = static_cast<double>(peak_growth_kb([&file] {
                     Document document;
                     DisplayColours colours{};
                     read_texture_file(file, document, colours, {});
                 })) /
                 kb;
        verbs = static_cast<double>(peak_growth_kb([&file] {
                    TextureSource source;
                    load_texture_source(file, {}, EarlierVersionColours::AS_READ, source);
                })) /
                kb;
    }
    fs::remove(file);
    state.counters["file_MB"] = kb * 1024 / 1e6;
    state.counters["editor_peak_rss_x_file"] = editor;
    state.counters["verbs_peak_rss_x_file"] = verbs;
}
BENCHMARK(BM_LoadPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
