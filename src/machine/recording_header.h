#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The comments a recording starts with: which program made it, at which window
// scale, and the texture file the session started on with a hash of its bytes
// then. A replay reads them back, so that a recording played on other files is
// refused instead of making something the session never made.

enum class StartingFile {
    NONE,        // no texture file was named (the start menu chose one)
    ABSENT,      // the named file did not exist: the editor made it
    UNREADABLE,  // something that cannot be read is at the name (the editor refuses it)
    PRESENT,     // the file and the hash of its bytes
};

struct StartingTexture {
    StartingFile state = StartingFile::NONE;
    std::string name;        // the file's own name, without its folder, in the safe form
    std::uint64_t hash = 0;  // content_hash of its bytes; PRESENT only
};

struct RecordingHeader {
    std::string version;                     // the version of the program that recorded
    std::string scale;                       // the window scale asked for: a number, or "fit"
    std::optional<StartingTexture> texture;  // nothing when the line is missing or unreadable
};

// The texture file a run starts on, as it is now: the file at `path`, or none named.
StartingTexture starting_texture(const std::optional<std::filesystem::path>& path);

// The header's comment lines, each ending in a line break.
std::string recording_header_text(const RecordingHeader& header);

// The header of a script that is a recording: read from the comments before
// its first command; nothing when the script is no recording.
std::optional<RecordingHeader> read_recording_header(std::string_view script);

// Whether a recording may be played on the files it is given now.
struct ReplayCheck {
    std::string refusal;             // why it may not; empty when it may
    std::vector<std::string> notes;  // what may make the replay differ, to be said
};
ReplayCheck check_replay(const RecordingHeader& header, const StartingTexture& now,
                         std::string_view version);
