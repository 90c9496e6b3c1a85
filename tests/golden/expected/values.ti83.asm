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
; Declarations, loads, stores and every operator on bytes and words.
; line 2 :byte a
var_a  =  PLOTSSCREEN + 0
; line 3 :byte b
var_b  =  PLOTSSCREEN + 1
; line 4 :word w
var_w  =  PLOTSSCREEN + 2
; line 5 :word v
var_v  =  PLOTSSCREEN + 4
; line 6 :barray arr 8
var_arr  =  PLOTSSCREEN + 6
; line 7 :warray warr 4
var_warr  =  PLOTSSCREEN + 14
; line 8 :bmatrix m 3 4
var_m  =  PLOTSSCREEN + 22
; line 9 :wmatrix wm 2 2
var_wm  =  PLOTSSCREEN + 34
; line 10 :a = 5
  LD A,5
  LD (var_a),A
; line 11 :b = $1F
  LD A,$1F
  LD (var_b),A
; line 12 :w = 1000
  LD HL,1000
  LD (var_w),HL
; line 13 :v = $1234
  LD HL,$1234
  LD (var_v),HL
; line 14 :a = b
  LD A,(var_b)
  LD (var_a),A
; line 15 :w = v
  LD HL,(var_v)
  LD (var_w),HL
; line 16 :w = a
  LD A,(var_a)
  LD H,0
  LD L,A
  LD (var_w),HL
; line 17 :a = (a + b)
  LD A,(var_a)
  LD D,A
  LD A,(var_b)
  ADD A,D
  LD L,A
  ld A,L
  LD (var_a),A
; line 18 :a = (a - 1)
  LD A,(var_a)
  LD E,A
  LD A,1
  LD D,A
  LD A,E
  OR A
  SBC A,D
  LD H,0
  LD L,A
  ld A,L
  LD (var_a),A
; line 19 :w = (w + v)
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD HL,(var_v)
  ADD HL,DE
  LD (var_w),HL
; line 20 :w = (w - 1000)
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD HL,1000
  LD B,H
  LD C,L
  LD H,D
  LD L,E
  OR A
  SBC HL,BC
  LD (var_w),HL
; line 21 :a = (a * b)
  LD A,(var_a)
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,(var_b)
  LD H,0
  LD L,A
  CALL sys_mulemw
  ld A,L
  LD (var_a),A
; line 22 :w = (w * 3)
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD A,3
  LD H,0
  LD L,A
  CALL sys_mulemw
  LD (var_w),HL
; line 23 :a = (a / 3)
  LD A,3
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,(var_a)
  LD H,0
  LD L,A
  CALL sys_DIV16
  ld A,L
  LD (var_a),A
; line 24 :w = (w / b)
  LD A,(var_b)
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD HL,(var_w)
  CALL sys_DIV16
  LD (var_w),HL
; line 25 :a = (a mod 7)
  LD A,7
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,(var_a)
  LD H,0
  LD L,A
  CALL sys_DIV16
  PUSH DE
  POP HL
  ld A,L
  LD (var_a),A
; line 26 :w = (w mod 10)
  LD A,10
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD HL,(var_w)
  CALL sys_DIV16
  PUSH DE
  POP HL
  LD (var_w),HL
; line 27 :b = (a == b)
  LD A,(var_a)
  LD D,A
  LD A,(var_b)
  CALL sys_test_equalb
  ld A,L
  LD (var_b),A
; line 28 :b = (w == v)
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD HL,(var_v)
  CALL sys_test_equalw
  ld A,L
  LD (var_b),A
; line 29 :b = (a > 3)
  LD A,(var_a)
  LD D,A
  LD A,3
  CALL sys_test_greatb
  ld A,L
  LD (var_b),A
; line 30 :b = (w < 2000)
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD HL,2000
  CALL sys_test_lessw
  ld A,L
  LD (var_b),A
