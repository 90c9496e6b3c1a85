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
  CALL SYS_DISPHL
; line 26 :disp deci r
  LD HL,(var_r)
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
var_sys_rseed  =  PLOTSSCREEN + 16
  LD HL,Perm_sys_rseed
  LD (var_sys_rseed),HL
var_sys_seed  =  PLOTSSCREEN + 18
  LD HL,(var_sys_rseed)
  CALL SYS_LDHLIND
  LD A,R
  XOR L
  LD L,A
  LD A,R
  XOR H
  LD H,A
  LD (var_sys_seed),HL
; line 32 :r = (rand)
  CALL sys_random2
  LD HL,(var_sys_seed)
  LD (var_r),HL
; line 33 :save_rand
  LD HL,(var_sys_seed)
  LD E,H
  LD D,L
  LD HL,var_sys_rseed
  CALL SYS_LDHLIND
  LD (HL),D
  INC HL
  LD (HL),E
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
  LD A,(var_x)
  LD B,A
  LD A,(var_y)
  LD C,A
  LD HL,SPRITE
  CALL sys_PUTSPRITE
; line 38 :circle 30 30 3
  LD A,30
  LD D,A
  LD A,30
  LD E,A
  LD A,3
  LD B,A
  CALL sys_Circle
; line 39 :circle x y 10
  LD A,(var_x)
  LD D,A
  LD A,(var_y)
  LD E,A
  LD A,10
  LD B,A
  CALL sys_Circle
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
  CALL sys_Circle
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
  CALL sys_Rece_By;
  LD L,A
  ld A,L
  LD (var_c),A
; line 45 :get_byte
  CALL sys_Rece_By;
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
        CALL SYS_PUTC
 ;       ld hl,(CURROW)
 ;       inc h
 ;       ld (CURROW),hl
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
sys_PUTSPRITE:
      push hl
      ld a,b
      cp 96
      jr nc,sys_PS_Done
      ld a,c
      cp 64
      jr nc,sys_PS_Done
      ld a,96
      sub b
      cp (hl)
      jr c,sys_PS_Wide
      ld a,(hl)
sys_PS_Wide:
      or a
      jr z,sys_PS_Done
      ld d,a
      inc hl
      ld a,64
      sub c
      cp (hl)
      jr c,sys_PS_High
      ld a,(hl)
sys_PS_High:
      or a
      jr z,sys_PS_Done
      ld e,a
      inc hl
      push hl
      pop ix
      push de
      ld h,0
      ld l,c
      add hl,hl
      add hl,hl
      ld d,h
      ld e,l
      add hl,hl
      add hl,de
      ld a,b
      srl a
      srl a
      srl a
      ld e,a
      ld d,0
      add hl,de
      ld de,PLOTSSCREEN
      add hl,de
      ld a,b
      and 7
      ld b,a
      ld a,$80
      jr z,sys_PS_Mask
sys_PS_Shift:
      rrca
      djnz sys_PS_Shift
sys_PS_Mask:
      pop bc
sys_PS_NewRow:
      push bc
      ld d,(ix+0)
      inc ix
      push af
      push hl
sys_PS_NewCol:
      rl d
      ld e,a
      jr nc,sys_PS_NoPixel
      or (hl)
      ld (hl),a
      jr sys_PS_NextPixel
sys_PS_NoPixel:
      cpl
      and (hl)
      ld (hl),a
sys_PS_NextPixel:
      ld a,e
      rrca
      jr nc,sys_PS_SameByte
      inc hl
sys_PS_SameByte:
      djnz sys_PS_NewCol
      pop hl
      pop af
      ld de,12
      add hl,de
      pop bc
      dec c
      jr nz,sys_PS_NewRow
      CALL SYS_GRBUFCPY
sys_PS_Done:
      pop hl
      ret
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
        CALL sys_PointOn
        ld      A,E             ;Point #2
        sub     L
        ld      C,A
        CALL sys_PointOn
        ld      A,D             ;Point #4
        sub     H
        ld      B,A
        CALL sys_PointOn
        ld      A,E             ;Point #3
        add     A,L
        ld      C,A
        CALL sys_PointOn
        ld      A,D             ;Point #5
        add     A,L
        ld      B,A
        ld      A,E
        add     A,H
        ld      C,A
        CALL sys_PointOn
        ld      A,E             ;Point #6
        sub     H
        ld      C,A
        CALL sys_PointOn
        ld      A,D             ;Point #8
        sub     L
        ld      B,A
        CALL sys_PointOn
        ld      A,E             ;Point #7
        add     A,H
        ld      C,A
        CALL sys_PointOn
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
        ld      A,B
        cp      96
        ret     NC
        ld      A,C
        cp      64
        ret     NC
        push    HL
        push    DE
        push    BC
        ld      D,1
        CALL sys_Ipoint
        pop     BC
        pop     DE
        pop     HL
        ret
sys_Rece_By:
                ld    e,1       ; for the OR
                ld    c,0       ; byte receive
           ld    b,8       ; counter
                ld    a,$1C
                out   (0),a
sys_rb_w_Start:
          in    a,(0) \ sra a\ sra a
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
                ld    a,$1D
                out   (0),a
                jr    sys_rb_waitStop
sys_rb_receive_zero:
                ld    a,$1E
                out   (0),a
sys_rb_waitStop:
                CALL sys_Test_Break
          in    a,(0) \ sra a\ sra a
          and   3
                jr    z,sys_rb_waitStop
                ld    a,$1C
                out   (0),a
                rl    e
          djnz    sys_rb_w_Start
                ld    a,c
          ret
sys_Send_By:
          ld    b,8
                ld    c,a ;byte to send
                ld    a,$1C
                out   (0),a
sys_w_setport3:
          in    a,(0)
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
          ld    a,$1E
          out   (0),A
                jr    sys_wait_setport
sys_send_one:
          ld    a,$1D
          out   (0),A
sys_wait_setport:
          CALL sys_Test_Break
                in    a,(0)
          and   3
                jr    nz,sys_wait_setport
          ld    a,$1C
          out   (0),A
          srl c
          djnz sys_w_setport3
          ret
sys_Test_Break:
  CALL SYS_GETK
  CP K_STO
  RET NZ
  POP HL
  LD A,K_EXIT
  RET
  .end
