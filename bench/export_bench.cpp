// Rendering tiles for use elsewhere, on files like the 10 MB one of the texture
// file benchmark: every tile of a file drawn onto its own picture, the same
// with the PNG encoding, the whole render verb writing its files, and the
// editor's replay of one tile for its cost per action.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "bench_documents.h"
#include "canvas/replay.h"
#include "document/texture_file.h"
#include "export/render.h"
#include "export/render_verb.h"
#include "export/texture_source.h"
#include "files/png.h"
#include "layout/screen.h"

namespace {

// A file written and read back as the verbs read it.
struct Sample {
    std::filesystem::path file;
    std::size_t bytes = 0;
    TextureSource source;
    std::vector<StoredTile> tiles;
};

Sample make_sample(int tiles, int actions) {
    Sample sample;
    const std::string text = texture_file_text(generated_document(tiles, actions));
    sample.bytes = text.size();
    sample.file = std::filesystem::temp_directory_path() /
                  ("tilewright-export-bench-" + std::to_string(actions) + ".tex");
    write_file_atomic(sample.file, text);
    load_texture_source(sample.file, {}, EarlierVersionColours::AS_READ, sample.source);
    sample.tiles = stored_tiles(sample.source);
    return sample;
}

// About 10 MB each: many tiles of a hundred actions, and the texture file
// benchmark's 300 tiles of 1150.
const Sample& sample(int actions) {
    static const Sample short_tiles = make_sample(3400, 100);
    static const Sample long_tiles = make_sample(300, 1150);
    return actions == 100 ? short_tiles : long_tiles;
}

void count_tiles(benchmark::State& state, const Sample& s) {
    const double tiles = static_cast<double>(s.tiles.size());
    const double actions = tiles * static_cast<double>(state.range(0));
    state.counters["tiles_per_s"] = benchmark::Counter(
        tiles * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ns_per_action"] =
        benchmark::Counter(actions * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["file_MB"] = static_cast<double>(s.bytes) / 1e6;
    state.counters["tiles"] = tiles;
}

void BM_RenderEveryTile(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const StoredTile& tile : s.tiles) {
            const Surface picture = render_tile(tile.actions, tile_canvas(tile.actions));
            benchmark::DoNotOptimize(picture.pixels.data());
        }
    }
    count_tiles(state, s);
}
BENCHMARK(BM_RenderEveryTile)->Arg(100)->Arg(1150)->Unit(benchmark::kMillisecond);

void BM_RenderAndEncodeEveryTile(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    std::string png;
    double png_bytes = 0;
    double pixels = 0;
    for (auto _ : state) {
        png_bytes = pixels = 0;
        for (const StoredTile& tile : s.tiles) {
            const Surface picture = render_tile(tile.actions, tile_canvas(tile.actions));
            encode_indexed_png(picture, s.source.colours, {}, png);
            benchmark::DoNotOptimize(png.data());
            png_bytes += static_cast<double>(png.size());
            pixels += static_cast<double>(picture.pixels.size());
        }
    }
    count_tiles(state, s);
    state.counters["png_bytes_per_pixel"] = png_bytes / pixels;
    state.counters["pixels_per_tile"] = pixels / static_cast<double>(s.tiles.size());
}
BENCHMARK(BM_RenderAndEncodeEveryTile)->Arg(100)->Arg(1150)->Unit(benchmark::kMillisecond);

// The verb as a user runs it: the file read, every tile drawn, encoded and
// written through its temporary file into a folder.
void BM_RenderVerbAllTiles(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tilewright-export-bench-tiles";
    RenderOptions options;
    options.file = s.file;
    options.all = true;
    options.directory = folder;
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        out.str("");
        benchmark::DoNotOptimize(run_render(options, VerbContext{{}, out, err, false, false}));
    }
    std::filesystem::remove_all(folder);
    count_tiles(state, s);
}
BENCHMARK(BM_RenderVerbAllTiles)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

// The editor's replay of one tile onto the frame, for its cost per action.
void BM_ReplayTile(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    Surface frame = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ViewState view;
    view.origin_x = 20;
    view.origin_y = 20;
    EditBuffer edit;
    const StoredTile& tile = s.tiles.front();
    for (std::size_t i = 0; i < action_count(tile.actions); ++i) {
        const float* a = tile.actions.data() + 6 * i;
        append_to_edit_buffer(edit, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(replay_tile(frame, edit, view));
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.counters["ns_per_action"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayTile)->Arg(100)->Arg(1150)->Unit(benchmark::kMicrosecond);

}  // namespace
