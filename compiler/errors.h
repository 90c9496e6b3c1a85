// The error reporter: one numbered console line per source error; the
// compilation always goes on and the exit status is not changed. Warnings
// and notes go to the diagnostics stream. Each is also a record
// (diagnostic.h) when the state keeps them.
#pragma once

#include <string_view>

#include "diagnostic.h"

namespace kiv {

struct State;

// The codes translators report. No statement reports 1 ("Unknown
// variable.") or 4 ("Can only store to variables."); their messages stay so
// that the numbered list of messages is whole.
enum ErrorCode : int {
  kGeneralFailure = 0,
  kAddError = 2,
  kInvalidVariableType = 3,
  kMustBeTop = 5,
  kInvalidCondition = 6,
  kUnrecognized = 7,
  kCannotBeTop = 8,
};

const char* error_message(int code);
// Writes "line <n>, Error#<code> - <message>" to the state's console.
void report(State& st, int code);
// Writes "<source>:<line>: warning: <text>" to the diagnostics stream. A
// warning never changes the output or the console lines. `symbol` is the
// assembler symbol the slip leaves undefined, if any.
void warn(State& st, WarningKind kind, std::string_view text, std::string_view symbol = {});
// The same for another source line (a block still open at the end names the
// line that opened it).
void warn_at(State& st, int line, WarningKind kind, std::string_view text,
             std::string_view symbol = {});
// "<program>: warning: <text>", for what the command line brought.
void warn_program(State& st, WarningKind kind, std::string_view text);
// "<source>:<line>: note: <text>" after the last error or warning, at its
// line: what to do about it.
void note(State& st, std::string_view text);
// Whether anyone reads notes (a diagnostics stream, or records kept); a note
// that takes work to find is looked for only then.
bool notes_wanted(const State& st);

}  // namespace kiv
