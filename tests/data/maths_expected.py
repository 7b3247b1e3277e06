#!/usr/bin/env python3
"""Expected values of the statistics routines, computed independently of the
C++ code with exact rationals (fractions) and 60-digit decimals.

Each routine is written here straight from its formula. Where a formula
rounds an intermediate value to single precision, the exact value is rounded
to the nearest single (ties to even) at that point; every single result is the
exact value rounded once to the nearest single. Zero floors are the smallest
positive subnormal numbers (2**-1074 for a double, 2**-149 for a single) and
are kept exactly, so a term such as B * ln(B / E2) with B at the floor is the
tiny finite value the formula gives, not an infinity.

Run:  python3 tests/data/maths_expected.py
It prints the rows of the tables in tests/corekit2/maths_routines_test.cpp.
Only the Python standard library is used.
"""
import math
import struct
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 60

DOUBLE_FLOOR = Fraction(1, 2**1074)
SINGLE_FLOOR = Fraction(1, 2**149)


class Failure(Exception):
    """An arithmetic failure (division by zero, invalid operation, overflow)."""


def D(x):
    if isinstance(x, Fraction):
        return Decimal(x.numerator) / Decimal(x.denominator)
    return Decimal(x)


def F(x):
    if isinstance(x, Decimal):
        return Fraction(x)
    return Fraction(x)


def ln(x):
    x = F(x)
    if x <= 0:
        raise Failure("ln of %s" % x)
    return F(D(x).ln())


LN2 = Decimal(2).ln()


def log2(x):
    x = F(x)
    if x <= 0:
        raise Failure("log2 of %s" % x)
    # log2 of a power of two is exact.
    if x.numerator & (x.numerator - 1) == 0 and x.denominator & (x.denominator - 1) == 0:
        return Fraction(x.numerator.bit_length() - x.denominator.bit_length())
    return F(D(x).ln() / LN2)


def sqrt(x):
    x = F(x)
    if x < 0:
        raise Failure("sqrt of %s" % x)
    # A rational with a rational root gets it exactly, so that a quotient
    # falling exactly halfway between two singles is seen as the tie it is.
    rn, rd = math.isqrt(x.numerator), math.isqrt(x.denominator)
    if rn * rn == x.numerator and rd * rd == x.denominator:
        return Fraction(rn, rd)
    return F(D(x).sqrt())


def exp(x):
    return F(D(x).exp())


def div(a, b):
    if b == 0:
        raise Failure("division by zero")
    return F(a) / F(b)


def _f32_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def _f32_from_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def f32(x):
    """x (exact) rounded to the nearest single, ties to even; Failure on overflow."""
    x = F(x)
    if x == 0:
        return 0.0
    sign = -1 if x < 0 else 1
    ax = abs(x)
    max_single = Fraction((2**24 - 1) * 2**104)
    if ax >= max_single + Fraction(2**103):  # half an ulp above the largest single
        raise Failure("single overflow")
    try:
        guess = struct.unpack("<f", struct.pack("<f", float(ax)))[0]
    except OverflowError:
        guess = float(max_single)
    bits = _f32_bits(guess)
    best = None
    for b in (bits - 1, bits, bits + 1):
        if b < 0 or b >= 0x7F800000:
            continue
        v = _f32_from_bits(b)
        d = abs(Fraction(v) - ax)
        key = (d, b & 1)  # nearest, then even mantissa
        if best is None or key < best[0]:
            best = (key, v)
    return sign * best[1]


def fmt32(v):
    if v == 0:
        return "-0.0f" if str(v).startswith("-") else "0.0f"
    text = "%.9g" % v
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


def fmt64(v):
    return "%.17g" % float(v)


# ---- The formulas ---------------------------------------------------------

def floor_double(n):
    return Fraction(n) if n > 0 else DOUBLE_FLOOR


def lancaster(a, b, c, d):
    A, B, C, Dd = (floor_double(v) for v in (a, b, c, d))
    E1 = (A + B) * C / (C + Dd)
    E2 = (A + B) * Dd / (C + Dd)
    if E1 == 0:
        E1 = DOUBLE_FLOOR
    if E2 == 0:
        E2 = DOUBLE_FLOOR
    return f32(2 * (A * ln(A / E1) + B * ln(B / E2)))


def single_side(f, t):
    r = f32(Fraction(f, t)) if t > 0 else float(SINGLE_FLOOR)
    if r == 0:
        r = float(SINGLE_FLOOR)
    return Fraction(r)


def log_ratio(f1, t1, f2, t2):
    return f32(log2(single_side(f1, t1) / single_side(f2, t2)))


