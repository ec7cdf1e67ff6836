#pragma once

struct Editor;
struct ViewState;

// Acts on the key read in the previous pass (at most one key a pass).
void dispatch_key(Editor& editor);
// Moves the view origin by the scroll velocities, then lets them decay.
void apply_inertia(ViewState& view);
