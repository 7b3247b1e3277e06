#include "api/api_state.h"

#include <gtest/gtest.h>

#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

TEST(ApiStateTest, SearchWordListsAreMadeOncePerKind) {
  ResetApiState();
  TApiState& api = Api();
  const int kKinds[] = {0, 1, 2, 3};
  for (int kind : kKinds) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(api.SearchWords(kind), nullptr);
    api.PrepareSearchWordList(kind);
    TBaseSearchItems* list = api.SearchWords(kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<int>(list->Kind()), kind);
    list->AddedSearchWords(u"word");
    api.PrepareSearchWordList(kind);  // kept, not replaced
    EXPECT_EQ(api.SearchWords(kind)->Count(), 1);
  }
  api.PrepareSearchWordList(4);
  EXPECT_EQ(api.SearchWords(4), nullptr);
  EXPECT_EQ(api.SearchWords(-1), nullptr);
  ResetApiState();
}

TEST(ApiStateTest, NamesAreCutTo260Characters) {
  TApiNameBuffer buffer;
  buffer.fill(u'?');
  SetApiName(buffer, std::u16string(300, u'n'));
  EXPECT_EQ(std::u16string(buffer.data()), std::u16string(260, u'n'));
  SetApiName(buffer, u"short");
  EXPECT_EQ(std::u16string(buffer.data()), u"short");
  EXPECT_EQ(buffer[260], 0);
}

}  // namespace
}  // namespace tx
