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
; line 1 :; Compiled with the first-letter rule turned round: capitals are statements.
; line 2 :BYTE k
var_k  =  PLOTSSCREEN + 0
; line 3 :CLS
  CALL sys_clrlcdfull
; line 4 :WAITKEY
  EI
sys_loop0:
  HALT
  CALL SYS_GETK
  OR A
  jr z,sys_loop0
; line 5 :DISP deci k
  LD A,(var_k)
  LD H,0
  LD L,A
  XOR A
  CALL SYS_DISPHL
; line 6 :DISP text 0 0 "Hi"
  LD A,0
  LD H,A
  LD A,0
  LD L,A
  LD (CURROW),HL
  LD HL,STR0
  CALL SYS_PUTS
; line 7 :PT_ON 1 2
  LD A,1
  LD B,A
  LD A,2
  LD C,A
  LD D,1
  CALL sys_Ipoint
  ld a,1
again:
  ret
; DATA
STR0:
  .db "Hi",0
  .end
