#include "app/shell.h"

int main() {
    Editor editor;
    return run_editor(editor, std::nullopt);
}
