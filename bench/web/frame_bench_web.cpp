// The frame pass in the browser: one pass of the main loop, headless and
// unpaced, on the tiles of frame_bench's BM_MainLoopPass (1,000 and 10,000
// actions), built as the editor is built for the page. Then the same editor on
// the page's canvas for a second, paced: the frames it showed. The results are
// printed as one JSON line after "frame pass:", which the benchmark page
// shows and bench/web_ratio.mjs compares with the native run.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/pass.h"
#include "frame_pass_tile.h"
#include "machine/display_web.h"
#include "machine/frame_boundary.h"

namespace {

constexpr int BATCHES = 5;
constexpr double BATCH_MS = 300.0;

// Microseconds a pass: the median of a few batches of about BATCH_MS each.
double pass_microseconds(int actions) {
    auto editor = make_editor();
    fill_mixed_tile(*editor, actions);
    for (int i = 0; i < 3; ++i) main_loop_pass(*editor);
    std::vector<double> batches;
    for (int batch = 0; batch < BATCHES; ++batch) {
        const double start = emscripten_get_now();
        long passes = 0;
        double now = start;
        while (now - start < BATCH_MS) {
            main_loop_pass(*editor);
            ++passes;
            now = emscripten_get_now();
        }
        batches.push_back((now - start) * 1000.0 / static_cast<double>(passes));
        emscripten_sleep(0);  // the page stays alive between batches
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

// Frames the canvas backend shows in one second of the browser's clock.
long long paced_frames(int actions) {
    auto editor = make_editor();
    fill_mixed_tile(*editor, actions);
    WebCanvas canvas;
    editor->kit.display = web_display(canvas, "/");
    if (!editor->kit.display.open(editor->kit.display.context).empty()) return -1;
    const double start = emscripten_get_now();
    while (emscripten_get_now() - start < 1000.0) main_loop_pass(*editor);
    editor->kit.display.close(editor->kit.display.context);
    return canvas.frames_shown;
}

}  // namespace

int main() {
    const double pass_1000 = pass_microseconds(1000);
    const double pass_10000 = pass_microseconds(10000);
    const long long frames = paced_frames(1000);
    std::printf(
        "frame pass: {\"pass_us_1000\": %.3f, \"pass_us_10000\": %.3f, "
        "\"paced_frames_in_a_second_1000\": %lld}\n",
        pass_1000, pass_10000, frames);
    std::fflush(stdout);
    return 0;
}
