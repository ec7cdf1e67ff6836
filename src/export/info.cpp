/*
 * Describes a texture file's tiles and palette, either as lines for a reader or as JSON. run_info
 * loads the file and gathers a TextureInfo, one entry per stored tile, and both forms are made
 * from that alone, so a new fact has to be added to the structure and to each form. The output is
 * printed once the progress line has ended.
 */
#include "export/info.h"

#include "export/json_text.h"
#include "export/texture_source.h"
#include "text/text.h"

namespace {

constexpr const char* PREFIX = "tilewright info: ";

std::string point(int x, int y) {
    // Appended, not added: GCC 12 misreads "(" + std::to_string(x) in release builds.
    return std::string("(").append(std::to_string(x)).append(", ").append(std::to_string(y)) + ")";
}

std::string tile_line(const TileInfo& tile) {
    const KindCounts& k = tile.kinds;
    std::string line = std::to_string(tile.index) + " \"" + safe_text(tile.name) + "\": lines " +
                       std::to_string(k.lines) + ", boxes " + std::to_string(k.boxes) +
                       ", circles " + std::to_string(k.circles) + ", fills " +
                       std::to_string(k.fills);
    // Shown only when there are such actions; the JSON form gives the count even when it is 0.
    if (k.unknown > 0) line += ", of unknown kind " + std::to_string(k.unknown);
    // The box is the one stored with the tile, while the picture's size and origin are worked out
    // from the actions, so the two can differ. A picture 64 wide and 32 high starting at 0, 0
    // reads "picture 64x32 from (0, 0)".
    line += "; box " + point(tile.box.minx, tile.box.miny) + "-" +
            point(tile.box.maxx, tile.box.maxy) + "; picture " + std::to_string(tile.canvas.width) +
            "x" + std::to_string(tile.canvas.height) + " from " +
            point(tile.canvas.x, tile.canvas.y) + "\n";
    return line;
}

}  // namespace

std::string info_text(const TextureInfo& info) {
    std::string text;
    for (const TileInfo& tile : info.tiles) text += tile_line(tile);
    text += "palette: " + std::to_string(info.palette_entries) + " entries";
    if (info.earlier_version) {
        text += " (the earlier version: the editor upgrades it to 256 when it opens it)";
    }
    return text + "\n";
}

std::string info_json_text(const TextureInfo& info) {
    // Made an array from the start, so that a file without tiles gives [] and not null. The
    // ordered type keeps the keys in the order written here.
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    for (const TileInfo& tile : info.tiles) {
        const KindCounts& k = tile.kinds;
        // The library makes an object of a braced list when each element is a pair that starts
        // with a string. One element of another shape would turn the whole list into an array.
        tiles.push_back({
            {"index", tile.index},
            {"name", tile.name},
            {"actions",
             {{"lines", k.lines},
              {"boxes", k.boxes},
              {"circles", k.circles},
              {"fills", k.fills},
              {"unknown", k.unknown}}},
            {"box",
             {{"minx", tile.box.minx},
              {"miny", tile.box.miny},
              {"maxx", tile.box.maxx},
              {"maxy", tile.box.maxy}}},
            {"picture",
             {{"x", tile.canvas.x},
              {"y", tile.canvas.y},
              {"w", tile.canvas.width},
              {"h", tile.canvas.height}}},
        });
    }
    // Unlike the text form, this one carries the file's path, and names go in without safe_text.
    const nlohmann::ordered_json value = {
        {"file", info.file},
        {"tiles", tiles},
        {"palette_entries", info.palette_entries},
        {"earlier_version", info.earlier_version},
    };
    return json_text(value);
}

int run_info(const InfoOptions& options, const VerbContext& context) {
    TextureSource source;
    const SourceLoad load = load_texture_source(options.file, context.data_directory,
                                                EarlierVersionColours::AS_READ, source);
    // Stops before any output, so standard output stays empty when the file cannot be loaded.
    if (!load.ok) {
        context.err << PREFIX << safe_text(load.error) << '\n';
        return VERB_FAILED;
    }
    TextureInfo info{options.file.string(), {}, source.palette_entries, source.earlier_version};
    // The tiles' actions are spans over numbers held elsewhere, so source has to stay alive and
    // unchanged while they are in use.
    const std::vector<StoredTile> tiles = stored_tiles(source);
    Progress progress = start_verb_progress(context, "info", "tiles", tiles.size());
    for (const StoredTile& tile : tiles) {
        // The name is copied into a string of its own, and the kinds and the canvas are computed
        // here, so info does not depend on the tiles afterwards.
        info.tiles.push_back(TileInfo{tile.index, std::string(tile.name), count_kinds(tile.actions),
                                      tile.box, tile_canvas(tile.actions)});
        show_progress(progress, info.tiles.size(), ProgressClock::now());
    }
    end_progress(progress, info.tiles.size(), ProgressClock::now());
    context.out << (options.json ? info_json_text(info) : info_text(info));
    return VERB_OK;
}
