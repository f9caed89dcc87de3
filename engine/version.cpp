#include "engine/version.h"

const char* wymo_version() { return WYMO_VERSION; }
