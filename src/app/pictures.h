#pragma once

struct Editor;

// The start picture with its colours, shown while the button and pointer
// pictures load into layers 2 and 3; then the screen is cleared. Run at every
// document load; what is missing or short is said once a run.
void load_pictures(Editor& editor);
