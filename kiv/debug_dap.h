// kiv debug --dap: the same debugger driven by an editor over the Debug
// Adapter Protocol, messages framed by Content-Length headers on standard
// input and output.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "debug_session.h"

namespace kiv::tool {

// Serves until a disconnect request or the end of `in`.
int serve_dap(Session& session, const std::string& source_path, uint64_t max_steps,
              std::istream& in, std::ostream& out);

}  // namespace kiv::tool