def kw_stats(ft, fr, nt, nr):
    """freq, rc_freq, keyness, bic_score, log_ratio, is_negative."""
    freq, rc = abs(ft), abs(fr)
    lr = log_ratio(freq, nt, rc, nr)
    keyness, bic, negative = 0.0, 0.0, False
    try:
        expected = div(Fraction(nt) * (ft + fr), nt + nr)
        keyness = lancaster(freq, rc, nt, nr)
        bic = f32(Fraction(keyness) - ln(nt + nr))
        if freq < expected:
            keyness, negative = -keyness, True
    except Failure:
        return freq, rc, 1.0, bic, 1.0, False
    return freq, rc, keyness, bic, lr, negative


LN_SQRT_PI = Fraction(Decimal("0.57236494"))


def log_gamma(x):
    x = Fraction(x)
    total = Fraction(0)
    y = x - 1
    while y > 0:
        total += ln(y)
        y -= 1
    if y < 0:
        total += LN_SQRT_PI
    return total


def norberto(x):
    """The upper-tail p of chi-square with one degree of freedom at |x|:
    erfc(sqrt(x / 2)), from the standard library's erfc (accurate to about
    an ulp over the whole range, its deep tail included)."""
    x = abs(f32(Fraction(x)))  # the argument is a single
    return math.erfc(math.sqrt(x / 2))


def cells_floored(f1, f2, joint, n):
    return [floor_double(v) for v in (joint, f1 - joint, f2 - joint, n - f1 - f2 + joint)]


def t_score(f1, f2, joint, n):
    o11 = cells_floored(f1, f2, joint, n)[0]
    diff = f32(o11 - div(Fraction(f1) * f2, n))
    return f32(Fraction(diff) / sqrt(o11))


def mi3(f1, f2, joint, n):
    o11, o12, o21, o22 = cells_floored(f1, f2, joint, n)
    return f32(log2(o11**3 * (o11 + o12 + o21 + o22) / ((o11 + o12) * (o11 + o21))))


def mi_oakes171(f1, f2, joint, n):
    o11, o12, o21, o22 = cells_floored(f1, f2, joint, n)
    return f32(log2(o11 * (o11 + o12 + o21 + o22) / ((o11 + o12) * (o11 + o21))))


def smi(f1, f2, joint, n):
    return f32(log2(div(div(joint, n), div(f1, n) * div(f2, n))))


def z_score(f1, f2, joint, n, span):
    p = div(f2, n - f1)
    if p == 0:
        p = DOUBLE_FLOOR
    e = span * f1 * p
    diff = f32(joint - e)
    return f32(div(Fraction(diff), sqrt(e * (1 - p))))


def h_entropy(v):
    s = sum(v)
    total = Fraction(0)
    for x in v:
        p = div(x, s)
        if p > 0:
            total += p * ln(p)
    return total


def llr(k):
    s = sum(k)
    rows = [k[0] + k[1], k[2] + k[3]]
    cols = [k[0] + k[2], k[1] + k[3]]
    return 2 * s * (h_entropy(k) - h_entropy(rows) - h_entropy(cols))


def everts(f1, f2, joint, n, span):
    return f32(llr([Fraction(joint), Fraction(f2 - joint), Fraction(f1 * span - joint),
                    Fraction(n - f1 - f2 + joint)]))


def xlnx(x):
    x = Fraction(x)
    return Fraction(0) if x == 0 else x * ln(x)


def big_h(*xs):
    return xlnx(sum(xs)) - sum(xlnx(x) for x in xs)


def java_cells(f1, f2, joint, n):
    return joint, f1 - joint, f2 - joint, n - f1 - f2 + joint


def java(f1, f2, joint, n):
    k11, k12, k21, k22 = java_cells(f1, f2, joint, n)
    row, col = big_h(k11 + k12, k21 + k22), big_h(k11 + k21, k12 + k22)
    mat = big_h(k11, k12, k21, k22)
    return 0.0 if row + col < mat else f32(2 * (row + col - mat))


def dunning(f1, f2, joint, n):
    k11, k12, k21, k22 = java_cells(f1, f2, joint, n)
    return f32(2 * (big_h(k11 + k12, k21 + k22) + big_h(k11 + k21, k12 + k22)
                    - big_h(k11, k12, k21, k22)))


def dice(joint, f1, f2):
    return 0.0 if f1 + f2 == 0 else f32(Fraction(2 * joint, f1 + f2))


def mi_durrant(a, b, c, d):
    return f32(log2(div(c, div(Fraction(a) * b, d))))


