// Stub: to be replaced by the input script's implementation.
#include "platform/input_script.h"

ScriptLoad load_input_script(const std::string&) { return {}; }
ScriptLoad parse_input_script(const std::string&, const std::string&) { return {}; }
ScriptStep play_script_step(ScriptPlayer&, MouseDriver&, KeyBuffer&) { return {{}, true}; }
