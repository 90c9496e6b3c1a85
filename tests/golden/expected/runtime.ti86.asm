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
; Keys, text, random numbers, graphics and the link port.
; line 2 :byte k
var_k  =  PLOTSSCREEN + 0
; line 3 :byte c
var_c  =  PLOTSSCREEN + 1
; line 4 :byte x
var_x  =  PLOTSSCREEN + 2
; line 5 :byte y
var_y  =  PLOTSSCREEN + 3
; line 6 :word r
var_r  =  PLOTSSCREEN + 4
; line 7 :string s 10
var_s  =  PLOTSSCREEN + 6
; line 8 :k = (readkey)
  CALL SYS_GETK
  LD L,A
  ld A,L
  LD (var_k),A
; line 9 :waitkey
  EI
sys_loop0:
  HALT
  CALL SYS_GETK
  OR A
  jr z,sys_loop0
; line 10 :k = (waitkey)
  EI
sys_loop1:
  HALT
  CALL SYS_GETK
  OR A
  jr z,sys_loop1
  LD L,A
  ld A,L
  LD (var_k),A
; line 11 :c = (transkey upper k)
  LD HL,Sys_ASCIIupper
  LD A,(var_k)
  CALL sys_ade
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 12 :c = (transkey lower k)
  LD HL,Sys_ASCIIlower
  LD A,(var_k)
  CALL sys_ade
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 13 :c = (transkey number k)
  LD HL,Sys_ASCIInums
  LD A,(var_k)
  CALL sys_ade
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 14 :c = (transkey KEYTAB k)
  LD HL,KEYTAB
  LD A,(var_k)
  CALL sys_ade
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 15 :locate_t 1 2
  LD A,1
  LD H,A
  LD A,2
  LD L,A
  LD (CURROW),HL
; line 16 :locate_t x y
  LD A,(var_x)
  LD H,A
  LD A,(var_y)
  LD L,A
  LD (CURROW),HL
; line 17 :locate_m 10 20
  LD A,10
  LD L,A
  LD A,20
  LD H,A
  LD (PENCOL),HL
; line 18 :locate_m x (y + 1)
  LD A,(var_y)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  PUSH HL
  LD A,(var_x)
  LD D,A
  POP HL
  ld A,L
  LD L,D
  LD H,A
  LD (PENCOL),HL
; line 19 :disp text 0 0 s
  LD A,0
  LD H,A
  LD A,0
  LD L,A
  LD (CURROW),HL
  LD HL,var_s
  CALL SYS_PUTS
; line 20 :disp text 2 3 "Hi"
  LD A,2
  LD H,A
  LD A,3
  LD L,A
  LD (CURROW),HL
  LD HL,STR0
  CALL SYS_PUTS
; line 21 :disp menu 10 20 "Menu"
  LD A,10
  LD L,A
  LD A,20
  LD H,A
  LD (PENCOL),HL
  LD HL,STR1
  CALL SYS_VPUTS
; line 22 :disp menu x y s
  LD A,(var_x)
  LD L,A
  LD A,(var_y)
  LD H,A
  LD (PENCOL),HL
  LD HL,var_s
  CALL SYS_VPUTS
; line 23 :disp hex k
  LD A,(var_k)
  CALL sys_disp_hex
; line 24 :disp hex r
  LD HL,(var_r)
 LD A,H
  CALL sys_disp_hex
 LD A,L
  CALL sys_disp_hex
; line 25 :disp deci c
  LD A,(var_c)
  LD H,0
  LD L,A
  XOR A
  CALL SYS_DISPHL
; line 26 :disp deci r
  LD HL,(var_r)
  XOR A
  CALL SYS_DISPHL
; line 27 :disp deci (c + 1)
  LD A,(var_c)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD H,0
  LD L,A
  XOR A
  CALL SYS_DISPHL
; line 28 :disp char_m 'M'
  LD A,'M'
  CALL SYS_VPUTMAP
; line 29 :disp char_tx c
  LD A,(var_c)
  CALL SYS_PUTC
; line 30 :disp char_tr 65
  LD A,65
  CALL SYS_PUTMAP
; line 31 :get_rand
; line 32 :r = (rand)
  POP HL
  ld A,L
  LD H,0
  LD L,A
  LD (var_r),HL
; line 33 :save_rand
; line 34 :pt_on 1 2
  LD A,1
  LD B,A
  LD A,2
  LD C,A
  LD D,1
  CALL sys_Ipoint
; line 35 :pt_off x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD D,0
  CALL sys_Ipoint
; line 36 :pt_xor (x + 1) 30
  LD A,(var_x)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD B,A
  LD A,30
  LD C,A
  LD D,2
  CALL sys_Ipoint
; line 37 :sprite x y SPRITE
; line 38 :circle 30 30 3
; line 39 :circle x y 10
; line 40 :circle 80 30 (c + 1)
  LD A,(var_c)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  PUSH HL
; line 41 :send_byte 165
  LD A,165
  CALL sys_Send_By
