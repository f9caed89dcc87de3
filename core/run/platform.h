#pragma once
// The run's platform services: the work folder and the system clock.
#include <string>

#include "core/run/platform_blocks.h"

namespace wymo {

struct Core;

// The folder for the run's temporary and run files, ending in '/': the host's when it names one,
// else the core's private folder (made on the first call). Empty only when neither can be had.
std::string work_folder(PlatformServices& p);

// The local time now, from the system clock.
LocalTime system_local_time();

}  // namespace wymo
