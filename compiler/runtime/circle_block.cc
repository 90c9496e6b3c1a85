#include "runtime/circle_block.h"

#include <string>

#include "runtime/block_template.h"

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
    "        {call sys_PointOn}",
    "",
    "        ld      A,E             ;Point #2",
    "        sub     L",
    "        ld      C,A",
    "        {call sys_PointOn}",
    "",
    "        ld      A,D             ;Point #4",
    "        sub     H",
    "        ld      B,A",
    "        {call sys_PointOn}",
    "",
    "        ld      A,E             ;Point #3",
    "        add     A,L",
    "        ld      C,A",
    "        {call sys_PointOn}",
    "",
    "        ld      A,D             ;Point #5",
    "        add     A,L",
    "        ld      B,A",
    "        ld      A,E",
    "        add     A,H",
    "        ld      C,A",
    "        {call sys_PointOn}",
    "",
    "        ld      A,E             ;Point #6",
    "        sub     H",
    "        ld      C,A",
    "        {call sys_PointOn}",
    "",
    "        ld      A,D             ;Point #8",
    "        sub     L",
    "        ld      B,A",
    "        {call sys_PointOn}",
    "",
    "        ld      A,E             ;Point #7",
    "        add     A,H",
    "        ld      C,A",
    "        {call sys_PointOn}",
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

    "{plot}",
};

// Plots B, C keeping the circle's DE (centre) and HL (steps): under the
// shells through sys_PutPixel, appended beside the circle.
constexpr std::string_view kShellPlot =
    "sys_PointOn:\n"
    "        push    HL              ;MUST NOT BE REMOVED\n"
    "        push    DE              ;MUST NOT BE REMOVED\n"
    "        CALL_(sys_PutPixel)\n"
    "        pop     DE              ;MUST NOT BE REMOVED\n"
    "        pop     HL              ;MUST NOT BE REMOVED\n"
    "        ret";

// The system's point routine, D = 1 to set; a point off the screen is left
// out, since what the system does with one is not known. B and C are kept
// whatever the system routine does with them.
std::string system_plot(const Profile& p) {
  return "sys_PointOn:\n"
         "        ld      A,B\n"
         "        cp      " + std::to_string(8 * p.draw_row_bytes) + "\n"
         "        ret     NC\n"
         "        ld      A,C\n"
         "        cp      64\n"
         "        ret     NC\n"
         "        push    HL\n"
         "        push    DE\n"
         "        push    BC\n"
         "        ld      D,1\n" + "        " + p.syscall("sys_Ipoint").substr(2) + "\n"
         "        pop     BC\n"
         "        pop     DE\n"
         "        pop     HL\n"
         "        ret";
}

std::string circle_parameter(const Profile& p, std::string_view name) {
  if (name == "plot") return p.pixel_routines ? std::string(kShellPlot) : system_plot(p);
  return common_parameter(p, name);
}

const BlockTemplate kCircleBlocks(kCircle, circle_parameter);

}  // namespace

std::span<const std::string_view> circle_block(Target target) { return kCircleBlocks[target]; }

}  // namespace kiv
