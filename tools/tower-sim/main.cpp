// tower-sim: the game without a screen, driven by a script; used for tests, balance and bug reports.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "TowerSimRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return TowerSimRunner::Main(args, std::cin, std::cout, std::cerr);
}
