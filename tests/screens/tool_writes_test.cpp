// The wymo-screens program run as a user runs it: every command that writes, against a target it
// may not or cannot write (a read-only file or folder, a symbolic link, a full disk, a FIFO) and
// with standard output on a full disk, fails naming the file and the reason and leaves every file
// as it was; a page whose targets fail leaves its report unchanged; reports that differ only in
// their extensions get outputs of their own names.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/output_lock.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace wymo {

namespace WYMO_TEST_FILE {

namespace fs = std::filesystem;

// Writes past this many bytes fail in a full-disk run, as on a disk that has filled: more than
// any message, less than any output the table writes.
constexpr rlim_t FULL_DISK = 400;

struct ToolRun {
    int status = -1;
    std::string err;
};

// Runs wymo-screens in the folder with standard output to the file (or device) and standard
// error read back; with a file size limit when one is given (SIGXFSZ ignored, so that a write past
// it fails with EFBIG).
ToolRun run_tool(const fs::path& folder, const std::vector<std::string>& args, const std::string& output,
                 rlim_t limit = 0) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {};
    std::vector<std::string> words{WYMO_SCREENS_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string config = (folder / "config").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(pipe_fds[1], STDERR_FILENO) < 0) ::_exit(127);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        if (limit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    ToolRun r;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) r.err.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return r;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string fixed(double v, int width, int decimals) {
    const std::string digits = std::to_string(std::lround(v * std::pow(10, decimals)));
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') + digits;
}
std::string command(char c, double x = 0, double y = 0) { return c + fixed(x, 8, 4) + fixed(y, 8, 4) + "\n"; }

// A drawing command file of a frame and twenty circles: its drawing file holds some 650 bytes.
std::string drawing_commands() {
    std::string d = command('M') + command('D', 6) + command('D', 6, 3) + command('D', 0, 3) + command('D');
    for (int k = 0; k < 20; ++k) d += command('C', 0.5 + 0.25 * k, 1.5) + fixed(-0.1, 8, 4) + "      0 360000\n";
    return d + command('T');
}

// A report-page file line: 80 characters of text, a tab and the control character.
std::string report_line(const std::string& text, char control = ' ') {
    std::string t = text;
    t.resize(80, ' ');
    return t + "\t" + control + "\r\n";
}

// A case folder: the inputs every command reads, a program folder with the screen page WIDE0001
// (eight rows of seventy characters, so that its text, picture and report rows each pass the
// full-disk limit), and a folder t/ for the target.
struct Case {
    TempFolder folder;
    fs::path t = folder.path() / "t";
    Case() {
        fs::create_directories(t);
        fs::create_directories(folder.path() / "prog/DAT/LAN");
        std::string record = "\n" + std::string(13, ' ') + "\n";
        for (int r = 0; r < 8; ++r) record += "  " + std::string(70, static_cast<char>('a' + r)) + std::string(7, ' ') + " \n";
        record += std::string(79, ' ') + "X\n";
        folder.write("prog/DAT/LAN/WIDE.ENG", record);
        folder.write("prog/DAT/LAN/WIDEINDX.ENG", std::string(4, '\0'));
        std::string report;
        for (int i = 0; i < 40; ++i) report += report_line("  report line " + std::to_string(i) + std::string(50, 'x'));
        for (const char* name : {"R.QZO", "t/R.QZO", "P.QZO", "t/P.QZO"}) folder.write(name, report);
        for (const char* name : {"D.QZD", "t/D.QZD"}) folder.write(name, drawing_commands());
        for (const char* name : {"D.ZFD", "t/D.ZFD"}) folder.write(name, drawing_file());
    }
    // The drawing file of the commands, converted once for every case.
    static const std::string& drawing_file() {
        static const std::string bytes = [] {
            TempFolder once;
            once.write("D.QZD", drawing_commands());
            run_tool(once.path(), {"convert", "D.QZD"}, "/dev/null");
            return once.read("D.ZFD");
        }();
        return bytes;
    }
    std::string path(const std::string& name) const { return folder.file(name); }
};

// A command that writes, the target it is tried against (in t/), and the file (target or not) a
// full disk fails first: the page stages its picture before its text, drawings and report.
struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* target;
    const char* first_on_full_disk;
};

