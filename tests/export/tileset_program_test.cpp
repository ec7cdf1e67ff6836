/*
 * Checks the tilesets written beside sheets and single pictures in three ways. One test has Tiled
 * draw a map from both kinds of tileset and compares the result with a picture pasted together
 * from the program's own renders. Another parses the XML and holds its attributes against the PNG
 * and the JSON atlas of the same run. The last gives arguments that must be refused and looks for
 * files left behind. The drawing test needs tmxrasterizer and is skipped without it; the other two
 * need only the program itself.
 */
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "program_support.h"
#include "support/png_read.h"

// tilewright sheet --tsx and render --tsx, run as a user runs them: the
// tilesets opened by an XML parser, and a map of their tiles drawn by Tiled's
// own renderer, tmxrasterizer, next to the pictures render draws.

namespace {

namespace fs = std::filesystem;

constexpr float LINE = 0, BOX = 1;
constexpr int TOOL_SECONDS = 60;

// Three tiles of three sizes. Colour 16 is black as colour 0 is, and stays
// opaque when 0 is the transparent index.
std::string three_tiles() {
    // The sizes follow from the shapes' furthest corners: the dot at (2, 2) makes a 3x3 picture in
    // which one pixel is painted.
    return texture_text({
        {"bar", {{0, 0, 5, 0, 5, BOX}, {1, 1, 1, 3, 3, LINE}}},     // 6x4
        {"dot", {{2, 2, 2, 2, 12, LINE}}},                          // 3x3
        {"post", {{0, 0, 2, 6, 16, BOX}, {1, 1, 1, 5, 10, LINE}}},  // 3x7
    });
}

// The document owns the nodes, so the caller must keep the returned value alive as long as it uses
// any node taken from it. A file that fails to parse is reported here with the parser's reason and
// offset, and the caller only has to stop.
std::optional<pugi::xml_document> parsed(const fs::path& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result) {
        ADD_FAILURE() << file << ": " << result.description() << " at " << result.offset;
        return std::nullopt;
    }
    return document;
}

// A missing child or attribute gives pugixml's null object, whose value is the empty string. A
// tile without the property thus fails a comparison of names and does not crash.
std::string name_property(const pugi::xml_node& tile) {
    return tile.child("properties")
        .find_child_by_attribute("property", "name", "name")
        .attribute("value")
        .value();
}

// Runs Tiled's renderer on the map; false, with the reason told, when it
// fails. Missing, it is skipped by the caller.
bool rasterize(const fs::path& map, const fs::path& picture) {
    // The error text is kept next to the picture, so the folder that is to hold the picture must
    // already exist.
    const fs::path err = picture.parent_path() / "tmxrasterizer.err";
    // timeout ends a renderer that hangs after 60 seconds, and kills it 5 seconds later if it is
    // still running. The offscreen platform lets Qt start without a display, and smoothing is off
    // because the pixels are compared exactly.
    const std::string command = "timeout -k 5 " + std::to_string(TOOL_SECONDS) +
                                " env QT_QPA_PLATFORM=offscreen tmxrasterizer --no-smoothing " +
                                shell_word(map) + " " + shell_word(picture) + " >/dev/null 2>" +
                                shell_word(err) + " </dev/null";
    const int status = std::system(command.c_str());
    // A shell ended by a signal has no exit status; -1 stands for that and fails the check below
    // like any other nonzero code.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == TIMED_OUT) {
        ADD_FAILURE() << "waited " << TOOL_SECONDS << " s for tmxrasterizer to draw " << map
                      << "; it was stopped";
        return false;
    }
    // An exit status of 0 is not enough: without a picture there is nothing to compare.
    if (code != 0 || !fs::exists(picture)) {
        ADD_FAILURE() << "tmxrasterizer " << map << " ended with " << code << ": "
                      << read_file(err).value_or("");
        return false;
    }
    return true;
}

bool tmxrasterizer_installed() {
    // The shell's own lookup is used, so the tool is found on the same PATH that rasterize will
    // use.
    return std::system("command -v tmxrasterizer >/dev/null 2>&1") == 0;
}

// The picture copied onto `onto` with its top-left corner at (x, y).
void paste(RgbaPicture& onto, const RgbaPicture& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const std::array<unsigned char, 4> pixel = picture.at(px, py);
            // Four bytes a pixel, row by row: on a picture 24 wide, (16, 9) starts at byte 4 * (9
            // * 24 + 16) = 928. Nothing is clipped, so the pasted picture must lie wholly inside.
            // Alpha is copied and not blended, so transparent pixels replace what was there.
            const std::size_t i = 4 * (static_cast<std::size_t>(y + py) * onto.width + x + px);
            std::copy(pixel.begin(), pixel.end(), onto.rgba.begin() + static_cast<long>(i));
        }
    }
}

}  // namespace

