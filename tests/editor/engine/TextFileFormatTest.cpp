// Cutting file bytes into lines (both line-end conventions, the Ctrl-Z mark, zero bytes, the
// re-reading of a file found to be CR LF) and writing paragraphs back as bytes.
#include "editor/engine/TextFileFormat.h"

#include "tests/editor/engine/TextStoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zyn;
using namespace std::string_literals;

// A file in memory, handed out in pieces of at most chunk bytes.
class TStringSource : public TByteSource {
public:
  TStringSource(std::string_view data, std::size_t chunk) : data_(data), chunk_(chunk) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // The data left, the piece size and the caller's buffer each cap the count. At the end of the
    // data it is 0, which tells the reader that the input is over.
    const std::size_t n = std::min({size, chunk_, data_.size() - at_});
    std::copy_n(data_.data() + at_, n, buffer);
    at_ += n;
    return n;
  }
  // The next Read starts at the first byte again, which a second reading of the same input needs.
  void Rewind() override {
    at_ = 0;
    ++rewinds;
  }
  int rewinds = 0;

private:
  // A view, not a copy: the string it was built from must outlive the source.
  std::string_view data_;
  std::size_t chunk_;
  // Never passes data_.size(), since Read adds at most what is left; so the subtraction there
  // cannot wrap around.
  std::size_t at_ = 0;
};

// Lines joined with "|", control characters shown as <n>; refuses the line after limit.
class TRecordingSink : public TLineSink {
public:
  explicit TRecordingSink(std::size_t limit = SIZE_MAX) : limit_(limit) {}
  bool Line(std::string_view text) override {
    // A refused line is not stored, so Picture shows only the accepted ones. With limit 1, "a\nb"
    // leaves "a".
    if (lines_.size() >= limit_) return false;
    lines_.emplace_back(text);
    return true;
  }
  void Restart() override {
    // Drops what the first reading gave, so Picture shows the last reading only. It also empties
    // the count that the limit is checked against, so the second reading may store limit lines
    // again.
    lines_.clear();
    ++restarts;
  }
  // No lines at all and one empty line both give "", so the cases "empty file" and "CR LF alone"
  // expect the same picture and differ in the line end.
  [[nodiscard]] std::string Picture() const {
    std::string out;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
      if (k > 0) out += '|';
      for (const char c : lines_[k]) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there,
        // count as less than 32 and be shown as a number instead of passing through.
        if (static_cast<unsigned char>(c) < 32) {
          out += "<" + std::to_string(static_cast<int>(c)) + ">";
        } else {
          out += c;
        }
      }
    }
    return out;
  }
  int restarts = 0;

private:
  std::size_t limit_;
  std::vector<std::string> lines_;
};

// Reads input in pieces of chunk bytes into sink.
TReadOutcome ReadInPieces(std::string_view input, std::size_t chunk, TRecordingSink& sink) {
  TStringSource source(input, chunk);
  // Longer than every input in the tables, so there chunk alone decides where the bytes are cut.
  char buffer[64];
  return ReadTextLines(source, sink, buffer, sizeof buffer);
}

struct Case {
  const char* name;
  // A std::string, not a pointer, so that inputs written with the s suffix keep their zero bytes
  // and what follows them.
  std::string input;
  // In the notation of TRecordingSink::Picture.
  const char* lines;
  TLineEnd lineEnd;
  int restarts;
  bool zero;
  bool endMark;
};

// The three bytes that stand in a line for one zero byte of the file.
const std::string Null = "\xE2\x90\x80";

