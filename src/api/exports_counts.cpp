// Result counts and the names of saved files.
#include "api/api_state.h"
#include "base/guarded.h"
#include "tx7api.h"

namespace tx {
namespace {

// NameOf and CountOf each read one field of the shared Api().rec, chosen by a pointer to member,
// so every export below reduces to one line naming its field and its own name. The pointer
// returned points into that field's buffer inside rec, so the text the host sees changes whenever
// the buffer is rewritten. Null reaches the host only as the fallback passed to Guarded.
const tx_char16* NameOf(const char* export_name, TApiNameBuffer TAPI_rec::*buffer) {
  return Guarded(export_name, static_cast<const tx_char16*>(nullptr),
                 [&] { return static_cast<const tx_char16*>((Api().rec.*buffer).data()); });
}

// The count is returned exactly as stored, and 0 is the fallback passed to Guarded.
std::int32_t CountOf(const char* export_name, std::int32_t TAPI_rec::*count) {
  return Guarded(export_name, std::int32_t{0}, [&] { return Api().rec.*count; });
}

}  // namespace
}  // namespace tx

extern "C" {

int32_t GetWordlistCount(void) {
  return tx::CountOf("GetWordlistCount", &tx::TAPI_rec::wordlist_count);
}
int32_t GetKeyWordlistCount(void) {
  return tx::CountOf("GetKeyWordlistCount", &tx::TAPI_rec::keywordlist_count);
}
int32_t GetCollocateCount(void) {
  return tx::CountOf("GetCollocateCount", &tx::TAPI_rec::collocate_count);
}
int32_t GetConcordanceCount(void) {
  return tx::CountOf("GetConcordanceCount", &tx::TAPI_rec::concordance_count);
}
// n is stored unchecked, negative values included, and a later GetConcordanceCount returns exactly
// this n.
void SetConcordanceCount(int32_t n) {
  tx::GuardedVoid("SetConcordanceCount", [&] { tx::Api().rec.concordance_count = n; });
}

// Every saved-name reader below hands back the buffer's own data, not a copy, so a host that keeps
// the pointer sees later changes to it.
const tx_char16* GetSavedWordlistFilename(void) {
  return tx::NameOf("GetSavedWordlistFilename", &tx::TAPI_rec::wordlist_filename);
}
const tx_char16* GetSavedConcordanceFilename(void) {
  return tx::NameOf("GetSavedConcordanceFilename", &tx::TAPI_rec::conc_filename);
}
const tx_char16* GetSavedKeyWordlistFilename(void) {
  return tx::NameOf("GetSavedKeyWordlistFilename", &tx::TAPI_rec::keywords_filename);
}
const tx_char16* GetSavedWordlistIndexFilename(void) {
  return tx::NameOf("GetSavedWordlistIndexFilename", &tx::TAPI_rec::wordlist_index_filename);
}
const tx_char16* GetSavedWordlistIndexMovingWindowFilename(void) {
  return tx::NameOf("GetSavedWordlistIndexMovingWindowFilename",
                    &tx::TAPI_rec::wordlist_index_moving_window_filename);
}
const tx_char16* GetReferenceCorpusFilename(void) {
  return tx::NameOf("GetReferenceCorpusFilename", &tx::TAPI_rec::reference_Corpus_filename);
}

}  // extern "C"
