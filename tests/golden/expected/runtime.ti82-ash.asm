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
; Keys, text, random numbers, graphics and the link port.
; line 2 :byte k
var_k  =  GRAPH_MEM + 0
; line 3 :byte c
var_c  =  GRAPH_MEM + 1
; line 4 :byte x
var_x  =  GRAPH_MEM + 2
; line 5 :byte y
var_y  =  GRAPH_MEM + 3
; line 6 :word r
var_r  =  GRAPH_MEM + 4
; line 7 :string s 10
var_s  =  GRAPH_MEM + 6
; line 8 :k = (readkey)
  CALL GET_KEY
  LD L,A
  ld A,L
  LD (var_k),A
; line 9 :waitkey
sys_loop0:
  HALT
  CALL GET_KEY
  OR A
  jr z,sys_loop0
; line 10 :k = (waitkey)
sys_loop1:
  HALT
  CALL GET_KEY
  OR A
  jr z,sys_loop1
  LD L,A
  ld A,L
  LD (var_k),A
; line 11 :c = (transkey upper k)
  LD HL,Sys_ASCIIupper
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD A,(var_k)
  CALL_(sys_ade)
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 12 :c = (transkey lower k)
  LD HL,Sys_ASCIIlower
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD A,(var_k)
  CALL_(sys_ade)
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 13 :c = (transkey number k)
  LD HL,Sys_ASCIInums
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD A,(var_k)
  CALL_(sys_ade)
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 14 :c = (transkey KEYTAB k)
  LD HL,KEYTAB
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD A,(var_k)
  CALL_(sys_ade)
  LD H,0
  LD L,A
  ld A,L
  LD (var_c),A
; line 15 :locate_t 1 2
  LD A,1
  LD H,A
  LD A,2
  LD L,A
  LD (CURSOR_ROW),HL
; line 16 :locate_t x y
  LD A,(var_x)
  LD H,A
  LD A,(var_y)
  LD L,A
  LD (CURSOR_ROW),HL
; line 17 :locate_m 10 20
  LD A,10
  LD H,A
  LD A,20
  LD L,A
  LD (CURSOR_X),HL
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
  LD H,D
  LD L,A
  LD (CURSOR_X),HL
; line 19 :disp text 0 0 s
  LD A,0
  LD H,A
  LD A,0
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,var_s
  ROM_CALL(D_ZT_STR)
; line 20 :disp text 2 3 "Hi"
  LD A,2
  LD H,A
  LD A,3
  LD L,A
  LD (CURSOR_ROW),HL
  LD HL,STR0
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZT_STR)
; line 21 :disp menu 10 20 "Menu"
  LD A,10
  LD L,A
  LD A,20
  LD H,A
  LD (CURSOR_X),HL
  LD HL,STR1
  PUSH DE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  POP DE
  ROM_CALL(D_ZM_STR)
; line 22 :disp menu x y s
  LD A,(var_x)
  LD L,A
  LD A,(var_y)
  LD H,A
  LD (CURSOR_X),HL
  LD HL,var_s
  ROM_CALL(D_ZM_STR)
; line 23 :disp hex k
  LD A,(var_k)
  CALL_(sys_disp_hex);
; line 24 :disp hex r
  LD HL,(var_r)
 LD A,H
  CALL_(sys_disp_hex);
 LD A,L
  CALL_(sys_disp_hex);
; line 25 :disp deci c
  LD A,(var_c)
  LD H,0
  LD L,A
  ROM_CALL(D_HL_DECI)
; line 26 :disp deci r
  LD HL,(var_r)
  ROM_CALL(D_HL_DECI)
; line 27 :disp deci (c + 1)
  LD A,(var_c)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  LD H,0
  LD L,A
  ROM_CALL(D_HL_DECI)
; line 28 :disp char_m 'M'
  LD A,'M'
  ROM_CALL(M_CHARPUT)
; line 29 :disp char_tx c
  LD A,(var_c)
  ROM_CALL(TX_CHARPUT)
; line 30 :disp char_tr 65
  LD A,65
  ROM_CALL(TR_CHARPUT)
; line 31 :get_rand
var_sys_rseed  =  GRAPH_MEM + 16
  LD HL,Perm_sys_rseed
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  LD (var_sys_rseed),HL
var_sys_seed  =  GRAPH_MEM + 18
  LD HL,(var_sys_rseed)
  CALL LD_HL_MHL
  LD (var_sys_seed),HL
; line 32 :r = (rand)
  CALL_(sys_random2)
  LD HL,(var_sys_seed)
  LD (var_r),HL
; line 33 :save_rand
  LD HL,(var_sys_seed)
  LD E,H
  LD D,L
  LD HL,var_sys_rseed
  CALL LD_HL_MHL
  LD (HL),D
  INC HL
  LD (HL),E
