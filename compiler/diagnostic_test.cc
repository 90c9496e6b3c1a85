// A compilation's diagnostics as records: each with its place, number or
// kind, and the symbol it leaves undefined; the console text is their
// rendering.
#include <gtest/gtest.h>

#include <sstream>

#include "compile.h"

namespace kiv {
namespace {

TEST(DiagnosticRecords, EachErrorAndWarningInTheOrderMade) {
  const CompileResult r =
      compile_source(Target::TI85, "byte k\nif k == 5\nscroe = 1\nwhile (k < 3)\ncircle\nendwhile\n"
                                   "endwhile\n  RET\n");
  struct Expected {
    int line;
    Severity severity;
    int error;
    WarningKind kind;
    const char* symbol;
  };
  const Expected expected[] = {
      {2, Severity::Warning, -1, WarningKind::IgnoredWords, ""},
      {3, Severity::Warning, -1, WarningKind::Undeclared, "var_scroe"},
      {5, Severity::Warning, -1, WarningKind::MissingOperand, ""},
      {7, Severity::Error, 0, WarningKind::None, ""},
      {2, Severity::Warning, -1, WarningKind::OpenBlock, "if_not_true_1"},
  };
  // An assertion, not an expectation, because the loop below indexes both lists by the same
  // counter.
  ASSERT_EQ(r.records.size(), std::size(expected)) << r.diagnostics << r.console;
  std::ostringstream console, located;
  for (std::size_t i = 0; i < r.records.size(); ++i) {
    SCOPED_TRACE(i);
    const Diagnostic& d = r.records[i];
    EXPECT_EQ(d.file, "prog.kiv");
    EXPECT_EQ(d.line, expected[i].line);
    EXPECT_EQ(d.severity, expected[i].severity);
    EXPECT_EQ(d.error, expected[i].error);
    EXPECT_EQ(d.kind, expected[i].kind);
    EXPECT_EQ(d.symbol, expected[i].symbol);
    if (d.severity == Severity::Error)
      render_console_line(d, console);
    else
      render_located(d, "kiv85", located);
    // Notes go to the located text even when their record is an error, whose own line goes to the
    // console.
    for (const std::string& n : d.notes) render_note(d, n, "kiv85", located);
  }
  EXPECT_EQ(console.str(), r.console);
  EXPECT_EQ(located.str(), r.diagnostics);
}

TEST(DiagnosticRecords, AnOpenWhileNamesTheLabelItsEndwhileWouldWrite) {
  const CompileResult r = compile_source(
      Target::TI83, "byte a\nwhile (a < 3)\nwhile (a < 2)\nendwhile\nwhile (a < 1)\n  RET\n");
  std::vector<std::string> symbols;
  for (const Diagnostic& d : r.records) symbols.push_back(d.symbol);
  // The labels of the first and third loops, outer one first; the closed second loop leaves no
  // record.
  EXPECT_EQ(symbols, (std::vector<std::string>{"while_false_1_0", "while_false_3_1"}));
  for (const Diagnostic& d : r.records) {
    bool written = false;
    // Searches within each line, since the label stands inside a jump instruction.
    for (const std::string& l : r.lines) written |= l.find(d.symbol) != std::string::npos;
    EXPECT_TRUE(written) << d.symbol;  // the jump that would leave the loop names it
  }
}

TEST(DiagnosticRecords, TheCommandLineHasNoFileOrLine) {
  const CompileResult r = compile_source(Target::TI85, "  RET\n", CaseMode::Normal, "say \"hi\"");
  // The source line itself gives no record, so the one entry must come from the description.
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(r.records[0].kind, WarningKind::Description);
  std::ostringstream out;
  render_located(r.records[0], "kiv85", out);
  EXPECT_EQ(out.str(), r.diagnostics);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(out.str().rfind("kiv85: warning: ", 0), 0u);
}

}  // namespace
}  // namespace kiv
