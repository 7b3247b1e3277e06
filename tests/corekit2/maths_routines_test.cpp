// Statistics routines against values computed independently of this code.
//
// The expected values come from tests/data/maths_expected.py, which writes
// each formula out with exact rationals and 60-digit decimals and rounds to
// single precision exactly where the formula does; its printed rows are
// pasted into the tables below. Single results must match to the last bit;
// double results to the tolerance given at each table.
#include "corekit2/maths_routines.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

// |actual - expected| <= rel * |expected| + abs.
void ExpectClose(double actual, double expected, double rel, double abs) {
  EXPECT_LE(std::fabs(actual - expected), rel * std::fabs(expected) + abs)
      << "actual " << actual << ", expected " << expected;
}

// Counts calls of the library's yield routine while it lives.
class YieldCounter {
 public:
  YieldCounter() { SetYieldCallback({&YieldCounter::Count, this}); }
  ~YieldCounter() { SetYieldCallback({}); }
  YieldCounter(const YieldCounter&) = delete;
  YieldCounter& operator=(const YieldCounter&) = delete;
  int Calls() const { return fCalls; }

 private:
  static void Count(void* context) { ++static_cast<YieldCounter*>(context)->fCalls; }
  int fCalls = 0;
};

TEST(MathsRoutinesTest, LogLikelihoodLancaster) {
  struct Case {
    std::int32_t a, b, c, d;
    float expected;
  };
  const Case kCases[] = {
      {100, 50, 10000, 20000, 69.3147202f},
      {1, 0, 1000, 1000000, 13.8175097f},
      {0, 25, 5000, 50000, 4.76550913f},
      {0, 0, 100, 100, 0.0f},
      {10, 10, 100000, 100000, 0.0f},
      {101, 1000, 100000, 1000000, 0.00905801635f},
      {3, 1, 0, 0, 1.04649627f},
      {500000, 20, 1000000, 14307668, 2727911.5f},
      {-5, 7, 100, 200, 5.67651129f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c << ", " << c.d);
    const float value = Log_Likelihood_Lancaster(c.a, c.b, c.c, c.d);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(value, c.expected);
  }
}

TEST(MathsRoutinesTest, KWStatsCalculated) {
  struct Case {
    std::int32_t ft, fr, nt, nr;
    std::int32_t freq, rc_freq;
    float keyness, bic, log_ratio;
    bool negative;
  };
  // Rows: a positive key word; a word absent from the reference list (two
  // sizes); a negative key word; a word absent from the text; totals adding
  // up to 0 (the arithmetic failure: keyness and log ratio 1.0); an empty
  // text list; a word at its expected frequency.
  const Case kCases[] = {
      {100, 50, 10000, 20000, 100, 50, 69.3147202f, 59.0057678f, 2.0f, false},
      {120, 0, 50000, 1000000, 120, 0, 730.685364f, 716.821045f, 140.297256f, false},
      {5, 400, 10000, 100000, 5, 400, -46.3445892f, 34.7363548f, -3.0f, true},
      {1, 0, 1000, 1000000, 1, 0, 13.8175097f, 0.000999592943f, 139.03421f, false},
      {0, 30, 20000, 100000, 0, 30, -10.9392939f, -0.755953133f, -137.297256f, true},
      {7, 7, 0, 0, 7, 7, 1.0f, 0.0f, 1.0f, false},
      {7, 7, 0, 100, 7, 7, 10467.2256f, 10462.6201f, -145.163498f, false},
      {40, 1000, 10000, 1000000, 40, 1000, 50.0211525f, 36.1956902f, 2.0f, false},
      {0, 0, 5000, 5000, 0, 0, 0.0f, -9.2103405f, 0.0f, false},
      {250, 0, 2000000, 3000000, 250, 0, 458.145355f, 442.720398f, 136.03421f, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.ft << ", " << c.fr << ", " << c.nt << ", " << c.nr);
    const TKeyword_entry_rec rec = KWStatsCalculated({c.ft, c.fr}, {c.nt, c.nr});
    EXPECT_EQ(rec.freq, c.freq);
    EXPECT_EQ(rec.rc_freq, c.rc_freq);
    EXPECT_EQ(rec.keyness, c.keyness);
    EXPECT_EQ(rec.bic_score, c.bic);
    EXPECT_EQ(rec.log_ratio, c.log_ratio);
    EXPECT_EQ(rec.is_negative, c.negative);
    EXPECT_EQ(rec.n_texts, 0);
    EXPECT_TRUE(rec.entry_strings.empty());
    EXPECT_TRUE(rec.word.empty() && rec.prefix.empty() && rec.suffix.empty());
  }
}

