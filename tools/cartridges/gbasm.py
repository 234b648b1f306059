"""A small two-pass assembler for the handheld console's CPU, enough for our own cartridges.

Source syntax, one statement per line, ';' starts a comment:

    NAME = expression          a constant
    label:                     a label (global; names are case-sensitive)
    org expression             continue at this address
    db expr, "TEXT", ...       bytes; text goes through the charmap given to assemble()
    dw expr, ...               little-endian words
    ds count                   zero bytes
    ld a, (hl+) / ldh (0x40), a / jr nz, loop / bit 3, a / ...   instructions, lower case

Expressions are Python arithmetic over numbers (12, 0x1F, 0b101, 'A') and the names defined so
far; lo(x) and hi(x) give a word's bytes. Errors name the line.
"""
import re

R8 = {"b": 0, "c": 1, "d": 2, "e": 3, "h": 4, "l": 5, "(hl)": 6, "a": 7}
R16 = {"bc": 0, "de": 1, "hl": 2, "sp": 3}
R16_STACK = {"bc": 0, "de": 1, "hl": 2, "af": 3}
COND = {"nz": 0, "z": 1, "nc": 2, "c": 3}
ALU = {"add": 0, "adc": 1, "sub": 2, "sbc": 3, "and": 4, "xor": 5, "or": 6, "cp": 7}
CB_SHIFT = {"rlc": 0, "rrc": 1, "rl": 2, "rr": 3, "sla": 4, "sra": 5, "swap": 6, "srl": 7}
CB_BIT = {"bit": 0x40, "res": 0x80, "set": 0xC0}
PLAIN = {"nop": [0x00], "halt": [0x76], "di": [0xF3], "ei": [0xFB], "stop": [0x10, 0x00], "cpl": [0x2F],
         "scf": [0x37], "ccf": [0x3F], "daa": [0x27], "rlca": [0x07], "rrca": [0x0F], "rla": [0x17],
         "rra": [0x1F], "ret": [0xC9], "reti": [0xD9]}


class AsmError(Exception):
    pass


def split_operands(text):
    out, depth, cur, quote = [], 0, "", False
    for ch in text:
        if ch == '"':
            quote = not quote
        if ch == "," and not quote and depth == 0:
            out.append(cur.strip())
            cur = ""
            continue
        depth += ch == "(" and not quote
        depth -= ch == ")" and not quote
        cur += ch
    if cur.strip():
        out.append(cur.strip())
    return out


