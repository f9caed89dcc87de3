#include "core/run/run_files.h"
