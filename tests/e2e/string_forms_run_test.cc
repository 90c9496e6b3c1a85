// sub and concatstr with every operand form in each position, on every
// profile: the right bytes arrive, the destination ends where it should, the
// byte after it stays, and SP ends where it was. A pushed destination that
// would have to pass under more than two pushed values is refused.
#include <string>

#include "harness.h"
#include "operand_forms.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

using forms::Form;

const std::string kText =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ZYXWVUTSRQPONMLKJI";

// Strings by form: a variable, a named constant, a quoted text and a pushed
// address. SDAD and SSAD are the addresses of sd and ss.
struct StringForm {
  const char* text;
  bool pushed;
  const char* what;
};

const StringForm kDestinations[] = {
    {"sd", false, "string variable"},
    {"(0 + SDAD)", true, "pushed address"},
};

const StringForm kSources[] = {
    {"ss", false, "string variable"},
    {"hw", false, "named constant"},
    {"(0 + SSAD)", true, "pushed address"},
};

std::string declarations() {
  return "string sd 96\nbyte guard\nstring ss 88\nstring sc 8\nconstr hw \"" + kText +
         "\"\nSDAD = var_sd\nSSAD = var_ss\nss = hw\nguard = 165\n";
}

const char* const kClearDestination =
    "  LD HL,var_sd\n  LD DE,var_sd+1\n  LD BC,95\n  LD (HL),0\n  LDIR\n";

std::string byte_of(const char* var, int at) {
  return forms::byte_at(std::string(var) + "+" + std::to_string(at));
}

int pops_of(const Form& f) {
  const std::string t = f.text;
  if (t.find('(') == std::string::npos) return 0;
  return t.find("{(") != std::string::npos && t.find(",(") != std::string::npos ? 2 : 1;
}

class StringForms : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(StringForms);

TEST_P(StringForms, SubCopiesTheRightBytesWithEveryForm) {
  forms::Batches batches(30, declarations());
  auto add = [&](const StringForm& d, const StringForm& s, const Form& start, const Form& count) {
    const int below = (s.pushed ? 1 : 0) + pops_of(start) + pops_of(count);
    if (d.pushed && below > 2) return;  // refused, see below
    const std::string line = std::string("sub ") + d.text + " " + s.text + " " + start.text +
                             " " + count.text;
    const int from = start.value, n = count.value;
    batches.next().row(line + "  [" + d.what + " | " + s.what + " | " + start.what + " | " +
                           count.what + "]",
                       line,
                       {{byte_of("var_sd", 0), uint16_t(kText[from])},
                        {byte_of("var_sd", n - 1), uint16_t(kText[from + n - 1])},
                        {byte_of("var_sd", n), 0},
                        {forms::byte_at("var_guard"), 165}},
                       kClearDestination);
  };
  const Form plain_start = forms::kByteForms[0];  // 9
  const Form plain_count = forms::kByteForms[3];  // bv, 12
  // Each position with every form, the others plain.
  for (const StringForm& d : kDestinations)
    for (const StringForm& s : kSources) {
      for (const Form& f : forms::kByteForms) {
        add(d, s, f, plain_count);
        add(d, s, plain_start, f);
      }
      // Both numbers taking values off the stack, in every pairing.
      for (const Form& a : forms::kByteForms)
        for (const Form& b : forms::kByteForms)
          if (pops_of(a) > 0 && pops_of(b) > 0) add(d, s, a, b);
    }
  batches.run_and_check(GetParam());
}

TEST_P(StringForms, ConcatstrAppendsWithEveryForm) {
  forms::Batches batches(30, declarations() + "constr xy \"xyz\"\n");
  const StringForm sources[] = {
      {"ss", false, "string variable"},
      {"xy", false, "named constant"},
      {"(0 + SSAD)", true, "pushed address"},
  };
  for (const StringForm& d : kDestinations)
    for (const StringForm& s : sources) {
      const std::string line = std::string("concatstr ") + d.text + " " + s.text;
      const std::string appended = std::string(s.text) == "xy" ? "xyz" : kText;
      const int end = 2 + static_cast<int>(appended.size());
      batches.next().row(line + "  [" + d.what + " | " + s.what + "]",
                         "  LD HL,$6261\n  LD (var_sd),HL\n  XOR A\n  LD (var_sd+2),A\n" + line,
                         {{byte_of("var_sd", 1), 'b'},
                          {byte_of("var_sd", 2), uint16_t(appended[0])},
                          {byte_of("var_sd", end - 1), uint16_t(appended.back())},
                          {byte_of("var_sd", end), 0},
                          {forms::byte_at("var_guard"), 165}},
                         kClearDestination);
    }
  batches.run_and_check(GetParam());
}

// The pushed destination address would have to pass under three values:
// error 3, and nothing is written for the statement.
TEST_P(StringForms, SubRefusesADestinationUnderThreePushedValues) {
  const Compilation c =
      compile(GetParam(), declarations() + "sub (0 + SDAD) (0 + SSAD) (bv + 1) ba[(bi + 2)]\n");
  ASSERT_EQ(c.errors.size(), 1u) << c.console;
  EXPECT_NE(c.errors[0].find("Error#3"), std::string::npos) << c.errors[0];
  EXPECT_EQ(c.asm_text.find("LDIR\n  LD A,0\n  LD (DE),A"), std::string::npos);
}

}  // namespace
}  // namespace e2e
