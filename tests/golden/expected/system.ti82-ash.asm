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
; The fixed-line statements, permanent variables and variable areas.
; line 2 :perm_word best 0
var_best  =  GRAPH_MEM + 0
  LD HL,Perm_best
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD (var_best),HL
; line 3 :perm_byte count 5
var_count  =  GRAPH_MEM + 2
  LD HL,Perm_count
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD (var_count),HL
; line 4 :word score
var_score  =  GRAPH_MEM + 4
; line 5 :byte lo
var_lo  =  GRAPH_MEM + 6
; line 6 :cls
  ROM_CALL(CLEARLCD)
; line 7 :cleartext
  ROM_CALL(CLEARTEXT)
; line 8 :normal
  RES 3,(IY+05)
; line 9 :reverse
  SET 3,(IY+05)
; line 10 :alttext_on
  SET 1,(IY+$0D)
; line 11 :alttext_off
  RES 1,(IY+$0D)
; line 12 :scroll_on
  SET 2,(IY+$0D)
; line 13 :scroll_off
  RES 2,(IY+$0D)
; line 14 :clrgraph_on
  SET 0,(IY+03)
; line 15 :clrgraph_off
  RES 0,(IY+03)
; line 16 :apd_on
  LD (IY+8),$8C
; line 17 :apd_off
  LD (IY+8),$84
; line 18 :apd_reset
  CALL $0115
; line 19 :altgraph_on
  SET 1,(IY+14)
; line 20 :altgraph_off
  RES 1,(IY+14)
; line 21 :chk_on
  LD HL,ZS_BITS
  SET 0,(HL)
; line 22 :chk_off
  LD HL,ZS_BITS
  RES 0,(HL)
; line 23 :warp_on
  LD HL,ZS_BITS
  SET 1,(HL)
; line 24 :warp_off
  LD HL,ZS_BITS
  RES 1,(HL)
; line 25 :writeto_lcd
; line 26 :writeto_mem
; line 27 :power_down
  LD A,$01
  OUT (3),A
  HALT
  LD A,$0B
  OUT (3),A
; line 28 :best = score
  LD HL,(var_score)
  LD E,H
  LD D,L
  LD HL,var_best
  CALL LD_HL_MHL
  LD (HL),D
  INC HL
  LD (HL),E
; line 29 :score = best
  LD HL,(var_best)
  CALL LD_HL_MHL
  LD (var_score),HL
; line 30 :inc best
  LD HL,(var_best)
  CALL LD_HL_MHL
  INC HL
  LD E,H
  LD D,L
  LD HL,var_best
  CALL LD_HL_MHL
  LD (HL),D
  INC HL
  LD (HL),E
; line 31 :lda best
  PUSH HL
  LD HL,(var_best)
  LD A,(HL)
  POP HL
; line 32 :sta best
  PUSH HL
  LD HL,(var_best)
  LD (HL),A
  POP HL
; line 33 :var_loc TEXT_MEM
; line 34 :byte elsewhere
var_elsewhere  =  TEXT_MEM + 0
; line 35 :word more
var_more  =  TEXT_MEM + 1
; line 36 :elsewhere = lo
  LD A,(var_lo)
  LD (var_elsewhere),A
  RET
; DATA
Perm_best:
  .dw 0
Perm_count:
  .dw 5
  .end