; line 34 :pt_on 1 2
  LD A,1
  LD B,A
  LD A,2
  LD C,A
  CALL_(sys_PutPixel);
; line 35 :pt_off x y
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  CALL_(sys_DelPixel);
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
  CALL_(sys_XorPixel);
; line 37 :sprite x y SPRITE
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD HL,SPRITE
  LD DE,(PROGRAM_ADDR)
  ADD HL,DE
  CALL_(sys_PUTSPRITE)
; line 38 :circle 30 30 3
  LD A,30
  LD D,A
  LD A,30
  LD E,A
  LD A,3
  LD B,A
  CALL_(sys_Circle)
; line 39 :circle x y 10
  LD A,(var_x)
  LD D,A
  LD A,(var_y)
  LD E,A
  LD A,10
  LD B,A
  CALL_(sys_Circle)
; line 40 :circle 80 30 (c + 1)
  LD A,(var_c)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  PUSH HL
  LD A,80
  LD D,A
  LD A,30
  LD E,A
  POP HL
  ld A,L
  LD B,A
  CALL_(sys_Circle)
; line 41 :send_byte 165
  LD A,165
  CALL_(sys_Send_By);
; line 42 :send_byte c
  LD A,(var_c)
  CALL_(sys_Send_By);
; line 43 :send_byte (c + 1)
  LD A,(var_c)
  LD D,A
  LD A,1
  ADD A,D
  LD L,A
  ld A,L
  CALL_(sys_Send_By);
; line 44 :c = (get_byte)
  CALL_(sys_Rece_By);
  LD L,A
  ld A,L
  LD (var_c),A
