/*
 * Translates TASM-style source line by line into text for GNU as, remembering which given line
 * each output line came from. Bridger::text reads the lines: directives update the macros, the
 * conditions or the include nesting, and other lines pass through statement_line when the current
 * condition lets them. There a line loses its comment, has its macros expanded, is split at
 * backslashes, and has literals and then numbers rewritten before it is emitted. Included files go
 * through the same text() recursively and share all state. Errors are collected and reading goes
 * on, so one call can report several.
 */
#include "bridge.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace kiv::as {
namespace {

// The dot counts as a start so that directives such as .org are read as whole words.
bool is_ident_start(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
bool is_ident_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '?' ||
         c == '@';
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A character literal 'c' starts at i unless the quote closes a register name
// such as AF'.
bool char_literal_at(std::string_view s, size_t i) {
  // Any one character may stand between the quotes, so ';' and '\' count as literals. In AF' the
  // quote follows a name character and is passed over.
  return s[i] == '\'' && (i == 0 || !is_ident_char(s[i - 1])) && i + 2 < s.size() &&
         s[i + 2] == '\'';
}

// Length of the literal starting at i (0 when none starts there).
size_t literal_length(std::string_view s, size_t i) {
  if (char_literal_at(s, i)) return 3;
  if (s[i] == '"') {
    size_t close = s.find('"', i + 1);
    // An unclosed string reaches to the end of the text, so a semicolon or backslash in it is not
    // acted on.
    return close == std::string_view::npos ? s.size() - i : close - i + 1;
  }
  return 0;
}

std::string ident_at(std::string_view s, size_t i) {
  size_t j = i;
  while (j < s.size() && is_ident_char(s[j])) ++j;
  return std::string(s.substr(i, j - i));
}

// Splits "a, (b,c), d" at the commas outside parentheses and literals.
std::vector<std::string> split_args(std::string_view s) {
  std::vector<std::string> args;
  std::string current;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A literal is copied whole, so a comma or parenthesis inside it neither splits nor changes
    // the depth.
    if (size_t n = literal_length(s, i)) {
      current += s.substr(i, n);
      i += n - 1;
      continue;
    }
    char c = s[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      args.push_back(trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // The last piece is added even when empty, so empty input gives one empty argument; define()
  // filters that out for "NAME()".
  args.push_back(trim(current));
  return args;
}

// Replaces whole words only, in a single pass over the body: inserted argument text is not
// searched again for parameter names. A parameter without a matching argument keeps its name. For
// the body "CALL name" and the argument FIND_PIXEL the result is "CALL FIND_PIXEL".
std::string substitute(const Macro& m, const std::vector<std::string>& args) {
  std::string out;
  const std::string& body = m.body;
  for (size_t i = 0; i < body.size();) {
    if (is_ident_start(body[i]) && (i == 0 || !is_ident_char(body[i - 1]))) {
      std::string word = ident_at(body, i);
      std::string replacement = word;
      for (size_t p = 0; p < m.params.size() && p < args.size(); ++p)
        if (m.params[p] == word) replacement = args[p];
      out += replacement;
      i += word.size();
    } else {
      out += body[i++];
    }
  }
  return out;
}

std::optional<unsigned long long> parse_digits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  unsigned long long value = 0;
  for (char c : digits) {
    int d = std::isdigit(static_cast<unsigned char>(c))
                ? c - '0'
                : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    // One digit outside the base rejects the whole token, which is how tasm_number tells 12 from
    // 12D.
    if (d < 0 || d >= base) return std::nullopt;
    value = value * base + d;
    // Checked after each digit, so the 64-bit value cannot overflow however long the token is.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return value;
}

// The value of a TASM number token that starts with a digit, or nothing
// when the token is not a number TASM would read.
std::optional<unsigned long long> tasm_number(std::string_view tok) {
  // Plain decimal is tried first, so 0012 is 12 and not octal. Otherwise the last letter picks the
  // base: 0FFh gives 255, 0101b gives 5 and 0D gives 0. 0x1F ends in no known suffix and yields
  // nothing, so the caller leaves it as it is. The token must not be empty.
  if (auto v = parse_digits(tok, 10)) return v;
  char suffix = static_cast<char>(std::tolower(static_cast<unsigned char>(tok.back())));
  std::string_view body = tok.substr(0, tok.size() - 1);
  switch (suffix) {
    case 'h': return parse_digits(body, 16);
    case 'd': return parse_digits(body, 10);
    case 'b': return parse_digits(body, 2);
    case 'o':
    case 'q': return parse_digits(body, 8);
    default: return std::nullopt;
  }
}

std::string hex(unsigned long long v) {
  std::ostringstream os;
  os << "0x" << std::hex << std::uppercase << v;
  return os.str();
}

// Include files nest at most this deep (a file including itself stops here).
constexpr int kMaxIncludeDepth = 8;

// State of one translation, shared by the given text and the files it includes. Use an object for
// one text only, since macros, conditions and the origin are not reset.
struct Bridger {
  std::vector<std::filesystem::path> search_path;
  std::vector<std::filesystem::path> dirs;  // of the files being read, innermost last
  MacroTable macros;
  BridgeResult result;
  bool origin_seen = false;
  // Counts lines of the given text only; while an included file is read it stays on the #include
  // line.
  int line_no = 0;

  void error(const std::string& what, const std::string& missing = "") {
    result.errors.push_back({line_no, what, missing});
  }
  // The sole place that adds output, which keeps source_lines in step with the lines of text. The
  // string must hold no newline itself.
  void emit(const std::string& s) {
    result.text += s + "\n";
    result.source_lines.push_back(line_no);
  }

  void text(std::string_view tasm, int depth) {
    std::istringstream in{std::string(tasm)};
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (depth == 0) ++line_no;
      std::string t = trim(line);
      // Directives are looked at even inside a dropped branch, since a nested #ifdef there must
      // still pair with its own #endif.
      if (!t.empty() && t[0] == '#')
        directive(t, depth);
      else if (taking())
        statement_line(line);
    }
    // Checked only once the given text ends, because the condition stack is shared and a branch
    // may stay open past the end of an included file. The error carries the last line number.
    if (depth == 0 && !conditions.empty()) error("#ifdef or #ifndef without its #endif");
  }

  void directive(const std::string& t, int depth) {
    size_t sp = t.find_first_of(" \t");
    std::string word = lower(t.substr(0, sp));
    std::string rest = sp == std::string::npos ? "" : trim(t.substr(sp));
    if (word == "#ifdef" || word == "#ifndef") {
      const std::string name = rest.substr(0, rest.find_first_of(" \t"));
      // The set's count is 0 or 1: #ifdef holds on 1, #ifndef on 0.
      const bool holds = defined.count(name) == (word == "#ifdef" ? 1u : 0u);
      conditions.push_back({holds, taking() && holds});
      return;
    }
    if (word == "#else" || word == "#endif") {
      if (conditions.empty()) return error(word + " without #ifdef or #ifndef");
      if (word == "#endif") return conditions.pop_back();
      // The #ifdef entry is popped before taking() is asked, so that the answer comes from the
      // enclosing branch. Inside a dropped branch the #else may hold and is still not taken.
      const bool holds = !conditions.back().holds;
      conditions.pop_back();
      conditions.push_back({holds, taking() && holds});
      return;
    }
    // In a dropped branch includes and defines have no effect, so a missing file there is no
    // error.
    if (!taking()) return;
    if (word == "#include") return include(rest, depth);
    if (word == "#define") return define(rest);
    error("unsupported directive: " + t);
  }

  // Lines between #ifdef NAME (or #ifndef NAME) and #else or #endif count
  // only when NAME is (or is not) defined by an earlier #define.
  struct Condition {
    bool holds;   // this branch's test
    bool taking;  // and every enclosing one
  };
  std::vector<Condition> conditions;
  std::set<std::string> defined;
  // The innermost entry is enough, because each one already includes the state of those around it.
  bool taking() const { return conditions.empty() || conditions.back().taking; }

  void include(std::string name, int depth) {
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '<'))
      name = name.substr(1, name.size() - 2);
    // The given text has depth 0, so files at depths 1 to 8 are read and an #include inside depth
    // 8 is refused.
    if (depth >= kMaxIncludeDepth) return error("include files nest too deep at " + name);
    std::vector<std::filesystem::path> candidates;
    // Empty for the given text itself, which therefore uses only the search path. Within an
    // included file its own directory comes first.
    if (!dirs.empty()) candidates.push_back(dirs.back());
    candidates.insert(candidates.end(), search_path.begin(), search_path.end());
    for (const std::filesystem::path& dir : candidates) {
      std::ifstream f(dir / name);
      if (!f) continue;
      std::stringstream content;
      content << f.rdbuf();
      // Leaves one comment line for the file, mapped to the #include line even when the file adds
      // nothing else.
      emit("; " + name);
      // Taken from the opened path, so for sub/b.h nested names are looked up in sub. The push and
      // pop must enclose the recursive call.
      dirs.push_back((dir / name).parent_path());
      text(content.str(), depth + 1);
      dirs.pop_back();
      return;
    }
    error("cannot find include file " + name, name);
  }

  // "#define NAME(a,b) body", "#define NAME body" or a bare "#define NAME"
  // (a flag such as TI85-ZSHELL, which only #ifdef reads).
  void define(const std::string& rest) {
    // Recorded before the name is examined as a macro, so that flags and macros without a body
    // also satisfy #ifdef.
    defined.insert(rest.substr(0, rest.find_first_of(" \t(")));
    size_t i = 0;
    while (i < rest.size() && is_ident_char(rest[i])) ++i;
    std::string name = rest.substr(0, i);
    // In TI85-ZSHELL the name scan stops at the hyphen. Without this return a macro TI85 with the
    // body "-ZSHELL" would arise.
    if (name.empty() || (i < rest.size() && rest[i] == '-')) return;
    Macro m;
    if (i < rest.size() && rest[i] == '(') {
      size_t close = rest.find(')', i);
      if (close == std::string::npos) return error("bad macro: " + rest);
      for (const std::string& p : split_args(rest.substr(i + 1, close - i - 1)))
        if (!p.empty()) m.params.push_back(p);
      m.body = trim(rest.substr(close + 1));
      // The parenthesis is part of the key, so a function-like and a plain macro of the same name
      // can exist side by side, and expand() can tell which one is meant.
      macros[name + "("] = m;
    } else if (std::string body = trim(rest.substr(i)); !body.empty()) {
      m.body = body;
      macros[name] = m;
    }
  }

  void statement_line(const std::string& line) {
    std::string code = strip_comment(line);
    if (trim(code).empty()) return;
    std::vector<std::string> pieces = split_statements(expand_macros(code, macros));
    for (size_t k = 0; k < pieces.size(); ++k) {
      // The first piece keeps its column, where a label may start. Later pieces are indented,
      // since in colonless mode a word in the first column would be read as a label.
      std::string piece = k == 0 ? pieces[k] : "  " + trim(pieces[k]);
      if (trim(piece).empty()) continue;
      statement(rewrite_numbers(rewrite_literals(piece)));
    }
  }

  void statement(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::string t = trim(s);
    std::string first = lower(t.substr(0, t.find_first_of(" \t")));
    if (first == ".org") origin(trim(t.substr(4)));
    // equate_name may rewrite s, so the line must be emitted after this call.
    if (auto name = equate_name(s)) {
      emit(s);
      emit("  .global " + *name);
      return;
    }
    emit(s);
  }

  void origin(const std::string& value) {
    // Later .org lines are still emitted but leave the recorded origin alone.
    if (origin_seen) return;
    origin_seen = true;
    // Numbers are already rewritten here, so $9327 arrives as 0x9327. A label or an expression is
    // reported as an error.
    if (auto v = parse_digits(value, 10))
      result.origin = static_cast<long>(*v);
    else if (value.rfind("0x", 0) == 0 && parse_digits(value.substr(2), 16))
      result.origin = static_cast<long>(*parse_digits(value.substr(2), 16));
    else
      error("origin is not a number: " + value);
  }

  // "NAME = value" (TASM's "NAME .equ value" is rewritten in place). The
  // name is made global so that the symbol listing shows its value.
  static std::optional<std::string> equate_name(std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size() || !is_ident_start(s[i]) || s[i] == '.') return std::nullopt;
    std::string name = ident_at(s, i);
    size_t j = i + name.size();
    while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    // A double equals sign is a comparison and does not make an equate.
    if (j < s.size() && s[j] == '=' && (j + 1 >= s.size() || s[j + 1] != '='))
      return name;
    std::string word = lower(ident_at(s, j));
    if (word == ".equ" || word == "equ") {
      // Changes the caller's string: "PUTC .equ 0x4024" becomes "PUTC = 0x4024", with any
      // indentation kept.
      s = s.substr(0, i) + name + " = " + trim(s.substr(j + word.size()));
      return name;
    }
    return std::nullopt;
  }
};

}  // namespace

