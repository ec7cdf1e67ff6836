/*
 * Writes an animated GIF in which one tile grows action by action. Everything that can be refused
 * beforehand (the choice of tile, the output path, the picture's size) is settled before the
 * animation starts. Each frame is then drawn afresh from a longer prefix of the actions, and
 * finish_gif's result decides whether the run succeeded.
 */
#include "export/render_steps.h"

#include <algorithm>

#include "export/render.h"
#include "export/texture_source.h"
#include "files/gif.h"
#include "text/text.h"

namespace {

constexpr const char* PREFIX = "tilewright render: ";
// Actions lie end to end in the span as six floats each, so a prefix must be cut at a multiple of
// this.
constexpr std::size_t NUMBERS_PER_ACTION = 6;

}  // namespace

// Division rounded up: 450 actions give (450 + 199) / 200 = 3 a frame, which makes 150 frames. No
// actions would give 0, which step_frame_count could not divide by, so the result is raised to 1.
std::size_t default_actions_a_frame(std::size_t actions) {
    return std::max<std::size_t>(1, (actions + MOST_STEP_FRAMES - 1) / MOST_STEP_FRAMES);
}

// Rounded up so that a last, partly filled step gets its frame: 7 actions at 3 a frame make 3
// frames. actions_a_frame must be at least 1.
std::size_t step_frame_count(std::size_t actions, std::size_t actions_a_frame) {
    return std::max<std::size_t>(1, (actions + actions_a_frame - 1) / actions_a_frame);
}

int run_render_steps(const RenderOptions& options, const VerbContext& context) {
    if (options.all || options.tiles.size() != 1) {
        context.err << PREFIX << "--steps draws one tile: choose it with --tile NAME\n"
                    << HELP_POINTER;
        return VERB_USAGE;
    }
    TextureSource source;
    if (!load_source_for_colours(options.file, context, PREFIX, "drawn in", source)) {
        return VERB_FAILED;
    }
    const std::vector<StoredTile> tiles = stored_tiles(source);
    const std::string& name = options.tiles.front();
    // Takes the first match when several tiles share the name.
    const auto tile = std::find_if(tiles.begin(), tiles.end(),
                                   [&name](const StoredTile& t) { return t.name == name; });
    if (tile == tiles.end()) {
        context.err << PREFIX << safe_text(options.file.string()) << ": no tile is named \""
                    << safe_text(name) << "\"\n";
        return VERB_FAILED;
    }
    // options.steps must hold a path by now; it is read here without a test.
    const std::string out = options.steps->string();
    if (writes_over_source(*options.steps, source)) {
        context.err << PREFIX << safe_text(out)
                    << " is not written: it is the texture file being read\n";
        return VERB_FAILED;
    }
    // Measured from all the actions, so every frame has the same size and origin and the drawing
    // does not shift as it grows.
    const TileCanvas canvas = tile_canvas(tile->actions);
    if (const std::string problem =
            picture_size_problem(canvas.width, canvas.height, options.scale);
        !problem.empty()) {
        context.err << PREFIX << "tile \"" << safe_text(name) << "\" is not written to "
                    << safe_text(out) << ": " << problem << '\n';
        return VERB_FAILED;
    }

    const std::size_t actions = action_count(tile->actions);
    const std::size_t every =
        options.every ? static_cast<std::size_t>(*options.every) : default_actions_a_frame(actions);
    const std::size_t frames = step_frame_count(actions, every);
    GifAnimation animation = start_gif(
        {canvas.width, canvas.height, options.scale, options.transparent}, source.colours);
    Progress progress = start_verb_progress(context, "render", "frames", frames);
    for (std::size_t k = 1; k <= frames; ++k) {
        // The last step may be short: 7 actions at 3 a frame show 3, 6 and then 7.
        const std::size_t shown = std::min(actions, k * every);
        const Surface picture =
            render_tile(tile->actions.first(shown * NUMBERS_PER_ACTION), canvas);
        const int delay = k == frames ? LAST_STEP_FRAME_CENTISECONDS : STEP_FRAME_CENTISECONDS;
        // A frame that cannot be added ends the drawing early; the outcome is still taken from
        // finish_gif below.
        if (!add_gif_frame(animation, picture, delay)) break;
        show_progress(progress, k, ProgressClock::now());
    }
    end_progress(progress, frames, ProgressClock::now());
    const WriteResult written = finish_gif(animation, out);
    if (!written.ok) {
        context.err << PREFIX << "tile \"" << safe_text(name) << "\": " << safe_text(written.error)
                    << '\n';
        return VERB_FAILED;
    }
    context.out << safe_text(out) << ' ' << canvas.width * options.scale << 'x'
                << canvas.height * options.scale << ", " << frames
                << (frames == 1 ? " frame\n" : " frames\n");
    return VERB_OK;
}
