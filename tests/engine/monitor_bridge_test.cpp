// The bridges between the core and the host monitor, and the engine's folder.
#include "engine/monitor_bridge.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "wymo/host_monitor.h"

namespace wymo {

namespace WYMO_TEST_FILE {
class Capture : public HostMonitor {
public:
    void WinMon(std::string_view k, std::string_view l) override {
        key = k;
        line = l;
        terminated = l.data()[l.size()] == '\0';
    }
    void QTVWinMsg(int32_t n, int32_t t, std::string_view text) override {
        number = n;
        type = t;
        line = text;
    }
    std::string key, line;
    bool terminated = false;
    int32_t number = 0, type = 0;
};

TEST(MonitorBridge, LinesReachTheHostWholeWithTheirTrailingBlanks) {
    Capture m;
    MonitorStatusLine(&m, " PROGRAM FINISHED NORMALLY  ");
    EXPECT_EQ(m.key, " ");
    EXPECT_EQ(m.line.size(), 28u);
    EXPECT_TRUE(m.terminated);
    MonitorMessage(&m, "WY9", "-- successfully completed          ");
    EXPECT_EQ(m.key, "WY9");
    EXPECT_EQ(m.line, "-- successfully completed          ");
    MonitorMessage(nullptr, "WY9", "no monitor: nothing happens");
}

TEST(MonitorBridge, CodedMessagesPassTheLowWordsOfTheNumbers) {
    Capture m;
    MonitorCodedMessage(&m, 8002, 1, std::string(165, 'x'));
    EXPECT_EQ(m.number, 8002);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.line.size(), 165u);
    MonitorCodedMessage(&m, (int64_t{1} << 32) + 7, 2, "");
    EXPECT_EQ(m.number, 7);
}

TEST(MonitorBridge, TheEngineFolderIsThePathUpToItsLastSlash) {
    std::array<char, 512> buffer{};
    const int64_t n = GetEngineFolder(buffer);
    ASSERT_GT(n, 0);
    const std::string path(buffer.data());
    EXPECT_EQ(path[static_cast<std::size_t>(n)], '/');
    EXPECT_EQ(path.find('/', static_cast<std::size_t>(n) + 1), std::string::npos);
    std::array<char, 4> small{};
    EXPECT_EQ(GetEngineFolder(small), 0) << "a path that does not fit";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
