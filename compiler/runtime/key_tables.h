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

// The TI-82 and TI-83 keyboard (one key matrix): the letters printed above
// its keys, in the same three tables with the same labels. Codes whose key
// gives no character give 0; theta, which has no ASCII code, gives 0 too.
inline constexpr std::string_view kAsciiNums83[] = {
    "",
    "Sys_ASCIInums:",
    " .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid",
    " .db $2B,$2D,$2A,$2F,$5E             ;0A-0E - + - * / ^",
    " .db 0,0,$1A,'3','6','9',')'         ;0F-15",
    " .db 0,0,0,'.','2','5','8','('       ;16-1D",
    " .db 0,0,0,'0','1','4','7',$2C       ;1E-25 - the comma key",
    " .db 0,0,0,0,0,0,0,$12,0,0,0         ;26-30 - x squared",
    " .db 0,0,0,0,0,0,0,0                 ;31-38",
};

inline constexpr std::string_view kAsciiUpper83[] = {
    "",
    "Sys_ASCIIupper:",
    " .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid",
    " .db $22,'W','R','M','H'             ;0A-0E - + - * / ^",
    " .db 0,0,'?',0,'V','Q','L','G'       ;0F-16 - (-) 3 6 9 ) tan",
    " .db 0,0,':','Z','U','P','K','F','C' ;17-1F - . 2 5 8 ( cos prgm",
    " .db 0,' ','Y','T','O','J','E','B'   ;20-27 - 0 1 4 7 , sin matrix",
    " .db 0,0,'X','S','N','I','D','A'     ;28-2F - sto ln log x2 x-1 math",
    " .db 0,0,0,0,0,0,0,0,0               ;30-38 - not valid",
};

inline constexpr std::string_view kAsciiLower83[] = {
    "",
    "Sys_ASCIIlower:",
    " .db $07,$CF,$D7,$06,0,0,0,0,0       ;01-09 - arrows, then not valid",
    " .db $22,'w','r','m','h'             ;0A-0E - + - * / ^",
    " .db 0,0,'?',0,'v','q','l','g'       ;0F-16 - (-) 3 6 9 ) tan",
    " .db 0,0,':','z','u','p','k','f','c' ;17-1F - . 2 5 8 ( cos prgm",
    " .db 0,' ','y','t','o','j','e','b'   ;20-27 - 0 1 4 7 , sin matrix",
    " .db 0,0,'x','s','n','i','d','a'     ;28-2F - sto ln log x2 x-1 math",
    " .db 0,0,0,0,0,0,0,0,0               ;30-38 - not valid",
};

}  // namespace kiv::key_blocks
