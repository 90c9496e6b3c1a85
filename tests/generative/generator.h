// A seeded generator of KIV programs. The same seed gives the same program
// on every machine (its own random numbers, no library distributions). Every
// loop is bounded by a counter nothing else writes, so every program ends;
// pointers hold addresses of declared variables and indices stay in range.
#pragma once

#include <cstdint>
#include <string>

namespace generative {

// Operand forms that are switched off while a fault they trigger is open
// (see the regression table).
struct Features {
  bool short_constants_above_255 = true;  // 300 is a word constant
  bool inc_dec = true;
  bool loop_variables_beyond_variables = true;  // for lw[1] = ..., for pj = ..., for ^p = ...
  bool limits_through_pushed_parts = true;           // for i = 0 to ^(p + 1), ... to ix[(b mod 8)]
  bool sub_operands_through_pushed_parts = true;     // sub d s ^(p + 1) ix[(b mod 8)]
  bool inverted_case = true;                         // one program in six
};

struct Program {
  std::string source;
  bool inverted_case = false;  // compiled with the second argument 1
};

Program generate_program(uint64_t seed, const Features& features = {});

}  // namespace generative
