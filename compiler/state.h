// The one compilation state record, passed by reference to every translator.
#pragma once

#include <iosfwd>
#include <initializer_list>
#include <string>

#include "data_section.h"
#include "diagnostic.h"
#include "diagnostics/warning_state.h"
#include "line_scan.h"
#include "expr/control_state.h"
#include "profiles.h"
#include "sink.h"
#include "vars/var_table.h"

namespace kiv {

enum class CaseMode { Normal, Inverted };

struct State {
  State(const Profile& p, Sink& output, std::ostream& console_stream)
      : profile(p), out(&output), console(&console_stream) {
    area = p.default_area;
  }
  State(const Profile& p, Sink& output, std::ostream& console_stream,
        std::ostream& diagnostics_stream)
      : profile(p), out(&output), console(&console_stream), diagnostics(&diagnostics_stream) {
    area = p.default_area;
  }

  CaseMode case_mode = CaseMode::Normal;
  int line_number = 0;

  // Variables.
  VarTable vars;
  std::string area;        // assembler symbol of the variable area
  int offset = 0;          // next free offset in the area (16-bit, wraps)
  int area_moves = 0;      // var_loc statements so far

  int string_counter = 0;  // STR<n>
  int loop_label = 0;      // forloop_<n> and sys_loop<n>, shared
  ControlState control;
  WarningState warnings;   // what the line checks remember between lines

  const Profile& profile;
  Sink* out;                  // the code lines, at the place of their source line
  // -O: translators may write forms that only the optimiser's pass makes
  // right to use (registers it finds dead, saves it drops).
  bool optimising = false;
  std::ostream* console;      // progress and numbered error lines (stdout)
  // "file:line: warning: ..." lines (stderr); without a stream (the
  // three-argument form) no line is checked and no warning is written.
  std::ostream* diagnostics = nullptr;
  std::string source_name = "prog.kiv";  // names the file in diagnostics

  // Counted so that --werror can end a run with errors or warnings nonzero;
  // without it neither changes the exit status.
  int error_count = 0;
  int warning_count = 0;
  // Where every error and warning is kept as a record, when someone reads
  // them (kiv does); the driver only writes their lines.
  std::vector<Diagnostic>* records = nullptr;
  Diagnostic last_diagnostic;  // the one a note follows
  int last_note_line = 0;      // and the last note written, at its line
  std::string last_note;

  // Appended to, never read back, but for the flags of the runtime routines
  // already appended.
  DataSection data;

  // Reused from line to line, so that a line costs no allocation: each
  // statement line's echo comment and the preprocessor's scan.
  std::string echo;
  ScanBuffers scan;
  std::string line;        // an emitted line built from pieces
};

// The next number of the loop-label counter that forloop_<n> and sys_loop<n>
// labels share, so that all of them stay distinct.
inline int take_loop_label(State& st) { return st.loop_label++; }

// Writes one code line at the current place.
inline void emit(State& st, std::string_view line) { st.out->line(line); }

// Writes one code line made of the pieces, built in a buffer kept from line
// to line instead of a new string per line. The sink takes the line before
// the next one is built.
inline void emit(State& st, std::initializer_list<std::string_view> pieces) {
  st.line.clear();
  for (std::string_view p : pieces) st.line.append(p);
  st.out->line(st.line);
}

}  // namespace kiv
