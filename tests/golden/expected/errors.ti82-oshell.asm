;  Program Written in KIV82
#include TI-82Osh.h
#define TI82-OSHELL
MAX_X = 94
MAX_Y = 63
MAX_COL = 15
MAX_ROW = 7
  .org 0
  .db "errors",0
  SET 0,(IY+03)
; CODE
; Lines that report errors; the compile goes on after each.
; line 2 :byte b
var_b  =  GRAPH_MEM + 0
; line 3 :word w
var_w  =  GRAPH_MEM + 1
; line 4 :string s 4
var_s  =  GRAPH_MEM + 3
; line 5 :frobnicate b
; line 6 :endif
; line 7 :endwhile
; line 8 :next
; line 9 :lda w
  LD A,(var_w)
; line 10 :if (w + 1)
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD A,1
  LD H,0
  LD L,A
  ADD HL,DE
  PUSH HL
; line 11 :endif
; line 12 :while b
while_start_1_0:
  LD A,(var_b)
  CP 0
  JUMP_Z(while_false_1_0)
; line 13 :byte sz s
var_sz s  =  GRAPH_MEM + 7
; line 14 :bmatrix m x 4
var_m  =  GRAPH_MEM + 8
; line 15 :transkey upper b
(readkey + 1)
; line 17 :disp char_m w
; line 18 :x = (if (b == 1))
  LD A,(var_b)
  LD D,A
  LD A,1
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_1)
  POP HL
  ld A,L
  LD (var_x),A
; line 19 :rand
  LD A,1
label:
  RET
; DATA
sys_test_equalb:
  CP D
  JR NZ,equalb_no
  LD L,1
  JR equalb_end
equalb_no:
  LD L,0
equalb_end:
  RET
  .end
