#include "app/recovery.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "app/editor.h"
#include "app/shell.h"
#include "document/texture_file.h"
#include "files/new_file.h"

namespace fs = std::filesystem;

namespace {

// How many recovery files of one texture file a folder may hold before the
// folder counts as unable to take another.
constexpr int MOST_RECOVERY_FILES = 1000;
// The longest extension kept when a name is shortened.
constexpr std::size_t MOST_KEPT_EXTENSION = 16;

// A name for a tile that is no stored tile's: the base, else the base and a number.
std::string unused_tile_name(const Document& document, const std::string& base) {
    const auto taken = [&](const std::string& name) {
        for (int i = 0; i < document.stored_tile_count; ++i) {
            if (tile_name(document, i) == name) return true;
        }
        return false;
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + " " + std::to_string(n);
    return name;
}

bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The recovery file's name of the given number (1 for the first); with a limit
// (0 for none), a longer one keeps the start of the base, cut between
// characters, and the base's extension, with "~" where it was cut.
std::string recovery_name(const std::string& base, int number, std::size_t limit) {
    std::string suffix = ".recovered";
    if (number > 1) {  // appended in two steps: GCC 12 misreads the concatenation in release
        suffix += '-';
        suffix += std::to_string(number);
    }
    if (limit == 0 || base.size() + suffix.size() <= limit) return base + suffix;
    std::string extension;
    const std::size_t point = base.rfind('.');
    if (point != std::string::npos && point > 0 && base.size() - point <= MOST_KEPT_EXTENSION) {
        extension = base.substr(point);
    }
    const std::size_t fixed = suffix.size() + extension.size() + 1;  // 1 for the "~"
    if (fixed >= limit) return base + suffix;  // cannot be shortened: the file system says so
    std::size_t cut = limit - fixed;
    while (cut > 0 && continuation_byte(base[cut])) --cut;
    return base.substr(0, cut) + "~" + extension + suffix;
}

}  // namespace

RecoveryWrite write_recovery_file(const fs::path& folder, const std::string& base,
                                  std::string_view bytes, bool shorten) {
    const std::size_t limit = shorten ? longest_name(folder) : 0;
    std::vector<std::string> names;
    for (int number = 1; number <= MOST_RECOVERY_FILES; ++number) {
        names.push_back(recovery_name(base, number, limit));
    }
    const NewFileWrite written = write_under_free_name(folder, names, bytes);
    RecoveryWrite result;
    result.ok = written.ok;
    result.error_number = written.error_number;
    if (written.ok) result.file = folder / written.name;
    return result;
}

bool keep_unsaved_work(Editor& editor) {
    const ShellState& shell = editor.shell;
    if (!shell.document_loaded || editor.document.edit.edits == shell.saved_edits) return true;
    Document recovered = editor.document;
    if (commit_tile(recovered, NavigationRequest::STAY) == CommitResult::NEEDS_NAME) {
        commit_named_tile(recovered, unused_tile_name(recovered, "recovered"));
    }
    const std::string text = texture_file_text(recovered);
    const fs::path texture(shell.texture_file);
    const fs::path folder = texture.has_parent_path() ? texture.parent_path() : fs::path(".");
    const std::string base = texture.filename().string();
    const auto absolute = [](const fs::path& file) {
        std::error_code error;
        return fs::absolute(file, error).lexically_normal().string();
    };

    const RecoveryWrite beside = write_recovery_file(folder, base, text, false);
    if (beside.ok) {
        report("unsaved changes written to " + absolute(beside.file));
        return true;
    }
    const std::string not_beside = "no recovery file can be written beside " + shell.texture_file +
                                   ": " + std::strerror(beside.error_number);
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        report(not_beside + ", and HOME names no folder: the unsaved changes are lost");
        return false;
    }
    const RecoveryWrite at_home = write_recovery_file(home, base, text, true);
    if (at_home.ok) {
        report(not_beside + "; unsaved changes written to " + absolute(at_home.file));
        return true;
    }
    report(not_beside + ", nor in the home folder " + home + ": " +
           std::strerror(at_home.error_number) + ": the unsaved changes are lost");
    return false;
}
