#include <unistd.h>

#include <cstdio>

#include "program_support.h"

// Files too large for the memory the program may take, run as a user runs
// them: a clean message, never an abort.

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ASAN = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ASAN = true;
#else
constexpr bool UNDER_ASAN = false;
#endif
#else
constexpr bool UNDER_ASAN = false;
#endif

// The address space the program may take: far beyond what it needs for small
// files, far below what the large ones below would take.
std::string with_little_memory(const std::string& command) {
    return "ulimit -v 400000 && timeout -k 5 120 " + command + " </dev/null";
}

// A large file without data blocks: every byte reads as zero.
fs::path sparse_file(const fs::path& path, off_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        EXPECT_EQ(::ftruncate(::fileno(f), size), 0);
        std::fclose(f);
    }
    return path;
}

}  // namespace

TEST(MemoryProgram, AFileTooLargeForTheMemoryIsToldAndNothingIsWritten) {
    // The sanitizer reserves terabytes of address space for its own books, and
    // its allocator ends the process where a failed allocation would throw.
    if (UNDER_ASAN) GTEST_SKIP() << "a limit on the address space needs a build without ASan";
    ScratchFolder scratch;
    constexpr off_t ONE_GIB = off_t{1} << 30;
    const fs::path big = sparse_file(scratch.path / "big.tex", ONE_GIB);
    sparse_file(scratch.path / "big.script", ONE_GIB);
    scratch.put("quit.script", "frames 2\n");
    const std::string exe = std::string("'") + TILEWRIGHT_EXE + "' ";
    struct Case {
        const char* what;
        std::string command;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"info", exe + "info " + shell_word(big), 1, "not enough memory to read " + big.string()},
        {"check", exe + "check " + shell_word(big), 1, "not enough memory to read " + big.string()},
        {"the editor",
         exe + "--headless --script " + shell_word(scratch.path / "quit.script") + " " +
             shell_word(big),
         0, "not enough memory to read "},
        {"a script", exe + "--headless --script " + shell_word(scratch.path / "big.script"), 2,
         "not enough memory to read " + (scratch.path / "big.script").string()},
    };
    for (const Case& c : cases) {
        const CommandRun run =
            run_command("cd " + shell_word(scratch.path) + " && " + with_little_memory(c.command));
        if (run.status == 124) ADD_FAILURE() << "timed out waiting for " << c.what;
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n"
                                                              << run.output.substr(0, 2000);
        EXPECT_EQ(run.output.find("AddressSanitizer"), std::string::npos) << c.what;
    }
    EXPECT_EQ(fs::file_size(big), static_cast<std::uintmax_t>(ONE_GIB))
        << "the texture file is never written";
}
