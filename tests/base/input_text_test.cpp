// The programs' one reader of inputs that may be no regular file: a regular file and a FIFO whose
// writer sends more than a pipe holds are read whole, a FIFO that nobody writes ends at the first
// stop (a blocking open or read of one outlasted every first stop, the stop signals' handlers
// restarting what they interrupt), a FIFO is read only up to its bound, a device not at all, and
// a file that cannot be opened gives the system's reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "core/base/input_text.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Looks at the stop before it says yes, counted.
std::atomic<int>& looks() {
    static std::atomic<int> n{0};
    return n;
}
bool stop_at_third_look() { return ++looks() >= 3; }

// More than a pipe's 64 KiB, so that the reader must wait for the rest while the writer waits for
// room: lines numbered so that a lost or repeated block shows.
std::string long_text() {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(InputText, ReadsARegularFileAndAFifoItsWriterFillsWhole) {
    TempFolder folder;
    const std::string text = long_text();
    ASSERT_GT(text.size(), 65536u);
    folder.write("plain.txt", text);
    std::string got, why;
    EXPECT_EQ(read_input_text(folder.file("plain.txt"), got, why, nullptr), InputRead::read) << why;
    EXPECT_EQ(got, text);

    const std::string fifo = folder.file("piped.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer's open waits for the reader's, so it comes after the reader is there.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        for (std::size_t done = 0; fd >= 0 && done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (fd >= 0) ::close(fd);
    });
    got.clear();
    const InputRead read = read_input_text(fifo, got, why, nullptr);
    writer.join();
    EXPECT_EQ(read, InputRead::read) << why;
    EXPECT_EQ(got, text);
}

TEST(InputText, AStopEndsTheWaitForAFifoNobodyWrites) {
    TempFolder folder;
    const std::string fifo = folder.file("nobody.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    looks() = 0;
    std::string got, why;
    // A watchdog that judges no time: a reader that outlasts the stop gets an empty text and an end
    // from it, and the test fails instead of waiting for good.
    std::atomic<bool> returned{false};
    std::thread watchdog([&] {
        for (int tick = 0; tick < 60000 && !returned; ++tick) ::usleep(1000);
        if (returned) return;
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    });
    const InputRead read = read_input_text(fifo, got, why, &stop_at_third_look);
    returned = true;
    watchdog.join();
    EXPECT_EQ(read, InputRead::stopped);
    EXPECT_EQ(looks(), 3);
    EXPECT_TRUE(got.empty());
    // A regular file is read whatever the stop says: it never waits.
    folder.write("plain.txt", "text");
    EXPECT_EQ(read_input_text(folder.file("plain.txt"), got, why, &stop_at_third_look), InputRead::read);
    EXPECT_EQ(got, "text");
}

// A device may never end: /dev/zero used to be read until the memory ran out and the program
// aborted. It is refused before it is opened, as is a link to one.
TEST(InputText, ADeviceIsRefused) {
    if (::access("/dev/zero", R_OK) != 0) GTEST_SKIP() << "no /dev/zero to read";
    TempFolder folder;
    ASSERT_EQ(::symlink("/dev/zero", folder.file("zero.wyi").c_str()), 0);
    for (const std::string& path : {std::string("/dev/zero"), folder.file("zero.wyi")}) {
        std::string got, why;
        EXPECT_EQ(read_input_text(path, got, why, nullptr), InputRead::failed) << path;
        EXPECT_EQ(why, "it is a device, not a regular file");
        EXPECT_TRUE(got.empty());
    }
}

// A FIFO whose writer sends more than the bound: the reading ends there, failed and saying why,
// with nothing kept, instead of holding whatever the writer sends.
TEST(InputText, AFifoIsReadUpToTheBoundAndNoFurther) {
    TempFolder folder;
    const std::string fifo = folder.file("endless.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<std::size_t> sent{0};
    std::thread writer([&] {
        // The reader's close ends the writing with EPIPE, not with a signal to the whole test.
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string block(65536, 'x');
        while (fd >= 0 && sent < LARGEST_STREAMED_INPUT + 2 * block.size()) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        if (fd >= 0) ::close(fd);
    });
    std::string got, why;
    const InputRead read = read_input_text(fifo, got, why, nullptr);
    writer.join();
    EXPECT_EQ(read, InputRead::failed);
    EXPECT_NE(why.find("more than 64 MiB"), std::string::npos) << why;
    EXPECT_TRUE(got.empty());
    EXPECT_LE(sent.load(), LARGEST_STREAMED_INPUT + 3 * 65536) << "the reading went on past the bound";
}

TEST(InputText, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    TempFolder folder;
    std::string got, why;
    EXPECT_EQ(read_input_text(folder.file("missing.txt"), got, why, nullptr), InputRead::failed);
    EXPECT_EQ(why, std::strerror(ENOENT));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
