// How a file's first bytes beyond ASCII decide its encoding, and how characters become bytes
// of a text's encoding: refused where it has none, kept as UTF-8 for a search.
#include "editor/engine/TextEncoding.h"

#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace zyn;

// These tests follow text between a file's bytes, the form an editor holds it in and the bytes
// written again. Windows-1252 texts hold their own single bytes, while ISO-8859-1 and UTF-16 texts
// are held as UTF-8 and take their real form only in FileBytes. The same character therefore has
// different expected bytes depending on the function asked. Expected values are mostly spelled as
// byte escapes, so they do not depend on how this source is stored.
TEST(TextEncoding, TheFirstByteBeyondAsciiDecides) {
  struct Case {
    const char* name;
    std::string line;
    // No value means that the line is pure ASCII and decides nothing.
    std::optional<TTextEncoding> encoding;
  };
  const std::string longAscii(100, 'a');
  // Only a complete, valid sequence at the first byte beyond ASCII counts as UTF-8: \xC3 with
  // nothing after it does not, nor does \xC0\xA9, a two-byte form of the ASCII character ")".
  // Later bytes no longer matter. The literals are split before "cole" because "c" is a hex digit
  // and would be read as part of the escape.
  const Case cases[] = {
      {"empty", "", std::nullopt},
      {"ascii", "plain text", std::nullopt},
      {"long ascii", longAscii, std::nullopt},
      {"caf\xC3\xA9 in utf-8", "caf\xC3\xA9", teUtf8},
      {"x \xE9"
       "cole in windows-1252",
       "x \xE9"
       "cole",
       teWindows1252},
      {"after 100 ascii bytes, utf-8", longAscii + "\xE2\x82\xAC", teUtf8},
      {"after 100 ascii bytes, windows-1252", longAscii + "\x80", teWindows1252},
      {"a lead byte cut off at the end", "ab\xC3", teWindows1252},
      {"an overlong form", "\xC0\xA9", teWindows1252},
      {"utf-8 first, a stray byte later", "\xC3\xA9 \xE9", teUtf8},
      {"a stray byte first, utf-8 later", "\xE9 \xC3\xA9", teWindows1252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodingOf(c.line), c.encoding);
  }
}