; line 31 :b = ((a > 1) and (b < 9))
  LD A,(var_b)
  LD D,A
  LD A,9
  CALL sys_test_lessb
  PUSH HL
  LD A,(var_a)
  LD D,A
  LD A,1
  CALL sys_test_greatb
  ld A,L
  LD D,A
  POP HL
  ld A,L
  AND D
  LD L,A
  ld A,L
  LD (var_b),A
; line 32 :b = ((a == 0) or (b == 0))
  LD A,(var_b)
  LD D,A
  LD A,0
  CALL sys_test_equalb
  PUSH HL
  LD A,(var_a)
  LD D,A
  LD A,0
  CALL sys_test_equalb
  ld A,L
  LD D,A
  POP HL
  ld A,L
  OR D
  LD L,A
  ld A,L
  LD (var_b),A
; line 33 :b = (not a)
  LD A,(var_a)
  CP 0
  JR Z,not_4
  LD A,0
  JR not_done_4
not_4:
  LD A,1
not_done_4:
  LD L,A
  ld A,L
  LD (var_b),A
; line 34 :w = ((a + 1) * (b - 2))
  LD A,(var_b)
  LD E,A
  LD A,2
  LD D,A
  LD A,E
  OR A
  SBC A,D
  LD H,0
  LD L,A
  PUSH HL
  LD A,(var_a)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  POP HL
  ld A,L
  LD H,0
  LD L,A
  CALL sys_mulemw
  ld A,L
  LD H,0
  LD L,A
  LD (var_w),HL
; line 35 :v = (((w + 1) - (v + 2)) + 3)
  LD HL,(var_v)
  LD D,H
  LD E,L
  LD A,2
  LD H,0
  LD L,A
  ADD HL,DE
  PUSH HL
  LD HL,(var_w)
  LD D,H
  LD E,L
  LD A,1
  LD H,0
  LD L,A
  ADD HL,DE
  LD D,H
  LD E,L
  POP HL
  LD B,H
  LD C,L
  LD H,D
  LD L,E
  OR A
  SBC HL,BC
  LD D,H
  LD E,L
  LD A,3
  LD H,0
  LD L,A
  ADD HL,DE
  LD (var_v),HL
; line 36 :arr[2] = a
  LD A,(var_a)
  PUSH AF
  LD DE,var_arr
  LD A,2
  LD H,0
  LD L,A
  ADD HL,DE
  POP AF
  LD (HL),A
; line 37 :a = arr[3]
  PUSH HL
  PUSH DE
  LD DE,var_arr
  LD A,3
  LD H,0
  LD L,A
  ADD HL,DE
  LD A,(HL)
  POP DE
  POP HL
  LD (var_a),A
; line 38 :arr[a] = (b + 1)
  LD A,(var_b)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  PUSH AF
  LD DE,var_arr
  LD A,(var_a)
  LD H,0
  LD L,A
  ADD HL,DE
  POP AF
  LD (HL),A
; line 39 :warr[1] = w
  LD HL,(var_w)
  PUSH DE
  PUSH AF
  PUSH HL
  LD HL,var_warr
  PUSH HL
  LD A,1
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  POP HL
  ADD HL,DE
  ADD HL,DE
  POP DE
  LD (HL),D
  INC HL
  LD (HL),E
  POP AF
  POP DE
; line 40 :w = warr[b]
  PUSH AF
  PUSH DE
  LD HL,var_warr
  PUSH HL
  LD A,(var_b)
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
  LD (var_w),HL
; line 41 :m{1,2} = 7
  LD A,7
  PUSH AF
  PUSH DE
  LD A,3
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,2
  LD H,0
  LD L,A
  CALL sys_mulemw
  EX DE,HL
  LD A,1
  LD H,0
  LD L,A
  ADD HL,DE
  POP DE
  LD DE,var_m
  ADD HL,DE
  POP AF
  LD (HL),A
; line 42 :a = m{a,b}
  PUSH HL
  PUSH DE
  LD DE,var_m
  PUSH DE
  LD A,3
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,(var_b)
  LD H,0
  LD L,A
  CALL sys_mulemw
  EX DE,HL
  LD A,(var_a)
  LD H,0
  LD L,A
  ADD HL,DE
  POP DE
  ADD HL,DE
  LD A,(HL)
  POP DE
  POP HL
  LD (var_a),A
