/*
 * Writes random programs from a seed, built so that they end, stay inside their variables and can
 * be predicted by a model. Declarations come first, then a prologue of start values for indexes
 * and pointers, then random statements that rely on those values, and last one deeply nested
 * expression. Expressions are plain text tagged with a byte or word kind, and the kind steers
 * which operands and destinations may follow. The generator also tracks string lengths and the
 * loop counters in use, because later statements are only allowed if these permit them. Each
 * random draw depends on the ones before it, so adding or reordering a draw changes the programs
 * of existing seeds.
 */
#include "generator.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace generative {
namespace {

// A splitmix64 stream written out here, so its numbers depend on the seed alone and not on a
// library's distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // n must be above zero. The remainder is taken on the unsigned value, so the result is 0..n-1
  // and never negative.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
  // The list must not be empty. The result refers into v, so when v is a temporary it has to be
  // copied within the same statement, as the callers do.
  template <typename T>
  const T& pick(const std::vector<T>& v) { return v[below(static_cast<int>(v.size()))]; }

 private:
  uint64_t state_;
};

// A piece of program text with the width of its value. Callers that asked for no particular width
// must read kind, since leaf and expr may return either.
struct Expr {
  std::string text;
  char kind;  // 'b' or 'w'
};

// What a pointer reaches: the target's size decides the offsets it may add.
struct Pointer {
  std::string var;   // the word variable holding the address
  int span;          // bytes of the target
};

constexpr int kIndexValues = 4;   // index variables and the index table hold 0..3
constexpr int kStringSize = 32;
// 31 characters leave one of the 32 bytes for the zero that ends the text.
constexpr int kStringLimit = kStringSize - 1;
const char* const kConstant = "abcdefghijklmno";  // c0, 15 characters

// Holds the state of one program: out_ only grows and the pointer list is only added to, so an
// object serves for a single call of program(). offsets_ records where each variable lies,
// pointers_ what p0 and p1 reach, bound_ the greatest length each string can have, and busy_ the
// counters of the loops now open.
class Generator {
 public:
  Generator(uint64_t seed, const Features& f) : rnd_(seed), f_(f) {}

  Program program() {
    // With inverted_case off the draw is skipped altogether, so the same seed then gives a
    // different program, not just the other spelling.
    bool inverted = f_.inverted_case && rnd_.chance(16);
    declarations();
    prologue();
    int statements = rnd_.range(6, 16);
    // Depth 0 marks the top level, where a statement runs exactly once. The second argument counts
    // how often the enclosing loops can repeat it.
    for (int i = 0; i < statements; ++i) statement(0, 1);
    deep_line();
    if (!inverted) return {out_.str(), false};
    return {inverted_text(out_.str()), true};
  }

  // The same program for the inverted case mode: every statement line
  // begins with a capital, and as assembly lines would have to begin with a
  // small letter, the addresses the equates name are written as numbers.
  std::string inverted_text(const std::string& text) const {
    std::istringstream in(text);
    std::string out;
    for (std::string l; std::getline(in, l);) {
      // The equates go, as each use of them becomes a number below.
      if (l.rfind("ADDR_", 0) == 0) continue;
      // Turns each ADDR_ name in the line into its address: with w0 at offset 12, ADDR_w0 becomes
      // $880C. 0x8800 has to equal the start of the variable area that check.cc places. String
      // literals hold no underscore, so their text cannot be taken for a label.
      for (size_t at; (at = l.find("ADDR_")) != std::string::npos;) {
        size_t end = l.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", at + 5);
        std::string name = l.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
        char hex[8];
        std::snprintf(hex, sizeof hex, "$%04X", 0x8800 + offsets_.at(name));
        l.replace(at, name.size() + 5, hex);
      }
      size_t i = l.find_first_not_of(' ');
      // Only the first letter of the line is raised, so names and literals further on keep their
      // case. Lines that begin with ^ or * stay as they are.
      if (i != std::string::npos && l[i] >= 'a' && l[i] <= 'z') l[i] = static_cast<char>(l[i] - 'a' + 'A');
      out += l + "\n";
    }
    return out;
  }

 private:
  // ---- declarations and start values ----

