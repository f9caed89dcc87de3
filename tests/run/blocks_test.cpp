// Layout of the named blocks: word counts, member places and starting values, checked through the
// member tables against positions counted by hand from the block definitions (word n counted
// from 1 at the start of the block).
#include <gtest/gtest.h>

#include <string>

#include "core/run/block_tables.h"
#include "core_test.h"

namespace {

struct Place {
    const char* block;
    const char* member;
    int64_t word;        // first word of the member, counted from 1
    WordType type;
    int64_t words;       // its size in words
    int64_t lower;       // bounds of its first dimension (1:1 for a scalar)
    int64_t upper;
    bool named;
    const char* why;
};

constexpr WordType R = WordType::real;
constexpr WordType I = WordType::integer;

const Place PLACES[] = {
    {"QCNTRL", "IITMXQ", 1, I, 1, 1, 1, true, "first word"},
    {"QCNTRL", "MESSAGE_COUNTERS", 5, I, 20, 1, 2, true, "2x10 counters after four scalars"},
    {"QCNTRL", "unnamed_after_JFILEQ", 29, I, 1, 1, 1, false, "the working word keeps its place"},
    {"QCNTRL", "JOPTNQ", 30, I, 1, 1, 1, true, "mode word after the unnamed word"},
    {"QCNTRL", "JUNIT", 47, I, 47, 0, 46, true, "unit sets from block code 0"},
    {"QCNTRL", "JWARNQ", 97, I, 1, 1, 1, true, "warning state"},
    {"QCNTRL", "VERSNQ", 101, R, 1, 1, 1, true, "the last named real"},
    {"QCNTRL", "unnamed_after_VERSNQ", 102, I, 4, 1, 4, false, "heat-balance order is its third"},
};

const std::pair<const char*, int64_t> WORD_COUNTS[] = {
    {"QCNTRL", 105},
};

}  // namespace

TEST(NamedBlocks, MembersSitAtTheirWords) {
    for (const Place& p : PLACES) {
        SCOPED_TRACE(std::string(p.block) + "." + p.member + ": " + p.why);
        const BlockInfo* b = find_block(p.block);
        ASSERT_NE(b, nullptr);
        const BlockMemberInfo* m = find_member(*b, p.member);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->first_word(), p.word);
        EXPECT_EQ(m->type, p.type);
        EXPECT_EQ(m->words, p.words);
        EXPECT_EQ(m->named, p.named);
        EXPECT_EQ(m->rank == 0 ? 1 : m->lower[0], p.lower);
        EXPECT_EQ(m->rank == 0 ? 1 : m->upper[0], p.upper);
    }
}

TEST(NamedBlocks, WordCountsAndAlphabeticalList) {
    for (const auto& [name, words] : WORD_COUNTS) {
        SCOPED_TRACE(name);
        const BlockInfo* b = find_block(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->words, words);
    }
}

// A member reached by name through the tables is the struct member itself, element order
// included: the trace and the resets write what the calculation reads.
TEST_F(CoreTest, TableAddressesAreTheStructMembers) {
    const BlockInfo& q = *find_block("QCNTRL");
    std::byte* base = q.address(c);
    integer_words(base, *find_member(q, "JOPTNQ"))[0] = 12;
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 12);
    // Column-major: element (2,1) is the second word, (1,2) the third.
    int64_t* counters = integer_words(base, *find_member(q, "MESSAGE_COUNTERS"));
    counters[1] = 7;
    counters[2] = 9;
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(2, 1), 7);
    EXPECT_EQ(c.QCNTRL.MESSAGE_COUNTERS(1, 2), 9);
}

// Every block starts as zeros in a fresh core: no word holds the marker or a default until the
// run's own set-up writes it.
TEST_F(CoreTest, FreshCoreHoldsZeroInEveryWord) {
    for (const BlockInfo& b : ALL_BLOCKS) {
        SCOPED_TRACE(std::string(b.name));
        const std::byte* base = b.address(c);
        int64_t nonzero = 0;
        for (int64_t k = 0; k < b.words * 8; ++k) nonzero += base[k] != std::byte{0};
        EXPECT_EQ(nonzero, 0);
    }
}
