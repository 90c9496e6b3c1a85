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
; Conditions and loops, nested and in sequence.
; line 2 :byte i
var_i  =  PLOTSSCREEN + 0
; line 3 :byte j
var_j  =  PLOTSSCREEN + 1
; line 4 :byte k
var_k  =  PLOTSSCREEN + 2
; line 5 :word n
var_n  =  PLOTSSCREEN + 3
; line 6 :for i = 1 to 10
  LD A,1
  LD (var_i),A
forloop_0:
; line 7 :  for j = i to 20
  LD A,(var_i)
  LD (var_j),A
forloop_1:
; line 8 :    k = (i + j)
  LD A,(var_i)
  LD D,A
  LD A,(var_j)
  ADD A,D
  LD L,A
  ld A,L
  LD (var_k),A
; line 9 :  next
  LD A,(var_j)
  INC A
  LD (var_j),A
  DEC A
  LD D,A
  LD A,20
  CP D
  JP NZ,forloop_1
; line 10 :next
  LD A,(var_i)
  INC A
  LD (var_i),A
  DEC A
  LD D,A
  LD A,10
  CP D
  JP NZ,forloop_0
; line 11 :for i = 200 downto 3
  LD A,200
  LD (var_i),A
forloop_2:
; line 12 :  n = (n + 1)
  LD HL,(var_n)
  LD D,H
  LD E,L
  LD A,1
  LD H,0
  LD L,A
  ADD HL,DE
  LD (var_n),HL
; line 13 :next
  LD A,(var_i)
  DEC A
  LD (var_i),A
  INC A
  LD D,A
  LD A,3
  CP D
  JP NZ,forloop_2
; line 14 :for n = 1000 to 2000
  LD HL,1000
  LD (var_n),HL
forloop_3:
; line 15 :  k = (k + 1)
  LD A,(var_k)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD (var_k),A
; line 16 :next
  LD HL,(var_n)
  INC HL
  LD (var_n),HL
  DEC HL
  LD D,H
  LD E,L
  LD HL,2000
  CALL sys_test_lessw
  LD A,0
  CP L
  JP NZ,forloop_3
; line 17 :if (k == 3)
  LD A,(var_k)
  LD D,A
  LD A,3
  CALL sys_test_equalb
  ld A,L
  CP 0
  JP Z,if_not_true_1
; line 18 :  k = 0
  LD A,0
  LD (var_k),A
; line 19 :endif
if_not_true_1:
; line 20 :if k
  LD A,(var_k)
  CP 0
  JP Z,if_not_true_2
; line 21 :  i = 1
  LD A,1
  LD (var_i),A
; line 22 :  if (i > 2)
  LD A,(var_i)
  LD D,A
  LD A,2
  CALL sys_test_greatb
  ld A,L
  CP 0
  JP Z,if_not_true_3
; line 23 :    j = 2
  LD A,2
  LD (var_j),A
; line 24 :  endif
if_not_true_3:
; line 25 :endif
if_not_true_2:
; line 26 :while (k < 10)
while_start_1_0:
  LD A,(var_k)
  LD D,A
  LD A,10
  CALL sys_test_lessb
  ld A,L
  CP 0
  JP Z,while_false_1_0
; line 27 :  inc k
  LD A,(var_k)
  INC A
  LD (var_k),A
; line 28 :  while ((j == 0) and (i > 1))
while_start_2_1:
  LD A,(var_i)
  LD D,A
  LD A,1
  CALL sys_test_greatb
  PUSH HL
  LD A,(var_j)
  LD D,A
  LD A,0
  CALL sys_test_equalb
  ld A,L
  LD D,A
  POP HL
  ld A,L
  AND D
  LD L,A
  ld A,L
  CP 0
  JP Z,while_false_2_1
; line 29 :    dec i
  LD A,(var_i)
  DEC A
  LD (var_i),A
; line 30 :  endwhile
  JP while_start_2_1
while_false_2_1:
; line 31 :endwhile
  JP while_start_1_0
while_false_1_0:
; line 32 :while (n == 0)
while_start_3_0:
  LD HL,(var_n)
  LD D,H
  LD E,L
  LD A,0
  LD H,0
  LD L,A
  CALL sys_test_equalw
  ld A,L
  CP 0
  JP Z,while_false_3_0
; line 33 :endwhile
  JP while_start_3_0
while_false_3_0:
; line 34 :if (n < 1000)
  LD HL,(var_n)
  LD D,H
  LD E,L
  LD HL,1000
  CALL sys_test_lessw
  ld A,L
  CP 0
  JP Z,if_not_true_4
; line 35 :  n = 0
  LD A,0
  LD H,0
  LD L,A
  LD (var_n),HL
; line 36 :endif
if_not_true_4:
  RET
; DATA
sys_test_lessw:
  LD A,H
  CP D
  JR C,sys_lessw_no
  JR NZ,sys_lessw_yes
  LD A,L
  CP E
  JR C,sys_lessw_no
  JR Z,sys_lessw_no
sys_lessw_yes:
  LD L,1
  JR sys_lessw_end
sys_lessw_no:
  LD L,0
sys_lessw_end:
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
sys_test_greatb:
  CP D
  JR C,sys_greatb_no
  LD L,0
  JR sys_greatb_end
sys_greatb_no
  LD L,1
sys_greatb_end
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
sys_test_equalw:
  LD A,H
  CP D
  JR NZ,sys_equalw_no
  LD A,L
  CP E
  JR NZ,sys_equalw_no
  LD L,1
  JR sys_equalw_end
sys_equalw_no:
  LD L,0
sys_equalw_end:
  RET
  .end
