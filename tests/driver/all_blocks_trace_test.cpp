// The all-blocks trace: the named blocks in alphabetical order with their members, the markers and
// the grid as the trace shows them, and the deck arrays of the other selector.
#include "core/driver/all_blocks_trace.h"

#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/run/blocks_q.h"
#include "core_test.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class TraceTest : public CoreTest {
protected:
    TempFolder dir;

    std::vector<std::string> trace(int64_t selector) {
        const std::string path = dir.file("FNAME.WYM");
        UnitOpenRequest r;
        r.name = path;
        c.QDVICE.MONTRQ = 14;
        c.units.open(14, r);
        const DeckArrays& d = c.deck_arrays;
        DTWOUT(c, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.IDTOP, d.IDTGM, d.IDTPR, d.IDTDS, d.IDTPF, selector);
        c.units.close(14);
        std::vector<std::string> out;
        std::string text = file_bytes(path), line;
        for (char ch : text) {
            if (ch == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        return out;
    }
    static std::size_t find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i] == text) return i;
        return lines.size();
    }
};


TEST_F(TraceTest, BlocksInAlphabeticalOrderEachUnderItsName) {
    const std::vector<std::string> lines = trace(2);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], " SUBROUTINE DTWOUT TRACE");
    EXPECT_EQ(lines[1], " ");
    std::vector<std::string> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(" COMMON /", 0) == 0) {
            blocks.push_back(lines[i].substr(9, lines[i].size() - 10));
            EXPECT_EQ(lines[i - 1], " ") << "an empty line before " << lines[i];
        }
    ASSERT_EQ(blocks.size(), 29u);
    EXPECT_EQ(blocks.front(), "QAIRDV");
    EXPECT_EQ(blocks.back(), "WTTTUX");
    EXPECT_TRUE(std::is_sorted(blocks.begin(), blocks.end()));
    for (const std::string& l : lines) EXPECT_EQ(l[0], ' ') << l;
    EXPECT_EQ(find(lines, " INPUT DATA BLOCK ARRAYS"), lines.size()) << "no deck array";
}

// Names right-aligned in fields of 11, up to seven to a line, the values under them; a marker
// real prints as 1.0000E-20, an integer whole.
TEST_F(TraceTest, NamesOverValuesInFieldsOfEleven) {
    c.QCNTRL.IITMXQ = 12;
    c.QCNTRL.SHRTOQ = MISSING_VALUE;
    const std::vector<std::string> lines = trace(2);
    const std::size_t at = find(lines, " COMMON /QCNTRL/");
    ASSERT_LT(at + 2, lines.size());
    const std::string& names = lines[at + 1];
    const std::string& values = lines[at + 2];
    EXPECT_EQ(names, " " + std::string("     IITMXQ     IITDMQ     IITOLQ     JCNVGQ MESSA(1,1) MESSA(2,1) MESSA(1,2)"));
    EXPECT_EQ(values.substr(0, 12), "          12");
    EXPECT_EQ(values.size(), 1u + 7 * 11);
    bool marker = false;
    for (std::size_t i = at; i < lines.size() && lines[i].find("COMMON /QDESGN/") == std::string::npos; ++i)
        if (lines[i].find("     SHRTOQ") != std::string::npos) {
            const std::size_t column = lines[i].find("     SHRTOQ");
            marker = lines[i + 1].substr(column, 11) == " 1.0000E-20";
        }
    EXPECT_TRUE(marker);
}

TEST_F(TraceTest, TheGridOnlyWhenTheBundleGridIsSet) {
    struct Row { int64_t i, j; bool grid; };
    for (const Row& r : {Row{0, 4, false}, Row{3, 4, true}}) {
        c.QAIRDV.NBNDIQ = r.i;
        c.QAIRDV.NBNDJQ = r.j;
        const std::vector<std::string> lines = trace(2);
        EXPECT_EQ(find(lines, " GXARDQ(144)") < lines.size(), r.grid);
        EXPECT_EQ(find(lines, " TTARDQ(144)") < lines.size(), r.grid);
        const std::size_t at = find(lines, " COMMON /QAIRDV/");
        const std::size_t next = find(lines, " COMMON /QCNTRL/");
        bool integers = false;
        for (std::size_t i = at; i < next; ++i) integers = integers || lines[i].find("     NBNDIQ") != std::string::npos;
        EXPECT_TRUE(integers) << "the integers in every case";
    }
}

// The pass arrays reach as far as the passes of the case, and never past their capacity.
TEST_F(TraceTest, PassArraysAreBoundedByTheCaseAndTheCapacity) {
    for (int64_t passes : {3, 500}) {
        c.QGBUND.NTSPSQ = passes;
        const std::vector<std::string> lines = trace(2);
        const std::size_t at = find(lines, " DDPSHQ(1:NTSPSA)");
        ASSERT_LT(at + 1, lines.size());
        const int64_t shown = std::min<int64_t>(passes, 50);
        // The print's number line ends with the last index shown.
        std::string last_numbers;
        for (std::size_t i = at + 1; i < lines.size() && lines[i].find('(') == std::string::npos; ++i)
            if (lines[i].find('E') == std::string::npos && lines[i] != " ") last_numbers = lines[i];
        const std::string tail = std::to_string(shown);
        EXPECT_EQ(last_numbers.substr(last_numbers.find_last_not_of(' ') + 1 - tail.size(),
                                      tail.size()), tail) << passes;
    }
}

TEST_F(TraceTest, OtherSelectorsWriteTheDeckArraysAndNoBlock) {
    const std::vector<std::string> lines = trace(1);
    EXPECT_EQ(find(lines, " COMMON /QCNTRL/"), lines.size());
    const std::size_t flags = find(lines, " INPUT DATA BLOCK FLAG ARRAYS");
    const std::size_t arrays = find(lines, " INPUT DATA BLOCK ARRAYS");
    ASSERT_LT(flags, arrays);
    ASSERT_LT(arrays, lines.size());
    EXPECT_EQ(lines[flags + 1], " IDTOP");
    EXPECT_EQ(lines[arrays + 1], " DTOP");
    std::size_t at = flags;
    for (const char* name : {" IDTGM", " IDTPR", " IDTDS", " IDTPF", " DTGM", " DTPR", " DTDS", " DTPF"}) {
        const std::size_t next = find(lines, name, at);
        ASSERT_LT(next, lines.size()) << name;
        EXPECT_EQ(lines[next - 1], " ") << name;
        at = next;
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
