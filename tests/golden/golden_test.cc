// The golden corpus: every example and every program under sources/ compiled
// by each of the five compilers, compared byte for byte with the recorded
// output under expected/. A change of emitted lines shows here first; a
// deliberate change is re-recorded with scripts/record-golden (which sets
// KIV_GOLDEN_RECORD=1) and reviewed in the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/compilers.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

// Every target of the target list; its name is the name part of the expected files.
using Compiler = kiv::TargetNames;
constexpr const auto& kCompilers = kiv::kTargetNames;

const fs::path kExpected = fs::path(GOLDEN_DIR) / "expected";

std::vector<fs::path> corpus_sources() {
  std::vector<fs::path> sources;
  for (const fs::path& dir : {fs::path(EXAMPLES_DIR), fs::path(GOLDEN_DIR) / "sources"})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".kiv") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  return sources;
}

// Recordings are named by the program's name alone, so two programs of one
// name would share (and fight over) their recordings.
TEST(GoldenCorpus, ProgramNamesAreUnique) {
  std::set<std::string> stems;
  for (const fs::path& source : corpus_sources())
    EXPECT_TRUE(stems.insert(source.stem().string()).second) << source << " repeats a name";
}

bool recording() {
  const char* v = std::getenv("KIV_GOLDEN_RECORD");
  return v != nullptr && std::string(v) == "1";
}

std::string expected_name(const fs::path& source, const Compiler& c) {
  return source.stem().string() + "." + std::string(c.name) + ".asm";
}

TEST(GoldenCorpus, EveryProgramOnEveryTargetMatchesItsRecording) {
  const std::vector<fs::path> sources = corpus_sources();
  ASSERT_FALSE(sources.empty());
  if (recording()) fs::create_directories(kExpected);
  for (const fs::path& source : sources) {
    const std::string base = source.stem().string();
    // A program whose name starts with "inverted" is compiled with the
    // first-letter rule turned round.
    const bool inverted = base.rfind("inverted", 0) == 0;
    for (const Compiler& c : kCompilers) {
      SCOPED_TRACE(base + " on " + std::string(c.name));
      test_support::TempDir dir;
      fs::copy_file(source, dir.path() / (base + ".kiv"));
      std::vector<std::string> argv = {test_support::compiler_path(c.target), base};
      if (inverted) argv.push_back("1");
      const auto run = test_support::run_process(argv, dir.path());
      ASSERT_EQ(run.exit_code, 0) << run.output();
      const std::string actual = test_support::read_file(dir.path() / (base + ".asm"));
      const fs::path expected = kExpected / expected_name(source, c);
      if (recording()) {
        test_support::write_file(expected, actual);
        continue;
      }
      ASSERT_TRUE(fs::exists(expected)) << expected << " is not recorded; run scripts/record-golden";
      // Compared whole, so a changed byte anywhere fails; the first differing
      // line is named to make the failure readable.
      const std::string want = test_support::read_file(expected);
      if (actual == want) continue;
      std::size_t at = std::mismatch(want.begin(), want.end(), actual.begin(), actual.end()).first -
                       want.begin();
      const std::size_t line = std::count(want.begin(), want.begin() + at, '\n') + 1;
      ADD_FAILURE() << expected << " differs from line " << line;
    }
  }
}

// A recording whose program is gone would never be compared again.
TEST(GoldenCorpus, EveryRecordingHasItsProgram) {
  if (recording()) GTEST_SKIP() << "recording";
  std::set<std::string> names;
  for (const fs::path& source : corpus_sources())
    for (const Compiler& c : kCompilers) names.insert(expected_name(source, c));
  for (const auto& entry : fs::directory_iterator(kExpected))
    EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path() << " has no program";
}

}  // namespace
