// Placeholder until this statement group is built: reports it as unknown.
#include "vars/permanent.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void declare_permanent(State& st, std::string_view) { report(st, kUnrecognized); }

}  // namespace kiv
