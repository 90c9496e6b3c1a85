/*
 * Wraps the C library's calls for writing and reading a calculator file, turning its structures
 * into the plain types of the header and back. Both entry points first run init_once, then point
 * g_warnings at a vector of their own for the length of the library work, so that collect can file
 * what is logged meanwhile. That pointer is shared by the whole process and has no lock, so two
 * calls must not overlap.
 */
#include "tifiles_io.h"

#include <glib.h>

#include <cstring>

// The library's C headers use C99's "restrict", which C++ spells differently.
#define restrict __restrict
#include <tilp2/tifiles.h>
#undef restrict

namespace kiv::tool {
namespace {

// Null outside a read or write; collect then drops the message. It points into a caller's stack
// frame or result, so it must be reset before that goes away.
std::vector<std::string>* g_warnings = nullptr;

void collect(const gchar*, GLogLevelFlags level, const gchar* message, gpointer) {
  const auto serious =
      static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
  // GLib passes a set of bits that may carry more than the level, so the test masks instead of
  // comparing.
  if ((level & serious) != 0 && g_warnings != nullptr) g_warnings->emplace_back(message);
}

void init_once() {
  // The static's initializer runs on the first call only. The handler goes in before the library
  // starts, so that messages from its start-up reach collect too.
  static const bool done = [] {
    g_log_set_default_handler(collect, nullptr);
    tifiles_library_init();
    return true;
  }();
  (void)done;
}

CalcModel calc_model(Model m) {
  switch (m) {
    case Model::kTi82: return CALC_TI82;
    case Model::kTi83: return CALC_TI83;
    case Model::kTi85: return CALC_TI85;
    case Model::kTi86: return CALC_TI86;
    case Model::kOther: break;
  }
  return CALC_NONE;
}

Model model_of(CalcModel m) {
  switch (m) {
    case CALC_TI82: return Model::kTi82;
    case CALC_TI83: return Model::kTi83;
    case CALC_TI85: return Model::kTi85;
    case CALC_TI86: return Model::kTi86;
    default: return Model::kOther;
  }
}

}  // namespace

bool write_with_tifiles(const std::string& path, Model model, const CalcVariable& var,
                        std::string& error) {
  init_once();
  std::vector<std::string> warnings;
  g_warnings = &warnings;
  FileContent* content = tifiles_content_create_regular(calc_model(model));
  VarEntry* entry = tifiles_ve_create();
  // The name must be shorter than the field, which leaves room for the terminator; a longer one
  // fails here instead of being cut.
  bool ok = content && entry && var.name.size() < sizeof entry->name;
  if (ok) {
    std::strncpy(entry->name, var.name.c_str(), sizeof entry->name - 1);
    entry->type = static_cast<uint8_t>(var.type);
    entry->size = static_cast<uint32_t>(var.data.size());
    entry->data = static_cast<uint8_t*>(tifiles_ve_alloc_data(var.data.size()));
    ok = entry->data != nullptr;
  }
  if (ok) {
    std::memcpy(entry->data, var.data.data(), var.data.size());
    tifiles_content_add_entry(content, entry);
    entry = nullptr;  // the content owns it now
    ok = tifiles_file_write_regular(path.c_str(), content, nullptr) == 0;
  }
  // Still set only if the entry was never handed to the content; deleting it after the hand-over
  // would free it twice.
  if (entry) tifiles_ve_delete(entry);
  if (content) tifiles_content_delete_regular(content);
  g_warnings = nullptr;
  if (!ok) error = "libtifiles could not write " + path + (warnings.empty() ? "" : ": " + warnings.front());
  return ok;
}

CalcFileRead read_with_tifiles(const std::string& path) {
  init_once();
  CalcFileRead result;
  g_warnings = &result.warnings;
  FileContent* content = tifiles_content_create_regular(CALC_NONE);
  result.status = tifiles_file_read_regular(path.c_str(), content);
  g_warnings = nullptr;
  // The library frees a content it failed to fill once more on delete, so a
  // failed read leaks it rather than crash.
  if (result.status != 0) return result;
  result.model = model_of(content->model);
  for (unsigned i = 0; i < content->num_entries; ++i) {
    const VarEntry* e = content->entries[i];
    // The bytes are copied because the entry's buffer goes away with the content below.
    result.variables.push_back({e->name, e->type, std::vector<std::uint8_t>(e->data, e->data + e->size)});
  }
  result.computed_checksum = content->checksum;
  result.stored_checksum = content->stored_checksum;
  tifiles_content_delete_regular(content);
  return result;
}

}  // namespace kiv::tool
