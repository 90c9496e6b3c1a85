;  Program Written in KIV85
#include ti-85.h
#define TI85-ZSHELL
MAX_X = 127
MAX_Y = 63
MAX_COL = 20
MAX_ROW = 7
  .org 0
  .db "bounce",0
  SET 0,(IY+03)
; CODE
; A point runs along a diagonal and back, leaving a trail of pixels.
; line 2 :byte x
var_x  =  GRAPH_MEM + 0
; line 3 :byte y
var_y  =  GRAPH_MEM + 1
; line 4 :cls
  ROM_CALL(CLEARLCD)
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
  CALL_(sys_PutPixel);
; line 8 :next
  LD A,(var_x)
  INC A
  LD (var_x),A
  DEC A
  LD D,A
  LD A,60
  CP D
  JUMP_NZ(forloop_0)
; line 9 :for x = 60 downto 0
  LD A,60
  LD (var_x),A
forloop_1:
; line 10 :  pt_xor x 30
  LD A,(var_x)
  LD B,A
  LD A,30
  LD C,A
  CALL_(sys_XorPixel);
; line 11 :next
  LD A,(var_x)
  DEC A
  LD (var_x),A
  INC A
  LD D,A
  LD A,0
  CP D
  JUMP_NZ(forloop_1)
  RET
; DATA
sys_PutPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        or     (HL)
        ld     (HL),a
  RET
sys_XorPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        xor    (HL)
        ld     (HL),a
  RET
  .end
