// The editor in a browser page: the same shell on the page's canvas, its folder
// kept in the browser's storage. There is no command line, so no verbs, no
// input script and no signals; the texture file is the one the folder's
// settings file names, else the start menu chooses it.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/editor.h"
#include "app/shell.h"
#include "machine/display_web.h"
#include "text/text.h"

namespace {

// The editor's folder in the browser's storage, and where the build packs the
// pictures and pal256.pal.
constexpr const char* EDITOR_FOLDER = "/tilewright";
constexpr const char* PACKED_DATA = "/data";

}  // namespace

int main() {
    const WriteResult storage = open_web_storage(EDITOR_FOLDER);
    if (!storage.ok) std::cerr << "tilewright: " << storage.error << '\n';
    std::error_code error;
    std::filesystem::current_path(EDITOR_FOLDER, error);
    if (error) {
        std::cerr << "tilewright: " << safe_text(EDITOR_FOLDER) << ": " << error.message() << '\n';
        web_editor_ended(1);
        return 1;
    }
    Editor editor;
    editor.shell.data_directory = PACKED_DATA;
    WebCanvas canvas;
    editor.kit.display = web_display(canvas, EDITOR_FOLDER);
    const int status = run_editor(editor, std::nullopt);
    web_editor_ended(status);
    return status;
}
