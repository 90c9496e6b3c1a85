#include "runtime/graphics.h"

#include <span>
#include <string>

#include "errors.h"
#include "runtime/circle_block.h"
#include "runtime/operand_effects.h"
#include "runtime/pixel_blocks.h"
#include "runtime/sprite_block.h"
#include "relocation.h"
#include "state.h"
#include "text.h"
#include "vars/loads.h"
#include "vars/lookups.h"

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

// B := x, C := y. Should y's load change BC, x waits in D meanwhile.
void load_position(State& st, std::string_view x, std::string_view y) {
  lda(st, x);
  if (!load_may_change_bc(y)) {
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

// The sprite data is normally a label. A label of up to three characters
// counts as a byte to ldhl, which would keep only its low byte.
void load_data_address(State& st, std::string_view data) {
  const std::string word = first_word(data);
  const bool pass_through = !word.empty() && !(word[0] >= 'a' && word[0] <= 'z') &&
                            word[0] != '^' && word[0] != '*';
  if (pass_through && kind_of(st, word) == 'b')
    emit(st, "  LD HL," + word);
  else
    ldhl(st, data);
}

// B := x, C := y, HL := data, with x and y in D and E while the data operand
// loads through sys_mulemw.
void load_position_then_data(State& st, std::string_view x, std::string_view y,
                             std::string_view data) {
  if (!load_may_change_bc(data)) {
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

}  // namespace

void point(State& st, PointMode mode, std::string_view rest, bool top) {
  if (!top) {
    report(st, kMustBeTop);
    return;
  }
  const PointForm& form = kPointForms[static_cast<std::size_t>(mode)];
  // Without pixel routines the system's point routine plots; D selects the
  // operation.
  const bool routines = st.profile.pixel_routines;
  if (routines) st.data.append_once(form.flag, form.block());
  load_position(st, rest, rest_after_first_word(rest));
  if (routines) {
    emit(st, st.profile.call(form.routine) + ";");
  } else {
    emit(st, form.select_line);
    emit(st, st.profile.syscall("sys_Ipoint"));
  }
}

void sprite(State& st, std::string_view w1, std::string_view w2, std::string_view rest, bool top) {
  if (!top) {
    report(st, kInvalidVariableType);
    return;
  }
  st.data.append_once(Flag::PutSprite, sprite_block());
  // The data operand is the sprite's offset in the program; the shell's
  // load address makes it the run-time address.
  load_position_then_data(st, w1, w2, rest);
  relocate_hl(st, KeepDe::No);
  emit(st, st.profile.call("sys_PUTSPRITE"));
}

void circle(State& st, std::string_view w1, std::string_view w2, std::string_view rest) {
  st.data.append_once(Flag::Circle, circle_block());
  st.data.append_once(Flag::PutPixel, put_pixel_block());
  lda(st, w1);
  emit(st, "  LD D,A");
  lda(st, w2);
  emit(st, "  LD E,A");
  lda(st, rest);
  emit(st, "  LD B,A");
  emit(st, st.profile.call("sys_Circle"));
}

}  // namespace kiv
