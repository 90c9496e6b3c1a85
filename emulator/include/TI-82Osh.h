; Stand-in for the OShell-82 include file, written for the assemble-and-run
; tests. Every entry point is an address in the trap area $4000-$40FF that
; the test runner emulates; data addresses follow the runner's memory map.
#include shell_common.inc
#include keys.inc
