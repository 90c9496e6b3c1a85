#include "runtime/circle_block.h"

namespace kiv {

namespace {

// H is the x step (from 0), L the y step (from r); the decision value rides
// on the stack as the A of a pushed AF. Between points only the coordinate
// that changes is recomputed, so sys_PointOn must leave B and C alone.
constexpr std::string_view kCircle[] = {
    // h = 0, l = r, d = 3 - 2r.
    "sys_Circle:",
    "        ld      H,0",
    "        ld      L,B",
    "        rlc     B",
    "        ld      A,$03",
    "        sub     B",
    "        push    AF",

    // The eight mirrored points of (h, l).
    "sys_circLoop:",
    "        ld      A,D             ;Point #1",
    "        add     A,H",
    "        ld      B,A",
    "        ld      A,E",
    "        add     A,L",
    "        ld      C,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,E             ;Point #2",
    "        sub     L",
    "        ld      C,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,D             ;Point #4",
    "        sub     H",
    "        ld      B,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,E             ;Point #3",
    "        add     A,L",
    "        ld      C,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,D             ;Point #5",
    "        add     A,L",
    "        ld      B,A",
    "        ld      A,E",
    "        add     A,H",
    "        ld      C,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,E             ;Point #6",
    "        sub     H",
    "        ld      C,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,D             ;Point #8",
    "        sub     L",
    "        ld      B,A",
    "        CALL_(sys_PointOn)",
    "",
    "        ld      A,E             ;Point #7",
    "        add     A,H",
    "        ld      C,A",
    "        CALL_(sys_PointOn)",
    "",

    // Done once h >= l.
    "        ld      A,H             ;is the circle finished ?",
    "        sub     L",
    "        jr      NC,sys_EndCircle     ;yes",

    // RLA rotates the carry in: the lines, not a formula, fix the next d.
    "        pop     AF",
    "        ld      B,A",
    "        ld      A,H",
    "        bit     7,B",
    "        jr      Z,sys_Pos",
    "sys_Neg:                            ;case d<0",
    "        rla",
    "        rla",
    "        add     A,B",
    "        add     A,$06",
    "        push    AF",
    "        jr      sys_EndC",
    "sys_Pos:                            ;case d>=0",
    "        sub     L",
    "        rla",
    "        rla",
    "        add     A,B",
    "        add     A,$0A",
    "        push    AF",
    "        dec     L",
    "sys_EndC:                           ;one loop has been performed",
    "        inc     H",
    "        jr      sys_circLoop",

    // Drops the decision value.
    "sys_EndCircle:",
    "        pop     AF              ;MUST NOT BE REMOVED",
    "        ret",

    // Plots B, C keeping the circle's DE (centre) and HL (steps).
    "sys_PointOn:",
    "        push    HL              ;MUST NOT BE REMOVED",
    "        push    DE              ;MUST NOT BE REMOVED",
    "        CALL_(sys_PutPixel)",
    "        pop     DE              ;MUST NOT BE REMOVED",
    "        pop     HL              ;MUST NOT BE REMOVED",
    "        ret",
};

}  // namespace

std::span<const std::string_view> circle_block() { return kCircle; }

}  // namespace kiv