std::vector<Row> writing_commands() {
    const std::vector<std::string> page{"page", "WIDE0001", "", "--program", "prog"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = page;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    return {
        {"convert", {"convert", "t/D.QZD"}, "t/D.ZFD", "t/D.ZFD"},
        {"export", {"export", "t/D.ZFD", "T.svg"}, "t/T.svg", "t/T.svg"},
        {"text", {"text", "R.QZO", "t/T.QZX"}, "t/T.QZX", "t/T.QZX"},
        {"print", {"print", "t/R.QZO"}, "t/R_001.svg", "t/R_001.svg"},
        {"page --svg", with({"--report", "P.QZO", "--svg", "t/T.svg", "--text", "X.txt"}), "t/T.svg", "t/T.svg"},
        {"page --text", with({"--report", "P.QZO", "--svg", "S.svg", "--text", "t/T.txt"}), "t/T.txt", "S.svg"},
        {"page --report", with({"--report", "t/T.QZO", "--svg", "S.svg", "--text", "X.txt"}), "t/T.QZO", "S.svg"},
        {"page drawings", with({"--report", "t/P.QZO", "--svg", "S.svg", "--text", "X.txt", "--pictures", "<D.ZFD 1 1 20 5>"}),
         "t/P.ZFD", "S.svg"},
    };
}

enum class Kind { ReadOnlyFile, ReadOnlyFolder, Link, FullDisk, Fifo };

// Every writing command against a target of the kind: a status other than 0, a message naming
// the file and the reason, the target (a link's file, a FIFO) and the page's report as they were,
// and no temporary left.
void check_targets(Kind kind, const char* reason) {
    for (const Row& row : writing_commands()) {
        SCOPED_TRACE(row.name);
        Case c;
        ASSERT_GT(c.folder.read("D.ZFD").size(), FULL_DISK);
        const std::string target = c.path(row.target);
        const std::string earlier = "EARLIER " + std::string(20, '.');
        c.folder.write("victim", "VICTIM");
        std::error_code ec;
        fs::remove(target, ec);
        switch (kind) {
            case Kind::Link: fs::create_symlink(c.path("victim"), target); break;
            case Kind::Fifo: ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0); break;
            default: c.folder.write(row.target, earlier); break;
        }
        if (kind == Kind::ReadOnlyFile) fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        if (kind == Kind::ReadOnlyFolder) fs::permissions(c.t, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string report = has(row.target, "P.") ? "t/P.QZO" : has(row.target, ".QZO") ? "" : "P.QZO";
        const std::string report_before = report.empty() ? "" : c.folder.read(report);
        const ToolRun r = run_tool(c.folder.path(), row.args, c.path("out.txt"), kind == Kind::FullDisk ? FULL_DISK : 0);
        fs::permissions(c.t, fs::perms::owner_all);
        EXPECT_NE(r.status, 0) << r.err;
        const std::string named = kind == Kind::FullDisk ? row.first_on_full_disk : row.target;
        EXPECT_TRUE(has(r.err, named) && has(r.err, reason)) << "not naming " << named << " and " << reason << ": " << r.err;
        // A failure is told as one, once ("printing R.QZO stopped: wymo-screens: cannot write" was
        // a failure told as a stop, its prefix doubled).
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.find("wymo-screens:", 1), std::string::npos) << line;
            EXPECT_FALSE(has(line, "stopped")) << line;
        }
        switch (kind) {
            case Kind::Link:
                EXPECT_TRUE(fs::is_symlink(target));
                EXPECT_EQ(c.folder.read("victim"), "VICTIM");
                break;
            case Kind::Fifo: EXPECT_TRUE(fs::is_fifo(fs::symlink_status(target))); break;
            default: EXPECT_EQ(c.folder.read(row.target), earlier); break;
        }
        if (!report.empty()) EXPECT_EQ(c.folder.read(report), report_before) << "the page was appended";
        for (const fs::path& dir : {c.folder.path(), c.t})
            for (const auto& entry : fs::directory_iterator(dir))
                EXPECT_FALSE(entry.path().filename().string().starts_with(".wymo-")) << "left: " << entry.path();
    }
}

