/*
 * Drives frame_boundary with a headless or a recording display and checks its order of work: show
 * layer 0, pump the user's input, then play the script, which may move the mouse, take a shot or
 * end the run. The effects are read from the Kit each test builds, and shots are read back as PNG
 * files from a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/frame_boundary.h"
#include "machine/kit.h"
#include "support/png_read.h"
#include "support/scratch_folder.h"

namespace {

// What a fake backend saw, in order.
struct Seen {
    std::vector<std::string> calls;
    int first_pixel = -1;
    int first_red = -1;
};

// The display keeps a raw pointer to seen, which must outlive it. The pump plays a user who moves,
// types and closes the window within one boundary.
Display recording_display(Seen& seen) {
    Display display;
    display.context = &seen;
    display.show = [](void* context, const Surface& screen, const DisplayColours& colours) {
        auto& s = *static_cast<Seen*>(context);
        s.calls.push_back("show");
        s.first_pixel = screen.pixels.at(0);
        s.first_red = colours[screen.pixels.at(0)].red;
    };
    display.pump = [](void* context, MouseDriver& mouse, KeyBuffer& keys, bool& closed) {
        static_cast<Seen*>(context)->calls.push_back("pump");
        mouse_move_to(mouse, 10, 20);
        push_key(keys, 'k');
        closed = true;
    };
    return display;
}

Kit screen_kit() {
    Kit kit;
    for (Surface& layer : kit.layers) layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    kit.display = headless_display();
    return kit;
}

ScriptPlayer script(const std::string& text) {
    ScriptLoad load = parse_input_script(text, "test");
    EXPECT_TRUE(load.ok) << load.error;
    return load.player;
}

class DisplayTest : public ::testing::Test {
  protected:
    ScratchFolder scratch;
    // Initialised from scratch, so it must stay declared after it.
    const std::filesystem::path folder = scratch.path;
};

}  // namespace

TEST_F(DisplayTest, HeadlessOpensWithoutAWindow) {
    const Display display = headless_display();
    ASSERT_NE(display.open, nullptr);
    EXPECT_EQ(display.open(display.context), "");
    Kit kit = screen_kit();
    for (int frame = 0; frame < 3; ++frame) frame_boundary(kit);
    EXPECT_EQ(kit.frames_presented, 3);
    // Without a script the run goes on, unlike one whose script has ended.
    EXPECT_FALSE(kit.run_over);
    EXPECT_FALSE(kit.close_requested);
}

TEST_F(DisplayTest, ShowsLayerZeroThenTakesInTheUsersInput) {
    Kit kit = screen_kit();
    Seen seen;
    kit.display = recording_display(seen);
    kit.layers[0].pixels[0] = 9;
    kit.layers[1].pixels[0] = 3;
    kit.display_colours[9].red = 42;
    // The script plays after the pump: its move wins over the user's.
    kit.script = script("move 7 8\nframes 5\n");
    frame_boundary(kit);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"show", "pump"}));
    EXPECT_EQ(seen.first_pixel, 9);
    EXPECT_EQ(seen.first_red, 42);
    // Columns count double in driver units: the script's 7 becomes 14, while row 8 stays 8. The
    // pump's key is still there, as the script types nothing.
    EXPECT_EQ(kit.mouse.x, 14);
    EXPECT_EQ(kit.mouse.y, 8);
    EXPECT_EQ(read_key(kit.keyboard), "k");
    EXPECT_TRUE(kit.close_requested);
}

TEST_F(DisplayTest, AScriptShootsTheFrameJustPresentedAndEndsTheRun) {
    Kit kit = screen_kit();
    const std::string first = (folder / "first.png").string();
    const std::string second = (folder / "second.png").string();
    // Boundaries 1 and 2 pass under frames 2; boundary 3 takes the first shot and meets frames 1,
    // so boundary 4 takes the second and reaches the end.
    kit.script = script("frames 2\nshot " + first + "\nframes 1\nshot " + second + "\n");
    kit.display_colours[5] = {63, 0, 0};
    kit.display_colours[6] = {0, 0, 63};
    kit.layers[0].pixels[0] = 5;
    frame_boundary(kit);
    frame_boundary(kit);
    EXPECT_FALSE(std::filesystem::exists(first));
    frame_boundary(kit);  // the second frame after "frames 2": the shot is taken
    EXPECT_FALSE(kit.run_over);
    // Changed between the shots, so a second shot of an older frame would come out red.
    kit.layers[0].pixels[0] = 6;
    frame_boundary(kit);
    EXPECT_TRUE(kit.run_over);
    EXPECT_EQ(kit.run_status, 0);
    EXPECT_EQ(kit.frames_presented, 4);

    const std::vector<uint8_t> red = read_png(first).value_or(RgbPicture{}).rgb;
    ASSERT_EQ(red.size(), 3u * SCREEN_WIDTH * SCREEN_HEIGHT);
    // A colour part of 63 comes out as 255. Pixel 0 has colour 5, red; pixel 1 has colour 0,
    // black.
    EXPECT_EQ(std::vector<uint8_t>(red.begin(), red.begin() + 6),
              (std::vector<uint8_t>{255, 0, 0, 0, 0, 0}));
    const std::vector<uint8_t> blue = read_png(second).value_or(RgbPicture{}).rgb;
    ASSERT_EQ(blue.size(), 3u * SCREEN_WIDTH * SCREEN_HEIGHT);
    EXPECT_EQ(std::vector<uint8_t>(blue.begin(), blue.begin() + 3),
              (std::vector<uint8_t>{0, 0, 255}));

    // A run that is over shows and plays nothing more: the boundary says so at once.
    EXPECT_FALSE(frame_boundary(kit));
    EXPECT_EQ(kit.frames_presented, 4);
    EXPECT_TRUE(kit.run_over);
}

TEST_F(DisplayTest, AShotThatCannotBeWrittenEndsTheRunWithStatusOne) {
    Kit kit = screen_kit();
    // The parser refuses a shot into a folder that does not exist, so the folder is there while
    // the script is read and removed before the boundary, where the write itself then fails.
    std::filesystem::create_directories(folder / "going");
    const std::string shot = (folder / "going" / "shot.png").string();
    kit.script = script("shot " + shot + "\nframes 1\nkey a\n");
    std::filesystem::remove_all(folder / "going");
    testing::internal::CaptureStderr();
    frame_boundary(kit);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(kit.run_over);
    EXPECT_EQ(kit.run_status, 1);
    EXPECT_NE(said.find(shot), std::string::npos) << said;
    // The first line end is also the last character: exactly one line is said.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    // Key a would be due at this boundary if the failed shot had not ended the run.
    frame_boundary(kit);
    EXPECT_TRUE(kit.keyboard.chars.empty());
}
