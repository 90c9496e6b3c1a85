/*
 * Feeds short source programs through the compiler and checks the key statements by the text that
 * comes out: the code lines, the data section and the console messages. The first tests pin exact
 * instruction sequences and refusals for readkey, waitkey and transkey. The later ones look at the
 * data section, first for which blocks are appended and in what order, then for the table bytes,
 * which are parsed back out of the emitted .db lines and looked up by key code.
 */
#include "runtime/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "test_util.h"

namespace kiv {
namespace {

using testing::ErrorCase;
using testing::expect_code;
using testing::expect_refused;
using testing::LineCase;
using testing::Lines;
using testing::translate;

TEST(Keyboard, ReadkeyAndWaitkeyLines) {
  // A statement at the top of a line leaves the key in A, while one in parentheses also pushes it,
  // and the assignment then pops it again. Each waitkey takes a fresh label number, so the second
  // loop cannot jump back into the first. On the TI-83, EI stands before the label and so runs
  // once, not on each pass.
  const LineCase cases[] = {
      {Target::TI85, "k = (readkey)",
       {"  CALL GET_KEY", "  LD L,A", "  PUSH HL", "  POP HL", "  ld A,L", "  LD (var_k),A"}},
      {Target::TI86, "k = (readkey)",
       {"  CALL SYS_GETK", "  LD L,A", "  PUSH HL", "  POP HL", "  ld A,L", "  LD (var_k),A"}},
      {Target::TI82_ASH, "waitkey\nwaitkey",
       {"sys_loop0:", "  HALT", "  CALL GET_KEY", "  OR A", "  jr z,sys_loop0",
        "sys_loop1:", "  HALT", "  CALL GET_KEY", "  OR A", "  jr z,sys_loop1"}},
      {Target::TI83, "waitkey",
       {"  EI", "sys_loop0:", "  HALT", "  CALL SYS_GETK", "  OR A", "  jr z,sys_loop0"}},
      {Target::TI85, "k = (waitkey)",
       {"sys_loop0:", "  HALT", "  CALL GET_KEY", "  OR A", "  jr z,sys_loop0", "  LD L,A",
        "  PUSH HL", "  POP HL", "  ld A,L", "  LD (var_k),A"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

TEST(Keyboard, ReadkeyAtTopReportsAndWritesNothing) {
  // The whole-line check in readkey comes before its first emit, which is why the code must be
  // empty and not merely end in an error.
  const auto t = translate(Target::TI85, "readkey");
  EXPECT_TRUE(t.code.empty());
  EXPECT_EQ(t.console, "line 1, Error#3 - Invalid variable type.\n");
}

TEST(Keyboard, TranskeyLinesPerProfile) {
  // The first case needs the program address added to the table label; the other two use the label
  // as it stands. The key is loaded after that addition because the addition overwrites DE.
  const LineCase cases[] = {
      {Target::TI82_OSHELL, "byte k\nc = (transkey upper k)",
       {"var_k  =  GRAPH_MEM + 0", "  LD HL,Sys_ASCIIupper", "  LD DE,(PROGRAM_ADDR)",
        "  ADD HL,DE", "  LD A,(var_k)", "  CALL_(sys_ade)", "  LD H,0", "  LD L,A", "  PUSH HL",
        "  POP HL", "  ld A,L", "  LD (var_c),A"}},
      {Target::TI83, "byte k\nc = (transkey number k)",
       {"var_k  =  PLOTSSCREEN + 0", "  LD HL,Sys_ASCIInums", "  LD A,(var_k)",
        "  CALL sys_ade", "  LD H,0", "  LD L,A", "  PUSH HL", "  POP HL", "  ld A,L",
        "  LD (var_c),A"}},
      // Any other selector is the table operand itself, case-sensitively.
      {Target::TI86, "c = (transkey Upper 5)",
       {"  LD HL,Upper", "  LD A,5", "  CALL sys_ade", "  LD H,0", "  LD L,A", "  PUSH HL",
        "  POP HL", "  ld A,L", "  LD (var_c),A"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

// A key that is popped or read through HL must not overwrite the table
// address: it waits in DE while the key is loaded.
TEST(Keyboard, TranskeyKeepsTableAddressWhenKeyUsesHL) {
  // In the first case readkey has already pushed the key when the table address is loaded. The
  // first EX moves the address to DE, POP HL brings the key in, and the second EX restores the
  // address to HL without touching A, which holds the key by then.
  const LineCase cases[] = {
      {Target::TI85, "c = (transkey lower (readkey))",
       {"  CALL GET_KEY", "  LD L,A", "  PUSH HL", "  LD HL,Sys_ASCIIlower",
        "  LD DE,(PROGRAM_ADDR)", "  ADD HL,DE", "  EX DE,HL", "  POP HL", "  ld A,L",
        "  EX DE,HL", "  CALL_(sys_ade)", "  LD H,0", "  LD L,A", "  PUSH HL", "  POP HL",
        "  ld A,L", "  LD (var_c),A"}},
      {Target::TI83, "word p\nc = (transkey upper ^p)",
       {"var_p  =  PLOTSSCREEN + 0", "  LD HL,Sys_ASCIIupper", "  EX DE,HL",
        "  LD HL,(var_p)", "  LD A,(HL)", "  LD H,0", "  LD L,A", "  EX DE,HL", "  CALL sys_ade",
        "  LD H,0", "  LD L,A", "  PUSH HL", "  POP HL", "  ld A,L", "  LD (var_c),A"}},
  };
  for (const LineCase& c : cases) expect_code(c);
}

TEST(Keyboard, TranskeyErrorsWriteNothing) {
  // Both refusals return before transkey appends sys_ade, so neither the routine nor a table may
  // appear.
  const ErrorCase cases[] = {
      {"transkey upper k", "line 1, Error#8 - Instruction can not top statement.\n"},
      {"word w\nc = (transkey upper w)", "line 2, Error#3 - Invalid variable type.\n"},
  };
  for (const ErrorCase& c : cases) expect_refused(c, {"sys_ade"});
}

// sys_ade comes with the first transkey, each table with the first transkey
// that names it, in the order of those requests, and nothing twice.
TEST(Keyboard, EachBlockOnceAtItsFirstRequest) {
  const auto data = [](const std::string& statements) {
    return translate(Target::TI85, "byte k\n" + statements).data;
  };
  // No selector matches mytable, so it passes through as a label and brings no table. That leaves
  // sys_ade alone as the baseline.
  const Lines ade = data("c = (transkey mytable k)");
  ASSERT_EQ(std::count(ade.begin(), ade.end(), "sys_ade"), 1);
  const auto table = [&](const char* selector) {
    const Lines all = data(std::string("c = (transkey ") + selector + " k)");
    // This has to be EXPECT: ASSERT returns void and would not compile in a lambda that returns
    // Lines.
    EXPECT_TRUE(std::equal(ade.begin(), ade.end(), all.begin())) << selector;
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(ade.size()), all.end());
  };
  const Lines upper = table("upper"), lower = table("lower"), numbers = table("number");
  EXPECT_EQ(data("c = (transkey upper k)\n"
                 "c = (transkey lower k)\n"
                 "c = (transkey upper k)\n"
                 "c = (transkey mytable k)\n"
                 "c = (transkey number k)\n"),
            testing::cat({ade, upper, lower, numbers}));
  // Asking for number before upper shows that the order follows the requests, not the order of the
  // selector list.
  EXPECT_EQ(data("c = (transkey number k)\nc = (transkey mytable k)\nc = (transkey upper k)\n"),
            testing::cat({ade, numbers, upper}));
  // Empty slices would let the concatenations above match without any table being present.
  for (const Lines* t : {&upper, &lower, &numbers}) EXPECT_FALSE(t->empty());
}

// The tables' bytes by key code, read back from the emitted .db lines.
std::map<std::string, std::vector<std::string>> emitted_tables() {
  const auto t = translate(Target::TI85,
                           "c = (transkey upper 1)\nc = (transkey lower 1)\n"
                           "c = (transkey number 1)");
  std::map<std::string, std::vector<std::string>> tables;
  std::string current;
  for (const std::string& line : t.data) {
    // The label sys_ConvertLoop: is picked up here too, but a map entry is made only at a .db
    // line, so it adds no table.
    if (!line.empty() && line.back() == ':') current = line.substr(0, line.size() - 1);
    const std::size_t db = line.find(".db ");
    if (db == std::string::npos) continue;
    // Without a semicolon, find gives npos and the count stays huge, which substr cuts to the end
    // of the line.
    std::string items = line.substr(db + 4, line.find(';') - db - 4);
    std::size_t start = 0;
    // Splitting is at each comma, quoted or not, so a comma character in a table has to be written
    // $2C.
    while (start <= items.size()) {
      std::size_t comma = items.find(',', start);
      std::string item = items.substr(start, comma == std::string::npos ? comma : comma - start);
      while (!item.empty() && item.back() == ' ') item.pop_back();
      tables[current].push_back(item);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return tables;
}

TEST(Keyboard, TablesHoldOneByteForEachOf56KeyCodes) {
  auto tables = emitted_tables();
  ASSERT_EQ(tables.size(), 3u);
  for (const auto& [label, bytes] : tables) {
    SCOPED_TRACE(label);
    // For upper the lines add up as 9+5+2+5+1+2+6+2+6+3+5+10 = 56.
    ASSERT_EQ(bytes.size(), 56u);
    EXPECT_EQ(bytes[0], "$07");  // key code 1
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bytes[i], tables["Sys_ASCIIupper"][i]);
  }
  const auto& upper = tables["Sys_ASCIIupper"];
  const auto& lower = tables["Sys_ASCIIlower"];
  for (std::size_t i = 0; i < upper.size(); ++i) {
    std::string expected = upper[i];
    for (char& ch : expected) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Only quoted characters are compared; $07 is also three characters long but fails the quote
    // test. Blank and = have no case and must be equal in both tables.
    if (upper[i].size() == 3 && upper[i][0] == '\'') {
      EXPECT_EQ(lower[i], expected) << i + 1;
    }
  }
  // Key code $2E (the last letter key) is A; $0A is X; the digit 0 is $21.
  EXPECT_EQ(upper[0x2E - 1], "'A'");
  EXPECT_EQ(upper[0x0A - 1], "'X'");
  // Code $21 is index 32: the first three lines give 9+5+7 = 21 bytes, the next 8 make 29, and
  // three zeros precede '0'.
  EXPECT_EQ(tables["Sys_ASCIInums"][0x21 - 1], "'0'");
}

}  // namespace
}  // namespace kiv
