#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "layout/rect.h"
#include "machine/kit.h"

// The start menu's small dialogs. Each is a panel on layer 1: inner rectangles
// in the panel colour framed by 6-pixel strips in the border colour.

void draw_panel_inner(Surface& frame, std::initializer_list<Rect> boxes);
void draw_panel_borders(Surface& frame, std::initializer_list<Rect> boxes);

// The file name a typed entry gives: blanks trimmed at both ends, cut at the
// first point of its last part (so that "../wall" still names a file in the
// folder above), with the extension added; every character kept otherwise. A
// backslash separates folders too. Nothing when no name is left.
std::optional<std::string> name_with_extension(std::string_view entry, std::string_view extension);

// Asks for a new texture file's name; nothing after Escape or an entry that
// leaves no name (a closed window gives way at once).
std::optional<std::string> ask_new_file_name(Kit& kit);
// " Not implemented yet" in a panel, for the frame the caller shows next.
void show_not_implemented(Surface& frame);
// The directory in a panel of one or two lines; a path longer than the two lines
// hold shows its end, with "..." in front.
void show_directory_box(Surface& frame, const std::string& directory_text);
