// wymo: the command-line host of the engine.
#include <iostream>

#include "engine/host/command_line.h"

int main(int argc, char** argv) { return wymo::run_command_line(argc, argv, std::cout, std::cerr); }
