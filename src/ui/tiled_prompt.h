#pragma once

#include <string>

#include "canvas/view.h"
#include "document/document.h"
#include "machine/kit.h"

// F6: with the view off, asks for the period in the text field and turns the
// tiled view on at it; with the view on, turns it off. An empty answer takes
// the period used last in this run, or the first time the size of the tile's
// picture; Escape leaves the view off. Returns why an answer was refused (the
// view then stays off), or an empty text.
std::string switch_tiled_view(Kit& kit, ViewState& view, const EditBuffer& edit);
