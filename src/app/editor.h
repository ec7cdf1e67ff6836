#pragma once

#include "app/frame.h"
#include "app/shell.h"
#include "canvas/replay_cache.h"
#include "canvas/tools.h"
#include "canvas/view.h"
#include "document/document.h"
#include "machine/kit.h"
#include "ui/background.h"
#include "ui/file_chooser.h"
#include "ui/screen.h"

// All long-lived state of the editor, in a few records, each declared beside the operations that
// own it. One Editor owns them; only the shell sees it whole and passes each operation the records
// it uses.
struct Editor {
    Kit kit;
    Document document;
    UiState ui;
    ViewState view;
    BackgroundState background;
    DragState drag;
    Requests requests;
    ShellState shell;
    StartMenu start_menu;      // the highlighted item survives from one use of the menu to the next
    ReplayCache replay_cache;  // the last replay's picture, kept by replay_tile_cached
};

// True once the shell has been asked to stop the pass or the run.
inline bool pass_abandoned(const Editor& editor) {
    return editor.shell.flow != Flow::RUN;
}
