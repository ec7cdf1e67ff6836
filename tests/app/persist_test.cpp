#include "app/app_support.h"

// What the shell tells a display that keeps files in a store of its own (the
// browser's storage): every file it wrote, before the editor goes on, and
// after every pass the open file and whether it holds unsaved work.

namespace {

struct Told {
    std::vector<std::string> persisted;  // the texture file and tile.ini at each persist
    std::vector<std::pair<std::string, bool>> states;
    ScratchFolder* folder = nullptr;
};

std::string files_now(ScratchFolder& folder) {
    std::error_code error;
    const bool texture = std::filesystem::exists(folder.path / "web.tex", error);
    const bool settings = std::filesystem::exists(folder.path / "tile.ini", error);
    return (texture ? folder.bytes("web.tex") : "-") + "|" +
           (settings ? folder.bytes("tile.ini") : "-");
}

void tell_display(Editor& editor, Told& told) {
    editor.kit.display.context = &told;
    editor.kit.display.persist = [](void* context) {
        auto& t = *static_cast<Told*>(context);
        t.persisted.push_back(files_now(*t.folder));
    };
    editor.kit.display.document_state = [](void* context, const std::string& file, bool unsaved) {
        static_cast<Told*>(context)->states.emplace_back(file, unsaved);
    };
}

// The browser test's script: a new file from the start menu, a rectangle, a
// line and a fill, then Save, which names the tile.
std::string make_draw_save() {
    const std::optional<std::string> script =
        read_file(std::filesystem::path(TILEWRIGHT_FIXTURES) / ".." / "web" / "draw.script");
    EXPECT_TRUE(script) << "tests/web/draw.script cannot be read";
    return script.value_or("");
}

}  // namespace

TEST(PersistRun, EveryWriteIsToldBeforeTheEditorGoesOnAndTheLastStateIsSaved) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    Told told;
    told.folder = &scratch;
    attach_script(editor, make_draw_save());
    tell_display(editor, told);
    ASSERT_EQ(run_editor(editor, std::nullopt), 0);

    ASSERT_TRUE(scratch.bytes("web.tex").find("roof\r\n") != std::string::npos)
        << "the script saved no named tile";
    // tile.ini, the new empty file, its load and the save: each is told once written.
    ASSERT_GE(told.persisted.size(), 3u);
    EXPECT_EQ(told.persisted.front(), "-|web.tex\r\n") << "tile.ini is told first";
    EXPECT_EQ(told.persisted.back(), files_now(scratch))
        << "the save was told after its file was whole";

    ASSERT_FALSE(told.states.empty());
    const auto drawn = std::find(told.states.begin(), told.states.end(),
                                 std::pair<std::string, bool>{"web.tex", true});
    EXPECT_NE(drawn, told.states.end()) << "the drawn line was never told as unsaved work";
    EXPECT_EQ(told.states.back(), (std::pair<std::string, bool>{"web.tex", false}));
}

TEST(PersistRun, ADisplayWithoutAStoreIsLeftAlone) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The headless display, as on the desktop: no persist, no document state.
    ASSERT_EQ(run_script(editor, make_draw_save(), std::nullopt), 0);
    EXPECT_NE(scratch.bytes("web.tex").find("roof\r\n"), std::string::npos);
}
