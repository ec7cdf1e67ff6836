/*
 * Checks the upgrade of a texture file from a palette of 14 entries to one of 256: on the file
 * itself, as part of a read, and on text in memory. The tests put a file in a scratch folder, run
 * the upgrade and compare the result with a stored expected file or with the old bytes; folder
 * listings show whether anything else was left behind. A failed upgrade must change nothing, and
 * the last test kills a child process at random moments to look for a half-written file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <string>

#include "document/texture_file.h"
#include "document/upgrade.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// A fixture that cannot be read gives a placeholder text, so the tests go on to a failed
// comparison instead of an exception from an empty optional.
std::string fixture(const std::string& name) {
    return read_file(fs::path(TILEWRIGHT_FIXTURES) / name).value_or("<missing fixture>");
}

std::string default_palette() {
    return read_file(fs::path(TILEWRIGHT_DATA_DIR) / "pal256.pal").value_or("");
}

// The default palette cut right after the entry with the given index.
std::string palette_through(int index) {
    const std::string full = default_palette();
    std::size_t end = 0;
    for (int line = 0; line <= index; ++line) end = full.find("\r\n", end) + 2;
    return full.substr(0, end);
}

}  // namespace

TEST(Upgrade, FourteenEntriesBecomeTheFull256AsLaidOut) {
    ScratchFolder folder;
    const fs::path file = folder.put("old.tex", fixture("old14.tex"));
    const UpgradeResult result = upgrade_texture_file(file, TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(folder.bytes("old.tex"), fixture("old14_upgraded.tex"));
    EXPECT_EQ(folder.listing(), "old.tex ");  // no buffer.tex, no temporary
}

TEST(Upgrade, ReadingAnOldFileUpgradesItFirst) {
    ScratchFolder folder;
    const fs::path file = folder.put("old.tex", fixture("old14.tex"));
    Document document;
    DisplayColours colours{};
    const TextureRead read = read_texture_file(file, document, colours, TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.upgraded);
    EXPECT_EQ(read.palette_entries, 256);
    EXPECT_EQ(document.tiles.names, (std::vector<std::string>{"brick wall", "empty"}));
    EXPECT_EQ(document.stored_tile_count, 2);
    EXPECT_EQ(colours[0].green, 5);
    EXPECT_EQ(colours[0].blue, 46);
    EXPECT_EQ(colours[4].red, 12);  // old entry 12.5, 13.5, 0 rounded half to even
    EXPECT_EQ(colours[4].green, 14);
    EXPECT_EQ(colours[15].red, 63);
    // Writing the document that was read gives the same bytes as upgrading the file directly, so
    // names, tiles and palette all came through the read.
    EXPECT_EQ(texture_file_text(document), fixture("old14_upgraded.tex"));
}

TEST(Upgrade, StrayNumbersBetweenTilesAreDroppedAndTheFileMayEndAfterItsPalette) {
    ScratchFolder folder;
    const std::string old = fixture("old14.tex");
    // The 5 stands before the first tile, and the six bytes cut from the end are the
    // end-of-palette line. Neither may change the result, which is compared with the same expected
    // file as a regular old one.
    const std::string stray = " 5 \r\n" + old.substr(0, old.size() - 6);  // no end-of-palette line
    const fs::path file = folder.put("old.tex", stray);
    ASSERT_TRUE(upgrade_texture_file(file, TILEWRIGHT_DATA_DIR).ok);
    EXPECT_EQ(folder.bytes("old.tex"), fixture("old14_upgraded.tex"));
}

TEST(Upgrade, AnyFailureLeavesTheOldFileUntouched) {
    struct Failure {
        std::string old_file;
        std::string palette;  // in the current directory; empty: none anywhere
        std::string message;
    };
    const std::string old = fixture("old14.tex");
    const Failure cases[] = {
        {old.substr(0, 60), default_palette(),
         "old.tex: line 4: the file ends inside a tile record"},
        {old.substr(0, old.find(" .7 ")), default_palette(),
         "old.tex: line 8: the file ends before its end of tiles"},
        {old.substr(0, old.find(" .7 ") + 6) + " 1  2 \r\n", default_palette(),
         "old.tex: line 10: the file ends inside a palette entry"},
        {old, palette_through(13),
         "pal256.pal: line 14: the file ends before the entry with index 14"},
        {old, palette_through(254),
         "pal256.pal: line 255: the file ends before the entry with index 255"},
        {old, " 0  0  0  zero \r\n", "pal256.pal: line 1: a number was expected, found \"zero\""},
        {old, "", "pal256.pal: not found in the current directory nor in "},
    };
    for (const Failure& failure : cases) {
        ScratchFolder folder;
        // An empty folder stands in for the data folder, so the palette can only come from the
        // current directory, which enter() sets. The real data folder would supply the missing
        // palette and hide the last case.
        ScratchFolder no_data;
        folder.enter();
        folder.put("old.tex", failure.old_file);
        if (!failure.palette.empty()) folder.put("pal256.pal", failure.palette);
        const UpgradeResult result = upgrade_texture_file("old.tex", no_data.path);
        EXPECT_FALSE(result.ok) << failure.message;
        // Only the start of the error is compared, because the message for a missing palette goes
        // on with a folder path that differs from run to run.
        EXPECT_EQ(result.error.substr(0, failure.message.size()), failure.message);
        EXPECT_EQ(folder.bytes("old.tex"), failure.old_file);
        EXPECT_EQ(folder.listing(), failure.palette.empty() ? "old.tex " : "old.tex pal256.pal ");

        Document document;
        DisplayColours colours{};
        const TextureRead read = read_texture_file("old.tex", document, colours, no_data.path);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(folder.bytes("old.tex"), failure.old_file);
        // A failed read leaves a document with no tiles, just the end marker, even where the file
        // was cut after complete tiles.
        EXPECT_EQ(document.stream, ActionStream{END_MARKER});
    }
}

TEST(Upgrade, NeedsNoWorkingCopyAndLeavesAFileOfTheUsersNamedBufferAlone) {
    ScratchFolder folder;
    const fs::path file = folder.put("old.tex", fixture("old14.tex"));
    folder.put("buffer.tex", "the user's own texture file\r\n");
    const UpgradeResult result = upgrade_texture_file(file, TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(folder.bytes("old.tex"), fixture("old14_upgraded.tex"));
    EXPECT_EQ(folder.bytes("buffer.tex"), "the user's own texture file\r\n");
    EXPECT_EQ(folder.listing(), "buffer.tex old.tex ");
}

TEST(Upgrade, KeepsThePermissionsAndWritesThroughALink) {
    ScratchFolder folder;
    const fs::path target = folder.put("private/old.tex", fixture("old14.tex"));
    // Owner-only access is set before the upgrade, since a file written anew would otherwise get
    // the default permissions of the process.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, folder.path / "link.tex");
    ASSERT_TRUE(upgrade_texture_file(folder.path / "link.tex", TILEWRIGHT_DATA_DIR).ok);
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.tex")) << "the link stays a link";
    EXPECT_EQ(folder.bytes("private/old.tex"), fixture("old14_upgraded.tex"));
    // The mask keeps the read, write and execute bits of owner, group and others, and leaves the
    // set-id and sticky bits out of the comparison.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "a private file stays private";
}

TEST(Upgrade, AnOldFileWithAStrayNumberBetweenTilesIsOpened) {
    ScratchFolder folder;
    const std::string old = fixture("old14.tex");
    // A number between the first tile's box and the second tile's header: the
    // current form would read it as the start of an action holding a marker.
    const std::size_t second = old.find(" .2 ", 10);
    // The search for the second header starts at offset 10 to pass over the first one. The text is
    // then joined again around the 7, with nothing else changed.
    const fs::path file =
        folder.put("old.tex", old.substr(0, second) + " 7 \r\n" + old.substr(second));
    Document document;
    DisplayColours colours{};
    const TextureRead read = read_texture_file(file, document, colours, TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.upgraded);
    EXPECT_EQ(folder.bytes("old.tex"), fixture("old14_upgraded.tex"));
}

namespace {

// An old file of about 10 MB: tiles of long names and a few actions (so that
// the kills meet the writing more than the reading), then 14 old entries.
std::string big_old_file() {
    const std::string old = fixture("old14.tex");
    const std::size_t palette = old.find(" .7 ");
    std::string tiles;
    const std::string name(4000, 'w');
    // A tile takes about 4,078 bytes, nearly all of it the name, so the loop stops after roughly
    // 2,570 tiles, once 10,485,760 bytes are reached. The number added to the name keeps the names
    // distinct.
    for (int i = 0; tiles.size() < (10u << 20); ++i) {
        tiles += " .2 \r\n" + name + std::to_string(i) +
                 "\r\n 12  30  80  35  15  0 \r\n 3  3  2  0  14  2 \r\n .1  0  0  80  35 \r\n";
    }
    return tiles + old.substr(palette);
}

}  // namespace

TEST(Upgrade, KilledAtAnyMomentTheFileIsWholeOldOrWholeUpgraded) {
    ScratchFolder folder;
    const fs::path file = folder.path / "big.tex";
    const std::string old = big_old_file();
    // The expected bytes come from upgrading the text in memory, so they do not depend on the file
    // writing that is under test.
    const UpgradeResult expected = upgrade_texture_text(old, "big.tex", TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(expected.ok) << expected.error;
    ASSERT_TRUE(write_file_atomic(file, old).ok);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(upgrade_texture_file(file, TILEWRIGHT_DATA_DIR).ok);
    const auto one_upgrade = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Delays run from zero to one and a half times the measured upgrade plus a millisecond: for an
    // upgrade of 100,000 microseconds, up to 151,000. Kills can therefore fall before, during and
    // after the writing.
    std::uniform_int_distribution<long> delay(0, 3 * one_upgrade.count() / 2 + 1000);
    int upgraded = 0;
    for (int round = 0; round < 100; ++round) {
        // Each round starts from the old file again, because the round before may have finished
        // its upgrade.
        ASSERT_TRUE(write_file_atomic(file, old).ok);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must end right here with _exit: going on would run the remaining rounds in
            // a second process, and a normal exit would run the test program's own exit handlers.
            upgrade_texture_file(file, TILEWRIGHT_DATA_DIR);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        // The file is read only once the child is gone. A child that finished before the signal
        // still waits to be collected, so waitpid returns its id either way, and how it ended does
        // not matter.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const std::string now = folder.bytes("big.tex");
        // Comparing inside ASSERT_TRUE keeps two texts of ten megabytes out of the failure
        // message; the round, seed and size are printed instead.
        ASSERT_TRUE(now == old || now == expected.text)
            << "round " << round << " (seed " << seed << "): " << now.size() << " bytes";
        if (now == expected.text) ++upgraded;
    }
    // The next save leaves nothing of ours behind, whatever a kill left.
    ASSERT_TRUE(write_file_atomic(file, old).ok);
    EXPECT_EQ(folder.listing(), "big.tex ") << "seed " << seed;
    // The count is recorded and not checked, since it depends on the speed of the machine and on
    // the seed.
    RecordProperty("kills_after_a_whole_upgrade", upgraded);
}