TEST(ScreensToolWrites, AReadOnlyTargetIsRefusedAndKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    check_targets(Kind::ReadOnlyFile, std::strerror(EACCES));
}

TEST(ScreensToolWrites, AReadOnlyFolderIsNamedAndItsFileKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
    check_targets(Kind::ReadOnlyFolder, std::strerror(EACCES));
}

TEST(ScreensToolWrites, ALinkIsNeitherWrittenThroughNorReplaced) { check_targets(Kind::Link, "symbolic link"); }

TEST(ScreensToolWrites, AFullDiskCutsNoFileShort) { check_targets(Kind::FullDisk, std::strerror(EFBIG)); }

TEST(ScreensToolWrites, AFifoIsLeftAsItIs) { check_targets(Kind::Fifo, "FIFO"); }

// A report in a folder the user may not write is read: its text export goes elsewhere, and no lock
// file is made beside it (one used to be, and the command refused the report).
TEST(ScreensToolWrites, AReportInAFolderTheUserMayNotWriteIsReadForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    Case c;
    fs::create_directories(c.path("ro"));
    c.folder.write("ro/R.QZO", c.folder.read("R.QZO"));
    fs::permissions(c.path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    const ToolRun r = run_tool(c.folder.path(), {"text", "ro/R.QZO", "T.QZX"}, c.path("out.txt"));
    fs::permissions(c.path("ro"), fs::perms::owner_all);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(c.folder.read("T.QZX"), "report line 39")) << "not the whole report";
    for (const auto& entry : fs::directory_iterator(c.path("ro")))
        EXPECT_EQ(entry.path().filename(), "R.QZO") << "made beside the report";
}

// Standard output on a full device or a full disk: the command fails naming standard output and
// the reason, and a page shown there is not appended to its report. (Only the commands that write
// nothing else are tried on a full disk: the others' files would fail first.)
TEST(ScreensToolWrites, AFullStandardOutputIsAFailure) {
    Case c;
    struct Command {
        std::vector<std::string> args;
        bool only_standard_output;
    };
    const Command commands[] = {
        {{"svg", "D.ZFD"}, true},
        {{"dump", "D.ZFD"}, true},
        {{"--help"}, true},
        {{"text", "R.QZO", "copy.QZX"}, false},
        {{"print", "R.QZO"}, false},
        {{"page", "WIDE0001", "", "--program", "prog", "--report", "P.QZO", "--svg", "S.svg"}, false},
    };
    const std::string report = c.folder.read("P.QZO");
    for (const Command& command : commands) {
        SCOPED_TRACE(command.args[0]);
        const ToolRun full = run_tool(c.folder.path(), command.args, "/dev/full");
        EXPECT_EQ(full.status, 1) << full.err;
        EXPECT_TRUE(has(full.err, "cannot write standard output: " + std::string(std::strerror(ENOSPC)))) << full.err;
        EXPECT_EQ(c.folder.read("P.QZO"), report) << "the page was appended";
        if (!command.only_standard_output) continue;
        const ToolRun cut = run_tool(c.folder.path(), command.args, c.path("out.txt"), 200);
        EXPECT_EQ(cut.status, 1) << cut.err;
        EXPECT_TRUE(has(cut.err, "cannot write standard output: " + std::string(std::strerror(EFBIG)))) << cut.err;
        const ToolRun whole = run_tool(c.folder.path(), command.args, c.path("out.txt"));
        EXPECT_EQ(whole.status, 0) << whole.err;
        EXPECT_GT(c.folder.read("out.txt").size(), 200u);
    }
    EXPECT_EQ(run_tool(c.folder.path(), commands[5].args, c.path("out.txt")).status, 0);
    EXPECT_NE(c.folder.read("P.QZO"), report) << "a page shown whole is appended";
}

