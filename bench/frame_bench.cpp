// One pass of the main loop, headless and unpaced, on tiles of growing length,
// the same pass with the button and pointer pictures in place, the interface's
// own drawing alone, and the cost of recording one more action on a long tile. The pass is also
// told in memsets of one layer timed in the same run ("memsets"), a figure that carries from one
// machine to another better than the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/editor.h"
#include "app/pass.h"
#include "bench_documents.h"
#include "canvas/replay.h"
#include "canvas/tiled_view.h"
#include "canvas/tools.h"
#include "canvas/view.h"
#include "frame_pass_tile.h"
#include "machine/kit.h"
#include "ui/screen.h"

namespace {

constexpr std::size_t LAYER_BYTES = std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT;

void BM_LayerMemset(benchmark::State& state) {
    std::vector<uint8_t> layer(LAYER_BYTES);
    int colour = 0;
    for (auto _ : state) {
        std::memset(layer.data(), ++colour & 255, LAYER_BYTES);
        benchmark::DoNotOptimize(layer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(LAYER_BYTES));
}
BENCHMARK(BM_LayerMemset);

// Seconds for one memset of a layer: the best of a few batches, so that a batch
// interrupted by the system does not count.
double layer_memset_seconds() {
    std::vector<uint8_t> layer(LAYER_BYTES);
    constexpr int PER_BATCH = 20000;
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < PER_BATCH; ++i) {
            std::memset(layer.data(), (batch + i) & 255, LAYER_BYTES);
            benchmark::DoNotOptimize(layer.data());
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / PER_BATCH);
    }
    return best;
}

void BM_MainLoopPass(benchmark::State& state) {
    auto editor = make_editor();
    fill_mixed_tile(*editor, static_cast<int>(state.range(0)));
    const double memset_seconds = layer_memset_seconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        main_loop_pass(*editor);
        benchmark::DoNotOptimize(editor->kit.layers[0].pixels.data());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["actions"] = static_cast<double>(state.range(0));
    state.counters["memsets"] =
        took.count() / static_cast<double>(state.iterations()) / memset_seconds;
}
BENCHMARK(BM_MainLoopPass)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tile of the stored mix (a quarter of its actions fills) the length of the
// argument, opened as the editor opens a stored tile.
std::unique_ptr<Editor> make_editor_on_stored_tile(int actions) {
    auto editor = make_editor();
    editor->document = generated_document(1, actions);
    open_tile(editor->document, 0);
    return editor;
}

// Seconds a pass, from the time the timed region took, told also in memsets.
void count_memsets(benchmark::State& state, double seconds, double memset_seconds) {
    state.counters["actions"] = static_cast<double>(state.range(0));
    state.counters["memsets"] = seconds / static_cast<double>(state.iterations()) / memset_seconds;
}

// Times the passes on a stored tile of the argument's length, each pass after
// `change` did what that pass follows, and tells them in memsets.
template <typename Change>
void time_stored_tile_passes(benchmark::State& state, Change change) {
    auto editor = make_editor_on_stored_tile(static_cast<int>(state.range(0)));
    main_loop_pass(*editor);
    const double memset_seconds = layer_memset_seconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        change(*editor);
        main_loop_pass(*editor);
        benchmark::DoNotOptimize(editor->kit.layers[0].pixels.data());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    count_memsets(state, took.count(), memset_seconds);
}

// A pass in which nothing changes, on a stored tile.
void BM_UnchangedPassStoredTile(benchmark::State& state) {
    time_stored_tile_passes(state, [](Editor&) {});
}
BENCHMARK(BM_UnchangedPassStoredTile)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

