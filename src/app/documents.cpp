#include "app/documents.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "app/editor.h"
#include "app/load_pictures.h"
#include "document/palette_file.h"
#include "document/texture_file.h"
#include "files/atomic_write.h"
#include "files/read_file.h"
#include "ui/file_chooser.h"
#include "ui/navigation.h"
#include "ui/save_prompt.h"

namespace {

// Files the shell wrote are made to last where the display keeps them in a
// store of its own (the browser's storage); elsewhere this does nothing.
void persist_files(Kit& kit) {
    if (kit.display.persist) kit.display.persist(kit.display.context);
}

// A create or upgrade round trip that does not settle within this many loads
// means the file cannot be made readable; the user is told instead of looping.
constexpr int MAX_LOAD_ROUNDS = 3;

// The pointer's range when the editor starts, until the interface sets its own
// in the first frame, and the offset of the pointer rows.
constexpr int EDITOR_RANGE_X1 = 2, EDITOR_RANGE_Y1 = 16, EDITOR_RANGE_X2 = 320,
              EDITOR_RANGE_Y2 = 200;
constexpr int POINTER_ROW_OFFSET = 16;

// The start menu: the name chosen becomes the current texture file and is
// remembered; false when the program is to end instead (it has been shut down:
// Escape or a closed window end it with status 0 and write nothing).
bool choose_and_remember(Editor& editor, const std::string& reason) {
    const std::optional<std::string> chosen =
        choose_texture_file(editor.kit, editor.start_menu, reason, editor.shell.data_directory);
    if (!chosen) {  // when the run ended there instead, the main loop ends it with its status
        shut_down(editor, 0);
        return false;
    }
    remember_texture_file(editor, *chosen);
    editor.shell.load_attempts = 0;  // a new choice is a new load
    // The click that chose the file is used up: its release draws nothing in the editor.
    editor.ui.pointer.left_held = editor.ui.pointer.right_held = false;
    editor.drag = DragState{};
    editor.drag.wait_for_release = true;
    return true;
}

// The file cannot be used: say why in the start menu and let the user choose another.
void choose_another(Editor& editor, const std::string& reason) {
    report(reason);
    if (choose_and_remember(editor, reason)) editor.shell.flow = Flow::LOAD_DOCUMENT;
}

// Commits the tile being edited and writes the texture file. A write that fails
// keeps the old file and the document in memory, so the user can try again; so
// does an untitled tile whose name the user declined to give.
bool commit_and_write(Editor& editor) {
    switch (store_current_tile(editor.kit, editor.document)) {
        case StoreOutcome::STORED:
            break;
        case StoreOutcome::CANCELLED:
            show_notice(editor.ui.notice, "Not saved: the tile has no name");
            return false;
        case StoreOutcome::ENDED:
            return false;
    }
    const WriteResult written = write_texture_file(editor.shell.texture_file, editor.document);
    if (!written.ok) {
        report(written.error);
        show_notice(editor.ui.notice, "Not saved: " + written.error);
        return false;
    }
    editor.shell.saved_edits = editor.document.edit.edits;
    persist_files(editor.kit);
    return true;
}

// An old file whose upgrade could not be written over it is open upgraded in
// memory only: the user is told at once, on the screen too, that it cannot be
// saved (a save fails as the upgrade did, with its notice).
void say_opened_read_only(Editor& editor, const std::string& write_error) {
    const std::string& name = editor.shell.texture_file;
    std::string why = write_error;
    if (why.starts_with(name + ": ")) why.erase(0, name.size() + 2);
    const std::string message = name + ": an old file that cannot be upgraded on disk (" + why +
                                "): opened read-only; saving it is refused";
    report(message);
    show_notice(editor.ui.notice, message);
}

void release_document(Editor& editor) {
    Document& document = editor.document;
    TileTable names = std::move(document.tiles);  // the table lives for the whole run
    // The revision goes on across documents, so that a kept replay of the old
    // one is never taken for the new one.
    const std::uint64_t revision = document.edit.revision + 1;
    document = Document{};
    document.tiles = std::move(names);
    document.edit.revision = revision;
}

}  // namespace

void remember_texture_file(Editor& editor, const std::string& name) {
    editor.shell.texture_file = name;
    const WriteResult settings = write_settings(name);
    if (!settings.ok) report(settings.error);
    persist_files(editor.kit);
}

std::string texture_file_problem(const std::string& name, const FileCheck& check) {
    switch (check.kind) {
        case FileKind::MISSING:
            if (!name.empty() && name.back() == '/') return "is a folder name";
            return {};
        case FileKind::FOLDER:
        case FileKind::OTHER:
            return check.reason;
        case FileKind::REGULAR:
            break;
    }
    const std::string why = why_unreadable(name);
    return why.empty() ? std::string() : "cannot be read: " + why;
}

