// The optimiser's guarantees, on compiled sources: what it must leave alone,
// where it must forget what it knows, and the rewrites that make its
// figures. That the rewritten programs compute the same is for the run
// tests and the generated programs (tests/generative), which run both.
#include "optimise/optimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compile.h"

namespace kiv {
namespace {

using Lines = std::vector<std::string>;

Lines optimised(Target t, const std::string& source) {
  return compile_source(t, source, CaseMode::Normal, "prog", true).lines;
}

// The code between "; CODE" and "; DATA", comments left out.
Lines code_of(const Lines& all) {
  Lines code;
  bool in = false;
  for (const std::string& l : all) {
    if (l == "; CODE") in = true;
    else if (l == "; DATA") break;
    else if (in && !l.starts_with(";")) code.push_back(l);
  }
  return code;
}

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(Optimiser, LeavesUserLinesLabelsAndEquatesAsTheyAre) {
  // Every user line comes through in its place, even one the rules would
  // rewrite if the compiler had written it.
  const std::string source =
      "byte x\nbyte y\nx = (x + 1)\n  LD A,(var_x) ;u\n  LD D,A ;u\n  ld A,1 ;u\nmine: ;u\n"
      "y = x\n  ADD A,D ;u\n  LD (var_y),A ;u\n  RET ;u\n";
  for (Target t : {Target::TI85, Target::TI83}) {
    const Lines plain = compile_source(t, source).lines;
    const Lines fast = optimised(t, source);
    Lines user_plain, user_fast;
    for (const Lines* l : {&plain, &fast})
      for (const std::string& line : *l)
        if (line.ends_with(";u") || line.starts_with("var_"))
          (l == &plain ? user_plain : user_fast).push_back(line);
    EXPECT_EQ(user_fast, user_plain);
    EXPECT_LT(fast.size(), plain.size());
  }
}

TEST(Optimiser, ForgetsWhatRegistersHoldAtEveryBarrier) {
  // y = x loads x; z = x right after may use A again, but not across a user
  // line, a user's label or a call. A label of ours whose arrivals all agree
  // (an empty if) keeps it; one where they differ does not.
  struct Case {
    std::string between;
    bool reloads;
  } cases[] = {
      {"", false},
      {"  NOP\n", true},
      {"here:\n", true},
      {"  CALL mine\n", true},
      {"if (x == 1)\nendif\n", false},
      {"if (x == 1)\n x = 3\n y = 4\nendif\n", true},
  };
  for (const Case& c : cases) {
    const Lines code = code_of(optimised(
        Target::TI83, "byte x\nbyte y\nbyte z\ny = x\n" + c.between + "z = x\n  RET\nmine:\n  RET\n"));
    EXPECT_EQ(count(code, "  LD A,(var_x)"), c.reloads ? 2 : 1) << "between: " << c.between;
  }
}

TEST(Optimiser, BranchesOnTheComparisonAndLeavesOutItsRoutine) {
  const std::string source = "byte x\nbyte y\nif (x == 5)\n y = 3\nendif\n  RET\n";
  const Lines fast = optimised(Target::TI83, source);
  EXPECT_TRUE(has(fast, "  CP 5"));
  EXPECT_FALSE(has(fast, "sys_test_equalb:"));
  EXPECT_TRUE(has(compile_source(Target::TI83, source).lines, "sys_test_equalb:"));
  // A user line that calls the routine keeps it.
  const Lines called = optimised(Target::TI83, source + "  CALL sys_test_equalb\n");
  EXPECT_TRUE(has(called, "sys_test_equalb:"));
}

TEST(Optimiser, ShellJumpsBecomeRelativeWithinReach) {
  // A near target takes a JR; one beyond reach keeps the relocating macro.
  std::string far_body;
  for (int i = 0; i < 40; ++i) far_body += " y = (y + 1)\n z = (z + 1)\n";
  const std::string near = "byte x\nbyte y\nbyte z\nif (x == 5)\n y = 3\nendif\n  RET\n";
  const std::string far = "byte x\nbyte y\nbyte z\nif (x == 5)\n" + far_body + "endif\n  RET\n";
  for (Target t : {Target::TI85, Target::TI82_OSHELL, Target::TI82_ASH}) {
    EXPECT_TRUE(has(optimised(t, near), "  JR NZ,if_not_true_1"));
    EXPECT_TRUE(has(optimised(t, far), "  JUMP_NZ(if_not_true_1)"));
    // No macro the shells lack: a carry condition far away jumps over a JUMP_.
    const Lines greater =
        optimised(t, "byte x\nbyte y\nbyte z\nif (x > y)\n" + far_body + "endif\n  RET\n");
    for (const std::string& l : greater) {
      EXPECT_EQ(l.find("JUMP_C"), std::string::npos) << l;
      EXPECT_EQ(l.find("JUMP_NC"), std::string::npos) << l;
      EXPECT_EQ(l.find("  JP "), std::string::npos) << l;
    }
  }
}

TEST(Optimiser, StepsOfOneAndPowersOfTwo) {
  const Lines code = code_of(optimised(
      Target::TI83, "byte x\nword w\nx = (x + 1)\nw = (w * 4)\nx = (x - 1)\n  RET\n"));
  EXPECT_TRUE(has(code, "  INC (HL)") || has(code, "  INC A"));
  EXPECT_EQ(count(code, "  ADD HL,HL"), 2);
  EXPECT_FALSE(has(code, "  CALL sys_mulemw"));
}

// The optimiser on a few lines of code; a line "U:text" is a user line.
Lines flow(const Lines& code, bool relocating = false) {
  opt::Optimiser o(relocating);
  o.line("; CODE");
  o.line("var_i = PLOTSSCREEN + 0");
  o.line("var_x = PLOTSSCREEN + 1");
  for (const std::string& l : code) {
    if (l.starts_with("U:")) o.user_line(l.substr(2));
    else o.line(l);
  }
  LineSink out;
  o.finish(out);
  Lines lines;
  for (const std::string& l : out.lines)
    if (l.starts_with("  ")) lines.push_back(l);
  return lines;
}

TEST(OptimiserFlow, ALabelKnowsWhatEveryArrivalAgreesOn) {
  // Two ways into "join": A holds 5 on both unless the second way says
  // otherwise; a label named by a user line, or by any line but a jump,
  // may be reached from anywhere.
  struct Case {
    std::string other_way;  // what the fall-through does to A
    std::string user;       // a user line after the code, naming the label or not
    std::string elsewhere;  // a compiler line naming the label otherwise than by a jump
    bool reloads;
  } cases[] = {
      {"  LD B,1", "", "", false},
      {"  LD A,6\n  LD (var_x),A", "", "", true},
      {"  LD B,1", "  JP join", "", true},
      {"  LD B,1", "  LD HL,join+1", "", true},
      {"  LD B,1", "  JP joint", "", false},
      {"  LD B,1", "", "  LD HL,join", true},
      {"  LD B,1", "", "  CALL join", true},
  };
  for (const Case& c : cases) {
    Lines code = {"  LD A,5", "  LD (var_x),A", "  OR A", "  JP Z,join"};
    for (std::size_t at = 0, end; at < c.other_way.size(); at = end + 1) {
      end = std::min(c.other_way.find('\n', at), c.other_way.size());
      code.push_back(c.other_way.substr(at, end - at));
    }
    for (const char* l : {"join:", "  LD A,5", "  LD (var_i),A", "  RET"}) code.push_back(l);
    if (!c.elsewhere.empty()) code.push_back(c.elsewhere);
    if (!c.user.empty()) code.push_back("U:" + c.user);
    const Lines out = flow(code);
    EXPECT_EQ(count(out, "  LD A,5"), c.reloads ? 2 : 1)
        << c.other_way << " / " << c.user << " / " << c.elsewhere;
  }
}

TEST(OptimiserFlow, ALoopHeadKnowsWhatTheBodyKeeps) {
  // The counter stays in A round the loop, unless the body calls something
  // or stores through a pointer (which may write the counter) after its
  // store, or a user line names the head.
  struct Case {
    std::string in_body, user;
    bool reloads;
  } cases[] = {
      {"  LD B,A", "", false},
      {"  CALL elsewhere", "", true},
      {"  LD (HL),7", "", true},
      {"  LD B,A", "  JP loop", true},
  };
  for (const Case& c : cases) {
    Lines code = {"  LD A,1", "  LD (var_i),A", "loop:", "  LD A,(var_i)", "  INC A",
                  "  LD (var_i),A", c.in_body, "  CP 10", "  JP NZ,loop", "  RET",
                  "elsewhere:", "  RET"};
    if (!c.user.empty()) code.push_back("U:" + c.user);
    EXPECT_EQ(count(flow(code), "  LD A,(var_i)"), c.reloads ? 1 : 0) << c.in_body << c.user;
  }
}

// The line after the first `line` in `lines`, empty if none.
std::string after(const Lines& lines, const std::string& line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() || it + 1 == lines.end() ? "" : *(it + 1);
}

TEST(OptimiserFlow, ALoopsStoreMovesToItsExit) {
  // The counter lives in A round the loop and is stored once it is left;
  // not where the body could see memory in a way we do not follow.
  struct Case {
    std::string in_body;
    bool moves;
  } cases[] = {
      {"  LD B,A", true},
      {"  LD (var_x),A", true},  // another variable, apart from it
      {"  LD (HL),7", false},    // through a pointer: may be the counter
      {"  LD A,(HL)", false},
      {"  CALL elsewhere", false},
      {"U:  NOP", false},
  };
  for (const Case& c : cases) {
    const Lines out = flow({"  LD A,1", "  LD (var_i),A", "loop:", "  INC A", "  LD (var_i),A",
                            c.in_body, "  CP 10", "  JP NZ,loop", "  RET", "elsewhere:", "  RET"});
    const auto top = std::find(out.begin(), out.end(), "  INC A");
    const auto jump = std::find(top, out.end(), "  JP NZ,loop");
    EXPECT_EQ(std::find(top, jump, "  LD (var_i),A") == jump, c.moves) << c.in_body;
    EXPECT_EQ(std::find(jump, out.end(), "  LD (var_i),A") != out.end(), c.moves) << c.in_body;
  }
  // Left by a jump at the top: stored at the label only that jump reaches.
  for (bool reached_elsewhere : {false, true}) {
    Lines code = {"  LD A,1", "  LD (var_i),A"};
    if (reached_elsewhere) code.insert(code.end(), {"  OR A", "  JP Z,done"});
    code.insert(code.end(), {"top:", "  CP 10", "  JP Z,done", "  INC A", "  LD (var_i),A",
                             "  JP top", "done:", "  RET"});
    const Lines out = flow(code);
    EXPECT_EQ(after(out, "  INC A") == "  LD (var_i),A", reached_elsewhere);
  }
}

TEST(OptimiserFlow, APointerACountedLoopBoundsForgetsOnlyWhatItCanReach) {
  // A byte counter from 1, a pointer from the start of a buffer growing by
  // one a round: the stores reach [buf, buf + rounds - 1]. Missing the
  // counter and the pointer, they stay in registers and leave the loop.
  struct Case {
    std::string entry;  // how HL gets its first address
    int limit;          // the counter's value that ends the loop
    std::string step;   // what moves the pointer on
    bool kept;
  } cases[] = {
      {"  LD HL,var_buf", 11, "  INC HL", true},          // 10 rounds: buf+0 .. buf+9
      {"  LD HL,buf_start", 11, "  INC HL", true},        // a user's equate names it
      {"  LD HL,var_buf", 12, "  INC HL", false},         // 11 rounds: reaches the pointer
      {"  LD HL,var_buf", 1, "  INC HL", false},          // 256 rounds
      {"  LD HL,(var_x)", 11, "  INC HL", false},         // an address not known
      {"  LD HL,var_buf", 11, "  INC HL\n  INC HL", false},  // two a round
      {"  LD HL,var_i", 11, "  INC HL", false},           // starts at the counter
  };
  for (const Case& c : cases) {
    Lines code = {"var_buf = PLOTSSCREEN + 2", "var_p = PLOTSSCREEN + 12", "U:buf_start = var_buf",
                  c.entry, "  LD (var_p),HL", "  LD A,1", "  LD (var_i),A", "loop:", "  LD (HL),255",
                  "  LD HL,(var_p)"};
    for (std::size_t at = 0, end; at < c.step.size(); at = end + 1) {
      end = std::min(c.step.find('\n', at), c.step.size());
      code.push_back(c.step.substr(at, end - at));
    }
    for (const std::string& l : Lines{"  LD (var_p),HL", "  LD A,(var_i)", "  INC A", "  LD (var_i),A",
                                 "  CP " + std::to_string(c.limit), "  JP NZ,loop", "  RET"})
      code.push_back(l);
    const Lines out = flow(code);
    const bool reloads = has(out, "  LD A,(var_i)") || has(out, "  LD HL,(var_p)");
    EXPECT_EQ(!reloads, c.kept) << c.entry << " " << c.limit << " " << c.step;
    if (c.kept) {
      EXPECT_EQ(after(out, "  JP NZ,loop").substr(0, 5), "  LD ") << c.entry;
    }
  }
}

TEST(OptimiserFlow, AStoreGoesOnlyWhenEveryPathStoresAgainFirst) {
  // var_x is stored, then stored again on both ways of a branch, unless one
  // way reads it first (itself, or through a pointer, or by a call).
  struct Case {
    std::string one_way;
    bool stays;
  } cases[] = {
      {"  LD B,A", false},
      {"  LD A,(var_i)", false},  // another variable
      {"  LD HL,(var_x)", true},  // overlaps it
      {"  LD A,(HL)", true},
      {"  CALL elsewhere", true},
      {"U:  NOP", true},
  };
  for (const Case& c : cases) {
    const Lines out = flow({"  LD A,(var_i)", "  LD (var_x),A", "  OR A", "  JP Z,other",
                            c.one_way, "  LD (var_x),A", "  RET", "other:", "  LD A,3",
                            "  LD (var_x),A", "  RET", "elsewhere:", "  RET"});
    EXPECT_EQ(count(out, "  LD (var_x),A"), c.stays ? 3 : 2) << c.one_way;
  }
}

}  // namespace
}  // namespace kiv
