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
; Sprite move: a two-pixel sprite drawn and erased along a row, by the
; system's point routine.
; line 3 :byte x
var_x  =  PLOTSSCREEN + 0
; line 4 :byte x2
var_x2  =  PLOTSSCREEN + 1
; line 5 :for x = 0 to 80
  LD A,0
  LD (var_x),A
forloop_0:
; line 6 :  x2 = (x + 1)
  LD A,(var_x)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD (var_x2),A
; line 7 :  pt_on x 20
  LD A,(var_x)
  LD B,A
  LD A,20
  LD C,A
  LD D,1
  CALL sys_Ipoint
; line 8 :  pt_on x2 20
  LD A,(var_x2)
  LD B,A
  LD A,20
  LD C,A
  LD D,1
  CALL sys_Ipoint
; line 9 :  pt_off x 20
  LD A,(var_x)
  LD B,A
  LD A,20
  LD C,A
  LD D,0
  CALL sys_Ipoint
; line 10 :  pt_off x2 20
  LD A,(var_x2)
  LD B,A
  LD A,20
  LD C,A
  LD D,0
  CALL sys_Ipoint
; line 11 :next
  LD A,(var_x)
  INC A
  LD (var_x),A
  DEC A
  LD D,A
  LD A,80
  CP D
  JP NZ,forloop_0
  RET
; DATA
  .end
