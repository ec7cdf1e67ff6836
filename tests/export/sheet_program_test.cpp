/*
 * Runs the sheet command on texture files in a scratch folder and reads back the PNG and the JSON
 * atlas beside it. The atlas is checked through the pixels: each rectangle it gives must hold the
 * same picture that the render command writes for that tile, and the rest of the sheet must be
 * colour 0. Other tests cover refused commands, which must leave the folder unchanged, and the
 * scale.
 */
#include <nlohmann/json.hpp>

#include "program_support.h"

// tilewright sheet, run as a user runs it.

namespace {

constexpr float LINE = 0, BOX = 1, CIRCLE = 2, FILL = 3;

// Tiles of different sizes and every kind, one of them filled.
std::string mixed_tiles() {
    // The canvases come to 11 by 6, 23 by 12, 13 by 13, 1 by 1 and 31 by 3. The wall's line starts
    // at (-1, -2), so one tile has a corner that isn't (0, 0).
    return texture_text({
        {"door", {{0, 5, 10, 0, 15, LINE}}},
        {"wall", {{0, 0, 20, 8, 4, BOX}, {3, 3, 17, 5, 12, BOX}, {-1, -2, 21, 9, 14, LINE}}},
        {"ring", {{6, 6, 5.5f, 0, 10, CIRCLE}, {6, 6, 0, 0, 2, FILL}}},
        {"dot", {{3, 3, 3, 3, 9, LINE}}},
        {"wall two", {{0, 0, 30, 2, 6, BOX}}},
    });
}

}  // namespace

