/*
 * Answers whether a target offers a word by looking it up in a constant table. Each row joins a
 * word, its kind and the set of targets that have it; the lookup finds the row by exact spelling
 * and then asks its set about the target. The table is constant data, so nothing has to be set up
 * before the first call and no call changes a later answer.
 */
#include "availability.h"

namespace kiv {

namespace {

constexpr WordKind kOp = WordKind::Operator;
constexpr WordKind kKey = WordKind::Keyword;

// A set of one, used by the circle row alone.
constexpr TargetSet kTi85Only = {Target::TI85};

// The eleven operators come first, then the keywords in groups by subject. To change where a word
// is offered, change the set in its third column: sprite, for instance, has kShellTargets, while
// pt_on has kEveryTarget.
constexpr Availability kTable[] = {
    {"=", kOp, kEveryTarget},
    {"*", kOp, kEveryTarget},
    {"/", kOp, kEveryTarget},
    {"mod", kOp, kEveryTarget},
    {"+", kOp, kEveryTarget},
    {"-", kOp, kEveryTarget},
    {"==", kOp, kEveryTarget},
    {">", kOp, kEveryTarget},
    {"<", kOp, kEveryTarget},
    {"and", kOp, kEveryTarget},
    {"or", kOp, kEveryTarget},

    {"not", kKey, kEveryTarget},
    {"if", kKey, kEveryTarget},
    {"endif", kKey, kEveryTarget},
    {"while", kKey, kEveryTarget},
    {"endwhile", kKey, kEveryTarget},
    {"for", kKey, kEveryTarget},
    {"next", kKey, kEveryTarget},
    {"goto", kKey, kEveryTarget},
    {"gosub", kKey, kEveryTarget},

    {"byte", kKey, kEveryTarget},
    {"word", kKey, kEveryTarget},
    {"barray", kKey, kEveryTarget},
    {"warray", kKey, kEveryTarget},
    {"bmatrix", kKey, kEveryTarget},
    {"wmatrix", kKey, kEveryTarget},
    {"string", kKey, kEveryTarget},
    {"perm_byte", kKey, kEveryTarget},
    {"perm_word", kKey, kEveryTarget},
    {"var_loc", kKey, kEveryTarget},

    {"lda", kKey, kEveryTarget},
    {"sta", kKey, kEveryTarget},
    {"ldhl", kKey, kEveryTarget},
    {"sthl", kKey, kEveryTarget},
    {"inc", kKey, kShellTargets},
    {"dec", kKey, kShellTargets},
    {"first_byte", kKey, kEveryTarget},
    {"last_byte", kKey, kEveryTarget},
    {"page", kKey, kEveryTarget},

    {"constr", kKey, kEveryTarget},
    {"length", kKey, kEveryTarget},
    {"concatstr", kKey, kEveryTarget},
    {"sub", kKey, kEveryTarget},

    {"readkey", kKey, kEveryTarget},
    {"waitkey", kKey, kEveryTarget},
    {"transkey", kKey, kEveryTarget},
    {"locate_t", kKey, kEveryTarget},
    {"locate_m", kKey, kEveryTarget},
    {"disp", kKey, kEveryTarget},

    {"get_rand", kKey, kShellTargets},
    {"rand", kKey, kShellTargets},
    {"save_rand", kKey, kShellTargets},

    {"pt_on", kKey, kEveryTarget},
    {"pt_off", kKey, kEveryTarget},
    {"pt_xor", kKey, kEveryTarget},
    {"sprite", kKey, kShellTargets},
    {"circle", kKey, kTi85Only},

    {"send_byte", kKey, kEveryTarget},
    {"get_byte", kKey, kEveryTarget},

    {"cls", kKey, kEveryTarget},
    {"cleartext", kKey, kShellTargets},
    {"normal", kKey, kEveryTarget},
    {"reverse", kKey, kEveryTarget},
    {"alttext_on", kKey, kEveryTarget},
    {"alttext_off", kKey, kEveryTarget},
    {"scroll_on", kKey, kEveryTarget},
    {"scroll_off", kKey, kEveryTarget},
    {"clrgraph_on", kKey, kEveryTarget},
    {"clrgraph_off", kKey, kEveryTarget},
    {"apd_on", kKey, kEveryTarget},
    {"apd_off", kKey, kEveryTarget},
    {"apd_reset", kKey, kShellTargets},
    {"altgraph_on", kKey, kTi82Targets},
    {"altgraph_off", kKey, kTi82Targets},
    {"chk_on", kKey, kShellTargets},
    {"chk_off", kKey, kShellTargets},
    {"warp_on", kKey, kShellTargets},
    {"warp_off", kKey, kShellTargets},
    {"power_down", kKey, kShellTargets},
    {"writeto_lcd", kKey, kSystemTargets},
    {"writeto_mem", kKey, kSystemTargets},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and copies no rows.
std::span<const Availability> availability_table() { return kTable; }

// Scans from the top and lets the first row with this spelling decide. The comparison is exact, so
// "cls" is found and "CLS" is not; a word that matches no row gives false for each target.
bool offered(std::string_view word, Target target) {
  for (const Availability& a : kTable)
    if (a.word == word) return a.targets.has(target);
  return false;
}

}  // namespace kiv
