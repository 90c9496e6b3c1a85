/*
 * Turns a keyword without operands into fixed assembler lines for the target being compiled. The
 * work takes two calls: find_inline gives the row of a keyword, and write_inline picks that row's
 * cell by the target in the state's profile and emits it line by line. The rows are constants, so
 * a lookup changes nothing and its result can be kept. While compiling, the table is checked
 * against the availability table, so a keyword has to be changed in both together.
 */
#include "inline_statements.h"

#include <string>

#include "availability.h"
#include "state.h"

namespace kiv {

namespace {

// The shells keep their system flags at fixed IY offsets; the TI-83 names them.
// scroll_on/off write "$0D": a bare "0D" reads as decimal 0 and would flip a
// bit of the wrong flag byte.
constexpr InlineStatement kInline[] = {
    {"cls", {"  ROM_CALL(CLEARLCD)", "  ROM_CALL(CLEARLCD)", "  ROM_CALL(CLEARLCD)",
             "  CALL sys_clrlcdfull", "  CALL sys_clrlcdfull"}},
    {"cleartext", {"  ROM_CALL(CLEARTEXT)", "  ROM_CALL(CLEARTEXT)", "  ROM_CALL(CLEARTEXT)",
                   "  CALL sys_clrscrnfull", "  CALL sys_clrscrnfull"}},
    {"normal", {"  RES 3,(IY+05)", "  RES 3,(IY+05)", "  RES 3,(IY+05)",
                "  RES textinverse,(IY+textflags)", "  RES 3,(IY+05)"}},
    {"reverse", {"  SET 3,(IY+05)", "  SET 3,(IY+05)", "  SET 3,(IY+05)",
                 "  SET textinverse,(IY+textflags)", "  SET 3,(IY+05)"}},
    {"alttext_on", {"  SET 1,(IY+$0D)", "  SET 1,(IY+$0D)", "  SET 1,(IY+$0D)",
                    "  SET APPTEXTSAVE,(IY+APPFLAGS)", "  SET 1,(IY+$0D)"}},
    {"alttext_off", {"  RES 1,(IY+$0D)", "  RES 1,(IY+$0D)", "  RES 1,(IY+$0D)",
                     "  RES APPTEXTSAVE,(IY+APPFLAGS)", "  RES 1,(IY+$0D)"}},
    {"apd_on", {"  LD (IY+8),$8C", "  LD (IY+8),$8C", "  LD (IY+8),$8C",
                "  SET INDICONLY,(IY+INDICFLAGS)", "  SET INDICONLY,(IY+INDICFLAGS)"}},
    {"apd_reset", {"  CALL $0115", "  CALL $0115", "  CALL $0115", "", ""}},
    {"apd_off", {"  LD (IY+8),$84", "  LD (IY+8),$84", "  LD (IY+8),$84",
                 "  RES INDICONLY,(IY+INDICFLAGS)", "  RES INDICONLY,(IY+INDICFLAGS)"}},
    {"altgraph_on", {"", "  SET 1,(IY+14)", "  SET 1,(IY+14)", "", ""}},
    {"altgraph_off", {"", "  RES 1,(IY+14)", "  RES 1,(IY+14)", "", ""}},
    {"scroll_off", {"  RES 2,(IY+$0D)", "  RES 2,(IY+$0D)", "  RES 2,(IY+$0D)",
                    "  RES APPAUTOSCROLL,(IY+APPFLAGS)", "  RES 2,(IY+$0D)"}},
    {"scroll_on", {"  SET 2,(IY+$0D)", "  SET 2,(IY+$0D)", "  SET 2,(IY+$0D)",
                   "  SET APPAUTOSCROLL,(IY+APPFLAGS)", "  SET 2,(IY+$0D)"}},
    {"clrgraph_off", {"  RES 0,(IY+03)", "  RES 0,(IY+03)", "  RES 0,(IY+03)",
                      "  RES GRAPHDRAW,(IY+GRAPHFLAGS)", "  RES 0,(IY+03)"}},
    {"clrgraph_on", {"  SET 0,(IY+03)", "  SET 0,(IY+03)", "  SET 0,(IY+03)",
                     "  SET GRAPHDRAW,(IY+GRAPHFLAGS)", "  SET 0,(IY+03)"}},
    {"chk_on", {"  LD HL,ZS_BITS\n  SET 0,(HL)", "  LD HL,ZS_BITS\n  SET 0,(HL)",
                "  LD HL,ZS_BITS\n  SET 0,(HL)", "", ""}},
    {"chk_off", {"  LD HL,ZS_BITS\n  RES 0,(HL)", "  LD HL,ZS_BITS\n  RES 0,(HL)",
                 "  LD HL,ZS_BITS\n  RES 0,(HL)", "", ""}},
    {"warp_on", {"  LD HL,ZS_BITS\n  SET 1,(HL)", "  LD HL,ZS_BITS\n  SET 1,(HL)",
                 "  LD HL,ZS_BITS\n  SET 1,(HL)", "", ""}},
    {"warp_off", {"  LD HL,ZS_BITS\n  RES 1,(HL)", "  LD HL,ZS_BITS\n  RES 1,(HL)",
                  "  LD HL,ZS_BITS\n  RES 1,(HL)", "", ""}},
    {"writeto_lcd", {"", "", "", "    RES TEXTWRITE,(IY+SGRFLAGS)", "    RES TEXTWRITE,(IY+SGRFLAGS)"}},
    {"writeto_mem", {"", "", "", "    SET TEXTWRITE,(IY+SGRFLAGS)", "    SET TEXTWRITE,(IY+SGRFLAGS)"}},
    {"power_down", {"  LD A,$01\n  OUT (3),A\n  HALT\n  LD A,$0B\n  OUT (3),A",
                    "  LD A,$01\n  OUT (3),A\n  HALT\n  LD A,$0B\n  OUT (3),A",
                    "  LD A,$01\n  OUT (3),A\n  HALT\n  LD A,$0B\n  OUT (3),A", "", ""}},
};

// A keyword has lines on exactly the targets that offer it, and is a keyword.
constexpr bool lines_where_offered() {
  for (const InlineStatement& s : kInline) {
    // A row whose word the availability table lacks, or lists as something other than a keyword,
    // fails the check as well.
    const Availability* a = find_availability(s.keyword);
    if (a == nullptr || a->kind != WordKind::Keyword) return false;
    // Both sides are bools, so equal means a mismatch: an empty cell on a target that has the
    // keyword, or lines on one that does not. The last two cells of apd_reset are empty, so its
    // availability entry must leave those two targets out.
    for (Target t : kTargets)
      if (s.lines[index_of(t)].empty() == a->targets.has(t)) return false;
  }
  return true;
}
static_assert(lines_where_offered(), "inline lines that disagree with the availability table");

// Calls emit once per line, without the '\n'. In "  LD HL,ZS_BITS\n  SET 0,(HL)" the break is at
// 15, so the first piece is 15 characters long and the second starts at 16. An empty text still
// gives one empty line, and a '\n' at the end of a cell would add one.
void write_lines(State& st, std::string_view text) {
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    emit(st, text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) return;
    start = nl + 1;
  }
}

}  // namespace

// Compares the whole word, case included, row by row. The pointer leads into the constant table,
// so it stays valid and the caller frees nothing. Were a keyword entered twice, the first row
// would win.
const InlineStatement* find_inline(std::string_view keyword) {
  for (const InlineStatement& s : kInline)
    if (s.keyword == keyword) return &s;
  return nullptr;
}

// Does not ask whether the target offers the keyword: an empty cell is written as one empty line,
// with no message.
void write_inline(State& st, const InlineStatement& statement) {
  write_lines(st, statement.lines[index_of(st.profile.target)]);
}

}  // namespace kiv
