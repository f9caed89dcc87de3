// Output files replaced whole: a new file takes the mode the user's umask gives, an earlier file
// keeps its own, no temporary file is left, targets that are no regular file are refused, and the
// process's umask is never touched (engines on other threads would create files under a changed
// one).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/base/output_file.h"
#include "core/base/sudden_end.h"
#include "file_size_limit.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Calls of umask in the test program, counted by the stand-in below.
std::atomic<int>& umask_calls() {
    static std::atomic<int> calls{0};
    return calls;
}

mode_t mode_of(const std::string& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// The umask in place for the test, the earlier one restored at its end.
class Umask {
public:
    explicit Umask(mode_t mask) : earlier_(static_cast<mode_t>(::syscall(SYS_umask, mask))) {}
    ~Umask() { ::syscall(SYS_umask, earlier_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t earlier_;
};

TEST(OutputFile, ReplacesWholeWithTheRightModeAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const Umask mask(027);
    const std::string fresh = folder.file("fresh.txt");
    ASSERT_EQ(replace_file(fresh, "new text\n"), std::nullopt);
    EXPECT_EQ(folder.read("fresh.txt"), "new text\n");
    EXPECT_EQ(mode_of(fresh), 0640u) << "0666 under the umask 027";

    const std::string earlier = folder.file("earlier.txt");
    folder.write("earlier.txt", "old");
    ASSERT_EQ(::chmod(earlier.c_str(), 0604), 0);
    ASSERT_EQ(replace_file(earlier, "replaced"), std::nullopt);
    EXPECT_EQ(folder.read("earlier.txt"), "replaced");
    EXPECT_EQ(mode_of(earlier), 0604u) << "the earlier file's mode, whatever the umask";

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
        EXPECT_TRUE(entry.path().filename() == "fresh.txt" || entry.path().filename() == "earlier.txt") << entry.path();
    }
    EXPECT_EQ(files, 2);
}

TEST(OutputFile, NeverChangesTheProcesssUmask) {
    TempFolder folder;
    const int before = umask_calls().load();
    ASSERT_EQ(replace_file(folder.file("a.txt"), "a"), std::nullopt);
    ASSERT_EQ(replace_file(folder.file("a.txt"), "b"), std::nullopt);
    EXPECT_EQ(umask_calls().load(), before) << "the umask is the kernel's to apply";
}

TEST(OutputFile, RefusesWhatIsNoRegularFileAndLeavesItAsItWas) {
    TempFolder folder;
    folder.write("target.txt", "kept");
    std::filesystem::create_directory(folder.path() / "sub");
    std::filesystem::create_symlink(folder.file("target.txt"), folder.file("link.txt"));
    ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.file("nowhere.txt"), folder.file("dangling.txt"));
    struct Case {
        std::string path;
        std::string says;
    };
    for (const Case& k : {Case{folder.file("sub"), "folder"}, Case{folder.file("pipe"), "FIFO"},
                          Case{folder.file("link.txt"), "symbolic link"},
                          Case{folder.file("dangling.txt"), "symbolic link"}}) {
        SCOPED_TRACE(k.path);
        const auto problem = replace_file(k.path, "x");
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(k.says), std::string::npos) << *problem;
    }
    EXPECT_EQ(folder.read("target.txt"), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere.txt"))) << "a dangling link's target was made";
}

// A file the user may not write is refused as a plain write would refuse it, not replaced (the
// folder would let a rename through), and no temporary is left beside it.
TEST(OutputFile, RefusesAFileTheUserMayNotWriteForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    TempFolder folder;
    folder.write("read-only.txt", "kept too");
    ASSERT_EQ(::chmod(folder.file("read-only.txt").c_str(), 0444), 0);
    const auto problem = replace_file(folder.file("read-only.txt"), "x");
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(std::strerror(EACCES)), std::string::npos) << *problem;
    EXPECT_EQ(folder.read("read-only.txt"), "kept too");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "read-only.txt");
    }
    EXPECT_EQ(files, 1);
}

