// The one-line statements name shell and system symbols only the include
// files define: every one a profile offers must assemble and run.
#include "harness.h"
#include "profile_test_util.h"

namespace e2e {
namespace {

std::string offered_statements(Profile p) {
  std::string common =
      "cls\nalttext_on\nalttext_off\napd_on\napd_off\nscroll_on\nscroll_off\n"
      "clrgraph_on\nclrgraph_off\npage 0\n";
  std::string shell =
      "cleartext\napd_reset\nchk_on\nchk_off\nwarp_on\nwarp_off\npower_down\n";
  switch (p) {
    case Profile::TI85: return common + shell;
    case Profile::TI82Oshell:
    case Profile::TI82Ash: return common + shell + "altgraph_on\naltgraph_off\n";
    case Profile::TI83:
    case Profile::TI86: return common + "writeto_lcd\nwriteto_mem\n";
  }
  return "";
}

class InlineStatements : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(InlineStatements);

TEST_P(InlineStatements, AllAssembleAndRun) {
  auto run = compile_and_run(GetParam(), offered_statements(GetParam()) + "normal\nreverse\n");
  EXPECT_TRUE(run.ok());
  EXPECT_TRUE(run.mem(0x8200 + 5) & 0x08);  // the reverse flag, bit 3 of (IY+5)
}

}  // namespace
}  // namespace e2e
