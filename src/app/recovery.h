#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct Editor;

// The run ends on a signal, with nobody to ask: unsaved work goes to a recovery
// file beside the texture file (its name with ".recovered" added; the texture
// file itself is not touched), the untitled tile under a name of its own. An
// earlier recovery file is kept: the new one takes the next free name,
// ".recovered-2", ".recovered-3", ... When the folder cannot take it (read-only,
// full, the name too long), the user's home ($HOME) is tried, the name
// shortened there when it is too long. Standard error says where the work went.
// Nothing is written when nothing is unsaved.
// False when there was unsaved work and it could be written nowhere.
bool keep_unsaved_work(Editor& editor);

struct RecoveryWrite {
    bool ok = false;
    std::filesystem::path file;  // the folder joined with the name taken
    int error_number = 0;        // why nothing was written, when not ok
};

// Writes the bytes to a new file in the folder named after `base` as above, at
// the first free number. The file is made complete without a name and then
// linked to the name, which never replaces nor follows anything already there
// (a file, a link, a dangling link): a name taken meanwhile just moves on to
// the next number. With `shorten`, a name too long for the folder's file system
// keeps the start of the base and its extension, joined by "~".
RecoveryWrite write_recovery_file(const std::filesystem::path& folder, const std::string& base,
                                  std::string_view bytes, bool shorten);
