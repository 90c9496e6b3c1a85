// Placeholder until this statement group is built: reports it as unknown.
#include "vars/strings.h"

#include "errors.h"
#include "state.h"

namespace kiv {

std::string string_constant(State& st, std::string_view) { return "STR" + std::to_string(st.string_counter++); }
void constr(State& st, std::string_view, std::string_view) { report(st, kUnrecognized); }
char length(State& st, std::string_view) { report(st, kUnrecognized); return 'n'; }
void concatstr(State& st, std::string_view, std::string_view) { report(st, kUnrecognized); }
void sub(State& st, std::string_view, std::string_view, std::string_view, std::string_view) { report(st, kUnrecognized); }
void string_copy(State&, std::string_view, std::string_view) {}

}  // namespace kiv
