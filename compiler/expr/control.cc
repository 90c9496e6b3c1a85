// Placeholder until this statement group is built: reports it as unknown.
#include "expr/control.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void if_statement(State& st, std::string_view, bool) { report(st, kUnrecognized); }
void endif_statement(State& st, bool) { report(st, kUnrecognized); }
void while_statement(State&, std::string_view, bool) {}
void endwhile_statement(State& st, bool) { report(st, kUnrecognized); }
void for_statement(State& st, std::string_view) { report(st, kUnrecognized); }
void next_statement(State& st, std::string_view) { report(st, kUnrecognized); }

}  // namespace kiv
