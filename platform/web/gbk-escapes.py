#!/usr/bin/env python3
"""Copies C++ sources with every non-ASCII character written as the octal escapes of its GB18030
bytes: the screens' texts are GBK byte strings, and the browser's compiler (clang) reads and
writes UTF-8 only. Usage: gbk-escapes.py OUTDIR SOURCE..."""
import pathlib
import sys


def escaped(text):
    return "".join(c if ord(c) < 128 else "".join(f"\\{b:03o}" for b in c.encode("gb18030")) for c in text)


out = pathlib.Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
for name in sys.argv[2:]:
    source = pathlib.Path(name)
    target = out / source.name
    text = escaped(source.read_text(encoding="utf-8"))
    if not target.exists() or target.read_text(encoding="ascii") != text:
        target.write_text(text, encoding="ascii")
