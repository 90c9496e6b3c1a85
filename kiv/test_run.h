// kiv test: runs the tests of .kivt files on each of their targets, a line
// per test and a summary on `out`, a JUnit report when asked.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace kiv::tool {

struct TestRequest {
  std::vector<std::string> files;
  std::string junit;          // the report's path, or empty
  std::string pictures = ".";  // where a failed screen check writes its PNGs
};

int run_tests(const TestRequest& request, std::ostream& out, std::ostream& err);
// kiv test's arguments (after "test").
int test_command(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace kiv::tool
