; TI-85 under ZShell 4: the names KIV programs use, with the calculator's
; own values. docs/include-files.md gives how each value is known.
;
; A program is a string variable that ZShell runs where it lies: the
; source is assembled at 0, and code reaches its own labels through the
; helpers below, which add the word at PROGRAM_ADDR.

; ZShell's dispatcher takes the index byte after the call.
#define ROM_CALL(index) CALL $8C09 \ .db index
; The helpers take the label's offset in the word after the call.
#define CALL_(label) CALL $8C0F \ .dw label
#define JUMP_(label) CALL $8C27 \ .dw label
#define JUMP_Z(label) CALL $8C24 \ .dw label
#define JUMP_NZ(label) CALL $8C2A \ .dw label
#define CALL_Z(label) CALL $8C0C \ .dw label
#define CALL_NZ(label) CALL $8C12 \ .dw label
#define CALL_C(label) CALL $8C18 \ .dw label
#define CALL_NC(label) CALL $8C1E \ .dw label
#define JUMP_C(label) CALL $8C30 \ .dw label
#define JUMP_NC(label) CALL $8C36 \ .dw label

PROGRAM_ADDR = $8C3C
ZS_BITS = $8C40

; ROM_CALL indexes
TX_CHARPUT = $00
D_LT_STR = $01
M_CHARPUT = $02
D_ZM_STR = $03
TR_CHARPUT = $07
CLEARLCD = $08
D_HL_DECI = $09
CLEARTEXT = $0A
D_ZT_STR = $0B
BUSY_OFF = $0C
BUSY_ON = $0D
FIND_PIXEL = $80

; called directly
GET_KEY = $01BE
LD_HL_MHL = $0033

; memory
GRAPH_MEM = $8641
VIDEO_MEM = $FC00
CURSOR_ROW = $800C
CURSOR_COL = $800D
CURSOR_X = $8333
CURSOR_Y = $8334
TEXT_MEM = $80DF

#include keys-85.inc
