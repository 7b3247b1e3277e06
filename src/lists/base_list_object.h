#ifndef TX_LISTS_BASE_LIST_OBJECT_H_
#define TX_LISTS_BASE_LIST_OBJECT_H_

// TTXBaseListObject: the base of every entry of every result list (a word
// list row, a concordance line, a statistics row...), with its private
// details (TPrivateObj: flags, category annotations, font overrides and the
// entries joined to it).
//
// Texts. Entry texts are held as UTF-16 whatever the list's width: a list in
// single-byte mode converts through its code page when it reads or writes
// stored lists, so one code path serves both widths.
//
// Joins. An entry may hold other entries joined to it (lemma forms under a
// head word). Each joined entry knows its head (JoinedTo). A joined entry
// that is also a row of the list is not owned by the head; one created by
// loading, or handed over by a zap without undo, is owned. Destroying either
// side detaches the other, so no join list ever refers to a freed entry:
// a head that goes makes its unowned forms ordinary entries again, a form
// that goes leaves its head's join list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/private_details.h"

namespace tx {

class TTXBaseDataClass;
class TTXBaseListObject;

// Background colours (Windows COLORREF, 0x00BBGGRR).
inline constexpr std::int32_t kStandardBackgroundColour = 0x00FFFFFF;
inline constexpr std::int32_t kGridBaseBackgroundColour = 0x00FFFFFF;

// Bits of the entry feature word (EntryFeatureFlags).
inline constexpr std::uint16_t kFeatureHasJoined = 0x001;
inline constexpr std::uint16_t kFeatureJoinedElsewhere = 0x002;
inline constexpr std::uint16_t kFeatureDeleted = 0x004;
inline constexpr std::uint16_t kFeatureMatched = 0x008;
inline constexpr std::uint16_t kFeatureExtraFont = 0x010;
inline constexpr std::uint16_t kFeatureMarkedOther = 0x020;  // marking non-zero and not 1
inline constexpr std::uint16_t kFeatureMarkedFirst = 0x040;  // marking 1
inline constexpr std::uint16_t kFeatureColoured = 0x080;
inline constexpr std::uint16_t kFeatureNotForSaving = 0x100;

// The joined-word datum of an entry.
struct TWord_entry_String_rec {
  std::int32_t n_files = 0;
  std::int32_t freq = 0;
  float dispersion = 0;
  std::u16string wd;
  std::u16string prefix;
  std::u16string suffix;

  std::u16string MainWordPlusPrefixAndSuffix() const { return prefix + wd + suffix; }
};

// A category annotation of one column: background colour and category text.
struct TPrivateSetCol {
  std::int32_t column = 0;  // true column number
  std::int32_t colour = 0;  // 0: the grid's base background colour
  std::u16string text;
};
using TPrivateSetCols = std::vector<TPrivateSetCol>;

// A font override of one column (presentation; stored with the entry).
struct TExtraFontItem {
  std::int32_t column = 0;
  std::u16string font_name;
  std::int32_t size = 0;
  std::int32_t style = 0;
  std::int32_t colour = 0;

  friend bool operator==(const TExtraFontItem&, const TExtraFontItem&) = default;
};
using TExtraFontList = std::vector<TExtraFontItem>;

// What GetCategory reports for a column.
struct TCategory {
  std::int32_t column = 0;
  std::u16string text;
  std::int32_t colour = kStandardBackgroundColour;
};

// The entries joined to a head entry, in join order. Each item either
// belongs to the head (owned) or is a row of the list (not owned).
class TJoinlist {
 public:
  TJoinlist() = default;
  TJoinlist(const TJoinlist&) = delete;
  TJoinlist& operator=(const TJoinlist&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
  bool Empty() const { return fItems.empty(); }
  // REQUIRES: 0 <= i < Count() (else std::out_of_range).
  TTXBaseListObject* At(std::int32_t i) const;
  bool IsOwned(std::int32_t i) const;
  bool AnyOwned() const;
  std::int32_t IndexOf(const TTXBaseListObject* entry) const;

 private:
  friend class TTXBaseListObject;
  struct Item {
    TTXBaseListObject* entry = nullptr;
    std::unique_ptr<TTXBaseListObject> owned;  // set when the head owns it
  };
  std::vector<Item> fItems;
};

// The private details of an entry, created when the entry first needs one
// of these facts.
struct TPrivateObj {
  TPrivateDetailsRec3 fdetails;
  TPrivateSetCols annotations;
  TExtraFontList ExtraFontList;
  TJoinlist joinlist;
  // The head whose join list holds this entry (not owned; kept in step by
  // the join operations and by destruction).
  TTXBaseListObject* joined_to = nullptr;
};

class TTXBaseListObject {
 public:
  // `unicode`: whether the list holds its texts as UTF-16 (recorded for the
  // stream forms; texts are UTF-16 in memory either way).
  TTXBaseListObject(TTXBaseDataClass* parent, bool unicode);
  virtual ~TTXBaseListObject();
  TTXBaseListObject(const TTXBaseListObject&) = delete;
  TTXBaseListObject& operator=(const TTXBaseListObject&) = delete;

