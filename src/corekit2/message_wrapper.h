#ifndef TX_COREKIT2_MESSAGE_WRAPPER_H_
#define TX_COREKIT2_MESSAGE_WRAPPER_H_

// The life of one centred message box (TWrapper): its time-out and its
// "never show this again" store.
//
// The store is one small file per message in the user's read/write folder:
//
//   <folder>/<first 50 characters of the message, made a valid file name>.TXDontTellMeAgain
//
// holding one line, the date (YYYY-MM-DD) on which the user ticked the box's
// check box. Only its presence counts: it suppresses the message. A message
// without a store name (empty message, no read/write folder) is never
// suppressed.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "corekit2/corekit2_api.h"

namespace tx {

inline constexpr std::u16string_view kDontTellMeAgainExtension = u".TXDontTellMeAgain";
// How many characters (UTF-16 units) of the message name its store file.
inline constexpr std::size_t kDontTellMeAgainNameLength = 50;

// Why a box closed.
enum class TQuitReason : std::int32_t {
  q_ordinary_close = 0,  // answered by the user (or by its host)
  q_already_saved = 1,   // suppressed: never shown
  q_timed_out = 2,       // closed by its time-out
};

// Writing a store file failed. Carries the answer the box had been given,
// so that a caller that can live without the store still has it.
class TX_COREKIT2_API TDontTellMeAgainWriteError : public std::runtime_error {
 public:
  TDontTellMeAgainWriteError(const std::string& what, std::int32_t answer)
      : std::runtime_error(what), fAnswer(answer) {}
  std::int32_t Answer() const { return fAnswer; }

 private:
  std::int32_t fAnswer;
};

// The text made into a valid file name on every platform the suite's files
// travel to: the characters \ / : * ? " < > | and control characters
// (below U+0020, and U+007F) become '_', as does a lone surrogate.
TX_COREKIT2_API std::u16string ValidFileName(std::u16string_view text);

// The store file of a message in the read/write folder: the first 50
// characters of the message (never half a surrogate pair) made a valid file
// name, plus ".TXDontTellMeAgain". Empty when the message is empty or the
// folder is not set: such a message is never suppressed.
TX_COREKIT2_API std::u16string DontTellMeAgainFileName(std::u16string_view read_write_folder,
                                                       std::u16string_view message);

// One box being shown: what it says, whether it carries the check box, its
// time-out and, once it has closed, why. A box with a time-out counts the
// seconds of its one-second timer and closes at TimeoutSeconds.
class TX_COREKIT2_API TWrapper {
 public:
  // With with_dont_show and a store file present for the message, the box is
  // already answered (q_already_saved). timeout_seconds of 0 or less: no
  // time-out.
  TWrapper(bool with_dont_show, std::int32_t timeout_seconds, std::u16string message,
           std::u16string_view read_write_folder);

  bool WithDontShow() const { return fWithDontShow; }
  std::int32_t TimeoutSeconds() const { return fTimeoutSeconds; }
  const std::u16string& CurrentInstruction() const { return fCurrentInstruction; }
  // Seconds counted by the timer (0 without a time-out).
  std::int32_t Seconds() const { return fSeconds; }
  TQuitReason QuitReason() const { return fQuitReason; }
  bool HasTimer() const { return fTimeoutSeconds > 0; }
  // The store file of the message; empty when it has none.
  const std::u16string& StoreFileName() const { return fStoreFileName; }

  // One tick of the timer: adds a second and closes the box with
  // q_timed_out when the count reaches TimeoutSeconds. True when the box is
  // now closed by time-out. Does nothing without a timer, or once the box
  // was suppressed or timed out.
  bool Tick();
  // The ticks of whole_seconds seconds at once (the time a host took).
  bool Elapse(std::int64_t whole_seconds);
  // The host closed the box on its own timer. Ignored without a timer.
  void CloseTimedOut();

  // Records that the user ticked the check box: writes the store file with
  // today's date, when the box carries the check box, the message has a
  // store name and the read/write folder exists. Returns whether a file was
  // written. Throws TDontTellMeAgainWriteError (carrying answer) when the
  // write fails.
  bool SaveDontShow(std::int32_t answer) const;

 private:
  bool fWithDontShow;
  std::int32_t fTimeoutSeconds;
  std::u16string fCurrentInstruction;
  std::u16string fReadWriteFolder;
  std::u16string fStoreFileName;
  std::int32_t fSeconds = 0;
  TQuitReason fQuitReason = TQuitReason::q_ordinary_close;
};

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_WRAPPER_H_
