;  Program Written in KIV82
#include TI-82Osh.h
#define TI82-OSHELL
MAX_X = 94
MAX_Y = 63
MAX_COL = 15
MAX_ROW = 7
  .org 0
  .db "texts",0
  SET 0,(IY+03)
; CODE
; Strings, constants, pointers, and the copy of a part of a string.
; line 2 :string s 20
var_s  =  GRAPH_MEM + 0
; line 3 :string t 40
var_t  =  GRAPH_MEM + 20
; line 4 :barray buf 16
var_buf  =  GRAPH_MEM + 60
; line 5 :warray ptrs 4
var_ptrs  =  GRAPH_MEM + 76
; line 6 :byte c
var_c  =  GRAPH_MEM + 84
; line 7 :word len
var_len  =  GRAPH_MEM + 85
; line 8 :word p
var_p  =  GRAPH_MEM + 87
; line 9 :constr title "Scores"
; line 10 :constr greeting "Hello, world, this is a longer text than one line holds"
; line 11 :s = "KIV"
  LD HL,var_s
  LD D,H
  LD E,L
  LD HL,STR2
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
sys_loop0:
  LDI
  LD A,(HL)
  CP 0
  JR NZ,sys_loop0
  LD (DE),A
; line 12 :t = title
  LD HL,var_t
  LD D,H
  LD E,L
  LD HL,title
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
sys_loop1:
  LDI
  LD A,(HL)
  CP 0
  JR NZ,sys_loop1
  LD (DE),A
; line 13 :t = s
  LD HL,var_t
  LD D,H
  LD E,L
  LD HL,var_s
sys_loop2:
  LD A,(HL)
  LDI
  CP 0
  JR NZ,sys_loop2
; line 14 :buf = "abc"
  LD HL,var_buf
  LD D,H
  LD E,L
  LD HL,STR3
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
sys_loop3:
  LDI
  LD A,(HL)
  CP 0
  JR NZ,sys_loop3
  LD (DE),A
; line 15 :concatstr t s
  LD HL,var_t
  LD BC,$FFFF
  LD A,0
  CPIR
  DEC HL
  LD D,H
  LD E,L
  LD HL,var_s
sys_loop4:
  LD A,(HL)
  LDI
  CP 0
  JR NZ,sys_loop4
; line 16 :concatstr t "!"
  LD HL,var_t
  LD BC,$FFFF
  LD A,0
  CPIR
  DEC HL
  LD D,H
  LD E,L
  LD HL,STR4
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
sys_loop5:
  LDI
  LD A,(HL)
  CP 0
  JR NZ,sys_loop5
  LD (DE),A
; line 17 :len = (length t)
  LD HL,var_t
  LD BC,$FFFF
  LD A,0
  CPIR
  PUSH HL
  LD HL,var_t
  LD D,H
  LD E,L
  POP HL
  OR A
  SBC HL,DE
  DEC HL
  LD (var_len),HL
; line 18 :len = (length "four")
  LD HL,STR5
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  LD BC,$FFFF
  LD A,0
  CPIR
  PUSH HL
  LD HL,STR5
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  LD D,H
  LD E,L
  POP HL
  OR A
  SBC HL,DE
  DEC HL
  LD (var_len),HL
; line 19 :c = ^ptrs[1]
  PUSH AF
  PUSH DE
  LD HL,var_ptrs
  PUSH HL
  LD A,1
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  POP HL
  ADD HL,DE
  ADD HL,DE
  LD D,(HL)
  INC HL
  LD E,(HL)
  LD H,D
  LD L,E
  POP DE
  POP AF
  LD A,(HL)
  LD H,0
  LD L,A
  LD (var_c),A
; line 20 :^ptrs[2] = c
  LD A,(var_c)
  PUSH AF
  LD HL,var_ptrs
  PUSH HL
  LD A,2
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  POP HL
  ADD HL,DE
  ADD HL,DE
  LD D,(HL)
  INC HL
  LD E,(HL)
  EX DE,HL
  POP AF
  LD (HL),A
; line 21 :p = *ptrs[0]
  PUSH AF
  PUSH DE
  LD HL,var_ptrs
  PUSH HL
  LD A,0
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  POP HL
  ADD HL,DE
  ADD HL,DE
  LD D,(HL)
  INC HL
  LD E,(HL)
  LD H,D
  LD L,E
  POP DE
  POP AF
  CALL LD_HL_MHL
  LD (var_p),HL
; line 22 :*ptrs[3] = p
  LD HL,(var_p)
  PUSH HL
  PUSH AF
  LD HL,var_ptrs
  PUSH HL
  LD A,3
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  POP HL
  ADD HL,DE
  ADD HL,DE
  LD D,(HL)
  INC HL
  LD E,(HL)
  POP AF
  POP HL
  EX DE,HL
  LD (HL),E
  INC HL
  LD (HL),D
; line 23 :disp text 0 0 greeting
  LD A,0
  LD H,A
  LD A,0
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,greeting
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZT_STR)
; line 24 :sub s t 2 3
  LD HL,var_t
  LD D,H
  LD E,L
  LD A,2
  LD H,0
  LD L,A
  ADD HL,DE
  PUSH HL
  LD A,3
  LD H,0
  LD L,A
  LD B,H
  LD C,L
  LD HL,var_s
  LD D,H
  LD E,L
  POP HL
  LDIR
  LD A,0
  LD (DE),A
; line 25 :sub buf s c 2
  LD HL,var_s
  LD D,H
  LD E,L
  LD A,(var_c)
  LD H,0
  LD L,A
  ADD HL,DE
  PUSH HL
  LD A,2
  LD H,0
  LD L,A
  LD B,H
  LD C,L
  LD HL,var_buf
  LD D,H
  LD E,L
  POP HL
  LDIR
  LD A,0
  LD (DE),A
  RET
; DATA
STR0:
  .db "Scores",0
title  =  STR0
STR1:
  .db "Hello, world, this is"
  .db " a longer text than o"
  .db "ne line holds",0
greeting  =  STR1
STR2:
  .db "KIV",0
STR3:
  .db "abc",0
STR4:
  .db "!",0
STR5:
  .db "four",0
  .end
