/*
 * Finds variables in the emulated memory and turns their bytes into text and back into
 * comparisons. locate() parses a form such as a[3] into a Place holding address, kind and byte
 * order; value_bytes() reads the memory there and value_text() formats it. Since a Place carries
 * what formatting needs, bytes saved earlier can still be shown after the memory has changed.
 * value_is() compares expected text through the same path.
 */
#include "debug_values.h"

#include <cctype>
#include <charconv>

namespace kiv::tool {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A number as KIV writes it: 12, $0C, 0Ch, 'A'.
std::optional<long> number(std::string_view s) {
  s = trim(s);
  if (s.size() == 3 && s[0] == '\'' && s[2] == '\'') return static_cast<unsigned char>(s[1]);
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && (s.back() == 'h' || s.back() == 'H')) {
    base = 16;
    s.remove_suffix(1);
  }
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  // The whole text must be used up: 12x, an empty text, a lone $ or a number too large for long
  // gives nothing. A leading minus is accepted, which value_is relies on.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Searches from the back, so the latest entry wins when a name occurs twice. String constants are
// passed over.
const VarEntry* find(const std::vector<VarEntry>& variables, std::string_view name) {
  for (auto it = variables.rbegin(); it != variables.rend(); ++it)
    if (it->name == name && !it->type.is(VarType::Shape::StringConstant)) return &*it;
  return nullptr;
}

struct Declared {
  const VarEntry* entry;
  uint16_t address;
};

// A variable needs both an entry in the table and a var_ label in the assembled program; lacking
// either gives the same error.
std::optional<Declared> declared(const emu::Machine& m, const std::vector<VarEntry>& variables,
                                 std::string_view name, std::string& error) {
  const VarEntry* e = find(variables, name);
  uint16_t at = 0;
  if (!e || !m.address_of("var_" + std::string(name), at)) {
    error = "the program has no variable " + std::string(name);
    return std::nullopt;
  }
  return Declared{e, at};
}

// An index: a number, or a byte or word variable's value.
std::optional<long> index_value(const emu::Machine& m, const std::vector<VarEntry>& variables,
                                std::string_view text, std::string& error) {
  text = trim(text);
  if (std::optional<long> n = number(text)) return n;
  std::optional<Declared> d = declared(m, variables, text, error);
  if (!d) return std::nullopt;
  if (d->entry->type.is(VarType::Shape::Byte)) return m.read(d->address);
  if (d->entry->type.is(VarType::Shape::Word)) return m.read_word(d->address);
  error = "the index " + std::string(text) + " is no number, byte or word";
  return std::nullopt;
}

int element_size(const VarEntry& e) { return e.kind == ValueKind::Word ? 2 : 1; }



std::string type_of(const VarEntry& e) {
  if (e.text) return "string " + std::to_string(e.size);
  if (e.type.is(VarType::Shape::ByteArray)) return "barray " + std::to_string(e.size);
  // The size is in bytes, so ten bytes make a warray 5.
  if (e.type.is(VarType::Shape::WordArray)) return "warray " + std::to_string(e.size / 2);
  std::string name(shape_word(e.type.shape));
  if (e.type.is_matrix()) {
    // The first dimension is kept as text. If it does not parse, d1 is 0 and the second dimension
    // is shown as 0 instead of dividing by it.
    const long d1 = number(e.type.first_dimension).value_or(0);
    const long elements = e.size / element_size(e);
    return name + " " + e.type.first_dimension + " " + std::to_string(d1 > 0 ? elements / d1 : 0);
  }
  return name;
}

}  // namespace

