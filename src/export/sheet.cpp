/*
 * Packs the tiles of a texture file into one PNG with a JSON atlas beside it and, on request, a
 * TSX file. The layout is settled first from the tiles' sizes alone: rows, then the full grid
 * width if a tileset is wanted, then the margin, then the size check. Only then is the sheet
 * allocated and drawn, each tile into the frame of its own index. Frames stay in unscaled pixels;
 * the scale is applied when the picture, the atlas and the tileset are made. These are written in
 * that order, and a failure stops the ones after it.
 */
#include "export/sheet.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

#include "export/jobs.h"
#include "export/json_text.h"
#include "export/make_folder.h"
#include "export/palette_set.h"
#include "export/safe_names.h"
#include "export/sheet_tileset.h"
#include "export/texture_source.h"
#include "files/atomic_write.h"
#include "files/png.h"
#include "text/text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* PREFIX = "tilewright sheet: ";

nlohmann::ordered_json size_object(std::int64_t w, std::int64_t h) {
    return {{"w", w}, {"h", h}};
}

nlohmann::ordered_json rectangle(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// The tile's picture into its place on the sheet.
void place(Surface& sheet, const Surface& tile, const SheetFrame& frame) {
    // Rows are copied whole, counting a byte a pixel: on a sheet 64 wide, a tile at x 32, y 8
    // starts at 8 * 64 + 32 = 544 and its next row at 608. Nothing is clipped, so the frame must
    // lie inside the sheet and be as large as the tile.
    const auto width = static_cast<std::size_t>(tile.width);
    for (int y = 0; y < tile.height; ++y) {
        const std::size_t to =
            static_cast<std::size_t>(frame.y + y) * sheet.width + static_cast<std::size_t>(frame.x);
        std::memcpy(sheet.pixels.data() + to,
                    tile.pixels.data() + static_cast<std::size_t>(y) * width, width);
    }
}

// The case is ignored because SHEET.JSON and the atlas SHEET.json are one file on a case-blind
// file system.
bool ends_in_json(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".json";
}

// Why the picture and the atlas may not be written there; empty when they may.
std::string output_problem(const fs::path& picture, const fs::path& atlas,
                           const TextureSource& source) {
    // A path that ends in a separator, such as out/, has an empty file name.
    if (picture.filename().empty()) return "the picture needs a file name";
    if (ends_in_json(picture)) return "the picture would be its own atlas: name it SHEET.png";
    if (writes_over_source(picture, source) || writes_over_source(atlas, source)) {
        return "it would write over the texture file being read";
    }
    return {};
}

}  // namespace

int sheet_columns(std::size_t tiles, int columns) {
    if (columns > 0) return columns;
    // For 10 tiles the side stops at 4, as 3 * 3 is too few, which gives rows of 4, 4 and 2. The
    // result is at least 1 even without tiles, so pack_sheet can divide by it.
    std::size_t side = 1;
    while (side * side < tiles) ++side;
    return static_cast<int>(side);
}

SheetLayout pack_sheet(const std::vector<TileCanvas>& canvases, int columns, int padding) {
    SheetLayout layout;
    const int per_row = sheet_columns(canvases.size(), columns);
    std::int64_t row_top = 0;
    std::int64_t row_height = 0;
    std::int64_t x = 0;
    // For example, 10x5, 20x8 and 6x4 in 2 columns with padding 2 land at (0, 0), (12, 0) and (0,
    // 10): the second row starts below the tallest tile of the first, 8 + 2. The layout is then 32
    // wide and 14 high.
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        // Without the test for i > 0 the first tile would open a second row and push everything
        // down by the padding.
        if (i % static_cast<std::size_t>(per_row) == 0 && i > 0) {
            row_top += row_height + padding;
            row_height = 0;
            x = 0;
        }
        const TileCanvas& canvas = canvases[i];
        layout.frames.push_back(SheetFrame{x, row_top, canvas.width, canvas.height});
        row_height = std::max<std::int64_t>(row_height, canvas.height);
        // The width is taken before the padding is added to x, so the last tile of a row leaves no
        // padding at the right edge.
        layout.width = std::max(layout.width, x + canvas.width);
        x += canvas.width + padding;
    }
    layout.height = row_top + row_height;
    return layout;
}

