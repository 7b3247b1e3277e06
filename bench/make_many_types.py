#!/usr/bin/env python3
"""Writes a text with millions of distinct words, the shape of web text, OCR
output or a corpus with its numbers kept: by default 99.5 MB holding 12.2
million tokens of 9.0 million types (as a word list counts them, not
case-sensitive), most of them met once.

    bench/make_many_types.py OUT [MEGABYTES]   (default 99)

The output is the same on every run (a fixed seed). Lines of 12 tokens,
each one of
  - a common word (8 %), from a Zipf-like vocabulary of 2000 made-up
    words, so that some types are frequent;
  - a number of 4 to 10 digits (30 %);
  - a made-up word of 3 to 12 lower-case letters (62 %): nearly all new.
Tokens are made a block at a time from one string of random bytes, so the
whole file takes well under a minute of CPU.
"""
import random
import sys

LETTERS = b"abcdefghijklmnopqrstuvwxyz"
DIGITS = b"0123456789"
BLOCK = 120_000  # tokens per block, a multiple of 12


def table(alphabet):
    """A bytes.translate table sending every byte into `alphabet`."""
    return bytes(alphabet[b % len(alphabet)] for b in range(256))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    megabytes = float(sys.argv[2]) if len(sys.argv) > 2 else 99.0
    limit = int(megabytes * 1_000_000)
    rng = random.Random(20261213)
    common = ["".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 8)))
              for _ in range(2000)]
    weights = [1.0 / (rank + 1) for rank in range(len(common))]
    letters = table(LETTERS)
    digits = table(DIGITS)
    written = 0
    with open(out, "w", encoding="ascii", newline="\n") as f:
        while written < limit:
            kinds = rng.choices((0, 1, 2), weights=(8, 30, 62), k=BLOCK)
            commons = iter(rng.choices(common, weights=weights, k=BLOCK))
            word_lengths = iter(rng.choices(range(3, 13), k=BLOCK))
            number_lengths = iter(rng.choices(range(4, 11), k=BLOCK))
            # 256 byte values folded onto 26 letters or 10 digits: a mild,
            # fixed skew towards the first letters, which does not matter.
            word_bytes = rng.randbytes(BLOCK * 12).translate(letters).decode("ascii")
            number_bytes = rng.randbytes(BLOCK * 10).translate(digits).decode("ascii")
            wp = 0
            np = 0
            tokens = []
            for kind in kinds:
                if kind == 0:
                    tokens.append(next(commons))
                elif kind == 1:
                    n = next(number_lengths)
                    tokens.append(number_bytes[np:np + n])
                    np += n
                else:
                    n = next(word_lengths)
                    tokens.append(word_bytes[wp:wp + n])
                    wp += n
            lines = [" ".join(tokens[i:i + 12]) for i in range(0, BLOCK, 12)]
            block = "\n".join(lines) + "\n"
            f.write(block)
            written += len(block)


if __name__ == "__main__":
    main()
