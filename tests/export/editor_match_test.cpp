#include "program_support.h"

// What the editor shows is what is rendered: a tile drawn through the script,
// saved, and rendered from the file matches the editor's own screenshot pixel
// for pixel where the tile lies.
TEST(EditorMatch, ATileRenderedFromItsFileIsWhatTheEditorShowed) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    ASSERT_EQ(run_script(editor,
                         "frames 3\n"
                         // a line
                         "move 80 60\ndown\nframes 2\nmove 150 90\nframes 2\nup\nframes 2\n"
                         // a rectangle
                         "key z\nframes 2\n"
                         "move 100 100\ndown\nframes 2\nmove 130 125\nframes 2\nup\nframes 2\n"
                         // a circle of radius sqrt(325)
                         "key z\nframes 2\n"
                         "move 200 110\ndown\nframes 2\nmove 215 120\nframes 2\nup\nframes 2\n"
                         // a square, then a yellow line across the others
                         "key z\nframes 2\n"
                         "move 230 60\ndown\nframes 2\nmove 245 70\nframes 2\nup\nframes 2\n"
                         "key z\nframes 2\nkey F2\nframes 2\n"
                         "move 60 140\ndown\nframes 2\nmove 250 66\nframes 2\nup\nframes 2\n"
                         "move 30 180\nframes 3\n"
                         "shot editor.png\n"
                         "key Escape\nframes 5\nkey y\nframes 5\n"
                         "type sign\nkey Enter\nframes 8\n"),
              0);
    ASSERT_EQ(editor.document.stored_tile_count, 1);

    const VerbProgramRun run = run_tilewright("render new.tex --tile sign -o tiles");
    ASSERT_EQ(run.status, 0) << run.both();
    const std::optional<PalettePicture> tile = read_palette_png("tiles/sign.png");
    const std::optional<RgbPicture> shot = read_png("editor.png");
    ASSERT_TRUE(tile);
    ASSERT_TRUE(shot);

    // The tile is stored relative to its box; the box says where it was drawn,
    // and tile point (0, 0) is screen pixel (1, 1).
    TextureSource source;
    ASSERT_TRUE(
        load_texture_source("new.tex", TILEWRIGHT_DATA_DIR, EarlierVersionColours::AS_READ, source)
            .ok);
    const std::vector<StoredTile> tiles = stored_tiles(source);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(count_kinds(tiles[0].actions).boxes, 2);
    EXPECT_EQ(count_kinds(tiles[0].actions).circles, 1);
    const TileCanvas canvas = tile_canvas(tiles[0].actions);
    ASSERT_EQ(canvas.width, tile->width);
    ASSERT_EQ(canvas.height, tile->height);
    const int left = tiles[0].box.minx + canvas.x + 1;
    const int top = tiles[0].box.miny + canvas.y + 1;
    EXPECT_EQ(left, 60);
    EXPECT_EQ(top, 60);
    ASSERT_LE(left + tile->width, 290);  // clear of the interface
    ASSERT_LE(top + tile->height, 170);
    int wrong = 0;
    int drawn = 0;
    for (int y = 0; y < tile->height; ++y) {
        for (int x = 0; x < tile->width; ++x) {
            const int index = tile->at(x, y);
            drawn += index != 0 ? 1 : 0;
            if (tile->palette[index] != shot->at(left + x, top + y) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(drawn, 1000);
}
