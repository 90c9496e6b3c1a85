// Feeds arbitrary source text to every compiler profile: whatever the input,
// a compile must finish without crashing, hanging or reading out of bounds,
// with the line checks that write warnings as well as without them.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "compile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto target = static_cast<kiv::Target>(data[0] % kiv::kTargetCount);
  const auto mode = (data[0] & 0x80) ? kiv::CaseMode::Inverted : kiv::CaseMode::Normal;
  std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
  kiv::compile_source(target, source, mode);  // with the line checks

  kiv::LineSink lines;
  std::ostringstream console;
  kiv::Compilation c(kiv::profile_for(target), lines, console, nullptr);  // without them
  c.st.case_mode = mode;
  c.header(source.substr(0, 40));
  c.lines(source);
  c.finish();
  return 0;
}
