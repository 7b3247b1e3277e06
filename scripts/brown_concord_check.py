#!/usr/bin/env python3
"""Checks `tx7 concord` on the Brown corpus against the independent
concordance of brown_concord_count.py and against tx7's own word list.

For each search word (THE, OF, KENNEDY, MANTLE, *NESS, UNITED STATES):
  - the number of hits equals the independent count and, for a search word
    that is one word, the frequency (or, for a wildcard, the summed
    frequencies of the matching entries) in tx7's word list;
  - the hits are the same: text, word number, byte position and the hit
    as written;
  - sorted on 1R then 2R, the lines come in the order the independent sort
    gives (lines with equal R1 and R2 may come in any order among
    themselves).

Usage: scripts/brown_concord_check.py TX7 CORPUS_DIR
CORPUS_DIR is what scripts/fetch_brown.sh prepares; exits 1 saying what
differs, or that the corpus is missing.
"""
import csv
import io
import json
import os
import sys

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, SCRIPTS)
from brown_check import WORD_SYMBOLS, fail, run  # noqa: E402
from brown_concord_count import collation_key, concordances, pattern_of  # noqa: E402

SEARCH_WORDS = ["THE", "OF", "KENNEDY", "MANTLE", "*NESS", "UNITED STATES"]


def word_list_frequencies(tx7, plain):
    rows = json.loads(run([tx7, "--quiet", "wordlist", plain, "--top", "10000000",
                           "--format", "json"])[0])["rows"]
    return {row["word"]: row["frequency"] for row in rows}


def engine_lines(tx7, plain, search_word):
    out = run([tx7, "--quiet", "concord", "-s", search_word, plain, "--sort", "1R,2R",
               "--width", "30", "--format", "tsv"])[0]
    return list(csv.DictReader(io.StringIO(out), delimiter="\t", quoting=csv.QUOTE_NONE))


def check_word(tx7, plain, search_word, independent, frequencies):
    problems = []
    got = engine_lines(tx7, plain, search_word)
    figures = {"engine": len(got), "independent": len(independent)}
    if " " not in search_word:
        pattern = pattern_of(search_word)
        figures["word list"] = sum(f for w, f in frequencies.items() if pattern.match(w))
    if len(set(figures.values())) != 1:
        problems.append(f"{search_word}: hits {figures}")

    by_place = {(h[0], h[1]): h for h in independent}
    keys_got = []
    for row in got:
        place = (os.path.basename(row["file"]), int(row["word_number"]))
        want = by_place.pop(place, None)
        if want is None:
            problems.append(f"{search_word}: tx7 has a hit the independent count lacks: {row}")
            continue
        if int(row["byte_position"]) != want[2] or row["hit"] != want[3]:
            problems.append(f"{search_word}: at {place} tx7 gives byte {row['byte_position']} "
                            f"hit {row['hit']!r}, independent byte {want[2]} hit {want[3]!r}")
        keys_got.append((collation_key(want[4]), collation_key(want[5])))
    for place in list(by_place)[:10]:
        problems.append(f"{search_word}: tx7 lacks the hit at {place}")
    keys_want = sorted(keys_got)
    if keys_got != keys_want:
        at = next(i for i, (a, b) in enumerate(zip(keys_got, keys_want)) if a != b)
        problems.append(f"{search_word}: sorted on 1R,2R, line {at + 1} of tx7 has R1/R2 "
                        f"{keys_got[at]}, the independent sort {keys_want[at]}")
    return problems, figures


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    tx7, corpus = sys.argv[1:3]
    plain = os.path.join(corpus, "plain")
    if not corpus or not os.path.isfile(os.path.join(plain, "ca01.txt")):
        fail(f"the Brown corpus is not in '{corpus}' ({plain}/ca01.txt is missing). "
             f"Fetch it with scripts/fetch_brown.sh DIR and configure with -DTX_BROWN_DIR=DIR.")
    independent = concordances(plain, SEARCH_WORDS, WORD_SYMBOLS)
    frequencies = word_list_frequencies(tx7, plain)
    problems = []
    report = []
    for search_word in SEARCH_WORDS:
        found, figures = check_word(tx7, plain, search_word, independent[search_word],
                                    frequencies)
        problems += found
        report.append(f"  {search_word:<14} " +
                      "  ".join(f"{k} {v}" for k, v in figures.items()))
    if problems:
        fail("tx7 concord differs from the independent concordance on the Brown corpus:\n  " +
             "\n  ".join(problems[:40]) + "\n" + "\n".join(report))
    print("tx7 concord agrees with the independent concordance and the word list "
          "(hits, places, order on 1R,2R):\n" + "\n".join(report))


if __name__ == "__main__":
    main()
