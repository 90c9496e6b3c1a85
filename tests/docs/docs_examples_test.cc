// Compiles every KIV example of the user guides on each target it names and
// fails on any error line or warning.
//
// An example is a fenced block whose info string starts with "kiv":
//   ```kiv                 every target
//   ```kiv ti83 ti86       only the targets named
//   ```kiv ti85 reports    must give at least one error or warning (examples of
//                          mistakes, so that the page shows a real one)
// Other fenced blocks are not compiled, but each must name its language
// (```asm, ```sh, ```text), and there are no indented code blocks, so that no
// KIV example goes unmarked.
//
// A directory with an index.md must link every other page of it from there.
//
// Usage: docs_examples_test <directory or .md file>...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "compile_example.h"

namespace fs = std::filesystem;

namespace {

// The target names of `kiv build --target`, from the target list.
using TargetName = kiv::TargetNames;
constexpr const auto& kTargets = kiv::kTargetNames;

struct Example {
  std::string place;  // file:line of the opening fence
  std::vector<TargetName> targets;
  bool reports = false;
  std::string source;
};

std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string_view trim_left(std::string_view s) {
  const std::size_t i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

// Reads the examples of one page; a malformed fence is a failure of its own.
void read_page(const fs::path& page, std::vector<Example>& examples,
               std::vector<std::string>& failures) {
  std::ifstream in(page);
  std::string line;
  int number = 0;
  Example* open = nullptr;  // the kiv block being read
  bool in_other_block = false;
  std::size_t indent = 0;
  bool after_blank = false;  // the previous line was blank
  bool in_list = false;      // the last text line was a list item or its continuation
  while (std::getline(in, line)) {
    ++number;
    const std::string_view body = trim_left(line);
    const bool fence = body.starts_with("```");
    if (!open && !in_other_block && !fence) {
      const bool indented = line.starts_with("    ") || line.starts_with("\t");
      if (indented && after_blank && !in_list && !body.empty())
        failures.push_back(page.string() + ":" + std::to_string(number) +
                           ": indented code block: fence it (```kiv, ```sh, ```text)");
      if (!body.empty())
        in_list = body != line || body.starts_with("- ") || body.starts_with("* ") ||
                  (body[0] >= '0' && body[0] <= '9' && body.find(". ") < 4);
      after_blank = body.empty();
    }
    if (open || in_other_block) {
      if (fence) {
        open = nullptr;
        in_other_block = false;
      } else if (open) {
        // Blocks inside list items carry the item's indentation.
        const std::size_t blanks = line.size() - trim_left(line).size();
        open->source += line.substr(std::min(indent, blanks));
        open->source += '\n';
      }
      continue;
    }
    if (!fence) continue;
    const std::vector<std::string> info = words_of(body.substr(3));
    if (info.empty())
      failures.push_back(page.string() + ":" + std::to_string(number) +
                         ": fenced block without a word after ```: mark a KIV example ```kiv, "
                         "anything else ```asm, ```sh or ```text");
    if (info.empty() || info[0] != "kiv") {
      in_other_block = true;
      continue;
    }
    Example ex;
    ex.place = page.string() + ":" + std::to_string(number);
    for (std::size_t i = 1; i < info.size(); ++i) {
      if (info[i] == "reports") {
        ex.reports = true;
        continue;
      }
      auto t = std::find_if(std::begin(kTargets), std::end(kTargets),
                            [&](const TargetName& n) { return n.name == info[i]; });
      if (t == std::end(kTargets))
        failures.push_back(ex.place + ": unknown word '" + info[i] + "' after ```kiv");
      else
        ex.targets.push_back(*t);
    }
    if (ex.targets.empty()) ex.targets.assign(std::begin(kTargets), std::end(kTargets));
    indent = line.size() - body.size();
    examples.push_back(std::move(ex));
    open = &examples.back();
  }
  if (open) failures.push_back(open->place + ": ```kiv block not closed");
}

// Every page of a guide directory is reachable from its index.
void check_index(const fs::path& dir, std::vector<std::string>& failures) {
  const fs::path index = dir / "index.md";
  if (!fs::is_regular_file(index)) return;
  std::ifstream in(index);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".md" || name == "index.md") continue;
    if (text.find("](" + name) == std::string::npos)
      failures.push_back(index.string() + ": does not link " + name);
  }
}

std::vector<fs::path> pages_of(const std::vector<std::string>& args,
                               std::vector<std::string>& failures) {
  std::vector<fs::path> pages;
  for (const std::string& a : args) {
    if (fs::is_directory(a)) {
      check_index(a, failures);
      for (const auto& e : fs::recursive_directory_iterator(a))
        if (e.path().extension() == ".md") pages.push_back(e.path());
    } else {
      pages.emplace_back(a);
    }
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The numbered error lines of a console text (it also holds progress lines).
std::string error_lines(const std::string& console) {
  std::istringstream in(console);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find("Error#") != std::string::npos) out += line + '\n';
  return out;
}

void check(const Example& ex, std::vector<std::string>& failures) {
  for (const TargetName& t : ex.targets) {
    const kiv::docs::ExampleResult r = kiv::docs::compile_example(t.target, ex.source);
    const std::string errors = error_lines(r.console);
    const bool said_something =
        r.errors > 0 || r.warnings > 0 || !errors.empty() || !r.diagnostics.empty();
    const std::string where = ex.place + ": " + std::string(t.name) + ": ";
    if (ex.reports && !said_something)
      failures.push_back(where + "marked 'reports' but compiles without error or warning");
    if (!ex.reports && said_something)
      failures.push_back(where + "\n" + errors + r.diagnostics + ex.source);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<Example> examples;
  std::vector<std::string> failures;
  for (const fs::path& page : pages_of(args, failures)) {
    if (!fs::is_regular_file(page)) {
      failures.push_back(page.string() + ": no such page");
      continue;
    }
    read_page(page, examples, failures);
  }
  if (examples.empty()) failures.push_back("no ```kiv example found");
  for (const Example& ex : examples) check(ex, failures);
  for (const std::string& f : failures) std::cerr << f << '\n';
  std::cout << examples.size() << " examples, " << failures.size() << " failures\n";
  return failures.empty() ? 0 : 1;
}
