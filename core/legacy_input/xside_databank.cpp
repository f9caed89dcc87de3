#include "core/legacy_input/xside_databank.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_format.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "core/run/run_blocks.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t MSG_NOT_FOUND[4] = {MSG_XSIDE_DATA_NOT_FOUND_TYPE_1, MSG_XSIDE_DATA_NOT_FOUND_TYPE_2,
                                      MSG_XSIDE_DATA_NOT_FOUND_TYPE_3, MSG_XSIDE_DATA_NOT_FOUND_TYPE_4};
constexpr int64_t LOOK_UP = 1, SAVE = 2;

int64_t code_of(double v) { return deck_code(v); }

struct Entry {
    int64_t number = 0;
    FixedText<10> code;
    FArray<double, XSIDE_BANK_VALUES> values{};
    char kind = 'E';
};

enum class Read { Entry, End, Damaged };

// A real of the record's columns first..first+8; a blank field reads 0, as the bank's writer
// never leaves one.
bool read_real(const std::string& line, std::size_t first, double& v) {
    const std::string field = line.substr(first - 1, 9);
    if (field.find_first_not_of(' ') == std::string::npos) {
        v = 0;
        return true;
    }
    const char* begin = field.c_str();
    char* end = nullptr;
    errno = 0;
    v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(v)) return false;
    return std::string_view(end).find_first_not_of(' ') == std::string_view::npos;
}

// Reads count reals of a record laid out as a blank, then count times a blank and a real of 9
// columns, into values first.. .
bool read_values(UnitTable& units, Entry& e, int64_t first, int64_t count) {
    std::string line;
    if (units.read_line(XSIDE_BANK_UNIT, line) != UnitStatus::Ok) return false;
    line.resize(std::max<std::size_t>(line.size(), 80), ' ');
    for (int64_t i = 0; i < count; ++i)
        if (!read_real(line, static_cast<std::size_t>(3 + 10 * i), e.values(first + i))) return false;
    return true;
}

// One entry: its header and the records of its kind (N: values 5-20, any other letter E: 5-28).
Read read_entry(UnitTable& units, Entry& e) {
    std::string line;
    const UnitStatus s = units.read_line(XSIDE_BANK_UNIT, line);
    if (s == UnitStatus::EndOfFile) return Read::End;
    if (s != UnitStatus::Ok) return Read::Damaged;
    if (line.find_first_not_of(' ') == std::string::npos) return Read::Damaged;
    line.resize(std::max<std::size_t>(line.size(), 80), ' ');
    double number = 0;
    const std::string number_field = line.substr(1, 10);
    char* end = nullptr;
    number = std::strtod(number_field.c_str(), &end);
    if (end == number_field.c_str() || std::string_view(end).find_first_not_of(' ') != std::string_view::npos ||
        !(std::fabs(number) < 1.0e9))
        return Read::Damaged;
    e.number = static_cast<int64_t>(number);
    e.code = std::string_view(line).substr(11, 10);
    for (int64_t i = 0; i < 4; ++i)
        if (!read_real(line, static_cast<std::size_t>(23 + 10 * i), e.values(1 + i))) return Read::Damaged;
    e.kind = line[62] == 'N' ? 'N' : 'E';
    const bool ok = read_values(units, e, 5, 6) && read_values(units, e, 11, 6) &&
                    (e.kind == 'N' ? read_values(units, e, 17, 4)
                                   : read_values(units, e, 17, 6) && read_values(units, e, 23, 6));
    return ok ? Read::Entry : Read::Damaged;
}

bool round_tubes(const Core& c) { return c.QGTUBE.JSHTUQ == TUBE_SHAPE_ROUND; }