TEST(SheetProgram, TheAtlasRectanglesHoldExactlyTheTilesPixels) {
    ScratchFolder scratch;
    const std::filesystem::path tex = scratch.put("mixed.tex", mixed_tiles());
    // Two columns make rows of door and wall, ring and dot, and wall two alone. With a padding of
    // 3 the wall starts at x = 11 + 3 = 14, the second row at y = 12 + 3 = 15 and the third at 15
    // + 13 + 3 = 31. The sheet is 37 by 34, so the shorter rows leave bare ends to check.
    const VerbProgramRun sheet =
        run_tilewright("sheet " + shell_word(tex) + " -o " +
                       shell_word(scratch.path / "atlas/sheet.png") + " --columns 2 --padding 3");
    ASSERT_EQ(sheet.status, 0) << sheet.both();
    EXPECT_EQ(sheet.err, "");
    const VerbProgramRun tiles = run_tilewright("render " + shell_word(tex) + " --all -o " +
                                                shell_word(scratch.path / "tiles"));
    ASSERT_EQ(tiles.status, 0) << tiles.both();

    const std::optional<PalettePicture> picture =
        read_palette_png(scratch.path / "atlas/sheet.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->palette, palette_channels(tex.string()));
    // If the atlas can't be read, the empty text makes parse throw and the test fails here.
    const nlohmann::json atlas =
        nlohmann::json::parse(read_file(scratch.path / "atlas/sheet.json").value_or(""));
    const nlohmann::json& meta = atlas.at("meta");
    EXPECT_EQ(meta.at("image"), "sheet.png");
    EXPECT_EQ(meta.at("size").at("w"), picture->width);
    EXPECT_EQ(meta.at("size").at("h"), picture->height);

    // Every pixel outside the rectangles is colour 0: the padding and the ends of short rows.
    std::vector<bool> covered(picture->indices.size(), false);
    // Atlas keys are the tile names as given, while file names have the space replaced, so the two
    // are paired by hand. With equal counts, finding each name also proves that the atlas holds no
    // others.
    const std::map<std::string, std::string> files{{"door", "door.png"},
                                                   {"wall", "wall.png"},
                                                   {"ring", "ring.png"},
                                                   {"dot", "dot.png"},
                                                   {"wall two", "wall_two.png"}};
    ASSERT_EQ(atlas.at("frames").size(), files.size());
    for (const auto& [name, file] : files) {
        const nlohmann::json& frame = atlas.at("frames").at(name).at("frame");
        const std::optional<PalettePicture> tile = read_palette_png(scratch.path / "tiles" / file);
        ASSERT_TRUE(tile) << file;
        // Asserted because the loops below use the tile's size to index both the sheet and
        // covered.
        ASSERT_EQ(frame.at("w"), tile->width) << name;
        ASSERT_EQ(frame.at("h"), tile->height) << name;
        const int fx = frame.at("x");
        const int fy = frame.at("y");
        int wrong = 0;
        for (int y = 0; y < tile->height; ++y) {
            for (int x = 0; x < tile->width; ++x) {
                covered[static_cast<std::size_t>(fy + y) * picture->width + fx + x] = true;
                // The count goes up only where the pixels differ, as && stops before it otherwise.
                // The first three are named, the rest just counted.
                if (picture->at(fx + x, fy + y) != tile->at(x, y) && ++wrong <= 3) {
                    ADD_FAILURE() << name << " pixel (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << name;
    }
    int stray = 0;
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (!covered[i] && picture->indices[i] != 0) ++stray;
    }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(files_under(scratch.path / "atlas"),
              (std::set<std::string>{"sheet.png", "sheet.json"}));
}

TEST(SheetProgram, ASheetThatCannotBeMadeWritesNothing) {
    ScratchFolder scratch;
    const std::filesystem::path none = scratch.put("none.tex", texture_text({}));
    const std::filesystem::path mixed = scratch.put("mixed.tex", mixed_tiles());
    // A texture file whose name the atlas beside the sheet would take.
    const std::filesystem::path json_named = scratch.put("atlas.json", mixed_tiles());
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        const char* says;
    };
    // Status 2 goes with a missing or out-of-range option, 1 with a request that is well formed
    // but can't be carried out. For s.json the picture and its atlas would be the same file; for
    // atlas.png the atlas would be atlas.json, which is the input.
    const Case cases[] = {
        {"no tiles", "sheet " + shell_word(none) + " -o " + shell_word(scratch.path / "s.png"), 1,
         "no tiles"},
        {"a picture named .json",
         "sheet " + shell_word(mixed) + " -o " + shell_word(scratch.path / "s.json"), 1,
         "own atlas"},
        {"no -o", "sheet " + shell_word(mixed), 2, "tilewright sheet: --output is required\n"},
        {"columns of 0",
         "sheet " + shell_word(mixed) + " --columns 0 -o " + shell_word(scratch.path / "x.png"), 2,
         "tilewright sheet: --columns: Value 0 not in range 1 to 65536\n"},
        {"an atlas over the texture file",
         "sheet " + shell_word(json_named) + " -o " + shell_word(scratch.path / "atlas.png"), 1,
         "write over the texture file"},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.both();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.both();
    }
    EXPECT_EQ(files_under(scratch.path),
              (std::set<std::string>{"none.tex", "mixed.tex", "atlas.json"}));
    // The list of names can't show an overwritten file, so the bytes are compared too.
    EXPECT_EQ(scratch.bytes("atlas.json"), mixed_tiles());
}

TEST(SheetProgram, TheAtlasMetaGivesTheScaleAsAStringWithFramesInTheSheetsPixels) {
    ScratchFolder scratch;
    const std::filesystem::path tex = scratch.put("mixed.tex", mixed_tiles());
    for (const int scale : {1, 3}) {
        const std::filesystem::path png = scratch.path / (scale == 1 ? "x1.png" : "x3.png");
        std::string arguments = "sheet " + shell_word(tex) + " -o " + shell_word(png);
        // Scale 1 is left unsaid, so that pass checks the default, which must still be written to
        // the atlas as "1".
        if (scale != 1) arguments += " --scale " + std::to_string(scale);
        const VerbProgramRun run = run_tilewright(arguments);
        ASSERT_EQ(run.status, 0) << run.both();
        std::filesystem::path json = png;
        json.replace_extension(".json");
        const nlohmann::json atlas = nlohmann::json::parse(read_file(json).value_or(""));
        const nlohmann::json& meta = atlas.at("meta");
        EXPECT_EQ(meta.at("scale"), std::to_string(scale));
        const std::optional<PalettePicture> picture = read_palette_png(png);
        ASSERT_TRUE(picture);
        EXPECT_EQ(meta.at("size").at("w"), picture->width) << scale;
        EXPECT_EQ(meta.at("size").at("h"), picture->height) << scale;
        // The door's line from (0, 5) to (10, 0) is 11 by 6 pixels before the scale.
        EXPECT_EQ(atlas.at("frames").at("door").at("frame"),
                  nlohmann::json({{"x", 0}, {"y", 0}, {"w", 11 * scale}, {"h", 6 * scale}}))
            << scale;
    }
}
