/*
 * Runs the render verb: it loads a texture file, chooses tiles by name or takes them all, and
 * writes each as an indexed PNG, drawing on several threads. The options, the palette, the names
 * and the tileset's path are checked before the first picture is written. From then on a failure
 * belongs to one tile: each job fills its own outcome, and the outcomes are read in the chosen
 * order once the jobs are over. The tileset comes last, since it lists only the pictures that were
 * written.
 */
#include "export/render_verb.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "export/jobs.h"
#include "export/make_folder.h"
#include "export/palette_set.h"
#include "export/render.h"
#include "export/render_steps.h"
#include "export/render_tileset.h"
#include "export/safe_names.h"
#include "export/texture_source.h"
#include "files/atomic_write.h"
#include "files/png.h"
#include "text/text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* PREFIX = "tilewright render: ";

// The tiles the options choose, by position in `tiles`; false when a name is
// no tile's (each such name is told).
bool choose_tiles(const RenderOptions& options, const std::vector<StoredTile>& tiles,
                  const VerbContext& context, std::vector<std::size_t>& chosen) {
    if (options.all) {
        for (std::size_t i = 0; i < tiles.size(); ++i) chosen.push_back(i);
        return true;
    }
    // The first tile of each name, and the tiles chosen so far, found without a search.
    std::unordered_map<std::string_view, std::size_t> first_named;
    // try_emplace leaves an entry that is there alone: for tiles named a, b, a the map holds a at
    // 0 and b at 1, so the third tile is reached only with --all.
    for (std::size_t i = 0; i < tiles.size(); ++i) first_named.try_emplace(tiles[i].name, i);
    std::unordered_set<std::size_t> taken;
    bool found_all = true;
    for (const std::string& name : options.tiles) {
        const auto tile = first_named.find(name);
        if (tile == first_named.end()) {
            context.err << PREFIX << safe_text(options.file.string()) << ": no tile is named \""
                        << safe_text(name) << "\"\n";
            // The loop goes on, so that one run tells every unknown name and not just the first.
            found_all = false;
            continue;
        }
        // A name given twice is chosen once, as two jobs for one position would write the same
        // file. The order is that of the options: --tile b --tile a puts b first.
        if (taken.insert(tile->second).second) chosen.push_back(tile->second);
    }
    return found_all;
}

bool make_output_folder(const fs::path& folder, const VerbContext& context) {
    const WriteResult made = make_folder(folder);
    if (made.ok) return true;
    context.err << PREFIX << safe_text(made.error) << '\n';
    return false;
}

// Why the tile's file may not be written there; empty when it may.
std::string output_problem(const fs::path& path, const TextureSource& source) {
    // With an error code symlink_status does not throw; a path where nothing exists yet is no link
    // and passes.
    std::error_code error;
    if (writes_over_source(path, source)) return "it is the texture file being read";
    // A link could lead out of the folder: the tile is not written through it.
    if (fs::is_symlink(fs::symlink_status(path, error))) return "it is a symbolic link";
    return {};
}

// The canvas of the picture written: the shaped one, repeated.
TileCanvas repeated_canvas(const TileCanvas& canvas, const Period& repeat) {
    // The product is taken in 64 bits and capped one past the largest side, so it fits an int and
    // a picture that is too large still measures as too large.
    const auto side = [](std::int64_t length, int times) {
        return static_cast<int>(std::min<std::int64_t>(length * times, MAX_PICTURE_SIDE + 1));
    };
    return TileCanvas{canvas.x, canvas.y, side(canvas.width, repeat.width),
                      side(canvas.height, repeat.height)};
}

// Draws what repeated_canvas measures: the shape first, then the repeats, so 16x8 repeated 3x2 is
// 48x16. The two must agree, because the size that is told and the size in the tileset come from
// the canvas, not from this picture.
Surface written_picture(std::span<const float> actions, const TileCanvas& canvas,
                        const PictureShape& shape, const Period& repeat) {
    Surface picture = shaped_picture(actions, canvas, shape);
    if (repeat.width == 1 && repeat.height == 1) return picture;
    return repeated_picture(picture, repeat.width, repeat.height);
}

}  // namespace

