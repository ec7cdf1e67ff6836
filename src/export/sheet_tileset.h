#pragma once

#include <string>
#include <vector>

#include "export/sheet.h"
#include "export/tileset.h"

// The sheet as a Tiled tileset: every tile in a cell of one size, the grid
// as wide as its column count even when the last row is short, so that the
// cells keep their numbers as the texture file grows at its end.

// Why the options cannot make a tileset; empty when they can (or none is asked).
std::string sheet_tileset_usage_problem(const SheetOptions& options);

// The layout widened to the whole grid of `columns` cells of the tiles' size
// (all tiles are of one size with --size), `spacing` pixels apart.
SheetLayout as_whole_grid(SheetLayout layout, int columns, int spacing);

// The layout moved `margin` pixels in from every edge of a picture grown to
// keep it.
SheetLayout with_margin(SheetLayout layout, int margin);

// The TSX file's tileset for a sheet of that layout, written as `picture`
// with the options' scale; tile k named names[k].
GridTileset sheet_grid_tileset(const SheetOptions& options, const SheetLayout& layout,
                               const std::vector<std::string>& names, int columns);