  void declarations() {
    // No size may fall below 4: the index variables hold 0..3 and are used without a range check.
    ba_ = rnd_.range(4, 8);
    wa_ = rnd_.range(4, 6);
    bm1_ = rnd_.range(4, 5);
    bm2_ = rnd_.range(4, 5);
    std::vector<std::string> decls = {
        "byte b0", "byte b1", "byte b2", "word w0", "word w1",
        "barray ba " + std::to_string(ba_), "warray wa " + std::to_string(wa_),
        "bmatrix bm " + std::to_string(bm1_) + " " + std::to_string(bm2_), "wmatrix wm 4 4",
        "barray ix 8", "byte k0", "byte k1", "word kw", "word p0", "word p1", "word pix", "warray pa 4", "word plb", "word plw", "wmatrix pm 2 2", "word pkw",
        "byte i0", "byte i1", "byte i2", "word j0", "barray lb 2", "warray lw 2",
        "string s0 32", "string s1 32", "string s2 32"};
    // Declaration order moves every address.
    for (size_t i = decls.size(); i > 1; --i) std::swap(decls[i - 1], decls[rnd_.below(static_cast<int>(i))]);
    // Some programs hold a matrix whose first dimension is above 255, the
    // others may move the rest of their variables to a second area.
    big_ = rnd_.chance(25);
    // The two choices exclude each other because bg takes 260 * 2 = 520 bytes and would run past
    // the 512 bytes before $8A00. Without it the variables need at most 231 bytes, so the first
    // area never reaches the second. The move is not put at position 0, so at least one variable
    // stays in the first area.
    if (big_) decls.insert(decls.begin() + rnd_.below(static_cast<int>(decls.size())), "bmatrix bg 260 2");
    else if (rnd_.chance(30)) decls.insert(decls.begin() + rnd_.range(1, static_cast<int>(decls.size())), "var_loc $8A00");
    int offset = 0;
    for (const auto& d : decls) {
      line(d);
      // $8A00 lies 0x200 above the start of the area at $8800, and later variables count on from
      // there.
      if (d.rfind("var_loc", 0) == 0) {
        offset = 0x200;
        continue;
      }
      std::istringstream words(d);
      std::string type, name;
      int n1 = 1, n2 = 1;
      words >> type >> name >> n1 >> n2;
      offsets_[name] = offset;
      int cell = type == "word" || type == "warray" || type == "wmatrix" ? 2 : 1;
      // Bytes per cell times cells: wmatrix wm 4 4 takes 2 * 16 = 32, string s0 32 takes 32. This
      // has to follow the order and sizes of the compiler's own layout, or the addresses in
      // inverted programs are wrong.
      offset += cell * (type == "byte" || type == "word" ? 1 : type.find("matrix") != std::string::npos ? n1 * n2 : n1);
    }
    line("perm_word pw " + std::to_string(rnd_.range(0, 65535)));
    line("perm_byte pb " + std::to_string(rnd_.range(0, 255)));
    line("perm_word pj 0");
    line("constr c0 \"" + std::string(kConstant) + "\"");
    // A name may follow ADDR_ elsewhere in the generator only if it is listed here.
    for (const char* v : {"b0", "b1", "b2", "w0", "w1", "ba", "wa", "bm", "wm", "ix", "s0", "s1", "s2", "lb", "lw", "kw"})
      out_ << "ADDR_" << v << " = var_" << v << "\n";
  }

  // Bytes a pointer to v may reach, such as 10 for wa with five words. It knows just the names
  // that serve as pointer targets; anything else would get the 32 of wm.
  int span_of(const std::string& v) const {
    if (v[0] == 'b' && v.size() == 2 && v != "ba" && v != "bm") return 1;
    if (v[0] == 'w' && v.size() == 2 && v != "wa" && v != "wm") return 2;
    if (v == "ba") return ba_;
    if (v == "wa") return 2 * wa_;
    if (v == "bm") return bm1_ * bm2_;
    return 32;  // wm
  }