; line 42 :send_byte c
  LD A,(var_c)
  CALL sys_Send_By
; line 43 :send_byte (c + 1)
  LD A,(var_c)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  CALL sys_Send_By
; line 44 :c = (get_byte)
  CALL sys_Rece_By
  LD L,A
  ld A,L
  LD (var_c),A
; line 45 :get_byte
  CALL sys_Rece_By
  RET
KEYTAB:
  .db 0,1,2,3
SPRITE:
  .db 8,8,$FF,$81,$81,$81,$81,$81,$81,$FF
; DATA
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
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;00-09 - (not) valid
 .db 'X','T','O','J','E'      ;0A-0E - valid
 .db 0,0                     ;0F-10 - not valid
 .db ' ','W','S','N','I'     ;11-15 - valid
 .db 'D'                     ;16    - valid
 .db 0,0                     ;17-18 - not valid
 .db 'Z','V','R','M','H','C' ;19-1E - valid
 .db 0,0                     ;1F-20 - not valid
 .db 'Y','U','Q','L','G','B' ;21-26 - valid
 .db 0,0,0                   ;27-29 - not valid
 .db '=','P','K','F','A'     ;2A-2E - valid
 .db 0,0,0,0,0,0,0,0,0,0     ;Rest  - not valid
Sys_ASCIIlower:
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;00-09 - (not) valid
 .db 'x','t','o','j','e'      ;0A-0E - valid
 .db 0,0                     ;0F-10 - not valid
 .db ' ','w','s','n','i'     ;11-15 - valid
 .db 'd'                     ;16    - valid
 .db 0,0                     ;17-18 - not valid
 .db 'z','v','r','m','h','c' ;19-1E- valid
 .db 0,0                     ;1F-20 - not valid
 .db 'y','u','q','l','g','b' ;21-26 - valid
 .db 0,0,0                   ;27-29 - not valid
 .db '=','p','k','f','a'     ;2A-2E - valid
 .db 0,0,0,0,0,0,0,0,0,0     ;Rest  - not valid
Sys_ASCIInums:
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;00-09 - (not) valid
 .db $2B,$2D,$2A,$2F,$5E             ;0A-0E - valid
 .db 0,0,$1A,'3','6','9',')'
 .db 0,0,0,'.','2','5','8','('
 .db 0,0,0,'0','1','4','7',$1B
 .db 0,0,0,0,0,$2C,$12,0,0,0,0
 .db 0,0,0,0,0,0,0,0
STR0:
  .db "Hi",0
STR1:
  .db "Menu",0
sys_disp_hex:
        push hl
        ld h,a
        rrca
        rrca
        rrca
        rrca
        and $0f
        cp      10
        jr      c,sys_below102
        add     a,7
sys_below102:
        add     a,'0'
        CALL sys_putc
        ld a,h
;        ld hl,(CURROW)
;        inc h
;        ld (CURROW),hl
        and $0f
        cp      10
        jr      c,sys_below101
        add     a,7
sys_below101:
        add     a,'0'
        CALL sys_putc
;        ld hl,(CURROW)
;        inc h
;        ld (CURROW),hl
        pop hl
        ret
sys_Rece_By:
                ld    e,1       ; for the OR
                ld    c,0       ; byte receive
           ld    b,8       ; counter
                ld    a,$C0
                out   (7),a
sys_rb_w_Start:
          in    a,(7)
          and 3
                cp  3
                jr    nz,sys_rb_get_bit
          CALL sys_Test_Break
                jr    sys_rb_w_Start
sys_rb_get_bit:
                cp    2
                jr    z,sys_rb_receive_zero
                ld    a,c
                or    e
                ld    c,a
                ld    a,$D4
                out   (7),a
                jr    sys_rb_waitStop
sys_rb_receive_zero:
                ld    a,$E8
                out   (7),a
sys_rb_waitStop:
                CALL sys_Test_Break
          in    a,(7)
          and   3
                jr    z,sys_rb_waitStop
                ld    a,$c0
                out   (7),a
                rl    e
          djnz    sys_rb_w_Start
                ld    a,c
          ret
sys_Send_By:
          ld    b,8
                ld    c,a ;byte to send
                ld    a,$C0
                out   (7),a
sys_w_setport3:
          in    a,(7)
          and 3
                cp  3
                jr    z,sys_calc_bit
          CALL sys_Test_Break
                jr    sys_w_setport3
sys_calc_bit:
                ld    a,c
          and   1
          jr    z,sys_send_one
sys_send_zero:
          ld    a,$E8
          out   (7),A
                jr    sys_wait_setport
sys_send_one:
          ld    a,$D4
          out   (7),A
sys_wait_setport:
          CALL sys_Test_Break
                in    a,(7)
          and   3
                jr    nz,sys_wait_setport
          ld    a,$C0
          out   (7),A
          srl c
          djnz sys_w_setport3
          ret
sys_Test_Break:
  PUSH HL
  CALL SYS_GETK
  POP HL
  CP K_STO
  RET NZ
  POP HL
  LD A,K_EXIT
  RET
  .end
