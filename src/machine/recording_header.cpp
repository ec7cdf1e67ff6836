/*
 * Writes and reads the comment lines that open a recording, and decides whether a recording may be
 * replayed on the present files. starting_texture captures the state of a texture file,
 * recording_header_text turns it into lines, and read_recording_header parses them back using the
 * same prefix and suffix constants, so a change to one of these changes both directions.
 * check_replay then compares the recorded state with a fresh one: a different state or content
 * refuses the replay, while a different version or name only adds a note.
 */
#include "machine/recording_header.h"

#include <new>
#include <system_error>

#include "files/content_hash.h"
#include "files/read_file.h"
#include "text/text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PROGRAM_PREFIX = "# tilewright ";
constexpr std::string_view PROGRAM_SUFFIX = " recording";
constexpr std::string_view SCALE_PREFIX = "# scale ";
constexpr std::string_view TEXTURE_PREFIX = "# texture ";
constexpr std::string_view HASH_WORD = " fnv1a64 ";
constexpr std::string_view ABSENT_WORD = " absent";
constexpr std::string_view UNREADABLE_WORD = " unreadable";

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool ends_with(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap on a shorter text and substr
    // would then throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::optional<std::uint64_t> parse_hash(std::string_view digits) {
    // Sixteen hex digits fill the 64 bits exactly, so the shifts below lose nothing. Shorter,
    // longer or upper-case forms are rejected.
    if (digits.size() != 16) return std::nullopt;
    std::uint64_t hash = 0;
    for (const char c : digits) {
        int value = 0;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up four bits: "1f" at the end adds 1, then 1 * 16 + 15
        // = 31.
        hash = (hash << 4) | static_cast<std::uint64_t>(value);
    }
    return hash;
}

std::optional<StartingTexture> parse_texture(std::string_view rest) {
    StartingTexture texture;
    if (rest == "none") return texture;
    // The two words can be tested before the hash, because a valid hash line ends in sixteen hex
    // digits and so matches neither.
    if (ends_with(rest, ABSENT_WORD)) {
        texture.state = StartingFile::ABSENT;
        texture.name = std::string(rest.substr(0, rest.size() - ABSENT_WORD.size()));
        return texture;
    }
    if (ends_with(rest, UNREADABLE_WORD)) {
        texture.state = StartingFile::UNREADABLE;
        texture.name = std::string(rest.substr(0, rest.size() - UNREADABLE_WORD.size()));
        return texture;
    }
    // The search runs from the end because the name may itself contain the hash word: "a fnv1a64
    // b.png fnv1a64 " followed by the digits yields the name "a fnv1a64 b.png".
    const std::size_t at = rest.rfind(HASH_WORD);
    if (at == std::string_view::npos) return std::nullopt;
    const std::optional<std::uint64_t> hash = parse_hash(rest.substr(at + HASH_WORD.size()));
    if (!hash) return std::nullopt;
    texture.state = StartingFile::PRESENT;
    texture.name = std::string(rest.substr(0, at));
    texture.hash = *hash;
    return texture;
}

std::string describe(const StartingTexture& texture) {
    switch (texture.state) {
        case StartingFile::NONE:
            return "no texture file named";
        case StartingFile::ABSENT:
            return texture.name + " not yet there";
        case StartingFile::UNREADABLE:
            return texture.name + " that could not be read";
        case StartingFile::PRESENT:
            break;
    }
    return texture.name + " (fnv1a64 " + content_hash_text(texture.hash) + ")";
}

}  // namespace

