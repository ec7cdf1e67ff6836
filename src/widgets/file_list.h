#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/kit.h"

// The file list window: a small framed window with a title bar to drag it by,
// eight rows, two scroll buttons and a close button, run in its own frame loop.

// The names the window offers, in the order shown.
struct FileNameList {
    std::vector<std::string> names;
    std::string empty_text;  // shown in the first row when there are no names; never chosen
};

// The window's own state, set afresh on every opening. The pointer is the one
// read at the end of the previous frame (0, 0 and no button before the first).
struct FileListState {
    int window_x = 0;  // offset of the window from its place at (44, 101)
    int window_y = 0;
    int selected_row = 0;           // the selected entry of the names
    int first_visible_row = 0;      // the first entry shown when there are more than eight
    int frames_until_repeat = 0;    // frames until a held scroll button steps again
    bool dragging = false;          // the title bar is held: the window follows the pointer
    bool pointer_read_yet = false;  // a pointer position has been read (the drag has a start)
    int previous_pointer_x = 0;     // the pointer one frame earlier, which a drag moves from
    int previous_pointer_y = 0;
    int pointer_x = 0;
    int pointer_y = 0;
    bool left_held = false;
};

enum class FileListStep { GOING_ON, CHOSEN, CLOSED };

// One frame of the window: the rows, the keys, the choice, the scrolling, the
// frame shown, the mouse, the close button, the drag and the window's pieces.
FileListStep file_list_frame(Kit& kit, const FileNameList& list, FileListState& state);

// Shows the names until one is chosen (Enter, or a click on a row) or the window
// is left (Escape, its close button, a closed program window): the chosen name, or
// nothing. Enter with no names does nothing.
std::optional<std::string> file_list_window(Kit& kit, const FileNameList& list);

// A filled box on layer 1 kept inside x 1-319, y 1-199; nothing when it lies
// wholly beyond one edge.
void clipped_box(Surface& frame, int x1, int y1, int x2, int y2, int colour);
