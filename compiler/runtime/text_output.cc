// Placeholder until this statement group is built: reports it as unknown.
#include "runtime/text_output.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void locate_t(State& st, std::string_view) { report(st, kUnrecognized); }
void locate_m(State& st, std::string_view) { report(st, kUnrecognized); }
void disp(State& st, std::string_view, std::string_view, std::string_view, std::string_view, bool) { report(st, kUnrecognized); }

}  // namespace kiv
