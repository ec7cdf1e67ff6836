#pragma once

#include <string>

#include "files/file_kind.h"

struct Editor;

// Loading, creating, switching and saving the texture file the editor works
// on. Each operation returns; what comes next is said by editor.shell.flow
// (LOAD_DOCUMENT for another load, END when the run ends).

// Makes the name the current texture file and writes it into the settings file;
// a settings file that cannot be written is reported and the editor goes on
// with the file chosen.
void remember_texture_file(Editor& editor, const std::string& name);
// Why a name, of the kind check_file found, can never be a texture file (a
// folder, a FIFO, a device, a file that cannot be read); empty when it can be
// one, or does not exist yet.
std::string texture_file_problem(const std::string& name, const FileCheck& check);

// Resets the editor's view for a new document, shows the pictures, and reads
// the current texture file (or the one the settings file names) into the
// document. A missing file is created; an empty one is made a new document
// (create_document); a file that cannot be used brings the start menu back
// with its reason; no name at all opens the start menu.
void load_document(Editor& editor);
// Writes a new document with the default palette into the current texture
// file and asks for it to be loaded; a file that never settles, a missing
// palette or a failed write bring the start menu back with the reason.
void create_document(Editor& editor);
// Saves the open document (staying with it when that fails), then lets the
// user choose another texture file in the start menu and asks for it to be loaded.
void switch_document(Editor& editor);
// "Save changes ?": with yes the tile is committed, the texture file written and
// the run ended; with no the run ends with nothing written; Escape returns to
// the editor. A write that fails keeps the editor open with the document.
void save_and_quit(Editor& editor);
// Commits the tile and writes the texture file without asking; the editor goes
// on. True when the file was written.
bool save_document(Editor& editor);
