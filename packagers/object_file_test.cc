/*
 * Runs read_object over a table of outcomes in an in-memory file store, checking the code, the
 * printed line and the state of the buffer for each.
 */
#include "object_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "memory_files.h"

namespace kiv::pack {
namespace {

// The limit of 4 is tested from both sides: four bytes fit, five are refused.
TEST(ObjectFile, RefusesWhatIsNoObjectBeforeReadingIt) {
  const ObjectLimit limit{4, "a test file"};
  struct Case {
    const char* name;
    // Puts the store into the state a case needs; the lambdas below capture nothing, so they
    // convert to this plain function pointer.
    void (*arrange)(files::MemoryFiles&);
    MissingObject missing;
    int code;
    const char* line;
  };
  const Case cases[] = {
      {"fits", [](files::MemoryFiles& f) { f.files["o"] = {1, 2, 3, 4}; },
       MissingObject::OwnLine, 0, ""},
      {"missing, own line", [](files::MemoryFiles&) {}, MissingObject::OwnLine, 2,
       "ERROR: couldn't open o\n"},
      {"missing, runtime error", [](files::MemoryFiles&) {}, MissingObject::RuntimeError, 2,
       "Runtime error 2 on o: No such file or directory\n"},
      {"directory", [](files::MemoryFiles& f) { f.kinds["o"] = files::FileKind::Directory; },
       MissingObject::OwnLine, 2, "ERROR: o is a directory, not an object file\n"},
      {"device", [](files::MemoryFiles& f) { f.kinds["o"] = files::FileKind::Special; },
       MissingObject::RuntimeError, 2,
       "ERROR: o is a device, pipe or socket, not an object file\n"},
      {"too large", [](files::MemoryFiles& f) { f.files["o"] = {1, 2, 3, 4, 5}; },
       MissingObject::OwnLine, 3,
       "ERROR: o is too large (5 bytes; a test file holds at most 4)\n"},
      {"read error", [](files::MemoryFiles& f) { f.read_errors["o"] = {5, false}; },
       MissingObject::OwnLine, 5, "Runtime error 5 on o: Input/output error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files::MemoryFiles files;
    c.arrange(files);
    // Starts with a stale byte, so that the last check proves a refusal leaves the buffer empty
    // instead of merely not filling it.
    std::vector<std::uint8_t> bytes = {9};
    std::ostringstream out;
    EXPECT_EQ(read_object(files, "o", limit, c.missing, bytes, out), c.code);
    EXPECT_EQ(out.str(), c.line);
    EXPECT_EQ(bytes.empty(), c.code != 0);
  }
}

}  // namespace
}  // namespace kiv::pack
