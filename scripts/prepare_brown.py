#!/usr/bin/env python3
"""Prepares the plain, tagged and 100 MB forms of the Brown corpus from its
raw word/tag texts (see fetch_brown.sh).

A raw token is "word/tag"; the tag follows the last "/" (a word may hold
"/" itself, as in "1/2/cd"). The plain form keeps the word, the tagged form
writes "<tag>word". Line structure is kept.
"""
import os
import sys


def split_token(token):
    slash = token.rfind("/")
    if slash <= 0:
        return token, ""
    return token[:slash], token[slash + 1:]


def convert(text, tagged):
    lines = []
    for line in text.split("\n"):
        words = []
        for token in line.split():
            word, tag = split_token(token)
            words.append(f"<{tag}>{word}" if tagged and tag else word)
        lines.append(" ".join(words))
    return "\n".join(lines)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "build/brown"
    raw = os.path.join(root, "raw")
    names = sorted(n for n in os.listdir(raw) if len(n) == 4 and n[0] == "c" and n[2:].isdigit())
    for form, tagged in (("plain", False), ("tagged", True)):
        out = os.path.join(root, form)
        os.makedirs(out, exist_ok=True)
        for name in names:
            with open(os.path.join(raw, name), encoding="ascii", errors="replace") as f:
                text = f.read()
            with open(os.path.join(out, name + ".txt"), "w", encoding="utf-8") as f:
                f.write(convert(text, tagged))
    big = os.path.join(root, "brown_100mb.txt")
    if not os.path.exists(big) or os.path.getsize(big) < 100_000_000:
        plain = b"".join(open(os.path.join(root, "plain", n + ".txt"), "rb").read() + b"\n" for n in names)
        with open(big, "wb") as f:
            written = 0
            while written < 100_000_000:
                f.write(plain)
                written += len(plain)
    print(f"{len(names)} texts prepared in {root}")


if __name__ == "__main__":
    main()
