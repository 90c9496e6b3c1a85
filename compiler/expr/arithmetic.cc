// Placeholder until this statement group is built: reports it as unknown.
#include "expr/arithmetic.h"

#include "errors.h"
#include "state.h"

namespace kiv {

char arithmetic(State& st, std::string_view, std::string_view, std::string_view, bool) { report(st, kUnrecognized); return 'n'; }

}  // namespace kiv