  // Gives indexes and pointers their values before any statement can use them. bm, wm and the loop
  // variables get none, so a read before the first store finds the area's fill bytes.
  void prologue() {
    for (int i = 0; i < 8; ++i) line("ix[" + std::to_string(i) + "] = " + std::to_string(rnd_.below(kIndexValues)));
    line("k0 = " + std::to_string(rnd_.below(kIndexValues)));
    line("k1 = " + std::to_string(rnd_.below(kIndexValues)));
    line("kw = " + std::to_string(rnd_.below(kIndexValues)));
    // b0 and b1 are one byte long, so the span is kept with the pointer and pointer() can refuse a
    // word access through it.
    const std::vector<std::string> targets = {"b0", "b1", "w0", "w1", "ba", "wa", "bm", "wm"};
    for (const char* p : {"p0", "p1"}) {
      std::string t = rnd_.pick(targets);
      line(std::string(p) + " = ADDR_" + t);
      pointers_.push_back({p, span_of(t)});
    }
    line("pix = ADDR_ix");
    line("plb = ADDR_lb");  // loop variables through pointers: lb[0], lw[0]
    line("plw = ADDR_lw");
    // The byte variables are left out: which cell of pa or pm gets used may be known only at run
    // time, so each must reach at least one word.
    const std::vector<std::string> wide = {"w0", "w1", "ba", "wa", "bm", "wm"};
    for (int i = 0; i < 4; ++i) line("pa[" + std::to_string(i) + "] = ADDR_" + rnd_.pick(wide));
    // i % 2 and i / 2 visit {0,0}, {1,0}, {0,1} and {1,1}, so no cell of pm is left without an
    // address.
    for (int i = 0; i < 4; ++i) line("pm{" + std::to_string(i % 2) + "," + std::to_string(i / 2) + "} = ADDR_" + rnd_.pick(wide));
    line("pkw = ADDR_kw");  // a word index through a pointer
    for (const char* v : {"b0", "b1", "b2"}) line(std::string(v) + " = " + std::to_string(rnd_.below(256)));
    for (const char* v : {"w0", "w1"}) line(std::string(v) + " = " + std::to_string(rnd_.range(1000, 65535)));
    for (int i = 0; i < ba_; ++i) line("ba[" + std::to_string(i) + "] = " + std::to_string(rnd_.below(256)));
    for (int i = 0; i < wa_; ++i) line("wa[" + std::to_string(i) + "] = " + constant('w'));
    for (const char* s : {"s0", "s1", "s2"}) {
      std::string lit = literal(rnd_.range(0, 6));
      line(std::string(s) + " = \"" + lit + "\"");
      // From here on bound_ is an upper limit for the string's length, which concatstr depends on.
      bound_[s] = static_cast<int>(lit.size());
    }
  }

  // ---- operands ----

