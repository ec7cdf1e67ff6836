/*
 * Keeps a session as an input script by comparing the mouse, the keys and the close request at
 * each frame boundary with what was seen at the boundary before. record_frame_input hands the
 * kit's state to record_input, which gathers lines in `held` and sends them to the file once a
 * frame is shown. start_input_recorder must have opened the file first. A failed write sets
 * `stopped`, after which a boundary only brings the seen values up to date.
 */
#include "machine/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "files/atomic_write.h"
#include "files/write_all.h"
#include "machine/frame_boundary.h"
#include "machine/input_script.h"
#include "machine/keyboard.h"
#include "machine/kit.h"
#include "machine/mouse.h"
#include "text/text.h"

namespace {

constexpr int RECORDING_MODE = 0666;  // narrowed by the umask, as any file the user makes

void add_button_line(std::string& lines, int buttons, int seen, int button, const char* down,
                     const char* up) {
    if ((buttons & button) == (seen & button)) return;
    lines += (buttons & button) != 0 ? down : up;
    lines += '\n';
}

}  // namespace

RecorderStart start_input_recorder(const std::string& path, std::string_view header) {
    RecorderStart start;
    // O_EXCL makes the open fail with EEXIST when the name is taken, by a link too, and O_APPEND
    // puts each write at the file's end.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC,
               RECORDING_MODE);
    if (fd < 0) {
        // Kept at once, since building the message may change errno.
        const int reason = errno;
        start.error = "cannot record into " + path + ": " +
                      (reason == EEXIST ? std::string("it exists already; a recording never writes "
                                                      "over a file, so name a new one")
                                        : std::string(std::strerror(reason)));
        return start;
    }
    start.recorder.fd = fd;
    start.recorder.path = path;
    if (const int failed = write_all(fd, header)) {
        start.error = "cannot record into " + path + ": " + std::strerror(failed);
        stop_input_recorder(start.recorder);
        return start;
    }
    start.ok = true;
    return start;
}

void stop_input_recorder(InputRecorder& recorder) {
    if (recorder.fd >= 0) ::close(recorder.fd);
    // A second call finds -1 and closes nothing, so a descriptor number given out anew stays open.
    recorder.fd = -1;
    recorder.stopped = true;
}

std::string key_lines(std::string_view chars) {
    std::string lines;
    std::string typed;  // a run of printable characters, put in by one `type` line
    const auto end_typed = [&lines, &typed] {
        if (typed.size() == 1) {
            // A lone blank needs its name, since the script reader would find no word after `key`.
            lines += typed == " " ? std::string("key Space") : "key " + typed;
            lines += '\n';
        } else if (!typed.empty()) {
            lines += "type " + typed + '\n';
        }
        typed.clear();
    };
    std::size_t i = 0;
    while (i < chars.size()) {
        // A 0 with a character after it is one extended key: 0 and 63 is F5. A 0 at the very end
        // counts as a key by itself.
        const std::size_t length = chars[i] == '\0' && i + 1 < chars.size() ? 2 : 1;
        const std::string_view key = chars.substr(i, length);
        i += length;
        if (key.size() == 1 && is_printable(static_cast<unsigned char>(key[0]))) {
            typed += key;
            continue;
        }
        // The run typed so far goes out first, so the lines keep the order of the keys.
        end_typed();
        const std::optional<std::string_view> name = script_key_name(key);
        if (name) {
            lines += "key " + std::string(*name) + '\n';
        } else {
            const int code = key.size() == 2 ? static_cast<unsigned char>(key[1])
                                             : static_cast<unsigned char>(key[0]);
            // The script reader skips lines that start with `#`. Keypad 5, scan code 76, ends up
            // here, as NAMED_KEYS does not have it.
            lines += "# a key that scripts cannot name was taken here (" +
                     std::string(key.size() == 2 ? "scan code " : "character ") +
                     std::to_string(code) + ")\n";
        }
    }
    end_typed();
    return lines;
}

WriteResult record_input(InputRecorder& recorder, const MouseDriver& mouse, const KeyBuffer& keys,
                         bool close_requested, bool frame_shown) {
    std::string& lines = recorder.held;
    // A position the input gave is written even when it is the pixel written
    // last: a range set since may have moved the pointer away and back.
    if (mouse.moves != recorder.moves_seen) {
        lines += "move " + std::to_string(pointer_column(mouse.x)) + ' ' + std::to_string(mouse.y) +
                 '\n';
        recorder.moves_seen = mouse.moves;
    }
    // Written after the move, so that on playback a press lands where the pointer stood at this
    // boundary.
    add_button_line(lines, mouse.buttons, recorder.buttons_seen, MOUSE_LEFT, "down", "up");
    add_button_line(lines, mouse.buttons, recorder.buttons_seen, MOUSE_RIGHT, "rdown", "rup");
    recorder.buttons_seen = mouse.buttons;
    // The new characters are the last ones in: the screens read from the front.
    const std::uint64_t added =
        keys.pushed >= recorder.keys_seen ? keys.pushed - recorder.keys_seen : keys.pushed;
    // 12 pushed with 9 seen means 3 new characters; if only 2 are still in the buffer, those 2 are
    // taken. A count below the one seen means a fresh buffer, so its whole count is new.
    const std::size_t count = static_cast<std::size_t>(
        std::min<std::uint64_t>(added, static_cast<std::uint64_t>(keys.chars.size())));
    if (count > 0) {
        const std::string chars(keys.chars.end() - static_cast<std::ptrdiff_t>(count),
                                keys.chars.end());
        lines += key_lines(chars);
    }
    recorder.keys_seen = keys.pushed;
    // Written when the request appears, not at each boundary it lasts.
    if (close_requested && !recorder.close_seen) lines += "close\n";
    recorder.close_seen = close_requested;

    if (recorder.stopped || recorder.fd < 0) {
        // Emptied here, or the held lines would grow for the rest of the run.
        lines.clear();
        return WriteResult{true, {}};
    }
    if (!frame_shown) return WriteResult{true, {}};
    lines += "frames 1\n";
    const int failed = write_all(recorder.fd, lines);
    lines.clear();
    if (failed == 0) return WriteResult{true, {}};
    // Later calls answer ok, so the failure is reported once.
    recorder.stopped = true;
    return WriteResult{
        false, "the recording " + recorder.path + " stopped here: " + std::strerror(failed)};
}

void record_frame_input(Kit& kit, FrameKind kind) {
    if (!kit.recorder) return;
    const WriteResult written = record_input(*kit.recorder, kit.mouse, kit.keyboard,
                                             kit.close_requested, kind == FrameKind::SHOWN);
    if (!written.ok) std::cerr << "tilewright: " << safe_text(written.error) << '\n';
}
