#include "api/api_state.h"

#include <gtest/gtest.h>

#include "settings/settings_store.h"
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

// Freeing the chosen texts drops the state's hold on the tag objects; a
// holder that shares one keeps it alive.
TEST(ApiStateTest, TagObjectsAreSharedWithTheirUsers) {
  ResetApiState();
  TApiState& api = Api();
  api.PrepareTagObjects();
  ASSERT_NE(api.TagHandler(), nullptr);
  ASSERT_NE(api.KwixTagHandler(), nullptr);
  ASSERT_NE(api.TagsToTranslate(), nullptr);
  const TTextTagHandler* first = api.TagHandler().get();
  api.PrepareTagObjects();  // kept, not replaced
  EXPECT_EQ(api.TagHandler().get(), first);
  std::shared_ptr<TTextTagHandler> held_by_a_holder = api.TagHandler();
  api.FreeFilesToProcess();
  EXPECT_EQ(api.TagHandler(), nullptr);
  EXPECT_EQ(held_by_a_holder.use_count(), 1);
  ResetApiState();
}

// Before a computation the general tag handler is refreshed; one made for
// another language is replaced by one for the language in force.
TEST(ApiStateTest, RefreshedTagHandlerFollowsTheLanguage) {
  ResetApiState();
  ResetSettingsToDefaults();
  TApiState& api = Api();
  api.PrepareTagObjects();
  const std::shared_ptr<TTextTagHandler> first = api.TagHandler();
  EXPECT_EQ(api.RefreshedTagHandler(), first);  // same language: kept
  TTextsett_rec32 text = Settings().GetTextSettings();
  text.lcid = text.lcid == 1031 ? 1033 : 1031;
  Settings().SetTextSettings(text);
  const std::shared_ptr<TTextTagHandler> second = api.RefreshedTagHandler();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Lcid(), text.lcid);
  EXPECT_EQ(api.TagHandler(), second);
  ResetSettingsToDefaults();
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
