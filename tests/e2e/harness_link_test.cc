// The simulated cable: each profile's port values pull and release the two
// wired-AND lines as the other end sees them.
#include <gtest/gtest.h>

#include "hand_written.h"
#include "harness.h"
#include "target_facts.h"

namespace e2e {
namespace {

struct PortForms {
  std::string port, release, pull0, pull1, read;
};

// shifted_read: the TI-83 read that moves the second copy of the lines
// into bits 0-1.
PortForms forms(Profile p, bool shifted_read = false) {
  const TargetFacts& t = target_facts(p);
  const std::string port = std::to_string(facts(p).link_port);
  const std::string read =
      "  in    a,(" + port + ")" + (shifted_read ? " \\ sra a\\ sra a" : "") + "\n";
  return {port, t.link_release, t.link_pull0, t.link_pull1, read};
}

std::string program(Profile p, const std::string& code) {
  return header(p) + code + "  RET\n; DATA\n  .end\n";
}

// The first end pulls line 0 and waits for both lines to be low; the second
// sees line 0 low, pulls line 1, and waits until the first end lets go.
std::string first_end(Profile p) {
  PortForms f = forms(p);
  return program(p, "  LD A," + f.pull0 + "\n  OUT (" + f.port + "),A\nwait:\n" + f.read +
                        "  AND 3\n  JR NZ,wait\n  LD A," + f.release + "\n  OUT (" + f.port +
                        "),A\n");
}

std::string second_end(Profile p, bool shifted_read) {
  PortForms f = forms(p, shifted_read);
  return program(p, "wait_pull:\n" + f.read + "  AND 3\n  CP 2\n  JR NZ,wait_pull\n  LD A," +
                        f.pull1 + "\n  OUT (" + f.port + "),A\nwait_release:\n" + f.read +
                        "  AND 3\n  CP 1\n  JR NZ,wait_release\n  LD A," + f.release +
                        "\n  OUT (" + f.port + "),A\n");
}

struct Pair {
  Profile first, second;
  bool shifted_read;
};

TEST(LinkCable, LinesAreWiredAndBetweenProfiles) {
  const Pair pairs[] = {
      {Profile::TI85, Profile::TI85, false},      {Profile::TI82_OSHELL, Profile::TI86, false},
      {Profile::TI83, Profile::TI83, true},       {Profile::TI83, Profile::TI83, false},
      {Profile::TI85, Profile::TI83, true},       {Profile::TI83, Profile::TI82_ASH, false},
  };
  for (const Pair& pair : pairs) {
    RunOptions quick;
    quick.max_tstates = 100'000;
    LinkedRun r = run_linked(assemble_only(pair.first, first_end(pair.first)),
                             assemble_only(pair.second, second_end(pair.second, pair.shifted_read)),
                             quick, quick);
    std::string name = profile_name(pair.first) + " to " + profile_name(pair.second);
    EXPECT_TRUE(r.first.ok()) << name << ": " << r.first.error();
    EXPECT_TRUE(r.second.ok()) << name << ": " << r.second.error();
  }
}

TEST(LinkCable, AnEndWithoutPartnerWaitsUntilTheBudgetEnds) {
  RunOptions quick;
  quick.max_tstates = 100'000;
  auto run = run_assembly(assemble_only(Profile::TI85, second_end(Profile::TI85, false)), quick);
  EXPECT_FALSE(run.ok());
  EXPECT_NE(run.error().find("did not return"), std::string::npos) << run.error();
}

}  // namespace
}  // namespace e2e
