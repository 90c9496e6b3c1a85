/*
 * Makes the .82P file in a fixed order: paths compared, object read and measured, name cut, image
 * written. A failing step returns its exit code at once, so name warnings appear only for an
 * object that was accepted.
 */
#include "wrap_object.h"

#include <ostream>
#include <vector>

#include "command_line.h"
#include "var_names.h"

namespace kiv::pack {
namespace {

void warn_about_name(const WrapJob& job, std::string_view stored, std::ostream& err) {
  if (stored.size() < job.var.name.size())
    err << "Warning: variable name " << job.var.name << " is longer than "
        << kP82NameSize << " characters; it is stored as " << stored << '\n';
  // The cut name is tested, not the full one: ABCDEFGH-1 is stored as ABCDEFGH and passes.
  if (job.warn_menu_name && !menu_name_ok(stored))
    err << "Warning: variable name \"" << stored
        << "\" does not start with a letter followed only by A-Z and 0-9;"
           " the calculator's menus will not accept it\n";
}

}  // namespace

int wrap_object(WrapJob job, files::FileStore& files, std::ostream& out, std::ostream& err) {
  if (!output_apart(files, job.output_path, job.object_path, out)) return kExitNoObject;
  std::vector<std::uint8_t> object;
  const ObjectLimit limit{kP82MaxObjectSize, "a .82P program"};
  if (const int code = read_object(files, job.object_path, limit, MissingObject::OwnLine,
                                   object, out))
    return code;

  // The full name must stay in the job until the warning has compared lengths; only then is it
  // replaced.
  const std::string stored(name_field(job.var.name));
  warn_about_name(job, stored, err);
  job.var.name = stored;

  const files::IoStatus written = files.replace(job.output_path, p82_image(job.var, object));
  if (!written.ok()) return files::report_runtime_error(out, written, job.output_path);
  return 0;
}

}  // namespace kiv::pack
