// The runtime statements with several operands (locate, the point
// statements, sprite, transkey, disp) with every operand form in each
// position, on every profile that has them: each row does what the same
// statement does with plain constants, and SP ends where it was.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

using forms::Form;

bool is_shell(Profile p) { return p == Profile::TI85 || p == Profile::TI82_OSHELL || p == Profile::TI82_ASH; }
bool is_ti82(Profile p) { return p == Profile::TI82_OSHELL || p == Profile::TI82_ASH; }

std::string text_cell(Profile p) { return is_shell(p) ? "CURSOR_ROW" : "CURROW"; }
std::string menu_cell(Profile p) { return is_shell(p) ? "CURSOR_X" : "PENCOL"; }

class RuntimeForms : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(RuntimeForms);

// The cursor word: locate_t puts its first operand in the high byte; so does
// locate_m on the TI-82, elsewhere in the low byte.
TEST_P(RuntimeForms, LocateTakesEveryPairOfForms) {
  const Profile p = GetParam();
  for (const bool menu : {false, true}) {
    const bool first_high = !menu || is_ti82(p);
    forms::Batches batches;
    for (const Form& a : forms::kByteForms)
      for (const Form& b : forms::kByteForms) {
        const std::string line = std::string(menu ? "locate_m " : "locate_t ") + a.text + " " + b.text;
        const uint16_t word = first_high ? uint16_t(a.value << 8 | b.value)
                                         : uint16_t(b.value << 8 | a.value);
        batches.next().row(line + "  [" + a.what + " | " + b.what + "]", line,
                           menu ? menu_cell(p) : text_cell(p), word);
      }
    batches.run_and_check(p);
  }
}

// Point coordinates count y from the bottom; every pair of byte forms names a
// pixel of its own, so each program's screen shows exactly its rows' pixels.
TEST_P(RuntimeForms, PointStatementsTakeEveryPairOfForms) {
  const Profile p = GetParam();
  for (const char* statement : {"pt_on", "pt_xor", "pt_off"}) {
    const bool off = std::string(statement) == "pt_off";
    std::vector<std::pair<forms::Program, Pixels>> programs;
    for (const Form& x : forms::kByteForms)
      for (const Form& y : forms::kByteForms) {
        if (programs.empty() || programs.back().first.size() >= 40) programs.emplace_back(forms::Program(), Pixels());
        auto& [program, pixels] = programs.back();
        // pt_off clears a pixel its row first sets with plain constants.
        const std::string before = off ? "pt_on " + std::to_string(x.value) + " " +
                                             std::to_string(y.value) + "\n"
                                       : "";
        const std::string line = std::string(statement) + " " + x.text + " " + y.text;
        program.row(line + "  [" + x.what + " | " + y.what + "]", before + line, {});
        if (!off) pixels.insert({x.value, 63 - y.value});
      }
    for (const auto& [program, pixels] : programs) {
      SCOPED_TRACE(statement);
      program.run_and_check(p);
      const RunResult run = compile_and_run(p, program.source());
      if (run.ok()) {
        EXPECT_EQ(run.screen_picture(), picture_of(pixels, p));
      }
    }
  }
}

// transkey with every key form and table form gives what it gives for the
// same key as a constant with the table's own selector.
TEST_P(RuntimeForms, TranskeyTakesEveryKeyAndTableForm) {
  const Profile p = GetParam();
  forms::Batches batches(forms::kRowsPerProgram, "byte q\nTBL = Sys_ASCIIupper\nTABL = Sys_ASCIIupper\n");
  for (const char* table : {"upper", "TBL", "TABL"})
    for (const Form& k : forms::kByteForms) {
      const std::string line = std::string("r = (transkey ") + table + " " + k.text + ")";
      const std::string reference = "q = (transkey upper " + std::to_string(k.value) + ")\n";
      batches.next().row(line + "  [" + table + " | " + k.what + "]", reference + line,
                         {{"  LD A,(var_q)\n  LD L,A\n  LD A,(var_r)\n  SUB L\n  LD L,A\n  LD H,0\n", 0}});
    }
  batches.run_and_check(p);
}

