/*
 * Passes the words after the program's name to kiv_main and returns its result as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "stop_cleanup.h"

int main(int argc, char** argv) {
  kiv::files::install_stop_cleanup();  // before any thread starts
  std::vector<std::string> args(argv + 1, argv + argc);
  return kiv::tool::kiv_main(args, std::cout, std::cerr);
}
