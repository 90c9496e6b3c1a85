// The steps both .82P wrappers share: read the object, check it fits, fit the
// name into its field, write the file, and report what went wrong.
#pragma once

#include <iosfwd>
#include <string>

#include "file_store.h"
#include "object_file.h"
#include "p82_file.h"

namespace kiv::pack {

struct WrapJob {
  std::string object_path;
  std::string output_path;
  P82Variable var;              // var.name may be longer than the field: it is cut
  bool warn_menu_name = false;  // warn when the TI-OS menus would not take the name
};

// Returns 0 when the file was written, else the exit code; error lines go to
// `out`, warnings about the name to `err`. Nothing is written on an error
// found before writing, and a failed write leaves an old file as it was.
int wrap_object(WrapJob job, files::FileStore& files, std::ostream& out, std::ostream& err);

}  // namespace kiv::pack