TEST(MathsRoutinesTest, KeyWordAbsentFromTheReferenceList) {
  // fr = 0: keyness positive and finite, log ratio 149 + log2(ft / Nt).
  const TKeyword_entry_rec rec = KWStatsCalculated({120, 0}, {50000, 1000000});
  EXPECT_GT(rec.keyness, 0.0f);
  EXPECT_TRUE(std::isfinite(rec.keyness) && std::isfinite(rec.bic_score));
  EXPECT_FALSE(rec.is_negative);
  EXPECT_NEAR(rec.log_ratio, 149 + std::log2(120.0 / 50000.0), 1e-5);
  EXPECT_LT(Norberto(rec.keyness), 1e-7);
}

TEST(MathsRoutinesTest, NegativeKeyWordKeepsItsBicFromThePositiveLogLikelihood) {
  const TKeyword_entry_rec rec = KWStatsCalculated({5, 400}, {10000, 100000});
  EXPECT_TRUE(rec.is_negative);
  EXPECT_LT(rec.keyness, 0.0f);
  const float positive = Log_Likelihood_Lancaster(5, 400, 10000, 100000);
  EXPECT_EQ(rec.keyness, -positive);
  EXPECT_NEAR(rec.bic_score, positive - std::log(110000.0), 1e-5);
  EXPECT_GT(rec.bic_score, 0.0f);
}

TEST(MathsRoutinesTest, Norberto) {
  // The true upper tail of chi-square with one degree of freedom, from an
  // independent erfc (tests/data/maths_expected.py): relative 1e-13 over the
  // whole range, deep tail included.
  struct Case {
    float x;
    double expected;
  };
  const Case kCases[] = {
      {0.0f, 1},
      {0.5f, 0.47950012218695348},
      {0.99f, 0.31974237216141022},
      {1.0f, 0.31731050786291404},
      {2.5f, 0.11384629800665803},
      {3.84f, 0.050043523810484068},
      {-3.84f, 0.050043523810484068},
      {6.63f, 0.010027525802076878},
      {10.83f, 0.00099868642033134388},
      {15.13f, 0.00010035578119692376},
      {20.0f, 7.744216431044074e-06},
      {28.37f, 1.0020613854104492e-07},
      {35.0f, 3.2970532689972848e-09},
      {35.5f, 2.5505056973246034e-09},
      {36.0f, 1.9731752900754024e-09},
      {100.0f, 1.5239706048320995e-23},
      {380.0f, 1.2444035588551229e-84},
      {1000.0f, 1.7958327848006385e-219},
      {1400.0f, 2.1010145162642754e-306},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "x = " << c.x);
    ExpectClose(Norberto(c.x), c.expected, 1e-13, 0);
  }
  EXPECT_EQ(Norberto(-3.84f), Norberto(3.84f));
  EXPECT_EQ(Norberto(std::numeric_limits<float>::infinity()), 0.0);
  // A NaN keyness must never pass a p-value test: it gets no significance.
  EXPECT_EQ(Norberto(std::numeric_limits<float>::quiet_NaN()), 1.0);
}

TEST(MathsRoutinesTest, LogGammaYieldsInsideItsLoop) {
  YieldCounter counter;
  (void)Log_Gamma(5);  // y = 4, 3, 2, 1
  EXPECT_EQ(counter.Calls(), 4);
}