std::string strip_comment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (size_t n = literal_length(line, i)) {
      i += n - 1;
      continue;
    }
    if (line[i] == ';') return std::string(line.substr(0, i));
  }
  return std::string(line);
}

namespace {

std::string expand(std::string_view code, const MacroTable& macros, int depth) {
  std::string out;
  // Set by any replacement; the whole line then goes through another pass, which also expands
  // macros named in arguments.
  bool expanded = false;
  for (size_t i = 0; i < code.size();) {
    if (size_t n = literal_length(code, i)) {
      out += code.substr(i, n);
      i += n;
      continue;
    }
    // A word starts only where no name character comes before it, so the letters in 0FFh are not
    // looked up as a macro.
    if (!is_ident_start(code[i]) || (i > 0 && is_ident_char(code[i - 1]))) {
      out += code[i++];
      continue;
    }
    std::string word = ident_at(code, i);
    size_t after = i + word.size();
    size_t open = after;
    while (open < code.size() && code[open] == ' ') ++open;
    auto fn = macros.find(word + "(");
    // Spaces may stand between the name and its parenthesis. If no closing parenthesis matches,
    // the word is tried as a plain macro and otherwise copied.
    if (fn != macros.end() && open < code.size() && code[open] == '(') {
      int depth = 0;
      size_t close = open;
      for (; close < code.size(); ++close) {
        // Counts nesting so that an argument such as (IY+1) does not end the call at its own
        // parenthesis.
        if (code[close] == '(') ++depth;
        if (code[close] == ')' && --depth == 0) break;
      }
      if (close < code.size()) {
        out += substitute(fn->second,
                          split_args(code.substr(open + 1, close - open - 1)));
        i = close + 1;
        expanded = true;
        continue;
      }
    }
    if (auto obj = macros.find(word); obj != macros.end()) {
      out += obj->second.body;
      expanded = true;
    } else {
      out += word;
    }
    i = after;
  }
  // A macro body may itself name macros; a bound stops self-reference.
  return expanded && depth < 8 ? expand(out, macros, depth + 1) : out;
}

}  // namespace