std::optional<Place> locate(const emu::Machine& m, const std::vector<VarEntry>& variables,
                            std::string_view form, std::string& error) {
  form = trim(form);
  const size_t open = form.find_first_of("[{");
  // Without a bracket open is npos, and substr then takes the whole form as the name.
  std::optional<Declared> d = declared(m, variables, form.substr(0, open), error);
  if (!d) return std::nullopt;
  const VarEntry& e = *d->entry;
  Place p;
  p.address = d->address;
  p.type = type_of(e);
  const bool matrix = e.type.is_matrix();
  const bool array = e.type.is(VarType::Shape::ByteArray) || e.type.is(VarType::Shape::WordArray) || matrix;
  if (open == std::string_view::npos) {
    if (e.text) {
      p.kind = Place::Kind::Text;
      p.count = e.size;
    } else if (array) {
      p.kind = e.kind == ValueKind::Word ? Place::Kind::Words : Place::Kind::Bytes;
      p.count = e.size / element_size(e);
      // Has an effect on words alone. Plain word variables keep the default, low byte first.
      p.high_first = true;
    } else {
      p.kind = e.kind == ValueKind::Word ? Place::Kind::Word : Place::Kind::Byte;
    }
    return p;
  }
  const char close = form[open] == '[' ? ']' : '}';
  // Brackets must fit the type: square for arrays, curly for matrices. The test on the last
  // character also ensures that both brackets are there, so the length computed below cannot go
  // under zero.
  if (form.back() != close || !array || (form[open] == '{') != matrix) {
    error = std::string(form) + ": " + e.name + " is a " + p.type +
            (matrix ? ", its elements are written " + e.name + "{r,c}"
             : array ? ", its elements are written " + e.name + "[i]" : ", not an array");
    return std::nullopt;
  }
  const std::string_view inside = form.substr(open + 1, form.size() - open - 2);
  long element = 0;
  if (const size_t comma = inside.find(','); comma != std::string_view::npos) {
    // m{r,c} is element r + c * d1: the first index varies fastest.
    std::optional<long> r = index_value(m, variables, inside.substr(0, comma), error);
    std::optional<long> c = index_value(m, variables, inside.substr(comma + 1), error);
    std::optional<long> d1 = number(e.type.first_dimension);
    if (!r || !c) return std::nullopt;
    // With a first dimension of 2, m{1,1} is element 1 + 1 * 2 = 3.
    element = *r + *c * (d1 ? *d1 : 0);
  } else {
    std::optional<long> i = index_value(m, variables, inside, error);
    if (!i) return std::nullopt;
    element = *i;
  }
  const long count = e.size / element_size(e);
  // Checks the combined element number, not the single indexes: in a 2 by 2 matrix m{2,0} is
  // element 2 and passes.
  if (element < 0 || element >= count) {
    error = std::string(form) + " is outside " + e.name + " (" + std::to_string(count) +
            " elements)";
    return std::nullopt;
  }
  p.kind = e.kind == ValueKind::Word ? Place::Kind::Word : Place::Kind::Byte;
  p.type = e.kind == ValueKind::Word ? "word" : "byte";
  p.high_first = true;
  // The element number is scaled by its size: a[3] of a word array lies 6 bytes past the start.
  p.address = static_cast<uint16_t>(p.address + element * element_size(e));
  return p;
}

// The number of bytes follows from the kind: a Words place with count 5 reads 10. Addresses wrap
// at 16 bits.
std::vector<uint8_t> value_bytes(const emu::Machine& m, const Place& p) {
  int size = 1;
  if (p.kind == Place::Kind::Word) size = 2;
  if (p.kind == Place::Kind::Text || p.kind == Place::Kind::Bytes) size = p.count;
  if (p.kind == Place::Kind::Words) size = 2 * p.count;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < size; ++i) bytes.push_back(m.read(static_cast<uint16_t>(p.address + i)));
  return bytes;
}

// Needs bytes of the length value_bytes gives for the same place, as they are indexed without a
// check.
std::string value_text(const Place& p, const std::vector<uint8_t>& bytes) {
  auto word = [&](size_t i) {
    // Bytes 3 and 232 are 3 * 256 + 232 = 1000 high byte first, and 232 * 256 + 3 = 59395 the
    // other way round.
    return p.high_first ? bytes[i] << 8 | bytes[i + 1] : bytes[i] | bytes[i + 1] << 8;
  };
  switch (p.kind) {
    case Place::Kind::Byte:
      return std::to_string(bytes[0]);
    case Place::Kind::Word:
      return std::to_string(word(0));
    case Place::Kind::Text: {
      std::string s = "\"";
      for (uint8_t c : bytes) {
        if (c == 0) break;
        // Quotes and backslashes are escaped like unprintable bytes, so a quote inside the text
        // cannot look like its end; byte 10 becomes \x0A.
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
          s += static_cast<char>(c);
        } else {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          s += hex;
        }
      }
      return s + "\"";
    }
    case Place::Kind::Bytes:
    case Place::Kind::Words: {
      const bool words = p.kind == Place::Kind::Words;
      std::string s = "{";
      for (int i = 0; i < p.count; ++i)
        s += (i ? ", " : "") + std::to_string(words ? word(2 * i) : bytes[i]);
      return s + "}";
    }
  }
  return "";
}

std::string value_text(const emu::Machine& m, const Place& p) {
  return value_text(p, value_bytes(m, p));
}

bool value_is(const emu::Machine& m, const Place& p, std::string_view expected) {
  expected = trim(expected);
  if (p.kind == Place::Kind::Byte || p.kind == Place::Kind::Word) {
    const std::optional<long> n = number(expected);
    const long mask = p.kind == Place::Kind::Byte ? 0xFF : 0xFFFF;
    const long actual = std::stol(value_text(m, p));
    // Negative numbers match their two's complement: -56 & 255 is 200, so a byte of 200 equals
    // both 200 and -56. The bounds, -128 to 255 for a byte, stop 300 from passing as 44.
    return n && (*n & mask) == actual && *n >= -(mask + 1) / 2 && *n <= mask;
  }
  if (p.kind == Place::Kind::Bytes || p.kind == Place::Kind::Words) {
    // Blanks in the list do not count.
    std::string want, have;
    for (char c : expected)
      if (c != ' ') want += c;
    for (char c : value_text(m, p))
      if (c != ' ') have += c;
    // Lists are compared as text, so their numbers must be written in decimal as value_text prints
    // them; {1,2} matches {1, 2}.
    return want == have;
  }
  // Text has to come with its quotes and with the same escapes value_text writes.
  return expected == value_text(m, p);
}

}  // namespace kiv::tool
