#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Editor;
enum class PointerStep;

// The program's spine: start-up, the main loop and the end of the run. Loading
// and saving documents is in app/documents.h. Each operation returns; what
// comes next is said by editor.shell.flow.

// How the shell goes on after the operation in progress returns. Ending the
// program, loading another document and abandoning a pass all return to the
// main loop's top this way; nothing grows the stack or leaves from deep inside.
enum class Flow {
    RUN,            // carry on with the pass
    NEXT_PASS,      // the rest of this pass is skipped
    LOAD_DOCUMENT,  // load the texture file named in the settings file, then run
    END,            // shut down and return exit_status to main
};

// The application shell's own state.
struct ShellState {
    // The key read at the end of the previous pass, acted on by dispatch_key in
    // this one: empty, one character, or a 0 and a scan code.
    std::string pending_key;
    // Set by load_document once a texture file has been read in this run; read by
    // switch_document, which saves the open document first.
    bool document_loaded = false;
    // Set by load_document once the editor's one-time set-up has run.
    bool editor_started = false;
    // Set once load_pictures has said which pictures are missing or short, so
    // that it is said once a run.
    bool pictures_checked = false;
    // The current texture file name: from the command line or the start menu, else
    // read by load_document from the settings file.
    std::string texture_file;
    // Set by every operation that ends a pass early, loads a document or ends the
    // run; read by main_loop at its top.
    Flow flow = Flow::RUN;
    int exit_status = 0;  // set by shut_down
    // The document's edit count when it was last read or written (load_document,
    // commit_and_write); a different count means unsaved work.
    std::uint64_t saved_edits = 0;
    std::filesystem::path data_directory;  // where pal256.pal and the pictures ship; set by main
    // Counts the create and upgrade round trips of one load (load_document,
    // create_document), so that a file that never settles is reported.
    int load_attempts = 0;
};

// Says a message on standard error, after the program's name, on one line in
// the safe form of safe_text.
void report(const std::string& message);

// Runs the whole program on an editor whose kit has its display and (maybe)
// its script; returns the exit status.
int run_editor(Editor& editor, const std::optional<std::string>& texture_argument);

// Checks the command line's texture file (apply_command_line), opens the screen
// and asks the main loop to load the document; when either fails the run ends
// with status 1, the reason said.
void start_up(Editor& editor, const std::optional<std::string>& texture_argument);
// Makes the argument's folder the current directory and returns the texture
// file's name in it; nothing (the reason said) when the folder cannot be entered
// or the name can never be a texture file.
std::optional<std::string> apply_command_line(const std::string& argument);
// Runs passes, loads and the end of the run, as editor.shell.flow says, until
// the flow is END; a pass that shows no frame still passes the frame boundary.
void main_loop(Editor& editor);
// One turn of the main loop: the load asked for or one pass, then the frame
// boundary when the pass showed no frame, and the end of the run when it is
// over. `pointer` says whether the pass reads the pointer, and is set for the
// next turn.
void main_loop_turn(Editor& editor, PointerStep& pointer);
void shut_down(Editor& editor, int status);
// The frame boundary said the run is over (the script ended, a shot could not
// be written, a signal arrived): it ends at once, as after "no" in the save
// prompt; after a signal, unsaved work is kept first. Run by the main loop.
void end_run(Editor& editor);
