// Placeholder until this statement group is built: reports it as unknown.
#include "vars/declarations.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void declare(State& st, std::string_view) { report(st, kUnrecognized); }
void write_equate(State&, std::string_view, int) {}

}  // namespace kiv