// The page appended once when every target takes it, and a target that fails only after the
// others were made ready leaves the report as it was: a second try appends the page once.
TEST(ScreensToolWrites, APageIsAppendedOnlyWhenItsTargetsAreWritten) {
    Case c;
    const std::vector<std::string> page{"page", "WIDE0001", "", "--program", "prog", "--report", "P.QZO", "--text",
                                        "t/T.txt"};
    const std::string report = c.folder.read("P.QZO");
    fs::create_symlink(c.path("victim"), c.path("t/T.txt"));
    const ToolRun refused = run_tool(c.folder.path(), page, "/dev/null");
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_EQ(c.folder.read("P.QZO"), report);
    fs::remove(c.path("t/T.txt"));
    const ToolRun done = run_tool(c.folder.path(), page, "/dev/null");
    ASSERT_EQ(done.status, 0) << done.err;
    const std::string once = c.folder.read("P.QZO");
    EXPECT_GT(once.size(), report.size());
    EXPECT_TRUE(has(c.folder.read("t/T.txt"), std::string(70, 'h')));
    EXPECT_TRUE(has(c.folder.read("WIDE0001.svg"), "<svg"));
}

// What a user is told: a page key of the wrong form, a program folder that is not there, a
// missing report to export or print, a drawing with nothing to export.
TEST(ScreensToolWrites, FailuresNameTheFileAndTheReason) {
    Case c;
    c.folder.write("E.QZD", "VER 1\n" + command('T'));
    c.folder.write("E.ZFD", "");
    struct Message {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Message rows[] = {
        {{"page", "WIDE01", ""}, 2, "page key 'WIDE01' is not"},
        {{"page", "WIDE0001", "", "--program", "gone"}, 1, "gone/: No such file or directory"},
        {{"page", "WIDE0009", "", "--program", "prog"}, 1, "no page WIDE0009"},
        {{"text", "nosuch.QZO"}, 1, "cannot read nosuch.QZO: No such file or directory"},
        {{"print", "nosuch.QZO"}, 1, "cannot read nosuch.QZO: No such file or directory"},
        {{"convert", "D.txt"}, 2, "D.txt is not a drawing command file"},
        {{"convert", "E.QZD"}, 1, "E.QZD holds no drawing; E.ZFD not written"},
    };
    c.folder.write("D.txt", drawing_commands());
    for (const Message& m : rows) {
        SCOPED_TRACE(m.args[0] + " " + m.args[1]);
        const ToolRun r = run_tool(c.folder.path(), m.args, "/dev/null");
        EXPECT_EQ(r.status, m.status) << r.err;
        EXPECT_TRUE(has(r.err, m.says)) << r.err;
    }
    c.folder.write("t/out.svg", "EARLIER");
    fs::permissions(c.t, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        const ToolRun r = run_tool(c.folder.path(), {"export", "D.ZFD", "t/out.svg"}, "/dev/null");
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(has(r.err, "cannot write ./t/out.svg: " + std::string(std::strerror(EACCES)))) << r.err;
    }
    fs::permissions(c.t, fs::perms::owner_all);
}

// Reports whose names differ only in their extensions (a run's X.wyi.wyL and X.wyi.wyV) each get
// their own text export and sheets; a .QZO report keeps the names it always had; the one pair
// that would still share them (S and S.QZO) is refused unless the export is named, and so are two
// drawing command files of one name.
TEST(ScreensToolWrites, TwoReportsNeverShareAnExportName) {
    Case c;
    c.folder.write("X.wyi.wyL", report_line("  the listing", '1'));
    c.folder.write("X.wyi.wyV", report_line("  the variables", '1'));
    for (const char* report : {"X.wyi.wyL", "X.wyi.wyV", "R.QZO"}) {
        EXPECT_EQ(run_tool(c.folder.path(), {"text", report}, "/dev/null").status, 0) << report;
        EXPECT_EQ(run_tool(c.folder.path(), {"print", report}, "/dev/null").status, 0) << report;
    }
    EXPECT_TRUE(has(c.folder.read("X.wyi.wyL.QZX"), "the listing"));
    EXPECT_TRUE(has(c.folder.read("X.wyi.wyV.QZX"), "the variables"));
    EXPECT_TRUE(has(c.folder.read("X.wyi.wyL_001.svg"), "listing"));
    EXPECT_TRUE(has(c.folder.read("X.wyi.wyV_001.svg"), "variables"));
    EXPECT_TRUE(c.folder.exists("R.QZX"));
    EXPECT_TRUE(c.folder.exists("R_001.svg"));
    EXPECT_FALSE(c.folder.exists("X.wyi.QZX"));

    c.folder.write("S", report_line("  plain"));
    c.folder.write("S.QZO", report_line("  report"));
    for (const char* report : {"S", "S.QZO"}) {
        SCOPED_TRACE(report);
        const ToolRun r = run_tool(c.folder.path(), {"text", report}, "/dev/null");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(has(r.err, "would write files of the same names (S.QZX")) << r.err;
        EXPECT_EQ(run_tool(c.folder.path(), {"print", report}, "/dev/null").status, 2);
    }
    EXPECT_FALSE(c.folder.exists("S.QZX"));
    EXPECT_EQ(run_tool(c.folder.path(), {"text", "S", "S_plain.QZX"}, "/dev/null").status, 0);

    c.folder.write("D.qzd", "VER 1\n" + command('M') + command('D', 1, 1));
    const ToolRun r = run_tool(c.folder.path(), {"convert", "D.qzd"}, "/dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "would both be converted into D.ZFD")) << r.err;
    EXPECT_EQ(c.folder.read("D.ZFD"), Case::drawing_file());
}

// Starts wymo-screens in the folder without waiting for it, its output dropped, and its messages
// too unless a file of the test's is named for them.
pid_t start_tool(const fs::path& folder, const std::vector<std::string>& args, const std::string& messages = "") {
    std::vector<std::string> words{WYMO_SCREENS_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string config = (folder / "config").string();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        const int err = messages.empty() ? null : ::open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::chdir(folder.c_str()) != 0 || null < 0 || err < 0 || ::dup2(null, STDOUT_FILENO) < 0 ||
            ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(127);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Its exit status (128 + the signal when a signal ended it).
int finished(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Its exit status once it ends within a generous watchdog that judges no time; one that outlasts
// the watchdog (a stop it did not heed, a wait that never ends) is killed, and -1 returned.
int finished_in_bound(pid_t pid) {
    for (int tick = 0; tick < 60000; ++tick) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return finished(pid);
        ::usleep(1000);
    }
    ::kill(pid, SIGKILL);
    finished(pid);
    return -1;
}

// Waits, bounded by a generous watchdog that judges no time, until the condition holds or the
// program has ended; true when it holds.
template <typename Condition>
bool wait_until(pid_t pid, Condition condition) {
    for (int tick = 0; tick < 60000; ++tick) {
        if (condition()) return true;
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return condition();
        ::usleep(1000);
    }
    return false;
}

// The program holds the file open (it has reached the file's lock): the program itself, not the
// child before it became the program, which held the test's own files.
bool holds_open(pid_t pid, const fs::path& file) {
    std::error_code ec;
    if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) != fs::canonical(WYMO_SCREENS_PROGRAM, ec)) return false;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code read_ec;
        if (fs::read_symlink(fd.path(), read_ec) == file) return true;
    }
    return false;
}

std::vector<std::string> temporaries(const fs::path& folder) {
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().starts_with(".wymo-")) left.push_back(e.path().string());
    return left;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Pages appended to one report by commands started together all land, one after the other (the
// read-add-rename of each used to lose another's page, and both ended with status 0).
TEST(ScreensToolWrites, PagesAppendedAtOnceAllLand) {
    Case c;
    constexpr int PAGES = 8;
    const std::string row = std::string(70, 'c');
    const int before = count(c.folder.read("P.QZO"), row);
    std::vector<pid_t> pages;
    for (int k = 0; k < PAGES; ++k)
        pages.push_back(start_tool(c.folder.path(), {"page", "WIDE0001", "", "--program", "prog", "--report", "P.QZO",
                                                      "--svg", "S" + std::to_string(k) + ".svg"}));
    for (const pid_t pid : pages) EXPECT_EQ(finished_in_bound(pid), 0);
    EXPECT_EQ(count(c.folder.read("P.QZO"), row), before + PAGES) << "a page was lost";
    EXPECT_FALSE(c.folder.exists(".P.QZO.lock"));
    EXPECT_TRUE(temporaries(c.folder.path()).empty());
}

// A stop signal while a command waits for another command's lock on its file ends it with status
// 3 (a wait used to outlast a first signal), the file unchanged and nothing of its own left; a
// print stopped (once, or twice: the second ends the program at once) while its sheets are made
// ready leaves no sheet, no temporary and no private folder.
TEST(ScreensToolWrites, AStopLeavesNothingWrittenAndNoTemporary) {
    struct Row {
        const char* what;
        std::vector<std::string> args;
        const char* locked;  // the file another command holds the lock of; nullptr: none
        int signals;
    };
    const Row rows[] = {
        {"page waiting for its report", {"page", "WIDE0001", "", "--program", "prog", "--report", "P.QZO"}, "P.QZO", 1},
        {"text waiting for its report", {"text", "R.QZO", "T.QZX"}, "R.QZO", 1},
        {"print making its sheets ready", {"print", "BIG.QZO"}, nullptr, 1},
        {"print, two signals", {"print", "BIG.QZO"}, nullptr, 2},
    };
    std::string big;
    for (int k = 0; k < 1000; ++k) big += report_line("  page " + std::to_string(k), '1') + report_line("  its line");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Case c;
        c.folder.write("BIG.QZO", big);
        const std::string report = c.folder.read("P.QZO");
        std::optional<OutputLocks> other;
        if (row.locked != nullptr) {
            other.emplace(std::vector<fs::path>{c.path(row.locked)}, nullptr);
            ASSERT_TRUE(other->taken());
        }
        const pid_t pid = start_tool(c.folder.path(), row.args);
        const bool reached = wait_until(pid, [&] {
            if (row.locked != nullptr) return holds_open(pid, OutputLocks::lock_file(c.path(row.locked)));
            return !temporaries(c.folder.path()).empty();
        });
        if (!reached) {
            ::kill(pid, SIGKILL);
            finished(pid);
            FAIL() << "the command ended before the moment of the stop";
        }
        for (int k = 0; k < row.signals; ++k) ::kill(pid, SIGTERM);
        const int status = finished_in_bound(pid);
        if (row.signals == 1) EXPECT_EQ(status, 3);
        else EXPECT_TRUE(status == 3 || status == 128 + SIGTERM) << status;
        EXPECT_EQ(c.folder.read("P.QZO"), report);
        EXPECT_FALSE(c.folder.exists("T.QZX"));
        EXPECT_FALSE(c.folder.exists("BIG_001.svg"));
        for (const std::string& left : temporaries(c.folder.path())) ADD_FAILURE() << "left: " << left;
    }
}

// A command that waits for another command's lock says so once, naming the file, and goes on when
// the other lets go (it used to say nothing: a long wait looked like a hang).
TEST(ScreensToolWrites, AWaitForAnotherCommandIsSaidOnce) {
    struct Row {
        const char* what;
        std::vector<std::string> args;
        const char* locked;  // the file another command holds the lock of
    };
    const Row rows[] = {
        {"page", {"page", "WIDE0001", "", "--program", "prog", "--report", "P.QZO"}, "P.QZO"},
        {"text", {"text", "R.QZO", "T.QZX"}, "R.QZO"},
        {"print", {"print", "R.QZO"}, "R_001.svg"},
    };
    constexpr const char* WAITING = "wymo-screens: waiting for another command writing the same names (";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Case c;
        std::optional<OutputLocks> other;
        other.emplace(std::vector<fs::path>{c.path(row.locked)}, nullptr);
        ASSERT_TRUE(other->taken());
        const std::string messages = c.path("messages.txt");
        const pid_t pid = start_tool(c.folder.path(), row.args, messages);
        const bool said = wait_until(pid, [&] { return has(c.folder.read("messages.txt"), WAITING); });
        other.reset();
        EXPECT_TRUE(said) << c.folder.read("messages.txt");
        EXPECT_EQ(finished_in_bound(pid), 0) << c.folder.read("messages.txt");
        const std::string err = c.folder.read("messages.txt");
        EXPECT_EQ(count(err, WAITING), 1) << err;
        EXPECT_TRUE(has(err, std::string(row.locked) + ")\n")) << err;
    }
}

