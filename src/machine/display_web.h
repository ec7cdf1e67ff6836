#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "machine/display.h"

// What the browser did between two pumps, in order: the canvas's own events,
// queued by the page's event handlers while the editor waits at the frame
// boundary, and moved into the mouse driver and the key buffer by the pump.
struct WebEvent {
    enum class Kind { MOVE, PRESS, RELEASE, KEY, CHARACTER };
    Kind kind = Kind::MOVE;
    int x_units = 0;  // MOVE, PRESS, RELEASE: the pointer in driver units
    int y = 0;
    int button = 0;     // PRESS, RELEASE: MOUSE_LEFT or MOUSE_RIGHT
    int scan_code = 0;  // KEY: an extended key's scan code, or 0 for a character key
    char character = 0;
};

// The browser backend's own record: the canvas it draws on, the events waiting
// for the next pump, what the canvas shows now and the pacing clock.
struct WebCanvas {
    std::string canvas_selector = "#canvas";
    std::string storage_folder;  // the folder kept in the browser's storage
    bool opened = false;
    std::vector<WebEvent> events;
    std::vector<uint8_t> rgba;  // 320x200, four bytes a pixel, for the canvas
    std::vector<uint8_t> shown_pixels;
    DisplayColours shown_colours{};
    double last_show_ms = 0;
    bool shown_since_pump = false;
    int late_releases = 0;  // buttons pressed and released within one pump
    long long frames_shown = 0;
    std::string texture_file;  // as the shell last told it
    bool unsaved = false;
};

// A Display that draws on the page's canvas with the 256 colours, takes the
// canvas's mouse and keys, paces the editor at 70 frames a second by the
// browser's clock and yields to the browser at every frame, and keeps the
// editor's folder `storage_folder` in the browser's storage after every write.
Display web_display(WebCanvas& canvas, const std::string& storage_folder);

// Mounts the browser's storage at `folder` (made when missing) and fills it with
// what was kept there before; not ok, with the reason, when it cannot be.
WriteResult open_web_storage(const std::string& folder);
// Tells the page, in its status line, that the editor has ended.
void web_editor_ended(int status);
