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
  // Lines already joined, each with its LF (a last one without it counts).
  virtual void block(std::string_view lines) {
    for (std::size_t start = 0; start < lines.size();) {
      std::size_t lf = lines.find('\n', start);
      if (lf == std::string_view::npos) lf = lines.size();
      line(lines.substr(start, lf - start));
      start = lf + 1;
    }
  }
};

// Joins the lines, each with its LF, in a string.
class TextSink : public Sink {
 public:
  void line(std::string_view text) override {
    text_.append(text);
    text_.push_back('\n');
  }
  void block(std::string_view lines) override { text_.append(lines); }
  std::string& text() { return text_; }

 private:
  std::string text_;
};


// Collects lines in memory.
class LineSink : public Sink {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

}  // namespace kiv
