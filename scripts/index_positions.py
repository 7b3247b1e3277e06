#!/usr/bin/env python3
"""Independent positions of a word or phrase in a folder of plain texts,
to check `tx7 index find` against: every occurrence as the text's file
name and the word number in it (from 1), counted under the word list's
default tokenisation (brown_count.words_of: upper-cased words, the
apostrophes counting inside words with --symbols). A phrase is its words on
consecutive words of one text.

Usage: scripts/index_positions.py [--symbols CHARS] FOLDER WORD|"A PHRASE"
Prints "NAME<TAB>WORD" per occurrence, texts in file-name order.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from brown_count import words_of  # noqa: E402


def main():
    args = sys.argv[1:]
    symbols = ""
    if args[:1] == ["--symbols"]:
        symbols = args[1]
        args = args[2:]
    folder, phrase = args
    wanted = phrase.upper().split()
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            words = list(words_of(f.read(), symbols))
        for i in range(len(words) - len(wanted) + 1):
            if words[i:i + len(wanted)] == wanted:
                print(f"{name}\t{i + 1}")


if __name__ == "__main__":
    main()