// One restart is expected where bytes were already read the LF way before the first CR LF turned
// up. "a\nb\r\nc" first gives the line "a"; read again, its bare LF is text, hence "a<10>b|c".
// Some literals are split because a hex escape swallows every hex digit after it: "\x1A" followed
// directly by "ef" would be one escape.
const Case cases[] = {
    {"empty file", "", "", leLf, 0, false, false},
    {"abc CR LF: one line", "abc\r\n", "abc", leCrLf, 0, false, false},
    {"abc without line end", "abc", "abc", leLf, 0, false, false},
    {"abc CR LF CR LF: line and empty line", "abc\r\n\r\n", "abc|", leCrLf, 0, false, false},
    {"CR LF alone", "\r\n", "", leCrLf, 0, false, false},
    {"LF lines", "a\nb\n", "a|b", leLf, 0, false, false},
    {"LF lines, last without end", "a\nb", "a|b", leLf, 0, false, false},
    {"LF LF: line and empty line", "a\n\n", "a|", leLf, 0, false, false},
    {"bare LF inside a CR LF file stays", "a\r\nb\nc\r\n", "a|b<10>c", leCrLf, 0, false, false},
    {"CR LF after an LF line reads again", "a\nb\r\nc", "a<10>b|c", leCrLf, 1, false, false},
    {"bare CR ends a line in a CR LF file", "a\rb\r\n", "a|b", leCrLf, 1, false, false},
    {"bare CR in an LF file stays", "a\rb\n", "a<13>b", leLf, 0, false, false},
    {"bare CR in a file without LF stays", "a\rb", "a<13>b", leLf, 0, false, false},
    {"file ending in its only CR", "abc\r", "abc<13>", leLf, 0, false, false},
    {"CR alone", "\r", "<13>", leLf, 0, false, false},
    {"CR then CR LF reads again", "a\rb\r\nc", "a|b|c", leCrLf, 1, false, false},
    {"Ctrl-Z mid line ends the text",
     "ab\r\ncd\x1A"
     "ef\r\ngh",
     "ab|cd", leCrLf, 0, false, true},
    {"Ctrl-Z at a line start ends the text", "ab\r\n\x1Arest\r\n", "ab", leCrLf, 0, false, true},
    {"Ctrl-Z first",
     "\x1A"
     "ab\r\n",
     "", leCrLf, 1, false, true},
    {"Ctrl-Z in an LF file stays",
     "ab\ncd\x1A"
     "ef\n",
     "ab|cd<26>ef", leLf, 0, false, false},
    {"Ctrl-Z before the first CR LF",
     "a\x1A"
     "b\r\nc",
     "a", leCrLf, 1, false, true},
    {"CR LF after Ctrl-Z still decides", "x\ny\x1A\r\n", "x<10>y", leCrLf, 1, false, true},
    {"zero byte in an LF file", "a\0b\nc"s,
     "a\xE2\x90\x80"
     "b|c",
     leLf, 0, true, false},
    {"zero byte in a CR LF file", "a\0\r\n"s, "a\xE2\x90\x80", leCrLf, 0, true, false},
    {"zero bytes only", "\0\0"s, "\xE2\x90\x80\xE2\x90\x80", leLf, 0, true, false},
    {"UTF-8 and Latin-1 bytes pass", "caf\xC3\xA9\n\xE9t\xE9\n", "caf\xC3\xA9|\xE9t\xE9", leLf, 0,
     false, false},
};

TEST(TTextLineSplitter, CutsLinesAtEveryPieceSize) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size 1 parts every pair of bytes, a CR from its LF included; the largest size hands over the
    // whole input at once. The + 1 also gives the empty input one run.
    for (std::size_t chunk = 1; chunk <= c.input.size() + 1; ++chunk) {
      SCOPED_TRACE("pieces of " + std::to_string(chunk));
      TRecordingSink sink;
      const TReadOutcome out = ReadInPieces(c.input, chunk, sink);
      EXPECT_FALSE(out.Stopped);
      EXPECT_EQ(sink.Picture(), c.lines);
      EXPECT_EQ(out.LineEnd, c.lineEnd);
      // The count must depend on the bytes alone, not on how they were cut.
      EXPECT_EQ(sink.restarts, c.restarts);
      EXPECT_EQ(out.ZeroBytes, c.zero);
      EXPECT_EQ(out.EndMark, c.endMark);
    }
  }
}

// The byte order mark is taken off the first line, whatever the pieces; the mark, else the
// first line beyond ASCII, decides the encoding without reading anything again.
TEST(TTextLineSplitter, FindsTheEncodingAndTakesOffTheByteOrderMark) {
  struct EncodingCase {
    const char* name;
    std::string input;
    const char* lines;
    TTextEncoding encoding;
    bool bom;
    int restarts;
  };
  // The lines keep the file's bytes; only the encoding is reported. The first line beyond ASCII
  // settles it: in the windows-1252 case "x \xE9cole" is not valid UTF-8, and the valid
  // "caf\xC3\xA9" after it changes nothing.
  const EncodingCase encodings[] = {
      {"ascii only", "ab\ncd\n", "ab|cd", teUtf8, false, 0},
      {"utf-8 after ascii lines", "ab\ncaf\xC3\xA9\n\xE9\n", "ab|caf\xC3\xA9|\xE9", teUtf8, false,
       0},
      {"windows-1252 after ascii lines",
       "ab\nx \xE9"
       "cole\ncaf\xC3\xA9\n",
       "ab|x \xE9"
       "cole|caf\xC3\xA9",
       teWindows1252, false, 0},
      {"mark, CR LF lines",
       "\xEF\xBB\xBF"
       "ab\r\ncd\r\n",
       "ab|cd", teUtf8, true, 0},
      {"mark, then a windows-1252 byte: still utf-8", "\xEF\xBB\xBF\xE9\n", "\xE9", teUtf8, true,
       0},
      {"mark alone", "\xEF\xBB\xBF", "", teUtf8, true, 0},
      {"mark, then a line without its end",
       "\xEF\xBB\xBF"
       "ab",
       "ab", teUtf8, true, 0},
      {"mark, then a line end", "\xEF\xBB\xBF\n", "", teUtf8, true, 0},
      {"mark later is text",
       "a\n\xEF\xBB\xBF"
       "b\n",
       "a|\xEF\xBB\xBF"
       "b",
       teUtf8, false, 0},
      {"mark kept off when read again as CR LF",
       "\xEF\xBB\xBF"
       "a\nb\r\n",
       "a<10>b", teUtf8, true, 1},
      {"windows-1252 found again when read again", "\xE9\nb\r\n", "\xE9<10>b", teWindows1252, false,
       1},
      {"a zero byte is no character beyond ascii", "a\0\xE9\n"s, "a\xE2\x90\x80\xE9", teWindows1252,
       false, 0},
  };
  for (const EncodingCase& c : encodings) {
    SCOPED_TRACE(c.name);
    // Small pieces also cut the three-byte mark apart, so it has to be recognised across reads.
    for (std::size_t chunk = 1; chunk <= c.input.size() + 1; ++chunk) {
      SCOPED_TRACE("pieces of " + std::to_string(chunk));
      TRecordingSink sink;
      const TReadOutcome out = ReadInPieces(c.input, chunk, sink);
      EXPECT_EQ(sink.Picture(), c.lines);
      EXPECT_EQ(out.Encoding, c.encoding);
      EXPECT_EQ(out.Bom, c.bom);
      EXPECT_EQ(sink.restarts, c.restarts);
    }
  }
}

