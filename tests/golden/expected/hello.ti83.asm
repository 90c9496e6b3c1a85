;  Program Written in KIV83
#include ti-83.h
#define TI83-OS
MAX_X = 94
MAX_Y = 63
MAX_COL = 15
MAX_ROW = 7
  .org $9327
  SET GRAPHDRAW,(IY+GRAPHFLAGS)
; CODE
; A first KIV program: counts to ten on the screen.
; line 2 :byte i
var_i  =  PLOTSSCREEN + 0
; line 3 :cls
  CALL sys_clrlcdfull
; line 4 :for i = 1 to 10
  LD A,1
  LD (var_i),A
forloop_0:
; line 5 :  disp deci i
  LD A,(var_i)
  LD H,0
  LD L,A
  CALL SYS_DISPHL
; line 6 :next
  LD A,(var_i)
  INC A
  LD (var_i),A
  DEC A
  LD D,A
  LD A,10
  CP D
  JP NZ,forloop_0
  RET
; DATA
  .end
