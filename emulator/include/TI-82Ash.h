; Stand-in for the Ash include file, written for the assemble-and-run
; tests. Every entry point is an address in the trap area $4000-$40FF that
; the test runner emulates; data addresses follow the runner's memory map.
#include shell_common.inc
#include keys.inc