StartingTexture starting_texture(const std::optional<fs::path>& path) {
    StartingTexture texture;
    if (!path) return texture;
    texture.name = safe_text(path->filename().string());
    std::error_code error;
    // fs::exists follows links, so a link whose target is gone looks missing. The second test sees
    // the link itself and keeps it from counting as ABSENT; it ends up UNREADABLE.
    if (!fs::exists(*path, error) && !fs::is_symlink(fs::symlink_status(*path, error))) {
        texture.state = StartingFile::ABSENT;
        return texture;
    }
    // Set ahead of the checks, so that each early return below reports it. A FIFO or device stops
    // at the next test, before read_file could block on opening it.
    texture.state = StartingFile::UNREADABLE;
    if (!fs::is_regular_file(*path, error)) return texture;
    try {
        const std::optional<std::string> bytes = read_file(*path);
        if (!bytes) return texture;
        texture.state = StartingFile::PRESENT;
        texture.hash = content_hash(*bytes);
    } catch (const std::bad_alloc&) {
        // Running out of memory while loading or hashing counts as unreadable and does not end the
        // program.
        texture.state = StartingFile::UNREADABLE;
    }
    return texture;
}

std::string recording_header_text(const RecordingHeader& header) {
    std::string text;
    text += PROGRAM_PREFIX;
    text += header.version;
    text += PROGRAM_SUFFIX;
    text += '\n';
    text += SCALE_PREFIX;
    text += header.scale;
    text += '\n';
    // A header without a texture writes no line at all, which differs from the written "none":
    // check_replay compares nothing in the first case and expects no named file in the second.
    if (header.texture) {
        const StartingTexture& texture = *header.texture;
        text += TEXTURE_PREFIX;
        switch (texture.state) {
            case StartingFile::NONE:
                text += "none";
                break;
            case StartingFile::ABSENT:
                text += texture.name;
                text += ABSENT_WORD;
                break;
            case StartingFile::UNREADABLE:
                text += texture.name;
                text += UNREADABLE_WORD;
                break;
            case StartingFile::PRESENT:
                text += texture.name;
                text += HASH_WORD;
                text += content_hash_text(texture.hash);
                break;
        }
        text += '\n';
    }
    text += "# play it back with --headless --script on a copy of the files it started on\n";
    return text;
}

std::optional<RecordingHeader> read_recording_header(std::string_view script) {
    // A UTF-8 byte order mark would hide the '#' of the first line, and the recording would not be
    // recognised.
    if (starts_with(script, "\xEF\xBB\xBF")) script.remove_prefix(3);
    std::optional<RecordingHeader> header;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        // The last line may lack a line break. Adding 1 to npos would wrap to 0, remove nothing
        // and loop for ever.
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        if (ends_with(line, "\r")) line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (line.front() != '#') break;  // the first command ends the header
        // Until the program line is found, the first line that is not blank must be it; otherwise
        // the script is no recording. Afterwards unknown comments are skipped, and a repeated
        // scale or texture line replaces the earlier one.
        if (!header) {
            if (!starts_with(line, PROGRAM_PREFIX) || !ends_with(line, PROGRAM_SUFFIX)) break;
            line.remove_prefix(PROGRAM_PREFIX.size());
            line.remove_suffix(PROGRAM_SUFFIX.size());
            header.emplace();
            header->version = std::string(line);
        } else if (starts_with(line, SCALE_PREFIX)) {
            header->scale = std::string(line.substr(SCALE_PREFIX.size()));
        } else if (starts_with(line, TEXTURE_PREFIX)) {
            header->texture = parse_texture(line.substr(TEXTURE_PREFIX.size()));
        }
    }
    return header;
}

ReplayCheck check_replay(const RecordingHeader& header, const StartingTexture& now,
                         std::string_view version) {
    ReplayCheck check;
    if (header.version != version) {
        check.notes.push_back("the recording was made by tilewright " + header.version +
                              "; this is " + std::string(version) + ": the replay may differ");
    }
    if (!header.texture) return check;
    const StartingTexture& then = *header.texture;
    // The hash counts only when both files are PRESENT. Names are left out, so two absent files
    // with different names still match and lead only to the note below.
    const bool same =
        then.state == now.state && (then.state != StartingFile::PRESENT || then.hash == now.hash);
    if (!same) {
        check.refusal = "the recording started on " + describe(then) + ", this run on " +
                        describe(now) + ": play it on a copy of the files it started on";
        return check;
    }
    if (then.name != now.name) {
        check.notes.push_back("the recording started on " + then.name + ", this run on " +
                              now.name + ": its name may show differently");
    }
    return check;
}
