; Stand-in for the TI-83 include file, written for the assemble-and-run
; tests. Every entry point is an address in the trap area $4000-$40FF that
; the test runner emulates; data addresses follow the runner's memory map.
#include os_common.inc
#include keys.inc
