#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/display_colours.h"
#include "gfx/surface.h"
#include "layout/picture_pieces.h"
#include "layout/screen.h"
#include "machine/display.h"
#include "machine/input_recorder.h"
#include "machine/input_script.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"

// The record the editor runs on: the screen and its off-screen layers, the
// 256 display colours, the mouse driver and the key buffer, the display seam,
// the input script and the state of the run. Its fields stand in sections by
// who sets them: the program's entry before gfx_init, gfx_init itself, the
// screens as they draw, and the frame boundary alone. Each section and field
// says who sets it and who reads it.

// The kit is asked for ten off-screen layers; with the screen they are 0-10.
constexpr int OFF_SCREEN_LAYERS = 10;
constexpr int LAYER_COUNT = OFF_SCREEN_LAYERS + 1;

// What each layer holds; 5, 8 and 10 hold nothing.
constexpr int LAYER_SCREEN = 0;
constexpr int LAYER_FRAME = 1;          // the back buffer every frame is composed on
constexpr int LAYER_BUTTONS = 2;        // the button and start menu pictures
constexpr int LAYER_POINTER = 3;        // the pointer and the small window pictures
constexpr int LAYER_BACKGROUND = 4;     // the background picture for tracing
constexpr int LAYER_LIST_SAVE = 6;      // behind the file list window
constexpr int LAYER_DIALOG_SAVE = 7;    // behind the text field and the save prompt
constexpr int LAYER_START_PICTURE = 9;  // the start picture

struct Kit {
    // The machine the run is given. Set by the program's entry (main, or a test's
    // harness) before gfx_init, and not changed after. The display is opened by
    // gfx_init, called by the frame boundary alone and closed by gfx_shutdown.
    Display display;                     // the backend: a window, no window, or a test's own
    std::optional<ScriptPlayer> script;  // when the run is automated; played by the frame boundary
    // When the session is recorded (--record): fed by the frame boundary.
    std::optional<InputRecorder> recorder;

    // The start. Set by gfx_init, cleared by gfx_shutdown; read by both, and the
    // failure's text by the shell through gfx_error_text.
    bool display_open = false;  // gfx_init succeeded: the layers are made, the display open
    int error_code = 0;         // 0, or GFX_NO_DISPLAY
    std::string error_text;

    // The picture. The layers are made by gfx_init, drawn on by every screen, and
    // layer 0 is written only by layer_copy and present; the frame boundary shows
    // layer 0 in the display colours. The colours are set by the shell from the
    // texture file's palette, by the start picture and by the start menu; read by
    // the frame boundary with every frame shown and every shot written.
    std::array<Surface, LAYER_COUNT> layers;
    DisplayColours display_colours{};

    // The user's input. Filled by the frame boundary alone (the display's events,
    // the script's lines); read by the screens through read_mouse and read_key.
    // The mouse is reset by gfx_init and confined by gfx_enter_vga, then by
    // set_mouse_range from the shell and the status strip.
    MouseDriver mouse;
    KeyBuffer keyboard;
    // The window was closed, or a first Ctrl-C came: a request to quit. Set by the
    // frame boundary; read and cleared by the key commands (it acts as Escape);
    // read by the modal screens, which give way to it (the start menu ends).
    bool close_requested = false;

    // The run. Set by the frame boundary alone and read through its answer: the
    // loops unwind on it, and the shell ends the run with run_status.
    // run_over: the script ended or said quit, a shot could not be written, or a
    // terminating signal arrived.
    bool run_over = false;
    int run_status = 0;  // exit status once run_over: 0, 1 for a failed shot, 128 + signal
    // SIGTERM, SIGHUP or a second SIGINT, 0 for none: the shell keeps unsaved
    // work before it ends a run that a signal ended.
    int terminating_signal = 0;
    // Frames shown so far: the main loop compares it to learn whether a pass
    // showed a frame of its own.
    long long frames_presented = 0;
};

constexpr int GFX_NO_DISPLAY = 4;

// Resets the mouse driver, makes layers 0-10 of colour 0 and opens the display; 0
// on success, else GFX_NO_DISPLAY with its text in error_text (and no layers).
int gfx_init(Kit& kit, int layers, int sounds, int extra_memory);
std::string gfx_error_text(const Kit& kit);
// Shows the 320x200 screen; the mouse may roam the whole screen.
void gfx_enter_vga(Kit& kit);
// Closes the display and releases the layers; a second call does nothing more.
void gfx_shutdown(Kit& kit);
// All pixels, colour 0 included; the same layer: nothing. Copying onto layer 0
// presents the frame: that is the frame boundary. A layer number outside 0-10:
// nothing (also for layer_clear).
void layer_copy(Kit& kit, int source, int destination);
void layer_clear(Kit& kit, int layer);
// Copies the whole source onto the destination in four bands of rows (0-50,
// 51-100, 101-150, 151-200), as the screens save and restore their ground;
// colour 0 is skipped as in every block copy.
void copy_in_bands(const Surface& source, Surface& destination);
// Keeps the frame as it stands on a save layer, which is cleared first so that
// it then equals the frame: the ground a modal screen restores every frame.
void save_frame(Kit& kit, int saved_layer);
// Copies the layer onto the screen and passes the frame boundary; whether the
// run goes on.
bool present(Kit& kit, int source);
// Ends one frame of a modal screen: layer 1 is shown, cleared, and given back
// the ground kept on `saved_layer`; whether the run goes on.
bool present_and_restore(Kit& kit, int saved_layer);

// The pointer picture (POINTER_PIECE on layer 3) with its top-left at (x, y) of
// the frame; colour 0 around the arrow lets the frame show through.
void draw_pointer_picture(Kit& kit, int x, int y);

// What the last frame boundary answered: true once the run is to end. For the
// shell, which ends the run, and for a caller that must know why a modal screen
// it opened gave no answer.
inline bool run_over(const Kit& kit) {
    return kit.run_over;
}
