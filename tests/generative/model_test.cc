// The model is the judge of every generated program, so it is held to the
// values the user guide states, and to refusing what the comparison must
// not use.
#include "model.h"

#include <gtest/gtest.h>

#include "check.h"

namespace generative {
namespace {

struct GuideCase {
  const char* source;
  const char* what;
  const char* value;
};

TEST(Model, GivesTheGuidesValues) {
  const GuideCase cases[] = {
      {"byte x\nx = (250 + 10)\n", "x", "4"},
      {"byte x\nx = (3 - 5)\n", "x", "254"},
      {"byte x\nx = (20 * 20)\n", "x", "144"},
      {"byte x\nx = (100 / 7)\n", "x", "14"},
      {"byte x\nx = (100 mod 7)\n", "x", "2"},
      {"byte x\nx = (7 mod 0)\n", "x", "0"},
      {"byte x\nx = (3 < 3)\n", "x", "0"},
      {"byte x\nx = (255 > 1)\n", "x", "1"},
      {"byte x\nx = (3 <= 3)\n", "x", "1"},
      {"byte x\nx = (3 >= 4)\n", "x", "0"},
      {"byte x\nx = (255 != 0255)\n", "x", "0"},  // a byte against a word, zero-extended
      {"byte x\nx = 0\nif x\n  x = 1\nelse\n  x = 2\nendif\n", "x", "2"},
      {"byte x\nx = 5\nif x\n  x = 1\nelse\n  x = 2\nendif\n", "x", "1"},
      {"byte k\nbyte n\nk = 3\nn = 0\nwhile k\n  k = (k - 1)\n  n = (n + 2)\nendwhile\n", "n", "6"},
      {"byte x\nx = (6 and 3)\n", "x", "2"},
      {"byte x\nx = (6 or 3)\n", "x", "7"},
      {"byte x\nx = (not 0)\n", "x", "1"},
      {"byte x\nx = ('A' + 0)\n", "x", "97"},  // the first operand in small letters
      {"byte x\nx = (1 + 2 + 3)\n", "x", "4"},  // only the first and the last word count
      {"word w\nw = (250 + 1000)\n", "w", "1250"},
      {"byte x\nword w\nw = 4660\nx = w\n", "x", "52"},
      {"byte x\nbyte y\ny = (x = 5)\n", "y", "5"},
      {"byte i\nfor i = 1 to 3\nnext\n", "i", "4"},
      {"byte i\nfor i = 3 downto 1\nnext\n", "i", "0"},
      {"word i\nword n\nn = 0\nfor i = 5 to 3\n  n = (n + 1)\nnext\n", "n", "1"},
      {"byte i\nbyte n\nn = 0\nfor i = 1 to (n + 2)\n  n = (n + 1)\nnext\n", "n", "2"},
      {"bmatrix m 3 4\nbarray a 12\nm{1,2} = 9\n", "m{1,2}", "9"},
      {"wmatrix w 3 4\nw{1,2} = 4660\n", "w{1,2}", "4660"},
      {"string s 8\ns = \"abc\"\nconcatstr s \"de\"\n", "s", "\"abcde\""},
      {"string s 8\nstring d 8\ns = \"hello\"\nsub d s 1 3\n", "d", "\"ell\""},
      {"string s 8\nstring d 8\ns = \"hello\"\nd = \"x\"\nsub d s 1 0\n", "d", "\"\""},
      {"word n\nn = (length \"four\")\n", "n", "4"},
      {"perm_word best 7\nword w\nw = best\nbest = 9\n", "best", "9"},
  };
  for (const GuideCase& c : cases) {
    ModelResult r = run_model(c.source);
    ASSERT_TRUE(r.valid) << c.source << r.why;
    EXPECT_EQ(model_value(r, c.what), c.value) << c.source;
  }
}

TEST(Model, RefusesWhatTheComparisonMustNotUse) {
  const char* const sources[] = {
      "barray a 4\na[4] = 1\n",                                        // past the end
      "bmatrix m 2 2\nm{2,0} = 1\n",                                   // a matrix index out of range
      "word p\np = 1000\n^p = 1\n",                                    // outside the variables
      "word w\nbyte x\nx = (not w)\n",                                 // error 6
      "byte k\nif k\nelse\nelse\nendif\n",                             // a second else (error 0)
      "byte k\nelse\n",                                              // an else with no if
      "byte k\nwhile (k < 1)\nelse\nendwhile\n",                       // an else in a while
      "barray b 4\nwarray w 4\nb[0] = 1\nw[b[0]] = 1\n",               // a nested index hides w (error 3)
      "barray a 4\nword p\nbyte x\np = 0\nx = a[*(p + 1)]\n",          // a pushed value inside an index
      "byte x\nx = y\n",                                               // undeclared
      "byte i\ni = 0\nwhile (i < 1)\nendwhile\n",                      // endless
      "byte x\nx + 1\n",                                               // an operator alone (error 2)
  };
  ModelOptions quick;
  quick.max_steps = 1000;
  for (const char* s : sources) EXPECT_FALSE(run_model(s, quick).valid) << s;
}

}  // namespace
}  // namespace generative
