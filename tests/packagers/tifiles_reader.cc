#include "tifiles_reader.h"

#include <glib.h>

// The library's C headers use C99's "restrict", which C++ spells differently.
#define restrict __restrict
#include <tilp2/tifiles.h>
#undef restrict

namespace {

std::vector<std::string>* g_warnings = nullptr;

void collect(const gchar* /*domain*/, GLogLevelFlags level, const gchar* message, gpointer) {
  const GLogLevelFlags serious =
      static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
  if ((level & serious) != 0 && g_warnings != nullptr) g_warnings->emplace_back(message);
}

void init_once() {
  static const bool done = [] {
    g_log_set_default_handler(collect, nullptr);
    tifiles_library_init();
    return true;
  }();
  (void)done;
}

}  // namespace

TifilesRead read_with_tifiles(const std::string& path) {
  init_once();
  TifilesRead result;
  g_warnings = &result.warnings;
  FileContent* content = tifiles_content_create_regular(CALC_TI82);
  result.status = tifiles_file_read_regular(path.c_str(), content);
  g_warnings = nullptr;
  // The library frees a content it failed to fill once more on delete, so a
  // failed read leaks it rather than crash the test.
  if (result.status != 0) return result;

  for (unsigned i = 0; i < content->num_entries; ++i) {
    const VarEntry* entry = content->entries[i];
    result.variables.push_back(
        {entry->name, entry->type, std::vector<std::uint8_t>(entry->data, entry->data + entry->size)});
  }
  result.computed_checksum = content->checksum;
  result.stored_checksum = content->stored_checksum;
  tifiles_content_delete_regular(content);
  return result;
}
