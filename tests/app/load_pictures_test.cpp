#include "app/app_support.h"
#include "files/bmp.h"
#include "layout/picture_pieces.h"

// The editor's own pictures at start-up: found in the current directory first,
// then in the data directory; a missing or short one is said and never created.

namespace {

namespace fs = std::filesystem;

std::string shipped(const char* name) {
    return read_file(fs::path(TILEWRIGHT_DATA_DIR) / name).value_or("");
}

}  // namespace

TEST(Pictures, TheShippedPicturesFillTheirLayers) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    attach_script(editor, "frames 100\n");
    testing::internal::CaptureStderr();
    start_up(editor, std::string("new.tex"));
    main_loop_until_loaded(editor);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Surface expected = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_TRUE(read_whole(
        read_bmp_picture(fs::path(TILEWRIGHT_DATA_DIR) / BUTTON_PICTURE_FILE, expected)));
    EXPECT_EQ(editor.kit.layers[LAYER_BUTTONS].pixels, expected.pixels);
    shut_down(editor, 0);
}

TEST(Pictures, AShortPictureLoadsWhatItHoldsAndAMissingOneCreatesNothing) {
    ScratchFolder scratch;
    scratch.enter();
    ScratchFolder data;  // a data directory with the palette and no pictures
    data.put("pal256.pal", shipped("pal256.pal"));
    // The pointer picture in the current directory, cut after its first 100 file
    // rows: the bottom half of the layer.
    const std::string small = shipped(SMALL_PICTURE_FILE);
    ASSERT_EQ(small.size(), BMP_PIXEL_OFFSET + BMP_PIXEL_BYTES);
    scratch.put(SMALL_PICTURE_FILE, small.substr(0, BMP_PIXEL_OFFSET + 100 * 320));

    Editor editor;
    attach_script(editor, "frames 100\n");
    editor.shell.data_directory = data.path;
    testing::internal::CaptureStderr();
    start_up(editor, std::string("new.tex"));
    main_loop_until_loaded(editor);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
    EXPECT_NE(said.find(START_PICTURE_FILE), std::string::npos) << said;
    EXPECT_NE(said.find(BUTTON_PICTURE_FILE), std::string::npos) << said;
    EXPECT_NE(said.find(SMALL_PICTURE_FILE), std::string::npos) << said;

    Surface whole = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ASSERT_TRUE(
        read_whole(read_bmp_picture(fs::path(TILEWRIGHT_DATA_DIR) / SMALL_PICTURE_FILE, whole)));
    const Surface& layer = editor.kit.layers[LAYER_POINTER];
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int wanted = y >= 100 ? pixel_get(whole, x, y) : 0;
            ASSERT_EQ(pixel_get(layer, x, y), wanted) << x << ',' << y;
        }
    }
    EXPECT_EQ(scratch.listing(), "new.tex pics tile.ini ");
    EXPECT_EQ(data.listing(), "pal256.pal ") << "no picture file was created";
    EXPECT_FALSE(fs::exists(scratch.path / START_PICTURE_FILE));
    shut_down(editor, 0);
}
