// How the bytes of a text file become lines and how paragraphs become bytes again: the
// line-end conventions, the end-of-file mark, zero bytes, the encoding and its byte order mark.
#pragma once

#include "common/TextCodec.h"
#include "editor/engine/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

class TParaList;

// The line end a text is written with. A file holding any CR LF pair is a CR LF file: there a
// carriage return (with a line feed that directly follows it) ends a line, a bare line feed is
// an ordinary character, and a Ctrl-Z ends the text. Any other file is an LF file: a line feed
// ends a line and every other byte, carriage return and Ctrl-Z included, is a character.
enum TLineEnd : std::uint8_t { leLf, leCrLf };

// A paragraph cannot hold a zero byte; a zero read from a file is shown as this character
// (U+2400, the symbol for null) instead.
inline constexpr std::string_view ZeroByteStandIn = "\xE2\x90\x80";

// Takes the lines of a file as they are cut.
class TLineSink {
public:
  virtual ~TLineSink() = default;
  // One line without its line end; false stops the reading.
  virtual bool Line(std::string_view text) = 0;
  // The lines handed over so far are void: the file is read again from its start.
  virtual void Restart() {}
};

// The bytes of a file, read from its start; raises what the caller's reading raises.
class TByteSource {
public:
  virtual ~TByteSource() = default;
  // Up to size bytes into buffer; 0 at the end.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  virtual void Rewind() = 0;
};

// Cuts a file, fed in pieces of any size, into lines. Starting without knowing the file's
// convention, it reads as an LF file until it meets a CR LF pair; when by then it has passed a
// byte that a CR LF file reads otherwise (a carriage return, a line feed or a Ctrl-Z), it asks
// for the file to be read again from the start as a CR LF file. A UTF-8 byte order mark that
// starts the file is taken off its first line; the mark, else the first line beyond ASCII,
// decides the encoding (EncodingOf), which needs no reading again: the lines before it are
// ASCII, the same bytes in every encoding.
class TTextLineSplitter {
public:
  enum TMode : std::uint8_t { mdDetect, mdCrLf };
  enum TResult : std::uint8_t {
    rsMore,     // feed the next piece
    rsStopped,  // the sink refused a line
    rsEnd,      // the end-of-file mark ended the text: read no further
    rsRestart,  // a CR LF file: read it again from the start with mdCrLf
  };

  // Without takeBom a byte order mark is text like any other bytes.
  explicit TTextLineSplitter(TMode mode = mdDetect, bool takeBom = true);

  TResult Feed(const char* data, std::size_t size, TLineSink& sink);
  // The end of the file: hands over the last line when it has no line end.
  TResult Finish(TLineSink& sink);

  // The convention found so far (LF until a CR LF pair decides otherwise).
  [[nodiscard]] TLineEnd LineEnd() const noexcept { return mode_ == stCrLf ? leCrLf : leLf; }
  [[nodiscard]] bool SawZeroBytes() const noexcept { return sawZero_; }
  [[nodiscard]] bool SawEndMark() const noexcept { return sawEndMark_; }
  // The encoding found so far (UTF-8 while every line was ASCII).
  [[nodiscard]] TTextEncoding Encoding() const noexcept { return encoding_.value_or(teUtf8); }
  [[nodiscard]] bool SawBom() const noexcept { return sawBom_; }
  // True when the text read so far reads the same either way (no line end or Ctrl-Z yet).
  [[nodiscard]] bool Undecided() const noexcept { return mode_ == stUndecided; }

private:
  enum TState : std::uint8_t { stUndecided, stLf, stCrLf };

  TResult FeedUndecided(const char*& p, const char* end, TLineSink& sink);
  TResult FeedLf(const char* p, const char* end, TLineSink& sink);
  TResult FeedCrLf(const char* p, const char* end, TLineSink& sink);
  // Hands over pending_ followed by [from, to) as one line, zero bytes replaced.
  bool Emit(const char* from, const char* to, TLineSink& sink);
  void Keep(const char* from, const char* to);
  // Takes a byte order mark off the file's first line.
  void TakeBom(std::string_view& line);

  TState mode_;
  bool crAtEnd_ = false;  // the previous piece ended in a carriage return
  bool sawZero_ = false;
  bool sawEndMark_ = false;
  bool done_ = false;
  bool firstLine_;
  bool sawBom_ = false;
  std::optional<TTextEncoding> encoding_;
  std::string pending_;  // the start of a line that continues in the next piece
  std::string scratch_;  // a line with its zero bytes replaced
};