TEST(TilesetProgram, TiledDrawsAMapOfBothTilesetsAsRenderDrawsTheTiles) {
    if (!tmxrasterizer_installed()) {
        GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled): the map is not "
                        "drawn by Tiled";
    }
    ScratchFolder scratch;
    const std::string tex = shell_word(scratch.put("three.tex", three_tiles()));
    // The grid's TSX and its sheet in different folders, the collection's
    // pictures below its TSX: both name their pictures by relative paths.
    const VerbProgramRun sheet = run_tilewright(
        "sheet " + tex + " --size 8x8 --columns 2 --spacing 1 --margin 2 --transparent 0 -o " +
        shell_word(scratch.path / "sheets/three.png") + " --tsx " +
        shell_word(scratch.path / "maps/grid.tsx"));
    ASSERT_EQ(sheet.status, 0) << sheet.both();
    const VerbProgramRun collection = run_tilewright(
        "render " + tex + " --all --transparent 0 -o " + shell_word(scratch.path / "maps/tiles") +
        " --tsx " + shell_word(scratch.path / "maps/collection.tsx"));
    ASSERT_EQ(collection.status, 0) << collection.both();
    // A third run draws the tiles padded to 8x8 with no tileset. These are the pictures the grid's
    // cells must match, made without going through the sheet.
    const VerbProgramRun sized =
        run_tilewright("render " + tex + " --all --size 8x8 --transparent 0 -o " +
                       shell_word(scratch.path / "sized"));
    ASSERT_EQ(sized.status, 0) << sized.both();

    // Row 0: the grid's three cells (gids 1-3); row 1: the collection's
    // tiles (gids 101-103), each drawn from its cell's bottom-left corner.
    scratch.put("maps/map.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="3" height="2"
     tilewidth="8" tileheight="8" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" source="grid.tsx"/>
 <tileset firstgid="101" source="collection.tsx"/>
 <layer id="1" name="tiles" width="3" height="2">
  <data encoding="csv">
1,2,3,
101,102,103
</data>
 </layer>
</map>
)");
    // The map names its tilesets by relative paths, so it has to lie in maps, next to both TSX
    // files. It can be drawn only after the runs above have written them.
    ASSERT_TRUE(rasterize(scratch.path / "maps/map.tmx", scratch.path / "maps/map.png"));
    const std::optional<RgbaPicture> drawn = read_png_rgba(scratch.path / "maps/map.png");
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->width, 24);
    ASSERT_EQ(drawn->height, 16);

    // Zero bytes are fully transparent pixels, which is what the map shows where no tile paints.
    RgbaPicture expected{24, 16, std::vector<unsigned char>(24 * 16 * 4, 0)};
    const char* names[] = {"bar", "dot", "post"};
    for (int k = 0; k < 3; ++k) {
        const std::optional<RgbaPicture> cell =
            read_png_rgba(scratch.path / "sized" / (std::string(names[k]) + ".png"));
        const std::optional<RgbaPicture> own =
            read_png_rgba(scratch.path / "maps/tiles" / (std::string(names[k]) + ".png"));
        ASSERT_TRUE(cell && own) << names[k];
        paste(expected, *cell, 8 * k, 0);
        // Tiled stands a tile that is lower than its cell on the cell's bottom edge. The bar, 4
        // high, begins at row 12, the dot at 13 and the post, 7 high, at 9.
        paste(expected, *own, 8 * k, 16 - own->height);
    }
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            const std::array<unsigned char, 4> want = expected.at(x, y);
            const std::array<unsigned char, 4> got = drawn->at(x, y);
            ASSERT_EQ(got[3], want[3]) << "alpha at " << x << ',' << y;
            // The colour beneath a fully transparent pixel cannot be seen and may differ between
            // the two writers, so only its alpha is compared.
            if (want[3] == 0) continue;
            ++opaque;
            ASSERT_EQ(got, want) << "at " << x << ',' << y;
        }
    }
    // Guards against two empty pictures agreeing. The bar paints 9 pixels, the dot 1 and the post
    // 21, which makes 31 in each row of the map and 62 in all.
    EXPECT_GT(opaque, 60);
    // The post's black (colour 16) is drawn, though colour 0 is black too.
    EXPECT_EQ(drawn->at(16, 0), (std::array<unsigned char, 4>{0, 0, 0, 255}));
    EXPECT_EQ(drawn->at(16, 9), (std::array<unsigned char, 4>{0, 0, 0, 255}));
}

