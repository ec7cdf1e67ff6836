#pragma once

#include <filesystem>
#include <string>

#include "document/document.h"
#include "platform/kit.h"

// All long-lived state of the editor, in the few records the design names.
// One Editor owns them; operations are free functions taking what they use,
// so a test builds a fresh editor on a headless display in one line.

enum Tool : int {
    TOOL_LINE = 0,
    TOOL_RECTANGLE = 1,
    TOOL_CIRCLE = 2,
    TOOL_SQUARE = 3,
    TOOL_FREEFORM = 4,
    TOOL_PICK = 5,
    TOOL_PAINT = 6,
};
constexpr int TOOL_COUNT = 7;

enum class ScrollMode { INERTIAL, STEP };

struct HighlightBox {
    float x1 = 2, y1 = 77, x2 = 25, y2 = 99;  // the line tool's button
};

struct SwatchCorner {
    int x = 0;
    int y = 0;
};

// The user interface: pointer, tool, colours, tips.
struct UiState {
    int pointer_x = 0;
    int pointer_y = 0;
    int pointer_row = 0;
    int pointer_row_offset = 0;  // 16 from the first entry of the editor on
    bool left_held = false;
    bool right_held = false;
    int current_tool = TOOL_LINE;
    HighlightBox highlight_box;
    HighlightBox saved_highlight_box;
    int selected_colour = 15;
    SwatchCorner selected_swatch{100, 174};
    SwatchCorner hovered_swatch{0, 0};
    int drawing_colour = 15;
    std::string tip_text;
    int actions_drawn = 0;
    int undo_message_counter = 0;  // 0: no message; else the message frame about to be drawn
};

// The view through which the canvas shows the tile, and its scrolling.
struct ViewState {
    float origin_x = 1.0f;
    float origin_y = 1.0f;
    float velocity_x = 0.0f;
    float velocity_y = 0.0f;
    ScrollMode scroll_mode = ScrollMode::INERTIAL;
    bool replay_hidden = false;
    bool background_shown = true;
    bool background_loaded = false;
};

// The drag in progress with the drawing tools.
struct DragState {
    float start_x = 0.0f;
    float start_y = 0.0f;
    bool armed = false;
    bool latched = false;
    float preview_countdown = 0.0f;
    bool preview_on = false;
};

// Requests between subsystems: set in one place, served once during the frame
// composition in a fixed order.
struct Requests {
    bool quit_request = false;
    bool silent_save = false;
    bool navigation_pending = false;
    NavigationRequest navigation_request = NavigationRequest::LAST;
    bool background_request = false;
    bool pick_requested = false;
};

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
    std::string key_buffer;
    std::string prompt_answer;  // "yes" or "no"
    bool prompt_cancelled = false;
    bool creating_document = false;
    bool document_loaded = false;
    bool editor_started = false;
    std::string texture_file;  // the current texture file name
    Flow flow = Flow::RUN;
    int exit_status = 0;
    std::filesystem::path data_directory;  // where pal256.pal and the pictures ship
    int load_attempts = 0;                 // guards the create/upgrade round trips of one load
};

struct Editor {
    Kit kit;
    Document document;
    UiState ui;
    ViewState view;
    DragState drag;
    Requests requests;
    ShellState shell;
};

// True once the shell has been asked to stop the pass or the run.
inline bool pass_abandoned(const Editor& editor) {
    return editor.shell.flow != Flow::RUN;
}
