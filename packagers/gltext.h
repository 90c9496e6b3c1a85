// gltext83 / gltext86: turn <name>.obj, an Intel hexadecimal object, into
// <name>.txt, a Graph Link text file carrying the program as hex digits.
// The two programs share this code and differ only in their GlTextTarget.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "file_store.h"

namespace kiv::pack {

struct GlTextTarget {
  std::string_view program;                       // the program's name
  std::string_view help;                          // its usage text
  std::string_view start;                         // first line
  std::span<const std::string_view> after_header; // lines before the data
  std::span<const std::string_view> closing;      // lines after the data
  std::string_view stop;                          // last line
};

extern const GlTextTarget kGlTextTi83;
extern const GlTextTarget kGlTextTi86;

// The data digits of one record (characters 10 up to the checksum), or an
// empty text for a record without data. A line's CR LF end is not part of it.
std::string_view record_data(std::string_view line);

// Why a line (its CR LF end removed) is no well-formed Intel hex record: it
// must begin with ':' and hold an even number of hex digits, as many as its
// length field says, ending in the right checksum. Empty when it is one.
std::string record_fault(std::string_view line);

struct RecordError {
  std::size_t line;  // counted from 1
  std::string reason;
};
// The first malformed line of an object; empty lines are allowed anywhere.
std::optional<RecordError> first_bad_record(std::string_view object_text);

// The whole .txt file; its lines end in CR LF. The records must be
// well-formed (first_bad_record finds none).
std::string gltext_file(std::string_view object_text, std::string_view name,
                        const GlTextTarget& target);

// Runs the program on its command-line arguments; returns the exit code.
int run_gltext(std::span<const std::string> args, const GlTextTarget& target,
               files::FileStore& files, std::ostream& out);

}  // namespace kiv::pack