TEST(TilesetProgram, TheTilesetsNameEveryTileAndPictureForAnXmlParser) {
    ScratchFolder scratch;
    // Holds the characters that XML gives a meaning to. The name has to come back from the parser
    // unchanged, which it does only if they were escaped.
    const std::string odd = "a<b>&\"c' d";
    const std::string tex =
        shell_word(scratch.put("names.tex", texture_text({{odd, {{0, 0, 2, 2, 5, BOX}}},
                                                          {"plain", {{0, 0, 0, 0, 3, LINE}}},
                                                          {"x\x01y", {{0, 0, 1, 0, 9, LINE}}}})));
    struct Case {
        std::string options;
        const char* tile_size;
        const char* spacing;  // "" when the attribute is left out
        const char* margin;
        int image_width;  // five columns, though three tiles fill only three
        int image_height;
        int second_x;  // where the atlas puts the second tile
    };
    // Scale 2 doubles the cell, the spacing and the margin. The width is then 2 + 5 * 8 + 4 * 2 +
    // 2 = 52, the height 2 + 8 + 2 = 12, and the second tile starts at 2 + 8 + 2 = 12.
    const Case cases[] = {
        {"--size 4x4 --columns 5", "4", "", "", 20, 4, 4},
        {"--size 4x4 --columns 5 --spacing 1 --margin 1 --scale 2", "8", "2", "2", 52, 12, 12},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run =
            run_tilewright("sheet " + tex + " -o " + shell_word(scratch.path / "s.png") +
                           " --tsx " + shell_word(scratch.path / "s.tsx") + " " + c.options);
        ASSERT_EQ(run.status, 0) << c.options << "\n" << run.both();
        const std::optional<pugi::xml_document> tsx = parsed(scratch.path / "s.tsx");
        ASSERT_TRUE(tsx) << c.options;
        const pugi::xml_node tileset = tsx->child("tileset");
        EXPECT_STREQ(tileset.attribute("version").value(), "1.8");
        EXPECT_STREQ(tileset.attribute("name").value(), "names");
        EXPECT_STREQ(tileset.attribute("tilewidth").value(), c.tile_size) << c.options;
        EXPECT_STREQ(tileset.attribute("tileheight").value(), c.tile_size) << c.options;
        EXPECT_STREQ(tileset.attribute("tilecount").value(), "3");
        EXPECT_STREQ(tileset.attribute("columns").value(), "5");
        // pugixml gives the empty string for an attribute that is absent, which is what the first
        // case expects.
        EXPECT_STREQ(tileset.attribute("spacing").value(), c.spacing) << c.options;
        EXPECT_STREQ(tileset.attribute("margin").value(), c.margin) << c.options;
        const pugi::xml_node image = tileset.child("image");
        EXPECT_STREQ(image.attribute("source").value(), "s.png");
        EXPECT_EQ(image.attribute("width").as_int(), c.image_width) << c.options;
        EXPECT_EQ(image.attribute("height").as_int(), c.image_height) << c.options;
        EXPECT_TRUE(image.attribute("trans").empty());
        const std::optional<PalettePicture> png = read_palette_png(scratch.path / "s.png");
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width, c.image_width);
        EXPECT_EQ(png->height, c.image_height);
        const nlohmann::json atlas =
            nlohmann::json::parse(read_file(scratch.path / "s.json").value_or("{}"));
        EXPECT_EQ(atlas["frames"]["plain"]["frame"]["x"], c.second_x) << c.options;
        EXPECT_EQ(atlas["meta"]["size"]["w"], c.image_width) << c.options;
        std::vector<std::string> names;
        int id = 0;
        for (const pugi::xml_node tile : tileset.children("tile")) {
            // In a sheet of all the tiles the ids count from 0 in the order of the texture file.
            EXPECT_EQ(tile.attribute("id").as_int(), id++);
            names.push_back(name_property(tile));
        }
        // XML cannot hold a control character, even by reference: U+FFFD stands for it.
        EXPECT_EQ(names, (std::vector<std::string>{odd, "plain", "x\xEF\xBF\xBDy"})) << c.options;
    }

    // A collection of some of the tiles keeps their ids from the file.
    const VerbProgramRun render =
        run_tilewright("render " + tex + " --tile " + shell_word("x\x01y") + " --tile plain" +
                       " --scale 3 -o " + shell_word(scratch.path / "out/png") + " --tsx " +
                       shell_word(scratch.path / "out/tiles.tsx"));
    ASSERT_EQ(render.status, 0) << render.both();
    EXPECT_NE(render.out.find("tiles.tsx tileset of 2 tiles"), std::string::npos) << render.out;
    const std::optional<pugi::xml_document> tsx = parsed(scratch.path / "out/tiles.tsx");
    ASSERT_TRUE(tsx);
    const pugi::xml_node tileset = tsx->child("tileset");
    EXPECT_STREQ(tileset.attribute("name").value(), "names");
    EXPECT_STREQ(tileset.attribute("tilecount").value(), "2");
    // A collection has no grid and no shared image: columns is 0, and each tile carries an image
    // of its own.
    EXPECT_STREQ(tileset.attribute("columns").value(), "0");
    EXPECT_STREQ(tileset.attribute("tilewidth").value(), "6");  // the widest picture
    EXPECT_STREQ(tileset.attribute("tileheight").value(), "3");
    EXPECT_TRUE(tileset.child("image").empty());
    struct Tile {
        int id;
        std::string name;
        const char* source;
        int width;
    };
    // At scale 3 the 1x1 tile becomes 3x3 and the 2x1 tile 6x3. The control character turns into
    // an underscore in the file name but into U+FFFD in the name property. The sources are
    // relative to out, where the TSX lies.
    const Tile tiles[] = {{1, "plain", "png/plain.png", 3},
                          {2, "x\xEF\xBF\xBDy", "png/x_y.png", 6}};
    const auto listed = tileset.children("tile");
    // The count must hold before the loop, which steps through the listed tiles once for each
    // expected one and would otherwise run past the end.
    ASSERT_EQ(std::distance(listed.begin(), listed.end()), 2);
    auto tile = listed.begin();
    for (const Tile& t : tiles) {
        EXPECT_EQ(tile->attribute("id").as_int(), t.id);
        EXPECT_EQ(name_property(*tile), t.name);
        const pugi::xml_node image = tile->child("image");
        EXPECT_STREQ(image.attribute("source").value(), t.source);
        EXPECT_EQ(image.attribute("width").as_int(), t.width);
        EXPECT_EQ(image.attribute("height").as_int(), 3);
        EXPECT_TRUE(fs::exists(scratch.path / "out" / t.source)) << t.source;
        ++tile;
    }
}

