// Where translated assembly lines go. Translators write through this so a test
// can compile a few lines in memory and the driver can stream to a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void line(std::string_view text) = 0;
  // An assembly line of the source, copied through: a sink that rewrites
  // the compiler's own lines must leave it as it is.
  virtual void user_line(std::string_view text) { line(text); }
  // The lines that follow come from source line n (1-based), or from none
  // (0: the header, the data section). Sinks that keep no record ignore it.
  virtual void source_line(int n) { (void)n; }
};

// Collects lines in memory, and the source line each came from.
class LineSink : public Sink {
 public:
  void line(std::string_view text) override {
    lines.emplace_back(text);
    from.push_back(current_);
  }
  void source_line(int n) override { current_ = n; }
  std::vector<std::string> lines;
  std::vector<int> from;  // by line: its source line, 0 for none

 private:
  int current_ = 0;
};

}  // namespace kiv
