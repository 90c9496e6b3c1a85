// The one-line statements name shell and system symbols only the include
// files define: every one a profile offers must assemble and run.
#include "availability.h"
#include "harness.h"
#include "inline_statements.h"
#include "profile_test_util.h"
#include "target_facts.h"

namespace e2e {
namespace {

// Every inline statement the target offers, in the availability table's
// order, and page, which names a system symbol too.
std::string offered_statements(Profile p) {
  std::string lines;
  for (const kiv::Availability& a : kiv::availability_table())
    if (kiv::find_inline(a.word) && kiv::offered(a.word, target_facts(p).target))
      lines += std::string(a.word) + "\n";
  return lines + "page 0\n";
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
