/*
 * Interprets a KIV program and reports what its variables, permanent cells and memory hold when it
 * stops. A first pass over the lines takes out the string constants, places the declared variables
 * in one block of RAM and pairs up the blocks; a second pass runs the lines by index. Each
 * statement first has its parenthesised parts worked out and replaced by numbered tokens, then
 * goes to an assignment, operator or keyword handler that works through load and store. Those
 * parts, the registers A and HL and the open for loops are the state between steps. Input the
 * model refuses is thrown as Invalid.
 */
#include "model.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace generative {
namespace {

// Thrown for a program the comparison must not use.
struct Invalid {
  std::string why;
};
// Marked noreturn so that functions with a result can end in a call to it. The throw unwinds to
// Model::run, the one place that catches it.
[[noreturn]] void invalid(const std::string& why) { throw Invalid{why}; }

struct Value {
  char kind = 'b';  // 'b': only the low byte counts
  uint16_t v = 0;
};

// A string's place: a constant of the program, or an address in the
// variable area.
struct Ref {
  // Zero or more selects an entry of constants_; -1 means the string lies in the variable area.
  int constant = -1;
  // A RAM address when constant is -1, otherwise an offset into the constant's text, which sub
  // moves forward by its start operand.
  uint16_t at = 0;
};

// Only a blank separates words, and a run of blanks gives no empty word. An operand must therefore
// hold no blank: "m{1, 2}" would come back as two words.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : text) {
    if (c == ' ') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool is_small(char c) { return c >= 'a' && c <= 'z'; }

std::string rest_after(const std::string& text, size_t nwords) {
  size_t i = 0;
  for (size_t n = 0; n < nwords; ++n) {
    while (i < text.size() && text[i] == ' ') ++i;
    while (i < text.size() && text[i] != ' ') ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // With fewer than nwords words the index has stopped at text.size(), where substr still gives an
  // empty string, so callers see "nothing left" instead of an exception.
  std::string r = text.substr(i);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// Takes decimal digits or $ and hex digits, and gives nothing for an empty text or a lone $. The
// size of the number is not checked here: callers test the range or cut it to 16 bits.
std::optional<long> number(const std::string& t) {
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  long v = 0;
  if (t[0] == '$') {
    if (t.size() == 1) return std::nullopt;
    v = std::strtol(t.c_str() + 1, &end, 16);
  } else {
    if (!std::isdigit(static_cast<unsigned char>(t[0]))) return std::nullopt;
    v = std::strtol(t.c_str(), &end, 10);
  }
  // strtol stops at the first character it can't use, so this turns "12ab" away instead of reading
  // it as 12.
  if (*end != '\0') return std::nullopt;
  return v;
}

enum class Block { kIf, kWhile, kFor };

struct Line {
  std::string text;  // quoted texts replaced by their labels
  // Assembly and blank lines are kept with false here, so that an index into lines_ matches the
  // source line and jumps stay right.
  bool statement = false;
  int match = -1;    // the other end of a block; an else's endif
  int else_line = -1;  // an if's else
};

// One running for loop. execute pushes it at the for and pops it at the next that ends the loop;
// the innermost loop is on top.
struct ForFrame {
  int line;
  std::string var;
  std::string limit;            // re-read at every loop end ...
  std::optional<Value> fixed;   // ... unless it was a parenthesised part
  bool up;
  // Needed because parts_ is cleared at every statement. A variable such as lw[@0] or a limit such
  // as ^@1 is looked up again at each loop end and must find the values its tokens had at the for.
  std::vector<std::optional<Value>> parts;  // what the limit's own parts left
};

class Model {
 public:
  explicit Model(const ModelOptions& o) : opt_(o) {}

  // Works once per object, since the passes add to members that nothing resets. Valid is set to
  // true only after both passes end without a throw; after a throw the variables, memory and cells
  // are still copied out as they stood at that moment.
  ModelResult run(const std::string& source) {
    ModelResult r;
    try {
      compile(source);
      execute();
      r.valid = true;
    } catch (const Invalid& e) {
      // line_ is still null during the compile pass, so a compile reason comes without the line's
      // text appended.
      r.why = e.why + (line_ ? "; line: " + *line_ : "");
    }
    r.vars = vars_;
    r.area = area_;
    for (const auto& [name, cell] : cells_) r.perm[name] = cell;
    r.steps = steps_;
    return r;
  }

 private:
  // ---- the compile pass: lines, string constants, declarations, blocks ----

  void compile(const std::string& source) {
    // The stack of blocks not yet closed, each with the index of its opening line. A closing word
    // must match the top entry, so blocks nest but can't overlap.
    std::vector<std::pair<Block, int>> open;
    size_t pos = 0;
    while (pos <= source.size()) {
      size_t nl = source.find('\n', pos);
      if (nl == std::string::npos) nl = source.size();
      std::string raw = source.substr(pos, nl - pos);
      pos = nl + 1;
      // A newline at the very end of the source leaves an empty piece, which is not counted as a
      // line.
      if (nl == source.size() && raw.empty()) break;
      Line line;
      line.statement = is_statement(raw, opt_.inverted_case);
      if (!line.statement) {
        assembly_line(raw);
        lines_.push_back(line);
        continue;
      }
      // Quotes go before the text is split, so that blanks and parentheses inside a quoted text
      // can't be taken for word breaks or for a part to work out.
      line.text = replace_quotes(raw);
      std::vector<std::string> w = words_of(line.text);
      if (w.empty()) invalid("a statement line of blanks (error 7)");
      std::string key = lower(w[0]);
      // The index this line gets when it is pushed below. The push must stay after the block
      // handling, and each pass through the loop must push exactly once.
      int index = static_cast<int>(lines_.size());
      if (key == "if" || key == "while" || key == "for") {
        open.push_back({key == "if" ? Block::kIf : key == "while" ? Block::kWhile : Block::kFor, index});
      } else if (key == "else") {
        if (open.empty() || open.back().first != Block::kIf) invalid("an else with no if open (error 0)");
        int& e = lines_[open.back().second].else_line;
        if (e >= 0) invalid("a second else (error 0)");
        e = index;
      } else if (key == "endif" || key == "endwhile" || key == "next") {
        Block b = key == "endif" ? Block::kIf : key == "endwhile" ? Block::kWhile : Block::kFor;
        if (open.empty() || open.back().first != b) invalid("unbalanced block at " + line.text);
        line.match = open.back().second;
        lines_[open.back().second].match = index;
        // The else also learns where its endif is, since the true branch jumps from the else to
        // the line after the endif.
        if (int e = lines_[open.back().second].else_line; e >= 0) lines_[e].match = index;
        open.pop_back();
      } else {
        declaration(key, line.text);
      }
      lines_.push_back(line);
    }
    if (!open.empty()) invalid("a block is not closed");
    // Done last, when offset_ covers every declared variable and the gaps a var_loc leaves.
    // Variables never assigned read as kAreaFill.
    area_.assign(offset_, kAreaFill);
  }

  static bool is_statement(const std::string& raw, bool inverted) {
    if (raw.empty()) return false;
    size_t i = raw.find_first_not_of(' ');
    if (i == std::string::npos) return inverted;  // then a statement of no words
    if (raw[i] == '*' || raw[i] == '^') return true;
    // Normally a line that starts with a small letter is a statement; inverted case turns this
    // round. A line ending in a colon is left to the assembler either way, but the * and ^ lines
    // accepted above are statements even then.
    return is_small(raw[i]) != inverted && raw.back() != ':';
  }

  // The generated programs use assembly lines for one thing: equates that
  // name a variable's address, "NAME = var_x".
  void assembly_line(const std::string& raw) {
    std::vector<std::string> w = words_of(raw);
    if (w.empty() || w[0][0] == ';') return;
    if (w.size() == 3 && w[1] == "=" && w[2].rfind("var_", 0) == 0) {
      std::string var = w[2].substr(4);
      const ModelVar* v = find_var(var);
      if (!v) invalid("equate of an undeclared variable " + var);
      // The variable must be declared above its equate, because its offset is known only from then
      // on. The label stands for the address, not for the value stored there.
      labels_[w[0]] = static_cast<uint16_t>(kAreaBase + v->offset);
      return;
    }
    invalid("an assembly line the model does not know: " + raw);
  }

  std::string replace_quotes(std::string s) {
    // Works from the right end, so the last text on a line gets the lowest number: with no
    // constants so far, "ab" followed by "cd" become STR1 and STR0. Each label replaces its text
    // together with both quotes.
    for (size_t p = s.size(); p-- > 0;) {
      if (s[p] != '"') continue;
      size_t q = s.rfind('"', p == 0 ? 0 : p - 1);
      if (q == std::string::npos || q == p) invalid("an unpaired double quote");
      std::string label = "STR" + std::to_string(constants_.size());
      constants_.push_back(s.substr(q + 1, p - q - 1));
      constant_names_[label] = static_cast<int>(constants_.size()) - 1;
      s = s.substr(0, q) + label + s.substr(p + 1);
      // Goes on to the left of the opening quote just handled; the loop then steps one further, so
      // the inserted label is not scanned again.
      p = q;
    }
    return s;
  }

  void declaration(const std::string& key, const std::string& text) {
    std::vector<std::string> w = words_of(text);
    // Reads word i as a size from 1 to kAreaSize. Zero is refused, so every array and matrix takes
    // up at least one byte.
    auto size_word = [&](size_t i) {
      if (w.size() <= i) invalid("a declaration without its size");
      std::optional<long> n = number(w[i]);
      if (!n || *n <= 0 || *n > kAreaSize) invalid("a size the model does not take: " + text);
      return static_cast<int>(*n);
    };
    ModelVar v;
    if (key == "byte" || key == "word") {
      v.name = rest_after(text, 1);
      v.kind = key == "byte" ? 'b' : 'w';
      v.type = key;
      v.size = key == "byte" ? 1 : 2;
    } else if (key == "barray" || key == "string" || key == "warray") {
      if (w.size() < 3) invalid("an array without its size");
      v.name = w[1];
      v.d1 = size_word(2);
      v.kind = key == "warray" ? 'w' : 'b';
      v.type = key == "warray" ? "warray" : "barray";
      v.size = key == "warray" ? 2 * v.d1 : v.d1;
    } else if (key == "bmatrix" || key == "wmatrix") {
      if (w.size() < 4) invalid("a matrix without its dimensions");
      v.name = w[1];
      v.d1 = size_word(2);
      v.d2 = size_word(3);
      v.kind = key == "wmatrix" ? 'w' : 'b';
      v.type = key;
      v.size = v.d1 * v.d2 * (key == "wmatrix" ? 2 : 1);
    } else if (key == "perm_word" || key == "perm_byte") {
      if (w.size() < 3) invalid("a permanent variable without its value");
      v.name = w[1];
      std::optional<long> init = number(rest_after(text, 2));
      if (!init) invalid("a permanent value the model does not take");
      v.kind = 'w';
      v.type = "pword";
      // The two bytes keep their place in the layout, so later variables get the right addresses,
      // but the value itself lives in cells_. Any access to these bytes through an address is
      // refused by containing().
      v.size = 2;
      // Set during the compile pass, so the starting value is there before the first statement
      // runs and is not set again when a loop passes over the declaration.
      cells_[v.name] = static_cast<uint16_t>(*init);
    } else if (key == "var_loc") {
      // A new area from a number; the model keeps one block of RAM, so the
      // new area must lie after every variable placed so far.
      std::optional<long> at = number(rest_after(text, 1));
      // Offsets can only grow. An address below the next free byte would let two variables share
      // memory, and containing() would then find only the first.
      if (!at || *at < kAreaBase + offset_ || *at >= kAreaBase + kAreaSize) invalid("a var_loc the model does not take");
      offset_ = static_cast<int>(*at - kAreaBase);
      return;
    } else if (key == "constr") {
      if (w.size() != 3 || !constant_names_.count(w[2])) invalid("constr names no string constant");
      // The quoted text is already a label by now, so this gives the same constant a second name;
      // the text is not copied.
      constant_names_[w[1]] = constant_names_[w[2]];
      return;
    } else {
      return;  // not a declaration
    }
    if (v.name.empty() || !is_small(v.name[0])) invalid("a name the model does not take");
    if (find_var(v.name) || constant_names_.count(v.name)) invalid("a name declared twice");
    v.offset = offset_;
    offset_ += v.size;
    if (offset_ > kAreaSize) invalid("the variables do not fit the variable area");
    var_index_[v.name] = vars_.size();
    vars_.push_back(v);
  }

  // The pointer goes into vars_ and lasts only until the next declaration is added. During
  // execution nothing is added, so it stays good there.
  const ModelVar* find_var(const std::string& name) const {
    auto it = var_index_.find(name);
    return it == var_index_.end() ? nullptr : &vars_[it->second];
  }

  // ---- memory ----

  const ModelVar& containing(uint16_t at, int bytes) const {
    // An access must lie wholly inside one variable. A two-byte read at the last byte of a
    // variable is refused even if another variable follows directly, so results never depend on
    // what happens to be the neighbour.
    for (const ModelVar& v : vars_) {
      int from = kAreaBase + v.offset;
      if (at >= from && at + bytes <= from + v.size) {
        if (v.type == "pword") invalid("a pointer reaches a permanent variable's own bytes");
        return v;
      }
    }
    invalid("an access outside the declared variables at " + std::to_string(at));
  }
  uint8_t read8(uint16_t at) const {
    containing(at, 1);
    return area_[at - kAreaBase];
  }
  void write8(uint16_t at, uint8_t b) {
    containing(at, 1);
    area_[at - kAreaBase] = b;
  }
  // Low byte first: the order of plain word variables and of what a * pointer reaches.
  uint16_t read16le(uint16_t at) const {
    containing(at, 2);
    return static_cast<uint16_t>(area_[at - kAreaBase] | area_[at - kAreaBase + 1] << 8);
  }
  void write16le(uint16_t at, uint16_t v) {
    containing(at, 2);
    area_[at - kAreaBase] = v & 0xFF;
    area_[at - kAreaBase + 1] = v >> 8;
  }
  // High byte first: the order of word array and word matrix elements. Mixing the two orders
  // shows: an element holding $1234 lies in memory as $12 $34, and read through a * pointer it
  // gives $3412.
  uint16_t read16be(uint16_t at) const {
    containing(at, 2);
    return static_cast<uint16_t>(area_[at - kAreaBase] << 8 | area_[at - kAreaBase + 1]);
  }
  void write16be(uint16_t at, uint16_t v) {
    containing(at, 2);
    area_[at - kAreaBase] = v >> 8;
    area_[at - kAreaBase + 1] = v & 0xFF;
  }
  uint16_t address_of(const ModelVar& v) const { return static_cast<uint16_t>(kAreaBase + v.offset); }

  // ---- operands ----

  const Value& stacked(const std::string& op) const {
    // The text after the @ is the index into parts_, so the operand must be the bare token with
    // nothing after the digits that matters.
    size_t n = std::stoul(op.substr(1));
    if (n >= parts_.size() || !parts_[n]) invalid("a statement without a value used as one");
    return *parts_[n];
  }

  char constant_kind(const std::string& w) const {
    // Length decides before value: four characters or more make a word, so $0FF and 0005 are words
    // while $FF and 5 are bytes. An equate's name follows the same rule.
    if (w.size() >= 4) return 'w';
    std::optional<long> n = number(w);
    // Without this option 300 counts as a byte, and load then cuts it to 44.
    if (opt_.short_constants_above_255_are_words && n && w[0] != '$' && *n > 255) return 'w';
    return 'b';
  }

  char kind_of(const std::string& text) const {
    std::string w = words_of(text).at(0);
    if (size_t b = w.rfind('{'); b != std::string::npos) w = w.substr(0, b);
    // Cuts at the last bracket, not the first. For lw[a[1]] this leaves "lw[a", which names no
    // variable, so the answer falls through to 'b'; element() compares that with the array's real
    // kind.
    if (size_t b = w.rfind('['); b != std::string::npos) w = w.substr(0, b);
    if (w.empty()) invalid("an empty operand");
    if (w.rfind("K_", 0) == 0 || w[0] == '^' || w[0] == '\'') return 'b';
    if (w[0] == '*') return 'w';
    if (w[0] == '@') return stacked(w).kind;
    if (!is_small(w[0])) return constant_kind(w);
    const ModelVar* v = find_var(w);
    // A name that is not declared counts as a byte here without complaint; load and store are the
    // ones that refuse it.
    return v ? v->kind : 'b';
  }

  std::string type_of(const std::string& text) const {
    std::string w = words_of(text).at(0);
    if (size_t b = w.rfind('['); b != std::string::npos) w = w.substr(0, b);
    if (constant_names_.count(w)) return "constr";
    const ModelVar* v = find_var(w);
    return v ? v->type : "b";
  }

  uint16_t constant_value(const std::string& w) const {
    // Equates are looked up before numbers, and a number above 65535 keeps only its low 16 bits.
    if (auto it = labels_.find(w); it != labels_.end()) return it->second;
    std::optional<long> n = number(w);
    if (!n) invalid("a constant the model does not know: " + w);
    return static_cast<uint16_t>(*n);
  }

  static bool is_element(const std::string& op) {
    return op.find('[') != std::string::npos || op.find('{') != std::string::npos;
  }

  struct Element {
    Ref base;
    uint16_t number = 0;
    int size = 1;  // bytes
  };

  // An index part: a pushed value only when it is the whole part.
  Value index_value(const std::string& part) {
    // With parts numbered from 0, ix[@0] is taken but ix[b[@0]] is refused.
    if (part.find('@') != std::string::npos && part[0] != '@')
      invalid("an index that takes a pushed value from inside another operand (error 3)");
    return load(part);
  }

  Element element(const std::string& op) {
    bool matrix = op.find('{') != std::string::npos;
    size_t open = op.find(matrix ? '{' : '[');
    char close = matrix ? '}' : ']';
    if (op.back() != close) invalid("an element the model does not take: " + op);
    std::string name = op.substr(0, open);
    std::string index = op.substr(open + 1, op.size() - open - 2);
    Element e;
    if (auto c = constant_names_.find(name); c != constant_names_.end()) {
      if (matrix) invalid("a matrix element of a string constant");
      e.base.constant = c->second;
      e.number = index_value(index).v;
      // An index equal to the length is allowed: it reaches the closing zero, which element_load
      // supplies.
      if (e.number > constants_[c->second].size()) invalid("an index past a string constant's end");
      return e;
    }
    const ModelVar* v = find_var(name);
    if (!v) invalid("an element of an undeclared name: " + op);
    bool is_matrix = v->type == "bmatrix" || v->type == "wmatrix";
    if (matrix != is_matrix || v->type == "pword" || v->type == "byte" || v->type == "word")
      invalid("an element of a variable of another type: " + op);
    // Refuses word arrays whose index holds another [, because kind_of sees those as bytes. Byte
    // arrays pass, since both answers are 'b'.
    if (kind_of(op) != v->kind) invalid("a nested index hides a word array (error 3): " + op);
    e.base.at = address_of(*v);
    e.size = v->kind == 'w' ? 2 : 1;
    if (matrix) {
      size_t comma = index.rfind(',');
      if (comma == std::string::npos) invalid("a matrix index without a comma");
      uint16_t r = index_value(index.substr(0, comma)).v;
      uint16_t c = index_value(index.substr(comma + 1)).v;
      if (r >= v->d1 || c >= v->d2) invalid("a matrix index out of range: " + op);
      // The first index runs fastest. In a matrix of 4 by 5, element {2,3} is number 2 + 3 * 4 =
      // 14.
      e.number = static_cast<uint16_t>(r + c * v->d1);
    } else {
      e.number = index_value(index).v;
      // Compared in bytes: a warray of 10 has size 20, so index 9 gives 18 and passes while 10
      // gives 20 and fails. A negative index has wrapped to a large unsigned number and fails as
      // well.
      if (e.number * e.size >= v->size) invalid("an index out of range: " + op);
    }
    return e;
  }

  Value element_load(const std::string& op) {
    Element e = element(op);
    if (e.base.constant >= 0) {
      const std::string& s = constants_[e.base.constant];
      // The cast to uint8_t keeps characters above 127 from being sign-extended into the high
      // byte.
      return {'b', static_cast<uint16_t>(e.number < s.size() ? static_cast<uint8_t>(s[e.number]) : 0)};
    }
    uint16_t at = static_cast<uint16_t>(e.base.at + e.number * e.size);
    if (e.size == 2) return {'w', read16be(at)};
    return {'b', read8(at)};
  }

  // The address a pointer operand reaches.
  uint16_t pointer_address(const std::string& part) {
    if (part.empty()) invalid("a pointer without an address");
    if (part[0] == '@') {
      const Value& v = stacked(part);
      if (v.kind != 'w') invalid("a pointer through a pushed byte (error 3)");
      return v.v;
    }
    if (!is_small(part[0])) return constant_value(part);
    if (is_element(part)) {
      Element e = element(part);
      if (e.size != 2) invalid("a pointer through a byte element");
      // An address held in a word array element is read high byte first, while one held in a word
      // variable, below, is read low byte first.
      return read16be(static_cast<uint16_t>(e.base.at + 2 * e.number));
    }
    const ModelVar* v = find_var(part);
    if (!v || v->kind != 'w' || v->type == "pword") invalid("a pointer through a variable that is no word: " + part);
    return read16le(address_of(*v));
  }

  // The value an operand's load leaves: a byte zero-extended, a word whole.
  Value load(const std::string& op) {
    if (op.empty()) invalid("an empty operand");
    if (op[0] == '@') {
      Value v = stacked(op);
      if (v.kind == 'b') v.v &= 0xFF;
      return v;
    }
    if (op[0] == '^') return {'b', read8(pointer_address(op.substr(1)))};
    if (op[0] == '*') return {'w', read16le(pointer_address(op.substr(1)))};
    if (op[0] == '\'') {
      if (op.size() != 3 || op[2] != '\'') invalid("a character literal the model does not take");
      return {'b', static_cast<uint8_t>(op[1])};
    }
    if (!is_small(op[0])) {
      char k = constant_kind(op);
      uint16_t v = constant_value(op);
      return {k, static_cast<uint16_t>(k == 'b' ? v & 0xFF : v)};
    }
    if (is_element(op)) return element_load(op);
    const ModelVar* v = find_var(op);
    if (!v) invalid("an undeclared variable: " + op);
    // Permanent variables must be caught before the plain reads, which would go to their bytes in
    // the area and be refused.
    if (v->type == "pword") return {'w', cells_.at(op)};
    if (v->type != "byte" && v->type != "word") invalid("a whole array used as a value: " + op);
    if (v->kind == 'w') return {'w', read16le(address_of(*v))};
    return {'b', read8(address_of(*v))};
  }

  void store(const std::string& op, uint16_t value) {
    // Pushed values, character literals and constants have no place to store to; what is left
    // starts with a small letter, ^ or *.
    if (op.empty() || op[0] == '@' || op[0] == '\'' || (!is_small(op[0]) && op[0] != '^' && op[0] != '*'))
      invalid("a store into something that is no variable: " + op);
    if (op[0] == '^') return write8(pointer_address(op.substr(1)), value & 0xFF);
    if (op[0] == '*') return write16le(pointer_address(op.substr(1)), value);
    if (is_element(op)) {
      Element e = element(op);
      if (e.base.constant >= 0) invalid("a store into a string constant");
      uint16_t at = static_cast<uint16_t>(e.base.at + e.number * e.size);
      if (e.size == 2) return write16be(at, value);
      return write8(at, value & 0xFF);
    }
    const ModelVar* v = find_var(op);
    if (!v) invalid("a store into an undeclared variable: " + op);
    if (v->type == "pword") {
      cells_[op] = value;
      return;
    }
    if (v->type != "byte" && v->type != "word") invalid("a store into a whole array: " + op);
    if (v->kind == 'w') return write16le(address_of(*v), value);
    write8(address_of(*v), value & 0xFF);
  }

  // ---- lda, ldhl, sta, sthl ----

  // lda and sta address bytes: a word array's element k is the byte k.
  std::optional<uint16_t> byte_element_address(const std::string& op) {
    // Gives nothing for byte arrays, string constants and plain operands; the caller then takes
    // the ordinary load or store.
    if (!is_small(op[0]) || !is_element(op)) return std::nullopt;
    Element e = element(op);
    if (e.base.constant >= 0 || e.size == 1) return std::nullopt;
    // The number is not doubled: lda w[3] reads byte 3, the low half of element 1. The range check
    // in element() still counts elements, so for a warray of 10 only bytes 0 to 9 can be reached.
    return static_cast<uint16_t>(e.base.at + e.number);
  }

  void registers(const std::string& key, const std::string& op) {
    if (op[0] == '*') invalid(key + " of a word pointer (a pass-through operand, or read as a multiplication)");
    const ModelVar* v = is_element(op) ? nullptr : find_var(op);
    bool perm = v && v->type == "pword";
    if (key == "lda") {
      if (auto at = byte_element_address(op)) a_ = read8(*at);
      else if (perm) a_ = cells_.at(op) & 0xFF;
      else if (kind_of(op) == 'w' && op[0] == '@') invalid("lda of a pushed word (error 3)");
      else a_ = load(op).v & 0xFF;
      // lda leaves only A known. A following sthl then fails instead of storing an old HL.
      hl_.reset();
    } else if (key == "ldhl") {
      Value val = load(op);
      hl_ = val.v;
      a_.reset();
      // A byte loaded by ldhl is known in both registers, so either sta or sthl may follow; after
      // a word only sthl may.
      if (val.kind == 'b') a_ = val.v & 0xFF;
    } else if (key == "sta") {
      if (!a_) invalid("sta without a value in A");
      if (auto at = byte_element_address(op)) write8(*at, *a_);
      else if (perm) cells_[op] = static_cast<uint16_t>((cells_[op] & 0xFF00) | *a_);
      else if (v && v->kind == 'w') write8(address_of(*v), *a_);
      else store(op, *a_);
    } else {
      if (!hl_) invalid("sthl without a value in HL");
      if (kind_of(op) != 'w' || op[0] == '^') invalid("sthl into a byte (it writes two bytes)");
      store(op, *hl_);
    }
  }

  // ---- strings ----

  Ref string_ref(const std::string& op) {
    if (type_of(op) == "constr") return Ref{constant_names_.at(op), 0};
    if (op[0] == '@') {
      const Value& v = stacked(op);
      if (v.kind != 'w') invalid("a string address that is a pushed byte");
      return Ref{-1, v.v};
    }
    const ModelVar* v = find_var(op);
    if (!v || v->type != "barray") invalid("a string that is no byte array: " + op);
    return Ref{-1, address_of(*v)};
  }

  // The bytes from r on, n of them, or up to and excluding the zero (n < 0).
  std::string read_bytes(const Ref& r, long n) {
    std::string out;
    if (r.constant >= 0) {
      // The closing zero is added so that a search for it ends inside the text and a counted read
      // may include it.
      std::string s = constants_[r.constant] + '\0';
      for (size_t i = r.at;; ++i) {
        if (i >= s.size()) invalid("a read past a string constant's end");
        // A counted read doesn't stop at a zero but copies it like any other byte; only n < 0
        // looks for the end of the string.
        if (n < 0 ? s[i] == '\0' : static_cast<long>(out.size()) == n) break;
        out += s[i];
      }
      return out;
    }
    const ModelVar& var = containing(r.at, 1);
    for (int at = r.at;; ++at) {
      // Tested before the count, so a counted read needs one more byte of the variable after it:
      // from the start of a barray of 5, a count of 4 passes and 5 is refused.
      if (at >= kAreaBase + var.offset + var.size) invalid("a string without its zero in " + var.name);
      uint8_t b = area_[at - kAreaBase];
      if (n < 0 ? b == 0 : static_cast<long>(out.size()) == n) break;
      out += static_cast<char>(b);
    }
    return out;
  }

  void write_bytes(const Ref& d, const std::string& bytes) {
    if (d.constant >= 0) invalid("a string written into a string constant");
    const ModelVar& var = containing(d.at, 1);
    // The whole length is checked before the first byte is written, so a refused string leaves the
    // destination unchanged.
    if (d.at + static_cast<int>(bytes.size()) > kAreaBase + var.offset + var.size)
      invalid("a string that does not fit " + var.name);
    for (size_t i = 0; i < bytes.size(); ++i) area_[d.at - kAreaBase + i] = static_cast<uint8_t>(bytes[i]);
  }

  void not_same_variable(const Ref& d, const Ref& s) {
    // Both calls return references into vars_, so equal addresses mean the same variable. The
    // model reads the whole source before it writes, which need not match a byte-by-byte copy when
    // the two overlap.
    if (s.constant < 0 && &containing(d.at, 1) == &containing(s.at, 1))
      invalid("a string copied within one variable");
  }

  void string_copy(const std::string& dest, const std::string& src) {
    Ref d = string_ref(dest), s = string_ref(src);
    not_same_variable(d, s);
    // read_bytes leaves the zero out, so it is put back here; the destination needs the length
    // plus one byte.
    write_bytes(d, read_bytes(s, -1) + '\0');
  }

  void concatstr(const std::vector<std::string>& w) {
    if (w.size() != 3) invalid("concatstr takes two operands");
    Ref d = string_ref(w[1]), s = string_ref(w[2]);
    not_same_variable(d, s);
    // Moves the destination to its present zero, which the first new byte overwrites. The
    // destination must therefore already hold an ended string.
    d.at = static_cast<uint16_t>(d.at + read_bytes(d, -1).size());
    write_bytes(d, read_bytes(s, -1) + '\0');
  }

  void sub(const std::vector<std::string>& w) {
    if (w.size() != 5) invalid("sub takes four operands");
    if (w[1][0] == '@' && (w[2][0] == '@' || w[3][0] == '@'))
      invalid("sub with a pushed destination and a pushed source or start (error 3)");
    Ref d = string_ref(w[1]), s = string_ref(w[2]);
    not_same_variable(d, s);
    uint16_t start = load(w[3]).v, count = load(w[4]).v;
    s.at = static_cast<uint16_t>(s.at + start);
    // From "abcdef" with start 2 and count 3 this writes "cde" and a zero, four bytes in all.
    write_bytes(d, read_bytes(s, count) + '\0');
  }

  // ---- statements ----

  std::optional<Value> assignment(const std::string& text, bool top) {
    std::vector<std::string> w = words_of(text);
    if (w.size() < 3) invalid("an assignment without a source");
    std::string dest = w[0];
    if (opt_.inverted_case && dest[0] >= 'A' && dest[0] <= 'Z') dest = lower(dest);
    const std::string& src = w[2];
    // A [ on either side means single elements are moved, so the string copy applies only to names
    // without an index.
    bool brackets = dest.find('[') != std::string::npos || src.find('[') != std::string::npos;
    auto stringy = [](const std::string& t) { return t == "constr" || t == "barray"; };
    if (!brackets && (stringy(type_of(dest)) || stringy(type_of(src)))) {
      string_copy(dest, src);
      if (!top) invalid("a string copy inside parentheses");
      return std::nullopt;
    }
    if (kind_of(src) == 'w' || kind_of(dest) == 'w') {
      Value v = load(src);
      store(dest, v.v);
      // As a part, the assignment gives the whole word even if the destination is a byte: with b a
      // byte, (b = 1000) stores 232 in b but is worth 1000.
      return Value{'w', v.v};
    }
    Value v = load(src);
    store(dest, v.v & 0xFF);
    return Value{'b', static_cast<uint16_t>(v.v & 0xFF)};
  }

  Value operation(const std::string& op, const std::string& first, const std::string& second) {
    char k1 = kind_of(first), k2 = kind_of(second);
    // One word operand makes the arithmetic 16 bits wide. With two bytes, 200 + 100 gives 44; if
    // either is a word it gives 300.
    bool word = k1 == 'w' || k2 == 'w';
    char kind = word ? 'w' : 'b';
    if (op == "and" || op == "or") {
      if (word) invalid("and/or with a word (error 6)");
      uint8_t a = load(first).v & 0xFF, b = load(second).v & 0xFF;
      return {'b', static_cast<uint16_t>(op == "and" ? a & b : a | b)};
    }
    uint16_t a = load(first).v, b = load(second).v;
    uint16_t mask = word ? 0xFFFF : 0xFF;
    if (op == "+") return {kind, static_cast<uint16_t>((a + b) & mask)};
    if (op == "-") return {kind, static_cast<uint16_t>((a - b) & mask)};
    if (op == "*") return {kind, static_cast<uint16_t>((uint32_t{a} * b) & mask)};
    // Division by zero gives 0, and so does mod below; C++ itself leaves both undefined.
    if (op == "/") return {kind, static_cast<uint16_t>(b == 0 ? 0 : (a / b) & mask)};
    if (op == "mod") return {kind, static_cast<uint16_t>(b == 0 ? 0 : (a % b) & mask)};
    if (!word) a &= 0xFF, b &= 0xFF;
    // Comparisons are unsigned and give a byte of 1 or 0, also between words, so their result can
    // serve as a condition.
    if (op == "==") return {'b', a == b};
    if (op == ">") return {'b', a > b};
    if (op == "!=") return {'b', a != b};
    if (op == "<=") return {'b', a <= b};
    if (op == ">=") return {'b', a >= b};
    return {'b', a < b};  // "<", strict
  }

  // One statement text whose parentheses are already replaced.
  std::optional<Value> dispatch(const std::string& text, bool top) {
    std::vector<std::string> w = words_of(text);
    if (w.empty()) invalid("an empty statement");
    std::string key = lower(w[0]);
    if (w.size() >= 2) {
      std::string op = lower(w[1]);
      // The second word is looked at before the first, so a line with = there is an assignment
      // even if its first word is also a keyword.
      if (op == "=") return assignment(text, top);
      if (op == "+" || op == "-" || op == "*" || op == "/" || op == "mod" || op == "==" || op == ">" ||
          op == "<" || op == "!=" || op == "<=" || op == ">=" || op == "and" || op == "or") {
        if (top || w.size() < 3) invalid("an operator alone on a line (error 2)");
        return operation(op, lower(w[0]), w.back());
      }
    }
    if (key == "not") {
      if (top || w.size() < 2) invalid("not alone on a line");
      if (kind_of(w[1]) != 'b') invalid("not of a word (error 6)");
      // A logical not: 1 for zero and 0 for anything else, not the bits turned round.
      return Value{'b', (load(w[1]).v & 0xFF) == 0};
    }
    if (key == "length") {
      if (w.size() < 2) invalid("length without a string");
      return Value{'w', static_cast<uint16_t>(read_bytes(string_ref(w[1]), -1).size())};
    }
    if (key == "first_byte" || key == "last_byte") {
      if (w.size() < 2) invalid("first_byte without an operand");
      uint16_t v = load(w[1]).v;
      // first_byte is the high byte, so for a byte operand it gives 0.
      return Value{'b', static_cast<uint16_t>(key == "first_byte" ? v >> 8 : v & 0xFF)};
    }
    if (!top) invalid("a statement inside parentheses that gives no value: " + text);
    if (key == "lda" || key == "ldhl" || key == "sta" || key == "sthl") {
      if (w.size() != 2) invalid(key + " takes one operand");
      registers(key, w[1]);
      return std::nullopt;
    }
    if (key == "inc" || key == "dec") {
      if (w.size() != 2) invalid("inc takes one operand");
      char k = kind_of(w[1]);
      uint16_t v = load(w[1]).v;
      v = static_cast<uint16_t>(key == "inc" ? v + 1 : v - 1);
      // A byte wraps within itself: inc of 255 stores 0 and dec of 0 stores 255.
      store(w[1], k == 'b' ? v & 0xFF : v);
      return std::nullopt;
    }
    if (key == "sub") {
      sub(w);
      return std::nullopt;
    }
    if (key == "concatstr") {
      concatstr(w);
      return std::nullopt;
    }
    static const char* const kDeclarations[] = {"byte",    "word",    "barray",    "string",    "warray",
                                               "bmatrix", "wmatrix", "perm_byte", "perm_word", "constr", "var_loc"};
    // Declarations did their work in the compile pass; when execution reaches one, nothing
    // happens.
    for (const char* d : kDeclarations)
      if (key == d) return std::nullopt;
    invalid("a statement the model does not know: " + text);
  }

  // The preprocessor's scan: parenthesised parts from the right end of the
  // line, innermost first, each worked out now and replaced by its value.
  std::string reduce(std::string s) {
    // The rightmost ( and the first ) after it always enclose a part with no other ( inside. In x
    // = ((a + 1) * (b + 2)), b + 2 becomes @0, a + 1 becomes @1, @1 * @0 becomes @2, and x = @2 is
    // left. An assignment in a right-hand part is thus seen by the parts to its left.
    for (size_t p = s.size(); p-- > 0;) {
      if (s[p] != '(') continue;
      size_t r = s.find(')', p);
      if (r == std::string::npos) invalid("a parenthesis without its end");
      a_.reset();  // a part's code changes the registers
      hl_.reset();
      std::optional<Value> v = dispatch(s.substr(p + 1, r - p - 1), false);
      std::string token = "@" + std::to_string(parts_.size());
      parts_.push_back(v);
      s = s.substr(0, p) + token + s.substr(r + 1);
      // The text has changed length, so the scan starts again from the new right end.
      p = s.size();
    }
    return s;
  }

  bool condition(const std::string& c) {
    // Callers pass only the first word after if or while, so a comparison has to be in parentheses
    // to arrive here as one pushed byte.
    if (kind_of(c) != 'b') invalid("a condition that is no byte (error 6)");
    return (load(c).v & 0xFF) != 0;
  }

  void execute() {
    std::vector<ForFrame> fors;
    for (int pc = 0; pc < static_cast<int>(lines_.size());) {
      const Line& line = lines_[pc];
      line_ = &line.text;
      if (!line.statement) {
        ++pc;
        continue;
      }
      // Counts every statement run, closing words and each round of a loop included, but not
      // assembly lines. It is what ends a program that would loop for ever.
      if (++steps_ > opt_.max_steps) invalid("the program runs too long");
      // Token numbers start again at @0 in each statement, so the old values must go first.
      parts_.clear();
      std::vector<std::string> raw = words_of(line.text);
      std::string key = lower(raw[0]);
      std::string text = reduce(line.text);
      std::vector<std::string> w = words_of(text);
      if (key == "if" || key == "while") {
        if (w.size() < 2) invalid("a condition is missing");
        // A false if goes to the line after its else, or after its endif if there is none. A while
        // has no else, so it goes to the line after its endwhile.
        pc = condition(w[1]) ? pc + 1 : (line.else_line >= 0 ? line.else_line : line.match) + 1;
      } else if (key == "else") {  // the end of the true branch
        pc = line.match + 1;
      } else if (key == "endif") {
        ++pc;
      } else if (key == "endwhile") {
        // Back to the while line itself, so the condition and its parts are worked out afresh each
        // round.
        pc = line.match;
      } else if (key == "for") {
        if (w.size() != 6 || w[2] != "=") invalid("a for the model does not take: " + line.text);
        // The start value is stored once, before the first round. The limit is not tested here, so
        // the body runs at least once.
        assignment(w[1] + " = " + w[3], true);
        ForFrame f{pc, w[1], w[5], std::nullopt, lower(w[4]) == "to", parts_};
        // Only a limit that is a part as a whole is frozen. One like ^@0 keeps its address from
        // the for but reads the byte there at each loop end.
        if (w[5][0] == '@') f.fixed = stacked(w[5]);
        if (!fors.empty() && fors.back().line == pc) fors.pop_back();
        fors.push_back(f);
        ++pc;
      } else if (key == "next") {
        if (fors.empty() || fors.back().line != line.match) invalid("next without its for");
        // The frame is popped only when the loop ends; while it goes round, execution returns to
        // the line after the for and the start value is not stored again.
        pc = loop_end(fors.back()) ? fors.back().line + 1 : (fors.pop_back(), pc + 1);
      } else {
        dispatch(text, true);
        ++pc;
      }
      // An sta or sthl must therefore be the next statement after its load. Assembly lines in
      // between do no harm, since they are skipped before this point.
      if (key != "lda" && key != "ldhl") {  // only a load hands its register on
        a_.reset();
        hl_.reset();
      }
    }
  }

  // Steps the loop variable; true when the loop goes round again.
  bool loop_end(const ForFrame& f) {
    // Restores the tokens the for had, so that f.var and f.limit can be loaded here.
    parts_ = f.parts;
    if (kind_of(f.var) == 'b') {
      if (f.fixed && f.fixed->kind == 'w') invalid("a byte loop with a pushed word limit (error 3)");
      uint8_t old = load(f.var).v & 0xFF;
      store(f.var, static_cast<uint8_t>(f.up ? old + 1 : old - 1));
      // A byte loop ends only when the old value equals the limit. Counting up from 5 to 3 it
      // passes 255, wraps to 0 and stops after 3, 255 rounds in all, leaving 4.
      return old != ((f.fixed ? *f.fixed : load(f.limit)).v & 0xFF);
    }
    uint16_t old = load(f.var).v;
    store(f.var, static_cast<uint16_t>(f.up ? old + 1 : old - 1));
    // Read after the step has been stored, so a limit that depends on the loop variable sees its
    // new value.
    uint16_t limit = (f.fixed ? *f.fixed : load(f.limit)).v;
    // A word loop compares by order instead: from 5 up to 3 the body runs once and leaves 6. From
    // 0 to 3 both kinds run four times and leave 4.
    return f.up ? old < limit : old > limit;
  }

  ModelOptions opt_;
  std::vector<Line> lines_;
  std::vector<ModelVar> vars_;
  std::map<std::string, size_t> var_index_;
  std::map<std::string, uint16_t> labels_;
  std::vector<std::string> constants_;
  std::map<std::string, int> constant_names_;  // STR<n> and constr names
  std::map<std::string, uint16_t> cells_;
  std::vector<uint8_t> area_;
  int offset_ = 0;
  std::vector<std::optional<Value>> parts_;
  std::optional<uint8_t> a_;    // what lda and ldhl left for sta and sthl
  std::optional<uint16_t> hl_;
  long steps_ = 0;
  const std::string* line_ = nullptr;  // the line being run, for messages
};

}  // namespace

// Builds a new Model for each program, so nothing carries over from one run to the next.
ModelResult run_model(const std::string& source, const ModelOptions& options) {
  return Model(options).run(source);
}

}  // namespace generative
