// wymo: the command-line host of the engine.
#include <cstring>
#include <iostream>

#include "engine/version.h"

namespace {
void print_usage(std::ostream& out) {
    out << "usage: wymo [--help] [--version]\n"
           "\n"
           "Rates, checks and designs air-cooled crossflow heat exchangers.\n"
           "\n"
           "  --help      show this text\n"
           "  --version   print the engine version\n";
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage(std::cerr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "wymo " << wymo_version() << "\n";
            return 0;
        }
        std::cerr << "wymo: unknown option '" << argv[i] << "'\n";
        print_usage(std::cerr);
        return 2;
    }
    return 0;
}
