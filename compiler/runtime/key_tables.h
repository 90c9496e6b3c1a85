// sys_ade and the three key-translation tables, line for line as they go into
// the data section. The same in every target. Each table holds 56 bytes, one
// per key code 1 to 56; the comments name key-code ranges as they always have.
#pragma once

#include <string_view>

namespace kiv::key_blocks {

// HL = table, A = key code -> A = byte at table + code - 1.
inline constexpr std::string_view kSysAde[] = {
    "",
    "sys_ade",
    "   DEC HL",
    "   Ld   b,a",
    "   Ld   c,0",
    "sys_ConvertLoop:",
    "   Inc  hl",
    "   Djnz sys_ConvertLoop",
    "   Ld   a,(HL)",
    "   Ret",
};

inline constexpr std::string_view kAsciiNums[] = {
    "",
    "Sys_ASCIInums:",
    " .db $07,$CF,$D7,$06,0,0,0,0,0       ;00-09 - (not) valid",
    " .db $2B,$2D,$2A,$2F,$5E             ;0A-0E - valid",
    " .db 0,0,$1A,'3','6','9',')'",
    " .db 0,0,0,'.','2','5','8','('",
    " .db 0,0,0,'0','1','4','7',$1B",
    " .db 0,0,0,0,0,$2C,$12,0,0,0,0",
    " .db 0,0,0,0,0,0,0,0",
};

inline constexpr std::string_view kAsciiUpper[] = {
    "",
    "Sys_ASCIIupper:",
    " .db $07,$CF,$D7,$06,0,0,0,0,0       ;00-09 - (not) valid",
    " .db 'X','T','O','J','E'      ;0A-0E - valid",
    " .db 0,0                     ;0F-10 - not valid",
    " .db ' ','W','S','N','I'     ;11-15 - valid",
    " .db 'D'                     ;16    - valid",
    " .db 0,0                     ;17-18 - not valid",
    " .db 'Z','V','R','M','H','C' ;19-1E - valid",
    " .db 0,0                     ;1F-20 - not valid",
    " .db 'Y','U','Q','L','G','B' ;21-26 - valid",
    " .db 0,0,0                   ;27-29 - not valid",
    " .db '=','P','K','F','A'     ;2A-2E - valid",
    " .db 0,0,0,0,0,0,0,0,0,0     ;Rest  - not valid",
};

inline constexpr std::string_view kAsciiLower[] = {
    "",
    "Sys_ASCIIlower:",
    " .db $07,$CF,$D7,$06,0,0,0,0,0       ;00-09 - (not) valid",
    " .db 'x','t','o','j','e'      ;0A-0E - valid",
    " .db 0,0                     ;0F-10 - not valid",
    " .db ' ','w','s','n','i'     ;11-15 - valid",
    " .db 'd'                     ;16    - valid",
    " .db 0,0                     ;17-18 - not valid",
    " .db 'z','v','r','m','h','c' ;19-1E- valid",
    " .db 0,0                     ;1F-20 - not valid",
    " .db 'y','u','q','l','g','b' ;21-26 - valid",
    " .db 0,0,0                   ;27-29 - not valid",
    " .db '=','p','k','f','a'     ;2A-2E - valid",
    " .db 0,0,0,0,0,0,0,0,0,0     ;Rest  - not valid",
};

}  // namespace kiv::key_blocks
