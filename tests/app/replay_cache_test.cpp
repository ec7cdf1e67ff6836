#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string_view>

#include "app/app_support.h"
#include "app/pass.h"
#include "files/bmp.h"
#include "support/random_session.h"

// The kept replay against the full one: the same session is played twice in
// this process, once as the editor runs and once with the replay's picture
// dropped before every turn of the main loop, so that every replay draws the
// whole tile on the ground it finds. After every turn the frame being composed
// (the ground and the replay for the next frame), the screen last presented and
// the count "Gfx :" shows next must be the same in both.

namespace {

namespace fs = std::filesystem;

// What one turn of the main loop left.
struct Turn {
    std::size_t frame = 0;   // layer 1, as the replay left it
    std::size_t screen = 0;  // layer 0
    int actions_drawn = 0;
    long long frames_presented = 0;
    bool operator==(const Turn&) const = default;
};

std::size_t pixels_hash(const Surface& surface) {
    return std::hash<std::string_view>{}(std::string_view(
        reinterpret_cast<const char*>(surface.pixels.data()), surface.pixels.size()));
}

enum class Replay { KEPT, FULL };

struct Session {
    std::string name;  // the script's name, or its seed
    std::string script;
};

constexpr int PICTURE_GROUND = 41, PICTURE_BOX = 40;

// A fresh folder: the texture file and wall.bmp, a picture of colour 41 with a
// box of colour 40 to trace and to fill over.
void lay_out_folder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "session.tex", std::ios::binary) << random_session::TEXTURE;
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    box_draw(picture, 0, 0, 319, 199, PICTURE_GROUND);
    box_draw(picture, 100, 60, 150, 100, PICTURE_BOX);
    ASSERT_TRUE(write_bmp((folder / "wall.bmp").string(), picture, DisplayColours{}).ok);
}

constexpr int TURN_LIMIT = 200000;
constexpr auto TIME_LIMIT = std::chrono::seconds(120);

// Plays the session in a fresh copy of the folder, turn by turn, and tells
// what each turn left.
std::vector<Turn> play(const Session& session, Replay replay, const fs::path& folder) {
    lay_out_folder(folder);
    fs::current_path(folder);
    Editor editor;
    attach_script(editor, session.script);
    start_up(editor, std::string("session.tex"));
    std::vector<Turn> turns;
    PointerStep pointer = PointerStep::TAKEN;
    const auto deadline = std::chrono::steady_clock::now() + TIME_LIMIT;
    while (editor.shell.flow != Flow::END) {
        if (replay == Replay::FULL) editor.replay_cache = ReplayCache{};
        main_loop_turn(editor, pointer);
        turns.push_back({pixels_hash(editor.kit.layers[LAYER_FRAME]),
                         pixels_hash(editor.kit.layers[LAYER_SCREEN]), editor.ui.actions_drawn,
                         editor.kit.frames_presented});
        if (turns.size() >= TURN_LIMIT || std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "session " << session.name << " did not end: waited for the script's "
                          << "end, stopped at turn " << turns.size() << ", frame "
                          << editor.kit.frames_presented;
            break;
        }
    }
    return turns;
}

void expect_kept_replay_matches_full(const Session& session) {
    ScratchFolder scratch;
    scratch.enter();
    const fs::path folder = scratch.path / "session";
    const std::vector<Turn> full = play(session, Replay::FULL, folder);
    const std::vector<Turn> kept = play(session, Replay::KEPT, folder);
    ASSERT_EQ(kept.size(), full.size()) << "session " << session.name;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const Turn& k = kept[i];
        const Turn& f = full[i];
        ASSERT_EQ(k.frames_presented, f.frames_presented) << session.name << ", turn " << i;
        ASSERT_EQ(k.actions_drawn, f.actions_drawn)
            << session.name << ", turn " << i << ", frame " << f.frames_presented;
        ASSERT_EQ(k.frame, f.frame) << session.name << ", turn " << i << ", frame "
                                    << f.frames_presented << ": the frame being composed differs";
        ASSERT_EQ(k.screen, f.screen) << session.name << ", turn " << i << ", frame "
                                      << f.frames_presented << ": the screen differs";
    }
}

// The script of a user's hands: moves, clicks, drags and keys, each followed by
// frames to let it act.
struct Hands {
    std::string script;
    Hands& frames(int n) {
        script += "frames " + std::to_string(n) + "\n";
        return *this;
    }
    Hands& move(int x, int y) {
        script += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return *this;
    }
    Hands& key(const std::string& k, int n = 3) {
        script += "key " + k + "\n";
        return frames(n);
    }
    Hands& type(const std::string& text) {
        script += "type " + text + "\n";
        return frames(2);
    }
    Hands& click(int x, int y) {
        move(x, y).frames(2);
        script += "down\n";
        frames(2);
        script += "up\n";
        return frames(3);
    }
    Hands& drag(int x1, int y1, int x2, int y2, int held = 2) {
        move(x1, y1).frames(2);
        script += "down\n";
        frames(held).move(x2, y2).frames(2);
        script += "up\n";
        return frames(2);
    }
};

// Screen rows of the toolbar's buttons (x 10) and the side panel's (x 305).
constexpr int UNDO = 12, FREEFORM = 60, LINE = 84, PAINT = 108, RECTANGLE = 132, SQUARE = 156,
              CIRCLE = 180;
