// Placeholder until this statement group is built: reports it as unknown.
#include "expr/comparison.h"

#include "errors.h"
#include "state.h"

namespace kiv {

char comparison(State& st, std::string_view, std::string_view, std::string_view, bool) { report(st, kUnrecognized); return 'n'; }
char logic(State& st, std::string_view, std::string_view, std::string_view, bool) { report(st, kUnrecognized); return 'n'; }
char not_statement(State& st, std::string_view, bool) { report(st, kUnrecognized); return 'n'; }

}  // namespace kiv
