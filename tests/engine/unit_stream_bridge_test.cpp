// No storage is ever armed: each bridge takes its fall-back to the core's own units.
#include "engine/unit_stream_bridge.h"

#include <array>
#include <string>

#include "core/core.h"
#include "core/run/unit_entry.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// The steps build on one another: they share one unit and its read position, so moving or removing
// a read changes which line the next one returns.
TEST_F(CoreTest, UnitBridgesFallBackToTheNumberedUnits) {
    TempFolder dir;
    dir.write("bank.tmp", "LINE ONE\nLINE TWO\n");
    const int32_t unit = 41;
    // The blanks after the name must be ignored for the file to be found.
    EXPECT_EQ(UnitOpenBridge(c, unit, dir.file("bank.tmp") + "   ", 0), -1);
    std::array<char, 12> line{};
    EXPECT_EQ(UnitReadBridge(c, unit, line.data(), 12), 12);
    // The line has 8 characters and is padded with blanks to the 12 asked for.
    EXPECT_EQ(std::string(line.data(), 12), "LINE ONE    ");
    UnitBackspaceBridge(c, unit);
    EXPECT_EQ(UnitReadBridge(c, unit, line.data(), 12), 12);
    EXPECT_EQ(std::string(line.data(), 8), "LINE ONE");
    UnitRewindBridge(c, unit);
    EXPECT_EQ(UnitReadBridge(c, unit, line.data(), 12), 12);
    // The bridge has just read line one, so line two here shows that both share one position.
    EXPECT_EQ(UNIT_READ_LINE(c, unit, line.data(), 12), 12) << "the bridge reads the core's own unit";
    EXPECT_EQ(std::string(line.data(), 8), "LINE TWO");
    EXPECT_EQ(UnitCreateBridge(c, unit, "X.DAT", 0), 0);
    EXPECT_EQ(UnitWriteTextBridge(c, unit, "text"), 0);
    EXPECT_EQ(UnitCommitBridge(c, unit), 0);
    UnitCloseBridge(c, unit);
    EXPECT_EQ(UnitReadBridge(c, unit, line.data(), 12), 0) << "closed";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