void load_document(Editor& editor) {
    ShellState& shell = editor.shell;
    Document& document = editor.document;
    editor.ui.drawing_colour = COLOUR_TEXT;
    document.current_tile = 0;
    editor.view.scroll_mode = ScrollMode::INERTIAL;
    editor.background.background_shown = true;
    select_colour(editor.ui, COLOUR_TEXT);

    if (!load_pictures(editor)) return;

    if (shell.texture_file.empty()) {
        const std::optional<std::string> name = read_settings();
        if (!name) {
            switch_document(editor);
            return;
        }
        shell.texture_file = *name;
    }
    const FileCheck check = check_file(shell.texture_file);
    const std::string problem = texture_file_problem(shell.texture_file, check);
    if (!problem.empty()) {
        choose_another(editor, shell.texture_file + ": " + problem);
        return;
    }
    if (check.kind == FileKind::MISSING && !touch_file(shell.texture_file)) {
        choose_another(editor, shell.texture_file + ": cannot be created: " + std::strerror(errno));
        return;
    }
    if (holds_no_data(shell.texture_file)) {
        create_document(editor);
        return;
    }
    const TextureRead read = read_texture_file(shell.texture_file, document,
                                               editor.kit.display_colours, shell.data_directory);
    if (!read.ok) {
        choose_another(editor, read.error);
        return;
    }
    persist_files(editor.kit);  // the file may have been made or upgraded on the way
    shell.load_attempts = 0;
    shell.document_loaded = true;
    shell.saved_edits = document.edit.edits;
    if (!read.upgrade_not_written.empty()) say_opened_read_only(editor, read.upgrade_not_written);

    if (!shell.editor_started || document.stored_tile_count == 0) {
        new_untitled_tile(document);
    } else {
        open_tile(document, 0);
    }
    if (!shell.editor_started) {
        set_mouse_range(editor.kit.mouse, EDITOR_RANGE_X1, EDITOR_RANGE_Y1, EDITOR_RANGE_X2,
                        EDITOR_RANGE_Y2);
        editor.ui.pointer.row_offset = POINTER_ROW_OFFSET;
        editor.ui.drawing_colour = COLOUR_TEXT;
        editor.view.origin_x = 1.0f;
        editor.view.origin_y = 1.0f;
        shell.editor_started = true;
        editor.ui.highlight_box = FIRST_HIGHLIGHT;
        editor.ui.saved_highlight_box = FIRST_HIGHLIGHT;
    }
    shell.flow = Flow::RUN;
}

void create_document(Editor& editor) {
    ShellState& shell = editor.shell;
    if (++shell.load_attempts > MAX_LOAD_ROUNDS) {
        shell.load_attempts = 0;
        choose_another(editor, shell.texture_file + ": could not be made into a texture file");
        return;
    }
    PaletteLoad palette = load_default_palette(shell.data_directory);
    if (!palette.ok) {  // a new file cannot be made, but another may still be opened
        choose_another(editor, shell.texture_file + ": cannot be made: " + palette.error);
        return;
    }
    Document& document = editor.document;
    release_document(editor);
    document.palette = std::move(palette.palette);
    document.stream = {END_MARKER};
    document.stored_tile_count = 0;
    document.empty_document = true;

    // A brand-new file: written as it is, with no tile to commit first.
    const WriteResult written = write_texture_file(shell.texture_file, document);
    if (!written.ok) {  // nothing to load: another file may be chosen
        release_document(editor);
        choose_another(editor, written.error);
        return;
    }
    release_document(editor);
    persist_files(editor.kit);
    shell.flow = Flow::LOAD_DOCUMENT;
}

void switch_document(Editor& editor) {
    ShellState& shell = editor.shell;
    if (shell.document_loaded && !save_document(editor)) return;  // stay with this document
    if (!choose_and_remember(editor, "")) return;
    release_document(editor);
    shell.flow = Flow::LOAD_DOCUMENT;
}

void save_and_quit(Editor& editor) {
    const PromptAnswer answer = ask_save_changes(editor.kit, editor.ui.pointer);
    // A click that answered the prompt is used up: no drawing starts from it.
    editor.drag.wait_for_release = true;
    if (answer == PromptAnswer::CANCELLED) return;
    if (answer == PromptAnswer::NO) {
        shut_down(editor, 0);
        return;
    }
    if (commit_and_write(editor)) shut_down(editor, 0);
}

bool save_document(Editor& editor) {
    return commit_and_write(editor);
}
