; TI-83: the names KIV programs use, with the calculator's own values.
; docs/include-files.md gives how each value is known.
;
; Send(9prgmNAME) runs the program's code as a copy at $9327; system
; routines are reached with a plain CALL.

sys_clrlcdfull = $4755
SYS_CLRLCD = $4755
SYS_CLRSCRN = $475D
SYS_PUTS = $470D
SYS_VPUTS = $4781
SYS_DISPHL = $4709
SYS_PUTC = $4705
sys_putc = $4705
SYS_PUTMAP = $4701
SYS_VPUTMAP = $477D
sys_Ipoint = $4AE8
SYS_GETK = $4014
SYS_LDHLIND = $4000
SYS_GRBUFCPY = $4B9C
SYS_RUNINDOFF = $4795
SYS_HOMEUP = $4775

; memory
PLOTSSCREEN = $8E29
SAVESSCREEN = $8265
TEXTSHADOW = $80C9
CURROW = $800C
CURCOL = $800D
PENCOL = $8252
PENROW = $8253

; system flags: offsets from IY and bit numbers
textflags = $05
textinverse = 3
APPFLAGS = $0D
APPTEXTSAVE = 1
APPAUTOSCROLL = 2
GRAPHFLAGS = $03
GRAPHDRAW = 0
INDICFLAGS = $12
INDICONLY = 2
SGRFLAGS = $14
TEXTWRITE = 7

#include keys-83.inc
