/*
 * Runs the program's palette, info and check verbs on texture files and compares exit status,
 * standard output, standard error and the files on disk. Inputs are fixtures, or files built or
 * cut in a scratch folder. Status 0 stands for success, 1 for a file that is refused or unsound,
 * and 2 for a command line that lacks something. The verbs only report on a texture file, so the
 * tests also compare its bytes afterwards, above all for files of the earlier version.
 */
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "program_support.h"

// tilewright palette, info and check, run as a user runs them.

namespace {

// Values for the last number of an action, its kind. The info test also uses 8, which is none of
// these, to get an action of unknown kind.
constexpr float LINE = 0, BOX = 1, CIRCLE = 2, FILL = 3;

// Splits at line feeds and drops them. A line feed at the very end adds no empty line, so the
// count of lines can be checked exactly.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(PaletteProgram, TheColoursAsAGimpPalette) {
    ScratchFolder scratch;
    const VerbProgramRun run = run_tilewright("palette " + shell_word(fixture("door.tex")) +
                                              " --gpl " + shell_word(scratch.path / "door.gpl"));
    ASSERT_EQ(run.status, 0) << run.both();
    const std::vector<std::string> lines = lines_of(scratch.bytes("door.gpl"));
    // Four header lines come first, so the colour with index i is on lines[4 + i].
    ASSERT_EQ(lines.size(), 4u + 256u);
    EXPECT_EQ(lines[0], "GIMP Palette");
    EXPECT_EQ(lines[1], "Name: door");
    EXPECT_EQ(lines[2], "Columns: 16");
    EXPECT_EQ(lines[3], "#");
    // The expected colours are taken from the same texture file by a separate helper, not from the
    // program's output.
    const auto channels = palette_channels(fixture("door.tex"));
    for (int i = 0; i < 256; ++i) {
        int red = -1, green = -1, blue = -1;
        char name[32] = {};
        // All four fields must be read. White space in the format matches any run of blanks or
        // tabs, so this does not pin the separators; the literal comparison of entry 15 below
        // does. The name is limited to 31 characters to leave room for the final zero in the
        // array.
        ASSERT_EQ(
            std::sscanf(lines[4 + i].c_str(), "%d %d %d\t%31[^\n]", &red, &green, &blue, name), 4)
            << lines[4 + i];
        EXPECT_EQ((std::array<unsigned char, 3>{static_cast<unsigned char>(red),
                                                static_cast<unsigned char>(green),
                                                static_cast<unsigned char>(blue)}),
                  channels[i])
            << i;
        EXPECT_EQ(std::string(name), "Index " + std::to_string(i));
    }
    EXPECT_EQ(lines[4 + 15], "255 255 255\tIndex 15");

    // Not over the texture file, and not without --gpl.
    const std::string text = read_file(fixture("door.tex")).value();
    const std::filesystem::path tex = scratch.put("d.tex", text);
    // Naming the input as the output is refused with status 1, and the bytes are compared next to
    // see that it was not overwritten. Leaving out --gpl is a usage error, hence status 2.
    EXPECT_EQ(run_tilewright("palette " + shell_word(tex) + " --gpl " + shell_word(tex)).status, 1);
    EXPECT_EQ(scratch.bytes("d.tex"), text);
    EXPECT_EQ(run_tilewright("palette " + shell_word(tex)).status, 2);
}

