// The one-line statements name shell and system symbols only the include
// files define: every one a profile offers must assemble and run.
#include <cstdint>
#include <string>
#include <vector>

#include "statement_table.h"
#include "harness.h"
#include "profile_test_util.h"
#include "target_facts.h"

namespace e2e {
namespace {

// Every inline statement the target offers, in the statement table's
// order, and page, which names a system symbol too.
std::string offered_statements(Profile p) {
  std::string lines;
  for (const kiv::StatementRow& a : kiv::statement_rows())
    if (a.handler == nullptr && kiv::offered(a, p))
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

// Each pair sets and clears one bit where the system keeps that flag: the
// system flags from IY ($8200), the shell's bits at ZS_BITS ($8C40 under
// ZShell, $8102 in the TI-82 stand-ins); the TI-86 keeps its text-write flag
// in bit 6 of (IY+18h). The
// shells name the flag bytes by number, the TI-83 by the system's names; a
// bare 0D, read as decimal 0, would flip a bit of the wrong byte.
TEST_P(InlineStatements, OnAndOffPairsSetAndClearTheirFlag) {
  const uint16_t zs_bits = GetParam() == Profile::TI85 ? 0x8C40 : 0x8102;
  const bool ti86 = GetParam() == Profile::TI86;
  const struct {
    const char* on;
    const char* off;
    uint16_t address;
    int bit;
  } flags[] = {
      {"reverse", "normal", 0x8200 + 0x05, 3},
      {"alttext_on", "alttext_off", 0x8200 + 0x0D, 1},
      {"scroll_on", "scroll_off", 0x8200 + 0x0D, 2},
      {"clrgraph_on", "clrgraph_off", 0x8200 + 0x03, 0},
      {"altgraph_on", "altgraph_off", 0x8200 + 0x0E, 1},
      {"writeto_mem", "writeto_lcd", uint16_t(0x8200 + (ti86 ? 0x18 : 0x14)), ti86 ? 6 : 7},
      {"chk_on", "chk_off", zs_bits, 0},
      {"warp_on", "warp_off", zs_bits, 1},
  };
  // One program clears, sets and clears each flag again, reading the byte
  // after each step into c<i>, s<i> and a<i>.
  const kiv::Target target = GetParam();
  std::string source;
  std::vector<size_t> tested;
  for (size_t i = 0; i < std::size(flags); ++i) {
    if (!kiv::offered(flags[i].on, target)) continue;
    tested.push_back(i);
    const std::string n = std::to_string(i), at = std::to_string(flags[i].address);
    source += "byte c" + n + "\nbyte s" + n + "\nbyte a" + n + "\n";
    source += std::string(flags[i].off) + "\nlda ^" + at + "\nsta c" + n + "\n";
    source += std::string(flags[i].on) + "\nlda ^" + at + "\nsta s" + n + "\n";
    source += std::string(flags[i].off) + "\nlda ^" + at + "\nsta a" + n + "\n";
  }
  ASSERT_FALSE(tested.empty());
  auto run = compile_and_run(GetParam(), source);
  for (size_t i : tested) {
    const std::string n = std::to_string(i);
    const uint8_t mask = static_cast<uint8_t>(1u << flags[i].bit);
    SCOPED_TRACE(flags[i].on);
    EXPECT_EQ(run.byte("c" + n) & mask, 0);
    EXPECT_EQ(run.byte("s" + n), run.byte("c" + n) | mask);  // that bit and no other
    EXPECT_EQ(run.byte("a" + n), run.byte("c" + n));
  }
}

}  // namespace
}  // namespace e2e
