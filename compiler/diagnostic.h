// What a compilation says about its source, as records: each error and
// warning with its place, its number or kind, its message and the notes
// that follow it. The console lines and the "file:line:" lines are
// renderings of these records; kiv reads the records themselves.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

enum class Severity : char { Error, Warning };

// The families of warnings, one per kind of slip (docs/diagnostics.md has
// a section for each).
enum class WarningKind : char {
  None,            // an error
  IgnoredWords,    // words a statement drops
  PastedComment,   // a comment pasted into the code
  MissingOperand,  // an operand the line does not give
  DispMode,        // not a `disp` mode
  LoopName,        // `next` naming another loop's variable
  ForForm,         // `for` without its `=`
  DeclaredName,    // a declared name no operand can name
  LineForm,        // a line that is not the label or instruction it looks like
  Undeclared,      // an undeclared variable
  OperandKind,     // an operand of the wrong kind for its statement
  OpenBlock,       // a block still open at the end of the source
  Description,     // the description from the command line
  AssignmentCondition,  // `=` where a comparison was meant
  NoReturn,        // a program whose last line runs on into the data
  GraphBuffer,     // variables in the buffer the calculator's drawing writes
  LostValue,       // a value kept in the program, which the calculator throws away
};

struct Diagnostic {
  std::string file;  // the source file; empty for what the command line brought
  int line = 0;      // 0 for the command line
  Severity severity = Severity::Error;
  int error = -1;    // the error number (0 to 8); -1 for a warning
  WarningKind kind = WarningKind::None;
  std::string message;  // the error's message, or the warning's text
  // The assembler symbol the fault leaves undefined (`var_scroe`, the end
  // label of an open block), empty when there is none: the assembler's echo
  // of the same fault need not be shown again.
  std::string symbol;
  std::vector<std::string> notes;  // what to do about it, one line each
};

// The section of docs/diagnostics.md that explains a kind of warning.
std::string_view warning_section(WarningKind kind);
inline constexpr WarningKind kWarningKinds[] = {
    WarningKind::IgnoredWords, WarningKind::PastedComment, WarningKind::MissingOperand,
    WarningKind::DispMode,     WarningKind::LoopName,      WarningKind::ForForm,
    WarningKind::DeclaredName, WarningKind::LineForm,      WarningKind::Undeclared,
    WarningKind::OperandKind,  WarningKind::OpenBlock,     WarningKind::Description,
    WarningKind::AssignmentCondition, WarningKind::NoReturn, WarningKind::GraphBuffer,
    WarningKind::LostValue,
};

// "line <n>, Error#<k> - <message>": the console line of an error.
void render_console_line(const Diagnostic& d, std::ostream& out);
// "<file>:<line>: warning: <text>", or "<program>: warning: <text>" for the
// command line; an error gives "<file>:<line>: error: Error#<k> - <message>".
void render_located(const Diagnostic& d, std::string_view program, std::ostream& out);
// "<file>:<line>: note: <text>" for the note.
void render_note(const Diagnostic& d, std::string_view note, std::string_view program,
                 std::ostream& out);

}  // namespace kiv
