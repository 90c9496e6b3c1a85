/*
 * Runs WRAP82 on the arguments after the program name, using DiskFiles and the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "wrap82.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  kiv::files::DiskFiles files;
  return kiv::pack::run_wrap82(args, files, std::cout, std::cerr);
}
