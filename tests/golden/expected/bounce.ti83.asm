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
; A point runs along a diagonal and back, leaving a trail of pixels.
; line 2 :byte x
var_x  =  PLOTSSCREEN + 0
; line 3 :byte y
var_y  =  PLOTSSCREEN + 1
; line 4 :cls
  CALL sys_clrlcdfull
; line 5 :for x = 0 to 60
  LD A,0
  LD (var_x),A
forloop_0:
; line 6 :  y = x
  LD A,(var_x)
  LD (var_y),A
; line 7 :  pt_on x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD D,1
  CALL sys_Ipoint
; line 8 :next
  LD A,(var_x)
  INC A
  LD (var_x),A
  DEC A
  LD D,A
  LD A,60
  CP D
  JP NZ,forloop_0
; line 9 :for x = 60 downto 0
  LD A,60
  LD (var_x),A
forloop_1:
; line 10 :  pt_xor x 30
  LD A,(var_x)
  LD B,A
  LD A,30
  LD C,A
  LD D,2
  CALL sys_Ipoint
; line 11 :next
  LD A,(var_x)
  DEC A
  LD (var_x),A
  INC A
  LD D,A
  LD A,0
  CP D
  JP NZ,forloop_1
  RET
; DATA
  .end
