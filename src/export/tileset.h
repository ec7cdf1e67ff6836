#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Tilesets that the Tiled map editor opens as they are, as TSX files of its
// version 1.8. A tile's id is its place in the texture file, so that a map
// keeps pointing at the same tiles when the file grows at its end, and the
// tile's name goes with it as a "name" property.

// One tileset cut from one sheet: a uniform grid of cells, row by row.
struct GridTileset {
    std::string name;  // the tileset's, as Tiled shows it
    std::int64_t tile_width = 0;
    std::int64_t tile_height = 0;
    std::int64_t columns = 0;
    std::int64_t spacing = 0;  // pixels between neighbouring cells
    std::int64_t margin = 0;   // pixels around the grid
    std::string image_source;  // the sheet, relative to the TSX file
    std::int64_t image_width = 0;
    std::int64_t image_height = 0;
    std::vector<std::string> tile_names;  // cell k's at k
};

// One picture of a collection tileset.
struct CollectionTile {
    std::int64_t id = 0;  // the tile's place in the texture file
    std::string name;
    std::string image_source;  // relative to the TSX file
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// A tileset of pictures of any sizes, each its own file.
struct CollectionTileset {
    std::string name;
    std::vector<CollectionTile> tiles;  // by rising id
};

// The TSX files' text. Names are bytes: ones that are no UTF-8, and control
// characters that XML cannot hold, are written with U+FFFD in their place.
std::string grid_tileset_text(const GridTileset& tileset);
std::string collection_tileset_text(const CollectionTileset& tileset);

// The name a tileset made from this texture file takes: the file's name
// without its folder and its extension.
std::string tileset_name(const std::filesystem::path& texture_file);

// How the TSX file names a picture: by its path from the TSX file's folder,
// with '/' between folders, as Tiled reads it on every system.
std::string image_source_for(const std::filesystem::path& image,
                             const std::filesystem::path& tileset_file);

// Why the TSX file may not be written at that name; empty when it may: it
// needs a file name and must be none of the files the verb writes besides it
// (`outputs`) or reads (`source`). The folder is made when missing.
std::string tileset_output_problem(const std::filesystem::path& tileset_file,
                                   const std::filesystem::path& source,
                                   const std::vector<std::filesystem::path>& outputs);
