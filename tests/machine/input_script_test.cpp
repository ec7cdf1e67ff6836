/*
 * Covers input scripts from text to effect. parse_input_script reads a whole text and either gives
 * a player or names the first bad line; play_script_step then runs commands up to a wait or the
 * end and reports shots, a close request and whether the script is over. Parsing is tested through
 * lines_of, which lists the commands without playing them, and playing by calling the step once
 * per frame boundary on a mouse and key buffer that keep their state between calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "machine/input_script.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"

namespace {

// Leaves the keys in the buffer, so successive checks see everything typed so far: a, then ab,
// then abc.
std::string drain(KeyBuffer& keys) {
    return std::string(keys.chars.begin(), keys.chars.end());
}

// Every command line of the script as it would be played.
struct Parsed {
    std::vector<ScriptLine> lines;
};

// Takes the player by value, so walking to the end moves this copy and not the caller's player.
Parsed lines_of(ScriptPlayer player) {
    Parsed parsed;
    ScriptLine line;
    while (next_script_line(player, line)) parsed.lines.push_back(line);
    return parsed;
}

ScriptPlayer player_of(const std::string& text) {
    ScriptLoad load = parse_input_script(text, "s.txt");
    // EXPECT rather than ASSERT, since a fatal assertion compiles only in a function returning
    // void.
    EXPECT_TRUE(load.ok) << load.error;
    return load.player;
}

Parsed parsed(const std::string& text) {
    return lines_of(player_of(text));
}

}  // namespace

TEST(InputScript, ReadsEveryVerbSkippingCommentsBlanksAndCarriageReturns) {
    // Starts with a UTF-8 byte order mark, mixes both kinds of line end and has none after quit;
    // no command may be lost to any of these.
    const std::string text =
        "\xEF\xBB\xBF# a demo\r\n"
        "\r\n"
        "move 10 -3\r\n"
        "   # indented comment\n"
        "down\nup\nrdown\nrup\n"
        "key q\nkey Enter\n"
        "type  two  words \r\n"
        "frames 5\n"
        "shot out.png\n"
        "quit";
    const Parsed player = parsed(text);
    ASSERT_EQ(player.lines.size(), 11u);
    EXPECT_EQ(player.lines[0].verb, ScriptVerb::MOVE);
    EXPECT_EQ(player.lines[0].line_number, 3);
    EXPECT_EQ(player.lines[0].x, 10);
    EXPECT_EQ(player.lines[0].y, -3);
    EXPECT_EQ(player.lines[1].verb, ScriptVerb::DOWN);
    EXPECT_EQ(player.lines[2].verb, ScriptVerb::UP);
    EXPECT_EQ(player.lines[3].verb, ScriptVerb::RIGHT_DOWN);
    EXPECT_EQ(player.lines[4].verb, ScriptVerb::RIGHT_UP);
    EXPECT_EQ(player.lines[5].keys, "q");
    EXPECT_EQ(player.lines[6].keys, "\r");
    // Only the one blank after "type" is the separator; the carriage return is the line end.
    EXPECT_EQ(player.lines[7].keys, " two  words ");
    EXPECT_EQ(player.lines[8].count, 5);
    EXPECT_EQ(player.lines[9].verb, ScriptVerb::SHOT);
    EXPECT_EQ(player.lines[10].verb, ScriptVerb::QUIT);
    EXPECT_EQ(player.lines[10].line_number, 14);
}

TEST(InputScript, NamedKeysBecomeCharactersOrScanCodes) {
    struct Case {
        const char* name;
        std::string chars;
    };
    // Keys without a character become a zero byte and a scan code; the length 2 is given because a
    // C string would end at the zero. A name may be written small, as escape is, while the single
    // character Z stays a capital, and # after key starts no comment.
    const Case cases[] = {
        {"Enter", "\r"},
        {"Escape", "\x1b"},
        {"Backspace", "\b"},
        {"Tab", "\t"},
        {"Space", " "},
        {"Up", std::string("\0\x48", 2)},
        {"Down", std::string("\0\x50", 2)},
        {"Left", std::string("\0\x4b", 2)},
        {"Right", std::string("\0\x4d", 2)},
        {"F1", std::string("\0\x3b", 2)},
        {"F10", std::string("\0\x44", 2)},
        {"Home", std::string("\0\x47", 2)},
        {"End", std::string("\0\x4f", 2)},
        {"PageUp", std::string("\0\x49", 2)},
        {"PageDown", std::string("\0\x51", 2)},
        {"Insert", std::string("\0\x52", 2)},
        {"Delete", std::string("\0\x53", 2)},
        {"F11", std::string("\0\x85", 2)},
        {"F12", std::string("\0\x86", 2)},
        {"escape", "\x1b"},
        {"Z", "Z"},
        {"#", "#"},
    };
    for (const Case& c : cases) {
        const Parsed player = parsed(std::string("key ") + c.name + "\n");
        ASSERT_EQ(player.lines.size(), 1u) << c.name;
        EXPECT_EQ(player.lines[0].keys, c.chars) << c.name;
    }
}

TEST(InputScript, TheFirstBadLineIsReportedWithItsNumber) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Verbs must match in case, unlike key names. 99999999999 does not fit a 32-bit int and must
    // be refused, not wrapped; 1000001 is one past the longest wait. A shot's folder has to exist
    // already when the script is read.
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"Move 1 2", "unknown command 'Move'"},
        {"move 1", "two numbers"},
        {"move 1 2 3", "two numbers"},
        {"move a 2", "whole numbers"},
        {"move 1.5 2", "whole numbers"},
        {"move 1 99999999999", "whole numbers"},
        {"down now", "takes nothing"},
        {"quit 1", "takes nothing"},
        {"key", "'key' needs"},
        {"key ab", "'key' needs"},
        {"key F13", "'key' needs"},
        {"key a b", "'key' needs"},
        {"type", "'type' needs text"},
        {"type ", "'type' needs text"},
        {"type caf\xC3\xA9", "printable"},
        {"frames", "'frames' needs"},
        {"frames 0", "'frames' needs"},
        {"frames -2", "'frames' needs"},
        {"frames 1000001", "'frames' needs"},
        {"frames 2x", "'frames' needs"},
        {"shot", "'shot' needs a file name"},
        {"shot out.bmp", "must end in .png"},
        {"shot out", "must end in .png"},
        {"shot /no/such/folder/out.png", "folder does not exist"},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("# first\r\n\r\nkey a\r\n") + c.line + "\r\nbad line\n";
        const ScriptLoad load = parse_input_script(text, "demo.txt");
        EXPECT_FALSE(load.ok) << c.line;
        EXPECT_EQ(load.error.rfind("demo.txt:4: ", 0), 0u) << c.line << " -> " << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << c.line << " -> " << load.error;
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
        EXPECT_TRUE(lines_of(load.player).lines.empty());
    }
}

TEST(InputScript, ShotPathsAreMadeAbsoluteWhenRead) {
    const auto folder = std::filesystem::temp_directory_path() / "tw_script_shot";
    std::filesystem::create_directories(folder / "sub");
    const auto before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back right after parsing; the
    // paths must be complete by then. Blanks at the end are dropped, the one inside the name is
    // kept, .PNG passes, and a backslash separates folders.
    std::filesystem::current_path(folder);
    const Parsed player = parsed("shot sub/my shot.PNG  \nshot a.png\nshot sub\\b.png\n");
    std::filesystem::current_path(before);
    ASSERT_EQ(player.lines.size(), 3u);
    EXPECT_EQ(player.lines[0].shot_path, (folder / "sub" / "my shot.PNG").string());
    EXPECT_EQ(player.lines[1].shot_path, (folder / "a.png").string());
    EXPECT_EQ(player.lines[2].shot_path, (folder / "sub" / "b.png").string());
    std::filesystem::remove_all(folder);
}

TEST(InputScript, LoadingNamesTheFileThatCannotBeRead) {
    const ScriptLoad missing = load_input_script("/no/such/script.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/no/such/script.txt"), std::string::npos);
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(load_input_script(folder.string()).ok);

    const auto path = folder / "tw_script_load.txt";
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before it is loaded.
    std::ofstream(path) << "key a\nframes x\n";
    const ScriptLoad bad = load_input_script(path.string());
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, path.string() + ":2: 'frames' needs one whole number from 1 to 1000000");
    std::ofstream(path) << "key a\n";
    EXPECT_TRUE(load_input_script(path.string()).ok);
    std::filesystem::remove(path);
}

TEST(InputScript, FramesWaitThatManyFrameBoundaries) {
    // Step 1 plays key a and meets frames 3, steps 2 and 3 only wait, step 4 plays key b and meets
    // frames 1, step 5 plays key c and reaches the end.
    ScriptPlayer player = player_of("key a\nframes 3\nkey b\nframes 1\nkey c\n");
    MouseDriver mouse;
    KeyBuffer keys;
    ScriptStep step = play_script_step(player, mouse, keys);
    EXPECT_EQ(drain(keys), "a");
    EXPECT_FALSE(step.ended);
    for (int frame = 0; frame < 2; ++frame) {
        step = play_script_step(player, mouse, keys);
        EXPECT_EQ(drain(keys), "a") << frame;
        EXPECT_FALSE(step.ended);
    }
    step = play_script_step(player, mouse, keys);
    EXPECT_EQ(drain(keys), "ab");
    EXPECT_FALSE(step.ended);
    step = play_script_step(player, mouse, keys);
    EXPECT_EQ(drain(keys), "abc");
    EXPECT_TRUE(step.ended);
}

TEST(InputScript, MovesInDriverUnitsWithinTheRangeAndHoldsButtons) {
    ScriptPlayer player =
        player_of("move 100 50\ndown\nrdown\nframes 1\nup\nmove 500 -7\nframes 1\n");
    MouseDriver mouse;
    // Driver units, two to a column: 100 becomes 200, and 500 becomes 1000, which is cut to 600.
    // Row -7 is raised to 16.
    mouse.x_min = 20;
    mouse.x_max = 600;
    mouse.y_min = 16;
    KeyBuffer keys;
    play_script_step(player, mouse, keys);
    EXPECT_EQ(mouse.x, 200);
    EXPECT_EQ(mouse.y, 50);
    EXPECT_EQ(mouse.buttons, MOUSE_LEFT | MOUSE_RIGHT);
    play_script_step(player, mouse, keys);
    EXPECT_EQ(mouse.x, 600);
    EXPECT_EQ(mouse.y, 16);
    EXPECT_EQ(mouse.buttons, MOUSE_RIGHT);
    // The last frames 1 held the script open, so the end is told one step later.
    EXPECT_TRUE(play_script_step(player, mouse, keys).ended);
}

TEST(InputScript, ShotsAreAskedForInOrderAndQuitEndsAtOnce) {
    const auto folder = std::filesystem::temp_directory_path();
    // Nothing waits between the shots, so one step returns both. Quit drops the rest of the
    // script: key x must not be typed, not even by a later step.
    ScriptPlayer player = player_of("shot " + (folder / "one.png").string() + "\nshot " +
                                    (folder / "two.png").string() + "\nquit\nkey x\n");
    MouseDriver mouse;
    KeyBuffer keys;
    const ScriptStep step = play_script_step(player, mouse, keys);
    ASSERT_EQ(step.shots.size(), 2u);
    EXPECT_EQ(step.shots[0], (folder / "one.png").string());
    EXPECT_EQ(step.shots[1], (folder / "two.png").string());
    EXPECT_TRUE(step.ended);
    EXPECT_TRUE(keys.chars.empty());
    EXPECT_TRUE(play_script_step(player, mouse, keys).ended);
    EXPECT_TRUE(keys.chars.empty());
}

TEST(InputScript, AnEmptyScriptEndsAtTheFirstFrame) {
    ScriptPlayer player = player_of("# nothing\n\n");
    MouseDriver mouse;
    KeyBuffer keys;
    EXPECT_TRUE(play_script_step(player, mouse, keys).ended);
}

TEST(InputScript, CloseAsksToQuitAsTheWindowsCloseButtonDoes) {
    ScriptPlayer player = player_of("frames 1\nclose\nframes 1\n");
    MouseDriver mouse;
    KeyBuffer keys;
    EXPECT_FALSE(play_script_step(player, mouse, keys).close_requested);
    // Close is only a request: the script is not over and goes on to its last wait.
    const ScriptStep step = play_script_step(player, mouse, keys);
    EXPECT_TRUE(step.close_requested);
    EXPECT_FALSE(step.ended);
    const ScriptLoad bad = parse_input_script("close now\n", "s.txt");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, "s.txt:1: 'close' takes nothing after it");
}
