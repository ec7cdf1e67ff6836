#include "app/recovery.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/editor.h"
#include "app/shell.h"
#include "document/texture_file.h"

namespace fs = std::filesystem;

namespace {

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

}  // namespace

void keep_unsaved_work(Editor& editor) {
    const ShellState& shell = editor.shell;
    if (!shell.document_loaded || editor.document.edit.edits == shell.saved_edits) return;
    Document recovered = editor.document;
    if (commit_tile(recovered, NavigationRequest::STAY) == CommitResult::NEEDS_NAME) {
        commit_named_tile(recovered, unused_tile_name(recovered, "recovered"));
    }
    const std::string file = shell.texture_file + ".recovered";
    const WriteResult written = write_new_output(file, texture_file_text(recovered));
    std::error_code error;
    report(written.ok ? "unsaved changes written to " + fs::absolute(file, error).string()
                      : written.error);
}