class Assembler:
    def __init__(self, charmap=None):
        self.charmap = charmap or {}
        self.symbols = {}
        self.final = False

    def value(self, expr):
        env = dict(self.symbols)
        env.update(lo=lambda v: v & 0xFF, hi=lambda v: (v >> 8) & 0xFF)
        expr = re.sub(r"'(.)'", lambda m: str(ord(m.group(1))), expr)
        try:
            return int(eval(expr, {"__builtins__": {}}, env))
        except NameError:
            if self.final:
                raise
            return 0  # a label defined further down: the first pass only needs sizes

    @staticmethod
    def indirect(op):
        return op.startswith("(") and op.endswith(")") and op.count("(") == 1

    def byte(self, expr):
        v = self.value(expr)
        if self.final and not -128 <= v <= 255:
            raise AsmError("byte out of range: %s = %d" % (expr, v))
        return v & 0xFF

    def word(self, expr):
        v = self.value(expr) & 0xFFFF
        return [v & 0xFF, v >> 8]

    def relative(self, expr, pc):
        offset = self.value(expr) - (pc + 2)
        if self.final and not -128 <= offset <= 127:
            raise AsmError("relative jump out of reach: %s (%d)" % (expr, offset))
        return offset & 0xFF

    def encode(self, mn, ops, pc):
        if mn in PLAIN and not ops:
            return PLAIN[mn]
        if mn == "ld":
            return self.encode_ld(ops)
        if mn == "ldh":
            d, s = ops
            if s == "a":
                return [0xE0, self.byte(d[1:-1]) & 0xFF] if d != "(c)" else [0xE2]
            return [0xF0, self.byte(s[1:-1]) & 0xFF] if s != "(c)" else [0xF2]
        if mn in ("push", "pop"):
            return [(0xC5 if mn == "push" else 0xC1) | R16_STACK[ops[0]] << 4]
        if mn == "add" and len(ops) == 2 and ops[0] == "hl":
            return [0x09 | R16[ops[1]] << 4]
        if mn in ALU:
            src = ops[-1]
            if len(ops) == 2 and ops[0] != "a":
                raise AsmError("%s takes a as its target" % mn)
            if src in R8:
                return [0x80 | ALU[mn] << 3 | R8[src]]
            return [0xC6 | ALU[mn] << 3, self.byte(src)]
        if mn in ("inc", "dec"):
            o = ops[0]
            if o in R8:
                return [(0x04 if mn == "inc" else 0x05) | R8[o] << 3]
            return [(0x03 if mn == "inc" else 0x0B) | R16[o] << 4]
        if mn == "jp":
            if ops[0] in ("hl", "(hl)"):
                return [0xE9]
            if len(ops) == 2:
                return [0xC2 | COND[ops[0]] << 3] + self.word(ops[1])
            return [0xC3] + self.word(ops[0])
        if mn == "jr":
            if len(ops) == 2:
                return [0x20 | COND[ops[0]] << 3, self.relative(ops[1], pc)]
            return [0x18, self.relative(ops[0], pc)]
        if mn == "call":
            if len(ops) == 2:
                return [0xC4 | COND[ops[0]] << 3] + self.word(ops[1])
            return [0xCD] + self.word(ops[0])
        if mn == "ret" and len(ops) == 1:
            return [0xC0 | COND[ops[0]] << 3]
        if mn == "rst":
            return [0xC7 | (self.value(ops[0]) & 0x38)]
        if mn in CB_SHIFT:
            return [0xCB, CB_SHIFT[mn] << 3 | R8[ops[0]]]
        if mn in CB_BIT:
            return [0xCB, CB_BIT[mn] | (self.value(ops[0]) & 7) << 3 | R8[ops[1]]]
        raise AsmError("unknown instruction: %s %s" % (mn, ", ".join(ops)))

    def encode_ld(self, ops):
        d, s = ops
        if d in R8 and s in R8:
            if d == s == "(hl)":
                raise AsmError("ld (hl), (hl) does not exist")
            return [0x40 | R8[d] << 3 | R8[s]]
        special = {("(bc)", "a"): 0x02, ("(de)", "a"): 0x12, ("a", "(bc)"): 0x0A, ("a", "(de)"): 0x1A,
                   ("(hl+)", "a"): 0x22, ("(hli)", "a"): 0x22, ("a", "(hl+)"): 0x2A, ("a", "(hli)"): 0x2A,
                   ("(hl-)", "a"): 0x32, ("(hld)", "a"): 0x32, ("a", "(hl-)"): 0x3A, ("a", "(hld)"): 0x3A,
                   ("(c)", "a"): 0xE2, ("a", "(c)"): 0xF2, ("sp", "hl"): 0xF9}
        if (d, s) in special:
            return [special[(d, s)]]
        if d in R8:
            if self.indirect(s) and d == "a":
                return [0xFA] + self.word(s[1:-1])
            return [0x06 | R8[d] << 3, self.byte(s)]
        if d in R16:
            return [0x01 | R16[d] << 4] + self.word(s)
        if self.indirect(d) and s == "a":
            return [0xEA] + self.word(d[1:-1])
        if self.indirect(d) and s == "sp":
            return [0x08] + self.word(d[1:-1])
        raise AsmError("unknown ld form: ld %s, %s" % (d, s))

    def data(self, mn, ops):
        out = []
        for o in ops:
            if mn == "db" and o.startswith('"'):
                for ch in o[1:-1]:
                    if ch not in self.charmap:
                        raise AsmError("no tile for %r" % ch)
                    out.append(self.charmap[ch])
            elif mn == "db":
                out.append(self.byte(o))
            else:
                out += self.word(o)
        return out

    def run(self, lines, image):
        pc = 0
        for number, raw in enumerate(lines, 1):
            line = strip_comment(raw)
            if not line:
                continue
            try:
                m = re.match(r"^([A-Za-z_][\w.]*):\s*(.*)$", line)
                if m:
                    if not self.final:
                        if m.group(1) in self.symbols:
                            raise AsmError("label defined twice: " + m.group(1))
                        self.symbols[m.group(1)] = pc
                    line = m.group(2)
                    if not line:
                        continue
                m = re.match(r"^([A-Za-z_]\w*)\s*=\s*(.+)$", line)
                if m:
                    self.symbols[m.group(1)] = self.value(m.group(2))
                    continue
                mn, _, rest = line.partition(" ")
                mn = mn.lower()
                ops = [normalise(o) for o in split_operands(rest)]
                if mn == "org":
                    pc = self.value(ops[0])
                    continue
                if mn == "ds":
                    pc += self.value(ops[0])
                    continue
                code = self.data(mn, ops) if mn in ("db", "dw") else self.encode(mn, ops, pc)
                if image is not None:
                    for i, b in enumerate(code):
                        if image[pc + i] is not None:
                            raise AsmError("overlapping code at 0x%04X" % (pc + i))
                        image[pc + i] = b
                pc += len(code)
            except (AsmError, KeyError, ValueError, NameError, SyntaxError, IndexError) as e:
                raise AsmError("line %d: %s: %s" % (number, raw.strip(), e)) from None


KEYWORDS = set(R8) | set(R16) | set(R16_STACK) | set(COND) | {"(bc)", "(de)", "(hl+)", "(hl-)", "(hli)", "(hld)",
                                                              "(c)"}


def normalise(operand):
    """Registers and conditions in lower case; expressions (which may name labels) as written."""
    if operand.startswith('"'):
        return operand
    compact = re.sub(r"\s", "", operand)
    return compact.lower() if compact.lower() in KEYWORDS else compact


def strip_comment(raw):
    quote = False
    for i, ch in enumerate(raw):
        if ch == '"':
            quote = not quote
        elif ch == ";" and not quote:
            return raw[:i].strip()
    return raw.strip()


def assemble(source, size=0x8000, charmap=None):
    """Assembles `source`; returns (bytearray image of `size` bytes, symbols)."""
    lines = source.splitlines()
    asm = Assembler(charmap)
    asm.run(lines, None)
    asm.final = True
    image = [None] * size
    asm.run(lines, image)
    return bytearray(0 if b is None else b for b in image), asm.symbols


def finish_header(image, title, cartridge_type, ram_size_code):
    """Writes the title, the cartridge and RAM type, and both checksums."""
    name = title.encode("ascii")[:15]
    image[0x134:0x134 + len(name)] = name
    image[0x147] = cartridge_type
    image[0x148] = 0  # 32 KiB
    image[0x149] = ram_size_code
    x = 0
    for i in range(0x134, 0x14D):
        x = (x - image[i] - 1) & 0xFF
    image[0x14D] = x
    total = (sum(image) - image[0x14E] - image[0x14F]) & 0xFFFF
    image[0x14E], image[0x14F] = total >> 8, total & 0xFF
    return image
