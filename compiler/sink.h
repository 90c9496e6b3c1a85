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
};

// Collects lines in memory.
class LineSink : public Sink {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

}  // namespace kiv
