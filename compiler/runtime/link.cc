// Placeholder until this statement group is built: reports it as unknown.
#include "runtime/link.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void send_byte(State& st, std::string_view, bool) { report(st, kUnrecognized); }
char get_byte(State& st, bool) { report(st, kUnrecognized); return 'n'; }

}  // namespace kiv
