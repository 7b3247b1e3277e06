#!/usr/bin/env python3
"""An independent concordance of a folder of plain texts, under the word
list's default tokenisation (brown_count.spans_of), to check `tx7 concord`
against. It knows nothing of the engine.

Search words (case-insensitive): '*' stands for any run of characters of a
word (none included) and '?' for one; '/' separates alternatives; spaces
make a phrase, whose words must be consecutive words of the text (whatever
stands between them that is not a word: spaces, line breaks, punctuation).

For each search word prints "hits WORD N" and, with --lines FILE, writes
every hit as a TSV row: text file name, word number of the hit in its text
(from 1), character offset of the hit's first character (for ASCII texts its
byte offset), the hit as written, the first and second words to its right
(R1, R2; empty past the end of the text). The rows are sorted on R1, then
R2, compared as a locale collation does for English at the secondary
strength (case ignored): the punctuation inside words before digits,
digits before letters, the punctuation in the order _ - , ; : ! ? . ' " ...,
a word before every longer word it begins; ties by text and word number.

Usage: scripts/brown_concord_count.py [--symbols CHARS] [--lines FILE]
       FOLDER WORD...
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from brown_count import spans_of  # noqa: E402

# Punctuation and symbols in the order of the root collation.
PUNCTUATION_ORDER = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$"


def collation_key(word):
    key = []
    for c in word:
        if c.isdigit():
            key.append((1, ord(c)))
        elif c.isalpha():
            key.append((2, c.upper()))
        else:
            at = PUNCTUATION_ORDER.find(c)
            key.append((0, at if at >= 0 else len(PUNCTUATION_ORDER) + ord(c)))
    return tuple(key)


def pattern_of(word):
    """A compiled pattern for one word of a search word."""
    parts = []
    for c in word.upper():
        parts.append(".*" if c == "*" else "." if c == "?" else re.escape(c))
    return re.compile("".join(parts) + r"\Z", re.S)


def phrases_of(search_word):
    """The alternatives of a search word, each a list of word patterns."""
    return [[pattern_of(w) for w in alternative.split()]
            for alternative in search_word.split("/") if alternative.split()]


def hits_in(spans, text, name, phrases):
    words = [w for _, _, w in spans]
    hits = []
    for i in range(len(spans)):
        for phrase in phrases:
            k = len(phrase)
            if i + k <= len(spans) and all(p.match(words[i + j]) for j, p in enumerate(phrase)):
                start, limit = spans[i][0], spans[i + k - 1][1]
                right = [words[i + k + j] if i + k + j < len(words) else "" for j in range(2)]
                hits.append((name, i + 1, start, text[start:limit], right[0], right[1]))
                break
    return hits


def concordances(folder, search_words, symbols=""):
    """{search word: its hits in text order}, the texts read once."""
    phrases = {sw: phrases_of(sw) for sw in search_words}
    hits = {sw: [] for sw in search_words}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            text = f.read()
        spans = list(spans_of(text, symbols))
        for sw in search_words:
            hits[sw].extend(hits_in(spans, text, name, phrases[sw]))
    return hits


def sorted_on_r1_r2(hits):
    return sorted(hits, key=lambda h: (collation_key(h[4]), collation_key(h[5]), h[0], h[1]))


def main():
    args = sys.argv[1:]
    symbols = ""
    lines = None
    while args[:1] in (["--symbols"], ["--lines"]):
        if args[0] == "--symbols":
            symbols = args[1]
        else:
            lines = args[1]
        args = args[2:]
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    folder, search_words = args[0], args[1:]
    out = open(lines, "w", encoding="utf-8") if lines else None
    all_hits = concordances(folder, search_words, symbols)
    for search_word in search_words:
        hits = all_hits[search_word]
        print(f"hits {search_word} {len(hits)}")
        if out:
            for h in sorted_on_r1_r2(hits):
                out.write("\t".join(str(x) for x in h) + "\n")
    if out:
        out.close()


if __name__ == "__main__":
    main()
