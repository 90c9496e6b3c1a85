/*
 * Compares each output with the inputs and then with the outputs before it in the list, so a pair
 * of outputs is tested once, and stops at the first clash.
 */
#include "output_check.h"

#include <ostream>

#include "file_store.h"

namespace kiv::tool {

bool outputs_apart(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs,
                   std::ostream& err) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedFile& out = outputs[i];
    if (out.path.empty()) continue;
    auto clash = [&](const NamedFile& other, const char* kind) {
      // Two spellings of one file are both printed; a path typed the same way twice appears once.
      err << "kiv: error: " << out.role << " " << out.path << " is " << kind << " "
          << other.role << (other.path == out.path ? "" : " " + other.path)
          << "; nothing written\n";
      return false;
    };
    for (const NamedFile& in : inputs)
      if (!in.path.empty() && files::same_file(out.path, in.path)) return clash(in, "also");
    for (std::size_t j = 0; j < i; ++j)
      if (!outputs[j].path.empty() && files::same_file(out.path, outputs[j].path))
        return clash(outputs[j], "also written as");
  }
  return true;
}

}  // namespace kiv::tool
