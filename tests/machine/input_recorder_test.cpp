/*
 * Checks that live input written out as a script takes a fresh machine through the same states,
 * and that a recording's header tells whether a replay still fits. The main test pumps a made-up
 * session into one Machine and records each boundary, then parses the file and plays it into a
 * second Machine, comparing a State at each frame shown. The other tests take single steps of that
 * path: keys turned into script lines, files that must not be overwritten, a failing write, and
 * the header with its texture hash.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/read_file.h"
#include "machine/input_recorder.h"
#include "machine/input_script.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/recording_header.h"
#include "support/scratch_folder.h"

namespace {

// What the window gave at one frame boundary, and a range the screens set
// before it.
struct Boundary {
    // False for a boundary whose picture was not shown: the script has no frame for it, so its
    // input must come out with the next one shown.
    bool shown = true;
    std::optional<int> move_units;  // to (units, 60)
    std::optional<int> left;        // the left button down (1) or up (0)
    std::optional<int> right;
    std::string chars;  // into the key buffer
    bool close = false;
    std::optional<int> range_right;  // set_mouse_range to columns 0..this, then the whole screen
};

// What input changes. The live run and the replay each have one.
struct Machine {
    MouseDriver mouse;
    KeyBuffer keys;
    bool close_requested = false;
};

// What is compared at a frame: the position as read_mouse gives it, not the driver's raw units. A
// script moves in whole pixels, so an odd unit such as 201 cannot itself come back.
struct State {
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    std::string keys;
    bool close = false;
    bool operator==(const State&) const = default;
};

State state_of(Machine& machine) {
    State state;
    read_mouse(machine.mouse, state.x, state.y, state.left, state.right);
    state.keys = std::string(machine.keys.chars.begin(), machine.keys.chars.end());
    state.close = machine.close_requested;
    return state;
}

// Narrowing the range pulls the pointer inside it; widening it again does not put the pointer
// back. The script holds no ranges, so the replay has to call this too.
void set_ranges(Machine& machine, const Boundary& boundary) {
    if (!boundary.range_right) return;
    set_mouse_range(machine.mouse, 0, 0, *boundary.range_right, 199);
    set_mouse_range(machine.mouse, 0, 0, 319, 199);
}

void pump(Machine& machine, const Boundary& boundary) {
    if (boundary.move_units) mouse_move_to(machine.mouse, *boundary.move_units, 60);
    if (boundary.left) mouse_set_button(machine.mouse, MOUSE_LEFT, *boundary.left != 0);
    if (boundary.right) mouse_set_button(machine.mouse, MOUSE_RIGHT, *boundary.right != 0);
    for (std::size_t i = 0; i < boundary.chars.size(); ++i) {
        // A zero byte announces an extended key whose scan code is the next byte, so i moves on
        // twice. A zero must therefore not be the last byte of chars.
        if (boundary.chars[i] == '\0') {
            push_extended_key(machine.keys, static_cast<unsigned char>(boundary.chars[++i]));
        } else {
            push_key(machine.keys, boundary.chars[i]);
        }
    }
    if (boundary.close) machine.close_requested = true;
}

}  // namespace

TEST(InputRecorder, ARecordingPlaysBackToTheSameMachineAtEveryFrame) {
    ScratchFolder scratch;
    const std::string path = (scratch.path / "session.script").string();
    std::vector<Boundary> session(8);
    session[0].move_units = 201;  // an odd unit: half a pixel
    // session[1]: an idle frame
    session[2].left = 1;
    session[2].chars = "ab c";
    session[3].shown = false;  // taken with the next frame
    session[3].move_units = 300;
    session[3].chars = "\r";
    session[4].left = 0;
    session[4].right = 1;
    // The length is given because the text begins with a zero byte, where a plain C string would
    // end: key 0x3F, then x.
    session[4].chars = std::string("\0\x3Fx", 3);
    // A range pulls the pointer away and lets it go; the input puts it back on
    // the pixel it had.
    session[5].range_right = 100;
    // The same 300 units, column 150, as in session[3], but the range has pulled the pointer to
    // column 100 in between. Were this move left out as no change, the replay would stay at 100.
    session[5].move_units = 300;
    session[6].right = 0;
    session[6].close = true;
    session[7].chars = "#q";
    RecorderStart start = start_input_recorder(path, "# a header\n");
    ASSERT_TRUE(start.ok) << start.error;
    InputRecorder recorder = std::move(start.recorder);
    Machine live;
    std::vector<State> shown_states;
    for (const Boundary& boundary : session) {
        // Ranges, then input, then the recording: the replay repeats this order.
        set_ranges(live, boundary);
        pump(live, boundary);
        EXPECT_TRUE(
            record_input(recorder, live.mouse, live.keys, live.close_requested, boundary.shown).ok);
        if (boundary.shown) shown_states.push_back(state_of(live));
    }
    stop_input_recorder(recorder);

    const std::optional<std::string> text = read_file(path);
    ASSERT_TRUE(text);
    ScriptLoad load = parse_input_script(*text, path);
    ASSERT_TRUE(load.ok) << load.error << "\n" << *text;
    Machine replay;
    std::size_t frame = 0;
    for (const Boundary& boundary : session) {
        set_ranges(replay, boundary);
        // A hidden boundary plays no step but still sets its ranges. The move and Enter of
        // session[3] thus arrive with the step for session[4].
        if (!boundary.shown) continue;
        const ScriptStep step = play_script_step(load.player, replay.mouse, replay.keys);
        if (step.close_requested) replay.close_requested = true;
        EXPECT_FALSE(step.ended) << "frame " << frame;
        EXPECT_EQ(state_of(replay), shown_states[frame]) << "frame " << frame << "\n" << *text;
        ++frame;
    }
    // After the last frame shown the script is over, as the session was.
    EXPECT_TRUE(play_script_step(load.player, replay.mouse, replay.keys).ended);
}

TEST(InputRecorder, KeysBecomeTheLinesThatPutThemInAgain) {
    struct Case {
        std::string chars;
        std::string lines;
    };
    // One printable character becomes key, several in a row become type, and an extended key
    // breaks the run: x, Up, y needs three lines. A lone blank is named Space, since the parser
    // refuses a key with nothing after it.
    const Case cases[] = {
        {"\r", "key Enter\n"},
        {"\x1b\b\t", "key Escape\nkey Backspace\nkey Tab\n"},
        {"a", "key a\n"},
        {"#", "key #\n"},
        {" ", "key Space\n"},
        {"ab c ", "type ab c \n"},
        {std::string("x\0\x48y", 4), "key x\nkey Up\nkey y\n"},
        {std::string("\0\x44", 2), "key F10\n"},
    };
    for (const Case& c : cases) {
        const std::string lines = key_lines(c.chars);
        EXPECT_EQ(lines, c.lines) << c.lines;
        ScriptLoad load = parse_input_script(lines + "frames 1\n", "keys");
        ASSERT_TRUE(load.ok) << load.error;
        MouseDriver mouse;
        KeyBuffer keys;
        play_script_step(load.player, mouse, keys);
        EXPECT_EQ(std::string(keys.chars.begin(), keys.chars.end()), c.chars) << c.lines;
    }
    // A key no script line can name is said in a comment, not dropped unsaid.
    EXPECT_EQ(key_lines(std::string("\0\x4C", 2)),
              "# a key that scripts cannot name was taken here (scan code 76)\n");
}

TEST(InputRecorder, NeverWritesOverAFileOrThroughALink) {
    ScratchFolder scratch;
    scratch.put("old.script", "kept\n");
    scratch.put("target.txt", "kept\n");
    std::filesystem::create_symlink(scratch.path / "target.txt", scratch.path / "link.script");
    std::filesystem::create_symlink(scratch.path / "nowhere", scratch.path / "dangling.script");
    // The dangling link is the subtle case: a check that follows links finds nothing there, and
    // creating the file through it would make nowhere.
    for (const char* name : {"old.script", "link.script", "dangling.script"}) {
        const RecorderStart start = start_input_recorder((scratch.path / name).string(), "# h\n");
        EXPECT_FALSE(start.ok) << name;
        EXPECT_NE(start.error.find("exists already"), std::string::npos) << start.error;
    }
    EXPECT_EQ(read_file(scratch.path / "old.script"), "kept\n");
    EXPECT_EQ(read_file(scratch.path / "target.txt"), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "nowhere"));
}

TEST(InputRecorder, AFailedWriteStopsTheRecordingOnceAndTheRunGoesOn) {
    ScratchFolder scratch;
    RecorderStart start = start_input_recorder((scratch.path / "r.script").string(), "# h\n");
    ASSERT_TRUE(start.ok);
    InputRecorder recorder = std::move(start.recorder);
    // A descriptor that takes no writes stands for a full disk.
    ::close(recorder.fd);
    // Opened for reading only, so a write fails. The recorder's own descriptor was closed above,
    // or it would leak here.
    recorder.fd = ::open("/dev/null", O_RDONLY);
    MouseDriver mouse;
    KeyBuffer keys;
    push_key(keys, 'a');
    EXPECT_NE(record_input(recorder, mouse, keys, false, true).error.find("stopped here"),
              std::string::npos);
    push_key(keys, 'b');
    // The failure is told once: the next call reports ok, and held stays empty so that input does
    // not pile up for the rest of the run.
    EXPECT_TRUE(record_input(recorder, mouse, keys, false, true).ok);
    EXPECT_TRUE(recorder.held.empty());
    stop_input_recorder(recorder);
}

TEST(RecordingHeader, IsReadBackFromTheScriptsFirstComments) {
    RecordingHeader header;
    header.version = "9.8.7";
    header.scale = "3";
    // The name has a blank and the hash a leading zero, both easily lost when text is split or
    // numbers are printed.
    header.texture = StartingTexture{StartingFile::PRESENT, "my house.tex", 0x0123456789abcdefULL};
    const std::string text = recording_header_text(header);
    const std::optional<RecordingHeader> read = read_recording_header(text + "frames 1\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, "9.8.7");
    EXPECT_EQ(read->scale, "3");
    ASSERT_TRUE(read->texture);
    EXPECT_EQ(read->texture->state, StartingFile::PRESENT);
    EXPECT_EQ(read->texture->name, "my house.tex");
    EXPECT_EQ(read->texture->hash, 0x0123456789abcdefULL);
    // Only a script's first comments are its header.
    EXPECT_FALSE(read_recording_header("frames 1\n" + text));
    EXPECT_FALSE(read_recording_header("# a demo\nframes 1\n"));
}

TEST(RecordingHeader, AReplayIsRefusedOnOtherFilesAndToldWhatMayDiffer) {
    const StartingTexture house{StartingFile::PRESENT, "house.tex", 1};
    struct Case {
        const char* what;
        StartingTexture then;
        StartingTexture now;
        bool refused;
        std::size_t notes;
    };
    const StartingTexture other{StartingFile::PRESENT, "house.tex", 2};
    const StartingTexture copy{StartingFile::PRESENT, "copy.tex", 1};
    const StartingTexture made{StartingFile::ABSENT, "house.tex", 0};
    const StartingTexture none;
    // The hash decides, not the name: 1 against 2 is refused, while 1 under another name earns
    // only a note. A file on one side and none on the other is refused as well.
    const std::vector<Case> cases{
        {"the same bytes", house, house, false, 0},
        {"other bytes", house, other, true, 0},
        {"the same bytes under another name", house, copy, false, 1},
        {"a file made then, there now", made, house, true, 0},
        {"none named either time", none, none, false, 0},
        {"a file then, none now", house, none, true, 0},
    };
    for (const Case& c : cases) {
        RecordingHeader header;
        header.version = "1.0";
        header.texture = c.then;
        const ReplayCheck check = check_replay(header, c.now, "1.0");
        EXPECT_EQ(!check.refusal.empty(), c.refused) << c.what << ": " << check.refusal;
        EXPECT_EQ(check.notes.size(), c.notes) << c.what;
    }
    RecordingHeader older;
    older.version = "0.9";
    // No texture on either side, so the one note comes from the version, 0.9 against 1.0.
    EXPECT_EQ(check_replay(older, {}, "1.0").notes.size(), 1u);
}

TEST(RecordingHeader, TheStartingTextureIsHashedAsItIsOnDisk) {
    ScratchFolder scratch;
    const auto file = scratch.put("a.tex", "bytes");
    const StartingTexture present = starting_texture(file);
    EXPECT_EQ(present.state, StartingFile::PRESENT);
    EXPECT_EQ(present.name, "a.tex");
    // Same length, one byte different: a comparison by size would miss it.
    scratch.put("a.tex", "bytez");
    EXPECT_NE(starting_texture(file).hash, present.hash);
    EXPECT_EQ(starting_texture(scratch.path / "b.tex").state, StartingFile::ABSENT);
    // A folder exists but has no bytes to hash, so it is unreadable, not absent.
    EXPECT_EQ(starting_texture(scratch.path).state, StartingFile::UNREADABLE);
    EXPECT_EQ(starting_texture(std::nullopt).state, StartingFile::NONE);
}
