#ifndef TX_TESTS_TEXTS_TAG_TEST_SUPPORT_H_
#define TX_TESTS_TEXTS_TAG_TEST_SUPPORT_H_

// Shared helpers of the tag list and markup tests: a private temporary
// folder for the tag temporary files, a recording dialog answerer, and
// chunks built from text.

#include <stdlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "settings/settings_store.h"
#include "temp_folder.h"
#include "texts/character_classes.h"
#include "texts/text_tag_handler.h"

namespace tx {

// Answers every message box with fAnswer and records what was asked.
struct DialogRecorder {
  std::int32_t answer = static_cast<std::int32_t>(DialogAnswer::kYes);
  std::vector<std::u16string> texts;
  std::vector<std::u16string> captions;

  static std::int32_t Answer(void* context, std::int32_t, const char16_t* text,
                             const char16_t* caption, std::int32_t) {
    auto* self = static_cast<DialogRecorder*>(context);
    self->texts.emplace_back(text);
    self->captions.emplace_back(caption);
    return self->answer;
  }
  void Install() { SetDialogCallback(&DialogRecorder::Answer, this); }
  static void Uninstall() { SetDialogCallback(nullptr, nullptr); }
};

// A fixture whose private temporary folder ($TMPDIR) lies in its own test
// folder, with the settings at their defaults and dialogs recorded.
class TagFilesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    const char* old = ::getenv("TMPDIR");
    if (old != nullptr) fOldTmpDir = old;
    ASSERT_EQ(::setenv("TMPDIR", fRoot.string().c_str(), 1), 0);
    ResetSettingsToDefaults();
    fDialogs.Install();
  }
  void TearDown() override {
    DialogRecorder::Uninstall();
    ResetSettingsToDefaults();
    if (fOldTmpDir)
      ::setenv("TMPDIR", fOldTmpDir->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    TempFolderTest::TearDown();
  }
  DialogRecorder fDialogs;
  std::optional<std::string> fOldTmpDir;
};

// A chunk of text with its classes (two more than characters, as the buffer
// processor makes them).
struct ChunkFixture {
  explicit ChunkFixture(std::u16string_view t) : text(t), classes(t.size() + 2, 0) {
    ClassifyCharacters(text, classes);
  }
  TTextChunk Chunk(std::int64_t byte_position = 0) {
    return TTextChunk{std::span<char16_t>(text.data(), text.size()),
                      std::span<std::uint16_t>(classes.data(), classes.size()), byte_position};
  }
  // Positions whose class is cls.
  std::vector<std::size_t> PositionsOf(std::uint16_t cls) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (classes[i] == cls) out.push_back(i);
    return out;
  }
  std::u16string text;
  std::vector<std::uint16_t> classes;
};

inline std::vector<std::uint8_t> Utf16LeWithMark(std::u16string_view text) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

inline std::vector<std::uint8_t> Utf16BeWithMark(std::u16string_view text) {
  std::vector<std::uint8_t> bytes = {0xFE, 0xFF};
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
  }
  return bytes;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace tx

#endif  // TX_TESTS_TEXTS_TAG_TEST_SUPPORT_H_
