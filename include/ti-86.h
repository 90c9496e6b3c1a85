; TI-86: the names KIV programs use, with the calculator's own values.
; docs/include-files.md gives how each value is known.
;
; Asm(prgmNAME) runs the program at $D748; system routines are reached
; with a plain CALL.

sys_clrlcdfull = $4A7E
SYS_CLRLCD = $4A7E
SYS_CLRSCRN = $4A82
SYS_PUTS = $4A37
SYS_VPUTS = $4AA5
; shows A:HL in decimal: A must be 0 for HL alone
SYS_DISPAHL = $4A33
SYS_DISPHL = $4A33
SYS_PUTC = $4A2B
sys_putc = $4A2B
SYS_PUTMAP = $4A27
SYS_VPUTMAP = $4AA1
sys_Ipoint = $4E59
SYS_GETK = $5371
SYS_LDHLIND = $4010
SYS_GRBUFCPY = $4E39
SYS_RUNINDOFF = $4AB1
SYS_HOMEUP = $4A95

; memory
PLOTSSCREEN = $C9FA
VIDEO_MEM = $FC00
CURROW = $C00F
CURCOL = $C010
PENCOL = $C37C
PENROW = $C37D

; system flags: offsets from IY and bit numbers
INDICFLAGS = $12
INDICONLY = 2
SGRFLAGS = $18
TEXTWRITE = 6

#include keys-85.inc
