// Test support shared by the unit tests next to the compiler sources:
// translating a few source lines in memory, one compilation kept open across
// calls, and the small helpers the tables of expected lines are built with.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"
#include "dispatcher.h"
#include "peephole.h"
#include "sink.h"
#include "state.h"

namespace kiv::testing {

using Lines = std::vector<std::string>;

// The targets, all of them and by kind of platform.
inline constexpr const auto& kAllTargets = kTargets;
constexpr Target kShells[] = {Target::TI85, Target::TI82_OSHELL, Target::TI82_ASH};
constexpr Target kSystems[] = {Target::TI83, Target::TI86};

// The parts one after the other.
inline Lines cat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline bool is_echo(const std::string& line) { return line.starts_with("; line "); }

// A type as its declaration reads: "byte", "barray", "bmatrix 3", ...
inline std::string type_text(const VarType& t) {
  return std::string(shape_word(t.shape)) + (t.is_matrix() ? " " + t.first_dimension : "");
}
inline char kind_letter(ValueKind k) { return k == ValueKind::Word ? 'w' : 'b'; }

struct Translation {
  Lines code;           // lines written for the statements, no echo comments
  Lines data;           // the data section as appended
  std::string console;      // error lines
  std::string diagnostics;  // warning lines
};

inline Translation translate(Target target, std::string_view source) {
  LineSink sink;
  std::ostringstream console, diagnostics;
  Compilation c(profile_for(target), sink, console, &diagnostics, Compilation::Pass::Raw);
  c.lines(source);
  Translation t;
  for (std::string& l : sink.lines)
    if (!is_echo(l)) t.code.push_back(std::move(l));
  t.data = c.st.data.lines;
  t.console = console.str();
  t.diagnostics = diagnostics.str();
  return t;
}

// One row of a table of translations: the code lines `source` gives on
// `target`, with nothing reported.
struct LineCase {
  Target target;
  const char* source;
  Lines code;
};

inline void expect_code(const LineCase& c) {
  SCOPED_TRACE(std::string(profile_for(c.target).program) + ": " + c.source);
  const auto t = translate(c.target, c.source);
  EXPECT_EQ(t.code, c.code);
  EXPECT_EQ(t.console, "");
}

// One row of a table of refused statements: what `source` reports on the TI-85.
struct ErrorCase {
  const char* source;
  const char* console;
};

// The report is the row's, no data is appended and no code line contains
// any of `absent`.
inline void expect_refused(const ErrorCase& c, std::initializer_list<std::string_view> absent) {
  SCOPED_TRACE(c.source);
  const auto t = translate(Target::TI85, c.source);
  EXPECT_EQ(t.console, c.console);
  EXPECT_TRUE(t.data.empty());
  for (const std::string& l : t.code)
    for (std::string_view part : absent) EXPECT_EQ(l.find(part), std::string::npos) << l;
}

// One compilation kept open across calls, so a test declares variables first
// and then looks at the lines (and value kind) of the statements that follow.
class Session {
 public:
  explicit Session(Target target = Target::TI85)
      : compilation_(profile_for(target), sink_, console_, &diagnostics_, Compilation::Pass::Raw),
        st(compilation_.st) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Compiles source lines whose lines are of no interest, declarations mostly.
  void declare(std::string_view source) { compilation_.lines(source); }

  // Compiles source lines and returns what they wrote, echo comments left out.
  Lines lines(std::string_view source) {
    const std::size_t from = sink_.lines.size();
    compilation_.lines(source);
    Lines out;
    for (std::size_t i = from; i < sink_.lines.size(); ++i)
      if (!is_echo(sink_.lines[i])) out.push_back(sink_.lines[i]);
    return out;
  }

  // As lines(), the equates of declarations left out too and the peephole
  // pass applied on request.
  Lines code(std::string_view source, bool peephole = false) {
    Lines out;
    for (std::string& l : lines(source))
      if (!l.starts_with("var_")) out.push_back(std::move(l));
    return peephole ? after_peephole(out) : out;
  }

  // One parenthesised part as the preprocessor hands it over (flag 0).
  Lines part(std::string_view text) {
    const std::size_t from = sink_.lines.size();
    kind = dispatch(st, text, false);
    return written_since(from);
  }

  // Every line written so far, as written, and those from position `from` on.
  const Lines& written() const { return sink_.lines; }
  Lines written_since(std::size_t from) const {
    return Lines(sink_.lines.begin() + static_cast<std::ptrdiff_t>(from), sink_.lines.end());
  }

  std::string console() const { return console_.str(); }
  std::string diagnostics() const { return diagnostics_.str(); }
  void clear_console() { console_.str(""); }
  const Lines& data() const { return st.data.lines; }

  static Lines after_peephole(const Lines& lines) {
    LineSink out;
    Peephole p(out);
    for (const std::string& l : lines) p.line(l);
    p.finish();
    Lines kept;
    for (std::string& l : out.lines)
      if (!l.empty()) kept.push_back(std::move(l));
    return kept;
  }

 private:
  LineSink sink_;
  std::ostringstream console_;
  std::ostringstream diagnostics_;
  Compilation compilation_;

 public:
  State& st;
  Pushed kind = Pushed::Nothing;  // what the last part() left
};

// A fixture around one Session: declare(), then code() of one statement at a
// time. Its code() keeps the equates, leaving out only the echo comment.
class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(Target target = Target::TI85) : session(target), st(session.st) {}

  void declare(std::string_view source) { session.declare(source); }
  Lines code(std::string_view statement) { return session.lines(statement); }
  std::string console() const { return session.console(); }

  Session session;
  State& st;
};

}  // namespace kiv::testing