  // ---- Virtual operations, in slot order ----------------------------------
  virtual TTXBaseListObject& InitialiseEntry() { return *this; }
  virtual void ChangeUnicode(bool unicode) { fUnicode = unicode; }
  virtual void ConvertToUnicode(std::int32_t /*codepage*/) { fUnicode = true; }
  virtual bool Duplicates(const TTXBaseListObject& /*another*/) const { return false; }
  virtual std::int32_t FrequencyNum() const { return 0; }
  virtual float GetAValueAsSingle(std::int32_t /*row*/, std::int32_t /*true_column*/) const {
    return 0;
  }
  virtual float GetDispersion() const { return 0; }
  virtual std::int32_t GetFreq() const { return 0; }
  virtual std::int32_t GetNTexts() const { return 0; }
  // Dispersion, word, prefix, suffix, texts and frequency of this entry.
  virtual TWord_entry_String_rec JoinedWordDatum() const;
  virtual std::u16string MainWordOnly() const { return {}; }
  virtual std::u16string MainWordPrefix() const { return {}; }
  virtual std::u16string MainWordSuffix() const { return {}; }
  // The parent's NumericalData(true_column, row) in the list's number
  // format ("###0." followed by its decimal-places string); empty without
  // a parent.
  virtual std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const;
  virtual std::u16string GetAWordPlusAffixesAsString(std::int32_t row,
                                                     std::int32_t true_column) const {
    return GetAWordAsString(row, true_column);
  }
  virtual void SetAWordAsString(std::int32_t /*row*/, std::int32_t /*column*/,
                                std::u16string_view /*text*/) {}
  virtual std::u16string GetAPrefixAsString(std::int32_t /*column*/) const { return {}; }
  virtual void SetAPrefixAsString(std::int32_t /*row*/, std::int32_t /*column*/,
                                  std::u16string_view /*text*/) {}
  virtual std::u16string GetASuffixAsString(std::int32_t /*column*/) const { return {}; }
  virtual void SetASuffixAsString(std::int32_t /*row*/, std::int32_t /*column*/,
                                  std::u16string_view /*text*/) {}
  // The entry record of a stored list, in the width given. The base reads
  // and writes nothing.
  virtual bool ReadFromStream(ByteReader& /*in*/, bool /*unicode*/) { return true; }
  virtual bool SaveToStream(ByteWriter& /*out*/, bool /*unicode*/) const { return true; }
  virtual std::int32_t ThisListsConcordanceMidpoint() const { return 0; }
  // The main word of the entry (valid until the entry changes).
  virtual std::u16string_view ThisListsMainWord() const { return {}; }
  virtual std::int32_t ThisListsMainWordColumn() const { return 1; }
  virtual std::int32_t WordFrequency() const { return 0; }
  virtual std::int32_t WordLength() const { return 0; }

  // ---- Private details ----------------------------------------------------
  TTXBaseDataClass* Parent() const { return fParent; }
  void SetParentAs(TTXBaseDataClass* parent) { fParent = parent; }
  bool Unicode() const { return fUnicode; }

  bool PrivateObjExists() const { return privateobj != nullptr; }
  TPrivateObj& EnsurePrivateObjExists();
  TPrivateObj* PrivateObj() { return privateobj.get(); }
  const TPrivateObj* PrivateObj() const { return privateobj.get(); }
  // A copy of the flags; zeros (version 0) without private details.
  TPrivateDetailsRec3 PrivateDetails() const;

