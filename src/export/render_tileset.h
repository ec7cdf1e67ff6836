#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/render_verb.h"
#include "export/tileset.h"
#include "files/atomic_write.h"

// The pictures render writes, as a Tiled collection tileset: one tile a
// picture, each of its own size, the tile's id its place in the texture file.

// The collection's entry for a picture written at `picture`, of that size.
CollectionTile rendered_tile(const RenderOptions& options, std::size_t position,
                             std::string_view name, const std::filesystem::path& picture,
                             std::int64_t width, std::int64_t height);

// Writes the options' TSX file naming these pictures, by rising id. Nothing is written when
// no picture was, so that a run that wrote nothing leaves an earlier tileset.
WriteResult write_render_tileset(const RenderOptions& options,
                                 const std::vector<CollectionTile>& tiles);
