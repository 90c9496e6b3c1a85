/*
 * Runs the wrapper on disk files and the standard streams, dropping the program name and exiting
 * with its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "wrap82.h"
#include "stop_cleanup.h"

int main(int argc, char** argv) {
  kiv::files::install_stop_cleanup();  // before any thread starts
  const std::vector<std::string> args(argv + 1, argv + argc);
  kiv::files::DiskFiles files;
  return kiv::pack::run_wrap82(args, files, std::cout, std::cerr);
}