std::string sheet_json_text(const std::vector<std::string>& names, const SheetLayout& layout,
                            const SheetMeta& meta) {
    // The names are made fit for JSON before they are made unique; the other way round, two unique
    // names could still end up as the same key.
    std::vector<std::string> valid;
    valid.reserve(names.size());
    for (const std::string& name : names) valid.push_back(json_safe_text(name));
    // Case counts here, unlike in file names: Grass and grass are two different keys and both stay
    // as they are.
    const std::vector<std::string> keys = unique_names(valid, false);
    const std::int64_t s = meta.scale;
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    // The keys are unique already, so each is appended to the object's list as
    // it is: a lookup of every key in the keys before it would make the atlas
    // quadratic in the tiles.
    using Entries = nlohmann::ordered_json::object_t::Container;
    // The ordered object is a vector of pairs underneath, and the cast reaches that vector's own
    // emplace_back, which does not look for the key. A repeated key would therefore be stored
    // twice, so the keys must come from unique_names.
    auto& entries = static_cast<Entries&>(frames.get_ref<nlohmann::ordered_json::object_t&>());
    entries.reserve(std::min(keys.size(), layout.frames.size()));
    for (std::size_t i = 0; i < keys.size() && i < layout.frames.size(); ++i) {
        const SheetFrame& f = layout.frames[i];
        // At scale 3 a frame at x 18 and 16 wide is written as x 54, w 48, so gaps and margins
        // grow with the tiles. As no tile is trimmed, its source size is simply the size of its
        // frame.
        entries.emplace_back(keys[i],
                             nlohmann::ordered_json{
                                 {"frame", rectangle(f.x * s, f.y * s, f.width * s, f.height * s)},
                                 {"rotated", false},
                                 {"trimmed", false},
                                 {"spriteSourceSize", rectangle(0, 0, f.width * s, f.height * s)},
                                 {"sourceSize", size_object(f.width * s, f.height * s)},
                             });
    }
    const nlohmann::ordered_json atlas = {
        {"frames", frames},
        {"meta",
         {
             {"app", "tilewright"},
             {"version", TILEWRIGHT_VERSION},
             {"image", json_safe_text(meta.image)},
             // What the picture decodes to: its palette has alpha only with a transparent index.
             {"format", meta.transparent ? "RGBA8888" : "RGB888"},
             {"size", size_object(layout.width * s, layout.height * s)},
             // The factor the picture was enlarged by, as a string as the atlas
             // packers write it; the frames are in the picture's own pixels.
             {"scale", std::to_string(meta.scale)},
         }},
    };
    return json_text(atlas);
}

