#pragma once
// The run's platform services: the work folder and the system clock.
#include <string>
#include <string_view>

#include "core/run/platform_blocks.h"

namespace wymo {

struct Core;

// The folder for the run's temporary and run files, ending in '/': the host's when it names one,
// else the core's private folder (made on the first call). Empty only when neither can be had.
std::string work_folder(PlatformServices& p);

// The input's name as the reports print it: the host's name for it when it gave one, else the
// input file name of the run, trailing blanks removed.
std::string_view reported_input_name(const Core& c);

// Tells a test's hook, when one is installed, the moment at which the run is about to read its stop.
inline void tell_stop_moment(const PlatformServices& p, std::string_view moment) {
    if (p.stop_moment) p.stop_moment(moment);
}

// The local time now, from the system clock.
LocalTime system_local_time();

}  // namespace wymo
