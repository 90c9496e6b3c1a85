/*
 * Checks the statement table as its readers see it: how each row translates, which words are
 * offered, what kind of value a row leaves, and whether the user guide page still matches. The
 * tests walk the rows themselves, so a new row is covered without a change here. The page is built
 * in memory and then either compared with the file on disk or, on request, written over it.
 */
#include "statement_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

TEST(StatementTable, EveryRowTranslatesByItsHandlerOrByItsLines) {
  for (const StatementRow& r : statement_rows()) {
    bool lines = false;
    for (const std::string_view& l : r.lines) lines = lines || !l.empty();
    // The two sides must differ, so exactly one way of translating passes. A handler with lines
    // gives false and false, a row with neither gives true and true, and both fail.
    EXPECT_NE(r.handler == nullptr, !lines) << r.word;
  }
}

// The statement table of the user guide, made from the compiler's.
std::string statements_page() {
  std::ostringstream out;
  out << "# Statements and operators by compiler\n\n"
         "<!-- Made from compiler/statement_table.cc; statement_table_test checks it.\n"
         "     After a change of that table, rewrite it with KIV_WRITE_DOCS=1\n"
         "     kiv_unit_tests --gtest_filter='StatementTable.*'. -->\n\n"
         "Which compiler offers which statement and operator. A compiler reports a\n"
         "statement it does not offer as error 7, \"Unrecongnized command.\".\n";
  const struct {
    WordKind kind;
    const char* heading;
  } groups[] = {{WordKind::Operator, "Operators"}, {WordKind::Keyword, "Statements"}};
  for (const auto& g : groups) {
    out << "\n## " << g.heading << "\n\n|  |";
    for (Target t : kTargets) out << ' ' << profile_for(t).program << " |";
    out << "\n|---|";
    for (std::size_t i = 0; i < kTargetCount; ++i) out << "---|";
    out << '\n';
    for (const StatementRow& a : statement_rows()) {
      if (a.kind != g.kind) continue;
      out << "| `" << a.word << "` |";
      for (Target t : kTargets) out << (a.targets.has(t) ? " yes |" : " no |");
      out << '\n';
    }
  }
  return out.str();
}

// Two steps up from this source file lead to the directory that holds docs. If the compiler was
// given a relative path, this one is relative too and depends on the working directory.
const std::filesystem::path kPage =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "docs" / "statements.md";

TEST(StatementTable, TheUserGuideTableIsTheCompilersTable) {
  const std::string page = statements_page();
  const char* write = std::getenv("KIV_WRITE_DOCS");
  // Only the exact value 1 rewrites the page. The skip then leaves the test, so a rewriting run is
  // reported as skipped and not as a passed comparison.
  if (write != nullptr && std::string(write) == "1") {
    std::ofstream(kPage, std::ios::binary) << page;
    GTEST_SKIP() << "rewrote " << kPage;
  }
  // Binary mode here and in the write keeps line ends untouched, so the comparison is byte for
  // byte.
  std::ifstream in(kPage, std::ios::binary);
  ASSERT_TRUE(in) << kPage << " is missing";
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), page) << kPage << " differs from the statement table; rewrite it with "
                                          "KIV_WRITE_DOCS=1";
}

TEST(StatementTable, AWordOutsideTheTableIsOfferedNowhere) {
  for (Target t : kTargets) {
    EXPECT_FALSE(offered("frobnicate", t));
    EXPECT_FALSE(offered("CLS", t)) << "the table holds lower-case words";
    EXPECT_TRUE(offered("cls", t));
  }
}

// A statement in parentheses leaves the kind of value its row says it yields
// (operators: the kind their operands give).
TEST(StatementTable, AStatementInPartsYieldsTheKindItsRowNames) {
  for (const StatementRow& row : statement_rows()) {
    if (row.yields == Yields::Operands) continue;
    for (Target t : kTargets) {
      if (!offered(row, t)) continue;
      // A new session for every row and target keeps an opened if or for from reaching the next
      // case.
      testing::Session s(t);
      s.declare("byte b\nstring c 4\n");
      // One tail serves all rows: each statement reads as many words as its shape asks for and
      // ignores the rest.
      s.part(std::string(row.word) + " b c b b");
      const Pushed expected = row.yields == Yields::Byte   ? Pushed::Byte
                              : row.yields == Yields::Word ? Pushed::Word
                                                           : Pushed::Nothing;
      EXPECT_TRUE(s.kind == expected) << row.word << " on " << profile_for(t).program;
    }
  }
}

}  // namespace
}  // namespace kiv
