#pragma once

#include "machine/kit.h"

// F10: every key and what the toolbar, the side panel and the colour strip do,
// in a panel over the editor's screen, with its own frame loop. Any key or a
// press of a mouse button closes it and does nothing else; so does closing the
// window, which the editor then answers. False when the run ended while it
// showed.
bool show_key_help(Kit& kit);
