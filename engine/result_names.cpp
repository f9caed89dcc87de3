#include "engine/result_names.h"

#include <string>

#include "core/heat_transfer/insert_component_blocks.h"
#include "core/results/final_results.h"
#include "core/results/result_blocks.h"
#include "core/results/result_names.h"
#include "engine/result_block.h"
#include "engine/transfer.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {
constexpr int64_t TO_HOST = 0;
constexpr int64_t FORCE = 1;
}  // namespace

// FlowMassStream comes twice, from the inlet flows and then from the outlet flows: the second
// write stands.
const StreamResultArray STREAM_RESULT_ARRAYS[22] = {
    {"FracMoleStream", 1, 1},  {"FracMoleLiqIn", 1, 2},   {"FracMoleVapIn", 1, 3},   {"FracMoleLiq2In", 1, 4},
    {"FracMassStream", 1, 6},  {"FracMassLiqIn", 1, 7},   {"FracMassVapIn", 1, 8},   {"FracMassLiq2In", 1, 9},
    {"FlowMassStream", 3, 6},  {"FlowMassLiqIn", 3, 7},   {"FlowMassVapIn", 3, 8},   {"FlowMassLiq2In", 3, 9},
    {"FracMoleLiqOut", 2, 2},  {"FracMoleVapOut", 2, 3},  {"FracMoleLiq2Out", 2, 4}, {"FracMassLiqOut", 2, 7},
    {"FracMassVapOut", 2, 8},  {"FracMassLiq2Out", 2, 9}, {"FlowMassStream", 4, 6},  {"FlowMassLiqOut", 4, 7},
    {"FlowMassVapOut", 4, 8},  {"FlowMassLiq2Out", 4, 9}};

void TransferStreamResults(ArrayMap& arrays, ScalarMap* /*scalars*/, STREAM_COMPOSITION_RESULTS& compositions) {
    constexpr std::string_view SIDE[2] = {"TS", "OT"};
    for (int64_t stream = 1; stream <= 2; ++stream)
        for (const StreamResultArray& s : STREAM_RESULT_ARRAYS) {
            CompositionTable& table = composition_table(compositions, s.table);
            const std::string name = std::string(s.stem) + std::string(SIDE[stream - 1]);
            TransferArray(arrays, 1, COMPOSITION_COMPONENTS + 1, 1, name,
                          ArrayRef<double>(&table(0, s.row, stream), 1, COMPOSITION_COMPONENTS + 1), TO_HOST, FORCE);
        }
}

namespace {

void transfer_scalars(ResultBlock& block, ScalarMap& scalars, bool came) {
    for (const ResultBinding& r : RESULT_NAMES) {
        if (r.kind == ResultKind::real_scalar) {
            double value = block.real(r.index);
            TransferScalar(scalars, r.name, value, TO_HOST, FORCE);
        } else if (r.kind == ResultKind::text_scalar && came) {
            TransferScalarText(scalars, r.name, block.material_name(r.index), TO_HOST);
        }
    }
}

void transfer_block_array(ResultBlock& block, ArrayMap& arrays, const ResultBinding& r) {
    // The slots hold eight-byte patterns; the transfer takes them as reals or integers.
    TransferArraySlots(arrays, r.name, block.run(r.index, r.length), r.kind == ResultKind::integer_array, FORCE);
}

void transfer_arrays(ResultBlock& block, INSERT_COMPONENT_BLOCK& inserts, ArrayMap& arrays, bool came) {
    for (const ResultBinding& r : RESULT_NAMES) {
        // The insert results are read from the core in place: a case without results may have
        // cleared them to blanks and zeros, which are no results.
        const bool from_inserts = r.source == ResultSource::insert_part_numbers || r.source == ResultSource::insert_results;
        if (from_inserts && !came) continue;
        switch (r.source) {
            case ResultSource::block:
                if (r.kind == ResultKind::array_element) {
                    double value = block.real(r.index);
                    TransferArrayElement(arrays, 1, r.name, value, TO_HOST, FORCE);
                } else if (r.kind != ResultKind::real_scalar) {
                    transfer_block_array(block, arrays, r);
                }
                break;
            case ResultSource::pass_table: {
                auto& table = r.index == 1 ? block.arLastTubeNum : block.arPassNum;
                TransferArray(arrays, 1, r.length, 1, r.name, table.flat(), TO_HOST, FORCE);
                break;
            }
            case ResultSource::message_categories:
                TransferArrayInteger(arrays, 1, r.length, 1, r.name, block.message_categories.flat(), TO_HOST, FORCE);
                break;
            case ResultSource::insert_part_numbers:
                TransferArrayText(arrays, 1, r.length, 1, r.name, inserts.result_part_numbers.flat(), TO_HOST, FORCE);
                break;
            case ResultSource::insert_results:
                TransferArray(arrays, 1, r.length, 1, r.name,
                              ArrayRef<double>(&inserts.result_table(1, r.index), 1, INSERT_ENTRIES), TO_HOST,
                              FORCE);
                break;
            case ResultSource::material_name:
                break;
        }
    }
}

}  // namespace

bool TransferResults(ResultBlock& block, INSERT_COMPONENT_BLOCK& inserts, STREAM_COMPOSITION_RESULTS& compositions,
                     ScalarMap* scalars, ArrayMap* arrays, bool came) {
    if (scalars != nullptr) transfer_scalars(block, *scalars, came);
    if (arrays != nullptr) {
        transfer_arrays(block, inserts, *arrays, came);
        TransferStreamResults(*arrays, scalars, compositions);
    }
    return true;
}

}  // namespace wymo
