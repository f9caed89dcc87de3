// Page control of the line-printer report: when a page starts and what it counts, the heading
// records against hand-counted golden lines, the section blocks, the mode word and caption, and
// the option lists of the heading.
#include "core/pages/page_control.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/deck/deck_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr int64_t UNIT_L = 16;

class PageControlTest : public CoreTest {
protected:
    TempFolder dir;
    PageControlTest() {
        c.QDVICE.MWOUTQ = 2;
        c.QCNTRL.INOUTQ = 2;
        c.QDVICE.MLNMXQ = 85;
        c.QDVICE.MLNPRQ = UNIT_L;
        c.QCNTRL.JOPTNQ = 9;
        open();
    }
    void open() { ASSERT_EQ(c.units.open(UNIT_L, UnitOpenRequest{dir.file("r.L"), UnitOpenStatus::Replace}), UnitStatus::Ok); }
    // The records written since the unit was opened; the unit is opened afresh.
    std::vector<std::string> records() {
        c.units.close(UNIT_L);
        std::istringstream in(dir.read("r.L"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        open();
        return out;
    }
    void state(int64_t section, int64_t phase, int64_t section_phase, int64_t used, int64_t page) {
        c.REPORT_PAGE_STATE = REPORT_PAGE_STATE{section, phase, section_phase, used, page};
    }
};

const std::string LEGEND =
    " (F=FATAL ERROR, D=DEFAULT, X=USER DEFAULT, C=CALCULATED, U=UNUSED, BLANK=INPUT VALUE)";

std::string padded(const std::string& s, std::size_t w) { return s + std::string(w - s.size(), ' '); }

TEST_F(PageControlTest, WhenAPageStartsAndWhatItCounts) {
    struct Row {
        int64_t section, phase, section_phase, used;  // state before
        int64_t lines, call_section, force;
        int64_t records;  // written: 0, or 1 + 7 + the block's records
        int64_t used_after, section_after;
        const char* block;  // second record of the section block, "" when none
        const char* why;
    };
    const Row rows[] = {
        {1, 3, 3, 80, 5, 0, 0, 8, 12, 1, "", "80 + 5 is not below 85: new page, 5 + 7"},
        {1, 3, 3, 80, 4, 0, 0, 0, 84, 1, "", "80 + 4 fits"},
        {1, 3, 3, 10, 4, 1, 1, 8, 11, 1, "", "force on the same section; section kept"},
        {3, 3, 3, 20, 2, 4, 0, 11, 12, 4, "GEOMETRIC DATA", "section 3 to 4: lines + 10"},
        {1, 3, 3, 20, 2, 2, 0, 10, 10, 2, "MONITOR OUTPUT", "section 2: lines + 8"},
        {4, 3, 3, 20, 2, 25, 0, 8, 9, 1, "", "section 25 is section 1"},
        {1, 3, 3, 20, 2, 25, 0, 0, 22, 1, "", "section 25 on a section-1 page continues it"},
        {5, 4, 3, 20, 2, 0, 0, 11, 12, 5, "CALCULATED DATA", "run phase 3 to 4 starts a page"},
        {6, 3, 3, 84, 3, 0, 0, 11, 13, 6, "PROCESS DATA   - TUBESIDE", "section 0 overflowing repeats the block"},
        {0, 0, 0, 0, 4, 0, 1, 8, 11, 0, "", "section 0 from the start: heading only"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        state(r.section, r.phase, r.section_phase, r.used, 6);
        REPORT_PAGE_CONTROL(c, r.lines, r.call_section, r.force);
        const std::vector<std::string> written = records();
        ASSERT_EQ(static_cast<int64_t>(written.size()), r.records);
        const REPORT_PAGE_STATE& p = c.REPORT_PAGE_STATE;
        EXPECT_EQ(p.lines_used, r.used_after);
        EXPECT_EQ(p.current_section, r.section_after);
        EXPECT_EQ(p.section_phase, r.phase) << "the section takes the run phase";
        EXPECT_EQ(p.page_number, r.records > 0 ? 7 : 6);
        if (r.records == 0) continue;
        EXPECT_EQ(written[0], "1");
        if (r.records > 8) {
            EXPECT_NE(written[9].find(r.block), std::string::npos) << written[9];
        }
    }
}

TEST_F(PageControlTest, NothingUnlessTheLinePrinterReportIsPrinted) {
    struct Row { int64_t form, level; bool acts; };
    for (const Row& r : {Row{1, 2, false}, Row{2, 1, false}, Row{0, 2, false}, Row{3, 2, true}}) {
        SCOPED_TRACE(std::to_string(r.form) + " " + std::to_string(r.level));
        c.QDVICE.MWOUTQ = r.form;
        c.QCNTRL.INOUTQ = r.level;
        state(1, 3, 3, 30, 2);
        REPORT_PAGE_CONTROL(c, 5, 4, 1);
        EXPECT_EQ(records().size(), r.acts ? 11u : 0u);
        EXPECT_EQ(c.REPORT_PAGE_STATE.lines_used, r.acts ? 15 : 30);
        EXPECT_EQ(c.REPORT_PAGE_STATE.page_number, r.acts ? 3 : 2);
    }
}

// The heading of page 3, each field counted from the layout: record 1 is 1+1+5+43+4+11+4+1+1+16
// +10+10+5+8, record 2 2+1+4+11+10+65+14+9+4, record 3 3+1+3+27+5+6+52+6+9+8, record 4
// 4+1+2+76+11+11+8+4+3 columns, 120 each.
TEST_F(PageControlTest, HeadingAndSectionBlockGoldenLines) {
    c.REPORT_HEADING_TEXTS.program_date = " 1-10-2007";
    c.REPORT_HEADING_TEXTS.status_letter = "T";
    c.REPORT_HEADING_TEXTS.run_date = "05-MAR-2024";
    c.REPORT_HEADING_TEXTS.run_time = "1407";
    c.DECK_TEXTS.run_number = "R001";
    c.DECK_TEXTS.title = "WC-101 WATER COOLER";
    c.DECK_TEXTS.run_identifier = "WC-101";
    c.RUN_FOLDERS.input_file_name = "cases/wc101.wyi";
    c.QCNTRL.JDSTSQ = 1;
    c.QTHEAT.JESTSQ = 2;
    c.QCNTRL.JSWXSQ = 4;
    c.QAIRDV.JIDARQ = 1;
    state(3, 3, 3, 40, 2);
    REPORT_PAGE_CONTROL(c, 6, 4, 0);
    const std::vector<std::string> r = records();
    const std::vector<std::string> expected = {
        "1",
        " D     CROSSFLOW HEAT EXCHANGER SIMULATION PROGRAM    KOVEL WYMO 2007 T   RELEASE DATE  1-10-2007          PAGE:       3",
        "  E    SIMULATION           IMPORTANT - SEE USER MANUAL FOR NOTE ON PRODUCT/SERVICE LIABILITY              RUN :    R001",
        "   L   STANDARD SIMULATION         ***       WC-101 WATER COOLER                                       *** ITEM:WC-101  ",
        "    K  ---------------------------------------------------------------------------- RUN DATE: 05-MAR-2024  TIME: 1407HRS",
        "  INPUT FILE: " + padded("cases/wc101.wyi", 108),
        "  TUBSIDE OPTIONS USED: " + padded("FLOW DISTRIBUTION,ENHANCEMENT", 110),
        "  X-SIDE OPTIONS USED:  " + padded("ESDU/HEDH   ,INLET DISTRIBUTION", 110),
        " ",
        "  DATA USED BY PROGRAM                ***** " + padded("         GEOMETRIC DATA", 44) + " *****",
        "  " + padded(LEGEND, 118),
    };
    ASSERT_EQ(r.size(), expected.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], expected[i]) << "record " << i;
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(r[i].size(), 120u) << "record " << i;
    EXPECT_EQ(c.REPORT_PAGE_STATE.lines_used, 6 + 10);

    // Sections 10 to 18 have a blank legend line; the titles keep their leading blanks.
    REPORT_PAGE_CONTROL(c, 1, 18, 0);
    const std::vector<std::string> w = records();
    ASSERT_EQ(w.size(), 11u);
    EXPECT_EQ(w[9], "  DATA USED BY PROGRAM                ***** " + padded("              WARNING MESSAGES", 44) + " *****");
    EXPECT_EQ(w[10], std::string(120, ' '));
}

TEST_F(PageControlTest, ModeWordAndCaption) {
    struct Row { int64_t mode; const char* word; const char* caption; };
    const Row rows[] = {
        {9, "SIMULATION", "STANDARD SIMULATION"},
        {8, "CHECKING", ""},
        {10, "DESIGN MODE", ""},
        {0, "SIMULATION", "TUBESIDE OUTLET TEMPERATURE"},
        {12, "DESIGN SEARCH", ""},  // whole, in two of the blanks after the field; the captions end at 10
        {13, "SIMULATION", ""},
        {-1, "SIMULATION", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        c.QCNTRL.JOPTNQ = r.mode;
        REPORT_PAGE_CONTROL(c, 1, 1, 1);
        const std::vector<std::string> w = records();
        ASSERT_EQ(w.size(), 8u);
        EXPECT_EQ(w[2].substr(7, 21), padded(r.word, 21)) << "the rest of the record keeps its columns";
        EXPECT_EQ(w[2].substr(28, 11), "IMPORTANT -");
        EXPECT_EQ(w[2].substr(93), std::string(27, ' ')) << "no run number: the run field is left out, not shown empty";
        EXPECT_EQ(w[3].substr(7, 27), padded(r.caption, 27));
    }
}

TEST_F(CoreTest, OptionListsOfTheHeading) {
    struct Row {
        int64_t JDSTSQ, JESTSQ, JHITSQ, JPITSQ;
        int64_t JSWXSQ, JSWXRQ, JFACHQ, JIDARQ, JPIXSQ3, JHIXSQ1;
        const char* tube;
        const char* x;
    };
    const Row rows[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""},
        {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, "FLOW DISTRIBUTION,ENHANCEMENT", ""},
        {3, 1, 0, 1, 0, 0, 0, 0, 0, 0, "FLOW DIST.AND SEPARATION,USER INPUT DATA", ""},
        {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, "USER INPUT DATA", ""},
        {0, 0, 0, 0, 3, 1, 1, 0, 0, 0, "", "ESCOA METHOD,RADIATION INCLUDED,FAN INPUT CURVE"},
        {0, 0, 0, 0, 4, 0, 0, 1, 0, 0, "", "ESDU/HEDH   ,INLET DISTRIBUTION"},
        {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, "", "DELK METHOD "},  // the caption fills 12 columns
        {0, 0, 0, 0, 7, 0, 0, 0, 0, 0, "", "P.F.R.(1976)"},
        {0, 0, 0, 0, 3, 0, 0, 0, 1, 0, "", "USER INPUT DATA"},
        {0, 0, 0, 0, 3, 1, 0, 1, 0, 2, "", "INLET DISTRIBUTION,USER INPUT DATA,RADIATION INCLUDED"},
        {0, 0, 0, 0, 3, 0, 0, 0, -1, 0, "", ""},  // a negative switch hides the method, adds nothing
    };
    for (const Row& r : rows) {
        c.QCNTRL.JDSTSQ = r.JDSTSQ;
        c.QTHEAT.JESTSQ = r.JESTSQ;
        c.QTHEAT.JHITSQ = r.JHITSQ;
        c.QTHEAT.JPITSQ = r.JPITSQ;
        c.QCNTRL.JSWXSQ = r.JSWXSQ;
        c.QCNTRL.JSWXRQ = r.JSWXRQ;
        c.QFANCH.JFACHQ = r.JFACHQ;
        c.QAIRDV.JIDARQ = r.JIDARQ;
        c.QPBUND.JPIXSQ(3) = r.JPIXSQ3;
        c.QPBUND.JHIXSQ(1) = r.JHIXSQ1;
        EXPECT_EQ(tube_side_option_list(c), r.tube);
        EXPECT_EQ(x_side_option_list(c), r.x);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
