// Exports run their bodies through Guarded: nothing may reach the host, and
// a failure leaves its reason as the last error message.
#include "base/guarded.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tx {
namespace {

TEST(GuardedTest, AnExceptionBecomesTheFailureValueAndTheLastError) {
  struct Case {
    const char* name;
    int (*body)();
    int result;
    std::string last_error;
  };
  // A body that returns gives its own value and leaves the last error empty; one that throws gives
  // the failure value -7, and the last error becomes the context name, ": ", then the reason.
  const Case cases[] = {
      {"value", [] { return 42; }, 42, ""},
      {"std", []() -> int { throw std::runtime_error("disk full"); }, -7, "Export: disk full"},
      {"bad_alloc", []() -> int { throw std::bad_alloc(); }, -7, "Export: std::bad_alloc"},
      {"other", []() -> int { throw 3; }, -7, "Export: unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a message left by an earlier throwing case cannot reach the next
    // case's check.
    ClearLastErrorMessage();
    EXPECT_EQ(Guarded("Export", -7, c.body), c.result);
    EXPECT_EQ(LastErrorMessage(), c.last_error);
  }
}

TEST(GuardedTest, VoidBodiesAreGuardedToo) {
  ClearLastErrorMessage();
  int runs = 0;
  GuardedVoid("Plain", [&] { ++runs; });
  EXPECT_EQ(LastErrorMessage(), "");
  GuardedVoid("Failing", [&] {
    ++runs;
    throw std::logic_error("bad index");
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(LastErrorMessage(), "Failing: bad index");
  // Checked at compile time: GuardedVoid is noexcept, and YesNo maps true to -1 and false to 0.
  static_assert(noexcept(GuardedVoid("x", [] {})));
  static_assert(YesNo(true) == -1 && YesNo(false) == 0);
}

}  // namespace
}  // namespace tx
