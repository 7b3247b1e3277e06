#!/usr/bin/env python3
"""An independent key-word computation to check `tx7 keywords` against: the
texts of a study folder (optionally only the files whose names start with a
prefix) against the texts of a reference folder, counted under the word
list's default tokenisation (brown_count.py), with the key-word defaults:
frequency at least 3 (2 when the study texts have fewer than 600 tokens),
in at least 5 per cent of the study texts, p at most 1e-7, and for positive
key words log ratio at least 1.5 and BIC at least 2.5.

Keyness is the two-corpus log-likelihood (negative below the expected
frequency); p is the upper tail of chi-square with one degree of freedom,
erfc(sqrt(keyness / 2)); the log ratio
is log2 of the ratio of the relative frequencies; BIC is the
log-likelihood minus ln of the two token totals together.

Prints the number of key words (positive and negative) and the top N:
word, frequency, reference frequency, keyness, p, log ratio, BIC.

Usage: scripts/brown_keywords.py [--symbols CHARS] STUDY_FOLDER REFERENCE_FOLDER [PREFIX] [N]
  (--symbols as for brown_count.py)
  e.g. scripts/brown_keywords.py DIR/plain DIR/plain ca 20
"""
import collections
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from brown_count import words_of  # noqa: E402


def count(folder, prefix="", symbols=""):
    freq = collections.Counter()
    texts = collections.Counter()
    tokens = 0
    n_texts = 0
    for name in sorted(os.listdir(folder)):
        if not name.startswith(prefix):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            words = list(words_of(f.read(), symbols))
        n_texts += 1
        tokens += len(words)
        freq.update(words)
        texts.update(set(words))
    return freq, texts, tokens, n_texts


def p_value(keyness):
    """Upper tail of chi-square with one degree of freedom."""
    return math.erfc(math.sqrt(abs(keyness) / 2))


def main():
    args = sys.argv[1:]
    symbols = ""
    if args[:1] == ["--symbols"]:
        symbols, args = args[1], args[2:]
    study, reference = args[0], args[1]
    prefix = args[2] if len(args) > 2 else ""
    top = int(args[3]) if len(args) > 3 else 20
    freq, texts, c, n_texts = count(study, prefix, symbols)
    ref_freq, _, d, _ = count(reference, "", symbols)
    min_freq = 2 if c < 600 else 3
    min_texts = int(n_texts * 5 / 100)
    rows = []
    for word, a in freq.items():
        if a < min_freq or texts[word] < min_texts:
            continue
        b = ref_freq.get(word, 0)
        e1 = c * (a + b) / (c + d)
        e2 = d * (a + b) / (c + d)
        ll = 2 * (a * math.log(a / e1) + (b * math.log(b / e2) if b else 0))
        keyness = -ll if a / c < b / d else ll
        p = p_value(keyness)
        if p > 1e-7:
            continue
        # A word absent from the reference list: its log ratio is above any
        # threshold (the engine floors the zero side).
        log_ratio = math.log2((a / c) / (b / d)) if b else math.inf
        bic = ll - math.log(c + d)
        if keyness > 0 and (log_ratio < 1.5 or bic < 2.5):
            continue
        rows.append((keyness, word, a, b, p, log_ratio, bic))
    rows.sort(key=lambda r: (-r[0], r[1]))
    positive = sum(1 for r in rows if r[0] > 0)
    print(f"study tokens {c}, texts {n_texts}; reference tokens {d}")
    print(f"key words {len(rows)} ({positive} positive, {len(rows) - positive} negative)")
    for rank, (keyness, word, a, b, p, log_ratio, bic) in enumerate(rows[:top], 1):
        print(f"{rank:>4} {word:<16} {a:>6} {b:>7} {keyness:>9.2f} {p:.2e} {log_ratio:>6.2f} {bic:>8.2f}")


if __name__ == "__main__":
    main()
