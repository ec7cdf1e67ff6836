/*
 * Tests the functions that save, read and find files by running them on real files in scratch
 * folders. Most save tests run once for each entry of KINDS in a fresh ScratchFolder, then compare
 * the result, the bytes and folder.listing(). The listing also shows names that begin with a dot,
 * so a temporary left behind fails the comparison. The kill test runs saves in child processes and
 * ends them by signal, while the bounded-read test uses a thread so that a blocked open cannot
 * hang the run. The last tests cover whole reads, touching, resource lookup and path separators.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files/atomic_write.h"
#include "files/native_path.h"
#include "files/read_file.h"
#include "files/resources.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Every behaviour of the write holds for both of its temporaries.
constexpr TemporaryKind KINDS[] = {TemporaryKind::UNNAMED_WHERE_POSSIBLE, TemporaryKind::NAMED};

// Goes into failure messages, so that a failing pass of a loop over KINDS tells which temporary it
// used.
const char* kind_name(TemporaryKind kind) {
    return kind == TemporaryKind::NAMED ? "named temporary" : "unnamed temporary";
}

// Follows links, so a link gives the mode of its target. The mask drops the file type and keeps
// the permission, setuid, setgid and sticky bits. A file that cannot be examined gives 0, which is
// none of the modes the tests set.
mode_t mode_of(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace

TEST(WriteFileAtomic, CreatesAndReplacesWithExactlyTheBytes) {
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        const fs::path file = folder.path / "castle.tex";
        ASSERT_TRUE(write_file_atomic(kind, file, "first\r\n").ok) << kind_name(kind);
        EXPECT_EQ(folder.bytes("castle.tex"), "first\r\n");
        // The length is given because the text holds a NUL: built from the pointer alone, the
        // string would end after "a". The 0x1a and the CR LF would show a write that treats the
        // bytes as text.
        const std::string binary("a\0b\x1a\r\n", 6);
        ASSERT_TRUE(write_file_atomic(kind, file, binary).ok);
        EXPECT_EQ(folder.bytes("castle.tex"), binary);
        // Empty content is still a save: the six bytes of the save before must go.
        ASSERT_TRUE(write_file_atomic(kind, file, "").ok);
        EXPECT_EQ(folder.bytes("castle.tex"), "");
        EXPECT_EQ(folder.listing(), "castle.tex ") << kind_name(kind);
    }
    // A name without a folder is one in the current directory.
    ScratchFolder folder;
    // From here relative names are looked up in the scratch folder. The call below also takes the
    // overload that is given no kind.
    folder.enter();
    ASSERT_TRUE(write_file_atomic("here.tex", "here").ok);
    EXPECT_EQ(folder.bytes("here.tex"), "here");
}

// The last argument brings on the failure after so many bytes. Of the 13 bytes of new content, 0
// stops before the first and 3 in the middle; 100 lies past the end, and the write must still fail
// with the old file in place.
TEST(WriteFileAtomic, AFailureHalfWayLeavesTheOldFileAndNoTemporary) {
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        const fs::path file = folder.put("castle.tex", "the user's work\r\n");
        for (std::size_t after : {std::size_t{0}, std::size_t{3}, std::size_t{100}}) {
            const WriteResult result = write_file_atomic(kind, file, "new content\r\n", after);
            EXPECT_FALSE(result.ok) << after;
            EXPECT_NE(result.error.find("castle.tex"), std::string::npos) << result.error;
            EXPECT_EQ(folder.bytes("castle.tex"), "the user's work\r\n") << after;
            EXPECT_EQ(folder.listing(), "castle.tex ") << after << " " << kind_name(kind);
        }
        // A failed write of a file that did not exist leaves nothing at all.
        EXPECT_FALSE(write_file_atomic(kind, folder.path / "new.tex", "x", 0).ok);
        EXPECT_EQ(folder.listing(), "castle.tex ") << kind_name(kind);
        // Nor does one that cannot replace what stands there.
        fs::create_directory(folder.path / "folder.tex");
        // A file cannot be renamed over a folder, so this save fails at its last step, when the
        // temporary is already written and has to be cleaned up.
        const WriteResult result = write_file_atomic(kind, folder.path / "folder.tex", "x");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("folder.tex: cannot replace the file: "), std::string::npos)
            << result.error;
        EXPECT_EQ(folder.listing(), "castle.tex folder.tex ") << kind_name(kind);
    }
}

TEST(WriteFileAtomic, ReportsAFolderThatCannotBeWritten) {
    ScratchFolder folder;
    // Missing parent folders are not made. The end of the expected message is the system's own
    // text for ENOENT.
    const WriteResult result = write_file_atomic(folder.path / "no" / "such" / "a.tex", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("a.tex: cannot open its folder: No such file or directory"),
              std::string::npos)
        << result.error;
}

// A save puts a new file in the place of the old one, so the mode has to be carried over, and a
// link has to be followed first or it would be replaced itself.
TEST(WriteFileAtomic, KeepsTheOldPermissionsAndWritesThroughALink) {
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        const fs::path file = folder.put("castle.tex", "old");
        // 0444 takes away the owner's right to write, yet the save must succeed: replacing a name
        // needs write permission on the folder, not on the old file.
        for (mode_t mode : {0640, 0600, 0444, 0755}) {
            ::chmod(file.c_str(), mode);
            ASSERT_TRUE(write_file_atomic(kind, file, "new").ok);
            EXPECT_EQ(mode_of(file), mode) << std::oct << mode << " " << kind_name(kind);
        }
        ::chmod(file.c_str(), 0600);

        fs::create_directory(folder.path / "art");
        // The target is relative to art, where the link stands. Resolved against the current
        // directory it would name another file.
        fs::create_symlink("../castle.tex", folder.path / "art" / "link.tex");
        ASSERT_TRUE(write_file_atomic(kind, folder.path / "art" / "link.tex", "through").ok);
        EXPECT_TRUE(fs::is_symlink(folder.path / "art" / "link.tex"));
        EXPECT_EQ(folder.bytes("castle.tex"), "through");
        EXPECT_EQ(mode_of(file), 0600u);
        // The write went on beside the file the link names, not beside the link.
        EXPECT_EQ(folder.listing(), "art castle.tex ") << kind_name(kind);
        EXPECT_EQ(fs::directory_iterator(folder.path / "art")->path().filename(), "link.tex");

        // A link to a file not made yet makes it.
        fs::create_symlink("made.tex", folder.path / "dangling.tex");
        // The target is missing, so there is no old file to take a mode from, and the link's text
        // alone says where the new one goes.
        ASSERT_TRUE(write_file_atomic(kind, folder.path / "dangling.tex", "made").ok);
        EXPECT_TRUE(fs::is_symlink(folder.path / "dangling.tex"));
        EXPECT_EQ(folder.bytes("made.tex"), "made") << kind_name(kind);
        // A loop of links is said so and left as it is.
        fs::create_symlink("loop-b.tex", folder.path / "loop-a.tex");
        fs::create_symlink("loop-a.tex", folder.path / "loop-b.tex");
        // Each link names the other, so following them never reaches a file. The error carries the
        // name the caller gave, followed by the system's text for ELOOP.
        const WriteResult loop = write_file_atomic(kind, folder.path / "loop-a.tex", "x");
        EXPECT_FALSE(loop.ok);
        EXPECT_NE(loop.error.find("loop-a.tex: cannot write: Too many levels of symbolic links"),
                  std::string::npos)
            << loop.error;
        EXPECT_TRUE(fs::is_symlink(folder.path / "loop-a.tex"));
    }
}

// The temporary's name is as long whatever the file's name, so that every name
// the file system takes can be saved; one it refuses is said so.
TEST(WriteFileAtomic, NamesUpToTheFileSystemsLimitSave) {
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        // The length counts the whole name with its ".tex". A temporary named after the file with
        // 12 more bytes would already fail at 244, since 244 + 12 = 256 is over the limit of 255.
        for (std::size_t length = 244; length <= 255; ++length) {
            const std::string name = std::string(length - 4, 'n') + ".tex";
            ASSERT_TRUE(write_file_atomic(kind, folder.path / name, "new").ok)
                << length << " " << kind_name(kind);
            // The first save creates the name and this one replaces it, so both ways are tried at
            // each length.
            const WriteResult again = write_file_atomic(kind, folder.path / name, "again");
            ASSERT_TRUE(again.ok) << length << " " << again.error;
            EXPECT_EQ(folder.bytes(name), "again");
            EXPECT_EQ(folder.listing(), name + " ");
            fs::remove(folder.path / name);
        }
        // 252 + 4 = 256 bytes, one more than the longest name accepted above.
        const std::string too_long = std::string(252, 'n') + ".tex";
        const WriteResult result = write_file_atomic(kind, folder.path / too_long, "x");
        EXPECT_FALSE(result.ok);
        // The whole message is compared: the path as given, the step that failed and the system's
        // text for ENAMETOOLONG.
        EXPECT_EQ(result.error, (folder.path / too_long).string() +
                                    ": cannot create the file: File name too long")
            << kind_name(kind);
        EXPECT_EQ(folder.listing(), "");
    }
}

// A temporary of ours whose writer is gone is removed by the next write in its
// folder; one in use and every file that is not one of ours stay.
TEST(WriteFileAtomic, RemovesOnlyOurOwnStaleTemporaries) {
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        // These two have the full form, a fixed beginning, sixteen lowercase hexadecimal digits
        // and ".tmp", and nobody holds a lock on them. They are the only files here that the save
        // may remove.
        folder.put(".tilewright-0123456789abcdef.tmp", "left by a killed write");
        folder.put(".tilewright-fedcba9876543210.tmp", "left by another");
        // Near misses of that form: something after the ending, capital digits, 15 digits, 17
        // digits, no leading dot, another first character, a word for the digits, a capital
        // ending, and a different scheme altogether. A looser match would delete one of them.
        const std::vector<std::string> users = {".tilewright-0123456789abcdef.tmp.bak",
                                                ".tilewright-0123456789ABCDEF.tmp",
                                                ".tilewright-0123456789abcde.tmp",
                                                ".tilewright-0123456789abcdeff.tmp",
                                                "tilewright-0123456789abcdef.tmp",
                                                "_tilewright-0123456789abcdef.tmp",
                                                ".tilewright-notes.tmp",
                                                ".tilewright-0123456789abcdef.TMP",
                                                ".castle.tex.tmp12345-0"};
        for (const std::string& name : users) folder.put(name, "the user's");
        // The name matches but is a folder's, so the name alone must not decide. put makes the
        // folder on the way to the file inside it.
        folder.put(".tilewright-1111111111111111.tmp/inside", "a folder of that name");
        folder.put("target.txt", "the user's");
        // Opening a FIFO for reading waits for a writer unless O_NONBLOCK is given, so a clean-up
        // that simply opened each matching name would hang here.
        ASSERT_EQ(::mkfifo((folder.path / ".tilewright-5555555555555555.tmp").c_str(), 0600), 0);
        // Behind this link stands a regular file that nobody has locked. A clean-up that followed
        // the link would take it for a stale temporary.
        fs::create_symlink("target.txt", folder.path / ".tilewright-2222222222222222.tmp");
        // A temporary that a running write holds.
        const fs::path held = folder.put(".tilewright-3333333333333333.tmp", "being written");
        // A flock belongs to the open file description, not to the process. The lock taken through
        // this descriptor therefore also stops an attempt made through another open in this same
        // process.
        const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        // Another folder's temporaries are that folder's business.
        folder.put("art/.tilewright-4444444444444444.tmp", "elsewhere");

        // The holder is closed only after this call, because closing it drops the lock and would
        // make the held file look stale.
        ASSERT_TRUE(write_file_atomic(kind, folder.path / "castle.tex", "saved").ok);
        ::close(holder);

        std::string expected;
        std::vector<std::string> kept = users;
        // The two stale names are missing from this list on purpose; everything else put in the
        // folder must still be there, beside the new castle.tex.
        for (const char* name :
             {".tilewright-1111111111111111.tmp", ".tilewright-2222222222222222.tmp",
              ".tilewright-3333333333333333.tmp", ".tilewright-5555555555555555.tmp", "target.txt",
              "castle.tex", "art"}) {
            kept.emplace_back(name);
        }
        // The listing is in byte order, with capitals before small letters, so the expected names
        // are sorted the same way before they are joined.
        std::sort(kept.begin(), kept.end());
        for (const std::string& name : kept) expected += name + " ";
        EXPECT_EQ(folder.listing(), expected) << kind_name(kind);
        for (const std::string& name : users) EXPECT_EQ(folder.bytes(name), "the user's");
        EXPECT_EQ(folder.bytes("target.txt"), "the user's");
        EXPECT_EQ(folder.bytes(".tilewright-3333333333333333.tmp"), "being written");
        EXPECT_EQ(folder.bytes("art/.tilewright-4444444444444444.tmp"), "elsewhere");
    }
}

namespace {

// One save of a 10 MB file after another in a child process, killed at a random
// moment; the parent is told when the child starts.
pid_t start_saving(TemporaryKind kind, const fs::path& file, const std::string& one,
                   const std::string& other) {
    // The child sends one byte through this pipe right before its first save. The parent waits for
    // it, so the caller's delay runs from the start of the saving and not from the fork. A pipe or
    // fork that fails returns -1, which the caller checks.
    int started[2];
    if (::pipe(started) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(started[0]);
        const char go = 1;
        // _exit leaves without running the exit handlers or flushing the output buffers that the
        // child copied from the test program.
        if (::write(started[1], &go, 1) != 1) ::_exit(1);
        // The loop has no end, so a child that got this far stops only by a signal. It saves one
        // first, then other, and so on in turn.
        for (bool first = true;; first = !first) {
            write_file_atomic(kind, file, first ? one : other);
        }
    }
    ::close(started[1]);
    char go = 0;
    // The parent's copy of the write end is closed by now. If the child died before writing, the
    // read therefore meets the end of the pipe instead of waiting for ever.
    if (child > 0 && ::read(started[0], &go, 1) != 1) go = 0;
    ::close(started[0]);
    return child;
}

// Looks at the beginning of the name alone, so a leftover is found whatever follows the prefix.
std::vector<std::string> temporaries_in(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".tilewright-")) found.push_back(name);
    }
    return found;
}

}  // namespace

TEST(WriteFileAtomic, KilledAtAnyMomentTheFileIsWholeAndTheNextSaveLeavesNothing) {
    ScratchFolder folder;
    const fs::path file = folder.path / "big.tex";
    // The second content is 7 bytes longer, so the two also differ in length.
    std::string old_bytes(10 << 20, '\0');
    std::string new_bytes(old_bytes.size() + 7, '\0');
    // The bytes are 7i and 13i modulo 256, which agree only where i is a multiple of 128. A file
    // mixed from both contents therefore equals neither.
    for (std::size_t i = 0; i < old_bytes.size(); ++i) old_bytes[i] = static_cast<char>(i * 7);
    for (std::size_t i = 0; i < new_bytes.size(); ++i) new_bytes[i] = static_cast<char>(i * 13);
    // Timing one save fits the delays to the speed of this machine. A save of 20 ms, for example,
    // gives delays from 0 to 51 ms.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(write_file_atomic(file, old_bytes).ok);
    const auto one_save = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    // A private file: no temporary of it may be readable by others either.
    ::chmod(file.c_str(), 0600);

    // Printed when a round fails, so that the same row of delays can be drawn again.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Kills from the start of a save to the middle of its third.
    std::uniform_int_distribution<long> delay(0, 5 * one_save.count() / 2 + 1000);
    int named_left_one = 0;
    int replaced = 0;
    // Points at the content the file holds when a round begins.
    const std::string* current = &old_bytes;
    for (int round = 0; round < 100; ++round) {
        // Even rounds use the unnamed temporary and odd ones the named, 50 rounds each.
        const TemporaryKind kind = KINDS[round % 2];
        const std::string* other = current == &old_bytes ? &new_bytes : &old_bytes;
        // The child begins with the content the file does not hold, so its first whole save can be
        // seen. Killed before that, it leaves *current; after one save *other; after two *current
        // again.
        const pid_t child = start_saving(kind, file, *other, *current);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone, and its locks with it, before the folder is
        // looked at.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that could not report its start exits with 1, which would make the round
        // meaningless.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        const std::string now = folder.bytes("big.tex");
        ASSERT_TRUE(now == *current || now == *other)
            << "round " << round << " (seed " << seed << "): " << now.size() << " bytes";
        // Counts the rounds that end on *other. A kill after two whole saves is not among them.
        if (now == *other) ++replaced;
        EXPECT_EQ(mode_of(file), 0600u);
        const std::vector<std::string> left = temporaries_in(folder.path);
        // The child writes one file at a time and each round ends with a clean folder, so one kill
        // can leave one temporary at most.
        ASSERT_LE(left.size(), 1u) << "round " << round;
        // Whatever the moment of the kill, the group and others must have no rights on the
        // temporary, as they have none on the file.
        for (const std::string& name : left) EXPECT_EQ(mode_of(folder.path / name) & 077, 0u);
        if (kind == TemporaryKind::NAMED && !left.empty()) ++named_left_one;

        // Picks the content that the file does not hold now, so the save below has to change it.
        // If the kill left *other, current stays as it was and is written back; if it left
        // *current, the other content is written. Either way current matches the file afterwards.
        current = now == *other ? current : other;
        // This save must also remove what the killed one left, which the listing then proves.
        ASSERT_TRUE(write_file_atomic(file, *current).ok);
        ASSERT_EQ(folder.listing(), "big.tex ") << "round " << round << " (seed " << seed << ")";
    }
    // The kills did meet saves under way: the named temporaries they left were removed.
    EXPECT_GT(named_left_one, 10);
    // Both counts go into the test report only. The second depends on timing, so no bound is set
    // on it.
    RecordProperty("named_temporaries_left_by_kills", named_left_one);
    RecordProperty("kills_after_a_whole_save", replaced);
}

TEST(WriteFileAtomic, KeepsTheOwnerAndGroupOfAFileItReplaces) {
    // Other users would get an error from the chown below, so for them the test is skipped, not
    // failed.
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
    // chown takes plain numbers, so no account or group with these ids has to exist.
    constexpr uid_t NOBODY = 65534;
    constexpr gid_t NOGROUP = 65534;
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        const fs::path file = folder.put("theirs.tex", "old\r\n");
        ASSERT_EQ(::chown(file.c_str(), NOBODY, NOGROUP), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        ASSERT_TRUE(write_file_atomic(kind, file, "new\r\n").ok) << kind_name(kind);
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // The new file is made by this privileged process and would belong to it, unless the save
        // hands it to the old owner and group.
        EXPECT_EQ(status.st_uid, NOBODY) << kind_name(kind);
        EXPECT_EQ(status.st_gid, NOGROUP) << kind_name(kind);
        EXPECT_EQ(status.st_mode & 07777, 0640u) << kind_name(kind);
        EXPECT_EQ(folder.bytes("theirs.tex"), "new\r\n");
    }
}

// Unlike write_file_atomic, which writes through a link, write_new_output treats a link at its
// name as something to replace, so a link can never lead the output into another file.
TEST(WriteNewOutput, ReplacesALinkAtItsNameAndLeavesTheLinksTargetAlone) {
    for (TemporaryKind kind : KINDS) {
        ScratchFolder folder;
        const fs::path victim = folder.put("victim.txt", "not yours\n");
        const fs::path output = folder.path / "tiles.json";
        fs::create_symlink(victim, output);
        ASSERT_TRUE(write_new_output(kind, output, "{}\n").ok) << kind_name(kind);
        EXPECT_EQ(folder.bytes("victim.txt"), "not yours\n") << kind_name(kind);
        // symlink_status looks at the name itself, where status would follow a link.
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(output))) << kind_name(kind);
        EXPECT_EQ(folder.bytes("tiles.json"), "{}\n");

        // A link to a name that does not exist yet creates nothing there.
        const fs::path dangling = folder.path / "dangling.png";
        fs::create_symlink(folder.path / "planted.png", dangling);
        ASSERT_TRUE(write_new_output(kind, dangling, "png").ok) << kind_name(kind);
        EXPECT_FALSE(fs::exists(folder.path / "planted.png")) << kind_name(kind);
        EXPECT_EQ(folder.bytes("dangling.png"), "png");

        // A regular file is replaced as any save replaces it, keeping its mode.
        const fs::path plain = folder.put("plain.gpl", "old");
        // The usual umasks do not leave a new file with 0604, so finding it afterwards shows that
        // the mode was carried over.
        ASSERT_EQ(::chmod(plain.c_str(), 0604), 0);
        ASSERT_TRUE(write_new_output(kind, plain, "new").ok);
        EXPECT_EQ(folder.bytes("plain.gpl"), "new");
        EXPECT_EQ(mode_of(plain), 0604u) << kind_name(kind);
        EXPECT_EQ(folder.listing(), "dangling.png plain.gpl tiles.json victim.txt ")
            << kind_name(kind);
    }
}

namespace {

// Reads on a thread and gives up after the time limit; a read stuck in the
// open of a FIFO is released by opening the FIFO's other end.
std::optional<BoundedRead> read_within_time(const fs::path& path, std::size_t most_bytes) {
    // The thread uses the promise and the arguments by reference, so every way out of this
    // function has to pass the join.
    std::promise<BoundedRead> promise;
    std::future<BoundedRead> result = promise.get_future();
    std::thread reader([&] { promise.set_value(read_regular_file(path, most_bytes)); });
    const bool in_time = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!in_time) {
        // With a reader waiting in its open, this open succeeds and lets the reader go on; the
        // close then gives it the end of the file. O_NONBLOCK makes the open fail at once when
        // nobody is reading, instead of blocking this thread too.
        const int release = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (release >= 0) ::close(release);
    }
    reader.join();
    if (!in_time) return std::nullopt;
    return result.get();
}

}  // namespace

TEST(ReadRegularFile, ReadsOnlyARegularFileAndOnlyUpToItsBound) {
    ScratchFolder folder;
    const fs::path fifo = folder.path / "tile.ini";
    // Nobody opens the other end, so a plain open for reading would wait for ever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::optional<BoundedRead> from_fifo = read_within_time(fifo, 4096);
    ASSERT_TRUE(from_fifo) << "timed out waiting for the read of a FIFO to return";
    EXPECT_FALSE(from_fifo->ok);
    EXPECT_EQ(from_fifo->error, "is not a regular file");

    const fs::path zeros = folder.path / "zeros.pal";
    // The link is followed to a device that never ends. It has to be refused for its kind, without
    // handing over even the first 4096 bytes.
    fs::create_symlink("/dev/zero", zeros);
    const std::optional<BoundedRead> from_device = read_within_time(zeros, 4096);
    ASSERT_TRUE(from_device) << "timed out waiting for the read of /dev/zero to return";
    EXPECT_FALSE(from_device->ok);
    EXPECT_TRUE(from_device->bytes.empty());

    EXPECT_EQ(read_regular_file(folder.path, 4096).error, "is a folder");
    EXPECT_FALSE(read_regular_file(folder.path / "missing", 4096).ok);

    // A file over the bound is no failure: ok holds, the first 4096 of the 10000 bytes come back,
    // and truncated tells that more was there.
    folder.put("big.ini", std::string(10000, 'x'));
    const BoundedRead big = read_regular_file(folder.path / "big.ini", 4096);
    ASSERT_TRUE(big.ok);
    EXPECT_EQ(big.bytes, std::string(4096, 'x'));
    EXPECT_TRUE(big.truncated);

    // A file of exactly the bound is whole. Getting 4096 bytes is therefore not enough to call it
    // truncated.
    folder.put("fits.ini", std::string(4096, 'y'));
    const BoundedRead fits = read_regular_file(folder.path / "fits.ini", 4096);
    ASSERT_TRUE(fits.ok);
    EXPECT_EQ(fits.bytes.size(), 4096u);
    EXPECT_FALSE(fits.truncated);
}

TEST(ReadFile, GivesTheBytesOrNothing) {
    ScratchFolder folder;
    // More than 64 KiB, so one read into a buffer of that size would not bring it all.
    const std::string bytes(70000, 'x');
    folder.put("big.tex", bytes);
    EXPECT_EQ(read_file(folder.path / "big.tex"), bytes);
    folder.put("empty.tex", "");
    // An empty file gives an empty string, which differs from the nullopt of a file that cannot be
    // read.
    EXPECT_EQ(read_file(folder.path / "empty.tex"), "");
    EXPECT_EQ(read_file(folder.path / "missing.tex"), std::nullopt);
    EXPECT_EQ(read_file(folder.path), std::nullopt);  // a folder is no file
}

TEST(TouchFile, CreatesAMissingFileAndLeavesAnExistingOne) {
    ScratchFolder folder;
    EXPECT_TRUE(touch_file(folder.path / "tile.ini"));
    EXPECT_EQ(folder.bytes("tile.ini"), "");
    // put writes over the file just made, so that there is content a second touch could lose.
    folder.put("tile.ini", "castle.tex\r\n");
    EXPECT_TRUE(touch_file(folder.path / "tile.ini"));
    EXPECT_EQ(folder.bytes("tile.ini"), "castle.tex\r\n");
    EXPECT_FALSE(touch_file(folder.path / "no" / "tile.ini"));
}

TEST(FindResource, LooksInTheCurrentDirectoryFirstThenTheDataDirectory) {
    ScratchFolder work;
    ScratchFolder data;
    data.put("pal256.pal", "data");
    data.put("pics/tessed.bmp", "data");
    work.enter();
    EXPECT_EQ(find_resource("pal256.pal", data.path), data.path / "pal256.pal");
    EXPECT_EQ(find_resource("pics\\tessed.bmp", data.path), data.path / "pics/tessed.bmp");
    work.put("pal256.pal", "here");
    // The local file wins and comes back under the relative name as given, not joined to the
    // current directory.
    EXPECT_EQ(find_resource("pal256.pal", data.path), fs::path("pal256.pal"));
    EXPECT_EQ(find_resource("pics/toolbar.bmp", data.path), std::nullopt);
    fs::create_directory(work.path / "folder.pal");
    // A folder does not count as a find, even in the directory that is searched first.
    EXPECT_EQ(find_resource("folder.pal", data.path), std::nullopt);
}

// The places are made in the reverse order of preference, so each step shows the new one winning
// over those before it.
TEST(DefaultDataDirectory, PrefersDataBesideTheProgramThenShareThenTheBuiltDataFolder) {
    ScratchFolder install;
    // Only the folder of the program is made. The program itself does not have to exist for the
    // lookup.
    const fs::path exe = install.path / "bin" / "tilewright";
    fs::create_directories(exe.parent_path());
    EXPECT_EQ(default_data_directory(exe), fs::path(TILEWRIGHT_DATA_DIR));
    fs::create_directories(install.path / "share" / "tilewright");
    // The expected path holds no "bin/..", though share is reached from the folder beside bin.
    EXPECT_EQ(default_data_directory(exe),
              (install.path / "share" / "tilewright").lexically_normal());
    fs::create_directories(install.path / "bin" / "data");
    EXPECT_EQ(default_data_directory(exe), install.path / "bin" / "data");
    EXPECT_TRUE(fs::exists(fs::path(TILEWRIGHT_DATA_DIR) / "pal256.pal"));
}

TEST(NativePath, ReadsABackslashAsASeparator) {
    EXPECT_EQ(native_path("pics\\tessed.bmp"), "pics/tessed.bmp");
    // Only the separators change: ".." is not resolved and capitals stay.
    EXPECT_EQ(native_path("..\\art\\Castle.TEX"), "../art/Castle.TEX");
    EXPECT_EQ(native_path("plain.tex"), "plain.tex");
}