constexpr int NEW = 12, NEXT = 37, PREVIOUS = 62, SAVE = 86, LOAD = 111;

Hands& tool(Hands& hands, int row) {
    return hands.click(10, row);
}
Hands& panel(Hands& hands, int row) {
    return hands.click(305, row);
}

// Draws one of each kind, a fill over what they left, and a freeform stroke.
Hands& draw_some(Hands& hands, int shift) {
    tool(hands, LINE).drag(60 + shift, 40, 200, 150 - shift);
    tool(hands, RECTANGLE).drag(80, 50 + shift, 140, 120);
    tool(hands, CIRCLE).drag(180 - shift, 90, 210, 110);
    tool(hands, SQUARE).drag(220, 30, 260 + shift, 60);
    tool(hands, PAINT).click(90 + shift, 70).click(240, 160).click(120, 140);
    tool(hands, FREEFORM).drag(150, 130, 190 + shift, 60, 12);
    return hands;
}

const std::vector<Session>& scripted_sessions() {
    static const std::vector<Session> sessions = [] {
        std::vector<Session> all;
        {
            Hands h;
            h.frames(3);
            draw_some(h, 0);
            h.key("u").key("u");                 // undone: the replay starts again
            tool(h, UNDO);                       // the toolbar's undo, with its message
            draw_some(h, 7);                     // new actions over the undone ones
            h.key("Right", 40).key("Down", 40);  // a glide, the origin moving every pass
            h.key("F5").key("Left", 2).key("Left", 2).key("Up", 4);  // single steps
            tool(h, PAINT).click(200, 100);                          // a fill, after the view moved
            h.key("F8").click(150, 150).key("F8", 4);  // drawn while hidden, shown again
            all.push_back({"drawing, undo, scrolling and F8", h.script});
        }
        {
            Hands h;
            h.frames(3).key("L").type("wall").key("Enter", 6);
            tool(h, PAINT).click(120, 80).click(200, 150);  // fills over the picture
            draw_some(h, 3);
            h.key("F9", 4);  // the picture hidden: the ground changes under the same actions
            tool(h, PAINT).click(130, 90);
            h.key("F9", 4).key("u", 4).key("F9", 4);
            h.key("Right", 20);
            tool(h, PAINT).click(60, 170);
            all.push_back({"fills over the background picture", h.script});
        }
        {
            Hands h;
            h.frames(3);
            draw_some(h, 0);
            panel(h, NEW).type("first").key("Enter", 5);  // the tile named and stored
            draw_some(h, 5);
            panel(h, NEW).type("second").key("Enter", 5);
            panel(h, PREVIOUS).frames(4);
            panel(h, PREVIOUS).frames(4);
            tool(h, PAINT).click(100, 100);
            panel(h, NEXT).frames(4);
            h.key("u", 3);
            panel(h, SAVE).frames(4);
            draw_some(h, 9);
            all.push_back({"tile moves and a save", h.script});
        }
        {
            // Drawn on the first tile of the run, then the file saved and opened
            // again from the start menu: its first stored tile replaces the buffer.
            Hands h;
            h.frames(3);
            draw_some(h, 2);
            panel(h, LOAD).type("drawn").key("Enter", 5);
            h.key("Down", 2).key("Enter", 3).key("Enter", 6);
            draw_some(h, 4);
            all.push_back({"a file opened again", h.script});
        }
        {
            // The tiled view keeps its wrapped picture; drawing, undo, redo, a
            // scroll, F8 and a new period must each show what drawing it anew shows.
            Hands h;
            h.frames(3);
            draw_some(h, 1);
            h.key("F6").type("64x48").key("Enter", 6);
            draw_some(h, 6);
            h.key("u", 3).key("r", 3).key("r", 3);
            h.key("F5").key("Right", 2).key("Down", 2);
            h.key("F8", 3).key("F8", 3);
            h.key("F6", 3).key("F6").type("40x40").key("Enter", 6);
            tool(h, PAINT).click(150, 100);
            h.key("u", 3).key("F6", 3);
            all.push_back({"the tiled view, redo and a new period", h.script});
        }
        return all;
    }();
    return sessions;
}

TEST(ReplayCache, EveryTurnOfScriptedSessionsMatchesAFullReplay) {
    for (const Session& session : scripted_sessions()) expect_kept_replay_matches_full(session);
}

// The soak's random sessions, over a loaded background picture. The seed is
// printed; TILEWRIGHT_REPLAY_SEED plays one again.
TEST(ReplayCache, EveryTurnOfRandomSessionsMatchesAFullReplay) {
    constexpr int SESSIONS = 4;
    constexpr int FRAMES = 1500;
    const char* chosen = std::getenv("TILEWRIGHT_REPLAY_SEED");
    const unsigned first =
        chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : std::random_device{}();
    std::cout << "replay cache: first seed " << first << std::endl;
    for (unsigned seed = first; seed < first + (chosen ? 1 : SESSIONS); ++seed) {
        ScratchFolder shots;
        std::mt19937 random(seed);
        Hands h;
        h.frames(3).key("L").type("wall").key("Enter", 6);
        const random_session::Script script =
            random_session::make_script(random, FRAMES, shots.path);
        expect_kept_replay_matches_full({"seed " + std::to_string(seed), h.script + script.text});
        if (HasFatalFailure()) return;
    }
}

}  // namespace