TEST(TilesetProgram, ATilesetThatCannotBeMadeIsRefusedAndNothingIsWritten) {
    ScratchFolder scratch;
    const std::string tex = shell_word(scratch.put("three.tex", three_tiles()));
    const std::string sheet = "sheet " + tex + " -o " + shell_word(scratch.path / "out/s.png");
    const std::string render = "render " + tex + " --all -o " + shell_word(scratch.path / "out");
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    };
    // Arguments that make no usable tileset end with status 2, and a tileset path that clashes
    // with another file or names none ends with 1. For the margin of 5, take three columns: the
    // sheet is 5 + 3 * 4 + 2 * 1 + 5 = 24 wide, and Tiled counts (24 - 5 + 1) / (4 + 1) = 4
    // columns.
    const Case cases[] = {
        {sheet + " --tsx " + shell_word(scratch.path / "out/s.tsx"), 2,
         "tilewright sheet: --tsx needs --size WxH: a Tiled tileset is a grid of cells of one "
         "size\nRun with --help for more information.\n"},
        {sheet + " --size 4x4 --spacing 1 --margin 5 --tsx " +
             shell_word(scratch.path / "out/s.tsx"),
         2, "Tiled would see one more column or row"},
        {sheet + " --size 4x4 --tsx " + shell_word(scratch.path / "out/s.json"), 1,
         "it is the name of s.json, also written"},
        {sheet + " --size 4x4 --tsx " + shell_word(scratch.path / "out/"), 1,
         "the tileset needs a file name"},
        {render + " --tsx " + shell_word(scratch.path / "out/dot.png"), 1,
         "it is the name of dot.png, also written"},
        {render + " --tsx " + tex, 1, "it is the texture file being read"},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.both();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
        // The folder may have been made, but it must hold no file. The cases share it, so a file
        // left by one would fail the later ones too.
        EXPECT_TRUE(!fs::exists(scratch.path / "out") || files_under(scratch.path / "out").empty())
            << c.arguments;
    }
    // The last case names the texture itself as the tileset, so its contents are compared with
    // what was put there.
    EXPECT_EQ(read_file(scratch.path / "three.tex").value_or(""), three_tiles());
}
