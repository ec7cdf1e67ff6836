/*
 * Turns the pictures a render run wrote into collection entries, then sorts a copy of them by id
 * and writes that as one TSX file.
 */
#include "export/render_tileset.h"

#include <algorithm>

CollectionTile rendered_tile(const RenderOptions& options, std::size_t position,
                             std::string_view name, const std::filesystem::path& picture,
                             std::int64_t width, std::int64_t height) {
    return CollectionTile{static_cast<std::int64_t>(position), std::string(name),
                          image_source_for(picture, options.tsx), width, height};
}

WriteResult write_render_tileset(const RenderOptions& options,
                                 const std::vector<CollectionTile>& tiles) {
    if (tiles.empty()) {
        std::string error = options.tsx.string();
        error += ": not written, as no picture was";
        return {false, error};
    }
    CollectionTileset tileset{tileset_name(options.file), tiles};
    // The tiles come in the order they were chosen, so positions 5 and 2 arrive as ids 5, 2 and
    // leave as 2, 5.
    std::sort(tileset.tiles.begin(), tileset.tiles.end(),
              [](const CollectionTile& a, const CollectionTile& b) { return a.id < b.id; });
    return write_new_output(options.tsx, collection_tileset_text(tileset));
}