; line 45 :get_byte
  CALL_(sys_Rece_By);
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
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid
 .db $22,'W','R','M','H'             ;0A-0E - + - * / ^
 .db 0,0,'?',0,'V','Q','L','G'       ;0F-16 - (-) 3 6 9 ) tan
 .db 0,0,':','Z','U','P','K','F','C' ;17-1F - . 2 5 8 ( cos prgm
 .db 0,' ','Y','T','O','J','E','B'   ;20-27 - 0 1 4 7 , sin matrix
 .db 0,0,'X','S','N','I','D','A'     ;28-2F - sto ln log x2 x-1 math
 .db 0,0,0,0,0,0,0,0,0               ;30-38 - not valid
Sys_ASCIIlower:
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid
 .db $22,'w','r','m','h'             ;0A-0E - + - * / ^
 .db 0,0,'?',0,'v','q','l','g'       ;0F-16 - (-) 3 6 9 ) tan
 .db 0,0,':','z','u','p','k','f','c' ;17-1F - . 2 5 8 ( cos prgm
 .db 0,' ','y','t','o','j','e','b'   ;20-27 - 0 1 4 7 , sin matrix
 .db 0,0,'x','s','n','i','d','a'     ;28-2F - sto ln log x2 x-1 math
 .db 0,0,0,0,0,0,0,0,0               ;30-38 - not valid
Sys_ASCIInums:
 .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid
 .db $2B,$2D,$2A,$2F,$5E             ;0A-0E - + - * / ^
 .db 0,0,$1A,'3','6','9',')'         ;0F-15
 .db 0,0,0,'.','2','5','8','('       ;16-1D
 .db 0,0,0,'0','1','4','7',$2C       ;1E-25 - the comma key
 .db 0,0,0,0,0,0,0,$12,0,0,0         ;26-30 - x squared
 .db 0,0,0,0,0,0,0,0                 ;31-38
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
        ROM_CALL(TX_CHARPUT)
        ld a,h
;        ld hl,(CURSOR_ROW)
;        inc h
;        ld (CURSOR_ROW),hl
        and $0f
        cp      10
        jr      c,sys_below101
        add     a,7
sys_below101:
        add     a,'0'
        ROM_CALL(TX_CHARPUT)
;        ld hl,(CURSOR_ROW)
;        inc h
;        ld (CURSOR_ROW),hl
        pop hl
        ret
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
sys_PutPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        or     (HL)
        ld     (HL),a
  RET
sys_DelPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        xor    $ff
        and    (HL)
        ld     (HL),a
  RET
sys_XorPixel:
        ROM_CALL(FIND_PIXEL)
        ld     de,$FC00
        add    hl,de
        xor    (HL)
        ld     (HL),a
  RET
sys_PUTSPRITE:
      Ld de,VIDEO_MEM
      Ld a,63
      Sub c
      Ld c,a
      Push hl 
      Push hl
      ROM_CALL(FIND_PIXEL)
      Add hl,de
      Ex de,hl
      Pop hl
      Ld b,(hl)
      Inc hl
      Ld c,(hl)
      Inc hl
      Push hl
      Pop ix
      Ex de,hl
sys_PS_NewRow:
      Push bc
      Ld d,(ix)
      Inc ix
      Push af
      Push hl
sys_PS_NewCol:
      Rl d
      Ld e,a
      Jr nc,sys_PS_NoPixel
      Or (hl)
      Ld (hl),a
      Jr sys_PS_NextPixel
sys_PS_NoPixel:
      Cpl
      And (hl)
      Ld (hl),a
sys_PS_NextPixel:
      Ld a,e
      Rrca
      Jr nc,sys_PS_SameByte
      Inc hl
sys_PS_SameByte:
      Djnz sys_PS_NewCol
      Pop hl
      Pop af
      Ld de,16
      Add hl,de
      Pop bc
      Dec c
      Jr nz,sys_PS_NewRow
      Pop hl
      Ret
sys_Circle:
        ld      H,0
        ld      L,B
        rlc     B
        ld      A,$03
        sub     B
        push    AF
sys_circLoop:
        ld      A,D             ;Point #1
        add     A,H
        ld      B,A
        ld      A,E
        add     A,L
        ld      C,A
        CALL_(sys_PointOn)
        ld      A,E             ;Point #2
        sub     L
        ld      C,A
        CALL_(sys_PointOn)
        ld      A,D             ;Point #4
        sub     H
        ld      B,A
        CALL_(sys_PointOn)
        ld      A,E             ;Point #3
        add     A,L
        ld      C,A
        CALL_(sys_PointOn)
        ld      A,D             ;Point #5
        add     A,L
        ld      B,A
        ld      A,E
        add     A,H
        ld      C,A
        CALL_(sys_PointOn)
        ld      A,E             ;Point #6
        sub     H
        ld      C,A
        CALL_(sys_PointOn)
        ld      A,D             ;Point #8
        sub     L
        ld      B,A
        CALL_(sys_PointOn)
        ld      A,E             ;Point #7
        add     A,H
        ld      C,A
        CALL_(sys_PointOn)
        ld      A,H             ;is the circle finished ?
        sub     L
        jr      NC,sys_EndCircle     ;yes
        pop     AF
        ld      B,A
        ld      A,H
        bit     7,B
        jr      Z,sys_Pos
sys_Neg:                            ;case d<0
        rla
        rla
        add     A,B
        add     A,$06
        push    AF
        jr      sys_EndC
sys_Pos:                            ;case d>=0
        sub     L
        rla
        rla
        add     A,B
        add     A,$0A
        push    AF
        dec     L
sys_EndC:                           ;one loop has been performed
        inc     H
        jr      sys_circLoop
sys_EndCircle:
        pop     AF              ;MUST NOT BE REMOVED
        ret
sys_PointOn:
        push    HL              ;MUST NOT BE REMOVED
        push    DE              ;MUST NOT BE REMOVED
        CALL_(sys_PutPixel)
        pop     DE              ;MUST NOT BE REMOVED
        pop     HL              ;MUST NOT BE REMOVED
        ret
sys_Rece_By:
                ld    e,1       ; for the OR
                ld    c,0       ; byte receive
           ld    b,8       ; counter
                ld    a,$C0
                out   (0),a
sys_rb_w_Start:
          in    a,(0)
          and 3
                cp  3
                jr    nz,sys_rb_get_bit
          CALL_(sys_Test_Break)
                jr    sys_rb_w_Start
sys_rb_get_bit:
                cp    2
                jr    z,sys_rb_receive_zero
                ld    a,c
                or    e
                ld    c,a
                ld    a,$D4
                out   (0),a
                jr    sys_rb_waitStop
sys_rb_receive_zero:
                ld    a,$E8
                out   (0),a
sys_rb_waitStop:
                CALL_(sys_Test_Break)
          in    a,(0)
          and   3
                jr    z,sys_rb_waitStop
                ld    a,$c0
                out   (0),a
                rl    e
          djnz    sys_rb_w_Start
                ld    a,c
          ret
sys_Send_By:
          ld    b,8
                ld    c,a ;byte to send
                ld    a,$C0
                out   (0),a
sys_w_setport3:
          in    a,(0)
          and 3
                cp  3
                jr    z,sys_calc_bit
          CALL_(sys_Test_Break)
                jr    sys_w_setport3
sys_calc_bit:
                ld    a,c
          and   1
          jr    z,sys_send_one
sys_send_zero:
          ld    a,$E8
          out   (0),A
                jr    sys_wait_setport
sys_send_one:
          ld    a,$D4
          out   (0),A
sys_wait_setport:
          CALL_(sys_Test_Break)
                in    a,(0)
          and   3
                jr    nz,sys_wait_setport
          ld    a,$C0
          out   (0),A
          srl c
          djnz sys_w_setport3
          ret
sys_Test_Break:
  LD A,($8001)
  CP K_STO
  RET NZ
  POP HL
  LD A,K_EXIT
  RET
  .end
