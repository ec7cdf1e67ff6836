#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MouseDriver;
struct KeyBuffer;

// The automation script: a text file that drives the editor in place of the
// user's hands. It is checked whole before anything runs.

enum class ScriptVerb {
    MOVE,
    DOWN,
    UP,
    RIGHT_DOWN,
    RIGHT_UP,
    KEY,
    TYPE,
    FRAMES,
    SHOT,
    QUIT,
    CLOSE
};

// One command line, as it is played.
struct ScriptLine {
    int line_number = 0;
    ScriptVerb verb = ScriptVerb::QUIT;
    int x = 0;              // move
    int y = 0;              // move
    int count = 0;          // frames
    std::string keys;       // key, type: the characters put into the key buffer
    std::string shot_path;  // shot: absolute, fixed when the script is read
};

// The checked script is kept as its text and each line is read again when it
// is played, so that a script takes little more memory than its size; only
// the shots' paths, fixed when the script is read, are kept apart.
struct ScriptPlayer {
    std::string text;
    std::size_t next = 0;  // where the next line to play starts in the text
    int line_number = 0;   // of the line before it
    std::vector<std::string> shot_paths;
    std::size_t next_shot = 0;
    int frames_to_wait = 0;  // frames still to be presented before the next line
};

struct ScriptLoad {
    bool ok = false;
    std::string error;  // "FILE:LINE: what is wrong", or why the file could not be read
    ScriptPlayer player;
};

// Reads and checks the whole script. Shot paths are made absolute against the
// directory current at this moment.
ScriptLoad load_input_script(const std::string& path);
// A script too large for the memory there is fails with "not enough memory to
// read FILE".
ScriptLoad parse_input_script(std::string text, const std::string& name);

// The next command line to play, taken from the script; false at its end.
bool next_script_line(ScriptPlayer& player, ScriptLine& line);

// What one frame boundary asks of the kit.
struct ScriptStep {
    std::vector<std::string> shots;  // PNG files to write of the screen as presented
    bool ended = false;              // the script is over (or said quit)
    bool close_requested = false;    // the window is closed, as its close button
};

// The script's name of a key as the key buffer holds it ("Enter", "F5"), or
// nothing when scripts name it by its character or cannot name it at all.
std::optional<std::string_view> script_key_name(std::string_view key);

// Plays lines until a `frames N` waits or the script ends.
ScriptStep play_script_step(ScriptPlayer& player, MouseDriver& mouse, KeyBuffer& keys);
