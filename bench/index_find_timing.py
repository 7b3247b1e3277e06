#!/usr/bin/env python3
"""The time to open a word-list index and find every occurrence of a word
or phrase, through the library's C interface (ctypes), in one process:
each run opens the index afresh (TX7OpenIndex), finds (TX7FindInIndex) and
closes it. Prints, per search, the hits and the best and median of the
runs in milliseconds (open + find, and find alone).

Usage: bench/index_find_timing.py LIBTX7API.so INDEX RUNS SEARCH...
"""
import ctypes
import statistics
import sys
import time


def wide(text):
    data = text.encode("utf-16-le") + b"\0\0"
    return ctypes.create_string_buffer(data, len(data))


def main():
    lib_name, index, runs, *searches = sys.argv[1:]
    lib = ctypes.CDLL(lib_name)
    lib.TX7OpenIndex.restype = ctypes.c_int16
    lib.TX7FindInIndex.restype = ctypes.c_int32
    name = wide(index)
    for search in searches:
        word = wide(search)
        total, finding, hits = [], [], 0
        for _ in range(int(runs)):
            start = time.perf_counter()
            if lib.TX7OpenIndex(name) == 0:
                sys.exit(f"cannot open {index}")
            opened = time.perf_counter()
            hits = lib.TX7FindInIndex(word)
            done = time.perf_counter()
            lib.TX7CloseIndex()
            total.append((done - start) * 1000)
            finding.append((done - opened) * 1000)
        print(f"{search:>14}: {hits:>9} hits  open+find best {min(total):8.1f} ms, median "
              f"{statistics.median(total):8.1f} ms;  find alone best {min(finding):8.1f} ms")


if __name__ == "__main__":
    main()
