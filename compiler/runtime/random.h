// get_rand, rand and save_rand.
#pragma once

#include "vars/var_type.h"

namespace kiv {

struct State;

void get_rand(State& st);
Pushed rand_statement(State& st, bool whole_line);
void save_rand(State& st);

}  // namespace kiv
