/*
 * Decides whether a description fits a profile's header and words the refusal. The length is
 * tested first, then the characters from left to right, so only the first fault is reported.
 */
#include "description.h"

#include "shown.h"

namespace kiv {
namespace {

// The description as a message quotes it: escaped, and cut when long.
std::string quoted(std::string_view description) {
  constexpr std::size_t kShown = 40;
  std::string text = files::shown(description.substr(0, kShown));
  // In `say "hi"` the first quote is at 4; the backslash goes in there and pushes the quote to 5,
  // so the search resumes at 6. A smaller step would find the same quote again without end.
  for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos; at += 2)
    text.insert(at, 1, '\\');
  return "\"" + text + (description.size() > kShown ? "...\"" : "\"");
}

}  // namespace

std::string description_problem(const Profile& profile, std::string_view description) {
  if (!profile.description_line) return {};
  const std::string what = "the description " + quoted(description);
  if (description.size() > kMaxDescription)
    return what + " is " + std::to_string(description.size()) +
           " characters long; the program's header holds at most " +
           std::to_string(kMaxDescription);
  for (std::size_t i = 0; i < description.size(); ++i) {
    // Without the cast, bytes from 0x80 up could be negative and pass for control characters.
    const auto c = static_cast<unsigned char>(description[i]);
    if (c < 0x20 || c == 0x7F)
      return what + " holds a control character (" + files::shown(description.substr(i, 1)) +
             ") at character " + std::to_string(i + 1) + "; it must be one line of text";
    if (c == '"')
      return what + " holds a double quote at character " + std::to_string(i + 1) +
             ", which would end its text in the program's header";
  }
  return {};
}

}  // namespace kiv
