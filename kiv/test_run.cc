/*
 * Runs test files in the emulator and reports each outcome as text and, on request, as a JUnit
 * file. test_command turns arguments into a request; run_tests reads each file, prepares its
 * source once per target, and gives each test its own TestRun, whose steps run in order until one
 * fails. Throughout, a failure is a text and an empty string means success. Outcomes are kept in
 * the order of the files, which the grouping in the JUnit report relies on.
 */
#include "test_run.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>

#include "atomic_file.h"
#include "cli.h"
#include "debug_session.h"
#include "debug_values.h"
#include "file_store.h"
#include "test_file.h"
#include "test_png.h"

namespace kiv::tool {
namespace {

// One test on one target, so a test in a file with three targets can give three of these.
struct Outcome {
  std::string file, name, target;
  bool passed = true;
  std::string why;  // the failure, lines ending in LF
};

// Makes a test name usable inside a file name: "key 2nd/3rd" becomes "key-2nd-3rd", with no
// separator left to change the directory.
std::string slug(const std::string& name) {
  std::string s;
  for (char c : name) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return s;
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// Plays one test against a prepared program. It keeps references to the file, target, program and
// request, so these must outlive it.
class TestRun {
 public:
  TestRun(const TestFile& file, const TargetInfo& target, const Prepared& program,
          const TestRequest& request)
      : file_(file), target_(target), program_(program), request_(request) {}

  // The failure, or "" when the test passed.
  std::string run(const TestCase& test) {
    emu::RunOptions options;
    options.max_steps = file_.max_steps;
    // T-states are left without a practical limit, so the file's max-steps is the limit that
    // counts.
    options.max_tstates = std::numeric_limits<uint64_t>::max();
    // A new session for each run, so that no machine state carries over from another test.
    session_ = std::make_unique<Session>(program_, target_, options);
    test_ = &test;
    bool fault_checked = false;
    for (const TestStep& s : test.steps) {
      // Noted before the step runs. A test that checks for a fault expects one, so the closing
      // test below does not fail it for having faulted.
      fault_checked = fault_checked || s.kind == TestStep::Kind::CheckFault;
      std::string why = step(s);
      if (!why.empty())
        return file_.path + ":" + std::to_string(s.line) + ": " + s.source + ": " + why + "\n";
    }
    const emu::Machine& m = session_->machine();
    // A program that is neither running nor returned has faulted. Without this, a test whose
    // checks all passed before the fault would count as passed.
    if (!m.running() && !m.returned() && !fault_checked)
      return file_.path + ":" + std::to_string(test.line) + ": the program faulted: " + fault() +
             "\n";
    return "";
  }

 private:
  std::string where() const {
    const int line = session_->line();
    return line ? " at " + file_.source + ":" + std::to_string(line) : "";
  }
  std::string fault() const { return session_->machine().fault() + where(); }
  std::string ended() const {
    const emu::Machine& m = session_->machine();
    return m.returned() ? "the program returned" : "the program faulted: " + fault();
  }

  // Carries out one step on the session and gives the reason it failed, or "". The steps share
  // that session, so each starts where the one before it stopped.
  std::string step(const TestStep& s) {
    using K = TestStep::Kind;
    Session& session = *session_;
    emu::Machine& m = session.machine();
    // A stop condition that does not come true, for a run that is to last until the program ends.
    const auto never = [] { return false; };
    const uint64_t unbounded = std::numeric_limits<uint64_t>::max();
    switch (s.kind) {
      case K::Keys: {
        std::string list = s.text, why;
        for (char& c : list)
          if (c == ' ') c = ',';
        std::string joined;
        // Drops commas at the start and repeated ones, so blanks, commas or both may separate
        // keys: "UP  DOWN, ENTER" turns into "UP,,DOWN,,ENTER" and then "UP,DOWN,ENTER".
        for (size_t i = 0; i < list.size(); ++i)
          if (!(list[i] == ',' && (joined.empty() || joined.back() == ','))) joined += list[i];
        auto keys = parse_keys(joined, emulator_keys(target_), why);
        if (!keys) return why;
        session.press(*keys);
        return "";
      }
      case K::Run:
        session.run_until(never, unbounded);
        return "";
      case K::RunFrames: {
        // Counts from the last frame boundary, not from the present moment: two and a half frames
        // in, "run 1 frame" ends at the third boundary, half a frame later.
        const uint64_t end = (m.tstates() / kFrameTstates + s.count) * kFrameTstates;
        // At or past the end, since an instruction can carry the count beyond the exact boundary.
        session.run_until([&] { return m.tstates() >= end; }, unbounded);
        return "";
      }
      case K::RunToLine: {
        const int line = static_cast<int>(s.count);
        // Checked before running, as a line without code would not be reached and the program
        // would run on to its end.
        if (session.line_with_code(line) != line)
          return "line " + std::to_string(line) + " of " + file_.source + " makes no code";
        session.run_until([&] { return session.line_starting() == line; }, unbounded);
        // A program still running is taken to have stopped at the line; one that has ended did so
        // before getting there.
        return m.running() ? "" : ended() + " before line " + std::to_string(line);
      }
      case K::RunToLabel: {
        uint16_t at = 0;
        if (!session.label_address(s.text, at)) return "the program has no label " + s.text;
        session.run_until([&] { return session.address() == at; }, unbounded);
        return m.running() ? "" : ended() + " before " + s.text;
      }
      case K::CheckValue: {
        std::string why;
        std::optional<Place> p = locate(m, program_.compiled.variables, s.text, why);
        if (!p) return why;
        if (value_is(m, *p, s.expected)) return "";
        return s.text + " is " + value_text(m, *p);
      }
      case K::CheckRow: {
        // Only the upper bound needs a test, as the reader of the file takes no minus sign.
        if (s.count >= 8) return "the text screen has rows 0 to 7";
        // Trailing blanks are dropped on both sides, so a test need not pad its text to the
        // screen's width. Leading blanks still count.
        std::string row = m.display().line(static_cast<int>(s.count));
        while (!row.empty() && row.back() == ' ') row.pop_back();
        std::string want = s.expected;
        while (!want.empty() && want.back() == ' ') want.pop_back();
        return row == want ? "" : "row " + std::to_string(s.count) + " is " + in_quotes(row);
      }
      case K::CheckScreen:
        return check_screen(s);
      case K::CheckReturned:
        if (m.returned()) return "";
        return m.running() ? "the program is still running" + where() : ended();
      case K::CheckRunning:
        return m.running() ? "" : ended();
      case K::CheckFault:
        if (m.running()) return "the program is still running" + where();
        if (m.returned()) return "the program returned";
        // The expected text may be any part of the message, so a test need not quote it whole.
        return m.fault().find(s.expected) != std::string::npos ? "" : "the fault is " + fault();
    }
    return "";
  }

  // Compares the present screen with a PNG and, where they differ, leaves pictures to look at. The
  // expected path is relative to the test file, while the output goes to the request's picture
  // directory.
  std::string check_screen(const TestStep& s) {
    const Screen actual = screen_of(session_->machine());
    const std::string expected_path =
        (std::filesystem::path(file_.path).parent_path() / s.text).lexically_normal().string();
    // The test "key 2nd" of demo.kivt on ti85 gives demo-ti85-key-2nd, so the targets of one test
    // do not overwrite each other's pictures.
    const std::string base = (std::filesystem::path(request_.pictures) /
                              (std::filesystem::path(file_.path).stem().string() + "-" +
                               std::string(target_.name) + "-" + slug(test_->name)))
                                 .string();
    std::string why;
    std::optional<Screen> expected = read_screen_png(expected_path, actual.width, actual.height, why);
    if (expected && *expected == actual) return "";
    std::string write_error;
    // With an error code the call reports failure without throwing. The code is not looked at; the
    // writes below report their own errors.
    std::error_code ec;
    std::filesystem::create_directories(request_.pictures, ec);
    const std::string actual_path = base + ".actual.png";
    const std::string expected_copy = base + ".expected.png", difference = base + ".diff.png";
    // The pictures never take the place of an input, whatever their names.
    for (const std::string& out : {actual_path, expected_copy, difference})
      for (const std::string& in : {expected_path, file_.path})
        if (files::same_file(out, in))
          return why + "; " + out + " would be " + in + "; no picture written";
    if (!write_screen(actual_path, actual, write_error)) return why + "; " + write_error;
    // Without an expected screen there is nothing to compare, but the actual one has been written
    // by now and the message says where.
    if (!expected) return why + "; the actual screen is in " + actual_path;
    int differ = 0;
    // Both vectors have the same length, because read_screen_png gives a screen only at the size
    // asked for, here that of actual. Each unequal pair adds 1.
    for (size_t i = 0; i < actual.pixels.size(); ++i) differ += actual.pixels[i] != expected->pixels[i];
    if (!write_screen(expected_copy, *expected, write_error) ||
        !write_difference(difference, actual, *expected, write_error))
      return write_error;
    return std::to_string(differ) + " pixels differ; see " + actual_path + ", " + expected_copy +
           " and " + difference + " (red: expected only, blue: actual only)";
  }

  const TestFile& file_;
  const TargetInfo& target_;
  const Prepared& program_;
  const TestRequest& request_;
  // Empty until run makes it, so the private helpers may be called only from there.
  std::unique_ptr<Session> session_;
  const TestCase* test_ = nullptr;
};

// Escapes text for both attributes and element content. Control characters other than newline and
// tab become blanks, since XML 1.0 forbids most of them even when escaped.
std::string xml(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\t') out += ' ';
    else out += c;
  }
  return out;
}

std::string junit(const std::vector<Outcome>& outcomes) {
  std::ostringstream x;
  int failures = 0;
  for (const Outcome& o : outcomes) failures += !o.passed;
  x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<testsuites name=\"kiv test\" tests=\"" << outcomes.size() << "\" failures=\"" << failures
    << "\">\n";
  // No increment here: the inner loop moves i to the end of the suite.
  for (size_t i = 0; i < outcomes.size();) {
    size_t end = i;
    int suite_failures = 0;
    // A suite is a run of neighbouring outcomes with the same file, found and counted first
    // because its totals stand in the opening tag.
    while (end < outcomes.size() && outcomes[end].file == outcomes[i].file)
      suite_failures += !outcomes[end++].passed;
    x << "  <testsuite name=\"" << xml(outcomes[i].file) << "\" tests=\"" << end - i
      << "\" failures=\"" << suite_failures << "\">\n";
    for (; i < end; ++i) {
      const Outcome& o = outcomes[i];
      x << "    <testcase classname=\"" << xml(o.file + "." + o.target) << "\" name=\""
        << xml(o.name) << "\"";
      if (o.passed) {
        x << "/>\n";
        continue;
      }
      // The attribute gets the first line only, and the element holds the full text. If there is
      // no newline, substr takes everything.
      const std::string first = o.why.substr(0, o.why.find('\n'));
      x << ">\n      <failure message=\"" << xml(first) << "\">" << xml(o.why)
        << "</failure>\n    </testcase>\n";
    }
    x << "  </testsuite>\n";
  }
  x << "</testsuites>\n";
  return x.str();
}

}  // namespace

int run_tests(const TestRequest& request, std::ostream& out, std::ostream& err) {
  std::vector<Outcome> outcomes;
  bool file_errors = false;
  for (const std::string& path : request.files) {
    std::optional<TestFile> file = read_test_file(path, err);
    if (!file) {
      // The remaining files still run, but the exit code will be a failure even if all their tests
      // pass.
      file_errors = true;
      continue;
    }
    for (const TargetInfo& target : file->targets) {
      std::ostringstream messages;
      // Done once for a target and shared by its tests. The messages are held back to become the
      // reason of each test that cannot run.
      std::optional<Prepared> program =
          prepare_for_emulator(file->source, target, file->inverted, messages);
      for (const TestCase& test : file->tests) {
        if (!test.targets.empty() && std::find(test.targets.begin(), test.targets.end(),
                                               target.name) == test.targets.end())
          continue;
        Outcome o{path, test.name, std::string(target.name), true, ""};
        if (!program) {
          o.why = messages.str();
        } else {
          o.why = TestRun(*file, target, *program, request).run(test);
        }
        // The text alone decides, so whatever makes a test fail has to leave a reason here.
        o.passed = o.why.empty();
        out << (o.passed ? "ok   " : "FAIL ") << path << ": " << test.name << " (" << target.name
            << ")\n";
        std::istringstream lines(o.why);
        for (std::string l; std::getline(lines, l);) out << "  " << l << "\n";
        outcomes.push_back(std::move(o));
      }
    }
  }
  int failed = 0;
  for (const Outcome& o : outcomes) failed += !o.passed;
  out << outcomes.size() << (outcomes.size() == 1 ? " test: " : " tests: ")
      << outcomes.size() - failed << " passed, " << failed << " failed\n";
  if (!request.junit.empty()) {
    std::string why;
    if (!write_text_file(request.junit, junit(outcomes), why)) {
      err << "kiv: error: " << why << "\n";
      // A report that cannot be written fails the command even when the tests passed.
      return kExitFailed;
    }
  }
  return failed || file_errors ? kExitFailed : kExitOk;
}

int test_command(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  TestRequest r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--junit" || a == "--pictures") {
      if (i + 1 == args.size()) return usage_error(a + " needs a value", err);
      (a == "--junit" ? r.junit : r.pictures) = args[++i];
    } else if (a == "--") {
      // What follows -- is taken as file names, so a test file whose name starts with a dash can
      // be given.
      r.files.insert(r.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    } else if (!a.empty() && a[0] == '-') {
      return usage_error("unknown option " + a + " for kiv test", err);
    } else {
      r.files.push_back(a);
    }
  }
  if (r.files.empty()) return usage_error("no test file given", err);
  return run_tests(r, out, err);
}

}  // namespace kiv::tool
