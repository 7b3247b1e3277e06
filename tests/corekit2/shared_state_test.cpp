// The engine's process-wide state exists once: what a host sets through
// libtx7api.so (a stop request, the yield callback, the log file) is what
// the code of libtx7corekit2.so sees. This program calls the C exports of
// libtx7api.so and the routines of libtx7corekit2.so, as the two libraries
// call each other in a host.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/log.h"
#include "corekit2/maths_routines.h"
#include "corekit2/message_dialogs.h"
#include "suite/corekit1/process_control.h"
#include "tx7api.h"

namespace tx {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SharedStateTest, StopRequestThroughTheApiReachesCorekit2) {
  SetStopLevel(0);
  StopProcessing();
  EXPECT_EQ(StopLevel(), 2);
  SetStopLevel(0);
}

TEST(SharedStateTest, YieldCallbackThroughTheApiIsCalledByCorekit2Loops) {
  int calls = 0;
  SetProcessMessages([](void* context) { ++*static_cast<int*>(context); }, &calls);
  (void)Log_Gamma(5);  // yields once per step: y = 4, 3, 2, 1
  SetProcessMessages(nullptr, nullptr);
  EXPECT_EQ(calls, 4);
  (void)Log_Gamma(5);
  EXPECT_EQ(calls, 4);
}

TEST(SharedStateTest, LogFileNamedThroughTheApiGetsCorekit2Lines) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                    ("tx_shared_state_" + std::to_string(getpid()) + ".log");
  std::filesystem::remove(log);
  const std::u16string name = log.u16string();
  TX7SetLogFile(reinterpret_cast<const tx_char16*>(name.c_str()));
  EXPECT_TRUE(LoggingOn());
  SetDialogCallback(nullptr, nullptr);
  (void)ShowMessageDialog(DialogKind::kWarning, u"one copy of the log", u"Shared state",
                          DialogAnswer::kOk);
  TX7SetLogFile(nullptr);
  EXPECT_FALSE(LoggingOn());
  (void)ShowMessageDialog(DialogKind::kWarning, u"not logged", u"Shared state", DialogAnswer::kOk);

  EXPECT_EQ(ReadAll(log), "dialog: Shared state: one copy of the log\n");
  std::filesystem::remove(log);
}

}  // namespace
}  // namespace tx
