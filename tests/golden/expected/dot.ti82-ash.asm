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
; Move a dot with the arrow keys; it stays on the screen. EXIT (MODE on the
; TI-82 and TI-83) quits. The dot keeps off the top row: on the TI-83 the
; variables lie in the graph buffer, whose first bytes are that row.
; line 4 :byte x
var_x  =  GRAPH_MEM + 0
; line 5 :byte y
var_y  =  GRAPH_MEM + 1
; line 6 :byte k
var_k  =  GRAPH_MEM + 2
; line 7 :byte right
var_right  =  GRAPH_MEM + 3
; line 8 :byte top
var_top  =  GRAPH_MEM + 4
; line 9 :cls
  ROM_CALL(CLEARLCD)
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
  CALL_(sys_PutPixel);
; line 16 :k = 0
  LD A,0
  LD (var_k),A
; line 17 :while (k != K_EXIT)
while_start_1_0:
  LD A,(var_k)
  LD D,A
  LD A,K_EXIT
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
; line 19 :  pt_off x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  CALL_(sys_DelPixel);
; line 20 :  if (k == K_LEFT)
  LD A,(var_k)
  LD D,A
  LD A,K_LEFT
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_1)
; line 21 :    if (x > 0)
  LD A,(var_x)
  LD D,A
  LD A,0
  CALL_(sys_test_greatb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_2)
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
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_3)
; line 26 :    if (x < right)
  LD A,(var_x)
  LD D,A
  LD A,(var_right)
  CALL_(sys_test_lessb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_4)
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
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_5)
; line 31 :    if (y > 0)
  LD A,(var_y)
  LD D,A
  LD A,0
  CALL_(sys_test_greatb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_6)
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
  CALL_(sys_test_equalb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_7)
; line 36 :    if (y < top)
  LD A,(var_y)
  LD D,A
  LD A,(var_top)
  CALL_(sys_test_lessb)
  ld A,L
  CP 0
  JUMP_Z(if_not_true_8)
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
  CALL_(sys_PutPixel);
; line 41 :endwhile
  JUMP_(while_start_1_0)
while_false_1_0:
  RET
; DATA
sys_PutPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        or     (HL)
        ld     (HL),a
  RET
sys_test_noteqb:
  CP D
  LD L,0
  RET Z
  LD L,1
  RET
sys_DelPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        xor    $ff
        and    (HL)
        ld     (HL),a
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
