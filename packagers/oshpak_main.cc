/*
 * Runs OSHPAK on the arguments after the program name, using DiskFiles and the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "oshpak.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  kiv::files::DiskFiles files;
  return kiv::pack::run_oshpak(args, files, std::cout, std::cerr);
}
