#!/usr/bin/env python3
"""Writes a large, realistic KIV source to stdout.

    gen_kiv.py LINES [--vars N] [--target kiv85|kiv82-oshell|kiv82-ash|kiv83|kiv86] [--seed S]

The program declares N variables of every kind, then repeats blocks of
statements over them until it has LINES lines: assignments, nested
expressions, comparisons and logic, if/while/for blocks, strings, array and
matrix elements, keyboard, text, graphics, link and random statements (each
only on the targets that offer it), and assembly lines in between. The output
depends only on the arguments, so timings and byte comparisons are repeatable.
"""
import argparse
import itertools
import random

SHELLS = {"kiv85", "kiv82-oshell", "kiv82-ash"}


def declarations(n, rnd):
    lines, names = [], {"b": [], "w": [], "ba": [], "wa": [], "bm": [], "wm": [], "s": [], "p": []}
    kinds = ["b", "b", "b", "w", "w", "ba", "wa", "bm", "wm", "s", "p"]
    for i in range(n):
        k = kinds[i % len(kinds)]
        name = f"{k}{i}"
        names[k].append(name)
        if k == "b":
            lines.append(f"byte {name}")
        elif k == "w":
            lines.append(f"word {name}")
        elif k == "ba":
            lines.append(f"barray {name} {rnd.randint(4, 40)}")
        elif k == "wa":
            lines.append(f"warray {name} {rnd.randint(4, 20)}")
        elif k == "bm":
            lines.append(f"bmatrix {name} 4 {rnd.randint(2, 8)}")
        elif k == "wm":
            lines.append(f"wmatrix {name} 3 {rnd.randint(2, 6)}")
        elif k == "s":
            lines.append(f"string {name} {rnd.randint(8, 40)}")
        else:
            lines.append(f"{'perm_byte' if i % 2 else 'perm_word'} {name}")
        if i % 997 == 500:
            lines.append("var_loc TEXT_MEM")
    return lines, names


def blocks(target, names, rnd):
    b, w, ba, wa, bm, wm, s = (names[k] for k in ("b", "w", "ba", "wa", "bm", "wm", "s"))
    pick = rnd.choice
    labels = itertools.count()

    def operand():
        r = rnd.random()
        if r < 0.4:
            return pick(b)
        if r < 0.6:
            return str(rnd.randint(0, 255))
        if r < 0.8:
            return f"{pick(ba)}[{pick(b)}]"
        return f"{pick(bm)}{{{rnd.randint(0, 3)},{pick(b)}}}"

    def expr(depth):
        if depth == 0:
            return operand()
        op = pick(["+", "-", "*", "/", "mod", "and", "or", "==", ">", "<"])
        return f"({expr(depth - 1)} {op} {operand()})"

    common = [
        lambda: [f"{pick(b)} = {expr(rnd.randint(1, 4))}"],
        lambda: [f"{pick(w)} = ({pick(w)} + {rnd.randint(256, 60000)})"],
        lambda: [f"{pick(ba)}[{pick(b)}] = {expr(2)}"],
        lambda: [f"{pick(wa)}[{rnd.randint(0, 3)}] = ({pick(w)} - {pick(w)})"],
        lambda: [f"{pick(bm)}{{{pick(b)},1}} = {pick(b)}"],
        lambda: [f"{pick(wm)}{{1,{pick(b)}}} = {pick(w)}"],
        lambda: [f"if ({pick(b)} == {expr(1)})", f"  {pick(b)} = (not {pick(b)})", "endif"],
        lambda: [f"while (({pick(b)} < 10) and ({pick(b)} > 0))", f"  {pick(b)} = ({pick(b)} + 1)",
                 "  JR $+2", "endwhile"],
        lambda: [f"for {pick(b)} = 0 to {rnd.randint(1, 99)}", f"  disp deci {pick(b)}", "next"],
        lambda: [f"for {pick(b)} = 9 downto 0", f"  pt_on {pick(b)} {pick(b)}", "next"],
        lambda: [f"{pick(s)} = \"TEXT {rnd.randint(0, 999)}\"", f"concatstr {pick(s)} {pick(s)}",
                 f"{pick(w)} = (length {pick(s)})"],
        lambda: [f"disp text {rnd.randint(0, 15)} {rnd.randint(0, 7)} \"HELLO (WORLD)\""],
        lambda: [f"disp hex {pick(w)}", f"disp char_tx {pick(b)}", "locate_t 0 1"],
        lambda: [f"{pick(b)} = (waitkey)", f"{pick(b)} = (transkey upper {pick(b)})"],
        lambda: [f"pt_xor {pick(b)} 30", f"pt_off {pick(b)} {pick(b)}"],
        lambda: [f"send_byte {pick(b)}", f"{pick(b)} = (get_byte)"],
        lambda: [f"lda {pick(b)}", "  ADD A,1", f"sta {pick(b)}", f"ldhl {pick(w)}", f"sthl {pick(w)}"],
        lambda: [f"sub {pick(s)} {pick(s)} 1 3", f"constr C{next(labels)} \"NAMED\""],
        lambda: [f"label{next(labels)}:", "  LD A,(HL)", "  PUSH HL", "  POP HL",
                 "; a comment line", "cls", "normal", "reverse", f"goto label{rnd.randint(0, 99)}"],
        lambda: [f"{pick(w)} = *{pick(w)}", f"^{pick(w)} = {pick(b)}"],
    ]
    shells = [
        lambda: [f"inc {pick(b)}", f"dec {pick(w)}", "cleartext"],
        lambda: ["get_rand", f"{pick(b)} = (rand)", "save_rand"],
        lambda: [f"sprite {pick(b)} {pick(b)} SPRITE_DATA", "chk_on", "warp_off"],
    ]
    systems = [lambda: ["writeto_mem", "writeto_lcd"]]
    out = common + (shells if target in SHELLS else systems)
    if target == "kiv85":
        out.append(lambda: [f"circle {pick(b)} {pick(b)} 5"])
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("lines", type=int)
    ap.add_argument("--vars", type=int, default=20000)
    ap.add_argument("--target", default="kiv85")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    out, names = declarations(min(a.vars, max(a.lines // 2, 22)), rnd)
    makers = blocks(a.target, names, rnd)
    while len(out) < a.lines - 1:
        out.extend(rnd.choice(makers)())
    out = out[: a.lines - 1]
    out.append("  RET")
    print("\n".join(out))


if __name__ == "__main__":
    main()
