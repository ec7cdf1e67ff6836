#include "app/shell.h"

int run_editor(Editor&, const std::optional<std::string>&) { return 0; }
void start_up(Editor&, const std::optional<std::string>&) {}
bool apply_command_line(Editor&, const std::string&) { return true; }
void load_document(Editor&) {}
void create_document(Editor&) {}
void switch_document(Editor&) {}
void main_loop(Editor&) {}
void main_loop_pass(Editor&) {}
void save_and_quit(Editor&) {}
void shut_down(Editor&, int) {}