// ISO-8859-1 and UTF-16 reach the line reader as UTF-8 whatever the pieces the file comes
// in, a UTF-16 mark deciding the byte order, and what does not decode is counted.
TEST(TDecodingSource, DecodesAtEveryPieceSize) {
  struct DecodeCase {
    const char* name;
    std::string input;
    // The encoding the caller names; read below is the one reported afterwards. They differ where
    // a mark shows the other byte order, as in the UTF-16BE case.
    TTextEncoding asked;
    const char* lines;
    TTextEncoding read;
    bool bom;
    std::size_t undecodable;
  };
  // Without a mark the asked order holds: "a\0" as UTF-16BE is the unit 0x6100, in UTF-8 E6 84 80.
  // Half a unit at the end and a lone surrogate each become EF BF BD and count as one undecodable.
  const DecodeCase decodings[] = {
      {"ISO-8859-1", "caf\xE9\n\x80\n", teLatin1, "caf\xC3\xA9|\xC2\x80", teLatin1, false, 0},
      {"UTF-16LE, CR LF",
       "\xFF\xFE"
       "a\0\r\0\n\0\xE9\0"s,
       teUtf16Le, "a|\xC3\xA9", teUtf16Le, true, 0},
      {"UTF-16BE by its mark", "\xFE\xFF\0a\0\n\x20\xAC"s, teUtf16Le, "a|\xE2\x82\xAC", teUtf16Be,
       true, 0},
      {"UTF-16 without a mark", "a\0b\0"s, teUtf16Be, "\xE6\x84\x80\xE6\x88\x80", teUtf16Be, false,
       0},
      {"UTF-16 read again as CR LF",
       "\xFF\xFE"
       "a\0\n\0b\0\r\0\n\0"s,
       teUtf16Le, "a<10>b", teUtf16Le, true, 0},
      {"one byte only", "a", teUtf16Le, "\xEF\xBF\xBD", teUtf16Le, false, 1},
      {"a lone low surrogate",
       "\xFF\xFE\x00\xDC"
       "a\0"s,
       teUtf16Le,
       "\xEF\xBF\xBD"
       "a",
       teUtf16Le, true, 1},
  };
  for (const DecodeCase& c : decodings) {
    SCOPED_TRACE(c.name);
    for (std::size_t chunk = 1; chunk <= c.input.size() + 1; ++chunk) {
      SCOPED_TRACE("pieces of " + std::to_string(chunk));
      // The cuts are made below the decoder, so odd sizes split two-byte units between reads.
      TStringSource file(c.input, chunk);
      TDecodingSource source(file, c.asked);
      TRecordingSink sink;
      char buffer[64];
      (void)ReadTextLines(source, sink, buffer, sizeof buffer, false);
      EXPECT_EQ(sink.Picture(), c.lines);
      EXPECT_EQ(source.Encoding(), c.read);
      EXPECT_EQ(source.SawBom(), c.bom);
      EXPECT_EQ(source.Undecodable(), c.undecodable);
    }
  }
}

