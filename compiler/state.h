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

// What one source line hands the next: everything a translator or a line
// check reads that an earlier line may have set. A run split into pieces of
// lines starts each piece from one of these (parallel.h), so a field that
// carries from line to line belongs here and nowhere else in State, and the
// rules that keep a piece must know of it.
struct Carried {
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
};

struct State : Carried {
  State(const Profile& p, Sink& output, std::ostream& console_stream)
      : profile(p), out(&output), console(&console_stream) {
    area = p.default_area;
  }
  State(const Profile& p, Sink& output, std::ostream& console_stream,
        std::ostream& diagnostics_stream)
      : profile(p), out(&output), console(&console_stream), diagnostics(&diagnostics_stream) {
    area = p.default_area;
  }

  const Profile& profile;
  Sink* out;                  // the code lines, at the place of their source line
  std::ostream* console;      // progress and numbered error lines (stdout)
  // "file:line: warning: ..." lines (stderr); without a stream (the
  // three-argument form) no line is checked and no warning is written.
  std::ostream* diagnostics = nullptr;
  std::string source_name = "prog.kiv";  // names the file in diagnostics

  // Counted so that --werror can end a run with errors or warnings nonzero;
  // without it neither changes the exit status. Nothing reads them during
  // the compile, so pieces of a run count their own and add them up.
  int error_count = 0;
  int warning_count = 0;
  // Where every error and warning is kept as a record, when someone reads
  // them (kiv does); the driver only writes their lines.
  std::vector<Diagnostic>* records = nullptr;
  Diagnostic last_diagnostic;  // the one a note follows

  // Appended to, never read back, but for the flags of the runtime routines
  // already appended, which carry from line to line like Carried.
  DataSection data;

  // Reused from line to line, so that a line costs no allocation: each
  // statement line's echo comment, the preprocessor's and the line checks'
  // scans.
  std::string echo;
  ScanBuffers scan;
  ScanBuffers check_scan;
  std::string line;        // an emitted line built from pieces

  // A piece of a run shared among threads (parallel.h) may start before the
  // values of the label counters and of the offset are known: it counts
  // them from 0 and writes each as a mark that the join replaces by its
  // value. The offset counts so until a var_loc sets it anew.
  bool relative_counters = false;
  int relative_area_moves = 0;  // area_moves at such a start
};

// The counters whose values appear in emitted lines, and the offset.
enum class Counter : char { Loop, Not, If, While, SubSkip, Offset };

// Around a counter's mark: kMarkStart, the counter ('A' + its number), the
// value counted in the piece, kMarkEnd. A source holding either byte is
// never compiled in pieces that start so.
inline constexpr char kMarkStart = '\x01';
inline constexpr char kMarkEnd = '\x02';

// The text of a counter's value in an emitted line: its decimal number, or
// the mark.
std::string counter_text(const State& st, Counter counter, int value);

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
