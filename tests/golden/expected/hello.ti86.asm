;  Program Written in KIV86
#include ti-86.h
#define TI86-OS
MAX_X = 127
MAX_Y = 63
MAX_COL = 20
MAX_ROW = 7
  .org $D748
;  SET GRAPHDRAW,(IY+GRAPHFLAGS)  ;*** TI gives no info on flags! ***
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
  XOR A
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
