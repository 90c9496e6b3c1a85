// What the line checks remember from one line to the next.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>


namespace kiv {

// The names reported once.
class NameSet {
 public:
  // Adds the name; false when it was there already.
  bool insert(std::string_view name) { return names_.emplace(name).second; }
  bool contains(std::string_view name) const { return names_.contains(name); }

 private:
  std::set<std::string, std::less<>> names_;
};

struct WarningState {
  // The statement line being compiled, as the checks of its statements need it.
  bool check_statements = false;  // a statement line that is not a label or an instruction
  bool tab_reported = false;
  int first_string = 0;           // the STR number of its first quoted text
  bool word_parts = false;        // a parenthesised part left a word
  // Each undeclared name is reported once, at its first use.
  NameSet undeclared;
  // The lines of the ifs and whiles refused at their condition, which opened
  // no block: the closing word that finds none comes from one of them.
  std::vector<int> refused_ifs, refused_whiles;
  // The last line that makes code, and whether the program can end there
  // (a return, a jump, a goto).
  int last_code_line = 0;
  bool last_code_leaves = false;
  // The calculator checks: the first drawing line and the first variable
  // declared in the default area (0: none), and the statements that keep a
  // value in the program, reported once each.
  int first_drawing = 0;
  std::string drawing_statement;
  int first_default_area_variable = 0;
  NameSet lost_values;
};

}  // namespace kiv
