#pragma once

// The documents the benchmarks read, write and draw, made the same way in every run.

#include <cmath>
#include <random>
#include <string>

#include "document/document.h"

// Lines, boxes, circles with fractional radii and fills in turn, with the
// spread of stored tiles: coordinates from -20 to 319, radii below 100.
inline Document generated_document(int tiles, int actions) {
    std::mt19937 random(12345);
    auto coordinate = [&random] { return static_cast<float>(random() % 320); };
    Document document;
    ActionStream& stream = document.stream;
    stream.clear();
    for (int t = 0; t < tiles; ++t) {
        document.tiles.names.push_back("tile " + std::to_string(t));
        stream.insert(stream.end(), {TILE_HEADER, static_cast<float>(t)});
        for (int a = 0; a < actions; ++a) {
            const int kind = static_cast<int>(random() % 4);
            const float x = coordinate() - 20;
            const float y = coordinate() - 20;
            const float radius = std::sqrt(static_cast<float>(random() % 10000));
            stream.insert(stream.end(),
                          {x, y, kind == 2 ? radius : coordinate(), kind == 2 ? 0.0f : coordinate(),
                           static_cast<float>(random() % 256), static_cast<float>(kind)});
        }
        stream.insert(stream.end(), {BOX_MARKER, 0, 0, 319, 199});
    }
    stream.push_back(END_MARKER);
    document.stored_tile_count = tiles;
    document.empty_document = false;
    document.palette.clear();
    for (int i = 0; i < 256; ++i) {
        document.palette.insert(document.palette.end(), {float(i), float(i % 64), 5, 46});
    }
    document.palette.push_back(TILE_HEADER);
    return document;
}
