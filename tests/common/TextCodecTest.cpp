// The byte rule shared by both programs: UTF-8 sequences are characters, other bytes are
// Windows-1252 characters of one byte.
#include "common/TextCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

// "a" U+00E9 U+20AC U+1F600 then a lone 0xE9 and a stray continuation byte 0x80.
const std::string kMixed = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xe9\x80";

TEST(TextCodec, CharacterLengths) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::size_t> lengths;  // of the characters from the start
  };
  const Case cases[] = {
      {"ascii", "ab", {1, 1}},
      {"mixed", kMixed, {1, 2, 3, 4, 1, 1}},
      {"overlong two bytes", "\xc0\xaf", {1, 1}},
      {"overlong three bytes", "\xe0\x80\xaf", {1, 1, 1}},
      {"surrogate", "\xed\xa0\x80", {1, 1, 1}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {1, 1, 1, 1}},
      {"largest scalar", "\xf4\x8f\xbf\xbf", {4}},
      {"truncated at the end", "x\xe2\x82", {1, 1, 1}},
      {"lead followed by ascii",
       "\xc3"
       "a",
       {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> got;
    for (std::size_t pos = 0; pos < c.text.size(); pos = NextCharBoundary(c.text, pos))
      got.push_back(CharLength(c.text, pos));
    EXPECT_EQ(got, c.lengths);
    EXPECT_EQ(CharCount(c.text), c.lengths.size());

    // Walking backwards meets exactly the same boundaries, and nothing else is one.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < c.text.size(); pos = NextCharBoundary(c.text, pos))
      starts.push_back(pos);
    std::vector<std::size_t> back;
    for (std::size_t pos = c.text.size(); pos > 0;)
      back.insert(back.begin(), pos = PrevCharBoundary(c.text, pos));
    EXPECT_EQ(back, starts);
    for (std::size_t pos = 0; pos <= c.text.size(); ++pos) {
      const bool isStart =
          pos == c.text.size() || std::find(starts.begin(), starts.end(), pos) != starts.end();
      EXPECT_EQ(IsCharBoundary(c.text, pos), isStart) << "at " << pos;
    }
  }
}

TEST(TextCodec, StepsBackFromInsideACharacterToItsStart) {
  // kMixed: a(0) U+00E9(1-2) U+20AC(3-5) U+1F600(6-9) 0xE9(10) 0x80(11)
  struct Case {
    std::size_t pos, expected;
  };
  const Case cases[] = {{2, 1}, {4, 3}, {5, 3}, {7, 6}, {8, 6}, {9, 6}, {10, 6}, {12, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(PrevCharBoundary(kMixed, c.pos), c.expected);
  }
}

TEST(TextCodec, DecodesAndEncodes) {
  EXPECT_EQ(DecodeToUnicode(kMixed), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600, 0xE9, 0x20AC}));
  EXPECT_EQ(DecodeToUtf8(kMixed), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xc3\xa9\xe2\x82\xac");
  EXPECT_TRUE(IsValidUtf8(DecodeToUtf8(kMixed)));
  EXPECT_FALSE(IsValidUtf8(kMixed));

  const std::string valid = "plain \xc3\xa9t\xc3\xa9 \xe2\x82\xac";
  EXPECT_EQ(DecodeToUtf8(valid), valid);
  EXPECT_EQ(EncodeUtf8(DecodeToUnicode(valid)), valid);
  EXPECT_EQ(EncodeUtf8(U"\xD800"), "\xef\xbf\xbd");
  EXPECT_EQ(CharToByte(kMixed, 3), 6u);
  EXPECT_EQ(CharToByte(kMixed, 99), kMixed.size());
}

// Counting and indexing take runs of ASCII eight bytes at a time: a character of several
// bytes or an odd byte at any place in or after such a block is met where it stands.
TEST(TextCodec, CountsAndIndexesAcrossAsciiBlocks) {
  const std::string pieces[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xe9", "\x80"};
  for (const std::string& piece : pieces) {
    for (std::size_t before = 0; before <= 17; ++before) {
      const std::string text = std::string(before, 'a') + piece + std::string(9, 'b');
      SCOPED_TRACE(before);
      std::vector<std::size_t> starts;  // byte offset of each character, walked one by one
      for (std::size_t pos = 0; pos < text.size(); pos = NextCharBoundary(text, pos))
        starts.push_back(pos);
      EXPECT_EQ(CharCount(text), starts.size());
      for (std::size_t i = 0; i <= starts.size() + 1; ++i)
        EXPECT_EQ(CharToByte(text, i), i < starts.size() ? starts[i] : text.size()) << "char " << i;
    }
  }
}

TEST(TextCodec, Windows1252Table) {
  struct Case {
    unsigned char byte;
    char32_t ch;
  };
  const Case cases[] = {{0x41, U'A'},  {0x80, 0x20AC}, {0x81, 0x81}, {0x8A, 0x160},
                        {0x9F, 0x178}, {0xA0, 0xA0},   {0xE9, 0xE9}, {0xFF, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.byte));
    EXPECT_EQ(Windows1252ToUnicode(c.byte), c.ch);
    EXPECT_EQ(UnicodeToWindows1252(c.ch), int(c.byte));
  }
  EXPECT_EQ(UnicodeToWindows1252(0x4E00), -1);
}

TEST(TextCodec, DisplayWidth) {
  EXPECT_EQ(DisplayWidth("abc"), 3u);
  EXPECT_EQ(DisplayWidth(kMixed), 1u + 1 + 1 + 2 + 1 + 1);
  EXPECT_EQ(DisplayWidth("\xe4\xb8\x80"), 2u);  // U+4E00
  EXPECT_EQ(CharDisplayWidth(0xFF21), 2);       // full-width A
  EXPECT_EQ(CharDisplayWidth(0x0301), 1);       // combining marks keep a column of their own
}

// Validation takes ASCII eight bytes at a time: a sequence or a bad byte at every offset
// around those pieces, and a sequence cut off at the end, are found all the same.
TEST(TextCodec, ValidUtf8AtEveryOffset) {
  struct Case {
    const char* name;
    std::string inserted;
    bool valid;
  };
  const Case cases[] = {
      {"two bytes", "\xc3\xa9", true},
      {"three bytes", "\xe2\x82\xac", true},
      {"four bytes", "\xf0\x9f\x98\x80", true},
      {"a lone Latin-1 byte", "\xe9", false},
      {"a stray continuation byte", "\x80", false},
      {"an overlong form", "\xc0\xaf", false},
      {"a surrogate", "\xed\xa0\x80", false},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at <= 20; ++at) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
      std::string text(20, 'a');
      text.insert(at, c.inserted);
      EXPECT_EQ(IsValidUtf8(text), c.valid);
      // Cut inside the sequence: never valid.
      if (c.valid) {
        EXPECT_FALSE(IsValidUtf8(text.substr(0, at + c.inserted.size() - 1)));
      }
    }
  }
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8(std::string(1000, 'x')));
}

}  // namespace
