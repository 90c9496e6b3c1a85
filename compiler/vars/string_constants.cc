// String constants made from quoted text, and constr names for them.
#include "vars/string_constants.h"

#include <string>

#include "state.h"
#include "text.h"
#include "vars/lookups.h"
#include "vars/strings.h"

namespace kiv {

namespace {

// Characters per "  .db" line, so that no data line grows past 80 characters.
constexpr std::size_t kPiece = 21;

constexpr std::string_view kEmptyText = "  .db \"\",0";
constexpr std::string_view kEquate = "  =  ";

void append_db_lines(State& st, std::string_view quoted) {
  std::string line = "  .db ";
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    line += quoted[i];
    if (i > 0 && i % kPiece == 0 && i + 1 < quoted.size()) {
      line += '"';
      st.data.append(line);
      line = "  .db \"";
    }
  }
  line += ",0";
  st.data.append(line);
}

// The data line after the last "<label>:" line, or nullptr.
const std::string* first_line_after_label(const State& st, std::string_view label) {
  const auto& lines = st.data.lines;
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::string& l = lines[i];
    if (l.size() == label.size() + 1 && l.starts_with(label) && l.back() == ':')
      return i + 1 < lines.size() ? &lines[i + 1] : nullptr;
  }
  return nullptr;
}

// The value of the last "<name>  =  <value>" line, or empty.
std::string equate_value(const State& st, std::string_view name) {
  const auto& lines = st.data.lines;
  for (std::size_t i = lines.size(); i-- > 0;) {
    std::string_view l = lines[i];
    if (l.starts_with(name) && l.substr(name.size()).starts_with(kEquate))
      return std::string(l.substr(name.size() + kEquate.size()));
  }
  return {};
}

}  // namespace

std::string string_constant(State& st, std::string_view quoted) {
  std::string label = "STR" + std::to_string(st.string_counter++);
  st.data.append(label + ":");
  append_db_lines(st, quoted);
  st.vars.append(label, 'b', "constr");
  return label;
}

void constr(State& st, std::string_view name, std::string_view value) {
  st.data.append(std::string(name) + std::string(kEquate) + std::string(value));
  st.vars.append(std::string(name), 'b', "constr");
}

bool is_nonempty_constant(const State& st, std::string_view operand) {
  // A constr name may stand for another; a short chain is followed, a loop is not.
  std::string name = first_word(operand);
  for (int depth = 0; depth < 8; ++depth) {
    if (name.empty() || type_of(st, name) != "constr") return false;
    if (const std::string* text = first_line_after_label(st, name))
      return text->starts_with("  .db \"") && *text != kEmptyText;
    name = equate_value(st, name);
  }
  return false;
}

}  // namespace kiv
