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
; Move a dot with the arrow keys; it stays on the screen. EXIT (MODE on the
; TI-82 and TI-83) quits. The dot keeps off the top row: on the TI-83 the
; variables lie in the graph buffer, whose first bytes are that row.
; line 4 :byte x
var_x  =  PLOTSSCREEN + 0
; line 5 :byte y
var_y  =  PLOTSSCREEN + 1
; line 6 :byte k
var_k  =  PLOTSSCREEN + 2
; line 7 :byte right
var_right  =  PLOTSSCREEN + 3
; line 8 :byte top
var_top  =  PLOTSSCREEN + 4
; line 9 :cls
  CALL sys_clrlcdfull
; line 10 :right = MAX_X
  LD HL,MAX_X
  LD A,L
  LD (var_right),A
; line 11 :top = MAX_Y
  LD HL,MAX_Y
  LD A,L
  LD (var_top),A
; line 12 :dec top
  LD A,(var_top)
  DEC A
  LD (var_top),A
; line 13 :x = 40
  LD A,40
  LD (var_x),A
; line 14 :y = 30
  LD A,30
  LD (var_y),A
; line 15 :pt_on x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD D,1
  CALL sys_Ipoint
; line 16 :k = 0
  LD A,0
  LD (var_k),A
; line 17 :while (k != K_EXIT)
while_start_1_0:
  LD A,(var_k)
  LD D,A
  LD A,K_EXIT
  CALL sys_test_noteqb
  ld A,L
  CP 0
  JP Z,while_false_1_0
; line 18 :  k = (waitkey)
  EI
sys_loop0:
  HALT
  CALL SYS_GETK
  OR A
  jr z,sys_loop0
  LD L,A
  ld A,L
  LD (var_k),A
; line 19 :  pt_off x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD D,0
  CALL sys_Ipoint
; line 20 :  if (k == K_LEFT)
  LD A,(var_k)
  LD D,A
  LD A,K_LEFT
  CALL sys_test_equalb
  ld A,L
  CP 0
  JP Z,if_not_true_1
; line 21 :    if (x > 0)
  LD A,(var_x)
  LD D,A
  LD A,0
  CALL sys_test_greatb
  ld A,L
  CP 0
  JP Z,if_not_true_2
; line 22 :      dec x
  LD A,(var_x)
  DEC A
  LD (var_x),A
; line 23 :    endif
if_not_true_2:
; line 24 :  endif
if_not_true_1:
; line 25 :  if (k == K_RIGHT)
  LD A,(var_k)
  LD D,A
  LD A,K_RIGHT
  CALL sys_test_equalb
  ld A,L
  CP 0
  JP Z,if_not_true_3
; line 26 :    if (x < right)
  LD A,(var_x)
  LD D,A
  LD A,(var_right)
  CALL sys_test_lessb
  ld A,L
  CP 0
  JP Z,if_not_true_4
; line 27 :      inc x
  LD A,(var_x)
  INC A
  LD (var_x),A
; line 28 :    endif
if_not_true_4:
; line 29 :  endif
if_not_true_3:
; line 30 :  if (k == K_DOWN)
  LD A,(var_k)
  LD D,A
  LD A,K_DOWN
  CALL sys_test_equalb
  ld A,L
  CP 0
  JP Z,if_not_true_5
; line 31 :    if (y > 0)
  LD A,(var_y)
  LD D,A
  LD A,0
  CALL sys_test_greatb
  ld A,L
  CP 0
  JP Z,if_not_true_6
; line 32 :      dec y
  LD A,(var_y)
  DEC A
  LD (var_y),A
; line 33 :    endif
if_not_true_6:
; line 34 :  endif
if_not_true_5:
; line 35 :  if (k == K_UP)
  LD A,(var_k)
  LD D,A
  LD A,K_UP
  CALL sys_test_equalb
  ld A,L
  CP 0
  JP Z,if_not_true_7
; line 36 :    if (y < top)
  LD A,(var_y)
  LD D,A
  LD A,(var_top)
  CALL sys_test_lessb
  ld A,L
  CP 0
  JP Z,if_not_true_8
; line 37 :      inc y
  LD A,(var_y)
  INC A
  LD (var_y),A
; line 38 :    endif
if_not_true_8:
; line 39 :  endif
if_not_true_7:
; line 40 :  pt_on x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD D,1
  CALL sys_Ipoint
; line 41 :endwhile
  JP while_start_1_0
while_false_1_0:
  RET
; DATA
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
  .end