TEST(InfoProgram, OneLineATileThenThePaletteAndTheSameAsJson) {
    ScratchFolder scratch;
    const std::filesystem::path tex =
        scratch.put("two.tex", texture_text({{"door", {{0, 5, 10, 0, 15, LINE}}},
                                             {"odd one",
                                              {{0, 0, 4, 2, 3, BOX},
                                               {2, 2, 3, 0, 5, CIRCLE},
                                               {1, 1, 0, 0, 7, FILL},
                                               {9, 9, 9, 9, 1, 8}}}}));
    const VerbProgramRun text = run_tilewright("info " + shell_word(tex));
    ASSERT_EQ(text.status, 0) << text.both();
    // The line from (0, 5) to (10, 0) covers columns 0 to 10 and rows 0 to 5, so 11x6. In the
    // second tile the circle around (2, 2) has radius 3 and reaches from -1 to 5 both ways, so 7x7
    // from (-1, -1), with the box inside it. The unknown action at (9, 9) is counted but does not
    // widen the picture. The boxes are zeros because texture_text writes them so.
    EXPECT_EQ(text.out,
              "0 \"door\": lines 1, boxes 0, circles 0, fills 0; box (0, 0)-(0, 0); "
              "picture 11x6 from (0, 0)\n"
              "1 \"odd one\": lines 0, boxes 1, circles 1, fills 1, of unknown kind 1; "
              "box (0, 0)-(0, 0); picture 7x7 from (-1, -1)\n"
              "palette: 256 entries\n");

    const VerbProgramRun json = run_tilewright("info " + shell_word(tex) + " --json");
    ASSERT_EQ(json.status, 0) << json.both();
    // Parsing fails on any text around the JSON, so standard output must hold nothing else.
    const nlohmann::json info = nlohmann::json::parse(json.out);
    EXPECT_EQ(info.at("palette_entries"), 256);
    EXPECT_EQ(info.at("earlier_version"), false);
    ASSERT_EQ(info.at("tiles").size(), 2u);
    const nlohmann::json& odd = info.at("tiles").at(1);
    EXPECT_EQ(odd.at("index"), 1);
    EXPECT_EQ(odd.at("name"), "odd one");
    // Whole objects are compared, so a missing or additional key fails the test, while the order
    // of the keys does not matter.
    EXPECT_EQ(odd.at("actions"),
              nlohmann::json::parse(R"({"lines":0,"boxes":1,"circles":1,"fills":1,"unknown":1})"));
    EXPECT_EQ(odd.at("picture"), nlohmann::json::parse(R"({"x":-1,"y":-1,"w":7,"h":7})"));

    // The box record of the file, and the earlier version told without an upgrade.
    const std::string old = read_file(fixture("old14.tex")).value();
    const std::filesystem::path old_tex = scratch.put("old.tex", old);
    // The option stands before the file here and after it above; both orders must work.
    const VerbProgramRun old_info = run_tilewright("info --json " + shell_word(old_tex));
    ASSERT_EQ(old_info.status, 0) << old_info.both();
    const nlohmann::json old_json = nlohmann::json::parse(old_info.out);
    EXPECT_EQ(old_json.at("palette_entries"), 14);
    EXPECT_EQ(old_json.at("earlier_version"), true);
    EXPECT_EQ(old_json.at("tiles").at(0).at("box"),
              nlohmann::json::parse(R"({"minx":0,"miny":0,"maxx":31,"maxy":3})"));
    // Unlike read_texture_file, which upgrades an old file as it reads it, info must leave the
    // bytes as they were.
    EXPECT_EQ(scratch.bytes("old.tex"), old);
}

TEST(CheckProgram, ASoundFileIsStatus0AndATruncatedOneIsToldByLineAndLeftAsItIs) {
    ScratchFolder scratch;
    const std::string door = read_file(fixture("door.tex")).value();
    const std::filesystem::path sound = scratch.put("door.tex", door);
    // Cut inside the action line of the tile, on line 3.
    const std::string cut = door.substr(0, door.find(" 15 "));
    const std::filesystem::path truncated = scratch.put("cut.tex", cut);
    const std::string old = read_file(fixture("old14.tex")).value();
    const std::filesystem::path old_tex = scratch.put("old.tex", old);
    const std::filesystem::path empty = scratch.put("empty.tex", "");

    // A file of the earlier version and an empty file both count as good: the status stays 0 and
    // nothing goes to standard error.
    const VerbProgramRun good = run_tilewright("check " + shell_word(sound) + " " +
                                               shell_word(old_tex) + " " + shell_word(empty));
    EXPECT_EQ(good.status, 0) << good.both();
    EXPECT_EQ(good.err, "");
    EXPECT_NE(good.out.find("door.tex: sound, 1 tile, 256 palette entries"), std::string::npos)
        << good.out;
    EXPECT_NE(good.out.find("old.tex: sound, of the earlier version (14 palette entries)"),
              std::string::npos)
        << good.out;
    EXPECT_NE(good.out.find("empty.tex: empty"), std::string::npos) << good.out;

    // One bad file makes the status 1, but the sound one is still reported. Good results go to
    // standard output and problems to standard error, with the path and line in front.
    const VerbProgramRun bad =
        run_tilewright("check " + shell_word(sound) + " " + shell_word(truncated));
    EXPECT_EQ(bad.status, 1) << bad.both();
    EXPECT_NE(bad.err.find(truncated.string() + ": line 3: the file ends inside a tile record"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.out.find("door.tex: sound"), std::string::npos) << bad.out;

    // Nothing was written or upgraded.
    EXPECT_EQ(scratch.bytes("door.tex"), door);
    EXPECT_EQ(scratch.bytes("cut.tex"), cut);
    EXPECT_EQ(scratch.bytes("old.tex"), old);
    // The listing would also show a temporary or an additional file, which comparing the bytes of
    // the three files cannot.
    EXPECT_EQ(scratch.listing(), "cut.tex door.tex empty.tex old.tex ");
}

TEST(CheckProgram, WhatIsNoTextureFileIsToldWithoutWaiting) {
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path / "folder.tex");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A check that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((scratch.path / "pipe.tex").c_str(), 0600), 0);
    const VerbProgramRun run = run_tilewright("check " + shell_word(scratch.path / "folder.tex") +
                                              " " + shell_word(scratch.path / "pipe.tex") + " " +
                                              shell_word(scratch.path / "no.tex"));
    // All three paths are given in one run, and each must get its own message, so the first
    // problem may not end the run.
    EXPECT_EQ(run.status, 1) << run.both();
    EXPECT_NE(run.err.find("folder.tex: is not a regular file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("pipe.tex: is not a regular file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no.tex: no such file"), std::string::npos) << run.err;
    // With no file named at all the command line itself is wrong, so the status is 2 and not the 1
    // of a bad file.
    EXPECT_EQ(run_tilewright("check").status, 2);
}
