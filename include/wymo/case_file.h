#pragma once
// A case as a plain-text file of named host variables, which the host program reads into its
// variable maps and writes back from them. One variable a line; fields are separated by blanks or
// tabs; a line that is blank or starts with '#' is ignored; a line ends at a line feed, a carriage
// return and line feed, or a carriage return alone.
//
//   NAME SOURCE[/STATUS] VALUE                       a scalar
//   NAME[] SOURCE[/STATUS] VALUE VALUE ...           an array: elements 1, 2, ... in order
//   NAME[STREAMS,SETS,SIZE] SOURCE[/STATUS] VALUE ...  an array with a property-data shape:
//                                                    STREAMS streams of SETS sets of SIZE elements,
//                                                    at most STREAMS x SETS x SIZE values
//
//   NAME      letters, digits and '_' (a scalar and an array may share a name: the maps are apart)
//   SOURCE    the host source of the value(s): 0 nothing for the engine to take, 1 set by the
//             user, 2 set by the engine
//   STATUS    the check status of the value(s) the engine sent: 0 (none, also when left out), 4,
//             6 or 9
//   VALUE     a number in SI (1.5, -2e-3, nan, inf), a text in double quotes ("CS 12"; the
//             escapes \" \\ \n \r stand for a quote, a backslash, a line feed, a carriage
//             return), or '-' for no value. An array element may carry its own source and
//             status after '@': 0.0254@2/4, "A"@1, -@0/9.
//
// A point of a property row (the liquid and vapour properties against Temperature[]) left out on
// purpose, as a deck's "*", is its element without value and with source 0 ("-@0/4" as an import
// writes it, at the row's end too; "-@0/0" reads the same): the run bridges it as the deck's run
// does. A row's element without value that has source 1 or 2 ("-" on a line of source 2), or a row
// that stops short of its temperatures, has lost a value: the check refuses it (655). A reader that
// does not know this reads the element as no value, never as one.
//
// Example:
//   # tube-side inlet
//   TempInTS 1 350.15
//   FlRaTS 1/4 12.5
//   arTubeOD[] 1 0.0254 0.0254@2/4 - 0.03
//   arTubinsPart[] 2 "INSERT A" "" -
//
// A case (CaseNames::engine_inputs) gives a name the engine reads as a number a number: a text
// there, or a number that is not finite, stops the reading as a malformed line does; a number
// above 1E15, which the engine takes as not given, is read and named in the warnings.
//
// A malformed line stops the reading with its line number and what is wrong; the maps are then
// left exactly as they were. So does a name the engine does not read (a case is refused before
// anything is calculated, never run without the value a misspelt name meant to give): each such
// line is named with the nearest names the engine knows. Names are told apart by case.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

class ScalarMap;
class ArrayMap;

// Which names a file may hold.
enum class CaseNames {
    engine_inputs,       // a case: only the names the engine reads
    inputs_and_results,  // a results file: the names the engine reads and those it writes
    any,                 // any name: the file's format alone is checked
};

struct CaseFileStatus {
    bool ok = true;
    int64_t line = 0;     // the offending line (from 1), 0 when the fault is not a line's
    std::string message;  // "line 12: ..." or "cannot open ...", empty when ok; one line a fault
    // What was read but reaches the engine otherwise than written, a line each ("line 12: FlRaTS
    // 1e+16 is above 1E15: taken as not given"); the reading goes on.
    std::vector<std::string> warnings;
};

// Reads every variable of the text into the maps; a variable already in a map is replaced. A
// file that is a folder, a FIFO or a device, or cannot be opened or read, is refused with the
// reason (a FIFO is never waited on).
CaseFileStatus read_case_text(std::string_view text, ScalarMap& scalars, ArrayMap& arrays,
                              CaseNames names = CaseNames::engine_inputs);
CaseFileStatus read_case_file(const std::filesystem::path& path, ScalarMap& scalars, ArrayMap& arrays,
                              CaseNames names = CaseNames::engine_inputs);

// Every variable of both maps, scalars first, each map in name order. With skip_empty, a variable
// that holds no value and has source 0 and status 0 throughout is left out: reading the file into
// maps that hold it empty gives the same maps. Each line of `header` goes first as a comment line
// ("# " and the line), which the reader skips.
std::string write_case_text(const ScalarMap& scalars, const ArrayMap& arrays, bool skip_empty = false,
                            std::string_view header = {});
CaseFileStatus write_case_file(const std::filesystem::path& path, const ScalarMap& scalars, const ArrayMap& arrays,
                               bool skip_empty = false, std::string_view header = {});

}  // namespace wymo