std::string expand_macros(std::string_view code, const MacroTable& macros) {
  return expand(code, macros, 0);
}

std::vector<std::string> split_statements(std::string_view code) {
  // Starts with one piece, so the result is never empty, and a trailing backslash adds an empty
  // piece that statement_line skips.
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < code.size(); ++i) {
    if (size_t n = literal_length(code, i)) {
      pieces.back() += code.substr(i, n);
      i += n - 1;
    } else if (code[i] == '\\') {
      pieces.emplace_back();
    } else {
      pieces.back() += code[i];
    }
  }
  return pieces;
}

std::string rewrite_literals(std::string_view code) {
  // Marks the place of an empty string until the whole line is built, because the comma to drop
  // may come after it.
  const char kEmpty = '\x01';
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    size_t n = literal_length(code, i);
    if (n == 0) {
      out += code[i];
      continue;
    }
    if (n == 3 && code[i] == '\'') {
      out += std::to_string(static_cast<unsigned char>(code[i + 1]));
    } else {
      std::string_view body = code.substr(i + 1, n >= 2 ? n - 2 : 0);
      std::string bytes;
      for (char c : body) {
        if (!bytes.empty()) bytes += ',';
        bytes += std::to_string(static_cast<unsigned char>(c));
      }
      out += bytes.empty() ? std::string(1, kEmpty) : bytes;
    }
    i += n - 1;
  }
  // An empty string adds no byte: drop it with one of its commas.
  for (size_t p; (p = out.find(kEmpty)) != std::string::npos;) {
    // A following comma is removed first, else a preceding one: both "",0 and 0,"" leave a single
    // 0. Without either comma only the mark goes. Each round removes one mark, so the loop ends.
    size_t b = p, e = p + 1;
    size_t after = out.find_first_not_of(" \t", e);
    if (after != std::string::npos && out[after] == ',') {
      e = after + 1;
    } else {
      size_t before = out.find_last_not_of(" \t", p == 0 ? 0 : p - 1);
      if (p > 0 && before != std::string::npos && out[before] == ',') b = before;
    }
    out.erase(b, e - b);
  }
  return out;
}

