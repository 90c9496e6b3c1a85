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
; Builds a greeting in a string variable and shows it with its length.
; line 2 :string name 20
var_name  =  PLOTSSCREEN + 0
; line 3 :string msg 40
var_msg  =  PLOTSSCREEN + 20
; line 4 :word n
var_n  =  PLOTSSCREEN + 60
; line 5 :name = "KIV"
  LD HL,var_name
  LD D,H
  LD E,L
  LD HL,STR0
sys_loop0:
  LDI
  LD A,(HL)
  CP 0
  JR NZ,sys_loop0
  LD (DE),A
; line 6 :msg = "Hello, "
  LD HL,var_msg
  LD D,H
  LD E,L
  LD HL,STR1
sys_loop1:
  LDI
  LD A,(HL)
  CP 0
  JR NZ,sys_loop1
  LD (DE),A
; line 7 :concatstr msg name
  LD HL,var_msg
  LD BC,$FFFF
  LD A,0
  CPIR
  DEC HL
  LD D,H
  LD E,L
  LD HL,var_name
sys_loop2:
  LD A,(HL)
  LDI
  CP 0
  JR NZ,sys_loop2
; line 8 :n = (length msg)
  LD HL,var_msg
  LD BC,$FFFF
  LD A,0
  CPIR
  PUSH HL
  LD HL,var_msg
  LD D,H
  LD E,L
  POP HL
  OR A
  SBC HL,DE
  DEC HL
  LD (var_n),HL
; line 9 :disp text 0 0 msg
  LD A,0
  LD H,A
  LD A,0
  LD L,A
  LD (CURROW),HL
  LD HL,var_msg
  CALL SYS_PUTS
; line 10 :locate_t 0 1
  LD A,0
  LD H,A
  LD A,1
  LD L,A
  LD (CURROW),HL
; line 11 :disp deci n
  LD HL,(var_n)
  XOR A
  CALL SYS_DISPHL
  RET
; DATA
STR0:
  .db "KIV",0
STR1:
  .db "Hello, ",0
  .end
