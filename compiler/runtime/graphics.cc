#include "runtime/graphics.h"

#include <span>
#include <string>

#include "errors.h"
#include "runtime/circle_block.h"
#include "runtime/pixel_blocks.h"
#include "runtime/sprite_block.h"
#include "runtime/system_sprite_block.h"
#include "relocation.h"
#include "state.h"
#include "text.h"
#include "vars/loads.h"
#include "vars/lookups.h"
#include "vars/operand.h"

namespace kiv {

namespace {

struct PointForm {
  Flag flag;
  std::string_view routine;
  std::span<const std::string_view> (*block)();
  std::string_view select_line;  // D for sys_Ipoint
};

// In the order of PointMode.
constexpr PointForm kPointForms[] = {
    {Flag::PutPixel, "sys_PutPixel", put_pixel_block, "  LD D,1"},
    {Flag::DelPixel, "sys_DelPixel", del_pixel_block, "  LD D,0"},
    {Flag::XorPixel, "sys_XorPixel", xor_pixel_block, "  LD D,2"},
};

bool changes_bc(const Operand& operand) { return (operand.byte_load_changes & kRegBC) != 0; }

// B := x, C := y. Should y's load change BC, x waits in D meanwhile.
void load_position(State& st, const Operand& x, const Operand& y) {
  lda(st, x);
  if (!changes_bc(y)) {
    emit(st, "  LD B,A");
    lda(st, y);
    emit(st, "  LD C,A");
    return;
  }
  emit(st, "  LD D,A");
  lda(st, y);
  emit(st, "  LD C,A");
  emit(st, "  LD B,D");
}

// The registers the position's loads have changed when y is loaded.
Registers changed_before_y(const Operand& x, const Operand& y) {
  return x.byte_load_changes | (changes_bc(y) ? kRegD : kRegB);
}

// A register operand read after the statement changed it, or an operand no
// load can reach: error 3, and nothing is written.
bool position_refused(State& st, const Operand& ox, const Operand& oy) {
  if (refuse_unreachable(st, {&ox, &oy})) return true;
  if (!reads_changed_register(oy, changed_before_y(ox, oy))) return false;
  report(st, kInvalidVariableType);
  return true;
}

// The sprite data is normally a label. A label of up to three characters
// counts as a byte to ldhl, which would keep only its low byte.
void load_data_address(State& st, const Operand& op) {
  const bool pass_through = op.form == OperandForm::Constant || op.form == OperandForm::Label ||
                            op.form == OperandForm::Character;
  if (pass_through && op.is_byte())
    emit(st, {"  LD HL,", op.text});
  else
    ldhl(st, op);
}

// B := x, C := y, HL := data, with x and y in D and E while the data operand
// loads through sys_mulemw.
void load_position_then_data(State& st, const Operand& x, const Operand& y,
                             const Operand& data) {
  if (!changes_bc(data)) {
    load_position(st, x, y);
    load_data_address(st, data);
    return;
  }
  lda(st, x);
  emit(st, "  LD D,A");
  lda(st, y);
  emit(st, "  LD E,A");
  load_data_address(st, data);
  emit(st, "  LD B,D");
  emit(st, "  LD C,E");
}

// The data operand is an address: a register holds no address the sprite
// routine could read (LD HL,B is no instruction), and registers the
// coordinates' loads changed would not be read as written.
bool sprite_refused(State& st, const Operand& x, const Operand& y, const Operand& od) {
  if (refuse_unreachable(st, {&od})) return true;
  if (od.form != OperandForm::Register) return position_refused(st, x, y);
  report(st, kInvalidVariableType);
  return true;
}

}  // namespace

void point(State& st, PointMode mode, const Operand& x, const Operand& y, bool whole_line) {
  if (!whole_line) {
    report(st, kMustBeTop);
    return;
  }
  if (position_refused(st, x, y)) return;
  const PointForm& form = kPointForms[static_cast<std::size_t>(mode)];
  // Without pixel routines the system's point routine plots; D selects the
  // operation.
  const bool routines = st.profile.pixel_routines;
  if (routines) st.data.append_once(form.flag, form.block());
  load_position(st, x, y);
  if (routines) {
    emit(st, {st.profile.call(form.routine), ";"});
  } else {
    emit(st, form.select_line);
    emit(st, st.profile.syscall("sys_Ipoint"));
  }
}

void sprite(State& st, const Operand& x, const Operand& y, const Operand& data, bool whole_line) {
  if (!whole_line) {
    report(st, kInvalidVariableType);
    return;
  }
  if (sprite_refused(st, x, y, data)) return;
  st.data.append_once(Flag::PutSprite, st.profile.pixel_routines ? sprite_block()
                                                                 : system_sprite_block(st.profile.target));
  // The data operand is the sprite's offset in the program; the shell's
  // load address makes it the run-time address.
  load_position_then_data(st, x, y, data);
  relocate_hl(st, KeepDe::No);
  emit(st, st.profile.call("sys_PUTSPRITE"));
}

void circle(State& st, const Operand& x, const Operand& y, const Operand& r) {
  if (refuse_unreachable(st, {&x, &y, &r})) return;
  // x waits in D and y in E while the later operands load.
  if (reads_changed_register(y, x.byte_load_changes | kRegD) ||
      reads_changed_register(r, x.byte_load_changes | y.byte_load_changes | kRegDE)) {
    report(st, kInvalidVariableType);
    return;
  }
  st.data.append_once(Flag::Circle, circle_block(st.profile.target));
  if (st.profile.pixel_routines) st.data.append_once(Flag::PutPixel, put_pixel_block());
  lda(st, x);
  emit(st, "  LD D,A");
  lda(st, y);
  emit(st, "  LD E,A");
  lda(st, r);
  emit(st, "  LD B,A");
  emit(st, st.profile.call("sys_Circle"));
}

}  // namespace kiv
