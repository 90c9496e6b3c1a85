;  Program Written in KIV82
#include TI-82Ash.h
#define TI82-ASH
MAX_X = 94
MAX_Y = 63
MAX_COL = 15
MAX_ROW = 7
  .org 0
  SET 0,(IY+03)
; CODE
; line 1 :; Compiled with the first-letter rule turned round: capitals are statements.
; line 2 :BYTE k
var_k  =  GRAPH_MEM + 0
; line 3 :CLS
  ROM_CALL(CLEARLCD)
; line 4 :WAITKEY
sys_loop0:
  HALT
  CALL GET_KEY
  OR A
  jr z,sys_loop0
; line 5 :DISP deci k
  LD A,(var_k)
  LD H,0
  LD L,A
  ROM_CALL(D_HL_DECI)
; line 6 :DISP text 0 0 "Hi"
  LD A,0
  LD H,A
  LD A,0
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,STR0
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZT_STR)
; line 7 :PT_ON 1 2
  LD A,1
  LD B,A
  LD A,2
  LD C,A
  CALL_(sys_PutPixel);
  ld a,1
again:
  ret
; DATA
STR0:
  .db "Hi",0
sys_PutPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        or     (HL)
        ld     (HL),a
  RET
  .end
