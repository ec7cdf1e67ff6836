// Stub: to be replaced by the kit's implementation.
#include "platform/kit.h"

Surface make_surface(int width, int height) {
    return Surface{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height)};
}
void pixel_put(Surface&, int, int, int) {}
int pixel_get(const Surface&, int, int) { return 0; }
void line_draw(Surface&, int, int, int, int, int) {}
void box_draw(Surface&, int, int, int, int, int) {}
void ellipse_draw(Surface&, int, int, int, int, int) {}
void fill_area(Surface&, int, int, int) {}
void block_copy(const Surface&, int, int, int, int, Surface&, int, int) {}
void text_draw(Surface&, std::string_view, int, int, int) {}
int gfx_init(Kit& kit, int, int, int) {
    for (auto& layer : kit.layers) layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    kit.ready = true;
    return 0;
}
std::string gfx_error_text(const Kit& kit) { return kit.error_text; }
void gfx_enter_vga(Kit&) {}
void gfx_shutdown(Kit& kit) { kit.ready = false; }
void layer_copy(Kit& kit, int source, int destination) {
    if (source == destination) return;
    kit.layers[destination].pixels = kit.layers[source].pixels;
    if (destination == 0) present_frame(kit);
}
void layer_clear(Kit& kit, int layer) {
    std::fill(kit.layers[layer].pixels.begin(), kit.layers[layer].pixels.end(), 0);
}
