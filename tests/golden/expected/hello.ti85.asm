;  Program Written in KIV85
#include ti-85.h
#define TI85-ZSHELL
MAX_X = 127
MAX_Y = 63
MAX_COL = 20
MAX_ROW = 7
  .org 0
  .db "hello",0
  SET 0,(IY+03)
; CODE
; A first KIV program: counts to ten on the screen.
; line 2 :byte i
var_i  =  GRAPH_MEM + 0
; line 3 :cls
  ROM_CALL(CLEARLCD)
; line 4 :for i = 1 to 10
  LD A,1
  LD (var_i),A
forloop_0:
; line 5 :  disp deci i
  LD A,(var_i)
  LD H,0
  LD L,A
  ROM_CALL(D_HL_DECI)
; line 6 :next
  LD A,(var_i)
  INC A
  LD (var_i),A
  DEC A
  LD D,A
  LD A,10
  CP D
  JUMP_NZ(forloop_0)
  RET
; DATA
  .end