def percent_diff(f1, t1, f2, t2):
    r1 = Fraction(f1, t1) if t1 > 0 else SINGLE_FLOOR
    r2 = Fraction(f2, t2) if t2 > 0 else SINGLE_FLOOR
    return f32(div(r1 - r2, r2) * 100)


def overlap(n, a, b):
    m = min(a, b)
    return 0.0 if m == 0 else f32(Fraction(n, m))


def relationship(stat, joint, f1, f2, n, left, right):
    span = left + right
    table = {0: lambda: dice(joint, f1, f2), 1: lambda: smi(f1, f2, joint, n),
             2: lambda: mi3(f1, f2, joint, n), 3: lambda: z_score(f1, f2, joint, n, span),
             4: lambda: everts(f1, f2, joint, n, span), 5: lambda: t_score(f1, f2, joint, n),
             6: lambda: log_ratio(f1, n, f2, n)}
    return table[stat]() if stat in table else 0.0


def dispersion(values):
    n = len(values)
    if n <= 2:
        return Fraction(0)
    mean = Fraction(sum(values), n)
    var = sum((Fraction(v) - mean) ** 2 for v in values) / (n - 1)
    if mean == 0:
        return Fraction(0)
    # (sd / mean) / sqrt(n) = sign(mean) * sqrt(var / (mean^2 n)), one exact root
    ratio = sqrt(var / (mean * mean * n))
    value = 1 - ratio if mean > 0 else 1 + ratio
    return max(value, Fraction(0))


def relative_entropy(values):
    n = len(values)
    if n == 0:
        return 0.0
    s = sum(values)
    if s == 0:
        return 0.0
    h = abs(sum(Fraction(v, s) * log2(Fraction(v, s)) for v in values if v != 0))
    m = log2(n)
    if h == 0 or m == 0:
        return 0.0
    return f32(h / m)


def merged(a, b):
    """a and b are (count, mean, std_dev) with singles; the mean divides
    whenever the total count is above 0."""
    count = a[0] + b[0]
    mean = f32((a[0] * Fraction(a[1]) + b[0] * Fraction(b[1])) / count) if count > 0 else 0.0
    v = Fraction(f32(Fraction(a[2]))) ** 2 + Fraction(f32(Fraction(b[2]))) ** 2
    sd = f32(sqrt(v)) if v > 0 else 0.0
    return count, mean, sd


# ---- The cases ------------------------------------------------------------

def row32(args, func):
    try:
        return fmt32(func(*args)), "false"
    except Failure:
        return "0.0f", "true"