TEST(TTextLineSplitter, StoppedLfReadingLooksForALaterCrLf) {
  struct StopCase {
    const char* name;
    const char* input;
    std::size_t limit;
    const char* lines;
    TLineEnd lineEnd;
    int restarts;
  };
  // In the second case "b" is refused, yet the reading goes on and meets CR LF. The second reading
  // then takes "a\nb\nc" as its one allowed line and stops at "d". In the third case CR LF is
  // known before the refusal, so nothing is read again.
  const StopCase stops[] = {
      {"LF file stops at its limit", "a\nb\nc\nd", 1, "a", leLf, 0},
      {"a later CR LF reads again, then stops", "a\nb\nc\r\nd", 1, "a<10>b<10>c", leCrLf, 1},
      {"CR LF file stops without a second reading", "a\r\nb\r\nc", 2, "a|b", leCrLf, 0},
  };
  for (const StopCase& c : stops) {
    SCOPED_TRACE(c.name);
    // Sizes 1 and 2 both part a CR from its LF in these inputs; 64 gives each input whole.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{64}}) {
      TRecordingSink sink(c.limit);
      const TReadOutcome out = ReadInPieces(c.input, chunk, sink);
      EXPECT_TRUE(out.Stopped);
      EXPECT_EQ(sink.Picture(), c.lines);
      EXPECT_EQ(out.LineEnd, c.lineEnd);
      EXPECT_EQ(sink.restarts, c.restarts);
    }
  }
}

TEST(TTextLineSplitter, LongLineAcrossManyPieces) {
  // With 4096-byte reads this line spans 25 pieces, so it has to be gathered across them.
  std::string line(100000, 'x');
  line[500] = '\0';
  const std::string input = line + "\nend\n";
  TStringSource source(input, 4096);
  TRecordingSink sink;
  char buffer[4096];
  const TReadOutcome out = ReadTextLines(source, sink, buffer, sizeof buffer);
  std::string expected = line;
  // One byte becomes three, so the expected line is 100002 bytes long.
  expected.replace(500, 1, Null);
  EXPECT_EQ(sink.Picture(), expected + "|end");
  EXPECT_TRUE(out.ZeroBytes);
}

// Collects what is written, remembering the size of each piece.
class TStringSink : public TByteSink {
public:
  void Write(const char* data, std::size_t size) override {
    bytes.append(data, size);
    // One entry for each Write call, so a test can see how the output was cut.
    pieces.push_back(size);
  }
  std::string bytes;
  std::vector<std::size_t> pieces;
};

TEST(WriteParagraphs, EachParagraphEndsButAnEmptyLastOne) {
  struct WriteCase {
    const char* name;
    const char* paras;  // '\n' separates paragraphs
    const char* crLf;
    const char* lf;
  };
  // "abc\n" is the two paragraphs "abc" and an empty one, and the empty last one writes nothing.
  // "a\nb" ends in a paragraph with text, so it gains a line end that the source string lacks.
  const WriteCase writes[] = {
      {"one empty paragraph", "", "", ""},
      {"abc and the empty last", "abc\n", "abc\r\n", "abc\n"},
      {"abc, empty, empty last", "abc\n\n", "abc\r\n\r\n", "abc\n\n"},
      {"last paragraph not empty", "a\nb", "a\r\nb\r\n", "a\nb\n"},
      {"blank lines kept", "  \n\t\n", "  \r\n\t\r\n", "  \n\t\n"},
  };
  for (const WriteCase& c : writes) {
    SCOPED_TRACE(c.name);
    const auto list = zyn::test::MakeList(c.paras);
    // From a buffer smaller than any line end pair to one larger than the whole text: the bytes
    // must come out the same.
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      TStringSink crLf;
      WriteParagraphs(*list, leCrLf, crLf, buffer);
      EXPECT_EQ(crLf.bytes, c.crLf);
      TStringSink lf;
      WriteParagraphs(*list, leLf, lf, buffer);
      EXPECT_EQ(lf.bytes, c.lf);
    }
  }
}

TEST(WriteParagraphs, LargeTextGoesInPiecesNearTheBufferSize) {
  std::string text;
  // The closing "\n" leaves an empty last paragraph, so writing with LF gives back exactly this
  // text.
  for (int k = 0; k < 5000; ++k) text += "line " + std::to_string(k) + "\n";
  const auto list = zyn::test::MakeList(text);
  TStringSink sink;
  WriteParagraphs(*list, leLf, sink, 4096);
  EXPECT_EQ(sink.bytes, text);
  // About 48,900 bytes make more than two pieces; with fewer, the loop below would check little or
  // nothing.
  ASSERT_GT(sink.pieces.size(), 2u);
  // The last piece is left out, as it holds whatever remains and may be short.
  for (std::size_t k = 0; k + 1 < sink.pieces.size(); ++k) {
    EXPECT_GE(sink.pieces[k], 4096u);
    EXPECT_LT(sink.pieces[k], 4096u + 20u);
  }
}

}  // namespace
