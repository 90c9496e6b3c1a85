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

}  // namespace

std::string string_constant(State& st, std::string_view quoted) {
  std::string label = "STR" + std::to_string(st.string_counter++);
  st.data.append(label + ":");
  append_db_lines(st, quoted);
  // Both quotes are part of the text: two characters are an empty text.
  VarEntry entry{.name = label, .kind = ValueKind::Byte, .type = {VarType::Shape::StringConstant}, .quoted_text = true,
                 .empty_text = quoted.size() <= 2, .alias = {}};
  st.vars.append(std::move(entry));
  return label;
}

void constr(State& st, std::string_view name, std::string_view value) {
  st.data.append(std::string(name) + std::string(kEquate) + std::string(value));
  VarEntry entry{.name = std::string(name), .kind = ValueKind::Byte, .type = {VarType::Shape::StringConstant}, .quoted_text = false,
                 .empty_text = false, .alias = std::string(value)};
  st.vars.append(std::move(entry));
}

bool is_nonempty_constant(const State& st, const VarEntry& constant) {
  // A constr name may stand for another; a short chain is followed, a loop is not.
  const VarEntry* e = &constant;
  for (int depth = 1;; ++depth) {
    if (e->quoted_text) return !e->empty_text;
    if (depth == 8) return false;
    const std::string& name = e->alias;
    if (name.empty() || !type_of(st, name).is(VarType::Shape::StringConstant)) return false;
    e = st.vars.find(first_word(name));
    if (!e) return false;
  }
}

}  // namespace kiv
