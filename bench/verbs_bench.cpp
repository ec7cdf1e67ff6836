// The verbs that draw many tiles, on files of 1,000 and 4,000 tiles of a
// hundred actions (render --all) and of 10,000 and 40,000 small tiles
// (sheet), each run once in the same process so that the ratios compare like
// with like: the speed-up of every core over one job, and how the time grows
// with the file (4x the tiles should cost about 4x the time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include <zlib.h>

#include "bench_documents.h"
#include "document/texture_file.h"
#include "export/jobs.h"
#include "export/render.h"
#include "export/render_verb.h"
#include "export/sheet.h"
#include "files/png.h"

namespace {

namespace fs = std::filesystem;

// Everything the verb benchmark writes goes under this one folder, so a single remove_all at its
// end clears texture files, tile pictures and sheets together.
fs::path bench_folder() {
    return fs::temp_directory_path() / "tilewright-verbs-bench";
}

// The folder is created on each call because it may not exist yet, or may have been removed at the
// end of an earlier run. The returned path is what the timed verbs are given to read.
fs::path written_file(const Document& document, const std::string& name) {
    fs::create_directories(bench_folder());
    const fs::path file = bench_folder() / name;
    write_file_atomic(file, texture_file_text(document));
    return file;
}

// Tiles of four actions inside 16 x 16 pixels: a box, a line, a circle, a fill.
Document small_tiles(int tiles) {
    // Each tile takes 31 floats: 2 for the header, 4 actions of 6, and 5 for the box record.
    // 40,000 tiles therefore make a stream of 1,240,000 floats plus the end marker.
    Document document;
    ActionStream& stream = document.stream;
    stream.clear();
    for (int t = 0; t < tiles; ++t) {
        document.tiles.names.push_back("small " + std::to_string(t));
        // The colour wraps every 256 tiles and stays within 0 to 255. Tile 300 gets 44 for its box
        // and 255 - 44 = 211 for its line.
        const auto c = static_cast<float>(t % 256);
        stream.insert(stream.end(), {TILE_HEADER, static_cast<float>(t)});
        stream.insert(stream.end(), {0, 0, 15, 15, c, KIND_BOX});
        stream.insert(stream.end(), {0, 15, 15, 0, 255 - c, KIND_LINE});
        stream.insert(stream.end(), {8, 8, 5, 0, 7, KIND_CIRCLE});
        stream.insert(stream.end(), {8, 8, 0, 0, 9, KIND_FILL});
        stream.insert(stream.end(), {BOX_MARKER, 0, 0, 15, 15});
    }
    // One end marker closes the whole stream, after the last tile. The stored count set next has
    // to agree with the number of headers written above.
    stream.push_back(END_MARKER);
    document.stored_tile_count = tiles;
    document.empty_document = false;
    return document;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times one whole run of the render verb, from reading the file to its last output. The callers
// pass 1 for a single job and 0 for every core.
double render_all_seconds(const fs::path& file, int jobs) {
    RenderOptions options;
    options.file = file;
    options.all = true;
    options.directory = bench_folder() / ("tiles-" + file.stem().string());
    options.jobs = jobs;
    // Pictures left by an earlier run are removed before the clock starts, so each run begins
    // without them.
    fs::remove_all(options.directory);
    // The verb's messages go into these strings and stay out of the benchmark's own report.
    std::ostringstream out;
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    run_render(options, VerbContext{{}, out, err, false, false});
    // The time is taken before the pictures are deleted, so that the clean-up isn't counted.
    const double seconds = seconds_since(start);
    fs::remove_all(options.directory);
    return seconds;
}

// Like render_all_seconds, but with a single output file: runs on the same texture file share one
// path, such as s10000-sheet.png.
double sheet_seconds(const fs::path& file, int jobs) {
    SheetOptions options;
    options.file = file;
    options.output = bench_folder() / (file.stem().string() + "-sheet.png");
    options.jobs = jobs;
    std::ostringstream out;
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    run_sheet(options, VerbContext{{}, out, err, false, false});
    return seconds_since(start);
}

void BM_VerbTargets(benchmark::State& state) {
    const fs::path tiles_1000 = written_file(generated_document(1000, 100), "t1000.tex");
    const fs::path tiles_4000 = written_file(generated_document(4000, 100), "t4000.tex");
    const fs::path small_10000 = written_file(small_tiles(10000), "s10000.tex");
    const fs::path small_40000 = written_file(small_tiles(40000), "s40000.tex");
    // hardware_concurrency may return 0 when the number is unknown; 1 is reported then. The value
    // is only shown as a counter and does not set how many jobs run.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        const double one_job_1000 = render_all_seconds(tiles_1000, 1);
        const double all_1000 = render_all_seconds(tiles_1000, 0);
        const double all_4000 = render_all_seconds(tiles_4000, 0);
        const double one_job_4000 = render_all_seconds(tiles_4000, 1);
        const double sheet_one_10000 = sheet_seconds(small_10000, 1);
        const double sheet_one_40000 = sheet_seconds(small_40000, 1);
        const double sheet_10000 = sheet_seconds(small_10000, 0);
        const double sheet_40000 = sheet_seconds(small_40000, 0);
        state.counters["cores"] = cores;
        state.counters["render1000_jobs1_tiles_per_s"] = 1000 / one_job_1000;
        state.counters["render1000_tiles_per_s"] = 1000 / all_1000;
        state.counters["render4000_tiles_per_s"] = 4000 / all_4000;
        // One job's time over that of all cores: 12 s against 3 s gives 4.
        state.counters["render_speedup_x"] = one_job_1000 / all_1000;
        // A ratio near 4 means the time grows in step with the tiles; well above 4, it grows
        // faster than the file. The one-job ratio below shows the same growth without parallel
        // work in it.
        state.counters["render_4000_over_1000_x"] = all_4000 / all_1000;
        state.counters["render_jobs1_4000_over_1000_x"] = one_job_4000 / one_job_1000;
        state.counters["sheet10000_jobs1_s"] = sheet_one_10000;
        state.counters["sheet10000_s"] = sheet_10000;
        // The sheet's speed-up is taken on the larger file, the render's on the smaller one.
        state.counters["sheet_speedup_x"] = sheet_one_40000 / sheet_40000;
        state.counters["sheet_40000_over_10000_x"] = sheet_40000 / sheet_10000;
        state.counters["sheet_jobs1_40000_over_10000_x"] = sheet_one_40000 / sheet_one_10000;
    }
    fs::remove_all(bench_folder());
}
BENCHMARK(BM_VerbTargets)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

namespace {

// How the sheet of 40,000 small tiles spends its time: drawing on every core,
// then the picture encoded once by libpng, against the same rows compressed
// in one band a core in parallel (as a banded writer would, each band a
// deflate stream flushed to a byte boundary). Only the encoding differs.
double banded_deflate_seconds(const Surface& sheet, std::size_t bands) {
    const auto width = static_cast<std::size_t>(sheet.width);
    const auto height = static_cast<std::size_t>(sheet.height);
    // Each band writes only its own string, so the jobs need no lock.
    std::vector<std::string> compressed(bands);
    const auto start = std::chrono::steady_clock::now();
    run_jobs(
        bands, bands,
        [&](std::size_t band) {
            // Multiplying before dividing leaves no gap or overlap between bands: 10 rows in 3
            // bands give 0-3, 3-6 and 6-10, the end excluded.
            const std::size_t first = height * band / bands;
            const std::size_t last = height * (band + 1) / bands;
            std::string rows;
            // One byte more than the width for each row, for the filter type in front of it.
            rows.reserve((last - first) * (width + 1));
            for (std::size_t y = first; y < last; ++y) {
                rows.push_back('\0');  // filter type none, as libpng uses for palette rows
                rows.append(reinterpret_cast<const char*>(sheet.pixels.data()) + y * width, width);
            }
            z_stream stream{};
            // The negative window size asks for raw deflate, with no zlib header or checksum
            // around each band, as bands that are to follow one another in one stream need.
            deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            std::string& out = compressed[band];
            // deflate is called just once for each band, so the whole result has to fit. The 16
            // bytes over the bound leave room for the flush marker.
            out.resize(deflateBound(&stream, rows.size()) + 16);
            stream.next_in = reinterpret_cast<Bytef*>(rows.data());
            stream.avail_in = static_cast<uInt>(rows.size());
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            // Only the last band may end the deflate stream. With 4 bands, 0 to 2 are flushed and
            // 3 is finished.
            deflate(&stream, band + 1 == bands ? Z_FINISH : Z_FULL_FLUSH);
            out.resize(stream.total_out);
            deflateEnd(&stream);
        },
        [](std::size_t) {});
    return seconds_since(start);
}

void BM_SheetDrawingAndEncoding(benchmark::State& state) {
    const Document document = small_tiles(40000);
    std::vector<TileCanvas> canvases;
    // The tiles, canvases and layout frames share one order, so index i means the same tile in all
    // three.
    const std::vector<StoredTile> tiles = stored_tiles(document.stream, document.tiles.names);
    for (const StoredTile& tile : tiles) canvases.push_back(tile_canvas(tile.actions));
    const SheetLayout layout = pack_sheet(canvases, 0, 0);
    // The same number serves as the jobs for drawing and as the bands for compression.
    const std::size_t cores = job_count(0, tiles.size());
    DisplayColours colours{};
    for (auto _ : state) {
        Surface sheet =
            make_surface(static_cast<int>(layout.width), static_cast<int>(layout.height));
        auto start = std::chrono::steady_clock::now();
        run_jobs(
            tiles.size(), cores,
            [&](std::size_t i) {
                // Jobs write to the shared sheet without a lock, which relies on the layout's
                // frames not overlapping.
                const Surface picture = render_tile(tiles[i].actions, canvases[i]);
                const SheetFrame& f = layout.frames[i];
                for (int y = 0; y < picture.height; ++y) {
                    // Copies one row to its place in the sheet. With a sheet 1024 wide and a frame
                    // at x 32, y 16, row 2 starts at 18 * 1024 + 32 = 18464.
                    std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                                picture.width,
                                sheet.pixels.data() +
                                    static_cast<std::size_t>(f.y + y) * sheet.width + f.x);
                }
            },
            [](std::size_t) {});
        const double drawing = seconds_since(start);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(encode_indexed_png(sheet, colours, {}).bytes.size());
        const double one_encode = seconds_since(start);
        const double banded = banded_deflate_seconds(sheet, cores);
        state.counters["draw_all_cores_s"] = drawing;
        state.counters["encode_once_s"] = one_encode;
        state.counters["banded_deflate_s"] = banded;
        // Drawing counts on both sides, so it limits the gain: 2 s of drawing with 6 s against 1 s
        // of encoding gives 8 / 3, about 2.7.
        state.counters["banded_saves_x_of_total"] = (drawing + one_encode) / (drawing + banded);
    }
}
BENCHMARK(BM_SheetDrawingAndEncoding)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
