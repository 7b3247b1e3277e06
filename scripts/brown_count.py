#!/usr/bin/env python3
"""An independent word count of a folder of plain texts, under the word
list's default tokenisation, to check `tx7 wordlist` against.

Rules (default settings): a word is a run of letters and digits; a hyphen
between two letters or digits belongs to the word; a '.' or ',' between two
digits belongs to the number; a symbol treated as a character (--symbols,
none by default; tx7 takes the apostrophes ' and U+2019) between two letters
or digits belongs to the word; every other character separates words (so
"Atlanta's" gives ATLANTA and S, or ATLANTA'S with the apostrophes). Words
are upper-cased; a word longer than 50 characters is cut to 49 followed by
"+".

Prints the running words, the types and the top N words with their
frequency and number of texts.

Usage: scripts/brown_count.py [--symbols CHARS] FOLDER [N]
"""
import collections
import os
import sys


def spans_of(text, symbols=""):
    """The words of a text as (start, limit, WORD): character offsets of each
    word's first character and of the character after it, and the word
    upper-cased (cut as words_of cuts it)."""
    n = len(text)
    is_word = [c.isalnum() for c in text]
    joined = list(is_word)
    for i in range(1, n - 1):
        c = text[i]
        if (c == "-" or c in symbols) and is_word[i - 1] and is_word[i + 1]:
            joined[i] = True
        elif c in ".," and text[i - 1].isdigit() and text[i + 1].isdigit():
            joined[i] = True
    i = 0
    while i < n:
        if not joined[i] or not is_word[i]:
            i += 1
            continue
        start = i
        while i < n and joined[i]:
            i += 1
        word = text[start:i].upper()
        if len(word) > 50:
            word = word[:49] + "+"
        yield start, i, word


def words_of(text, symbols=""):
    for _, _, word in spans_of(text, symbols):
        yield word


def main():
    args = sys.argv[1:]
    symbols = ""
    if args[:1] == ["--symbols"]:
        symbols = args[1]
        args = args[2:]
    folder = args[0]
    top = int(args[1]) if len(args) > 1 else 20
    freq = collections.Counter()
    texts = collections.Counter()
    tokens = 0
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            words = list(words_of(f.read(), symbols))
        tokens += len(words)
        freq.update(words)
        texts.update(set(words))
    print(f"running words {tokens}")
    print(f"types {len(freq)}")
    for rank, (word, f) in enumerate(sorted(freq.items(), key=lambda kv: (-kv[1], kv[0]))[:top], 1):
        print(f"{rank:>4} {word:<20} {f:>8} {texts[word]:>5}")


if __name__ == "__main__":
    main()
