// A runtime block written once with named parameters that each target fills
// in from its profile. The template language:
//   {name}       replaced by the value the fill function gives for the
//                target (a named field of its Profile or of a record beside
//                the block);
//   {call NAME}  the target's call of the routine NAME, in every block;
// a value may hold several lines ("\n") and stands for all of them; a line
// that is only one parameter whose value is empty is left out, so a target
// may write lines the others do not. No line is addressed by its number. The
// blocks of every target are made when the program starts, so a parameter
// the fill function does not know, or a "{" without its "}", stops every
// program and test before any file is read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profiles.h"

namespace kiv {

class BlockTemplate {
 public:
  // Throws std::logic_error for a parameter it does not know.
  using Fill = std::string (*)(const Profile& profile, std::string_view name);

  BlockTemplate(std::span<const std::string_view> lines, Fill fill);
  std::span<const std::string_view> operator[](Target t) const { return views_[index_of(t)]; }

 private:
  PerTarget<std::vector<std::string>> text_;
  PerTarget<std::vector<std::string_view>> views_;
};

// The parameters every template may use: "call NAME", the target's call of
// the routine NAME without its leading blanks.
std::string common_parameter(const Profile& profile, std::string_view name);

}  // namespace kiv