  bool IsDeleted() const { return privateobj && privateobj->fdetails.deleted; }
  bool IsMatched() const { return privateobj && privateobj->fdetails.matched; }
  bool IsMarked() const { return Marcacao() != 0; }
  std::uint8_t Marcacao() const { return privateobj ? privateobj->fdetails.marcacao : 0; }
  bool JoinedElsewhere() const { return privateobj && privateobj->fdetails.joined_elsewhere; }
  bool HasJoined() const { return privateobj && !privateobj->joinlist.Empty(); }
  std::int32_t JoinCount() const { return privateobj ? privateobj->joinlist.Count() : 0; }
  // Null without private details.
  const TJoinlist* OwnJoinlist() const { return privateobj ? &privateobj->joinlist : nullptr; }
  // The head entry that holds this one in its join list, or null.
  TTXBaseListObject* JoinedTo() const { return privateobj ? privateobj->joined_to : nullptr; }

  void SetDeletedFlag(bool value) { EnsurePrivateObjExists().fdetails.deleted = value; }
  void SetMatchedFlag(bool value) { EnsurePrivateObjExists().fdetails.matched = value; }
  void SetMarcacaoValue(std::uint8_t value) { EnsurePrivateObjExists().fdetails.marcacao = value; }
  void SetJoinedElsewhereFlag(bool value) {
    EnsurePrivateObjExists().fdetails.joined_elsewhere = value;
  }
  void SetNotForSaving(bool value) { EnsurePrivateObjExists().fdetails.not_for_saving = value; }

  // ---- Joining -------------------------------------------------------------
  // Joins `another` to this entry: this join list receives it, then every
  // entry of its own join list in order (ownership kept); its join list is
  // emptied and its join_created_in_load cleared; it is flagged joined
  // elsewhere. False, changing nothing, when `another` is this entry, is
  // already joined elsewhere, or holds this entry (directly or through its
  // forms), which would make an entry contain itself.
  bool JoinFrom(TTXBaseListObject& another);
  // Whether this entry is `another` or sits (at any depth) in its join list.
  bool IsJoinedInto(const TTXBaseListObject& another) const;
  // Adds an owned joined entry (one read from a stored list) and sets
  // join_created_in_load.
  void AddPrivateJoinInstance(std::unique_ptr<TTXBaseListObject> entry);
  // Makes the joined entry at index owned by this head (it must be the
  // entry `entry` holds). Used when a zap without undo takes a form out of
  // the list while its head stays.
  void TakeOwnershipOfJoined(std::int32_t index, std::unique_ptr<TTXBaseListObject> entry);
  // Releases every joined entry: owned ones are destroyed, unowned ones
  // become ordinary entries (joined-elsewhere flag cleared). The head's
  // join_created_in_load is cleared.
  void ReleaseAllJoined();
  // Takes the joined entry at index out of the join list: returns it when
  // owned (else null) and clears its link to this head.
  std::unique_ptr<TTXBaseListObject> TakeJoined(std::int32_t index);
  // Replaces the owned joined copy at index by `row_entry`, an entry of the
  // list with the same word that no head holds yet: a stored list keeps
  // joined forms both as rows and as copies under their head, and this
  // restores the link between them after loading. False, changing
  // nothing, when the item is not owned or `row_entry` is this entry or
  // already held by a head.
  bool RelinkJoinedToRow(std::int32_t index, TTXBaseListObject& row_entry);

  // ---- Categories ----------------------------------------------------------
  TCategory GetCategory(std::int32_t true_column) const;
  void SetCategoryColour(std::int32_t colour, std::int32_t true_column);
  // An empty text is ignored.
  void SetCategoryString(std::u16string_view text, std::int32_t true_column);
  // Resets the colour of the column (-1: of every column) to 0.
  void ClearCategoryColour(std::int32_t true_column);
  // Removes the annotation of the column (text and colour).
  void ClearCategory(std::int32_t true_column);

  // The feature word shown for the entry (bits kFeature...); 0 without
  // private details.
  std::uint16_t EntryFeatureFlags() const;

 private:
  void DetachFromJoins();

  TTXBaseDataClass* fParent;
  std::unique_ptr<TPrivateObj> privateobj;
  bool fUnicode;
};

}  // namespace tx

#endif  // TX_LISTS_BASE_LIST_OBJECT_H_
