// Placeholder until this statement group is built: reports it as unknown.
#include "vars/elements.h"

#include "errors.h"
#include "state.h"

namespace kiv {

bool is_element(std::string_view) { return false; }
void element_lda(State&, std::string_view) {}
void element_sta(State&, std::string_view) {}
void element_ldhl(State&, std::string_view) {}
void element_sthl(State&, std::string_view) {}
void element_byte_pointer_load(State&, std::string_view) {}
void element_word_pointer_load(State&, std::string_view) {}
void element_byte_pointer_store(State&, std::string_view) {}
void element_word_pointer_store(State&, std::string_view) {}

}  // namespace kiv
