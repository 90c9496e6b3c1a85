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
; Guess the number: the calculator thinks of a number from 1 to 9. Press a
; digit key; it says higher or lower and counts the tries. EXIT (MODE on the
; TI-82 and TI-83) gives up.
; line 4 :byte secret
var_secret  =  GRAPH_MEM + 0
; line 5 :byte guess
var_guess  =  GRAPH_MEM + 1
; line 6 :byte tries
var_tries  =  GRAPH_MEM + 2
; line 7 :byte k
var_k  =  GRAPH_MEM + 3
; line 8 :word r
var_r  =  GRAPH_MEM + 4
; line 9 :cls
  ROM_CALL(CLEARLCD)
; line 10 :get_rand
var_sys_rseed  =  GRAPH_MEM + 6
  LD HL,Perm_sys_rseed
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD (var_sys_rseed),HL
var_sys_seed  =  GRAPH_MEM + 8
  LD HL,(var_sys_rseed)
  CALL LD_HL_MHL
  LD (var_sys_seed),HL
; line 11 :r = (rand)
  CALL_(sys_random2)
  LD HL,(var_sys_seed)
  LD (var_r),HL
; line 12 :secret = (r mod 9)
  LD A,9
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD HL,(var_r)
  CALL_(sys_DIV16)
  PUSH DE
  POP HL
  LD A,L
  LD (var_secret),A
; line 13 :secret = (secret + 1)
  LD A,(var_secret)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD (var_secret),A
; line 14 :tries = 0
  LD A,0
  LD (var_tries),A
; line 15 :guess = 0
  LD A,0
  LD (var_guess),A
; line 16 :disp text 0 0 "GUESS 1 TO 9"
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
; line 17 :while (guess != secret)
while_start_1_0:
  LD A,(var_guess)
  LD D,A
  LD A,(var_secret)
  CALL_(sys_test_noteqb)
  ld A,L
  CP 0
  JUMP_Z(while_false_1_0)
; line 18 :  k = (waitkey)
sys_loop0:
  HALT
  CALL GET_KEY
  OR A
  jr z,sys_loop0
  LD L,A
  ld A,L
  LD (var_k),A
; line 19 :  if (k == K_EXIT)
  LD A,(var_k)
  LD D,A
  LD A,K_EXIT
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_1)
; line 20 :    goto done
  JUMP_(done)
; line 21 :  endif
if_not_true_1:
; line 22 :  guess = (transkey number k)
  LD HL,Sys_ASCIInums
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD A,(var_k)
  CALL_(sys_ade)
  LD H,0
  LD L,A
  ld A,L
  LD (var_guess),A
; line 23 :  guess = (guess - 48)
  LD A,(var_guess)
  LD E,A
  LD A,48
  LD D,A
  LD A,E
  OR A
  SBC A,D
  LD H,0
  LD L,A
  ld A,L
  LD (var_guess),A
; line 24 :  if (guess <= 9)
  LD A,(var_guess)
  LD D,A
  LD A,9
  CALL_(sys_test_lesseqb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_2)
; line 25 :    inc tries
  LD A,(var_tries)
  INC A
  LD (var_tries),A
; line 26 :    if (guess < secret)
  LD A,(var_guess)
  LD D,A
  LD A,(var_secret)
  CALL_(sys_test_lessb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_3)
; line 27 :      disp text 0 2 "HIGHER  "
  LD A,0
  LD H,A
  LD A,2
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,STR1
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZT_STR)
; line 28 :    else
  JUMP_(if_end_3)
if_not_true_3:
; line 29 :      if (guess > secret)
  LD A,(var_guess)
  LD D,A
  LD A,(var_secret)
  CALL_(sys_test_greatb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_4)
; line 30 :        disp text 0 2 "LOWER   "
  LD A,0
  LD H,A
  LD A,2
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,STR2
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZT_STR)
; line 31 :      endif
if_not_true_4:
; line 32 :    endif
if_end_3:
; line 33 :  endif
if_not_true_2:
; line 34 :endwhile
  JUMP_(while_start_1_0)
while_false_1_0:
; line 35 :disp text 0 2 "RIGHT! TRIES:"
  LD A,0
  LD H,A
  LD A,2
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,STR3
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZT_STR)
; line 36 :locate_t 0 3
  LD A,0
  LD H,A
  LD A,3
  LD L,A
  LD (CURSOR_ROW),HL
; line 37 :disp deci tries
  LD A,(var_tries)
  LD H,0
  LD L,A
  ROM_CALL(D_HL_DECI)
done:
  RET
; DATA
Perm_sys_rseed:
  .dw 10
sys_random2:
   ld hl,(var_sys_seed)
   ld   a,h
   add  a,a                     ;Set highest bit of seed to carry
   rl   l                       ;rotate L left (C<=L<=C)
   rl   h                       ;rotate H left (C<=L<=C)
   add  a,a                     ;Set second highest bit of seed to carry
   rl   l
   rl   h
   add  a,a
   rl   l
   rl   h
   ld   bc,$7415
   add  hl,bc                   ;Add $7415 to HL
  LD (var_sys_seed),hl
   ret
sys_DIV16:
  LD A,E
  OR D
  JR NZ,sys_DIVIDE
  LD HL,0
  LD D,H
  SCF
  RET
sys_DIVIDE:
  LD C,L
  LD A,H
  LD HL,0
  LD B,16
  OR A
sys_DVLOOP:
  RL C
  RLA
  RL L
  RL H
  PUSH HL
  SBC HL,DE
  CCF
  JR C,sys_DROP
  EX (SP),HL
sys_DROP:  INC SP
  INC SP
  DJNZ sys_DVLOOP
  EX DE,HL
  RL C
  LD L,C
  RLA
  LD H,A
  OR A
  RET
STR0:
  .db "GUESS 1 TO 9",0
sys_test_noteqb:
  CP D
  LD L,0
  RET Z
  LD L,1
  RET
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
Sys_ASCIInums:
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid
 .db $2B,$2D,$2A,$2F,$5E             ;0A-0E - + - * / ^
 .db 0,0,$1A,'3','6','9',')'         ;0F-15
 .db 0,0,0,'.','2','5','8','('       ;16-1D
 .db 0,0,0,'0','1','4','7',$2C       ;1E-25 - the comma key
 .db 0,0,0,0,0,0,0,$12,0,0,0         ;26-30 - x squared
 .db 0,0,0,0,0,0,0,0                 ;31-38
sys_test_lesseqb:
  CP D
  LD L,0
  RET C
  LD L,1
  RET
sys_test_lessb:
  CP D
  JR C,sys_lessb_no
  JR Z,sys_lessb_no
  LD L,1
  JR sys_lessb_end
sys_lessb_no:
  LD L,0
sys_lessb_end:
  RET
STR1:
  .db "HIGHER  ",0
sys_test_greatb:
  CP D
  JR C,sys_greatb_no
  LD L,0
  JR sys_greatb_end
sys_greatb_no
  LD L,1
sys_greatb_end
  RET
STR2:
  .db "LOWER   ",0
STR3:
  .db "RIGHT! TRIES:",0
  .end
