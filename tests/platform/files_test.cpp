/*
 * Exercises the file helpers on real files in scratch folders: replacing a file in one step,
 * reading, touching, and finding resources and the data directory. The write tests compare the
 * folder's listing as well as the file's bytes, because a leftover temporary would show only
 * there. The search tests add folders or files one at a time, so each new one must win over those
 * already there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

TEST(WriteFileAtomic, CreatesAndReplacesWithExactlyTheBytes) {
    ScratchFolder folder;
    const fs::path file = folder.path / "castle.tex";
    ASSERT_TRUE(write_file_atomic(file, "first\r\n").ok);
    EXPECT_EQ(folder.bytes("castle.tex"), "first\r\n");
    // The length 6 keeps the zero byte inside the string. Together with 0x1a and the line ending
    // it shows that the bytes are written without any text translation.
    const std::string binary("a\0b\x1a\r\n", 6);
    ASSERT_TRUE(write_file_atomic(file, binary).ok);
    EXPECT_EQ(folder.bytes("castle.tex"), binary);
    ASSERT_TRUE(write_file_atomic(file, "").ok);
    EXPECT_EQ(folder.bytes("castle.tex"), "");
    EXPECT_EQ(folder.listing(), "castle.tex ");
}

TEST(WriteFileAtomic, AFailureHalfWayLeavesTheOldFileAndNoTemporary) {
    ScratchFolder folder;
    const fs::path file = folder.put("castle.tex", "the user's work\r\n");
    // The new content is 13 bytes long, so the forced failure comes before the first byte, part of
    // the way through, and after all have been written. Even in the last case the old file must
    // stay.
    for (std::size_t after : {std::size_t{0}, std::size_t{3}, std::size_t{100}}) {
        const WriteResult result = write_file_atomic(file, "new content\r\n", after);
        EXPECT_FALSE(result.ok) << after;
        EXPECT_NE(result.error.find("castle.tex"), std::string::npos) << result.error;
        EXPECT_EQ(folder.bytes("castle.tex"), "the user's work\r\n") << after;
        EXPECT_EQ(folder.listing(), "castle.tex ") << after;
    }
    // A failed write of a file that did not exist leaves nothing at all.
    EXPECT_FALSE(write_file_atomic(folder.path / "new.tex", "x", 0).ok);
    EXPECT_EQ(folder.listing(), "castle.tex ");
}

TEST(WriteFileAtomic, ReportsAFolderThatCannotBeWritten) {
    ScratchFolder folder;
    const WriteResult result = write_file_atomic(folder.path / "no" / "such" / "a.tex", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("a.tex"), std::string::npos) << result.error;
}

TEST(WriteFileAtomic, KeepsTheOldPermissionsAndWritesThroughALink) {
    ScratchFolder folder;
    const fs::path file = folder.put("castle.tex", "old");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(write_file_atomic(file, "new").ok);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640u);

    // The link's target is relative, so it is resolved from the link's own folder and not from the
    // current directory.
    fs::create_symlink("castle.tex", folder.path / "link.tex");
    ASSERT_TRUE(write_file_atomic(folder.path / "link.tex", "through").ok);
    // Renaming a new file over the link's path would have replaced the link itself and left
    // castle.tex with its old text.
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.tex"));
    EXPECT_EQ(folder.bytes("castle.tex"), "through");
}

TEST(ReadFile, GivesTheBytesOrNothing) {
    ScratchFolder folder;
    const std::string bytes(70000, 'x');
    folder.put("big.tex", bytes);
    EXPECT_EQ(read_file(folder.path / "big.tex"), bytes);
    folder.put("empty.tex", "");
    EXPECT_EQ(read_file(folder.path / "empty.tex"), "");
    // A missing file gives nullopt, which callers can tell from the empty string of an empty file.
    EXPECT_EQ(read_file(folder.path / "missing.tex"), std::nullopt);
    EXPECT_EQ(read_file(folder.path), std::nullopt);  // a folder is no file
}

TEST(TouchFile, CreatesAMissingFileAndLeavesAnExistingOne) {
    ScratchFolder folder;
    EXPECT_TRUE(touch_file(folder.path / "tile.ini"));
    EXPECT_EQ(folder.bytes("tile.ini"), "");
    folder.put("tile.ini", "castle.tex\r\n");
    EXPECT_TRUE(touch_file(folder.path / "tile.ini"));
    EXPECT_EQ(folder.bytes("tile.ini"), "castle.tex\r\n");
    // The parent folder is not created on the way, so the touch fails.
    EXPECT_FALSE(touch_file(folder.path / "no" / "tile.ini"));
}

TEST(FindResource, LooksInTheCurrentDirectoryFirstThenTheDataDirectory) {
    ScratchFolder work;
    ScratchFolder data;
    data.put("pal256.pal", "data");
    data.put("pics/tessed.bmp", "data");
    // The current directory becomes the empty work folder, so the first two lookups must fall
    // through to the data directory.
    work.enter();
    EXPECT_EQ(find_resource("pal256.pal", data.path), data.path / "pal256.pal");
    EXPECT_EQ(find_resource("pics\\tessed.bmp", data.path), data.path / "pics/tessed.bmp");
    work.put("pal256.pal", "here");
    // A hit in the current directory comes back as the relative name, not joined to a folder, and
    // hides the copy in the data directory.
    EXPECT_EQ(find_resource("pal256.pal", data.path), fs::path("pal256.pal"));
    EXPECT_EQ(find_resource("pics/toolbar.bmp", data.path), std::nullopt);
    // A directory with the wanted name does not count as a resource.
    fs::create_directory(work.path / "folder.pal");
    EXPECT_EQ(find_resource("folder.pal", data.path), std::nullopt);
}

TEST(DefaultDataDirectory, PrefersDataBesideTheProgramThenShareThenTheBuiltDataFolder) {
    ScratchFolder install;
    const fs::path exe = install.path / "bin" / "tilewright";
    fs::create_directories(exe.parent_path());
    // Neither candidate folder exists yet, which leaves the folder fixed at build time.
    EXPECT_EQ(default_data_directory(exe), fs::path(TILEWRIGHT_DATA_DIR));
    fs::create_directories(install.path / "share" / "tilewright");
    EXPECT_EQ(default_data_directory(exe),
              (install.path / "share" / "tilewright").lexically_normal());
    // The share folder is still there, so this shows the order of preference and not just that
    // data is found.
    fs::create_directories(install.path / "bin" / "data");
    EXPECT_EQ(default_data_directory(exe), install.path / "bin" / "data");
    EXPECT_TRUE(fs::exists(fs::path(TILEWRIGHT_DATA_DIR) / "pal256.pal"));
}

TEST(NativePath, ReadsABackslashAsASeparator) {
    EXPECT_EQ(native_path("pics\\tessed.bmp"), "pics/tessed.bmp");
    EXPECT_EQ(native_path("..\\art\\Castle.TEX"), "../art/Castle.TEX");
    EXPECT_EQ(native_path("plain.tex"), "plain.tex");
}
