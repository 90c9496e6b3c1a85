#include "hand_written.h"

namespace e2e {

std::string header(Profile p) {
  switch (p) {
    case Profile::TI85:
      return ";  Program Written in KIV85\n#include ti-85.h\n#define TI85-ZSHELL\n"
             "MAX_X = 127\nMAX_Y = 63\nMAX_COL = 20\nMAX_ROW = 7\n  .org 0\n"
             "  .db \"prog\",0\n  SET 0,(IY+03)\n; CODE\n";
    case Profile::TI82Oshell:
      return ";  Program Written in KIV82\n#include TI-82Osh.h\n#define TI82-OSHELL\n"
             "MAX_X = 94\nMAX_Y = 63\nMAX_COL = 15\nMAX_ROW = 7\n  .org 0\n"
             "  .db \"prog\",0\n  SET 0,(IY+03)\n; CODE\n";
    case Profile::TI82Ash:
      return ";  Program Written in KIV82\n#include TI-82Ash.h\n#define TI82-ASH\n"
             "MAX_X = 94\nMAX_Y = 63\nMAX_COL = 15\nMAX_ROW = 7\n  .org 0\n"
             "  SET 0,(IY+03)\n; CODE\n";
    case Profile::TI83:
      return ";  Program Written in KIV83\n#include ti-83.h\n#define TI83-OS\n"
             "MAX_X = 94\nMAX_Y = 63\nMAX_COL = 15\nMAX_ROW = 7\n  .org $9327\n"
             "  SET GRAPHDRAW,(IY+GRAPHFLAGS)\n; CODE\n";
    case Profile::TI86:
      return ";  Program Written in KIV86\n#include ti-86.h\n#define TI86-OS\n"
             "MAX_X = 127\nMAX_Y = 63\nMAX_COL = 20\nMAX_ROW = 7\n  .org $D748\n"
             ";  SET GRAPHDRAW,(IY+GRAPHFLAGS)  ;*** TI gives no info on flags! ***\n"
             "; CODE\n";
  }
  return "";
}

std::string call(Profile p, const std::string& label) {
  return facts(p).relocated ? "  CALL_(" + label + ")\n" : "  CALL " + label + "\n";
}

std::string jump(Profile p, const std::string& label) {
  return facts(p).relocated ? "  JUMP_(" + label + ")\n" : "  JP " + label + "\n";
}

std::string os_call(Profile p, const std::string& shell_name, const std::string& os_name) {
  return facts(p).relocated ? "  ROM_CALL(" + shell_name + ")\n" : "  CALL " + os_name + "\n";
}

std::string relocate_hl(Profile p) {
  return facts(p).relocated ? "  PUSH DE\n  LD DE,(PROGRAM_ADDR)\n  ADD HL,DE\n  POP DE\n" : "";
}

}  // namespace e2e