int run_render(const RenderOptions& options, const VerbContext& context) {
    // This leaves before the checks below, so none of them holds for a run with steps.
    if (options.steps) return run_render_steps(options, context);
    if (options.tiles.empty() && !options.all) {
        context.err << PREFIX << "choose the tiles with --tile NAME, or all of them with --all\n"
                    << HELP_POINTER;
        return VERB_USAGE;
    }
    TextureSource source;
    // The palette replaces source.colours, so the source must be loaded first; the || keeps that
    // order and skips the swap after a failed load.
    if (!load_source_for_colours(options.file, context, PREFIX, "drawn in", source) ||
        !swap_palette(options.palette, source.colours, context, PREFIX)) {
        return VERB_FAILED;
    }
    const std::vector<StoredTile> tiles = stored_tiles(source);
    std::vector<std::size_t> chosen;
    // Names are looked up before the empty file is dealt with: without any tiles, --tile a fails
    // as an unknown name, while --all ends well with a note.
    if (!choose_tiles(options, tiles, context, chosen)) return VERB_FAILED;
    if (tiles.empty()) {
        context.err << PREFIX << safe_text(options.file.string())
                    << ": holds no tiles: nothing to render\n";
        return VERB_OK;
    }
    if (!make_output_folder(options.directory, context)) return VERB_FAILED;

    // Names are given over all tiles, so that a tile's file does not depend on
    // which tiles were chosen.
    std::vector<std::string> names;
    names.reserve(tiles.size());
    for (const StoredTile& tile : tiles) names.emplace_back(tile.name);
    const std::vector<std::string> file_names = tile_file_names(names, ".png");
    std::vector<CollectionTile> tileset;
    if (!options.tsx.empty()) {
        // The paths are known before anything is drawn, so the tileset's path can be checked
        // against them while no picture has been written yet.
        std::vector<fs::path> pictures;
        for (const std::size_t position : chosen) {
            pictures.push_back(options.directory / file_names[position]);
        }
        if (const std::string problem = tileset_output_problem(options.tsx, source.file, pictures);
            !problem.empty()) {
            context.err << PREFIX << "cannot write " << safe_text(options.tsx.string()) << ": "
                        << safe_text(problem) << '\n';
            return VERB_FAILED;
        }
    }

    OutputFolder folder;
    open_output_folder(options.directory, folder);  // a failure is told with each tile
    const IndexedPngOptions png{options.transparent, options.scale};
    const PictureShape shape{options.size, options.wrap, options.transparent.value_or(0)};
    const Period repeat = options.repeat.value_or(Period{1, 1});
    Progress progress = start_verb_progress(context, "render", "tiles", chosen.size());
    // Each tile's line, in the order chosen, whichever thread drew it.
    struct TileOutcome {
        std::string written;
        std::string problem;
        std::optional<CollectionTile> tile;  // for the tileset, when the picture was written
    };
    // Sized before the jobs start and not grown while they run, so each thread writes to an
    // element of its own and no lock is needed.
    std::vector<TileOutcome> outcomes(chosen.size());
    // k counts the chosen tiles and position the tiles of the file: when only c is chosen of a, b,
    // c, k is 0 and position is 2. The file name and the tileset id follow position, the outcome
    // follows k.
    const auto render_one = [&](std::size_t k) {
        const std::size_t position = chosen[k];
        const StoredTile& tile = tiles[position];
        const fs::path path = options.directory / file_names[position];
        const TileCanvas canvas = tile_canvas(tile.actions);
        const TileCanvas written_canvas = repeated_canvas(shaped_canvas(canvas, shape), repeat);
        TileOutcome& outcome = outcomes[k];
        // The size of the shaped picture, the size once repeated and the path are checked in turn
        // before any drawing. The first problem ends this tile alone and leaves its `tile` unset,
        // which keeps it out of the tileset.
        std::string problem = shaped_picture_problem(canvas, shape, options.scale);
        if (problem.empty()) {
            problem =
                picture_size_problem(written_canvas.width, written_canvas.height, options.scale);
        }
        if (problem.empty()) problem = output_problem(path, source);
        if (!problem.empty()) {
            outcome.problem = PREFIX + ("tile \"" + safe_text(tile.name)) +
                              "\" is not written to " + safe_text(path.string()) + ": " + problem +
                              '\n';
            return;
        }
        const PngEncoding encoded = encode_indexed_png(
            written_picture(tile.actions, canvas, shape, repeat), source.colours, png);
        // A failed encoding is put into a WriteResult too, so that both kinds of failure are told
        // by the same branch below.
        const WriteResult picture =
            encoded.ok ? write_output_in(folder, file_names[position], encoded.bytes)
                       : WriteResult{false, "cannot write " + path.string() + ": " + encoded.error};
        if (!picture.ok) {
            outcome.problem = PREFIX + ("tile \"" + safe_text(tile.name)) +
                              "\": " + safe_text(picture.error) + '\n';
            return;
        }
        // The size told is that of the enlarged picture: a shaped canvas of 16x16, repeated 2x1 at
        // scale 3, is listed as 96x48.
        outcome.written = safe_text(path.string()) + ' ' +
                          std::to_string(written_canvas.width * options.scale) + 'x' +
                          std::to_string(written_canvas.height * options.scale) + '\n';
        outcome.tile =
            rendered_tile(options, position, tile.name, path, written_canvas.width * options.scale,
                          written_canvas.height * options.scale);
    };
    std::size_t done = 0;
    run_jobs(chosen.size(), job_count(options.jobs, chosen.size()), render_one,
             [&](std::size_t finished) {
                 done = finished;
                 show_progress(progress, done, ProgressClock::now());
             });
    // The progress line ends on the full count, whatever number was reported last.
    done = chosen.size();
    sync_output_folder(folder);
    bool failed = false;
    std::string written;  // both listed once the progress line is over
    std::string problems;
    // Going by slot and not by the time a tile was finished keeps the output the same for any
    // number of threads.
    for (const TileOutcome& outcome : outcomes) {
        written += outcome.written;
        problems += outcome.problem;
        failed = failed || !outcome.problem.empty();
        if (outcome.tile) tileset.push_back(*outcome.tile);
    }
    end_progress(progress, done, ProgressClock::now());
    if (!options.tsx.empty()) {
        // Tiles that failed are simply absent here. If none was written the list is empty, and the
        // error that comes back joins the problems of the tiles.
        if (const WriteResult tsx = write_render_tileset(options, tileset); tsx.ok) {
            written += safe_text(options.tsx.string()) + " tileset of " +
                       std::to_string(tileset.size()) +
                       (tileset.size() == 1 ? " tile\n" : " tiles\n");
        } else {
            problems += PREFIX;
            problems += safe_text(tsx.error) + '\n';
            failed = true;
        }
    }
    context.err << problems;
    context.out << written;
    // One failed tile is enough for VERB_FAILED, even though the other pictures stay written and
    // listed.
    return failed ? VERB_FAILED : VERB_OK;
}