int run_sheet(const SheetOptions& options, const VerbContext& context) {
    // This needs nothing but the options, so a wrong combination is answered with the usage status
    // before the file is read.
    if (const std::string problem = sheet_tileset_usage_problem(options); !problem.empty()) {
        context.err << PREFIX << problem << '\n' << HELP_POINTER;
        return VERB_USAGE;
    }
    TextureSource source;
    if (!load_source_for_colours(options.file, context, PREFIX, "drawn in", source) ||
        !swap_palette(options.palette, source.colours, context, PREFIX)) {
        return VERB_FAILED;
    }
    const std::vector<StoredTile> tiles = stored_tiles(source);
    // Unlike a render of all tiles, an empty file is a failure here, since the one picture asked
    // for cannot be made.
    if (tiles.empty()) {
        context.err << PREFIX << safe_text(options.file.string())
                    << ": holds no tiles: no sheet to make\n";
        return VERB_FAILED;
    }
    // Only the last extension is replaced: out/a.b.png gives out/a.b.json, and a name without an
    // extension gains one.
    fs::path atlas = options.output;
    atlas.replace_extension(".json");
    if (const std::string problem = output_problem(options.output, atlas, source);
        !problem.empty()) {
        context.err << PREFIX << "cannot write " << safe_text(options.output.string()) << ": "
                    << problem << '\n';
        return VERB_FAILED;
    }
    if (!options.tsx.empty()) {
        if (const std::string problem =
                tileset_output_problem(options.tsx, source.file, {options.output, atlas});
            !problem.empty()) {
            context.err << PREFIX << "cannot write " << safe_text(options.tsx.string()) << ": "
                        << safe_text(problem) << '\n';
            return VERB_FAILED;
        }
    }

    const PictureShape shape{options.size, options.wrap, options.transparent.value_or(0)};
    // These lists run parallel to `tiles` and, later, to layout.frames: index i is the same tile
    // in all of them, so no tile may be skipped in the loop.
    std::vector<TileCanvas> canvases;
    std::vector<TileCanvas> shaped;
    std::vector<std::string> names;
    for (const StoredTile& tile : tiles) {
        canvases.push_back(tile_canvas(tile.actions));
        shaped.push_back(shaped_canvas(canvases.back(), shape));
        names.emplace_back(tile.name);
        // A tile cut to the size is drawn whole first.
        if (const std::string problem = shaped_picture_problem(canvases.back(), shape, 1);
            shape.size && !problem.empty()) {
            // This is told only when a size is set; otherwise the check of the whole sheet below
            // is the one that decides. The scale passed is 1 because tiles are drawn unscaled and
            // only the finished sheet is enlarged.
            context.err << PREFIX << "cannot write " << safe_text(options.output.string())
                        << ": tile \"" << safe_text(tile.name) << "\" cannot be drawn: " << problem
                        << '\n';
            return VERB_FAILED;
        }
    }
    // Worked out once and handed to the packing, the grid and the tileset, so that they agree: 5
    // tiles with no count given make 3 columns in each.
    const int columns = sheet_columns(shaped.size(), options.columns);
    SheetLayout layout = pack_sheet(shaped, columns, options.padding);
    // The grid is completed before the margin is added. as_whole_grid computes a width without
    // margins and keeps the larger one, so in the other order the margin could be swallowed by the
    // missing columns.
    if (!options.tsx.empty()) layout = as_whole_grid(layout, columns, options.padding);
    layout = with_margin(layout, options.margin);
    if (const std::string problem =
            picture_size_problem(layout.width, layout.height, options.scale);
        !problem.empty()) {
        context.err << PREFIX << "cannot write " << safe_text(options.output.string())
                    << ": the sheet of " << tiles.size() << " tiles is too large: " << problem
                    << '\n';
        return VERB_FAILED;
    }

    if (const WriteResult made = make_folder(options.output.parent_path()); !made.ok) {
        context.err << PREFIX << safe_text(made.error) << '\n';
        return VERB_FAILED;
    }
    // The casts rely on the size check above: the layout is summed in 64 bits so that a sheet that
    // is too large is refused before its sides are cut to int.
    Surface sheet = make_surface(static_cast<int>(layout.width), static_cast<int>(layout.height));
    Progress progress = start_verb_progress(context, "sheet", "tiles", tiles.size());
    // Tiles are drawn in parallel into their own frames, which never overlap;
    // the sheet is then encoded once (see bench/verbs_bench.cpp for why).
    run_jobs(
        tiles.size(), job_count(options.jobs, tiles.size()),
        [&](std::size_t i) {
            // The canvas passed is the unshaped one, since shaped_picture applies the shape
            // itself; the frame has the shaped size and already includes the margin.
            place(sheet, shaped_picture(tiles[i].actions, canvases[i], shape), layout.frames[i]);
        },
        [&](std::size_t done) { show_progress(progress, done, ProgressClock::now()); });
    end_progress(progress, tiles.size(), ProgressClock::now());

    // Both files go into one folder: it is cleaned of stale temporaries once and
    // synced once, after both are written.
    OutputFolder folder;
    open_output_folder(options.output.parent_path(), folder);
    const PngEncoding encoded =
        encode_indexed_png(sheet, source.colours, {options.transparent, options.scale});
    const WriteResult picture =
        encoded.ok
            ? write_output_in(folder, options.output.filename().string(), encoded.bytes)
            : WriteResult{false, "cannot write " + options.output.string() + ": " + encoded.error};
    // Returning here means that no new atlas is written for a picture that was not.
    if (!picture.ok) {
        context.err << PREFIX << safe_text(picture.error) << '\n';
        return VERB_FAILED;
    }
    // The atlas names the picture without its folder, as the two lie side by side and can be moved
    // together.
    const SheetMeta meta{options.output.filename().string(), options.scale,
                         options.transparent.has_value()};
    const WriteResult written =
        write_output_in(folder, atlas.filename().string(), sheet_json_text(names, layout, meta));
    // The sync comes before the atlas's result is looked at, so it covers the picture even when
    // the atlas failed.
    sync_output_folder(folder);
    if (!written.ok) {
        context.err << PREFIX << safe_text(written.error) << '\n';
        return VERB_FAILED;
    }
    if (!options.tsx.empty()) {
        // The TSX file may lie in another folder than the sheet, so it is not written through
        // `folder`. If it fails, the picture and the atlas stay but the run counts as failed.
        const WriteResult tileset = write_new_output(
            options.tsx, grid_tileset_text(sheet_grid_tileset(options, layout, names, columns)));
        if (!tileset.ok) {
            context.err << PREFIX << safe_text(tileset.error) << '\n';
            return VERB_FAILED;
        }
    }
    // Nothing is listed until every file asked for has been written, so a failed run prints no
    // line here.
    context.out << safe_text(options.output.string()) << ' ' << layout.width * options.scale << 'x'
                << layout.height * options.scale << ", " << safe_text(atlas.string()) << ' '
                << tiles.size() << (tiles.size() == 1 ? " tile\n" : " tiles\n");
    if (!options.tsx.empty()) {
        context.out << safe_text(options.tsx.string()) << " tileset of " << columns
                    << (columns == 1 ? " column\n" : " columns\n");
    }
    return VERB_OK;
}
