// The standard-package listing on the report units and the two package identities.
#include "core/legacy_input/package_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/units.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

TEST_F(CoreTest, PackageListingRecords) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(17, UnitOpenRequest{dir.file("t.txt"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MLNPRQ = 16;
    c.QDVICE.MWOUTQ = 3;
    c.QCNTRL.INOUTQ = 2;
    LEGACY_PACKAGE_LISTING(c, 17);
    c.units.close(17);
    auto identity = [](const std::string& head, const std::string& title) {
        return head + title + std::string(60 - title.size(), ' ') + "\n\n";
    };
    const std::string want = "\n\n\n     THIS PROGRAM CONTAINS THE FOLLOWING DELK STANDARD PACKAGES:\n\n\n" +
                             identity("     PPP     7.00  ", "DELK Physical Property Package") +
                             identity("     NEL40   0.00  ", "DUMMY DELK / NEL40 INTERFACE") +
                             identity("     KELPA   4.50  ", "DELK STANDARD HEAT TRANSFER AND PRESSURE DROP PACKAGE");
    EXPECT_EQ(dir.read("t.txt"), want);
    EXPECT_EQ(c.REPORT_PAGE_STATE.page_number, 0) << "the terminal unit reserves no lines";
}

// On the line-printer unit the 12 lines are reserved even when nothing is printed.
TEST_F(CoreTest, PackageListingReservesItsLinesOnTheLinePrinter) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(16, UnitOpenRequest{dir.file("l.txt"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MLNPRQ = 16;
    c.QDVICE.MWOUTQ = 2;
    c.QDVICE.MLNMXQ = 85;
    c.QCNTRL.INOUTQ = 2;
    c.REPORT_PAGE_STATE = REPORT_PAGE_STATE{1, 3, 3, 20, 1};
    LEGACY_PACKAGE_LISTING(c, 16);
    EXPECT_EQ(c.REPORT_PAGE_STATE.lines_used, 32);
    c.QCNTRL.INOUTQ = 1;
    LEGACY_PACKAGE_LISTING(c, 16);
    EXPECT_EQ(c.REPORT_PAGE_STATE.lines_used, 32) << "print level 1: the page control is a no-op too";
    c.units.close(16);
    EXPECT_EQ(dir.read("l.txt").substr(0, 4), "\n\n\n ");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
