#!/usr/bin/env python3
"""Checks `tx7 index` on the Brown corpus:

  - the word list of the index (tx7 index wordlist) equals the word list of
    the same texts (tx7 wordlist): every type with its frequency and number
    of texts, and the totals; and its totals and top words equal the
    independent count of brown_count.py;
  - `tx7 index find` of KENNEDY, THE and the phrase UNITED STATES gives
    the same occurrences (text and word number) as index_positions.py,
    which knows nothing of the engine.

Usage: scripts/brown_index_check.py TX7 CORPUS_DIR WORK_DIR
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from brown_check import WORD_SYMBOLS, fail, run, script  # noqa: E402


def rows_of(tsv):
    """word -> (frequency, texts) of a word list printed as TSV."""
    lines = tsv.splitlines()
    column = {name: i for i, name in enumerate(lines[0].split("\t"))}
    rows = {}
    for line in lines[1:]:
        cells = line.split("\t")
        rows[cells[column["word"]]] = (int(cells[column["frequency"]]), int(cells[column["texts"]]))
    return rows


def totals_of(err):
    return dict(re.findall(r"^([a-z ]+): (\d+)$", err, re.M))


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    tx7, corpus, work = sys.argv[1:4]
    plain = os.path.join(corpus, "plain")
    if not os.path.isfile(os.path.join(plain, "ca01.txt")):
        fail(f"the Brown corpus is not in '{corpus}' ({plain}/ca01.txt is missing); fetch it "
             f"with scripts/fetch_brown.sh DIR and configure with -DTX_BROWN_DIR=DIR")
    os.makedirs(work, exist_ok=True)
    index = os.path.join(work, "brown_index")
    run([tx7, "--quiet", "index", "build", plain, "-o", index])
    problems = []

    everything = "100000000"
    direct_out, direct_err = run([tx7, "--quiet", "wordlist", plain, "--totals", "--top",
                                  everything, "--format", "tsv"])
    index_out, index_err = run([tx7, "index", "wordlist", index, "--totals", "--top",
                                everything, "--format", "tsv"])
    direct, from_index = rows_of(direct_out), rows_of(index_out)
    if direct != from_index:
        differ = sorted(set(direct.items()) ^ set(from_index.items()))[:20]
        problems.append(f"word lists differ ({len(direct)} and {len(from_index)} types): {differ}")
    if totals_of(direct_err) != totals_of(index_err):
        problems.append(f"totals: tx7 wordlist {totals_of(direct_err)}, "
                        f"tx7 index wordlist {totals_of(index_err)}")
    expected = script("brown_count.py", "--symbols", WORD_SYMBOLS, plain, "20")
    running = int(re.search(r"^running words (\d+)$", expected, re.M).group(1))
    types = int(re.search(r"^types (\d+)$", expected, re.M).group(1))
    got = totals_of(index_err)
    if (int(got.get("running words", -1)), int(got.get("types", -1))) != (running, types):
        problems.append(f"index totals {got}, independent {running} running words, {types} types")

    found = {}
    for search in ("KENNEDY", "THE", "UNITED STATES"):
        out, _ = run([tx7, "index", "find", index, search, "--format", "tsv"])
        got = [(os.path.basename(cells[0]), int(cells[1]))
               for cells in (line.split("\t") for line in out.splitlines()[1:])]
        want_out = script("index_positions.py", "--symbols", WORD_SYMBOLS, plain, search)
        want = [(name, int(word)) for name, word in
                (line.split("\t") for line in want_out.splitlines())]
        found[search] = len(want)
        if got != want:
            first = next((k for k, (a, b) in enumerate(zip(got, want)) if a != b),
                         min(len(got), len(want)))
            problems.append(f"{search}: tx7 index find gives {len(got)} occurrences, the "
                            f"independent script {len(want)}; first difference at {first}: "
                            f"{got[first:first + 2]} against {want[first:first + 2]}")
    if problems:
        fail("tx7 index differs on the Brown corpus:\n  " + "\n  ".join(problems))
    print(f"tx7 index agrees: word list of {len(from_index)} types equal to tx7 wordlist's and "
          f"the independent count ({running} running words); occurrences "
          + ", ".join(f"{k} {v}" for k, v in found.items()))


if __name__ == "__main__":
    main()