TEST(MathsRoutinesTest, LogGamma) {
  struct Case {
    double x;
    double expected;
  };
  const Case kCases[] = {
      {1.5, -0.12078224055994531}, {1, 0}, {5, 3.1780538303479458},  {0.5, 0.57236494000000004},
      {10.5, 13.940625216479063},  {2, 0}, {0, 0.57236494000000004},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "x = " << c.x);
    ExpectClose(Log_Gamma(c.x), c.expected, 1e-15, 1e-16);
  }
  EXPECT_EQ(Log_Gamma(std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(Log_Gamma(std::numeric_limits<double>::quiet_NaN()), 0.0);
  // Far beyond any count: the standard lnGamma instead of billions of steps.
  ExpectClose(Log_Gamma(1e12), std::lgamma(1e12), 1e-15, 0);
}

struct Measure {
  float value;
  bool fails;
};

TEST(MathsRoutinesTest, AssociationMeasures) {
  struct Case {
    std::int32_t f1, f2, joint, total, span;
    // The seven selectors of RelationshipComputation, then Java, Dunning and
    // MI_Oakes171.
    Measure m[10];
  };
  // Rows: the classic t-score example; two collocates; a pair that always
  // occurs together; one joint occurrence; a collocate seen once; joint = 0
  // (MI fails, MI3 stays finite through its floor, T overflows); a
  // collocate absent from the reference list (f2 = 0); N = f1 (Z divides by
  // zero); two z-scores that fall exactly halfway between two singles and
  // round to the even one.
  const Case kCases[] = {
      {15828,
       4675,
       8,
       14307668,
       10,
       {{0.000780373579f, false},
        {0.629343212f, false},
        {6.62934303f, false},
        {-6.08466578f, false},
        {57.1268501f, false},
        {0.999931931f, false},
        {1.75944078f, false},
        {1.32538939f, false},
        {1.32538939f, false},
        {0.629343212f, false}}},
      {1000,
       500,
       20,
       1000000,
       10,
       {{0.0266666673f, false},
        {5.32192802f, false},
        {13.9657841f, false},
        {6.70428991f, false},
        {26.2057648f, false},
        {4.36033249f, false},
        {1.0f, false},
        {109.709862f, false},
        {109.709862f, false},
        {5.32192802f, false}}},
      {2000,
       3000,
       150,
       5000000,
       8,
       {{0.0599999987f, false},
        {6.96578407f, false},
        {21.4234219f, false},
        {45.3172073f, false},
        {552.587646f, false},
        {12.1494694f, false},
        {-0.584962606f, false},
        {1169.77014f, false},
        {1169.77014f, false},
        {6.96578407f, false}}},
      {10,
       10,
       10,
       100,
       2,
       {{1.0f, false},
        {3.32192802f, false},
        {9.96578407f, false},
        {5.53398561f, false},
        {39.2940559f, false},
        {2.84604979f, false},
        {0.0f, false},
        {65.0165939f, false},
        {65.0165939f, false},
        {3.32192802f, false}}},
      {50,
       40,
       1,
       1000000,
       10,
       {{0.0222222228f, false},
        {8.96578407f, false},
        {8.96578407f, false},
        {6.92960501f, false},
        {5.89107227f, false},
        {0.998000026f, false},
        {0.321928084f, false},
        {10.4783831f, false},
        {10.4783831f, false},
        {8.96578407f, false}}},
      {300,
       1,
       1,
       1000000,
       4,
       {{0.00664451811f, false},
        {11.7027502f, false},
        {11.7027502f, false},
        {28.8285503f, false},
        {13.4534988f, false},
        {0.99970001f, false},
        {8.22881889f, false},
        {16.2267914f, false},
        {16.2267914f, false},
        {11.7027502f, false}}},
      {100,
       200,
       0,
       100000,
       10,
       {{0.0f, false},
        {0.0f, true},
        {-3219.67798f, false},
        {-1.41633964f, false},
        {3.98807025f, false},
        {0.0f, true},
        {-1.0f, false},
        {0.400601059f, false},
        {0.400601059f, false},
        {-1071.6781f, false}}},
      {5,
       0,
       0,
       1000,
       10,
       {{0.0f, false},
        {0.0f, true},
        {-2141.3562f, false},
        {0.0f, false},
        {0.0f, false},
        {0.0f, false},
        {141.35614f, false},
        {0.0f, false},
        {0.0f, false},
        {6.64385605f, false}}},
      {1000,
       1000,
       1000,
       1000,
       2,
       {{1.0f, false},
        {0.0f, false},
        {19.9315681f, false},
        {0.0f, true},
        {0.0f, false},
        {0.0f, false},
        {0.0f, false},
        {0.0f, false},
        {0.0f, false},
        {0.0f, false}}},
      {16,
       12,
       10,
       1000,
       4,
       {{0.714285731f, false},
        {5.70274973f, false},
        {12.3466063f, false},
        {10.5f, false},
        {46.870739f, false},
        {3.10156178f, false},
        {0.415037543f, false},
        {80.0439148f, false},
        {80.0439148f, false},
        {5.70274973f, false}}},
      {32,
       48,
       16,
       107,
       2,
       {{0.400000006f, false},
        {0.156504482f, false},
        {8.15650463f, false},
        {-6.5f, false},
        {4.84021854f, false},
        {0.411214948f, false},
        {-0.584962487f, false},
        {0.486326277f, false},
        {0.486326277f, false},
        {0.156504482f, false}}},
      {2,
       42,
       1,
       100,
       6,
       {{0.0454545468f, false},
        {0.251538754f, false},
        {0.251538754f, false},
        {-2.41666651f, false},
        {6.17144918f, false},
        {0.159999996f, false},
        {-4.3923173f, false},
        {0.0529395007f, false},
        {0.0529395007f, false},
        {0.251538754f, false}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.f1 << ", " << c.f2 << ", " << c.joint << ", " << c.total << ", " << c.span);
    const Tdouble_smallint_type span{static_cast<std::int16_t>(c.span / 2),
                                     static_cast<std::int16_t>(c.span - c.span / 2)};
    for (int stat = 0; stat < 7; ++stat) {
      SCOPED_TRACE(testing::Message() << "selector " << stat);
      const auto compute = [&] {
        return RelationshipComputation(static_cast<TMutualInfoStats>(stat), c.joint, c.f1, c.f2,
                                       c.total, span);
      };
      if (c.m[stat].fails) {
        EXPECT_THROW(compute(), MathsError);
      } else {
        EXPECT_EQ(compute(), c.m[stat].value);
      }
    }
    const auto check = [](const char* name, const Measure& m, auto&& compute) {
      SCOPED_TRACE(name);
      if (m.fails) {
        EXPECT_THROW(compute(), MathsError);
      } else {
        EXPECT_EQ(compute(), m.value);
      }
    };
    check("Java", c.m[7], [&] { return Log_likelihood_from_Java(c.f1, c.f2, c.joint, c.total); });
    check("Dunning", c.m[8],
          [&] { return Log_Likelihood_SameCorpus_Dunning(c.f1, c.f2, c.joint, c.total); });
    check("Oakes", c.m[9], [&] { return MI_Oakes171(c.f1, c.f2, c.joint, c.total); });
  }
}

TEST(MathsRoutinesTest, ClassicTScore) {
  // f1 = 15828, f2 = 4675, joint = 8, N = 14307668: t = 0.999932.
  EXPECT_NEAR(T_Score(15828, 4675, 8, 14307668), 0.999932, 5e-7);
}

TEST(MathsRoutinesTest, SelectorOutsideTheMeasuresGivesZero) {
  for (const std::int32_t stat : {-1, 7, 100, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(stat);
    EXPECT_EQ(RelationshipComputation(static_cast<TMutualInfoStats>(stat), 8, 15828, 4675, 14307668,
                                      {5, 5}),
              0.0f);
  }
}

TEST(MathsRoutinesTest, ArithmeticFailuresAreExceptionsCallersCanCatch) {
  // The cases the callers are told to catch, and a few more.
  EXPECT_THROW(SpecificMutualInformation(10, 20, 0, 1000), MathsError);
  EXPECT_THROW(SpecificMutualInformation(10, 20, 5, 0), MathsError);
  EXPECT_THROW(Z_Score(100, 20, 5, 100, 10), MathsError);  // N = f1
  EXPECT_THROW(Z_Score(10, 200, 5, 100, 10), MathsError);  // p > 1: negative variance
  EXPECT_THROW(Z_Score(10, 20, 5, 1000, 0), MathsError);   // span 0: E = 0
  EXPECT_THROW(T_Score(10, 20, 5, 0), MathsError);
  EXPECT_THROW(XLnX(-1), MathsError);
  EXPECT_THROW(Log_likelihood_from_Java(10, 20, 30, 1000), MathsError);  // joint > f1
  EXPECT_THROW(LogLikelihoodRatio({TVector2Doubles{0, 0}, TVector2Doubles{0, 0}}), MathsError);
  EXPECT_THROW(Log_Likelihood_SameCorpus_Everts(0, 0, 0, 0, 10), MathsError);
  // A MathsError is a std::runtime_error with the routine in its message.
  try {
    (void)SpecificMutualInformation(10, 20, 0, 1000);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("SpecificMutualInformation"), std::string::npos);
  }
}

TEST(MathsRoutinesTest, LogLikelihoodRatio) {
  // Doubles: relative 1e-14.
  struct Case {
    double k0, k1, k2, k3;
    double expected;
  };
  const Case kCases[] = {
      {8, 4667, 15820, 14287173, 1.3253893978002584},
      {20, 480, 9980, 998520, 26.205764661583498},
      {10, 0, 0, 90, 65.01659467828965},
      {1, 1, 1, 1, 0},
      {0.5, 1.5, 2.25, 10.75, 0.0639513863938653},
      {5, 0, 0, 0, 0},
      {25, 0, -30, 15, 0},
      {3, -1, 2, 5, 3.414169993654657},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.k0 << ", " << c.k1 << ", " << c.k2 << ", " << c.k3);
    ExpectClose(LogLikelihoodRatio({TVector2Doubles{c.k0, c.k1}, TVector2Doubles{c.k2, c.k3}}),
                c.expected, 1e-14, 1e-15);
  }
}

TEST(MathsRoutinesTest, LogLikelihoodStaysPreciseWhenSmallBesideItsCounts) {
  // Nearly independent counts of a large corpus: the statistic is about
  // 1e-6 while the cells are about 1e8, where a direct sum of k ln k terms
  // loses every digit. Exact value by the series of the same formula:
  // G2 = 2 sum E phi(u), E phi(u) = E (u^2/2 - u^3/6 + ...).
  const double g2 = LogLikelihoodRatio(
      {TVector2Doubles{100000000, 100000000}, TVector2Doubles{100000000, 100000001}});
  // k S - r c = +-1e8 per cell (exact); u = (k S - r c) / (r c).
  double expected = 0;
  const double s = 400000001.0;
  const double rows[2] = {200000000.0, 200000001.0};
  const double cols[2] = {200000000.0, 200000001.0};
  const double cells[2][2] = {{100000000.0, 100000000.0}, {100000000.0, 100000001.0}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const long double rc = static_cast<long double>(rows[i]) * cols[j];
      const long double u = (static_cast<long double>(cells[i][j]) * s - rc) / rc;
      const long double e = rc / s;
      expected += static_cast<double>(e * (u * u / 2 - u * u * u / 6));
    }
  }
  ExpectClose(g2, 2 * expected, 1e-9, 0);
  EXPECT_GT(g2, 0.0);
}

