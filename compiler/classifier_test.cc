/*
 * Tables of sample lines with the expected answer, one for each case mode.
 */
#include "classifier.h"

#include <gtest/gtest.h>

#include "state.h"

namespace kiv {
namespace {

TEST(Classifier, NormalMode) {
  // "loop: " counts as a statement because its last character is a space, not the colon; "x = 1 ;
  // done:" ends in a colon and so passes for a label.
  const std::pair<const char*, bool> cases[] = {
      {"cls", true},        {" cls", true},         {"loop: ", true},  {"*p = 5", true},
      {"^p = 5", true},     {"Cls", false},         {"", false},       {"   ", false},
      {"\tcls", false},     {"loop:", false},       {"x = 1 ; done:", false},
      {"*label:", true},    {"  LD A,B", false},    {"; comment", false},
  };
  for (auto [line, statement] : cases)
    EXPECT_EQ(is_statement_line(line, CaseMode::Normal), statement) << '"' << line << '"';
}

TEST(Classifier, InvertedMode) {
  // Here anything but a small letter starts a statement, even a semicolon or a dot.
  const std::pair<const char*, bool> cases[] = {
      {"CLS", true},  {"X = 5", true},    {"   ", true},      {"; comment", true},
      {" .org 0", true}, {"cls", false},  {"ld a,b", false},  {"", false},
      {"LOOP:", false},  {"^p = 5", true},
  };
  for (auto [line, statement] : cases)
    EXPECT_EQ(is_statement_line(line, CaseMode::Inverted), statement) << '"' << line << '"';
}

}  // namespace
}  // namespace kiv
