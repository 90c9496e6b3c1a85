/*
 * Checks the template expansion with a small fill function whose values differ between the TI-86
 * and the other targets, and which falls back on common_parameter for calls. The tests cover
 * values of several lines, empty values and the two faults that must throw.
 */
#include "runtime/block_template.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kiv {
namespace {

using Lines = std::vector<std::string_view>;

// The result still points into the strings of b, so b must outlive it.
Lines lines(const BlockTemplate& b, Target t) { return Lines(b[t].begin(), b[t].end()); }

// TI-86 only: a value of two lines and an empty value on a line of its own.
std::string fill(const Profile& p, std::string_view name) {
  const bool ti86 = p.target == Target::TI86;
  if (name == "port") return ti86 ? "7" : "0";
  if (name == "save") return ti86 ? "  push hl\n  push de" : "";
  return common_parameter(p, name);
}

TEST(BlockTemplate, FillsNamedParametersPerTarget) {
  // {port} stands twice on one line to show that the scan goes on after the first closing brace.
  constexpr std::string_view kBlock[] = {"a:", "{save}", "  out ({port}),a ; ({port})",
                                         "  {call b}", "  ret"};
  const BlockTemplate b(kBlock, fill);
  EXPECT_EQ(lines(b, Target::TI85),
            (Lines{"a:", "  out (0),a ; (0)", "  CALL_(b)", "  ret"}));
  EXPECT_EQ(lines(b, Target::TI86),
            (Lines{"a:", "  push hl", "  push de", "  out (7),a ; (7)", "  CALL b", "  ret"}));
}

TEST(BlockTemplate, AnEmptyValueInsideALineKeepsTheLine) {
  constexpr std::string_view kBlock[] = {"x{save}"};
  // The temporary block lives until the comparison is done, so the views stay valid.
  EXPECT_EQ(lines(BlockTemplate(kBlock, fill), Target::TI83), (Lines{"x"}));
}

TEST(BlockTemplate, AnUnknownOrUnclosedParameterIsAFaultOfTheTable) {
  constexpr std::string_view kUnknown[] = {"  ld a,{nothing}"};
  constexpr std::string_view kUnclosed[] = {"  ld a,{port"};
  EXPECT_THROW(BlockTemplate(kUnknown, fill), std::logic_error);
  EXPECT_THROW(BlockTemplate(kUnclosed, fill), std::logic_error);
}

}  // namespace
}  // namespace kiv
