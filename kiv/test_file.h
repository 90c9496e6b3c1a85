// The test files of kiv test (.kivt): a source, the targets to run it on,
// and tests made of steps and checks, one a line. docs/kiv-test.md
// describes the format.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "targets.h"

namespace kiv::tool {

struct TestStep {
  enum class Kind {
    Keys,        // text: the key list
    Run,         // until the program ends
    RunFrames,   // count: interrupt periods
    RunToLine,   // count: the KIV line
    RunToLabel,  // text: the label
    CheckValue,  // text: the variable form, expected: the value
    CheckRow,    // count: the text row, expected: its text
    CheckScreen, // text: the PNG (relative to the test file)
    CheckReturned,
    CheckFault,  // expected: a part of the fault's message
    CheckRunning,
  };
  Kind kind;
  int line = 0;         // in the test file
  std::string source;   // the line as written, for messages
  std::string text;
  std::string expected;
  long count = 0;
};

struct TestCase {
  std::string name;
  int line = 0;
  std::vector<TestStep> steps;
  std::vector<std::string> targets;  // those of the file it runs on; empty: all
};

struct TestFile {
  std::string path;
  std::string source;  // the KIV source's path, as the test file's directory makes it
  std::vector<TargetInfo> targets;
  uint64_t max_steps = 10'000'000;
  bool inverted = false;
  std::vector<TestCase> tests;
};

// Reads a test file; reports "file:line: error: ..." on `err` and gives
// nothing when it is not one.
std::optional<TestFile> read_test_file(const std::string& path, std::ostream& err);

}  // namespace kiv::tool
