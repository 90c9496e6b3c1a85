// Placeholder until this statement group is built: reports it as unknown.
#include "runtime/keyboard.h"

#include "errors.h"
#include "state.h"

namespace kiv {

char readkey(State& st, bool) { report(st, kUnrecognized); return 'n'; }
char waitkey(State& st, bool) { report(st, kUnrecognized); return 'n'; }
char transkey(State& st, std::string_view, std::string_view, bool) { report(st, kUnrecognized); return 'n'; }

}  // namespace kiv
