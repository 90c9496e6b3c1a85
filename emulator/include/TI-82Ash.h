; Stand-in for the Ash include file, written for the
; emulator (kiv run, kiv build --emulator). Every entry point is an address
; in the trap area $4000-$40FF that the emulator serves; data addresses follow
; its memory map. A real calculator has other addresses: a program built
; with this file crashes there.
#include shell_common.inc
#include keys-83.inc
