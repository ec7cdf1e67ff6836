/*
 * Checks the layout and the atlas text without writing a picture. pack_sheet takes canvas sizes in
 * file order and gives each tile a rectangle in unscaled pixels; sheet_json_text takes that layout
 * with the names and the scale and multiplies the positions and sizes. Names and frames are
 * matched by position, so both lists must keep the same order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "export/sheet.h"

namespace {

// Only the sizes vary; each canvas has its corner at (0, 0).
std::vector<TileCanvas> sizes(const std::vector<std::pair<int, int>>& wh) {
    std::vector<TileCanvas> canvases;
    for (const auto& [w, h] : wh) canvases.push_back(TileCanvas{0, 0, w, h});
    return canvases;
}

struct Frame {
    std::int64_t x, y, w, h;
    bool operator==(const Frame&) const = default;
};

std::vector<Frame> frames_of(const SheetLayout& layout) {
    std::vector<Frame> frames;
    for (const SheetFrame& f : layout.frames) frames.push_back({f.x, f.y, f.width, f.height});
    return frames;
}

}  // namespace

TEST(Sheet, TilesArePackedInRowsOfTheirFileOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> tiles;
        int columns;
        int padding;
        std::int64_t width, height;
        std::vector<Frame> frames;
    };
    // A column count of 0 leaves the choice to pack_sheet, which puts five tiles in rows of three.
    // Their widths 4 + 3 + 2 give 9, and the row heights 5 and 1 give 6. In the padded case the
    // first row is 4 + 3 + 3 = 10 wide and the next starts at y = 5 + 3 = 8. Columns without a
    // tile add no width.
    const Case cases[] = {
        {"one tile", {{11, 6}}, 0, 0, 11, 6, {{0, 0, 11, 6}}},
        {"five tiles: rows of three, the tallest sets a row's height",
         {{4, 2}, {3, 5}, {2, 2}, {6, 1}, {1, 1}},
         0,
         0,
         9,
         6,
         {{0, 0, 4, 2}, {4, 0, 3, 5}, {7, 0, 2, 2}, {0, 5, 6, 1}, {6, 5, 1, 1}}},
        {"padding between neighbours, none at the edges",
         {{4, 2}, {3, 5}, {2, 2}},
         2,
         3,
         10,
         10,
         {{0, 0, 4, 2}, {7, 0, 3, 5}, {0, 8, 2, 2}}},
        {"one column", {{4, 2}, {3, 5}}, 1, 1, 4, 8, {{0, 0, 4, 2}, {0, 3, 3, 5}}},
        {"more columns than tiles", {{4, 2}, {3, 5}}, 10, 0, 7, 5, {{0, 0, 4, 2}, {4, 0, 3, 5}}},
    };
    for (const Case& c : cases) {
        const SheetLayout layout = pack_sheet(sizes(c.tiles), c.columns, c.padding);
        EXPECT_EQ(layout.width, c.width) << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
        EXPECT_EQ(frames_of(layout), c.frames) << c.what;
    }
}

TEST(Sheet, TheAtlasIsTheHashLayoutWithEveryTileUnderItsName) {
    // With a padding of 1 the second tile starts at x = 4 + 1 = 5 and the third at y = 5 + 1 = 6.
    // At scale 3 the atlas must give 15 and 18, and a sheet of 8 by 8 becomes 24 by 24, so the
    // padding is scaled too.
    const SheetLayout layout = pack_sheet(sizes({{4, 2}, {3, 5}, {2, 2}}), 2, 1);
    const nlohmann::ordered_json atlas = nlohmann::ordered_json::parse(
        sheet_json_text({"door", "door", "caf\xe9"}, layout, SheetMeta{"tiles.png", 3, true}));
    const nlohmann::ordered_json& frames = atlas.at("frames");
    ASSERT_EQ(frames.size(), 3u);
    // A name met again gets a suffix; bytes that are no UTF-8 become U+FFFD.
    const nlohmann::ordered_json& second = frames.at("door-2");
    EXPECT_EQ(second.at("frame"), nlohmann::ordered_json::parse(R"({"x":15,"y":0,"w":9,"h":15})"));
    EXPECT_EQ(second.at("rotated"), false);
    EXPECT_EQ(second.at("trimmed"), false);
    EXPECT_EQ(second.at("spriteSourceSize"),
              nlohmann::ordered_json::parse(R"({"x":0,"y":0,"w":9,"h":15})"));
    EXPECT_EQ(second.at("sourceSize"), nlohmann::ordered_json::parse(R"({"w":9,"h":15})"));
    EXPECT_EQ(frames.at("door").at("frame"),
              nlohmann::ordered_json::parse(R"({"x":0,"y":0,"w":12,"h":6})"));
    EXPECT_EQ(frames.at("caf\xef\xbf\xbd").at("frame"),
              nlohmann::ordered_json::parse(R"({"x":0,"y":18,"w":6,"h":6})"));
    // In file order, as the sheet lays them out.
    std::vector<std::string> keys;
    // ordered_json keeps the order of the text. The plain json type sorts its keys, which would
    // put "caf" first whatever the file said.
    for (const auto& [key, value] : frames.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"door", "door-2", "caf\xef\xbf\xbd"}));
    const nlohmann::ordered_json& meta = atlas.at("meta");
    EXPECT_EQ(meta.at("app"), "tilewright");
    EXPECT_EQ(meta.at("version"), TILEWRIGHT_VERSION);
    EXPECT_EQ(meta.at("image"), "tiles.png");
    EXPECT_EQ(meta.at("format"), "RGBA8888");
    EXPECT_EQ(meta.at("size"), nlohmann::ordered_json::parse(R"({"w":24,"h":24})"));
    EXPECT_EQ(meta.at("scale"), "3");  // a string, as the atlas packers write it
}
