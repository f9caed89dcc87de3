// libFuzzer target of the deck import, by the road `wymo import` takes: each input is written as a
// deck file into a private folder, imported from there by the command itself, and removed.
//
// The import does not clear everything an earlier deck leaves in a core (the message store, the
// run-control words), so one core carried from input to input would let an earlier input steer
// the next and a finding would not replay from its own input. Each input gets a fresh core built
// in the storage of the one before: under the address sanitizer a new allocation of the core's
// 8 MB is the slow part (some 60 ms in the unoptimised build, against 4 ms to build it in place).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "core/core.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "engine/host/command_line.h"

namespace wymo {

namespace {

struct FuzzSession {
    PrivateFolder folder;  // 0700, removed with everything in it at exit
    std::string deck_path = folder.path() + "deck.wyi";
    // The groups of one core at a time, kept to the end: each input's core is made in place.
    CoreStorage core_storage;
};

FuzzSession& session() {
    static FuzzSession s;
    if (!s.folder.made()) {
        std::fputs("deck_import_fuzz: no private folder for the deck files\n", stderr);
        std::abort();
    }
    return s;
}

void import_one(const uint8_t* data, size_t size) {
    FuzzSession& s = session();
    {
        std::ofstream deck(s.deck_path, std::ios::binary | std::ios::trunc);
        deck.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        Core c(s.core_storage);
        std::ostringstream out, err;
        import_deck(c, s.deck_path, out, err);
    }
    std::remove(s.deck_path.c_str());
}

}  // namespace

}  // namespace wymo

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wymo::import_one(data, size);
    return 0;
}