TEST(MathsRoutinesTest, XLnX) {
  EXPECT_EQ(XLnX(0), 0.0);
  EXPECT_EQ(XLnX(1), 0.0);
  EXPECT_DOUBLE_EQ(XLnX(std::exp(1.0)), std::exp(1.0));
  EXPECT_DOUBLE_EQ(XLnX(0.5), 0.5 * std::log(0.5));
  EXPECT_THROW(XLnX(std::numeric_limits<double>::infinity()), MathsError);
  EXPECT_THROW(XLnX(std::numeric_limits<double>::quiet_NaN()), MathsError);
}

TEST(MathsRoutinesTest, UnusedExportedMeasures) {
  {
    struct Case {
      std::int32_t a, b, c, d;
      float expected;
    };
    const Case kCases[] = {
        {100, 200, 30, 100000, 7.22881889f},
        {1, 1, 1, 1, 0.0f},
    };
    for (const Case& c : kCases) EXPECT_EQ(MI_Durrant(c.a, c.b, c.c, c.d), c.expected);
    EXPECT_THROW(MI_Durrant(0, 5, 3, 10), MathsError);
    EXPECT_THROW(MI_Durrant(1, 5, 3, 0), MathsError);
  }
  {
    struct Case {
      std::int32_t f1, t1, f2, t2;
      float expected;
    };
    const Case kCases[] = {
        {30, 1000, 20, 1000, 50.0f},
        {5, 100, 20, 1000, 150.0f},
        {1, 0, 1, 100, -100.0f},
    };
    for (const Case& c : kCases) EXPECT_EQ(PercentDiff({c.f1, c.f2}, {c.t1, c.t2}), c.expected);
    EXPECT_THROW(PercentDiff({5, 0}, {100, 100}), MathsError);
  }
  {
    struct Case {
      std::int32_t n, a, b;
      float expected;
    };
    const Case kCases[] = {
        {3, 7, 5, 0.600000024f},
        {0, 0, 4, 0.0f},
        {2, 3, 3, 0.666666687f},
    };
    for (const Case& c : kCases) EXPECT_EQ(Overlap_Coefficient(c.n, c.a, c.b), c.expected);
  }
  // Array forms: the longest shared run of consecutive items (2 3 4: 3 items)
  // over the shorter length; Dice over items matched one to one.
  const std::vector<std::int32_t> a = {1, 2, 3, 4, 9, 9};
  const std::vector<std::int32_t> b = {7, 2, 3, 4, 9};
  EXPECT_EQ(Overlap_Coefficient(a, b), Overlap_Coefficient(4, 6, 5));
  EXPECT_EQ(Overlap_Coefficient(std::vector<std::int32_t>{}, b), 0.0f);
  EXPECT_EQ(Dice_Coefficient(a, b), Dice_Coefficient(4, 6, 5));  // 2 3 4 9 match
  EXPECT_EQ(Dice_Coefficient(std::vector<std::int32_t>{1, 1, 1}, std::vector<std::int32_t>{1}),
            Dice_Coefficient(1, 3, 1));
  EXPECT_EQ(Dice_Coefficient(std::vector<std::int32_t>{}, std::vector<std::int32_t>{}), 0.0f);
}

