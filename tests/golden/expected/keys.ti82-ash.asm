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
; Shows the letter of each key pressed until EXIT.
; line 2 :byte k
var_k  =  GRAPH_MEM + 0
; line 3 :byte c
var_c  =  GRAPH_MEM + 1
; line 4 :cls
  ROM_CALL(CLEARLCD)
; line 5 :k = 0
  LD A,0
  LD (var_k),A
; line 6 :while ((k == K_EXIT) == 0)
while_start_1_0:
  LD A,(var_k)
  LD D,A
  LD A,K_EXIT
  CALL_(sys_test_equalb)
  ld A,L
  LD D,A
  LD A,0
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(while_false_1_0)
; line 7 :  k = (waitkey)
sys_loop0:
  HALT
  CALL GET_KEY
  OR A
  jr z,sys_loop0
  LD L,A
  ld A,L
  LD (var_k),A
; line 8 :  c = (transkey upper k)
  LD HL,Sys_ASCIIupper
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD A,(var_k)
  CALL_(sys_ade)
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 9 :  if (c > 0)
  LD A,(var_c)
  LD D,A
  LD A,0
  CALL_(sys_test_greatb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_1)
; line 10 :    disp char_tx c
  LD A,(var_c)
  ROM_CALL(TX_CHARPUT)
; line 11 :  endif
if_not_true_1:
; line 12 :endwhile
  JUMP_(while_start_1_0)
while_false_1_0:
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
sys_ade
   DEC HL
   Ld   b,a
   Ld   c,0
sys_ConvertLoop:
   Inc  hl
   Djnz sys_ConvertLoop
   Ld   a,(HL)
   Ret
Sys_ASCIIupper:
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid
 .db $22,'W','R','M','H'             ;0A-0E - + - * / ^
 .db 0,0,'?',0,'V','Q','L','G'       ;0F-16 - (-) 3 6 9 ) tan
 .db 0,0,':','Z','U','P','K','F','C' ;17-1F - . 2 5 8 ( cos prgm
 .db 0,' ','Y','T','O','J','E','B'   ;20-27 - 0 1 4 7 , sin matrix
 .db 0,0,'X','S','N','I','D','A'     ;28-2F - sto ln log x2 x-1 math
 .db 0,0,0,0,0,0,0,0,0               ;30-38 - not valid
sys_test_greatb:
  CP D
  JR C,sys_greatb_no
  LD L,0
  JR sys_greatb_end
sys_greatb_no
  LD L,1
sys_greatb_end
  RET
  .end