TEST(TextEncoding, CharactersBecomeBytesOfTheEncodingOrAreRefused) {
  struct Case {
    const char* name;
    std::string text;
    TTextEncoding encoding;
    std::optional<std::string> bytes;
    // The first character without a byte in the encoding, or 0 when the text is accepted.
    char32_t refused;
  };
  // U+0081 is accepted because Windows-1252 leaves byte 0x81 unassigned, but U+0080 is refused, as
  // byte 0x80 is already the euro sign. In "a\xE9z" the middle byte begins no valid UTF-8 sequence
  // and is kept as it is.
  const Case cases[] = {
      {"utf-8 takes everything", "\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5", teUtf8,
       "\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5", 0},
      {"ascii is the same", "abc", teWindows1252, "abc", 0},
      {"\xC3\xA9\xE2\x82\xAC\xC3\xBC in windows-1252", "\xC3\xA9\xE2\x82\xAC\xC3\xBC",
       teWindows1252, "\xE9\x80\xFC", 0},
      {"a byte that is a character of its own stays", "a\xE9z", teWindows1252, "a\xE9z", 0},
      {"a C1 control has its unassigned byte", "\xC2\x81", teWindows1252, "\x81", 0},
      {"\xE6\x97\xA5 is refused", "\xC3\xA9\xE6\x97\xA5", teWindows1252, std::nullopt, 0x65E5},
      {"a latin-1 control without a byte is refused", "\xC2\x80", teWindows1252, std::nullopt,
       0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char32_t refused = 0;
    EXPECT_EQ(EncodeText(c.text, c.encoding, &refused), c.bytes);
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(TextEncoding, EveryWindows1252ByteComesBackAsItself) {
  // What is shown for a byte is what it is written as again: the file's bytes never change.
  for (int b = 0x80; b <= 0xFF; ++b) {
    SCOPED_TRACE(b);
    std::string utf8;
    // For 0x80 this appends the three bytes of U+20AC, which must encode to the single byte 0x80
    // again. The loop also covers the bytes that Windows-1252 leaves unassigned.
    AppendUtf8(utf8, Windows1252ToUnicode(static_cast<unsigned char>(b)));
    EXPECT_EQ(EncodeText(utf8, teWindows1252), std::string(1, static_cast<char>(b)));
  }
}

TEST(TextEncoding, ASearchKeepsWhatTheEncodingCannotHoldAsUtf8) {
  EXPECT_EQ(SearchBytes("\xC3\x89"
                        "cole",
                        teWindows1252),
            "\xC9"
            "cole");
  // The first character becomes its single byte and the second keeps its three UTF-8 bytes, where
  // EncodeText would refuse the whole text.
  EXPECT_EQ(SearchBytes("\xC3\xA9\xE6\x97\xA5", teWindows1252), "\xE9\xE6\x97\xA5");
  EXPECT_EQ(SearchBytes("\xC3\xA9\xE6\x97\xA5", teUtf8), "\xC3\xA9\xE6\x97\xA5");
}

TEST(TextEncoding, NamesForTheStatusBar) {
  EXPECT_STREQ(TextEncodingName(teUtf8), "UTF-8");
  EXPECT_STREQ(TextEncodingName(teWindows1252), "Windows-1252");
  EXPECT_STREQ(TextEncodingName(teLatin1), "ISO-8859-1");
  EXPECT_STREQ(TextEncodingName(teUtf16Le), "UTF-16LE");
  EXPECT_STREQ(TextEncodingName(teUtf16Be), "UTF-16BE");
}

// ISO-8859-1 and UTF-16 texts hold UTF-8; ISO-8859-1 takes only its 256 characters.
TEST(TextEncoding, TextsHeldAsUtf8TakeTheirEncodingsCharacters) {
  EXPECT_EQ(EncodeText("\xC3\xA9", teLatin1), "\xC3\xA9");
  char32_t refused = 0;
  // The euro sign could be held as UTF-8, but it is refused because ISO-8859-1 ends at U+00FF.
  EXPECT_EQ(EncodeText("\xE2\x82\xAC", teLatin1, &refused), std::nullopt);
  EXPECT_EQ(refused, U'\u20AC');
  EXPECT_EQ(EncodeText("\xE6\x97\xA5", teUtf16Le), "\xE6\x97\xA5");
  EXPECT_EQ(SearchBytes("\xC3\xA9", teLatin1), "\xC3\xA9");
}

TEST(TextEncoding, FileBytesOfATextInAnotherEncoding) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    TTextEncoding held;
    TTextEncoding to;
    std::optional<std::string> bytes;
  };
  // Equal encodings do not always mean a plain copy: ISO-8859-1 is held as UTF-8, so \xC2\x80 is
  // written as \x80. A stray \x80 in a UTF-8 text stays when written as UTF-8, but for UTF-16 it
  // is read as the Windows-1252 euro sign, U+20AC, giving \xAC\x20. U+1F600 becomes the surrogates
  // D83D and DE00. The s suffix keeps the zero bytes, at which a plain literal would end. No byte
  // order mark is part of the result.
  const Case cases[] = {
      {"the same bytes", "caf\xE9", teWindows1252, teWindows1252, "caf\xE9"},
      {"stray bytes of a UTF-8 text stay", "\xC3\xA9\xE9", teUtf8, teUtf8, "\xC3\xA9\xE9"},
      {"windows-1252 as UTF-8", "caf\xE9\x80", teWindows1252, teUtf8, "caf\xC3\xA9\xE2\x82\xAC"},
      {"UTF-8 as windows-1252", "caf\xC3\xA9", teUtf8, teWindows1252, "caf\xE9"},
      {"ISO-8859-1 written again", "\xC2\x80\xC3\xA9", teLatin1, teLatin1, "\x80\xE9"},
      {"UTF-16LE", "a\xE2\x82\xAC", teUtf8, teUtf16Le, "a\0\xAC\x20"s},
      {"UTF-16BE beyond the basic plane", "\xF0\x9F\x98\x80", teUtf16Be, teUtf16Be,
       "\xD8\x3D\xDE\x00"s},
      {"a stray byte shown as windows-1252, in UTF-16", "\x80", teUtf8, teUtf16Le, "\xAC\x20"},
      {"no form in ISO-8859-1", "\xE2\x82\xAC", teUtf8, teLatin1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileBytes(c.text, c.held, c.to), c.bytes);
  }
}

}  // namespace