// The bank's values 1-28 into the members of fin type t.
void take_entry(Core& c, const Entry& e, int64_t t) {
    QPBUND& x = c.QPBUND;
    QGTUBE& g = c.QGTUBE;
    auto v = [&](int64_t i) { return e.values(i); };
    x.JHIXSQ(t) = code_of(v(1));
    x.JPIXSQ(t) = code_of(v(2));
    x.JFIXSQ(t) = code_of(v(3));
    x.JMIXSQ(t) = code_of(v(4));
    if (x.JMIXSQ(t) == 1) {
        (x.JFIXSQ(t) == 1 ? x.GXAR1Q(t) : x.FPXS1Q(t)) = v(5);
        (x.JHIXSQ(t) == 1 ? x.HTAR1Q(t) : x.HPXS1Q(t)) = v(6);
        (x.JPIXSQ(t) == 1 ? x.PDAR1Q(t) : x.PPXS1Q(t)) = v(7);
        (x.JFIXSQ(t) == 1 ? x.GXAR2Q(t) : x.FPXS2Q(t)) = v(8);
        (x.JHIXSQ(t) == 1 ? x.HTAR2Q(t) : x.HPXS2Q(t)) = v(9);
        (x.JPIXSQ(t) == 1 ? x.PDAR2Q(t) : x.PPXS2Q(t)) = v(10);
    } else if (x.JMIXSQ(t) == 2) {
        x.HPXSCQ(t) = v(5);
        x.HPXSEQ(t) = v(6);
        x.PPXSCQ(t) = v(7);
        x.PPXSEQ(t) = v(8);
    }
    g.JTPFNQ(t) = code_of(v(11));
    g.ZDFNFQ(t) = v(12);
    (round_tubes(c) ? g.DIFNTQ(t) : g.DDTUWQ(t)) = v(13);
    g.ZDFNTQ(t) = v(14);
    (round_tubes(c) ? g.DIFNRQ(t) : g.DDFNRQ(t)) = v(15);
    g.JEXMTQ(t + 1) = code_of(v(16));
    g.NFNCRQ(t) = code_of(v(17));
    g.DDFNWQ(t) = v(18);
    g.CNEXMQ(t + 1) = v(19);
    g.GDEXMQ(t + 1) = v(20);
    if (e.kind == 'N') return;
    // The tube's own material data of the deck stand before the bank's.
    if (!(g.CNEXMQ(1) > 1.0e-5)) g.CNEXMQ(1) = v(21);
    if (!(g.GDEXMQ(1) > 1.0e-5)) g.GDEXMQ(1) = v(22);
    if (g.JEXMTQ(1) < 1) g.JEXMTQ(1) = code_of(v(28));
    g.JSHTUQ = code_of(v(23));
    if (round_tubes(c)) {
        g.DITUEQ(t) = v(24);
        g.DITUIQ(t) = v(25);
        g.DDTUWQ(t) = (v(24) - v(25)) / 2;
        return;
    }
    g.DDTUWQ(t) = v(13);
    g.DDFNRQ(t) = v(15);
    g.DMTUEQ(t) = v(24);
    g.DNTUEQ(t) = v(25);
    g.DMFNDQ(t) = v(26);
    g.DNFNDQ(t) = v(27);
    g.DMTUIQ(t) = v(24) - 2 * v(13);
    g.DNTUIQ(t) = v(25) - 2 * v(13);
}

// The members of fin type t as the bank's values 1-28; values the entry does not fill are 0.
FArray<double, XSIDE_BANK_VALUES> entry_values(const Core& c, int64_t t) {
    const QPBUND& x = c.QPBUND;
    const QGTUBE& g = c.QGTUBE;
    FArray<double, XSIDE_BANK_VALUES> v{};
    auto r = [](int64_t i) { return static_cast<double>(i); };
    v(1) = r(x.JHIXSQ(t));
    v(2) = r(x.JPIXSQ(t));
    v(3) = r(x.JFIXSQ(t));
    v(4) = r(x.JMIXSQ(t));
    if (x.JMIXSQ(t) == 1) {
        v(5) = x.JFIXSQ(t) == 1 ? x.GXAR1Q(t) : x.FPXS1Q(t);
        v(6) = x.JHIXSQ(t) == 1 ? x.HTAR1Q(t) : x.HPXS1Q(t);
        v(7) = x.JPIXSQ(t) == 1 ? x.PDAR1Q(t) : x.PPXS1Q(t);
        v(8) = x.JFIXSQ(t) == 1 ? x.GXAR2Q(t) : x.FPXS2Q(t);
        v(9) = x.JHIXSQ(t) == 1 ? x.HTAR2Q(t) : x.HPXS2Q(t);
        v(10) = x.JPIXSQ(t) == 1 ? x.PDAR2Q(t) : x.PPXS2Q(t);
    } else if (x.JMIXSQ(t) == 2) {
        v(5) = x.HPXSCQ(t);
        v(6) = x.HPXSEQ(t);
        v(7) = x.PPXSCQ(t);
        v(8) = x.PPXSEQ(t);
    }
    const bool round = g.JSHTUQ == TUBE_SHAPE_ROUND;
    v(11) = r(g.JTPFNQ(t));
    v(12) = g.ZDFNFQ(t);
    v(13) = round ? g.DIFNTQ(t) : g.DDTUWQ(t);
    v(14) = g.ZDFNTQ(t);
    v(15) = round ? g.DIFNRQ(t) : g.DDFNRQ(t);
    v(16) = r(g.JEXMTQ(t + 1));
    v(17) = r(g.NFNCRQ(t));
    v(18) = g.DDFNWQ(t);
    v(19) = g.CNEXMQ(t + 1);
    v(20) = g.GDEXMQ(t + 1);
    v(21) = g.CNEXMQ(1);
    v(22) = g.GDEXMQ(1);
    v(23) = r(g.JSHTUQ);
    v(24) = round ? g.DITUEQ(t) : g.DMTUEQ(t);
    v(25) = round ? g.DITUIQ(t) : g.DNTUEQ(t);
    if (!round) {
        v(26) = g.DMFNDQ(t);
        v(27) = g.DNFNDQ(t);
    }
    v(28) = r(g.JEXMTQ(1));
    return v;
}

