#ifndef TX_TEXTS_TAG_LIST_ITEMS_H_
#define TX_TEXTS_TAG_LIST_ITEMS_H_

// The items of the tag lists. A list creates its items through
// CreateBlank() of its item class while it reads a file; each item owns its
// record, and the list owns its items.

#include <memory>

#include "texts/tag_records.h"

namespace tx {

// The base item of a tag list.
class TTagListObj {
 public:
  TTagListObj() = default;
  virtual ~TTagListObj() = default;
  TTagListObj(const TTagListObj&) = delete;
  TTagListObj& operator=(const TTagListObj&) = delete;

  // A new blank item of the same class.
  virtual std::unique_ptr<TTagListObj> CreateBlank() const = 0;
};

// An item of the keep or exclude list.
class TTagStringItem : public TTagListObj {
 public:
  std::unique_ptr<TTagListObj> CreateBlank() const override {
    return std::make_unique<TTagStringItem>();
  }
  TStoredTagRec data;
};

// An item of the translate list.
class TTranslateTagStringItem : public TTagListObj {
 public:
  std::unique_ptr<TTagListObj> CreateBlank() const override {
    return std::make_unique<TTranslateTagStringItem>();
  }
  TTranslateTagRec data;
};

}  // namespace tx

#endif  // TX_TEXTS_TAG_LIST_ITEMS_H_
