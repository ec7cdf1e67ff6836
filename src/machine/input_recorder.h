#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/atomic_write.h"

struct MouseDriver;
struct KeyBuffer;
struct Kit;
enum class FrameKind;

// The session's input written down as an input script while it happens: at
// every frame boundary, what the machine took in (the pointer, the buttons,
// the keys, a closed window) becomes script lines, followed by `frames 1` for
// each frame shown. Each shown frame's lines reach the file in one write, so
// a run that is killed or crashes leaves a script of every frame it showed.
// Input taken at a boundary that showed no frame is written with the next
// frame shown: a script plays at shown frames only, and nothing reads that
// input before the next frame is shown.
struct InputRecorder {
    int fd = -1;  // opened for appending by start_input_recorder, closed by stop_input_recorder
    std::string path;  // for the message when a write fails
    std::string held;  // lines of boundaries that showed no frame
    // What the machine had taken at the last boundary.
    std::uint64_t keys_seen = 0;   // KeyBuffer::pushed
    std::uint64_t moves_seen = 0;  // MouseDriver::moves
    int buttons_seen = 0;
    bool close_seen = false;
    bool stopped = false;  // a write failed: the editor goes on unrecorded
};

// Creates the recording and writes the header. An existing file (or a link) at
// the name is never written over: a recording is kept evidence of a session,
// and the same command run again must not lose the last one.
struct RecorderStart {
    bool ok = false;
    std::string error;  // names the file and the reason
    InputRecorder recorder;
};
RecorderStart start_input_recorder(const std::string& path, std::string_view header);

// Closes the recording; what was written stays. A second call does nothing more.
void stop_input_recorder(InputRecorder& recorder);

// The script lines of what the machine took in at one boundary, written when
// the frame was shown. Not ok, with its text, the first time a write fails
// (the recording stops there).
WriteResult record_input(InputRecorder& recorder, const MouseDriver& mouse, const KeyBuffer& keys,
                         bool close_requested, bool frame_shown);

// The frame boundary's call: records into the kit's recorder, if any, and says
// on standard error when the recording had to stop.
void record_frame_input(Kit& kit, FrameKind kind);

// The script lines that put these characters of the key buffer in again.
std::string key_lines(std::string_view chars);
