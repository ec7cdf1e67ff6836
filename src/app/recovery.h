#pragma once

struct Editor;

// The run ends on a signal, with nobody to ask: unsaved work goes to a recovery
// file beside the texture file (its name with ".recovered" added, written
// atomically; the texture file itself is not touched), the untitled tile under
// a name of its own. Nothing is written when nothing is unsaved.
void keep_unsaved_work(Editor& editor);