TEST(MathsRoutinesTest, DiceEdgeCases) {
  EXPECT_EQ(Dice_Coefficient(0, 0, 0), 0.0f);
  EXPECT_EQ(Dice_Coefficient(5, -5, 5), 0.0f);  // f1 + f2 = 0
  EXPECT_EQ(Dice_Coefficient(3, 3, 3), 1.0f);
}

TEST(MathsRoutinesTest, DispersionValue) {
  // Doubles: within 1e-15.
  struct Case {
    std::vector<std::int32_t> values;
    double expected;
  };
  const Case kCases[] = {
      {{1, 2, 3, 4}, 0.7418011102528389},
      {{5, 5}, 0},
      {{7, 7, 7, 7}, 1},
      {{0, 0, 0}, 0},
      {{10, 0, 0, 0, 0}, 0},
      {{2, 1, 0, 1}, 0.59175170953613698},
      {{100, 90, 110, 95, 105, 100, 98, 102}, 0.97853574399811893},
      {{3, 0, 1}, 0.33856217223385238},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    ExpectClose(DispersionValue(c.values), c.expected, 1e-15, 1e-15);
    const std::vector<double> as_doubles(c.values.begin(), c.values.end());
    EXPECT_EQ(DispersionValue(as_doubles), DispersionValue(c.values));
  }
  EXPECT_EQ(DispersionValue(std::vector<std::int32_t>{3, 9}), 0.0);           // two values
  EXPECT_EQ(DispersionValue(std::vector<std::int32_t>{4, 4, 4, 4, 4}), 1.0);  // equal values
  EXPECT_THROW(DispersionValue(std::vector<double>{1, std::nan(""), 3}), MathsError);
}

