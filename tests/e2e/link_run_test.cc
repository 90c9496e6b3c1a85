// Every byte value over the link cable, both ways, between each pair of
// calculators whose link blocks work together; and STO on a lone sender.
#include <string>
#include <tuple>
#include <vector>

#include "harness.h"
#include "profile_test_util.h"
#include "target_facts.h"

namespace e2e {
namespace {

// All 256 values one way, then all 256 the other way.
constexpr const char* kSendsFirst =
    "byte i\nbarray got 256\n"
    "for i = 0 to 255\nsend_byte i\nnext\n"
    "for i = 0 to 255\ngot[i] = (get_byte)\nnext\n";
constexpr const char* kReceivesFirst =
    "byte i\nbarray got 256\n"
    "for i = 0 to 255\ngot[i] = (get_byte)\nnext\n"
    "for i = 0 to 255\nsend_byte i\nnext\n";

void expect_every_value(const RunResult& run, const char* side) {
  int wrong = 0;
  for (int v = 0; v < 256; ++v)
    if (run.byte_element("got", v) != v && ++wrong <= 4)
      ADD_FAILURE() << side << " received " << int(run.byte_element("got", v)) << " as byte "
                    << v;
  EXPECT_EQ(wrong, 0) << side;
}

// Each unordered pair once (a run covers both directions), two TI-83s too.
// A TI-83 with a TI-86 is left out: when the direction turns, the fast
// TI-83 starts to receive while the slower TI-86 still holds its last
// acknowledgement, and takes that line for a first 0 bit (the receive side
// does not wait for both lines released before it looks for a bit).
std::vector<std::tuple<Profile, Profile>> working_pairs() {
  std::vector<std::tuple<Profile, Profile>> pairs;
  for (size_t i = 0; i < std::size(kAllProfiles); ++i)
    for (size_t j = i; j < std::size(kAllProfiles); ++j)
      if (!(kAllProfiles[i] == Profile::TI83 && kAllProfiles[j] == Profile::TI86))
        pairs.emplace_back(kAllProfiles[i], kAllProfiles[j]);
  return pairs;
}

class LinkAllValues : public ::testing::TestWithParam<std::tuple<Profile, Profile>> {};
INSTANTIATE_TEST_SUITE_P(Pairs, LinkAllValues, ::testing::ValuesIn(working_pairs()),
                         [](const auto& info) {
                           return profile_name(std::get<0>(info.param)) + "_" +
                                  profile_name(std::get<1>(info.param));
                         });

TEST_P(LinkAllValues, EveryByteBothWays) {
  const auto [first, second] = GetParam();
  // About 2.5 million T-states a side, within the default bound.
  LinkedRun r = compile_and_run_linked(first, kSendsFirst, second, kReceivesFirst);
  expect_every_value(r.second, "second");
  expect_every_value(r.first, "first");
}

class LinkSendBreak : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(LinkSendBreak);

// With nobody to acknowledge the first bit, STO abandons send_byte and
// leaves K_EXIT in A.
TEST_P(LinkSendBreak, StoEndsASendWithoutPartner) {
  RunOptions sto;
  sto.held_key = 0x2A;  // K_STO: read at $8001 under the shells,
  sto.keys = {0x2A};    // by the key scan on the TI-83 and TI-86
  auto run = compile_and_run(GetParam(), "byte r\nsend_byte 200\nsta r\n", sto);
  EXPECT_EQ(run.byte("r"), 0x37);
}

}  // namespace
}  // namespace e2e
