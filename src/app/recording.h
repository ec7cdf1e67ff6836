#pragma once

#include <optional>
#include <string>

#include "files/atomic_write.h"

struct Kit;
struct ScriptPlayer;

// A session on record (--record FILE) and its replay (--script FILE): the
// recording's header names the texture file the run starts on, and a replay
// is refused on any other.

// Puts a recorder on the kit; not ok, with the reason, when the recording
// cannot be made. Called before the run starts, so the hash is of the file's bytes as
// the session found them.
WriteResult start_recording(Kit& kit, const std::string& path, int scale,
                            const std::optional<std::string>& texture_argument);

// Whether the script may be played on the files of this run: empty when it
// may (a script that is no recording always may), else why not. What could
// make a permitted replay differ is said on standard error.
std::string replay_refusal(const ScriptPlayer& script,
                           const std::optional<std::string>& texture_argument);
