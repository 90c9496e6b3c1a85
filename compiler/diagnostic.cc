/*
 * Turns diagnostic records into text. Errors have a short console form, and errors, warnings and
 * notes share a located form whose prefix comes from place(). File names, messages and notes pass
 * through shown() on the way out.
 */
#include "diagnostic.h"

#include <ostream>

#include "shown.h"

namespace kiv {

namespace {

using files::shown;  // a message never carries a raw control character

// "<file>:<line>: " for a source line, "<program>: " for the command line.
void place(const Diagnostic& d, std::string_view program, std::ostream& out) {
  // Both a line and a file are needed; if either is missing, the program's name stands in.
  if (d.line > 0 && !d.file.empty())
    out << shown(d.file) << ':' << d.line << ": ";
  else
    out << program << ": ";
}

}  // namespace

// Several kinds share a section, so the result does not identify the kind.
std::string_view warning_section(WarningKind kind) {
  // There is no default case, so a compiler that checks enum switches can point out a new kind
  // that has no section yet.
  switch (kind) {
    case WarningKind::None: return "Errors";
    case WarningKind::IgnoredWords:
    case WarningKind::PastedComment:
    case WarningKind::MissingOperand:
    case WarningKind::DispMode:
    case WarningKind::LoopName:
    case WarningKind::ForForm: return "Words a statement ignores";
    case WarningKind::DeclaredName: return "Declared names";
    case WarningKind::LineForm: return "Lines that are not what they look like";
    case WarningKind::Undeclared:
    case WarningKind::OperandKind: return "Variables and operands";
    case WarningKind::OpenBlock: return "Blocks";
    case WarningKind::AssignmentCondition:
    case WarningKind::NoReturn: return "Where the program goes";
    case WarningKind::GraphBuffer:
    case WarningKind::LostValue: return "The calculator";
    case WarningKind::Description: return "The description";
  }
  return "";
}

void render_console_line(const Diagnostic& d, std::ostream& out) {
  out << "line " << d.line << ", Error#" << d.error << " - " << shown(d.message) << '\n';
}

void render_located(const Diagnostic& d, std::string_view program, std::ostream& out) {
  place(d, program, out);
  if (d.severity == Severity::Error)
    out << "error: Error#" << d.error << " - " << shown(d.message) << '\n';
  else
    out << "warning: " << shown(d.message) << '\n';
}

// Repeats the place of the diagnostic it belongs to, so the note can be located on its own.
void render_note(const Diagnostic& d, std::string_view note, std::string_view program,
                 std::ostream& out) {
  place(d, program, out);
  out << "note: " << shown(note) << '\n';
}

}  // namespace kiv