TEST(MathsRoutinesTest, RelativeEntropy) {
  struct Case {
    std::vector<std::int32_t> values;
    float expected;
  };
  const Case kCases[] = {
      {{5, 5, 5, 5}, 1.0f},
      {{9}, 0.0f},
      {{10, 1, 0, 3}, 0.547457159f},
      {{0, 0, 0}, 0.0f},
      {{1, 2, 3, 4, 5, 6, 7, 8}, 0.931402922f},
      {{1000, 1}, 0.0113978023f},
      {{}, 0.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_EQ(RelativeEntropy(c.values), c.expected);
  }
}

TEST(MathsRoutinesTest, MergedTextStats) {
  struct Case {
    TText_stats_rec a, b, expected;
  };
  // The second row is the mended case: a is empty, b is not, and the mean
  // is b's mean rather than 0.
  const Case kCases[] = {
      {{10, 4.5f, 1.5f}, {30, 6.25f, 2.0f}, {40, 5.8125f, 2.5f}},
      {{0, 0.0f, 0.0f}, {12, 7.75f, 3.0f}, {12, 7.75f, 3.0f}},
      {{5, 2.0f, 0.0f}, {0, 0.0f, 0.0f}, {5, 2.0f, 0.0f}},
      {{0, 0.0f, 0.0f}, {0, 0.0f, 0.0f}, {0, 0.0f, 0.0f}},
      {{3, 1.1f, 0.3f}, {7, 2.2f, 0.4f}, {10, 1.87f, 0.5f}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a.count << " + " << c.b.count);
    const TText_stats_rec merged = MergedTextStats(c.a, c.b);
    EXPECT_EQ(merged.count, c.expected.count);
    EXPECT_EQ(merged.mean, c.expected.mean);
    EXPECT_EQ(merged.std_dev, c.expected.std_dev);
  }
  // Counts saturate instead of wrapping.
  const TText_stats_rec big{std::numeric_limits<std::int32_t>::max(), 1.0f, 0.0f};
  EXPECT_EQ(MergedTextStats(big, big).count, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(MergedTextStats(big, big).mean, 1.0f);
}

TEST(MathsRoutinesTest, PackedTriangularArrays) {
  struct Case {
    std::int32_t x, y, n, pos0, pos1;  // 0-based pair -> 0-based pos; 1-based pair -> 1-based pos
  };
  const Case kCases[] = {
      {1, 0, 3, 0, -1},
      {0, 1, 3, 0, -1},
      {2, 0, 3, 1, -1},
      {2, 1, 3, 2, 1},
      {1, 1, 3, -1, -1},
      {-1, 2, 3, -1, -1},
      {3, 1, 3, -1, 2},
      {3, 2, 3, -1, 3},
      {4, 1, 4, -1, 3},
      {3, 2, 4, 5, 4},
      {0, 0, 0, -1, -1},
      {1, 0, 1, -1, -1},
      {2, 1, 2, -1, 1},
      // An item past the last one has no slot. Unchecked, (0, 3) of 3 would
      // give slot 2, the slot of (1, 2), and 1-based (4, 1) of 3 slot 3, the
      // slot of (2, 3).
      {0, 3, 3, -1, -1},
      {3, 0, 3, -1, -1},
      {4, 1, 3, -1, -1},
      {1, 4, 3, -1, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") of " << c.n);
    EXPECT_EQ(SingleArrayPosForXYValue(c.x, c.y, c.n), c.pos0);
    EXPECT_EQ(SingleArrayPosForXYValue1Based(c.x, c.y, c.n), c.pos1);
  }
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(3), 6);
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(0), 0);
  EXPECT_EQ(SingleArrayLengthForXInterRelationships(65535), 2147450880);
  EXPECT_THROW(SingleArrayLengthForXInterRelationships(65536), MathsError);
}

