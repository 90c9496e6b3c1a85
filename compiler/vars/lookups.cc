// Placeholder until this statement group is built: reports it as unknown.
#include "vars/lookups.h"

#include "errors.h"
#include "state.h"

namespace kiv {

char kind_of(const State&, std::string_view) { return 'b'; }
std::string type_of(const State&, std::string_view) { return "b"; }

}  // namespace kiv