// disp menu and disp text show what they show for plain constants: the
// programs' display events must be the same, event for event.
TEST_P(RuntimeForms, DispTakesEveryFormInEachPosition) {
  const Profile p = GetParam();
  const std::string declarations =
      "string dsv 4\nconstr dsc \"Q\"\nDSAD = var_dsv\ndsv = \"P\"\n";
  struct Text {
    const char* text;
    const char* what;
  };
  const Text strings[] = {{"dsv", "string variable"},
                          {"dsc", "named constant"},
                          {"\"R\"", "quoted text"},
                          {"(0 + DSAD)", "pushed address"}};
  for (const char* mode : {"menu", "text"}) {
    SCOPED_TRACE(mode);
    std::vector<std::pair<forms::Program, forms::Program>> pairs;
    auto add = [&](const Form& x, const Form& y, const Text& s, const std::string& plain_s) {
      if (pairs.empty() || pairs.back().first.size() >= 40)
        pairs.push_back({forms::Program(declarations), forms::Program(declarations)});
      const std::string line = std::string("disp ") + mode + " " + x.text + " " + y.text + " " + s.text;
      pairs.back().first.row(line + "  [" + x.what + " | " + y.what + " | " + s.what + "]", line, {});
      pairs.back().second.row(line, std::string("disp ") + mode + " " + std::to_string(x.value) +
                                        " " + std::to_string(y.value) + " " + plain_s,
                              {});
    };
    const Form plain = forms::kByteForms[0];
    for (const Form& a : forms::kByteForms)
      for (const Form& b : forms::kByteForms) add(a, b, strings[0], "dsv");
    for (const Text& s : strings) {
      const std::string plain_s = std::string(s.text).starts_with("(") ? "dsv" : s.text;
      for (const Form& f : forms::kByteForms) {
        add(f, plain, s, plain_s);
        add(plain, f, s, plain_s);
      }
    }
    for (const auto& [with_forms, with_constants] : pairs) {
      with_forms.run_and_check(p);
      const RunResult a = compile_and_run(p, with_forms.source());
      const RunResult b = compile_and_run(p, with_constants.source());
      if (!a.ok() || !b.ok()) continue;
      EXPECT_EQ(a.transcript(), b.transcript());
      ASSERT_EQ(a.display_events().size(), b.display_events().size());
      for (std::size_t i = 0; i < a.display_events().size(); ++i) {
        const DisplayEvent& ea = a.display_events()[i];
        const DisplayEvent& eb = b.display_events()[i];
        EXPECT_TRUE(ea.kind == eb.kind && ea.ch == eb.ch && ea.row == eb.row && ea.col == eb.col)
            << "event " << i;
      }
    }
  }
}

// sprite with every form in each position draws what the same statement with
// plain constants draws. (The TI-83 draws through the graph buffer, where
// these forms' variables live, and shows all of it; its sprites are judged in
// sprite_circle_run_test.cc.)
class SpriteForms : public ::testing::TestWithParam<Profile> {};
INSTANTIATE_TEST_SUITE_P(AllButTi83, SpriteForms,
                         ::testing::Values(Profile::TI85, Profile::TI82_OSHELL, Profile::TI82_ASH,
                                           Profile::TI86),
                         [](const auto& info) { return profile_name(info.param); });

constexpr const char* kSpriteData =
    "  RET\n"
    "SPR:\n"
    "SPRITE:\n"
    "  .db 5,3\n"
    "  .db $A8,$F8,$50\n";

TEST_P(SpriteForms, SpriteTakesEveryFormInEachPosition) {
  const Profile p = GetParam();
  const std::string declarations = "word sw\nwarray swa 2\nsw = SPRITE\nswa[1] = SPRITE\n";
  struct Data {
    const char* text;
    const char* what;
  };
  const Data data[] = {{"SPR", "short label"},         {"SPRITE", "label"},
                       {"sw", "word variable"},        {"(sw + 0)", "stacked word"},
                       {"swa[1]", "word element"},     {"swa[(bi + 0)]", "word element, stacked index"}};
  auto check = [&](const std::string& x, const std::string& y, const std::string& d,
                   const std::string& plain_x, const std::string& plain_y) {
    SCOPED_TRACE("sprite " + x + " " + y + " " + d);
    forms::Program with_forms(declarations), with_constants(declarations);
    with_forms.row("sprite", "sprite " + x + " " + y + " " + d, {});
    with_constants.row("sprite", "sprite " + plain_x + " " + plain_y + " SPRITE", {});
    with_forms.set_tail(kSpriteData);
    with_constants.set_tail(kSpriteData);
    with_forms.run_and_check(p);
    const RunResult a = compile_and_run(p, with_forms.source());
    const RunResult b = compile_and_run(p, with_constants.source());
    if (a.ok() && b.ok()) {
      EXPECT_EQ(a.screen_picture(), b.screen_picture());
    }
  };
  for (const Form& f : forms::kByteForms) {
    check(f.text, "9", "SPRITE", std::to_string(f.value), "9");
    check("9", f.text, "SPRITE", "9", std::to_string(f.value));
  }
  for (const Data& d : data) check("(bv + 1)", "ba[(bi + 2)]", d.text, "13", "19");
}

// A register holds no address: sprite refuses one as its data, writing
// nothing for the statement.
TEST_P(SpriteForms, RegisterDataIsRefused) {
  const Compilation c = compile(GetParam(), "sprite 1 2 B\n");
  ASSERT_EQ(c.errors.size(), 1u) << c.console;
  EXPECT_NE(c.errors[0].find("Error#3"), std::string::npos);
  EXPECT_EQ(c.asm_text.find("LD HL,B"), std::string::npos);
  EXPECT_EQ(c.asm_text.find("sys_PUTSPRITE"), std::string::npos);
}

}  // namespace
}  // namespace e2e
