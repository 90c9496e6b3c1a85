#include "vars/element_ref.h"

#include "errors.h"
#include "state.h"
#include "text.h"
#include "vars/lookups.h"
#include "vars/operands.h"

namespace kiv {

namespace {

// The last comma outside any inner brackets, so m{1,n{0,1}} splits at "1,".
std::size_t top_level_last_comma(std::string_view text) {
  std::size_t found = std::string_view::npos;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[' || c == '{')
      ++depth;
    else if ((c == ']' || c == '}') && depth > 0)
      --depth;
    else if (c == ',' && depth == 0)
      found = i;
  }
  return found;
}

}  // namespace

ElementRef parse_element(std::string_view operand) {
  ElementRef e;
  std::string text(operand);
  const std::size_t bracket = text.find_first_of("[{");
  e.matrix = bracket != std::string::npos && text[bracket] == '{';
  std::string inside = split_at(text, e.matrix ? '{' : '[');
  e.name = text;
  if (!e.matrix) {
    e.index = inside;
    return e;
  }
  const std::size_t comma = top_level_last_comma(inside);
  if (comma == std::string::npos) {
    e.index = inside;
    e.second.assign(1, '0');
  } else {
    e.index = inside.substr(0, comma);
    e.second = inside.substr(comma + 1);
  }
  return e;
}

bool has_stacked_part(const ElementRef& e) {
  return is_stacked(e.index) || (e.matrix && is_stacked(e.second));
}

ElementRef prepare_element(State& st, std::string_view operand, Access access) {
  ElementRef e = parse_element(operand);
  if (access == Access::Bytes && kind_of(st, operand) != kind_of(st, e.name))
    report(st, kInvalidVariableType);
  return e;
}

}  // namespace kiv
