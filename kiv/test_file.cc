/*
 * Reads a test file line by line into a TestFile. The first word of a line decides whether it is a
 * setting, the start of a test or a step; Reader parses the steps, and each goes to the test begun
 * last. Order matters for targets and steps, whose meaning depends on whether a test line has been
 * seen. Errors are reported as they are met and reading goes on, so one run can show several, but
 * then no TestFile is given.
 */
#include "test_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace kiv::tool {
namespace {

// Carriage return counts as a blank, so lines ending in CR LF read the same as those ending in LF.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The first word and the rest, trimmed.
std::pair<std::string, std::string> split_word(const std::string& s) {
  const size_t blank = s.find_first_of(" \t");
  if (blank == std::string::npos) return {s, ""};
  return {s.substr(0, blank), trim(s.substr(blank))};
}

// Digits only, so signs and inner blanks are refused. At most nine of them keep the value within a
// 32-bit long, the largest being 999999999.
std::optional<long> whole_number(const std::string& s) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::strtol(s.c_str(), nullptr, 10);
}

class Reader {
 public:
  Reader(const std::string& path, std::ostream& err) : path_(path), err_(err) {}

  // Gives false every time, so a caller can report and refuse in one expression.
  bool fail(int line, const std::string& why) {
    err_ << path_ << ":" << line << ": error: " << why << "\n";
    return false;
  }

  // A step line of a test.
  bool step(int line, const std::string& text, TestStep& s) {
    using K = TestStep::Kind;
    s.line = line;
    s.source = text;
    auto [word, rest] = split_word(text);
    if (word == "keys") {
      s.kind = K::Keys;
      s.text = rest;
      // A key list that is not empty ends the expression at true; only an empty one reaches fail.
      return !rest.empty() || fail(line, "keys needs the keys to press");
    }
    if (word == "run") {
      auto [what, arg] = split_word(rest);
      if (rest.empty()) {
        s.kind = K::Run;
        return true;
      }
      // An until that fits neither form below drops to the message at the end of the run branch.
      if (what == "until") {
        auto [form, value] = split_word(arg);
        // The word line is taken first, so "run until line" without a number is an error and not a
        // run to a label called line.
        if (form == "line") {
          s.kind = K::RunToLine;
          auto n = whole_number(value);
          if (!n || *n == 0) return fail(line, "run until line takes a line number, not " + value);
          s.count = *n;
          return true;
        }
        if (!form.empty() && value.empty()) {
          s.kind = K::RunToLabel;
          s.text = form;
          return true;
        }
      }
      // For "run 10 frames" the rest is "10 frames", which splits into the count 10 and the unit
      // frames.
      auto [count, unit] = split_word(rest);
      if (auto n = whole_number(count); n && (unit == "frames" || unit == "frame")) {
        s.kind = K::RunFrames;
        s.count = *n;
        return true;
      }
      return fail(line, "run takes nothing, N frames, until line N or until LABEL, not " + rest);
    }
    if (word != "check") return fail(line, "unknown step " + word);
    // The whole rest is compared, so "check returned now" does not match and ends at the error
    // about the forms of a check.
    if (rest == "returned") {
      s.kind = K::CheckReturned;
      return true;
    }
    if (rest == "running") {
      s.kind = K::CheckRunning;
      return true;
    }
    auto [what, arg] = split_word(rest);
    if (what == "fault") {
      s.kind = K::CheckFault;
      s.expected = unquote(arg);
      return true;
    }
    // The first == divides the line, so the value may hold another: row 0 == "a==b" gives row 0
    // and "a==b".
    const size_t eq = rest.find("==");
    if (eq == std::string::npos) return fail(line, "a check reads check WHAT == VALUE, check returned, check running or check fault \"TEXT\"");
    const std::string left = trim(rest.substr(0, eq));
    const std::string right = trim(rest.substr(eq + 2));
    auto [left_word, left_rest] = split_word(left);
    if (left == "screen") {
      s.kind = K::CheckScreen;
      s.text = right;
      return !right.empty() || fail(line, "check screen == needs a PNG file");
    }
    if (left_word == "row") {
      s.kind = K::CheckRow;
      auto n = whole_number(left_rest);
      if (!n) return fail(line, "check row takes a row number, not " + left_rest);
      s.count = *n;
      // The quotes are required because trim has already run: they keep blanks at the ends of the
      // text. The size test stops a lone quote from counting as both opening and closing.
      if (right.size() < 2 || right.front() != '"' || right.back() != '"')
        return fail(line, "a row is checked against a quoted text");
      s.expected = right.substr(1, right.size() - 2);
      return true;
    }
    // Whatever is not screen or row is taken as a variable form: "check score == 5" gives text
    // score and expected 5. Quotes in the value are kept.
    s.kind = K::CheckValue;
    s.text = left;
    s.expected = right;
    return !left.empty() && !right.empty() ? true : fail(line, "check WHAT == VALUE needs both");
  }

  static std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
  }

 private:
  std::string path_;
  std::ostream& err_;
};

}  // namespace

std::optional<TestFile> read_test_file(const std::string& path, std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << path << ": error: cannot read the test file\n";
    return std::nullopt;
  }
  Reader reader(path, err);
  TestFile f;
  f.path = path;
  // Once false it stays false; no branch sets it back to true.
  bool ok = true;
  int n = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++n;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    auto [word, rest] = split_word(line);
    if (word == "source") {
      if (rest.empty()) ok = reader.fail(n, "source needs a file");
      // The path is relative to the test file's directory, while an absolute one replaces that
      // directory.
      f.source = (std::filesystem::path(path).parent_path() / rest).lexically_normal().string();
    } else if (word == "targets" || word == "target") {
      // Before the first test: the file's targets; in a test: those of the
      // file it runs on.
      std::istringstream names(rest);
      for (std::string t; names >> t;) {
        auto info = find_target(t);
        if (!info)
          ok = reader.fail(n, "unknown target " + t + " (targets: " + std::string(target_names()) + ")");
        else if (f.tests.empty())
          f.targets.push_back(*info);
        else if (std::none_of(f.targets.begin(), f.targets.end(), [&](const TargetInfo& i) { return i.name == t; }))
          ok = reader.fail(n, "the test file does not run on " + t);
        else
          f.tests.back().targets.push_back(t);
      }
    } else if (word == "max-steps") {
      auto v = whole_number(rest);
      if (!v || *v == 0) ok = reader.fail(n, "max-steps takes a positive number, not " + rest);
      else f.max_steps = static_cast<uint64_t>(*v);
    } else if (word == "inverted" && rest.empty()) {
      f.inverted = true;
    } else if (word == "test") {
      if (rest.empty()) ok = reader.fail(n, "test needs a name");
      // A test without a name is still added, so that its steps are not reported as well for
      // standing before the first test.
      f.tests.push_back({rest, n, {}, {}});
    } else if (f.tests.empty()) {
      ok = reader.fail(n, "a step before the first test line: " + line);
    } else {
      TestStep s{};
      if (reader.step(n, line, s)) f.tests.back().steps.push_back(std::move(s));
      else ok = false;
    }
  }
  // After the loop n is the number of the last line, or 0 for an empty file, so that is where
  // these errors point.
  if (f.source.empty()) ok = reader.fail(n, "no source line");
  if (f.targets.empty()) ok = reader.fail(n, "no targets line");
  if (f.tests.empty()) ok = reader.fail(n, "no test");
  if (!ok) return std::nullopt;
  return f;
}

}  // namespace kiv::tool
