/*
 * Checks which names list_texture_files gives for a real folder and in what order, and how
 * absolute_folder_text writes a path. Each test fills its own ScratchFolder and compares the whole
 * list, so a wrong extra name fails as a missing one does.
 */
#include "files/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

TEST(FolderListing, RegularTextureFilesInAnyCaseWithTheirRealNamesSorted) {
    ScratchFolder folder;
    for (const char* name : {"wall.tex", "Roof.TEX", "a.Tex", "longer name of a tile.tex",
                             "notes.txt", "tex", "picture.bmp", "wall.tex.bak", "castle.texture"}) {
        folder.put(name, "x");
    }
    fs::create_directory(folder.path / "folder.tex");
    ASSERT_EQ(::mkfifo((folder.path / "pipe.tex").c_str(), 0600), 0);
    // A link to a regular file is listed under its own name; one that leads nowhere is left out.
    fs::create_symlink(folder.path / "wall.tex", folder.path / "link.tex");
    fs::create_symlink(folder.path / "missing", folder.path / "dangling.tex");

    const FolderListing listing = list_texture_files(folder.path);
    EXPECT_TRUE(listing.error.empty()) << listing.error;
    // The order ignores case. By bytes alone "Roof.TEX" would come first.
    EXPECT_EQ(listing.names,
              (std::vector<std::string>{"a.Tex", "link.tex", "longer name of a tile.tex",
                                        "Roof.TEX", "wall.tex"}));
}

TEST(FolderListing, NamesThatDifferOnlyInCaseAreAllListed) {
    ScratchFolder folder;
    for (const char* name : {"b.tex", "Wall.tex", "wall.tex", "WALL.tex", "A.tex"}) {
        folder.put(name, "x");
    }
    // Names equal but for case fall back to byte order, so their order does not depend on how the
    // folder is read.
    EXPECT_EQ(list_texture_files(folder.path).names,
              (std::vector<std::string>{"A.tex", "b.tex", "WALL.tex", "Wall.tex", "wall.tex"}));
}

TEST(FolderListing, AnEmptyOrMissingFolder) {
    ScratchFolder folder;
    EXPECT_TRUE(list_texture_files(folder.path).names.empty());
    EXPECT_TRUE(list_texture_files(folder.path).error.empty());
    // No names come back here either; only the error tells this from an empty folder.
    const FolderListing missing = list_texture_files(folder.path / "nowhere");
    EXPECT_TRUE(missing.names.empty());
    EXPECT_NE(missing.error.find("nowhere"), std::string::npos) << missing.error;
}

TEST(FolderListing, TheFolderTextIsItsAbsolutePath) {
    ScratchFolder folder;
    folder.enter();
    EXPECT_EQ(absolute_folder_text("."), fs::current_path().string());
    EXPECT_EQ(absolute_folder_text("/"), "/");
    fs::create_directory("sub");
    EXPECT_EQ(absolute_folder_text("sub/../sub/"), (fs::current_path() / "sub").string());
}
