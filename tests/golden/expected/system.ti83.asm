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
; The fixed-line statements, permanent variables and variable areas.
; line 2 :perm_word best 0
var_best  =  PLOTSSCREEN + 0
  LD HL,Perm_best
  LD (var_best),HL
; line 3 :perm_byte count 5
var_count  =  PLOTSSCREEN + 2
  LD HL,Perm_count
  LD (var_count),HL
; line 4 :word score
var_score  =  PLOTSSCREEN + 4
; line 5 :byte lo
var_lo  =  PLOTSSCREEN + 6
; line 6 :cls
  CALL sys_clrlcdfull
; line 7 :cleartext
  CALL SYS_CLRSCRN
; line 8 :normal
  RES textinverse,(IY+textflags)
; line 9 :reverse
  SET textinverse,(IY+textflags)
; line 10 :alttext_on
  SET APPTEXTSAVE,(IY+APPFLAGS)
; line 11 :alttext_off
  RES APPTEXTSAVE,(IY+APPFLAGS)
; line 12 :scroll_on
  SET APPAUTOSCROLL,(IY+APPFLAGS)
; line 13 :scroll_off
  RES APPAUTOSCROLL,(IY+APPFLAGS)
; line 14 :clrgraph_on
  SET GRAPHDRAW,(IY+GRAPHFLAGS)
; line 15 :clrgraph_off
  RES GRAPHDRAW,(IY+GRAPHFLAGS)
; line 16 :apd_on
  SET INDICONLY,(IY+INDICFLAGS)
; line 17 :apd_off
  RES INDICONLY,(IY+INDICFLAGS)
; line 18 :apd_reset
; line 19 :altgraph_on
; line 20 :altgraph_off
; line 21 :chk_on
; line 22 :chk_off
; line 23 :warp_on
; line 24 :warp_off
; line 25 :writeto_lcd
    RES TEXTWRITE,(IY+SGRFLAGS)
; line 26 :writeto_mem
    SET TEXTWRITE,(IY+SGRFLAGS)
; line 27 :power_down
; line 28 :best = score
  LD HL,(var_score)
  LD E,H
  LD D,L
  LD HL,var_best
  CALL SYS_LDHLIND
  LD (HL),D
  INC HL
  LD (HL),E
; line 29 :score = best
  LD HL,(var_best)
  CALL SYS_LDHLIND
  LD (var_score),HL
; line 30 :inc best
  LD HL,(var_best)
  CALL SYS_LDHLIND
  INC HL
  LD E,H
  LD D,L
  LD HL,var_best
  CALL SYS_LDHLIND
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
