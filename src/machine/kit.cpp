/*
 * Starts and stops the display and moves pictures between the layers on their way to the screen. A
 * frame is composed on LAYER_FRAME, copied to LAYER_SCREEN and handed to frame_boundary, whose
 * answer tells the caller whether the run goes on; layer_copy drops that answer. gfx_init must
 * succeed first, since it gives the layers their pixels. A modal screen can keep its ground with
 * save_frame and get it back from present_and_restore after each frame.
 */
#include "machine/kit.h"

#include <algorithm>
#include <cstring>

#include "machine/frame_boundary.h"
#include "text/text.h"

namespace {

bool is_layer(int index) {
    return index >= 0 && index < LAYER_COUNT;
}

// Reuses the destination's memory when the pixel counts match. Width and height are still taken
// over, as 320x200 and 200x320 have the same count.
void copy_pixels(const Surface& from, Surface& to) {
    if (to.pixels.size() == from.pixels.size()) {
        // Empty vectors may give null pointers, which memcpy must not be handed even for 0 bytes.
        if (!from.pixels.empty())
            std::memcpy(to.pixels.data(), from.pixels.data(), from.pixels.size());
        to.width = from.width;
        to.height = from.height;
    } else {
        to = from;
    }
}

}  // namespace

int gfx_init(Kit& kit, int layers, int sounds, int extra_memory) {
    // Every run has layers 0-10 in plain memory, no sound and no memory to ask
    // for: the counts are taken and have no effect.
    (void)layers;
    (void)sounds;
    (void)extra_memory;
    if (kit.display_open) gfx_shutdown(kit);
    kit.error_code = 0;
    kit.error_text.clear();
    mouse_reset(kit.mouse);
    for (Surface& layer : kit.layers) layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // A display with no open function counts as opened.
    const std::string failure = kit.display.open ? kit.display.open(kit.display.context) : "";
    if (!failure.empty()) {
        kit.error_code = GFX_NO_DISPLAY;
        kit.error_text = "No display available: " + one_line(failure);
        for (Surface& layer : kit.layers) layer = Surface{};
        return kit.error_code;
    }
    kit.display_open = true;
    return 0;
}

std::string gfx_error_text(const Kit& kit) {
    // npos covers both an empty text and one of blanks alone.
    const std::size_t end = kit.error_text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : kit.error_text.substr(0, end + 1);
}

void gfx_enter_vga(Kit& kit) {
    // The driver counts two steps to a column, so 320 columns give a range of 0 to 639.
    MouseRegisters horizontal{MOUSE_HORIZONTAL_RANGE, 0, 0, 2 * SCREEN_WIDTH - 1};
    mouse_call(kit.mouse, horizontal);
    MouseRegisters vertical{MOUSE_VERTICAL_RANGE, 0, 0, SCREEN_HEIGHT - 1};
    mouse_call(kit.mouse, vertical);
}

void gfx_shutdown(Kit& kit) {
    // Only a display that was opened is closed: a failed start leaves nothing to close.
    if (kit.display_open && kit.display.close) kit.display.close(kit.display.context);
    for (Surface& layer : kit.layers) layer = Surface{};
    kit.display_open = false;
}

void layer_copy(Kit& kit, int source, int destination) {
    if (!is_layer(source) || !is_layer(destination) || source == destination) return;
    copy_pixels(kit.layers[source], kit.layers[destination]);
    if (destination == LAYER_SCREEN) frame_boundary(kit);
}

void layer_clear(Kit& kit, int layer) {
    if (!is_layer(layer)) return;
    std::vector<uint8_t>& pixels = kit.layers[layer].pixels;
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
}

void copy_in_bands(const Surface& source, Surface& destination) {
    for (const int top : {0, 51, 101, 151}) {
        // The first band has 51 rows and the others 50: top 51 ends at 100.
        const int bottom = top == 0 ? 50 : top + 49;
        block_copy(source, 0, top, SCREEN_WIDTH - 1, bottom, destination, 0, top);
    }
}

void save_frame(Kit& kit, int saved_layer) {
    if (!is_layer(saved_layer)) return;
    layer_clear(kit, saved_layer);
    copy_in_bands(kit.layers[LAYER_FRAME], kit.layers[saved_layer]);
}

bool present(Kit& kit, int source) {
    // For the screen itself or a number outside the layers nothing is copied, but the frame
    // boundary is still passed, unlike in layer_copy.
    if (is_layer(source) && source != LAYER_SCREEN)
        copy_pixels(kit.layers[source], kit.layers[LAYER_SCREEN]);
    return frame_boundary(kit);
}

bool present_and_restore(Kit& kit, int saved_layer) {
    // Shown before the clear, and the answer kept, so the ground is put back even when the run is
    // over.
    const bool going_on = present(kit, LAYER_FRAME);
    layer_clear(kit, LAYER_FRAME);
    if (is_layer(saved_layer)) copy_in_bands(kit.layers[saved_layer], kit.layers[LAYER_FRAME]);
    return going_on;
}

void draw_pointer_picture(Kit& kit, int x, int y) {
    const Rect& piece = POINTER_PIECE;
    block_copy(kit.layers[LAYER_POINTER], piece.x1, piece.y1, piece.x2, piece.y2,
               kit.layers[LAYER_FRAME], x, y);
}
