#pragma once
// The entry points through which the core reaches the host monitor, the engine's folder, and the
// host kind that settles the run mode. The core passes texts with their lengths; each bridge
// hands the monitor a copy of exactly that length followed by a terminating zero, and passes the
// low 32 bits of the core's integers.
#include <cstdint>
#include <span>
#include <string_view>

namespace wymo {

class HostMonitor;

// A monitor line with its 3-character key. No monitor: nothing is sent.
void MonitorMessage(HostMonitor* monitor, std::string_view key, std::string_view line);
// A closing line: the key is one blank.
void MonitorStatusLine(HostMonitor* monitor, std::string_view line);
// A numbered message; nothing in the core calls it.
void MonitorNumberedMessage(HostMonitor* monitor, int64_t number, std::string_view text);
// A stored message: number, entry type, text.
void MonitorCodedMessage(HostMonitor* monitor, int64_t number, int64_t entry_type, std::string_view text);

// Writes the full path of the module that holds the engine into the buffer (cut to fit) and
// returns the length of its folder part, without the trailing '/'; 0 when the module cannot be
// found, its path does not fit, or it holds no '/'.
int64_t GetEngineFolder(std::span<char> buffer);

// The host kind from the name of the process's main program: 1 or 2 when the name holds, ignoring
// case, one of the host programs' names (a later match overriding an earlier one), 0 otherwise.
int64_t DetectHostKind(std::string_view main_program);
// The full path of this process's main program; empty when it cannot be read.
std::string_view main_program_path(std::span<char> buffer);

// The run mode an execution settles from the host's answer: 3 becomes 5; 4 becomes 5, or 6 in
// a host of kind 2; every other answer stays (-1 is asked again at the next execution).
int32_t settle_run_mode(int32_t host_mode, int64_t host_kind);

}  // namespace wymo