  std::string literal(int n) {
    // Letters and digits only: a quote, bracket or space would end the literal early or upset
    // nesting(), which counts brackets in the text.
    static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < n; ++i) s += kChars[rnd_.below(static_cast<int>(kChars.size()))];
    return s;
  }

  std::string small(int below) { return std::to_string(rnd_.below(below)); }

  // An index for a range of n values (n >= 4). Nested elements only where
  // the outer name stays visible (byte arrays and matrices).
  std::string index(int n, bool may_nest, int depth) {
    // Every form yields 0..n-1. The fixed names and ^pix hold 0..3, and a random expression is cut
    // down with mod n. At depth 0 such an expression is still a leaf that may carry an index of
    // its own, so this recursion ends by chance and not by a counter.
    switch (rnd_.below(may_nest ? 8 : 7)) {
      case 0: return small(n);
      case 1: return rnd_.chance(50) ? "k0" : "k1";
      case 2: return rnd_.chance(70) ? "kw" : "*pkw";
      case 3: return "^pix";
      case 4: return "(" + expr(std::min(depth, 2), false, true).text + " mod " + std::to_string(n) + ")";
      // The constant is at most n - 4 and k0 or k1 at most 3: for n = 8 the largest sum is 3 + 4 =
      // 7.
      case 5: return "(k" + small(2) + " + " + small(n - kIndexValues + 1) + ")";
      case 6: return "(" + small(n) + " + 0)";
      default: return "ix[" + (rnd_.chance(50) ? small(8) : std::string(rnd_.chance(50) ? "k0" : "k1")) + "]";
    }
  }

  std::string element(char kind, int depth) {
    if (kind == 'w') {
      if (rnd_.chance(50)) return "wa[" + index(wa_, false, depth) + "]";
      return "wm{" + index(4, true, depth) + "," + index(4, true, depth) + "}";
    }
    if (big_ && rnd_.chance(15)) {
      // Rows run from 0 to 259. (k1 + 0256) gives 256..259, past what a byte index can hold, and
      // four digits make the constant a word.
      std::string r = rnd_.pick(std::vector<std::string>{small(260), "k0", "(k1 + 0256)",
                                                         "(" + expr(std::min(depth, 2), false, true).text + " mod 260)"});
      std::string c = rnd_.chance(50) ? small(2) : "(" + expr(std::min(depth, 1), false, true).text + " mod 2)";
      return "bg{" + r + "," + c + "}";
    }
    if (rnd_.chance(45)) return "ba[" + index(ba_, true, depth) + "]";
    return "bm{" + index(bm1_, true, depth) + "," + index(bm2_, true, depth) + "}";
  }

  // A pointer operand reading or writing a declared variable. A first
  // operand is taken in small letters, so there labels are left out.
  std::string pointer(char kind, bool first, int depth) {
    const Pointer& p = rnd_.pick(pointers_);
    std::string sign = kind == 'w' ? "*" : "^";
    int need = kind == 'w' ? 2 : 1;
    switch (rnd_.below(first ? 3 : 5)) {
      case 0:
        // A word access through a pointer to a single byte would touch its neighbour, so that case
        // falls through to pm and pa, whose targets are all wide enough.
        if (p.span >= need) return sign + p.var;
        [[fallthrough]];
      case 1:
        if (rnd_.chance(30)) {  // pm is 2 by 2
          std::string r = rnd_.chance(50) ? small(2) : "(" + expr(std::min(depth, 1), false, true).text + " mod 2)";
          return sign + "pm{" + r + "," + small(2) + "}";
        }
        return sign + "pa[" + (rnd_.chance(50) ? small(4) : index(4, false, depth)) + "]";
      case 2:
        // The last offset still leaves room for the whole value: a span of 10 allows 0..8 for a
        // word and 0..9 for a byte.
        if (p.span >= need) return sign + "(" + p.var + " + " + small(p.span - need + 1) + ")";
        return sign + "pa[" + small(4) + "]";
      case 3: {
        std::string t = kind == 'w' ? (rnd_.chance(50) ? "w0" : "wa") : (rnd_.chance(50) ? "b1" : "bm");
        return sign + "ADDR_" + t;
      }
      default: {
        std::string t = kind == 'w' ? "wm" : "ba";
        return sign + "(" + small(span_of(t) - need + 1) + " + ADDR_" + t + ")";
      }
    }
  }

  std::string constant(char kind) {
    if (kind == 'b') {
      switch (rnd_.below(4)) {
        case 0: {
          static const char* const kHex = "0123456789ABCDEF";
          return std::string("$") + kHex[rnd_.below(16)] + kHex[rnd_.below(16)];
        }
        case 1: return "'" + literal(1) + "'";
        default: return std::to_string(rnd_.below(256));
      }
    }
    // Without this feature a word constant always has four or five digits, as the short form from
    // 256 to 999 is left out.
    if (f_.short_constants_above_255 && rnd_.chance(30)) return std::to_string(rnd_.range(256, 999));
    if (rnd_.chance(20)) {
      // At most three digits, so at least one zero is put in front: 7 becomes 0007.
      std::string s = std::to_string(rnd_.range(0, 999));
      return std::string(4 - s.size(), '0') + s;  // 0010 is a word
    }
    return std::to_string(rnd_.range(1000, 65535));
  }

  // A single operand. With want_byte the result is always a byte; without it the kind drawn here
  // is only a preference, as first_byte and last_byte give a byte even when a word was drawn.
  // first keeps out labels, which cannot open an expression.
  Expr leaf(bool want_byte, bool first, int depth) {
    char kind = want_byte || rnd_.chance(55) ? 'b' : 'w';
    int choice = rnd_.below(12);
    switch (choice) {
      case 0: case 1:
        if (kind == 'w' && !first && rnd_.chance(15)) return {"ADDR_" + rnd_.pick(std::vector<std::string>{"b0", "wa", "s1"}), 'w'};
        return {constant(kind), kind};
      case 2: case 3: {
        static const std::vector<std::string> kBytes = {"b0", "b1", "b2", "k0", "i0", "i1", "i2"};
        static const std::vector<std::string> kWords = {"w0", "w1", "kw", "j0", "pw", "pj", "pb"};
        const std::string& v = rnd_.pick(kind == 'b' ? kBytes : kWords);
        return {v, v == "pb" ? 'w' : kind};  // a permanent variable is a word
      }
      case 4: case 5: case 6: return {element(kind, depth), kind};
      case 7: case 8: return {pointer(kind, first, depth), kind};
      case 9:
        if (kind == 'b') {
          static const std::vector<std::string> kStrings = {"s0", "s1", "s2"};
          if (rnd_.chance(50)) return {rnd_.pick(kStrings) + "[" + index(kStringSize, true, depth) + "]", 'b'};
          // c0 has 15 characters, so index 15 also reads the byte just after the text.
          return {"c0[" + index(16, true, depth) + "]", 'b'};
        }
        return {"(length " + string_operand(false) + ")", 'w'};
      case 10: return {std::string(rnd_.chance(50) ? "(first_byte " : "(last_byte ") + leaf(false, true, depth).text + ")", 'b'};
      default:
        if (kind == 'b') return {"ix[" + index(8, true, depth) + "]", 'b'};
        return {"lw[" + small(2) + "]", 'w'};
    }
  }

  // A byte or word expression; want_byte asks for a byte result.
  Expr expr(int depth, bool want_byte, bool first = false) {
    if (depth <= 0 || rnd_.chance(15)) return leaf(want_byte, first, depth);
    // The first ten numbers cover all operators and the extra four fall to arithmetic, so it gets
    // 3 in 10 of the byte expressions and 7 in 14 of the free ones.
    int op = rnd_.below(want_byte ? 10 : 14);
    if (op < 3) {  // comparison: any operands
      static const std::vector<std::string> kCmp = {"==", ">", "<", "!=", "<=", ">="};
      // A comparison gives a byte whatever its operands are, which is how words get into
      // expressions that must be bytes. The two operands are separate declarators, so a is always
      // drawn before b.
      Expr a = expr(depth - 1, false, true), b = expr(depth - 1, false);
      return {"(" + a.text + " " + rnd_.pick(kCmp) + " " + b.text + ")", 'b'};
    }
    if (op < 5) {  // logic: bytes only
      Expr a = expr(depth - 1, true, true), b = expr(depth - 1, true);
      return {"(" + a.text + (rnd_.chance(50) ? " and " : " or ") + b.text + ")", 'b'};
    }
    if (op == 5) return {"(not " + expr(depth - 1, true, true).text + ")", 'b'};
    if (op == 6) {  // an assignment inside parentheses leaves its source's value
      Expr v = expr(depth - 1, want_byte);
      // Unless a byte is wanted, the destination may have the other width, so that a store inside
      // an expression also widens or narrows. The result counts as a word if either side is one.
      char dest = want_byte || rnd_.chance(60) ? v.kind : (v.kind == 'b' ? 'w' : 'b');
      return {"(" + destination(dest, depth) + " = " + v.text + ")", v.kind == 'w' || dest == 'w' ? 'w' : 'b'};
    }
    static const std::vector<std::string> kArith = {"+", "-", "*", "/", "mod"};
    // Nothing keeps the right side from being zero or the result from overflowing, so the model
    // must agree with the calculators on those cases too.
    Expr a = expr(depth - 1, want_byte, true), b = expr(depth - 1, want_byte);
    char kind = a.kind == 'w' || b.kind == 'w' ? 'w' : 'b';
    return {"(" + a.text + " " + rnd_.pick(kArith) + " " + b.text + ")", kind};
  }

  // ---- destinations and statements ----

  std::string destination(char kind, int depth) {
    // Index variables, pointer cells and loop counters are never offered here. Indexes therefore
    // stay in range and loops end, whatever the statements store; a new destination must keep to
    // this.
    switch (rnd_.below(5)) {
      case 0: return kind == 'b' ? rnd_.pick(std::vector<std::string>{"b0", "b1", "b2"})
                                 : rnd_.pick(std::vector<std::string>{"w0", "w1", "pw", "pb"});
      case 1: case 2: return element(kind, depth);
      default: return pointer(kind, false, depth);
    }
  }

  void line(const std::string& text) {
    out_ << std::string(2 * indent_, ' ') << text << "\n";
  }

  // Keeps lines well inside the compiler's 255 characters.
  Expr fitting_expr(int depth, bool want_byte) {
    // Tries again one level shallower, down to 1, until the text is short enough. The limit of 150
    // leaves room for the destination or the words around it.
    for (;; depth = std::max(1, depth - 1)) {
      Expr e = expr(depth, want_byte);
      if (e.text.size() < 150) return e;
    }
  }

  void assignment(int depth) {
    char kind = rnd_.chance(50) ? 'b' : 'w';
    std::string dest = destination(kind, 2);
    // The source is drawn without regard to the destination's width, so bytes are stored in words
    // and words in bytes.
    Expr src = rnd_.chance(25) ? leaf(kind == 'b' && rnd_.chance(70), false, 2) : fitting_expr(rnd_.range(1, depth), false);
    line(dest + " = " + src.text);
  }

  std::string string_operand(bool writable) {
    static const std::vector<std::string> kStrings = {"s0", "s1", "s2"};
    if (!writable && rnd_.chance(20)) return "c0";
    // Literals have at least 9 characters because sub may read up to start 4 plus count 4.
    if (!writable && rnd_.chance(15)) return "\"" + literal(rnd_.range(9, 11)) + "\"";
    std::string s = rnd_.pick(kStrings);
    if (rnd_.chance(15)) return "(0 + ADDR_" + s + ")";
    return s;
  }

  static std::string plain(const std::string& s) {  // the variable behind a string operand
    // For (0 + ADDR_s1) the last three characters are s1), of which the first two are the name.
    // Two-letter names come back unchanged.
    return s.size() > 2 ? s.substr(s.size() - 3, 2) : s;
  }

  int bound(const std::string& s) {
    if (s[0] == '"') return static_cast<int>(s.size()) - 2;
    return s == "c0" ? 15 : bound_[plain(s)];
  }

  // At the top level the statement surely runs, so the new length replaces the old. Inside a block
  // it may be skipped, so the larger one stands: a bound of 6 remains 6 after a nested copy of 2
  // characters.
  void set_bound(const std::string& s, int n, bool top) {
    int& b = bound_[plain(s)];
    b = top ? n : std::max(b, n);
  }

  void string_statement(bool top) {
    std::string d = string_operand(true);
    std::string s = string_operand(false);
    while (plain(s) == plain(d)) s = string_operand(false);
    // concatstr is drawn only at the top level: in a loop it would append once per round, and the
    // bound counts it once.
    switch (rnd_.below(top ? 4 : 3)) {
      case 0: {  // copy
        if (d[0] == '(') d = plain(d);  // a copy names its destination
        if (s[0] == '(') s = plain(s);
        if (rnd_.chance(40)) {
          std::string lit = literal(rnd_.range(0, 6));
          line(d + " = \"" + lit + "\"");
          set_bound(d, static_cast<int>(lit.size()), top);
        } else {
          line(d + " = " + s);
          set_bound(d, bound(s), top);
        }
        break;
      }
      case 1:
      case 2: {  // sub: start and count of every operand form, counts 0..4
        if (d[0] == '(' && s[0] == '(') s = plain(s);
        // start + count stays below 9: reads stay inside the source.
        std::vector<std::string> small_values = {
            small(5), "k0", "kw", "ix[" + small(8) + "]", "^pix", "(k1 + 1)", "(" + expr(1, true, true).text + " mod 5)"};
        if (f_.sub_operands_through_pushed_parts) {
          small_values.push_back("ix[(b0 mod 8)]");
          small_values.push_back("^(pix + " + small(8) + ")");
        }
        std::string start = d[0] == '(' ? small(5) : rnd_.pick(small_values);
        std::string count = rnd_.pick(small_values);
        line("sub " + d + " " + s + " " + start + " " + count);
        set_bound(d, 4, top);
        break;
      }
      default: {  // concatstr only where its result is known to fit
        // Nothing is written when the sum could pass 31: 15 + 15 is accepted, 20 + 15 is not.
        if (bound(d) + bound(s) > kStringLimit) return;
        line("concatstr " + d + " " + s);
        set_bound(d, bound(d) + bound(s), top);
      }
    }
  }

  // An index written without parentheses, for sta and sthl, whose
  // destination must not change A or HL before the store.
  std::string plain_index(int n, bool may_nest = true) {
    switch (rnd_.below(may_nest ? 5 : 4)) {
      case 0: return small(n);
      case 1: return rnd_.chance(50) ? "k0" : "k1";
      case 2: return "kw";
      case 3: return "^pix";
      default: return "ix[" + small(8) + "]";
    }
  }

  // lda / sta and ldhl / sthl on consecutive lines: the value waits in A or HL.
  void register_move() {
    if (rnd_.chance(50)) {
      // All candidates are built before one is picked, so each entry uses up its draws even when
      // it is not chosen.
      std::vector<std::string> src = {leaf(true, false, 1).text, fitting_expr(2, true).text,
                                      "wa[" + plain_index(wa_, false) + "]", "pw"};
      std::vector<std::string> dest = {"b0", "b2", "ba[" + plain_index(ba_) + "]",
                                       "bm{" + plain_index(bm1_) + "," + plain_index(bm2_) + "}",
                                       "^p0", "^pa[" + small(4) + "]", "^ADDR_b1", "wa[" + plain_index(wa_, false) + "]",
                                       "w0", "pw"};
      line("lda " + rnd_.pick(src));
      line("sta " + rnd_.pick(dest));
      return;
    }
    std::string src;
    // A source whose text begins with * is drawn again. Such a pointer can still occur further
    // inside the expression.
    do src = rnd_.chance(50) ? leaf(false, false, 1).text : fitting_expr(2, false).text;
    while (src[0] == '*');
    std::vector<std::string> dest = {"w0", "w1", "wa[" + plain_index(wa_, false) + "]",
                                     "wm{" + plain_index(4) + "," + plain_index(4) + "}", "pw", "pb"};
    line("ldhl " + src);
    line("sthl " + rnd_.pick(dest));
  }

  // Writes one to four statements one level deeper. mult already includes the rounds of the loop
  // around the block.
  void block(int depth, int mult) {
    ++indent_;
    int n = rnd_.range(1, 4);
    for (int i = 0; i < n; ++i) statement(depth + 1, mult);
    --indent_;
  }

  // Returns a counter no open loop uses, or an empty string after eight failed tries, in which
  // case the caller writes no loop. Comparing texts is enough because each entry names a different
  // cell: ^plb is lb[0] and *plw is lw[0].
  std::string free_counter(char kind) {
    static const std::vector<std::string> kBytes = {"i0", "i1", "i2", "lb[1]", "^plb"};
    static const std::vector<std::string> kWords = {"j0", "lw[1]", "pj", "*plw"};
    static const std::vector<std::string> kPlainBytes = {"i0", "i1", "i2", "lb[1]"};
    static const std::vector<std::string> kPlainWords = {"j0"};
    bool all = f_.loop_variables_beyond_variables;
    const auto& counters = kind == 'b' ? (all ? kBytes : kPlainBytes) : (all ? kWords : kPlainWords);
    for (int tries = 0; tries < 8; ++tries) {
      std::string c = rnd_.pick(counters);
      if (std::find(busy_.begin(), busy_.end(), c) == busy_.end()) return c;
    }
    return "";
  }

  // A limit between 0 and 4, in every operand form.
  std::string limit(char kind) {
    if (kind == 'w' && rnd_.chance(40))
      return rnd_.pick(std::vector<std::string>{"kw", "(kw + 1)", "(kw * 1)"});
    std::vector<std::string> forms = {small(5), "k0", "k1", "ix[" + small(8) + "]", "ix[k1]", "^pix",
                                      "(k0 + 1)", "(ix[2] + 0)"};
    if (f_.limits_through_pushed_parts) {
      forms.push_back("ix[(b1 mod 8)]");
      forms.push_back("^(pix + " + small(8) + ")");
    }
    return rnd_.pick(forms);
  }

  void for_loop(int depth, int mult) {
    char kind = rnd_.chance(60) ? 'b' : 'w';
    std::string c = free_counter(kind);
    if (c.empty()) return;
    std::string lim = limit(kind);
    bool up = rnd_.chance(70);
    std::string start = up ? (rnd_.chance(70) ? "0" : "(k0 - k0)") : "4";
    // The most rounds a normal loop can take: 0 to 4, or 4 downto 0.
    int rounds = 5;
    if (depth == 0 && rnd_.chance(8)) {  // a start past the limit
      start = up ? "5" : "0";
      lim = up ? "3" : "2";
      // A byte counter from 5 up to 3 passes 5..255 and then 0..3, which makes 251 + 4 = 255
      // rounds. Such a loop gets one assignment as its body in place of a block, to keep the run
      // short.
      rounds = kind == 'b' ? 255 : 1;  // a byte loop wraps round, a word loop runs once
    }
    line("for " + c + " = " + start + (up ? " to " : " downto ") + lim);
    // The counter stays reserved while the body is generated, so no inner loop can reset it.
    busy_.push_back(c);
    if (rounds > 5) {
      ++indent_;
      assignment(2);
      --indent_;
    } else {
      block(depth, mult * rounds);
    }
    busy_.pop_back();
    line("next");
  }

  void while_loop(int depth, int mult) {
    std::string c = free_counter('b');
    if (c.empty()) return;
    int n = rnd_.range(1, 4);
    if (rnd_.chance(30)) {  // a bare condition: the counter itself, counting down
      line(c + " = " + std::to_string(n));
      line("while " + c);
      busy_.push_back(c);
      block(depth, mult * n);
      busy_.pop_back();
      ++indent_;
      // The step comes after the block and does not go through statement(), so it is written even
      // when the program is full. Without it the loop would not end.
      if (f_.inc_dec && rnd_.chance(40)) line("dec " + c);
      else line(c + " = (" + c + " - 1)");
      --indent_;
      return line("endwhile");
    }
    line(c + " = 0");
    // n rounds, each way of saying it.
    const std::string ns = std::to_string(n), below = std::to_string(n - 1);
    // With the counter rising from 0 in steps of 1 the three forms agree: for n = 3, < 3, <= 2 and
    // != 3 all allow three rounds.
    std::string cond = rnd_.pick(std::vector<std::string>{"(" + c + " < " + ns + ")", "(" + c + " <= " + below + ")",
                                                          "(" + c + " != " + ns + ")"});
    // A further condition can only end the loop sooner, so n remains the upper limit.
    if (rnd_.chance(40)) cond = "(" + cond + " and " + fitting_expr(2, true).text + ")";
    line("while " + cond);
    busy_.push_back(c);
    block(depth, mult * n);
    busy_.pop_back();
    ++indent_;
    if (f_.inc_dec && rnd_.chance(40)) line("inc " + c);
    else line(c + " = (" + c + " + 1)");
    --indent_;
    line("endwhile");
  }

  // The TI-86 runs programs from $D748 up to the screen at $FC00: about 9 KB.
  bool full() { return out_.tellp() > 4500; }

  // Writes nothing once the program is full. The lines that close a block are written by its
  // opener, so blocks are still completed.
  void statement(int depth, int mult) {
    if (full()) return;
    // Loops open only at depth 0 and 1, so with five rounds each an inner body runs at most 25
    // times.
    bool nest = depth < 2 && mult < 25;
    // At depth 3 the weight is fixed at 0, which leaves plain assignments and ends the nesting.
    int w = depth >= 3 ? 0 : rnd_.below(100);
    if (w < 40) return assignment(rnd_.chance(30) ? 4 : 3);
    if (w < 45) return register_move();
    if (w < 55) return string_statement(depth == 0);
    if (w < 63) {
      if (!f_.inc_dec) return assignment(3);
      return line(std::string(rnd_.chance(50) ? "inc " : "dec ") + destination(rnd_.chance(50) ? 'b' : 'w', 1));
    }
    // Where loops are not allowed their share goes to if, which then takes every draw from 63 up.
    if (w < 75 || !nest) {
      line("if " + (rnd_.chance(15) ? leaf(true, false, 1).text : fitting_expr(rnd_.range(1, 4), true).text));
      block(depth, mult);
      if (rnd_.chance(35)) {
        line("else");
        block(depth, mult);
      }
      return line("endif");
    }
    if (w < 88) return for_loop(depth, mult);
    while_loop(depth, mult);
  }

  static int nesting(const std::string& text) {
    int depth = 0, most = 0;
    for (char c : text) {
      if (c == '(') most = std::max(most, ++depth);
      if (c == ')') --depth;
    }
    return most;
  }

  // Every program holds at least one expression nested four deep.
  void deep_line() {
    // Redraws until the text has four open brackets at once and at most 150 characters. The
    // destination follows the kind, and the line is written even when the program is full.
    Expr e = expr(5, false);
    while (nesting(e.text) < 4 || e.text.size() > 150) e = expr(5, false);
    line(std::string(e.kind == 'w' ? "w1" : "b2") + " = " + e.text);
  }

  Random rnd_;
  Features f_;
  std::ostringstream out_;
  int indent_ = 0;
  int ba_ = 4, wa_ = 4, bm1_ = 4, bm2_ = 4;
  bool big_ = false;  // bmatrix bg 260 2
  std::vector<Pointer> pointers_;
  std::map<std::string, int> bound_;
  std::map<std::string, int> offsets_;  // from the start of the variable area
  std::vector<std::string> busy_;
};

}  // namespace

// Each call starts a new Generator, so equal seeds and features give equal text.
Program generate_program(uint64_t seed, const Features& features) {
  return Generator(seed, features).program();
}

}  // namespace generative