TEST(MathsRoutinesTest, PackedPositionsCoverEveryPairOnceAndInvertTheWalk) {
  // The inverse walk as written: start at (1, 0) and step pos times.
  const auto walk = [](std::int32_t pos, std::int32_t n) {
    std::int64_t x = 1, y = 0;
    for (std::int32_t i = 0; i < pos; ++i) {
      ++x;
      if (x > n - 1) {
        ++y;
        x = y + 1;
      }
    }
    return TIntegerPair{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  };
  for (std::int32_t n = 0; n <= 9; ++n) {
    const std::int32_t pairs = n * (n - 1) / 2;
    std::vector<int> seen(static_cast<std::size_t>(std::max(pairs, 0)), 0);
    for (std::int32_t s = 0; s < n; ++s) {
      for (std::int32_t l = s + 1; l < n; ++l) {
        const std::int32_t pos = SingleArrayPosForXYValue(l, s, n);
        ASSERT_GE(pos, 0);
        ASSERT_LT(pos, pairs);
        ++seen[static_cast<std::size_t>(pos)];
        EXPECT_EQ(SingleArrayPosForXYValue1Based(l + 1, s + 1, n), pos + 1);
        TIntegerPair xy;
        XYFromSingleArrayPosPos(pos, n, xy);
        EXPECT_EQ(xy.first, l);
        EXPECT_EQ(xy.second, s);
      }
    }
    for (const int count : seen) EXPECT_EQ(count, 1);
    for (std::int32_t pos = -2; pos <= pairs + 6; ++pos) {
      SCOPED_TRACE(testing::Message() << "pos " << pos << " of " << n);
      TIntegerPair xy;
      XYFromSingleArrayPosPos(pos, n, xy);
      const TIntegerPair expected = walk(pos, n);
      EXPECT_EQ(xy.first, expected.first);
      EXPECT_EQ(xy.second, expected.second);
    }
  }
  // A large layout, where the walk would take long: the closed form still
  // inverts the positions.
  const std::int32_t n = 60000;
  for (const auto& [l, s] : {std::pair{59999, 59998}, {1, 0}, {40000, 12345}, {59999, 0}}) {
    TIntegerPair xy;
    XYFromSingleArrayPosPos(SingleArrayPosForXYValue(l, s, n), n, xy);
    EXPECT_EQ(xy.first, l);
    EXPECT_EQ(xy.second, s);
  }
}

TEST(MathsRoutinesTest, SmallHelpers) {
  EXPECT_EQ(FloatCorrectedIfBelowZero(true, 2.5), -2.5);
  EXPECT_EQ(FloatCorrectedIfBelowZero(false, 2.5), 2.5);
  TIntegerPair pair{3, 9};
  SwapAround(pair);
  EXPECT_EQ(pair.first, 9);
  EXPECT_EQ(pair.second, 3);

  std::vector<std::int32_t> ints = {5, -1, 3, 3};
  SortAnArrayOfIntegers(ints, false);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{-1, 3, 3, 5}));
  SortAnArrayOfIntegers(ints, true);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{5, 3, 3, -1}));
  // NaNs have no order; they go to the end (ascending) or the front
  // (descending), and never upset the sort.
  std::vector<float> singles = {2.0f, std::nanf(""), -1.0f, 0.5f};
  SortAnArrayOfSingles(singles, false);
  EXPECT_EQ(singles[0], -1.0f);
  EXPECT_EQ(singles[2], 2.0f);
  EXPECT_TRUE(std::isnan(singles[3]));
  std::vector<double> doubles = {2.0, std::nan(""), -1.0, 0.5};
  SortAnArrayOfExtendeds(doubles, true);
  EXPECT_TRUE(std::isnan(doubles[0]));
  EXPECT_EQ(doubles[1], 2.0);
  EXPECT_EQ(doubles[3], -1.0);
  std::vector<double> one = {1.0};
  SortAnArrayOfExtendeds(one, true);
  EXPECT_EQ(one, std::vector<double>{1.0});

  EXPECT_EQ(bit_array32[31], 0x80000000u);
  EXPECT_EQ(bit_array16[15], 0x8000u);
  EXPECT_TRUE(IsBitSet32(0x10u, 4));
  EXPECT_FALSE(IsBitSet32(0x10u, 3));
  EXPECT_FALSE(IsBitSet32(0xFFFFFFFFu, 32));
  EXPECT_FALSE(IsBitSet16(0xFFFF, -1));
  EXPECT_EQ(SetBit32(0, 31), 0x80000000u);
  EXPECT_EQ(SetBit32(7, 40), 7u);
  EXPECT_EQ(SetBit16(1, 15), 0x8001);
  EXPECT_EQ(SetBit16(1, 16), 1);
}

}  // namespace
}  // namespace tx
