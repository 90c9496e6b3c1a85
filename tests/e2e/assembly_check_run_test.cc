// What the compilers write assembles: a program using every statement a
// profile offers, and every program in examples/, with no error and no
// undefined symbol (the linker rejects those).
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "statement_table.h"
#include "harness.h"
#include "profile_test_util.h"
#include "target_facts.h"

namespace e2e {
namespace {

// The statements in dispatch-table order, in every operand form that writes
// different lines; each piece leaves the variables declared at the start. A
// piece joins the program where the target offers every word of it.
const char* const kPieces[] = {
    "byte b\nbyte c\nword w\nword v\nbarray ba 4\nstring s 10\nwarray wa 4\n"
    "bmatrix bm 3 3\nwmatrix wm 3 3\nperm_byte pb 1\nperm_word pw 1000\n"
    "constr title \"KIV\"\n",
    "b = c\nw = v\nw = 1000\nb = w\n"
    "b = (b * c)\nw = (w * v)\nb = (b / c)\nw = (w / v)\nb = (b mod c)\nw = (w MOD v)\n"
    "b = (b + c)\nw = (w + v)\nb = (b - c)\nw = (w - v)\n"
    "b = (b == c)\nb = (w == v)\nb = (b > c)\nb = (w > v)\nb = (b < c)\nb = (w < v)\n"
    "b = (b != c)\nb = (w != v)\nb = (b <= c)\nb = (w <= v)\nb = (b >= c)\nb = (w >= v)\n"
    "b = ((b == 1) and (c == 2))\nb = ((b > 1) or (c < 2))\nb = (not b)\n",
    "if (b == 1)\ncls\nelse\nb = 2\nendif\nwhile (b < 3)\nb = (b + 1)\nendwhile\nwhile b\nb = 0\nendwhile\n"
    "for b = 1 to 3\nnext\nfor w = 1000 downto v\nnext\nfor c = 9 downto (b + 1)\nnext\n",
    "b = (readkey)\nb = (waitkey)\nwaitkey\nb = (transkey upper b)\n"
    "b = (transkey lower (b + 1))\nb = (transkey number ba[1])\nb = (transkey MYTAB ^w)\n",
    "get_rand\nw = (rand)\nsave_rand\n",
    "pt_xor 1 2\npt_on b c\npt_off (b + 1) bm{1,1}\n"
    "send_byte b\nsend_byte (b + 1)\nb = (get_byte)\nget_byte\n"
    "goto over\nover:\ngosub helper\n",
    "normal\nreverse\nalttext_on\nalttext_off\napd_on\napd_off\nscroll_off\nscroll_on\n"
    "clrgraph_off\nclrgraph_on\npage 0\npage b\n",
    "cleartext\n",
    "apd_reset\nchk_on\nchk_off\nwarp_on\nwarp_off\n",
    "altgraph_on\naltgraph_off\n",
    "writeto_lcd\nwriteto_mem\n",
    "locate_t 1 2\nlocate_t b (c + 1)\nlocate_m 3 4\nlocate_m b ^w\n"
    "disp text 1 2 \"HI\"\ndisp text b bm{0,1} s\ndisp menu 1 2 title\ndisp menu (b + 1) 2 s\n"
    "disp hex b\ndisp hex w\ndisp deci b\ndisp deci w\ndisp deci 1000\n"
    "disp char_m 'A'\ndisp char_tx b\ndisp char_tr ba[2]\n",
    "s = \"ABC\"\ns = title\nconcatstr s title\nw = (length s)\nw = (length title)\n"
    "sub s title 0 2\nb = s[1]\nb = title[0]\n",
    "sprite 1 2 SPR\nsprite b bm{1,0} SPR\n",
    "circle 10 10 5\ncircle b (c + 1) 3\n",
    "ba[1] = b\nb = ba[c]\nwa[2] = w\nw = wa[b]\nb = ba[ba[1]]\n"
    "bm{1,2} = 5\nb = bm{b,c}\nwm{0,1} = 1000\nw = wm{1,b}\n"
    "w = $8900\n^w = 5\nb = ^w\n*w = 1000\nv = *w\nb = ^$8900\nv = *$8900\n^$8901 = b\n"
    "*$8902 = v\nwa[0] = $8900\nb = ^wa[0]\nv = *wa[0]\nb = ^wm{0,0}\nv = *wm{0,0}\n"
    "^wa[0] = b\n*wa[0] = v\n",
    "lda b\nsta c\nldhl w\nsthl v\nlda ba[1]\nsta ba[2]\nldhl wa[1]\nsthl wa[2]\n"
    "b = (first_byte w)\nb = (last_byte w)\npw = w\nw = pw\npb = 5\n",
    "inc b\ndec b\ninc w\ndec w\n",
    "power_down\n",
    "var_loc $8A00\nbyte late\nlate = 1\n",
};

// Labels that the statements above name, behind the program's return.
constexpr const char* kProgramData =
    "  RET\nhelper:\n  RET\nMYTAB:\n  .db 0,1,2,3\nSPR:\n  .db 1,1,$80\n";

// The words of a piece that the statement table names, in lower case.
std::set<std::string> statement_words(const char* piece) {
  // Words split at whitespace only, so "(transkey" loses its leading parenthesis and "v)" its
  // trailing one, while "ba[1]" stays whole and drops out if the table does not name it. The set
  // holds a word once however often the piece uses it.
  std::set<std::string> words;
  std::istringstream in(piece);
  for (std::string w; in >> w;) {
    const size_t first = w.find_first_not_of('('), last = w.find_last_not_of(')');
    // A word made only of "(" has no first character to keep; without this skip, substr would
    // throw on npos.
    if (first == std::string::npos) continue;
    w = w.substr(first, last - first + 1);
    // Lower case lets "MOD" and "mod" count as the same word. The cast comes first because tolower
    // is undefined for negative char values.
    for (char& ch : w) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (kiv::find_statement(w)) words.insert(w);
  }
  return words;
}

bool offered_in_full(const char* piece, Profile p) {
  // A single statement the profile lacks rejects the whole piece, so statements that only some
  // targets have need a piece of their own. Variable names and numbers have no say, since
  // statement_words drops what the table does not name.
  for (const std::string& w : statement_words(piece))
    if (!kiv::offered(w, p)) return false;
  return true;
}

std::string every_statement(Profile p) {
  std::string kiv;
  // Array order must be kept: the first piece declares the variables that the later ones use. The
  // data goes last, behind its RET, and is added even when the pieces that name its labels were
  // dropped.
  for (const char* piece : kPieces)
    if (offered_in_full(piece, p)) kiv += piece;
  return kiv + kProgramData;
}

// The compiler's error lines, each with the source line it names.
std::string quoted_errors(const Compilation& c, const std::string& kiv) {
  std::vector<std::string> lines;
  std::istringstream in(kiv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  for (const std::string& e : c.errors) {
    out += e + "\n";
    const size_t n = std::strtoul(e.c_str() + e.find("line ") + 5, nullptr, 10);
    // strtoul gives 0 when no digits follow, and n - 1 would then wrap round. A number outside the
    // source prints the error without a quoted line.
    if (n >= 1 && n <= lines.size()) out += "    > " + lines[n - 1] + "\n";
  }
  return out;
}

void expect_assembles(Profile p, const std::string& kiv, const Compilation& c,
                      const std::string& what) {
  // The ASSERT macros return from this helper only, not from the calling test, so a failure on one
  // profile does not keep the caller's loop from the next. They also keep the text of a failed
  // compile from reaching the assembler.
  ASSERT_TRUE(c.ok) << what << "\n" << c.console;
  ASSERT_TRUE(c.errors.empty()) << what << "\n" << quoted_errors(c, kiv);
  Assembly a = assemble_only(p, c.asm_text);
  EXPECT_TRUE(a.ok) << what << "\n" << a.messages << "\n--- program ---\n" << c.asm_text;
  // Messages must be empty even when the assembler succeeds, so a mere warning fails the test too.
  EXPECT_EQ(a.messages, "") << what;
}

class AssemblyCheck : public OnEveryProfile {};
E2E_ON_EVERY_PROFILE(AssemblyCheck);

TEST_P(AssemblyCheck, EveryOfferedStatementAssembles) {
  const std::string kiv = every_statement(GetParam());
  // The words are taken from the program as built, not from kPieces. An offered statement whose
  // piece was dropped because of some other word is therefore reported as missing below, as is a
  // new table row that no piece uses.
  const std::set<std::string> used = statement_words(kiv.c_str());
  for (const kiv::StatementRow& a : kiv::statement_rows()) {
    if (kiv::offered(a.word, GetParam())) {
      EXPECT_TRUE(used.count(std::string(a.word))) << a.word << " is in no piece offered here";
    }
  }
  expect_assembles(GetParam(), kiv, compile(GetParam(), kiv), "every statement");
}

std::vector<std::filesystem::path> example_programs() {
  // The directory is found from the path this source was compiled under, two levels up from
  // tests/e2e, so the source tree must still be reachable there at run time.
  const auto dir = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "examples";
  std::vector<std::filesystem::path> found;
  // The iterator does not descend into subdirectories, returns entries in no fixed order and
  // throws if the directory does not exist.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".kiv") found.push_back(entry.path());
  return found;
}

std::string read_text(const std::filesystem::path& file) {
  // A file that cannot be opened yields an empty string, not an error.
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool unrecognised_statement(const Compilation& c) {
  for (const std::string& e : c.errors)
    if (e.find("Error#7 ") != std::string::npos) return true;
  return false;
}

// An example that uses a statement a profile lacks is left out there (the
// compiler names it error 7); every other profile must assemble it.
TEST(AssemblyCheckExamples, EachAssemblesWhereItsStatementsAreOffered) {
  const auto examples = example_programs();
  // With no examples the loop below would check nothing and still pass.
  ASSERT_FALSE(examples.empty());
  for (const auto& file : examples) {
    const std::string kiv = read_text(file);
    // Counts the profiles that were not skipped, even those where expect_assembles reported a
    // failure. It catches an example that is skipped everywhere and would otherwise pass
    // unnoticed.
    int assembled = 0;
    for (Profile p : kAllProfiles) {
      const std::string what = file.filename().string() + " on " + profile_name(p);
      Compilation c = compile(p, kiv);
      // This test must come before expect_assembles, which treats a listed error as a failure.
      // Errors other than number 7 are not skipped and do fail there.
      if (unrecognised_statement(c)) continue;
      expect_assembles(p, kiv, c, what);
      ++assembled;
    }
    EXPECT_GT(assembled, 0) << file.filename() << " compiles on no profile";
  }
}

}  // namespace
}  // namespace e2e