void write_entry(UnitTable& units, const Entry& e) {
    Line head;
    head.X(1).I(10, e.number).A(10, e.code.view());
    for (int64_t i = 1; i <= 4; ++i) head.X(1).E(9, 3, e.values(i));
    head.X(1).A(1, "E");
    units.write_line(XSIDE_BANK_UNIT, head.view());
    for (int64_t first = 5; first <= XSIDE_BANK_VALUES; first += 6) {
        Line line;
        line.X(1);
        for (int64_t i = first; i < first + 6; ++i) line.X(1).E(9, 3, e.values(i));
        units.write_line(XSIDE_BANK_UNIT, line.view());
    }
}

class Bank {
public:
    Bank(Core& c, std::string path) : c_(c), path_(std::move(path)) {}
    ~Bank() { c_.units.close(XSIDE_BANK_UNIT); }

    bool open(bool create) {
        c_.units.close(XSIDE_BANK_UNIT);
        UnitOpenRequest r;
        r.name = path_;
        r.status = create ? UnitOpenStatus::Unknown : UnitOpenStatus::Old;
        r.action = create ? UnitAction::ReadWrite : UnitAction::Read;
        return c_.units.open(XSIDE_BANK_UNIT, r) == UnitStatus::Ok;
    }
    // Reads from the start; visit(entry) true stops at that entry. False when the bank is
    // damaged before the end (or before the entry the visit stopped at).
    template <class Visit>
    bool scan(Visit visit) {
        last_number_ = 0;
        if (c_.units.rewind(XSIDE_BANK_UNIT) != UnitStatus::Ok) return false;
        Entry e;
        for (;;) {
            switch (read_entry(c_.units, e)) {
                case Read::End: return true;
                case Read::Damaged: return false;
                case Read::Entry:
                    last_number_ = e.number;
                    if (visit(e)) return true;
            }
        }
    }
    bool append(const Entry& e) {
        c_.units.close(XSIDE_BANK_UNIT);
        UnitOpenRequest r;
        r.name = path_;
        r.status = UnitOpenStatus::Unknown;
        r.action = UnitAction::Write;
        r.access = UnitAccess::Append;
        if (c_.units.open(XSIDE_BANK_UNIT, r) != UnitStatus::Ok) return false;
        write_entry(c_.units, e);
        return open(true);
    }
    int64_t last_number() const { return last_number_; }

private:
    Core& c_;
    std::string path_;
    int64_t last_number_ = 0;
};

}  // namespace

std::string xside_databank_path(const Core& c) {
    if (c.QCNTRL.JFILEQ == 2) return "USRXDB";
    if (c.QCNTRL.JFILEQ != 3) return "XSUSER.DAT";
    std::string folder(c.RUN_FOLDERS.engine_folder_text.view());
    folder.erase(folder.find_last_not_of(' ') + 1);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "XSUSER.DAT";
}

FixedText<10> compact_identity_code(const FixedText<10>& code) {
    std::string kept;
    for (char ch : code.view())
        if (ch != ' ') kept += ch;
    return FixedText<10>(std::string(10 - kept.size(), ' ') + kept);
}

void READ_USER_XSIDE_DATABANK(Core& c, FArray<FixedText<10>, 4>& codes, int64_t& status) {
    c.QDVICE.MUSRXQ = XSIDE_BANK_UNIT;
    auto raise = [&](int64_t N, std::initializer_list<MessageInt> ints = {}) {
        if (raise_message(c, N, {}, ints) == 1) status = 1;
    };
    bool saving = false;
    for (int64_t t = 1; t <= 4; ++t) saving = saving || c.QPBUND.JXUSEQ(t) == SAVE;
    Bank bank(c, xside_databank_path(c));
    if (!bank.open(saving)) {
        raise(MSG_XSIDE_DATABANK_NOT_FOUND);
        return;
    }
    for (int64_t t = 1; t <= 4; ++t) codes(t) = compact_identity_code(codes(t));
    for (int64_t t = 1; t <= 4; ++t) {
        const FixedText<10>& code = codes(t);
        if (c.QPBUND.JXUSEQ(t) == LOOK_UP) {
            bool found = false;
            bank.scan([&](const Entry& e) {
                if (e.code.view() != code.view()) return false;
                take_entry(c, e, t);
                found = true;
                return true;
            });
            if (!found) raise(MSG_NOT_FOUND[t - 1]);
        } else if (c.QPBUND.JXUSEQ(t) == SAVE) {
            bool taken = false;
            const bool whole = bank.scan([&](const Entry& e) { return taken = e.code.view() == code.view(); });
            if (taken) {
                raise(MSG_XSIDE_DATA_IDENTITY_TAKEN, {{1, t}});
            } else if (!whole) {
                raise(MSG_XSIDE_DATABANK_NOT_FOUND);  // a damaged bank takes no new entry after its damage
            } else {
                Entry e;
                e.number = bank.last_number() + 1;
                e.code = code;
                e.values = entry_values(c, t);
                if (!bank.append(e)) raise(MSG_XSIDE_DATABANK_NOT_FOUND);
            }
        }
    }
}

}  // namespace wymo
