// Feeds arbitrary source text to every compiler profile: whatever the input,
// a compile must finish without crashing, hanging or reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto target = static_cast<kiv::Target>(data[0] % kiv::kTargetCount);
  const auto mode = (data[0] & 0x80) ? kiv::CaseMode::Inverted : kiv::CaseMode::Normal;
  std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
  kiv::compile_source(target, source, mode);
  return 0;
}
