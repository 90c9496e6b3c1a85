/*
 * Checks the kind and the declared type found for operand texts against one small variable table.
 * The fixture appends the entries directly, and each test runs its list of operands through
 * kind_of or type_of and compares a short text form of the result. The order of the entries
 * matters, because v is entered twice.
 */
#include "vars/lookups.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace kiv {
namespace {

class Lookups : public ::testing::Test {
 protected:
  Lookups() {
    using enum VarType::Shape;
    constexpr ValueKind b = ValueKind::Byte, w = ValueKind::Word;
    st.vars.append("m", w, {WordMatrix, "3"});
    st.vars.append("a", b, {ByteArray});
    st.vars.append("w", w, {WordArray});
    st.vars.append("v", b, {Byte});
    st.vars.append("v", w, {Word});  // the later entry answers
    // kind_of still answers Byte for this name, because kind_of_name tests for "byte" before it
    // reads the entry.
    st.vars.append("byte", w, {Word});
    st.vars.append("STR0", b, {StringConstant});
    // The capital makes kind_of count characters, and three give Byte; type_of does look the name
    // up and finds Word.
    st.vars.append("Big", w, {Word});
    st.vars.append("hi", w, {Permanent});
  }
  testing::Session session{Target::TI85};
  State& st = session.st;
};

TEST_F(Lookups, KindByFirstCharactersThenLastEntry) {
  const struct {
    const char* operand;
    char kind;
  } cases[] = {
      {"m{1,2}", 'w'},  {"a[i]", 'b'},      {"a{0}", 'b'},   {"*p", 'w'},
      {"^p", 'b'},      {"^m", 'b'},        {"K_EXIT", 'b'}, {"KEY1", 'w'},
      {"'A'", 'b'},     {"100", 'b'},       {"300", 'w'},    {"255", 'b'},    {"1000", 'w'},
      {"0010", 'w'},    {"$FF", 'b'},       {"$0100", 'w'},  {"A", 'b'},
      {"GRAPH_MEM", 'w'}, {"Big", 'b'},     {"undeclared", 'b'},
      {"v", 'w'},       {"V", 'b'},         {"vv", 'b'},     {"v extra", 'w'},
      {"word", 'w'},    {"byte", 'b'},      {"hi", 'w'},
      // The cut is at the last bracket: a nested index hides the outer name.
      {"w[1]", 'w'},    {"w[a[2]]", 'b'},   {"", 'b'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operand);
    EXPECT_EQ(testing::kind_letter(kind_of(st, c.operand)), c.kind);
  }
}

// Since type_of cuts only at '[', m{1,2} is looked up whole, matches no entry and gets the
// undeclared type, shown as b.
TEST_F(Lookups, TypeOfLastMatchingEntryWhateverTheFirstCharacter) {
  const struct {
    const char* operand;
    const char* type;
  } cases[] = {
      {"a[3]", "barray"}, {"a", "barray"},   {"STR0", "constr"}, {"Big", "word"},
      {"m", "wmatrix 3"}, {"m{1,2}", "b"},   {"v", "word"},      {"hi", "pword"},
      {"str0", "b"},      {"nothing", "b"},  {"a [1]", "barray"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operand);
    EXPECT_EQ(testing::type_text(type_of(st, c.operand)), c.type);
  }
}

}  // namespace
}  // namespace kiv
