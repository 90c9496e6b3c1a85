// docs/diagnostics.md against the tables it explains: every error message,
// a section for every kind of warning, and every word the notes' tables
// name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "diagnostic.h"
#include "diagnostics/next_step.h"
#include "errors.h"

namespace kiv {
namespace {

std::string page() {
  std::ifstream in(std::string(KIV_SOURCE_DIR) + "/docs/diagnostics.md");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DiagnosticsPage, ListsEveryErrorEveryKindOfWarningAndEveryNote) {
  const std::string text = page();
  ASSERT_FALSE(text.empty());
  for (int code = 0; code <= 8; ++code)
    EXPECT_NE(text.find("| " + std::to_string(code) + " | `" + error_message(code) + "` |"),
              std::string::npos)
        << "error " << code;
  for (WarningKind kind : kWarningKinds)
    EXPECT_NE(text.find("\n### " + std::string(warning_section(kind)) + "\n"), std::string::npos)
        << warning_section(kind);
  const std::size_t notes = text.find("\n## Notes\n");
  ASSERT_NE(notes, std::string::npos);
  const std::string section = text.substr(notes);
  for (const WayHere& w : nearest_ways())
    EXPECT_NE(section.find("`" + std::string(w.word) + "`"), std::string::npos) << w.word;
  for (const WayHere& w : not_yet_words())
    EXPECT_NE(section.find("`" + std::string(w.word) + "`"), std::string::npos) << w.word;
}

}  // namespace
}  // namespace kiv