std::string rewrite_numbers(std::string_view code) {
  std::string out;
  for (size_t i = 0; i < code.size();) {
    // A digit after a name character or a dollar sign belongs to a longer token, so STR0 keeps its
    // 0.
    bool boundary = i == 0 || !(is_ident_char(code[i - 1]) || code[i - 1] == '$');
    // A dollar sign without a hex digit after it is copied unchanged.
    if (boundary && code[i] == '$' && i + 1 < code.size() &&
        std::isxdigit(static_cast<unsigned char>(code[i + 1]))) {
      size_t j = i + 1;
      while (j < code.size() && std::isxdigit(static_cast<unsigned char>(code[j]))) ++j;
      auto v = parse_digits(code.substr(i + 1, j - i - 1), 16);
      // A value beyond 32 bits cannot be parsed and keeps its original text.
      out += v ? hex(*v) : std::string(code.substr(i, j - i));
      i = j;
    } else if (boundary && std::isdigit(static_cast<unsigned char>(code[i]))) {
      size_t j = i;
      while (j < code.size() && (std::isalnum(static_cast<unsigned char>(code[j])) ||
                                 code[j] == '_'))
        ++j;
      std::string_view tok = code.substr(i, j - i);
      auto v = tasm_number(tok);
      // Numbers written with h stay hexadecimal and the rest become decimal: 0FFh gives 0xFF,
      // 0101b gives 5.
      bool is_hex = !tok.empty() && std::tolower(static_cast<unsigned char>(tok.back())) == 'h';
      out += v ? (is_hex ? hex(*v) : std::to_string(*v)) : std::string(tok);
      i = j;
    } else if (boundary && is_ident_start(code[i])) {
      std::string word = ident_at(code, i);
      out += word;
      i += word.size();
    } else {
      out += code[i++];
    }
  }
  return out;
}

// Every call starts with a fresh Bridger, so no macro or defined name carries over from one text
// to the next.
BridgeResult bridge(std::string_view tasm,
                    const std::vector<std::filesystem::path>& search_path) {
  Bridger b;
  b.search_path = search_path;
  b.text(tasm, 0);
  return b.result;
}

}  // namespace kiv::as