; line 43 :wm{1,0} = w
  LD HL,(var_w)
  PUSH DE
  PUSH AF
  PUSH HL
  LD HL,var_wm
  PUSH HL
  PUSH DE
  LD A,2
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,0
  LD H,0
  LD L,A
  CALL sys_mulemw
  EX DE,HL
  LD A,1
  LD H,0
  LD L,A
  ADD HL,DE
  POP DE
  LD D,H
  LD E,L
  POP HL
  ADD HL,DE
  ADD HL,DE
  POP DE
  LD (HL),D
  INC HL
  LD (HL),E
  POP AF
  POP DE
; line 44 :w = wm{0,1}
  PUSH AF
  PUSH DE
  LD HL,var_wm
  PUSH HL
  PUSH DE
  LD A,2
  LD H,0
  LD L,A
  LD D,H
  LD E,L
  LD A,1
  LD H,0
  LD L,A
  CALL sys_mulemw
  EX DE,HL
  LD A,0
  LD H,0
  LD L,A
  ADD HL,DE
  POP DE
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
  LD (var_w),HL
; line 45 :inc a
  LD A,(var_a)
  INC A
  LD (var_a),A
; line 46 :dec b
  LD A,(var_b)
  DEC A
  LD (var_b),A
; line 47 :inc w
  LD HL,(var_w)
  INC HL
  LD (var_w),HL
; line 48 :dec v
  LD HL,(var_v)
  DEC HL
  LD (var_v),HL
; line 49 :inc arr[2]
  PUSH HL
  PUSH DE
  LD DE,var_arr
  LD A,2
  LD H,0
  LD L,A
  ADD HL,DE
  LD A,(HL)
  POP DE
  POP HL
  INC A
  PUSH AF
  LD DE,var_arr
  LD A,2
  LD H,0
  LD L,A
  ADD HL,DE
  POP AF
  LD (HL),A
; line 50 :lda a
  LD A,(var_a)
; line 51 :sta b
  LD (var_b),A
; line 52 :lda w
  LD A,(var_w)
; line 53 :ldhl w
  LD HL,(var_w)
; line 54 :sthl v
  LD (var_v),HL
; line 55 :first_byte w
  LD HL,(var_w)
  LD A,H
  LD H,0
  LD L,A
  PUSH HL
; line 56 :last_byte w
  LD HL,(var_w)
  LD A,L
  LD H,0
  LD L,A
  PUSH HL
; line 57 :a = (first_byte w)
  LD HL,(var_w)
  LD A,H
  LD H,0
  LD L,A
  ld A,L
  LD (var_a),A
; line 58 :b = (last_byte v)
  LD HL,(var_v)
  LD A,L
  LD H,0
  LD L,A
  ld A,L
  LD (var_b),A
; line 59 :page 3
  LD A,3
  OUT (5),A
; line 60 :page a
  LD A,(var_a)
  OUT (5),A
; line 61 :goto done
  JP done
; line 62 :gosub helper
  CALL helper
(a + b)
done:
  RET
helper:
  RET
; DATA
sys_mulemw:
  LD C,L
  LD B,H
  LD HL,0000
  LD A,15
sys_MLP:
  SLA E
  RL D
  JR NC, sys_MLP1
  ADD HL,BC
sys_MLP1:
  ADD HL,HL
  DEC A
  JR NZ, sys_MLP
  OR D
  RET P
  ADD HL,BC
  RET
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
sys_test_equalb:
  CP D
  JR NZ,equalb_no
  LD L,1
  JR equalb_end
equalb_no:
  LD L,0
equalb_end:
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
sys_test_greatb:
  CP D
  JR C,sys_greatb_no
  LD L,0
  JR sys_greatb_end
sys_greatb_no
  LD L,1
sys_greatb_end
  RET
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
  .end