// A page is appended to the report it is named, or, where the name is not one the report-page file
// can have (its base name and .QZO), refused with that reason before anything is written: the page
// used to go to NAME.QZO beside it, an unrelated file, with status 0.
TEST(ScreensToolWrites, APageGoesToTheReportItIsNamedOrIsRefused) {
    struct Row {
        const char* report;
        int status;
        const char* appended;  // the file the page goes to; nullptr: none
    };
    const Row rows[] = {
        {"./notes.txt", 2, nullptr},  {"notes", 2, nullptr},   {"t/notes.qzo", 2, nullptr},
        {".QZO", 2, nullptr},         {"./P.QZO", 0, "P.QZO"}, {"t/P.QZO", 0, "t/P.QZO"},
    };
    const std::string row_text = std::string(70, 'c');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.report);
        Case c;
        // The unrelated files a wrong name would reach, and the one named.
        for (const char* unrelated : {"notes.QZO", "t/notes.QZO", "OUTPUT.QZO", "notes.txt", "notes", "t/notes.qzo"})
            c.folder.write(unrelated, "the user's notes\n");
        const std::string p_before = c.folder.read("P.QZO"), tp_before = c.folder.read("t/P.QZO");
        const ToolRun r = run_tool(c.folder.path(),
                                   {"page", "WIDE0001", "", "--program", "prog", "--report", row.report, "--svg", "S.svg"},
                                   c.path("out.txt"));
        EXPECT_EQ(r.status, row.status) << r.err;
        for (const char* unrelated : {"notes.QZO", "t/notes.QZO", "OUTPUT.QZO", "notes.txt", "notes", "t/notes.qzo"})
            EXPECT_EQ(c.folder.read(unrelated), "the user's notes\n") << unrelated;
        if (row.appended == nullptr) {
            EXPECT_TRUE(has(r.err, std::string("cannot append the page to ") + row.report +
                                       ": a report-page file's name is its base name and .QZO"))
                << r.err;
            EXPECT_FALSE(c.folder.exists("S.svg"));
            EXPECT_EQ(c.folder.read("P.QZO"), p_before);
            EXPECT_EQ(c.folder.read("t/P.QZO"), tp_before);
        } else {
            const std::string before = std::string(row.appended) == "P.QZO" ? p_before : tp_before;
            EXPECT_EQ(count(c.folder.read(row.appended), row_text), count(before, row_text) + 1);
        }
    }
}