struct TReadOutcome {
  bool Stopped = false;  // the sink refused a line
  TLineEnd LineEnd = leLf;
  bool ZeroBytes = false;
  bool EndMark = false;
  TTextEncoding Encoding = teUtf8;
  bool Bom = false;  // a UTF-8 byte order mark started the file (it is not in the lines)
};

// Reads a source into a sink by the rules above, a piece at a time, so that its caller can
// do other work between the pieces. A file found to be a CR LF file after lines went out as an
// LF file is read again (sink.Restart first); so is one whose reading the sink stopped as an
// LF file when a CR LF pair comes later.
class TTextLineReader {
public:
  // Borrows all four; buffer holds size bytes. With takeBom a UTF-8 byte order mark that
  // starts the source is taken off the first line and told in the outcome.
  TTextLineReader(TByteSource& source, TLineSink& sink, char* buffer, std::size_t size,
                  bool takeBom = true);

  // Reads buffers until at least bytes bytes went by in this call (one buffer at least), or
  // the reading ends. True when it has ended; Outcome then tells how.
  bool Step(std::size_t bytes);
  [[nodiscard]] bool Done() const noexcept { return done_; }
  [[nodiscard]] const TReadOutcome& Outcome() const noexcept { return outcome_; }
  // The bytes read in the present pass over the source; a second pass starts again at 0.
  [[nodiscard]] std::uint64_t BytesRead() const noexcept { return bytesRead_; }

private:
  bool Ended(TTextLineSplitter::TResult result);

  TByteSource& source_;
  TLineSink& sink_;
  char* buffer_;
  std::size_t size_;
  bool takeBom_;
  TTextLineSplitter::TMode mode_ = TTextLineSplitter::mdDetect;
  TTextLineSplitter splitter_;
  TReadOutcome outcome_;
  std::uint64_t bytesRead_ = 0;
  bool done_ = false;
};

// Reads the whole source into sink at once, as TTextLineReader does.
TReadOutcome ReadTextLines(TByteSource& source, TLineSink& sink, char* buffer, std::size_t size,
                           bool takeBom = true);

// The bytes of a file in ISO-8859-1 or UTF-16 as UTF-8, for the line reader. A UTF-16 file's
// byte order mark, when it has one, decides its byte order (else the one asked for) and is
// not passed on. Code units that form no character come out as U+FFFD and are counted.
class TDecodingSource : public TByteSource {
public:
  TDecodingSource(TByteSource& file, TTextEncoding encoding);
  std::size_t Read(char* buffer, std::size_t size) override;
  void Rewind() override;

  // The encoding read: the one asked for, or the other UTF-16 byte order by the mark.
  [[nodiscard]] TTextEncoding Encoding() const noexcept { return encoding_; }
  [[nodiscard]] bool SawBom() const noexcept { return sawBom_; }
  // What did not decode (odd bytes, lone surrogates); always 0 for ISO-8859-1.
  [[nodiscard]] std::size_t Undecodable() const noexcept { return utf16_.Replaced(); }

private:
  void Decode(std::string_view bytes);

  TByteSource& file_;
  TTextEncoding asked_;
  TTextEncoding encoding_;
  bool atStart_ = true;
  bool sawBom_ = false;
  bool ended_ = false;
  TUtf16ToUtf8 utf16_;
  std::string head_;  // the first bytes, until the mark can be told
  std::string out_;   // decoded, not handed out yet
  std::size_t outAt_ = 0;
  std::string raw_;
};

// Writes paragraphs as a file: each one followed by the line end, the last one only when it
// is not empty.
class TByteSink {
public:
  virtual ~TByteSink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};

// Hands the bytes to sink in pieces of about bufferSize bytes.
void WriteParagraphs(const TParaList& list, TLineEnd lineEnd, TByteSink& sink,
                     std::size_t bufferSize = 1 << 20);

// The bytes WriteParagraphsIn writes for a text held as UTF-8 (HeldAsUtf8) in the encoding:
// each character's code units, the line ends and the mark.
[[nodiscard]] std::int64_t Utf8HeldFileSize(const TParaList& list, TLineEnd lineEnd,
                                            TTextEncoding encoding, bool bom);

// A character that an encoding has no form for, and the paragraph that holds it.
struct TUnwritable {
  std::int32_t Para = 0;
  char32_t Char = 0;
};

// The same for a text held in the encoding held, written in the encoding to (FileBytes);
// stops at the first paragraph that to cannot hold, whose character it returns: what was
// handed to sink by then is not the whole text.
[[nodiscard]] std::optional<TUnwritable> WriteParagraphsIn(const TParaList& list, TLineEnd lineEnd,
                                                           TTextEncoding held, TTextEncoding to,
                                                           TByteSink& sink,
                                                           std::size_t bufferSize = 1 << 20);

}  // namespace zyn
