#include "vars/operand.h"

#include "errors.h"
#include "state.h"
#include "text.h"
#include "vars/lookups.h"
#include "vars/string_constants.h"

namespace kiv {

namespace {

bool has_bracket(std::string_view w) { return find_any(w, "[{") != std::string_view::npos; }

OperandForm pass_through_form(std::string_view w) {
  if (w.empty()) return OperandForm::Label;
  if (w[0] == '\'') return OperandForm::Character;
  if ((w[0] >= '0' && w[0] <= '9') || w[0] == '$' || w[0] == '%') return OperandForm::Constant;
  if (w.size() == 1 && std::string_view("ABCDEHL").find(w[0]) != std::string_view::npos)
    return OperandForm::Register;
  return OperandForm::Label;
}

Registers register_bit(char r) {
  switch (r) {
    case 'A': return kRegA;
    case 'B': return kRegB;
    case 'C': return kRegC;
    case 'D': return kRegD;
    case 'E': return kRegE;
    case 'H': return kRegH;
    case 'L': return kRegL;
  }
  return 0;
}

struct ElementScan {
  int pops = 0;
  bool reachable = true;
};

// One pass over an element's text. An index part that is "byte" or "word"
// directly inside the outer brackets is taken off the stack by the element's
// load; one deeper inside would be popped past the registers the outer form
// saves, and so would ^word or *word as an index part.
ElementScan scan_element(std::string_view element) {
  ElementScan scan;
  int depth = 0;
  std::size_t part_start = 0;
  auto end_part = [&](std::size_t end) {
    std::string_view part = element.substr(part_start, end - part_start);
    const bool pointer = !part.empty() && (part[0] == '^' || part[0] == '*');
    if (pointer) part.remove_prefix(1);
    if (depth > 0 && is_stacked_word(part)) {
      if (depth == 1 && !pointer)
        ++scan.pops;
      else
        scan.reachable = false;
    }
  };
  for (std::size_t i = 0; i < element.size(); ++i) {
    const char c = element[i];
    if (c != '[' && c != '{' && c != ']' && c != '}' && c != ',') continue;
    end_part(i);
    part_start = i + 1;
    if (c == '[' || c == '{') {
      if (++depth > kMaxElementNesting) scan.reachable = false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return scan;
}

// A matrix anywhere in an element is indexed through sys_mulemw.
bool indexes_a_matrix(std::string_view w) { return w.find('{') != std::string_view::npos; }

// An element with one pair of brackets: kind_of would cut the same name
// that was just looked up, and take the kind from the same entry.
bool single_element(const Operand& op, std::string_view w) {
  if (!op.is_element()) return false;
  int opening = 0;
  for (char c : w) opening += c == '[' || c == '{';
  return opening == 1;
}


// The value of a number of up to five decimal digits, else -1.
int short_decimal(std::string_view w) {
  if (w.empty() || w.size() > 5 || w.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  int value = 0;
  for (char c : w) value = value * 10 + (c - '0');
  return value;
}

// The last comma outside any inner brackets, so m{1,n{0,1}} splits at "1,".
std::size_t top_level_last_comma(std::string_view text) {
  std::size_t found = std::string_view::npos;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[' || c == '{')
      ++depth;
    else if ((c == ']' || c == '}') && depth > 0)
      --depth;
    else if (c == ',' && depth == 0)
      found = i;
  }
  return found;
}

// The first dimension a matrix element is addressed by, as declared. One
// holding an element (reported when declared) would be loaded through this
// very offset, without end for a matrix that names itself: it counts as 0.
std::string first_dimension_text(const VarType& type) {
  std::string d1(type.is_matrix() ? std::string_view(type.first_dimension) : shape_word(type.shape));
  if (d1.find_first_of("{[") != std::string::npos) d1 = "0";
  return d1;
}

// Fills op.element from `element`, the element's text (the operand itself,
// or a pointer's address); `entry` and op.type are its name's. The parts of a refused
// operand are left unclassified: they may nest as deep as the source does.
void take_element_apart(const State& st, Operand& op, std::string_view element,
                        const VarEntry* entry) {
  Element& e = op.element;
  const std::size_t bracket = find_any(element, "[{");
  e.matrix = element[bracket] == '{';
  e.name = element.substr(0, bracket);
  e.name_kind = kind_of_name(e.name, entry);
  if (!op.reachable) return;
  // What lies between the bracket and the operand's last character.
  const std::string_view inside = element.size() >= bracket + 2
                                      ? element.substr(bracket + 1, element.size() - bracket - 2)
                                      : std::string_view();
  if (!e.matrix) {
    e.parts.push_back(classify(st, inside));
    return;
  }
  const std::size_t comma = top_level_last_comma(inside);
  if (comma == std::string_view::npos) {
    e.parts.push_back(classify(st, inside));
    e.parts.push_back(classify(st, "0"));
  } else {
    e.parts.push_back(classify(st, inside.substr(0, comma)));
    e.parts.push_back(classify(st, inside.substr(comma + 1)));
  }
  e.parts.push_back(classify(st, first_dimension_text(op.type)));
}

}  // namespace

Operand classify(const State& st, std::string_view text) {
  Operand op;
  op.text = first_word(text);
  const std::string& w = op.text;

  std::string_view own = w;  // the text naming the variable, if any
  if (is_stacked_word(w)) {
    op.form = OperandForm::Stacked;
    op.pops = 1;
    own = {};
  } else if (w.starts_with('^') || w.starts_with('*')) {
    op.form = w[0] == '^' ? OperandForm::BytePointer : OperandForm::WordPointer;
    const std::string_view address = std::string_view(w).substr(1);
    own = address;
    if (address.empty() || !is_small_letter(address[0])) {
      op.address = AddressForm::Fixed;
      own = {};
    } else if (address == "word") {
      op.address = AddressForm::Stacked;
      op.pops = 1;
      own = {};
    } else if (has_bracket(address)) {
      op.address = AddressForm::Element;
      const ElementScan scan = scan_element(address);
      op.pops = scan.pops;
      op.reachable = scan.reachable;
    } else {
      op.address = AddressForm::Variable;
      op.byte_address = address == "byte";
    }
  } else if (w.empty() || !is_small_letter(w[0])) {
    op.form = pass_through_form(w);
    if (op.form == OperandForm::Register) op.reads = register_bit(w[0]);
    if (op.form == OperandForm::Constant) op.decimal = short_decimal(w);
    own = {};
  } else if (has_bracket(w)) {
    op.form = w[find_any(w, "[{")] == '{' ? OperandForm::MatrixElement
                                          : OperandForm::ArrayElement;
    const ElementScan scan = scan_element(w);
    op.pops = scan.pops;
    op.reachable = scan.reachable;
  }
  // A plain variable takes its kind from the entry found here; kind_of would
  // only look the same name up again. Every other form asks kind_of.
  const bool plain_variable = op.form == OperandForm::Variable;
  const VarEntry* e = nullptr;
  std::string_view name;
  if (!own.empty()) {
    name = own.substr(0, find_any(own, "[{"));
    e = st.vars.find(name);
    if (e) op.type = e->type;
    if (op.form == OperandForm::Variable) {
      if (op.type.shape == VarType::Shape::Permanent) op.form = OperandForm::Permanent;
      if (op.type.shape == VarType::Shape::StringConstant) op.form = OperandForm::StringConstant;
    }
  }
  op.kind = plain_variable          ? (e ? e->kind : ValueKind::Byte)
            : single_element(op, w) ? kind_of_name(name, e)
                                    : kind_of(st, w);

  // The entry the whole word names; the same as the variable's for a plain
  // variable or an element with one pair of brackets.
  const std::size_t last_square = w.rfind('[');
  const std::string_view cut =
      last_square == std::string::npos ? std::string_view(w) : std::string_view(w).substr(0, last_square);
  const VarEntry* named = !own.empty() && cut == name ? e
                          : st.vars.may_hold(cut)      ? st.vars.find(cut)
                                                       : nullptr;
  if (named) op.named_shape = named->type.shape;
  op.square_bracket = last_square != std::string::npos;
  // A word with '[' names its entry only cut short: it is no constant's text.
  op.nonempty_constant = op.names_string_constant() && !op.square_bracket &&
                         is_nonempty_constant(st, *named);

  if (op.is_element())
    take_element_apart(st, op, w, e);
  else if (op.address == AddressForm::Element)
    take_element_apart(st, op, std::string_view(w).substr(1), e);

  // What the loads change, beside their own A or HL.
  const bool matrix = (op.is_element() || op.address == AddressForm::Element) &&
                      indexes_a_matrix(w);
  const Registers bc = matrix ? kRegBC : 0;
  const bool byte_load_uses_hl =
      op.form == OperandForm::Stacked || op.form == OperandForm::BytePointer;
  op.byte_load_changes = kRegA | (byte_load_uses_hl ? kRegHL : 0) | bc;
  const bool reads_through_call = op.form == OperandForm::WordPointer ||
                                  op.form == OperandForm::Permanent ||
                                  op.form == OperandForm::BytePointer;
  op.word_load_changes =
      kRegHL | bc | ((op.is_byte() || reads_through_call) ? kRegA : 0);
  return op;
}

bool word_store_keeps_hl(const Operand& d) {
  switch (d.form) {
    case OperandForm::Variable:
    case OperandForm::Constant:
    case OperandForm::Character:
    case OperandForm::Register:
    case OperandForm::Label:
      return true;
    case OperandForm::WordPointer:
    case OperandForm::BytePointer:
      return d.address == AddressForm::Fixed;
    default:
      return false;
  }
}

bool byte_store_keeps_a(const Operand& d) {
  return !(d.form == OperandForm::BytePointer && d.address == AddressForm::Variable);
}

bool refuse_unreachable(State& st, std::initializer_list<const Operand*> operands) {
  for (const Operand* op : operands) {
    if (op->reachable) continue;
    report(st, kInvalidVariableType);
    return true;
  }
  return false;
}

}  // namespace kiv
