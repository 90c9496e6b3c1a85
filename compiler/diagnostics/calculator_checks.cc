/*
 * Warns about programs that clash with how the calculator treats memory. The statement check runs
 * line by line and notes in the warning state what it has seen; the end check combines those
 * notes, because drawing and declaring do harm only together and may come in either order.
 */
#include "diagnostics/calculator_checks.h"

#include <string>
#include <span>
#include <string_view>

#include "diagnostics/quoting.h"
#include "errors.h"
#include "state.h"
#include "statement.h"

namespace kiv {

namespace {

constexpr std::string_view kDrawing[] = {"pt_on", "pt_off", "pt_xor", "sprite", "circle"};
constexpr std::string_view kDeclarations[] = {"byte",    "word",    "barray", "warray",
                                              "bmatrix", "wmatrix", "string"};
constexpr std::string_view kKeptInTheProgram[] = {"perm_byte", "perm_word", "save_rand"};

bool one_of(std::string_view word, std::span<const std::string_view> words) {
  for (std::string_view w : words)
    if (w == word) return true;
  return false;
}

}  // namespace

void check_calculator_statement(State& st, const Statement& s) {
  WarningState& w = st.warnings;
  if (st.profile.draws_into_default_area) {
    // Line numbers start at 1, so 0 means none seen yet, and only the first drawing statement is
    // kept.
    if (one_of(s.first, kDrawing) && w.first_drawing == 0) {
      w.first_drawing = st.line_number;
      w.drawing_statement = s.first;
    }
    // The area is compared as it stands at this declaration, so variables declared after a move to
    // another area do not count.
    if (one_of(s.first, kDeclarations) && st.area == st.profile.default_area &&
        w.first_default_area_variable == 0)
      w.first_default_area_variable = st.line_number;
  }
  // The insertion comes last, so only words that pass the other two tests enter the set.
  if (st.profile.runs_a_copy && one_of(s.first, kKeptInTheProgram) && w.lost_values.insert(s.first))
    warn(st, WarningKind::LostValue,
         quoted(s.first) + " keeps its value in the program, and the TI-83 runs a copy of the "
                           "program made from its hex text: the value is lost when the program "
                           "ends (it lasts while the program runs)");
}

void check_calculator_end(State& st) {
  const WarningState& w = st.warnings;
  if (w.first_drawing == 0 || w.first_default_area_variable == 0) return;
  // Placed at the drawing statement, since the end of the source says nothing about the cause; the
  // declaration's line is given in the text.
  warn_at(st, w.first_drawing, WarningKind::GraphBuffer,
          quoted(w.drawing_statement) + " draws into the graph buffer (" +
              std::string(st.profile.default_area) +
              "), where the variables lie, and overwrites them there; put them in the 768-byte "
              "spare buffer at $8265 with `var_loc $8265` before the first declaration (line " +
              std::to_string(w.first_default_area_variable) + ")");
}

}  // namespace kiv
