#ifndef TX_TESTS_HOLDER_TEST_HOLDER_H_
#define TX_TESTS_HOLDER_TEST_HOLDER_H_

// A holder of one test word list, as a tool's holder would be: after the
// common parts it stores its text settings, its notes and its list.

#include <cstdint>

#include "../lists/test_word_list.h"
#include "holder/textorin_holder.h"
#include "settings/stored_settings_records.h"
#include "suite/corekit1/stream_forms.h"

namespace tx::testing {

class TTestHolder : public TTextorinholder {
 public:
  explicit TTestHolder(std::uint8_t list_type = 0) : TTextorinholder(TTextsett_rec32{}, list_type) {
    AddList(&list);
  }

  bool SaveToStream(ByteWriter& out) override {
    TextorinExtraStuff.main_list_count = list.Count();
    if (!TTextorinholder::SaveToStream(out)) return false;
    SavedTextSettings(out);
    WriteStringList(out, fNotes);
    if (fail_after_bytes > 0) {
      out.WriteZeros(fail_after_bytes);
      return false;
    }
    return list.SaveToStream(out);
  }

  bool ReadWholeFromStream(ByteReader& in) override {
    ++stream_reads;
    bool ok = TTextorinholder::ReadWholeFromStream(in) && ReadTextSettings(in);
    if (ok) {
      fNotes = ReadStringList(in);
      ok = in.Ok() && list.ReadFromStream(in);
    }
    AfterReadWhole(ok);
    return ok;
  }

  TTestWordList list;
  // When set, the save fails after writing this many more bytes.
  std::size_t fail_after_bytes = 0;
  std::int32_t stream_reads = 0;
};

}  // namespace tx::testing

#endif  // TX_TESTS_HOLDER_TEST_HOLDER_H_
