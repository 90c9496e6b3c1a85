// Placeholder until this statement group is built: reports it as unknown.
#include "runtime/random.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void get_rand(State& st) { report(st, kUnrecognized); }
char rand_statement(State& st, bool) { report(st, kUnrecognized); return 'n'; }
void save_rand(State& st) { report(st, kUnrecognized); }

}  // namespace kiv