// A lock file the command made and could not remove (here its folder was made read-only while the
// command read its input; a full or failing disk does the same) is named at the command's end, the
// command's status standing as its work gives it: it used to stay without a word.
TEST(ScreensToolWrites, ALockFileTheCommandCannotRemoveIsNamedForAnUnprivilegedUser) {
    WYMO_SKIP_FOR_THE_SUPERUSER();
    Case c;
    const std::string fifo = c.path("t/F.QZO");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string messages = c.path("messages.txt");
    const pid_t pid = start_tool(c.folder.path(), {"text", "t/F.QZO", "F.QZX"}, messages);
    // The command reads the FIFO once it holds its locks (.F.QZO.lock among them, made in t/).
    int writer = -1;
    const bool reading = wait_until(pid, [&] {
        writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    });
    ASSERT_TRUE(reading) << c.folder.read("messages.txt");
    ASSERT_TRUE(c.folder.exists("t/.F.QZO.lock"));
    fs::permissions(c.t, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string line = report_line("  a line");
    EXPECT_EQ(::write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ::close(writer);
    const int status = finished_in_bound(pid);
    fs::permissions(c.t, fs::perms::owner_all);
    const std::string err = c.folder.read("messages.txt");
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(c.folder.exists("F.QZX"));
    EXPECT_TRUE(has(err, "wymo-screens: could not remove t/.F.QZO.lock: " + std::string(std::strerror(EACCES)))) << err;
    EXPECT_TRUE(c.folder.exists("t/.F.QZO.lock"));
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
