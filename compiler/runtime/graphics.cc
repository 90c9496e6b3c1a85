// Placeholder until this statement group is built: reports it as unknown.
#include "runtime/graphics.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void point(State& st, PointMode, std::string_view, bool) { report(st, kUnrecognized); }
void sprite(State& st, std::string_view, std::string_view, std::string_view, bool) { report(st, kUnrecognized); }
void circle(State& st, std::string_view, std::string_view, std::string_view) { report(st, kUnrecognized); }

}  // namespace kiv
