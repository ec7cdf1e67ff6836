/*
 * Fits a packed sheet to the regular grid that a Tiled tileset describes: it refuses options that
 * such a grid cannot express, adjusts the layout, and fills in the tileset from the result. The
 * usage check has to pass first, because the grid width is taken from one cell and the cells are
 * of one size only when a size was given. The layout functions work in unscaled pixels, and the
 * scale comes in with the tileset.
 */
#include "export/sheet_tileset.h"

#include <algorithm>

std::string sheet_tileset_usage_problem(const SheetOptions& options) {
    if (options.tsx.empty()) return {};
    if (!options.size) {
        return "--tsx needs --size WxH: a Tiled tileset is a grid of cells of one size";
    }
    // Tiled finds the columns and rows by fitting cells from the top-left
    // margin on: a margin as wide as a cell and its spacing would hold one more.
    if (options.margin >= options.size->width + options.padding ||
        options.margin >= options.size->height + options.padding) {
        // With cells 16 wide and a padding of 2, a margin of 18 has room for the spacing and one
        // more cell, while 17 is still accepted.
        return "--margin " + std::to_string(options.margin) +
               " with --tsx: Tiled would see one more column or row of cells in a margin as "
               "large as a cell and its spacing";
    }
    return {};
}

SheetLayout as_whole_grid(SheetLayout layout, int columns, int spacing) {
    if (layout.frames.empty()) return layout;
    const std::int64_t cell = layout.frames.front().width;
    // Fewer tiles than columns leave the packed row short: 2 tiles of 16 with spacing 1 are 33
    // wide, but 4 columns need 4 * 16 + 3 * 1 = 67. The layout is widened to that, so that the
    // picture has room for every column the tileset claims.
    layout.width = std::max(layout.width, columns * cell + (columns - 1) * std::int64_t{spacing});
    return layout;
}

SheetLayout with_margin(SheetLayout layout, int margin) {
    for (SheetFrame& frame : layout.frames) {
        frame.x += margin;
        frame.y += margin;
    }
    // Frames move by one margin, but the sheet grows by two, one for each side.
    layout.width += 2 * std::int64_t{margin};
    layout.height += 2 * std::int64_t{margin};
    return layout;
}

GridTileset sheet_grid_tileset(const SheetOptions& options, const SheetLayout& layout,
                               const std::vector<std::string>& names, int columns) {
    // Held in 64 bits, so that the products below are not taken in int.
    const std::int64_t s = options.scale;
    GridTileset tileset;
    tileset.name = tileset_name(options.file);
    if (options.size) {
        tileset.tile_width = options.size->width * s;
        tileset.tile_height = options.size->height * s;
    }
    tileset.columns = columns;
    tileset.spacing = options.padding * s;
    tileset.margin = options.margin * s;
    tileset.image_source = image_source_for(options.output, options.tsx);
    tileset.image_width = layout.width * s;
    tileset.image_height = layout.height * s;
    tileset.tile_names = names;
    return tileset;
}