// A staged text that is never put in place goes with its temporary; a temporary the system would
// not let go (its folder made read-only meanwhile) is named with the system's reason, never left
// behind in silence.
TEST(OutputFile, NamesATemporaryItCouldNotRemoveForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    for (const bool stuck : {false, true}) {
        SCOPED_TRACE(stuck ? "a read-only folder" : "nothing in the way");
        TempFolder folder;
        std::filesystem::create_directory(folder.path() / "out");
        const std::string out = folder.file("out");
        std::vector<std::pair<std::string, std::string>> told;
        {
            StagedFile staged;
            staged.report_left_behind([&](const std::string& p, const std::string& why) { told.emplace_back(p, why); });
            ASSERT_EQ(staged.stage(out + "/c.wyi.results", "results"), std::nullopt);
            if (stuck) ASSERT_EQ(::chmod(out.c_str(), 0500), 0);
        }
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(out)) left.push_back(entry.path().string());
        if (stuck) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(std::filesystem::path(left[0]).filename().string().rfind(".wymo-", 0), 0u) << left[0];
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].first, left[0]);
            EXPECT_EQ(told[0].second, std::strerror(EACCES));
            ::chmod(out.c_str(), 0700);
        } else {
            EXPECT_TRUE(left.empty());
            EXPECT_TRUE(told.empty());
        }
    }
}

// The temporary has a short name of its own: a target of the longest name the folder allows is
// written (a temporary named from the target would be too long for it).
TEST(OutputFile, WritesATargetOfTheLongestLegalName) {
    TempFolder folder;
    const long longest = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 0);
    const std::string name(static_cast<std::size_t>(longest), 'x');
    ASSERT_EQ(replace_file(folder.file(name), "long"), std::nullopt);
    EXPECT_EQ(folder.read(name), "long");
}

// The temporary, and a private folder, are held for a sudden end from the moment they exist: a
// program that a second signal ends removes them (here the removal comes at the moment before the
// rename, as the signal's handler would do it), and the target stays as it was.
TEST(OutputFile, ASuddenEndRemovesTheTemporary) {
    TempFolder folder;
    folder.write("target.txt", "earlier");
    set_replace_moment_hook([](const std::filesystem::path&, const std::filesystem::path& temporary) {
        EXPECT_TRUE(std::filesystem::exists(temporary));
        remove_held_now();
    });
    const auto problem = replace_file(folder.file("target.txt"), "new");
    set_replace_moment_hook(nullptr);
    EXPECT_TRUE(problem.has_value());
    EXPECT_EQ(folder.read("target.txt"), "earlier");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "target.txt") << "left: " << entry.path();

    // After the temporary has taken the target's name nothing is held any more: a sudden end
    // then removes nothing of the user's.
    ASSERT_EQ(replace_file(folder.file("target.txt"), "new"), std::nullopt);
    remove_held_now();
    EXPECT_EQ(folder.read("target.txt"), "new");
}

// A text handed over in pieces is written as the whole text would be, whatever the pieces' sizes
// (none, small ones that fill the writer's blocks, pieces longer than a block); a failed write
// (a full disk, stood in for by a file-size limit) part of the way leaves the earlier file as it
// was and no temporary beside it.
TEST(OutputFile, ATextInPiecesIsWrittenWholeOrNotAtAll) {
    struct Row {
        const char* what;
        std::vector<std::string> pieces;
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i) lines.push_back("line " + std::to_string(i) + "\n");
    const Row rows[] = {
        {"no piece", {}},
        {"one piece", {"a whole text\n"}},
        {"many small pieces past several blocks", lines},
        {"pieces longer than a block among small ones", {"head\n", std::string(200000, 'x'), "", "\n", std::string(70000, 'y')}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder folder;
        std::string whole;
        for (const std::string& p : r.pieces) whole += p;
        const auto pieces = [&](const PieceWriter& put) {
            for (const std::string& p : r.pieces) put(p);
        };
        ASSERT_EQ(replace_file_in_pieces(folder.file("out.txt"), pieces), std::nullopt);
        EXPECT_EQ(folder.read("out.txt"), whole);
        if (whole.size() < 1000) continue;
        folder.write("kept.txt", "earlier");
        {
            const FileSizeLimit limit(whole.size() / 2);
            const auto problem = replace_file_in_pieces(folder.file("kept.txt"), pieces);
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(std::strerror(EFBIG)), std::string::npos) << *problem;
        }
        EXPECT_EQ(folder.read("kept.txt"), "earlier");
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".wymo-")) << entry.path();
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo

// A stand-in for the C library's umask in the test program, which counts the calls and does what
// the library does.
extern "C" mode_t umask(mode_t mask) noexcept {
    ++wymo::WYMO_TEST_FILE::umask_calls();
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}
