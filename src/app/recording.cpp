/*
 * Ties a recording to the texture file its run starts on. start_recording writes that file's
 * description into the header, and replay_refusal works out the same description for the present
 * run and compares the two. Both go through starting_path, so they must run before the editor
 * changes the current directory.
 */
#include "app/recording.h"

#include <filesystem>
#include <system_error>

#include "app/shell.h"
#include "document/palette_file.h"
#include "files/native_path.h"
#include "machine/kit.h"
#include "machine/recording_header.h"

namespace {

// The file the run starts on: the argument, else the one "tile.ini" names. The
// settings file is read only when it is there, as reading makes a missing one.
std::optional<std::filesystem::path> starting_path(
    const std::optional<std::string>& texture_argument) {
    if (texture_argument) return std::filesystem::path(native_path(*texture_argument));
    std::error_code error;
    // A failed check counts as no settings file, and the run then has no starting path.
    if (!std::filesystem::exists("tile.ini", error)) return std::nullopt;
    const std::optional<std::string> named = read_settings();
    if (!named) return std::nullopt;
    return std::filesystem::path(native_path(*named));
}

}  // namespace

WriteResult start_recording(Kit& kit, const std::string& path, int scale,
                            const std::optional<std::string>& texture_argument) {
    RecordingHeader header;
    header.version = TILEWRIGHT_VERSION;
    // A scale of 3 is written as "3", and 0, meaning none was given, as "fit".
    header.scale = scale > 0 ? std::to_string(scale) : "fit";
    header.texture = starting_texture(starting_path(texture_argument));
    RecorderStart start = start_input_recorder(path, recording_header_text(header));
    if (!start.ok) return WriteResult{false, start.error};
    // The kit is touched only on success, so a failed start leaves it without a new recorder.
    kit.recorder = std::move(start.recorder);
    return WriteResult{true, {}};
}

std::string replay_refusal(const ScriptPlayer& script,
                           const std::optional<std::string>& texture_argument) {
    const std::optional<RecordingHeader> header = read_recording_header(script.text);
    if (!header) return {};
    const ReplayCheck check = check_replay(
        *header, starting_texture(starting_path(texture_argument)), TILEWRIGHT_VERSION);
    // Notes are reported even when the replay is then refused.
    for (const std::string& note : check.notes) report(note);
    return check.refusal;
}
