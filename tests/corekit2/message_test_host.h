#ifndef TX_TESTS_COREKIT2_MESSAGE_TEST_HOST_H_
#define TX_TESTS_COREKIT2_MESSAGE_TEST_HOST_H_

// A scripted host for the message boxes: it records every box it is shown,
// answers as the test tells it, and moves a fake clock while it "thinks".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corekit2/message_box.h"
#include "corekit2/message_dialogs.h"

namespace tx {

// A box as the host saw it, with its texts copied.
struct ShownBox {
  TOwnerForm owner = 0;
  MsgDlgKind kind = MsgDlgKind::kInformation;
  std::u16string text;
  std::u16string caption;
  MsgDlgButtons buttons = 0;
  MsgDlgButton default_button = MsgDlgButton::kOk;
  MsgDlgAnswer default_answer = MsgDlgAnswer::kNone;
  std::int32_t help_context = 0;
  THelpProc help_proc;
  std::int32_t timeout_seconds = 0;
  bool with_dont_show = false;
  std::u16string dont_show_text;
};

class ScriptedHost {
 public:
  // What the next boxes are answered with; nullopt keeps the default the
  // reply was filled with.
  std::optional<MsgDlgAnswer> answer;
  bool report_timed_out = false;
  bool tick_dont_show = false;
  bool press_help = false;     // runs the box's help proc before answering
  std::int64_t think_ms = 0;   // how far the clock moves during each box
  std::int64_t now_ms = 1000;  // the fake clock
  std::vector<ShownBox> shown;

  void Install() {
    SetMessageBoxCallback(&ScriptedHost::Callback, this);
    SetMessageBoxClock(&ScriptedHost::Clock, this);
  }
  static void Uninstall() {
    SetMessageBoxCallback(nullptr, nullptr);
    SetMessageBoxClock(nullptr, nullptr);
    SetDialogCallback(nullptr, nullptr);
    SetDontTellMeAgainFolderSource(nullptr);
  }

 private:
  static void Callback(void* context, const TMessageBoxRequest& request, TMessageBoxReply& reply) {
    auto& host = *static_cast<ScriptedHost*>(context);
    host.shown.push_back(ShownBox{request.owner, request.kind, request.text, request.caption,
                                  request.buttons, request.default_button, request.default_answer,
                                  request.help_context, request.help_proc, request.timeout_seconds,
                                  request.with_dont_show, request.dont_show_text});
    if (host.press_help && request.help_proc.fn != nullptr)
      request.help_proc.fn(request.help_proc.context, request.help_context);
    if (host.answer) reply.answer = *host.answer;
    reply.timed_out = host.report_timed_out;
    reply.dont_show_ticked = host.tick_dont_show;
    host.now_ms += host.think_ms;
  }
  static std::int64_t Clock(void* context) { return static_cast<ScriptedHost*>(context)->now_ms; }
};

// Installs a scripted host for each test and removes every setting after.
class MessageHostTest : public ::testing::Test {
 protected:
  void SetUp() override { fHost.Install(); }
  void TearDown() override { ScriptedHost::Uninstall(); }
  ScriptedHost fHost;
};

}  // namespace tx

#endif  // TX_TESTS_COREKIT2_MESSAGE_TEST_HOST_H_
