// Placeholder until this statement group is built: reports it as unknown.
#include "vars/loads.h"

#include "errors.h"
#include "state.h"

namespace kiv {

void lda(State&, std::string_view) {}
void ldhl(State&, std::string_view) {}
void sta(State&, std::string_view) {}
void sthl(State&, std::string_view) {}
void string_address(State&, std::string_view) {}
char assign(State& st, std::string_view, bool) { report(st, kUnrecognized); return 'n'; }
void inc_dec(State& st, std::string_view, bool) { report(st, kUnrecognized); }
char first_last_byte(State& st, std::string_view, bool) { report(st, kUnrecognized); return 'b'; }

}  // namespace kiv
