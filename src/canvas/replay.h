#pragma once

#include <cstddef>

#include "canvas/view.h"
#include "document/document.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

constexpr const char* UNDO_MESSAGE = "Last Action has been erased";
constexpr int UNDO_MESSAGE_FRAMES = 25;

// Draws every action of the tile being edited onto the frame, in order, through
// the view, unless the replay is hidden; returns how many were drawn (every entry
// counts, whatever its kind).
int replay_tile(Surface& frame, const EditBuffer& edit, const ViewState& view);
// The replay's own loop: draws the entries from `first` on, in order, up to the
// end marker (or the last entry held); returns the entry it stopped at.
std::size_t replay_entries(Surface& frame, const EditBuffer& edit, const ViewState& view,
                           std::size_t first);
void undo_last_action(EditBuffer& edit);
// "r": puts back the last undone action, as often as there were undos since the
// last new action.
void redo_last_action(EditBuffer& edit);
// The counter is 0 when no message shows, else the message frame about to be drawn.
void start_undo_message(int& counter);
void draw_undo_message(Surface& frame, int& counter);