// A pass that follows one more recorded action, as every pass of a freeform
// drag does: the tile grows from the argument's length by one short line a pass.
void BM_AppendPassStoredTile(benchmark::State& state) {
    time_stored_tile_passes(state, [](Editor& editor) {
        append_action(editor.document.edit, editor.ui.drawing_colour, 10, 20, 30, 40, KIND_LINE);
    });
}
BENCHMARK(BM_AppendPassStoredTile)->Arg(10000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A pass after the view moved by a pixel, on a stored tile: the whole tile is
// drawn again.
void BM_ScrollingPassStoredTile(benchmark::State& state) {
    time_stored_tile_passes(state, [](Editor& editor) {
        editor.view.origin_x = editor.view.origin_x == 1.0f ? 2.0f : 1.0f;
    });
}
BENCHMARK(BM_ScrollingPassStoredTile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tiled view's pass against the plain pass of the same tile, both told in
// layer memsets of this run: arg 0 the period's side, arg 1 the tile's length.
// The wrapped picture is kept while the actions and the period stay, so an
// unchanged pass only repeats it; "fill_memsets" is that repeat on its own.
void BM_TiledPass(benchmark::State& state) {
    auto editor = make_editor();
    const int side = static_cast<int>(state.range(0));
    fill_mixed_tile(*editor, static_cast<int>(state.range(1)));
    const double memset_seconds = layer_memset_seconds();
    const auto seconds_a_pass = [&editor](int passes) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < passes; ++i) main_loop_pass(*editor);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count() / passes;
    };
    constexpr int FLOOR_PASSES = 50;
    const double plain = seconds_a_pass(FLOOR_PASSES);
    editor->view.tiled = true;
    editor->view.tiled_period = Period{side, side};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        main_loop_pass(*editor);
        benchmark::DoNotOptimize(editor->kit.layers[0].pixels.data());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double tiled = took.count() / static_cast<double>(state.iterations());
    Surface picture = make_surface(side, side);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = 1 + i % 200;
    constexpr int FILLS = 2000;
    const auto fill_start = std::chrono::steady_clock::now();
    for (int i = 0; i < FILLS; ++i) {
        fill_repeated(editor->kit.layers[LAYER_FRAME], CANVAS_VIEW_AREA, picture, i % 7, 3);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> fills = std::chrono::steady_clock::now() - fill_start;
    state.counters["extra_memsets"] = (tiled - plain) / memset_seconds;
    state.counters["fill_memsets"] = fills.count() / FILLS / memset_seconds;
}
BENCHMARK(BM_TiledPass)
    ->Args({8, 0})
    ->Args({8, 1000})
    ->Args({64, 1000})
    ->Args({256, 1000})
    ->Unit(benchmark::kMicrosecond);

// Layers 2 and 3 as the pictures will fill them, but with no pixel of colour 0:
// every pixel of every button and pointer copy is written.
void lay_pictures(Editor& editor) {
    for (const int layer : {LAYER_BUTTONS, LAYER_POINTER}) {
        Surface& surface = editor.kit.layers[layer];
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) pixel_put(surface, x, y, 1 + (x + y) % 255);
        }
    }
}

// The whole pass with the pictures in place: status strip, buttons, colour strip
// and pointer drawn over the replay.
void BM_PassWithInterface(benchmark::State& state) {
    auto editor = make_editor();
    lay_pictures(*editor);
    fill_mixed_tile(*editor, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        main_loop_pass(*editor);
        benchmark::DoNotOptimize(editor->kit.layers[0].pixels.data());
    }
    state.counters["actions"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PassWithInterface)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What the interface adds to a pass: the steps of the frame composition that draw
// it, on the frame as the replay leaves it, with the pointer over the canvas
// (arg 0) or over the colour strip with the button held (arg 1), where every
// swatch is tested and one selected.
void BM_InterfaceAlone(benchmark::State& state) {
    auto editor = make_editor();
    lay_pictures(*editor);
    if (state.range(0) == 1) {
        mouse_move_to(editor->kit.mouse, 2 * 120, 185);
        mouse_set_button(editor->kit.mouse, MOUSE_LEFT, true);
    }
    Kit& kit = editor->kit;
    UiState& ui = editor->ui;
    for (auto _ : state) {
        poll_pointer(kit.mouse, ui.pointer);
        draw_status_strip(kit, ui, editor->document, editor->view);
        draw_buttons(kit, ui);
        draw_colour_strip(kit, ui);
        draw_pointer(kit, ui.pointer);
        benchmark::DoNotOptimize(kit.layers[LAYER_FRAME].pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InterfaceAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Recording one action and taking it off again: the tile stays at 10,000.
void BM_AppendToLongTile(benchmark::State& state) {
    auto editor = make_editor();
    fill_mixed_tile(*editor, 10000);
    for (auto _ : state) {
        append_action(editor->document.edit, editor->ui.drawing_colour, 10, 20, 30, 40, KIND_LINE);
        undo_last_action(editor->document.edit);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AppendToLongTile);

// Appending without undo: the tile grows from 10,000 actions on, storage growth included.
void BM_AppendGrowingTile(benchmark::State& state) {
    auto editor = make_editor();
    fill_mixed_tile(*editor, 10000);
    for (auto _ : state) {
        append_action(editor->document.edit, editor->ui.drawing_colour, 10, 20, 30, 40, KIND_LINE);
        benchmark::ClobberMemory();
    }
    state.counters["final_actions"] = static_cast<double>(editor->document.edit.action_count);
}
BENCHMARK(BM_AppendGrowingTile)->Iterations(200000);

// The pass in which a drag is released on a 10,000-action tile: the click is
// routed, the action recorded, and the whole tile replayed.
void BM_ReleasePassOnLongTile(benchmark::State& state) {
    auto editor = make_editor();
    fill_mixed_tile(*editor, 10000);
    MouseDriver& mouse = editor->kit.mouse;
    for (auto _ : state) {
        state.PauseTiming();
        mouse_set_button(mouse, MOUSE_LEFT, true);
        main_loop_pass(*editor);
        mouse_set_button(mouse, MOUSE_LEFT, false);
        state.ResumeTiming();
        main_loop_pass(*editor);
        state.PauseTiming();
        undo_last_action(editor->document.edit);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReleasePassOnLongTile)->Unit(benchmark::kMicrosecond);

}  // namespace
