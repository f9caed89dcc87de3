#include "core/pages/package_page_control.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/units.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/run/unit_factors.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

TEST_F(CoreTest, PackagePageControlCountsLinesAndStartsPages) {
    double version = 0;
    FixedText<1> letter;
    FixedText<6> code;
    FixedText<60> banner;
    PROPERTY_PACKAGE_IDENTITY(c, version, letter, code, banner);
    TempFolder folder;
    const std::string head = "1 DELK Physical Property Package: MOD  7.00   15.04.08";
    struct Row {
        int64_t used, page, run, n;
        int64_t used_after, page_after;
        std::string heading;  // empty: the lines fit
        const char* why;
    };
    const Row rows[] = {
        {55, 6, 0, 4, 59, 6, "", "59 below 60: the lines fit"},
        {55, 6, 0, 5, 6, 7, head + std::string(15, ' ') + "PAGE  P07", "60 is not below 60"},
        {10, 1, 0, -1, 1, 2, head + std::string(15, ' ') + "PAGE  P02", "a new page asked for"},
        {60, 1, 0, 0, 1, 2, head + std::string(15, ' ') + "PAGE  P02", "n = 0 on a full page"},
        {70, 122, 3, 0, 1, 123, head + "     RUN  3    PAGE  P123", "run number, three-digit page"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = folder.file("page.txt");
        ASSERT_EQ(c.units.open(31, {name, UnitOpenStatus::Replace, UnitAction::Write}), UnitStatus::Ok);
        PROPERTY_REPORT_CONTEXT context{31, 32, 60, r.used, r.page, r.run, 1};
        RESERVE_PRINT_LINES(c, context, r.n);
        c.units.close(31);
        EXPECT_EQ(context.lines_used, r.used_after);
        EXPECT_EQ(context.page_number, r.page_after);
        EXPECT_EQ(folder.read("page.txt"), r.heading.empty() ? "" : r.heading + "\n");
    }
    PROPERTY_REPORT_CONTEXT none{0, 32, 60, 70, 1, 0, 1};
    RESERVE_PRINT_LINES(c, none, -1);  // no first unit: nothing counted
    EXPECT_EQ(none.lines_used, 70);
    EXPECT_EQ(none.page_number, 1);
}

// The event summary's pages: the same counting on the caller's words, any unit, the package
// heading with its two-digit page.
TEST_F(CoreTest, PackagePageHeaderCountsOnTheCallersWords) {
    TempFolder folder;
    const std::string head = "1 DELK STANDARD HEAT TRANSFER AND PRESSURE GRADIENT PACKAGE: KELPA       PAGE H";
    struct Row {
        int64_t used, page, n;
        int64_t used_after, page_after;
        std::string heading;  // empty: the lines fit
        const char* why;
    };
    const Row rows[] = {
        {55, 6, 4, 59, 6, "", "59 below 60: the lines fit"},
        {53, 1, 8, 9, 2, head + "02", "a block of 8 on 53 lines reaches 61: a new page"},
        {1, 0, -1, 1, 1, head + "01", "the first page"},
        {60, 3, 0, 1, 4, head + "04", "n = 0 on a full page"},
        {5, 99, -1, 1, 100, head + "100", "page 100 keeps its three digits"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ASSERT_EQ(c.units.open(23, {folder.file("summary.txt"), UnitOpenStatus::Replace, UnitAction::Write}),
                  UnitStatus::Ok);
        int64_t used = r.used, page = r.page;
        PACKAGE_PAGE_HEADER(c, 23, 60, used, page, r.n);
        c.units.close(23);
        EXPECT_EQ(used, r.used_after);
        EXPECT_EQ(page, r.page_after);
        EXPECT_EQ(folder.read("summary.txt"), r.heading.empty() ? "" : r.heading + "\n");
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
