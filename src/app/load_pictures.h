#pragma once

struct Editor;

// The start picture with its colours, shown while the button and pointer
// pictures load into layers 2 and 3; then the screen is cleared. Run at every
// document load; what is missing or short is said once a run. Whether the run
// goes on after the start picture's frame.
bool load_pictures(Editor& editor);
