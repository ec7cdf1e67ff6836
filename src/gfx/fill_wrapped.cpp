#include <cstdint>
#include <vector>

#include "gfx/clip.h"
#include "gfx/surface.h"

// The seed fill on a surface whose left and right edges meet, as do its top and
// bottom: a scanline fill whose runs may go round the row's end, with a stack
// of seeds, one a run of the seed's colour found beside a filled run.

namespace {

int wrapped(int64_t value, int size) {
    const auto rest = static_cast<int>(value % size);
    return rest < 0 ? rest + size : rest;
}

struct Seed {
    int x;
    int y;
};

}  // namespace

void fill_area_wrapped(Surface& surface, int x, int y, int colour) {
    if (!surface_usable(surface)) return;
    const int width = surface.width;
    const int height = surface.height;
    x = wrapped(x, width);
    y = wrapped(y, height);
    uint8_t* pixels = surface.pixels.data();
    const auto paint = static_cast<uint8_t>(colour);
    const uint8_t old = pixels[static_cast<std::size_t>(y) * width + x];
    if (old == paint) return;
    std::vector<Seed> seeds{{x, y}};
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        uint8_t* row = pixels + static_cast<std::size_t>(seed.y) * width;
        if (row[seed.x] != old) continue;
        row[seed.x] = paint;
        // The run is at most the whole row, round its end.
        int left = 0;
        while (left + 1 < width && row[wrapped(int64_t{seed.x} - left - 1, width)] == old) {
            ++left;
            row[wrapped(int64_t{seed.x} - left, width)] = paint;
        }
        int right = 0;
        while (left + right + 1 < width &&
               row[wrapped(int64_t{seed.x} + right + 1, width)] == old) {
            ++right;
            row[wrapped(int64_t{seed.x} + right, width)] = paint;
        }
        const int first = seed.x - left;
        const int length = left + right + 1;
        for (const int dy : {-1, 1}) {
            const int y_next = wrapped(int64_t{seed.y} + dy, height);
            const uint8_t* next = pixels + static_cast<std::size_t>(y_next) * width;
            bool in_run = false;
            for (int k = 0; k < length; ++k) {
                const int column = wrapped(int64_t{first} + k, width);
                const bool open = next[column] == old;
                if (open && !in_run) seeds.push_back({column, y_next});
                in_run = open;
            }
        }
    }
}
