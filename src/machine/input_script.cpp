/*
 * Goes through an automation script twice: once from start to end to check its lines and fix the
 * shots' paths, and again line by line as it is played. parse_line serves both passes, and
 * ShotPaths tells it whether a shot's name still has to be checked. Both passes must read the same
 * text in the same order, because shots are matched to their paths by count alone.
 * play_script_step runs commands up to the next `frames`, `quit` or the end, turning them into
 * mouse calls, pushed keys and requests in the step it returns. script_key_name goes the other
 * way, from buffer characters to a name, for the recorder.
 */
#include "machine/input_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

#include "files/native_path.h"
#include "files/read_file.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "text/text.h"

namespace {

// Far beyond any screen, small enough that doubling stays an int.
constexpr int MOVE_LIMIT = 1000000;
// The error text in parse_line spells this number out, so the two change together.
constexpr int FRAMES_LIMIT = 1000000;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
// The words are views into `text`. Runs of blanks give no empty words: `move  3 4` gives three.
std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The result still points into the caller's characters; parse_line uses that to measure how far
// the verb is from the line's start.
std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from `b` as `a` has.
    // The casts are needed because std::tolower is not defined for negative chars.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<int> parse_int(std::string_view word, int low, int high) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so `12x` is caught by ptr != end, and
    // a number too big for an int by the error code. A leading `+` is refused too.
    if (error != std::errc{} || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// A printable character stands for itself with its case kept, while names match in either case:
// `f5` gives 0 and 63, `enter` gives 13.
std::optional<std::string> key_chars(std::string_view word) {
    if (word.size() == 1 && is_printable(word[0])) return std::string(word);
    for (const NamedKey& key : NAMED_KEYS) {
        if (equal_ignoring_case(word, key.name)) return named_key_chars(key);
    }
    return std::nullopt;
}

// Whether a shot's name is checked and made absolute (when the script is read)
// or left to the path fixed then (when the line is played).
enum class ShotPaths { FIX, FIXED_BEFORE };

// One line checked; an empty text when it is good, else what is wrong with it.
std::string parse_line(std::string_view text, ScriptLine& line, bool& is_command, ShotPaths shots) {
    // Stays false for empty and `#` lines, which also return no problem, so callers must look at
    // it before they use `line`.
    is_command = false;
    const std::string_view content = trim_blanks(text);
    if (content.empty() || content.front() == '#') return {};
    is_command = true;
    const std::vector<std::string_view> words = split_words(content);
    const std::string_view verb = words.front();
    const std::size_t arguments = words.size() - 1;
    const std::string verb_text(verb);

    auto no_arguments = [&](ScriptVerb v) -> std::string {
        line.verb = v;
        if (arguments != 0) return "'" + verb_text + "' takes nothing after it";
        return {};
    };
    // Verbs must be in lower case, unlike key names.
    if (verb == "down") return no_arguments(ScriptVerb::DOWN);
    if (verb == "up") return no_arguments(ScriptVerb::UP);
    if (verb == "rdown") return no_arguments(ScriptVerb::RIGHT_DOWN);
    if (verb == "rup") return no_arguments(ScriptVerb::RIGHT_UP);
    if (verb == "quit") return no_arguments(ScriptVerb::QUIT);
    if (verb == "close") return no_arguments(ScriptVerb::CLOSE);

    if (verb == "move") {
        line.verb = ScriptVerb::MOVE;
        if (arguments != 2) return "'move' needs two numbers: move X Y";
        const auto x = parse_int(words[1], -MOVE_LIMIT, MOVE_LIMIT);
        const auto y = parse_int(words[2], -MOVE_LIMIT, MOVE_LIMIT);
        if (!x || !y) return "'move' needs two whole numbers (screen pixels): move X Y";
        line.x = *x;
        line.y = *y;
        return {};
    }
    if (verb == "frames") {
        line.verb = ScriptVerb::FRAMES;
        const auto count = arguments == 1 ? parse_int(words[1], 1, FRAMES_LIMIT) : std::nullopt;
        if (!count) return "'frames' needs one whole number from 1 to 1000000";
        line.count = *count;
        return {};
    }
    if (verb == "key") {
        line.verb = ScriptVerb::KEY;
        const auto chars = arguments == 1 ? key_chars(words[1]) : std::nullopt;
        if (!chars) {
            return "'key' needs one printable character or one of Enter Escape Backspace Tab "
                   "Space Up Down Left Right Home End PageUp PageDown Insert Delete F1-F12";
        }
        line.keys = *chars;
        return {};
    }
    // type and shot take the rest of the line, blanks included, after the one
    // blank that follows the verb.
    const std::size_t verb_start = static_cast<std::size_t>(content.data() - text.data());
    std::string_view rest = text.substr(verb_start + verb.size());
    // Only a space counts here, although split_words also parts words at a tab.
    const bool separated = !rest.empty() && rest.front() == ' ';
    if (separated) rest.remove_prefix(1);

    if (verb == "type") {
        line.verb = ScriptVerb::TYPE;
        if (!separated || rest.empty()) return "'type' needs text after one blank: type TEXT";
        for (char c : rest) {
            if (!is_printable(c)) return "'type' takes printable characters only";
        }
        line.keys = std::string(rest);
        return {};
    }
    if (verb == "shot") {
        line.verb = ScriptVerb::SHOT;
        // On playback the path is already in shot_paths, and the disk or the current directory may
        // have changed since, so nothing is looked up again.
        if (shots == ShotPaths::FIXED_BEFORE) return {};
        const std::string name(trim_blanks(rest));
        if (!separated || name.empty()) return "'shot' needs a file name: shot FILE.png";
        std::filesystem::path path(native_path(name));
        const std::string extension = path.extension().string();
        if (!equal_ignoring_case(extension, ".png") || path.stem().empty()) {
            return "the shot's file name must end in .png: " + name;
        }
        std::error_code error;
        path = std::filesystem::absolute(path, error);
        if (error) return "cannot make the shot's path absolute: " + name;
        const std::filesystem::path directory = path.parent_path();
        // With an error_code a failed lookup gives false instead of an exception, so a folder that
        // cannot be reached is reported here as well.
        if (!std::filesystem::is_directory(directory, error)) {
            return "the shot's folder does not exist: " + directory.string();
        }
        if (std::filesystem::is_directory(path, error)) {
            return "the shot's name is a folder: " + path.string();
        }
        // Takes out `.` and `..` by the text alone: /a/b/../s.png becomes /a/s.png.
        line.shot_path = path.lexically_normal().string();
        return {};
    }
    return "unknown command '" + verb_text +
           "' (known: move down up rdown rup key type frames shot quit close)";
}

// The line that starts at `at` (without its line end) and where the next starts.
std::string_view line_at(std::string_view text, std::size_t at, std::size_t& next) {
    // `at` must not lie beyond the text, or substr throws. In `up`, CR, LF, `quit`, read from 0,
    // the line end is found at 3, the line is `up` and the next starts at 4. A last line without a
    // line end sets `next` to the text's size, which ends the callers' loops.
    const std::size_t end = text.find('\n', at);
    std::string_view raw = text.substr(at, end == std::string_view::npos ? text.npos : end - at);
    next = end == std::string_view::npos ? text.size() : end + 1;
    // Without this a script with CR LF line ends would keep the CR in its last word, as is_blank
    // does not take it for a blank.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    return raw;
}

std::size_t text_start(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a UTF-8 mark
}

ScriptLoad parse_script_text(std::string text, const std::string& name) {
    ScriptLoad load;
    const std::string_view all(text);
    std::size_t at = text_start(all);
    int line_number = 0;
    ScriptLine line;
    while (at < all.size()) {
        ++line_number;
        std::size_t next = 0;
        const std::string_view raw = line_at(all, at, next);
        at = next;
        line = ScriptLine{};
        bool is_command = false;
        const std::string problem = parse_line(raw, line, is_command, ShotPaths::FIX);
        if (!problem.empty()) {
            load.error = name + ":" + std::to_string(line_number) + ": " + problem;
            // Drops the paths gathered so far, so a failed load carries no half-filled player.
            load.player = {};
            return load;
        }
        if (is_command && line.verb == ScriptVerb::SHOT) {
            // One path for each shot line in the order of the text, those after a `quit` included.
            load.player.shot_paths.push_back(std::move(line.shot_path));
        }
    }
    // Worked out before the text is moved, while `all` still looks at it.
    load.player.next = text_start(all);
    load.player.text = std::move(text);
    load.ok = true;
    return load;
}

ScriptLoad out_of_memory(const std::string& name) {
    ScriptLoad load;
    load.error = "not enough memory to read " + name;
    return load;
}

}  // namespace

ScriptLoad parse_input_script(std::string text, const std::string& name) {
    try {
        return parse_script_text(std::move(text), name);
    } catch (const std::bad_alloc&) {
        return out_of_memory(name);
    }
}

bool next_script_line(ScriptPlayer& player, ScriptLine& line) {
    const std::string_view all(player.text);
    while (player.next < all.size()) {
        std::size_t next = 0;
        const std::string_view raw = line_at(all, player.next, next);
        // Moved on before the line is parsed, so the next call starts at the line after it.
        player.next = next;
        // Empty and `#` lines count too, so the number agrees with the one in an error message.
        ++player.line_number;
        line = ScriptLine{};
        line.line_number = player.line_number;
        bool is_command = false;
        // The text was checked whole when it was read: the line is good.
        parse_line(raw, line, is_command, ShotPaths::FIXED_BEFORE);
        if (!is_command) continue;
        if (line.verb == ScriptVerb::SHOT && player.next_shot < player.shot_paths.size()) {
            line.shot_path = player.shot_paths[player.next_shot++];
        }
        return true;
    }
    return false;
}

ScriptLoad load_input_script(const std::string& path) {
    std::error_code error;
    // Turns away folders, pipes and missing files before any reading; a pipe could keep the read
    // waiting.
    if (!std::filesystem::is_regular_file(path, error)) {
        ScriptLoad load;
        load.error = path + ": the script cannot be read";
        return load;
    }
    try {
        std::optional<std::string> text = read_file(path);
        if (!text) {
            ScriptLoad load;
            load.error = path + ": the script cannot be read";
            return load;
        }
        return parse_input_script(std::move(*text), path);
    } catch (const std::bad_alloc&) {
        return out_of_memory(path);
    }
}

std::optional<std::string_view> script_key_name(std::string_view key) {
    for (const NamedKey& named : NAMED_KEYS) {
        // Whole keys are compared, so 0 and 63 gives F5 while 63 alone gives nothing. The name
        // returned points into NAMED_KEYS and so outlives the call.
        if (key == named_key_chars(named)) return named.name;
    }
    return std::nullopt;
}

ScriptStep play_script_step(ScriptPlayer& player, MouseDriver& mouse, KeyBuffer& keys) {
    ScriptStep step;
    // After `frames 3` the next two calls count down to 2 and 1 and play nothing; the third
    // reaches 0 and goes on with the lines. After `frames 1` the very next call plays.
    if (player.frames_to_wait > 0 && --player.frames_to_wait > 0) return step;
    ScriptLine line;
    while (next_script_line(player, line)) {
        switch (line.verb) {
            case ScriptVerb::MOVE:
                // The driver counts two steps for each screen column: `move 10 5` goes to 20, 5.
                mouse_move_to(mouse, 2 * line.x, line.y);
                break;
            case ScriptVerb::DOWN:
                mouse_set_button(mouse, MOUSE_LEFT, true);
                break;
            case ScriptVerb::UP:
                mouse_set_button(mouse, MOUSE_LEFT, false);
                break;
            case ScriptVerb::RIGHT_DOWN:
                mouse_set_button(mouse, MOUSE_RIGHT, true);
                break;
            case ScriptVerb::RIGHT_UP:
                mouse_set_button(mouse, MOUSE_RIGHT, false);
                break;
            case ScriptVerb::KEY:
            case ScriptVerb::TYPE:
                // An extended key's 0 and scan code go in one after the other, as read_key expects
                // them.
                for (char c : line.keys) push_key(keys, c);
                break;
            case ScriptVerb::SHOT:
                step.shots.push_back(line.shot_path);
                break;
            case ScriptVerb::CLOSE:
                // Does not end the step: lines after `close` are played in the same call.
                step.close_requested = true;
                break;
            case ScriptVerb::FRAMES:
                player.frames_to_wait = line.count;
                return step;
            case ScriptVerb::QUIT:
                // Skips what is left, so a later call finds no line and answers ended again.
                player.next = player.text.size();
                step.ended = true;
                return step;
        }
    }
    // Reached when the text runs out without a `frames` or `quit`; the input of the last lines has
    // still been put in.
    step.ended = true;
    return step;
}
