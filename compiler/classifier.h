// Tells statement lines (translated) from assembly lines (copied through).
#pragma once

#include <string_view>

namespace kiv {

enum class CaseMode;

bool is_statement_line(std::string_view line, CaseMode mode);

}  // namespace kiv
