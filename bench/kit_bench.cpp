// The kit's primitives per pixel, each beside memset or memcpy of as many bytes.
// Every benchmark reports items (pixels or bytes) per second, so that the rates
// compare directly: a primitive at half memset's rate costs twice as much a pixel.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "machine/display.h"
#include "machine/kit.h"

namespace {

constexpr int LAYER_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr int BOX_PIXELS = 300 * 180;

void set_bytes(benchmark::State& state, int64_t per_iteration) {
    state.SetItemsProcessed(state.iterations() * per_iteration);
    state.SetBytesProcessed(state.iterations() * per_iteration);
}

void BM_Memset(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::vector<uint8_t> buffer(bytes);
    int colour = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), ++colour & 255, bytes);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    set_bytes(state, static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Memset)->Arg(BOX_PIXELS)->Arg(LAYER_PIXELS);

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> from(LAYER_PIXELS, 7);
    std::vector<uint8_t> to(LAYER_PIXELS);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), LAYER_PIXELS);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    set_bytes(state, LAYER_PIXELS);
}
BENCHMARK(BM_Memcpy);

void BM_BoxDraw(benchmark::State& state) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    int colour = 0;
    for (auto _ : state) {
        box_draw(layer, 10, 10, 309, 189, ++colour & 255);
        benchmark::ClobberMemory();
    }
    set_bytes(state, BOX_PIXELS);
}
BENCHMARK(BM_BoxDraw);

// The whole layer is one open region; the colour alternates so every fill repaints it.
void BM_FillArea(benchmark::State& state) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    int colour = 0;
    for (auto _ : state) {
        colour = colour == 1 ? 2 : 1;
        fill_area(layer, 160, 100, colour);
        benchmark::ClobberMemory();
    }
    set_bytes(state, LAYER_PIXELS);
}
BENCHMARK(BM_FillArea);

// One-pixel corridors over the whole layer: the worst case, every span a pixel wide.
void BM_FillAreaComb(benchmark::State& state) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int x = 1; x < SCREEN_WIDTH; x += 2) {
        line_draw(layer, x, (x / 2) % 2 == 0 ? 0 : 1, x, SCREEN_HEIGHT - ((x / 2) % 2 == 0 ? 2 : 1),
                  255);
    }
    const auto region =
        static_cast<int64_t>(std::count(layer.pixels.begin(), layer.pixels.end(), 0));
    int colour = 0;
    for (auto _ : state) {
        colour = colour == 1 ? 2 : 1;
        fill_area(layer, 0, 0, colour);
        benchmark::ClobberMemory();
    }
    set_bytes(state, region);
}
BENCHMARK(BM_FillAreaComb);

void BM_LayerCopy(benchmark::State& state) {
    Kit kit;
    for (Surface& layer : kit.layers) layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    box_draw(kit.layers[1], 0, 0, 319, 199, 7);
    for (auto _ : state) {
        layer_copy(kit, 1, 2);
        benchmark::ClobberMemory();
    }
    set_bytes(state, LAYER_PIXELS);
}
BENCHMARK(BM_LayerCopy);

// The background picture brought onto the frame: a whole layer, one pixel in eight
// transparent.
void BM_BlockCopy(benchmark::State& state) {
    Surface source = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    std::mt19937 random(1);
    for (uint8_t& p : source.pixels) p = static_cast<uint8_t>(random() % 8 == 0 ? 0 : random());
    Surface destination = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (auto _ : state) {
        block_copy(source, 0, 0, 319, 199, destination, 0, 0);
        benchmark::ClobberMemory();
    }
    set_bytes(state, LAYER_PIXELS);
}
BENCHMARK(BM_BlockCopy);

int pixels_drawn(const Surface& surface) {
    return static_cast<int>(surface.pixels.size()) -
           static_cast<int>(std::count(surface.pixels.begin(), surface.pixels.end(), 0));
}

// Lines of every slope across the screen.
void BM_LineDraw(benchmark::State& state) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    int64_t per_pass = 0;
    for (int k = 0; k < 64; ++k) {
        Surface one = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        line_draw(one, k * 5, 0, 319 - k * 5, 199, 1);
        line_draw(one, 0, k * 3, 319, 199 - k * 3, 1);
        per_pass += pixels_drawn(one);
    }
    for (auto _ : state) {
        for (int k = 0; k < 64; ++k) {
            line_draw(layer, k * 5, 0, 319 - k * 5, 199, k);
            line_draw(layer, 0, k * 3, 319, 199 - k * 3, k);
        }
        benchmark::ClobberMemory();
    }
    set_bytes(state, per_pass);
}
BENCHMARK(BM_LineDraw);

// A line from far outside to far outside: only the part on the screen is walked.
void BM_LineFarOutside(benchmark::State& state) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    Surface one = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    line_draw(one, -30000, -20000, 30000, 20100, 1);
    for (auto _ : state) {
        line_draw(layer, -30000, -20000, 30000, 20100, 3);
        benchmark::ClobberMemory();
    }
    set_bytes(state, pixels_drawn(one));
}
BENCHMARK(BM_LineFarOutside);

void BM_EllipseDraw(benchmark::State& state) {
    const int radius = static_cast<int>(state.range(0));
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    Surface one = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ellipse_draw(one, 160, 100, radius, radius, 1);
    for (auto _ : state) {
        ellipse_draw(layer, 160, 100, radius, radius, 5);
        benchmark::ClobberMemory();
    }
    set_bytes(state, pixels_drawn(one));
}
BENCHMARK(BM_EllipseDraw)->Arg(10)->Arg(95);

// A circle of radius 30000 whose top crosses the screen.
void BM_EllipseHuge(benchmark::State& state) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    Surface one = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ellipse_draw(one, 160, 30100, 30000, 30000, 1);
    for (auto _ : state) {
        ellipse_draw(layer, 160, 30100, 30000, 30000, 5);
        benchmark::ClobberMemory();
    }
    set_bytes(state, pixels_drawn(one));
}
BENCHMARK(BM_EllipseHuge);

}  // namespace
