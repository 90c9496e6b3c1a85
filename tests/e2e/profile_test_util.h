// Runs a test once for each of the five profiles.
#pragma once

#include <gtest/gtest.h>

#include "e2e_names.h"

namespace e2e {

class OnEveryProfile : public ::testing::TestWithParam<Profile> {};

#define E2E_ON_EVERY_PROFILE(suite)                                                          \
  INSTANTIATE_TEST_SUITE_P(AllProfiles, suite, ::testing::ValuesIn(::e2e::kAllProfiles),    \
                           [](const auto& info) { return ::e2e::profile_name(info.param); })

}  // namespace e2e