def main():
    print("// Log_Likelihood_Lancaster: a, b, c, d, expected")
    for args in [(100, 50, 10000, 20000), (1, 0, 1000, 1000000), (0, 25, 5000, 50000),
                 (0, 0, 100, 100), (10, 10, 100000, 100000), (101, 1000, 100000, 1000000),
                 (3, 1, 0, 0), (500000, 20, 1000000, 14307668), (-5, 7, 100, 200)]:
        print("    {%d, %d, %d, %d, %s}," % (*args, fmt32(lancaster(*args))))

    print("// KWStatsCalculated: ft, fr, Nt, Nr, freq, rc_freq, keyness, bic, log_ratio, negative")
    for args in [(100, 50, 10000, 20000), (120, 0, 50000, 1000000), (5, 400, 10000, 100000),
                 (1, 0, 1000, 1000000), (0, 30, 20000, 100000), (7, 7, 0, 0), (7, 7, 0, 100),
                 (40, 1000, 10000, 1000000), (0, 0, 5000, 5000), (250, 0, 2000000, 3000000)]:
        freq, rc, key, bic, lr, neg = kw_stats(*args)
        print("    {%d, %d, %d, %d, %d, %d, %s, %s, %s, %s}," % (
            *args, freq, rc, fmt32(key), fmt32(bic), fmt32(lr), "true" if neg else "false"))

    print("// Norberto: x (single), expected p")
    for x in [0.0, 0.5, 0.99, 1.0, 2.5, 3.84, -3.84, 6.63, 10.83, 15.13, 20.0, 28.37, 35.0,
              35.5, 36.0, 100.0, 380.0, 1000.0, 1400.0]:
        print("    {%sf, %s}," % (repr(x), fmt64(norberto(x))))

    print("// Log_Gamma: x, expected")
    for x in [Fraction(3, 2), Fraction(1), Fraction(5), Fraction(1, 2), Fraction(21, 2),
              Fraction(2), Fraction(0)]:
        print("    {%s, %s}," % (fmt64(x), fmt64(log_gamma(x))))

    print("// Association measures: f1, f2, joint, N, span, then the seven measures of")
    print("// RelationshipComputation (Dice, MI, MI3, Z, log-likelihood, T, log ratio),")
    print("// Log_likelihood_from_Java, Dunning, MI_Oakes171; 'fails' marks an arithmetic failure")
    cases = [(15828, 4675, 8, 14307668, 10), (1000, 500, 20, 1000000, 10),
             (2000, 3000, 150, 5000000, 8), (10, 10, 10, 100, 2), (50, 40, 1, 1000000, 10),
             (300, 1, 1, 1000000, 4), (100, 200, 0, 100000, 10), (5, 0, 0, 1000, 10),
             (1000, 1000, 1000, 1000, 2), (16, 12, 10, 1000, 4), (32, 48, 16, 107, 2),
             (2, 42, 1, 100, 6)]
    for f1, f2, joint, n, span in cases:
        cols = []
        for stat in range(7):
            cols.append(row32((stat, joint, f1, f2, n, span // 2, span - span // 2), relationship))
        extra = [row32((f1, f2, joint, n), java), row32((f1, f2, joint, n), dunning),
                 row32((f1, f2, joint, n), mi_oakes171)]
        first = ", ".join("{%s, %s}" % c for c in cols[:4])
        second = ", ".join("{%s, %s}" % c for c in cols[4:] + extra)
        print("    {%d, %d, %d, %d, %d,\n     {%s,\n      %s}}," % (
            f1, f2, joint, n, span, first, second))

    print("// LogLikelihoodRatio: k0, k1, k2, k3, expected (double)")
    for k in [(8, 4667, 15820, 14287173), (20, 480, 9980, 998520), (10, 0, 0, 90), (1, 1, 1, 1),
              (0.5, 1.5, 2.25, 10.75), (5, 0, 0, 0), (25, 0, -30, 15), (3, -1, 2, 5)]:
        print("    {%s, %s}," % (", ".join(fmt64(v) for v in k), fmt64(llr([Fraction(v) for v in k]))))

    print("// MI_Durrant: a, b, c, d, expected")
    for args in [(100, 200, 30, 100000), (1, 1, 1, 1)]:
        print("    {%d, %d, %d, %d, %s}," % (*args, fmt32(mi_durrant(*args))))
    print("// PercentDiff: f1, t1, f2, t2, expected")
    for args in [(30, 1000, 20, 1000), (5, 100, 20, 1000), (1, 0, 1, 100)]:
        print("    {%d, %d, %d, %d, %s}," % (*args, fmt32(percent_diff(*args))))
    print("// Overlap_Coefficient: n, a, b, expected")
    for args in [(3, 7, 5), (0, 0, 4), (2, 3, 3)]:
        print("    {%d, %d, %d, %s}," % (*args, fmt32(overlap(*args))))

    print("// DispersionValue: values, expected (double)")
    for vals in [[1, 2, 3, 4], [5, 5], [7, 7, 7, 7], [0, 0, 0], [10, 0, 0, 0, 0], [2, 1, 0, 1],
                 [100, 90, 110, 95, 105, 100, 98, 102], [3, 0, 1]]:
        print("    {{%s}, %s}," % (", ".join(map(str, vals)), fmt64(dispersion(vals))))

    print("// RelativeEntropy: values, expected")
    for vals in [[5, 5, 5, 5], [9], [10, 1, 0, 3], [0, 0, 0], [1, 2, 3, 4, 5, 6, 7, 8],
                 [1000, 1], []]:
        print("    {{%s}, %s}," % (", ".join(map(str, vals)), fmt32(relative_entropy(vals))))

    print("// MergedTextStats: a, b, expected (count, mean, std_dev)")
    for a, b in [((10, 4.5, 1.5), (30, 6.25, 2.0)), ((0, 0.0, 0.0), (12, 7.75, 3.0)),
                 ((5, 2.0, 0.0), (0, 0.0, 0.0)), ((0, 0.0, 0.0), (0, 0.0, 0.0)),
                 ((3, 1.1, 0.3), (7, 2.2, 0.4))]:
        count, mean, sd = merged(a, b)
        print("    {{%d, %sf, %sf}, {%d, %sf, %sf}, {%d, %s, %s}}," % (
            a[0], repr(a[1]), repr(a[2]), b[0], repr(b[1]), repr(b[2]), count, fmt32(mean),
            fmt32(sd)))


if __name__ == "__main__":
    main()
