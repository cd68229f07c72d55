// Cutting a text file into lines and writing paragraphs back as a file.
#include "editor/engine/TextFileFormat.h"

#include "editor/engine/ParaList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zyn {

namespace {

constexpr char EndMark = 26;  // Ctrl-Z

// Null when c is not in [from, to). FeedCrLf also passes an empty range, when the carriage return
// stands right at p.
const char* Find(const char* from, const char* to, char c) {
  return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

}  // namespace

TTextLineSplitter::TTextLineSplitter(TMode mode, bool takeBom)
    : mode_(mode == mdCrLf ? stCrLf : stUndecided), firstLine_(takeBom) {}

TTextLineSplitter::TResult TTextLineSplitter::Feed(const char* data, std::size_t size,
                                                   TLineSink& sink) {
  // After the end mark or Finish, further pieces are ignored and hand over no line.
  if (done_) return rsEnd;
  const char* p = data;
  const char* const end = data + size;
  if (mode_ == stUndecided) {
    // p is taken by reference: FeedUndecided moves it past what it used up, and the rest of the
    // same piece goes to the convention it chose.
    if (const TResult r = FeedUndecided(p, end, sink); r != rsMore) return r;
    if (mode_ == stUndecided) return rsMore;
  }
  return mode_ == stLf ? FeedLf(p, end, sink) : FeedCrLf(p, end, sink);
}

// Until the first carriage return, line feed or Ctrl-Z both conventions read the same, so the
// bytes before it are kept as they are; that byte then decides how to go on from p.
TTextLineSplitter::TResult TTextLineSplitter::FeedUndecided(const char*& p, const char* end,
                                                            TLineSink& sink) {
  if (p == end) return rsMore;
  // In this state a kept crAtEnd_ means the return is not yet in pending_ and its line not yet
  // handed over. In FeedCrLf the same flag means the line has already gone out.
  if (crAtEnd_) {
    crAtEnd_ = false;
    if (*p == '\n') {
      mode_ = stCrLf;
      ++p;
      return Emit(p, p, sink) ? rsMore : rsStopped;
    }
    mode_ = stLf;
    // Not a pair, so the return becomes an ordinary character. p stays where it is, and FeedLf
    // reads the byte there next.
    pending_ += '\r';
    return rsMore;
  }
  const char* q = p;
  while (q < end && *q != '\r' && *q != '\n' && *q != EndMark) ++q;
  if (q == end) {
    Keep(p, end);
    p = end;
    return rsMore;
  }
  // The next byte is needed to tell a pair from a lone return, so the decision waits for the next
  // piece. This also makes reading q[1] below valid.
  if (*q == '\r' && q + 1 == end) {
    Keep(p, q);
    crAtEnd_ = true;
    p = end;
    return rsMore;
  }
  // p is left at the start of the piece, so the chosen reader cuts the line from there. With "a",
  // Ctrl-Z, CR LF the Ctrl-Z picks LF here; FeedLf then meets the pair and asks for a restart, and
  // the second pass ends the text after "a".
  mode_ = *q == '\r' && q[1] == '\n' ? stCrLf : stLf;
  return rsMore;
}

TTextLineSplitter::TResult TTextLineSplitter::FeedLf(const char* p, const char* end,
                                                     TLineSink& sink) {
  while (p < end) {
    const char* lf = Find(p, end, '\n');
    if (!lf) {
      Keep(p, end);
      return rsMore;
    }
    // The byte before the line feed may have come with the previous piece, in which case it is the
    // last one in pending_. Emit clears pending_, so an empty one means the line feed starts its
    // line.
    const char before = lf > p ? lf[-1] : (pending_.empty() ? '\0' : pending_.back());
    // For "a\nb\r\n" the line "a" has already gone to the sink by now, so the pass cannot just
    // switch over. The caller has to void those lines and start again.
    if (before == '\r') return rsRestart;
    if (!Emit(p, lf, sink)) return rsStopped;
    p = lf + 1;
  }
  return rsMore;
}

TTextLineSplitter::TResult TTextLineSplitter::FeedCrLf(const char* p, const char* end,
                                                       TLineSink& sink) {
  // The line before this return was handed over with the previous piece. Only a line feed directly
  // after it is still to be swallowed, or it would start the next line as a character.
  if (crAtEnd_ && p < end) {
    crAtEnd_ = false;
    if (*p == '\n') ++p;
  }
  while (p < end) {
    const char* cr = Find(p, end, '\r');
    const char* stop = cr ? cr : end;
    // The search stops at the carriage return, so a mark in a later line does not cut this one
    // short.
    if (const char* mark = Find(p, stop, EndMark)) {
      sawEndMark_ = true;
      done_ = true;
      // The characters of the mark's line before it are the last line; nothing else is.
      if ((mark > p || !pending_.empty()) && !Emit(p, mark, sink)) return rsStopped;
      return rsEnd;
    }
    if (!cr) {
      Keep(p, end);
      return rsMore;
    }
    if (!Emit(p, cr, sink)) return rsStopped;
    p = cr + 1;
    if (p == end) {
      crAtEnd_ = true;
      return rsMore;
    }
    if (*p == '\n') ++p;
  }
  return rsMore;
}

// Text that ends in a line end leaves pending_ empty, so "a\n" gives the one line "a" and no empty
// line after it.
TTextLineSplitter::TResult TTextLineSplitter::Finish(TLineSink& sink) {
  if (done_) return rsEnd;
  done_ = true;
  if (mode_ == stUndecided && crAtEnd_) {
    // The file ends in its only carriage return: no CR LF pair, so it is a character.
    mode_ = stLf;
    pending_ += '\r';
  }
  // A file of the mark alone holds no line, as an empty file holds none.
  if (firstLine_ && pending_ == Utf8Bom) {
    std::string_view mark = pending_;
    TakeBom(mark);
    pending_.clear();
  }
  if (!pending_.empty() && !Emit(nullptr, nullptr, sink)) return rsStopped;
  return rsEnd;
}

void TTextLineSplitter::TakeBom(std::string_view& line) {
  if (!firstLine_) return;
  firstLine_ = false;
  if (!line.starts_with(Utf8Bom)) return;
  sawBom_ = true;
  encoding_ = teUtf8;
  line.remove_prefix(Utf8Bom.size());
}

// Joins the kept start with the new bytes, takes off the mark, finds the encoding, replaces zero
// bytes, then calls the sink. The view handed over may point into the caller's buffer, pending_ or
// scratch_, so a sink that wants the text later must copy it during the call.
bool TTextLineSplitter::Emit(const char* from, const char* to, TLineSink& sink) {
  std::string_view line(from, static_cast<std::size_t>(to - from));
  if (!pending_.empty()) {
    pending_.append(line);
    line = pending_;
  }
  TakeBom(line);
  // Looked at before zero bytes become their stand-in, which is UTF-8 of the editor's own.
  if (!encoding_) encoding_ = EncodingOf(line);
  // The test for an empty line comes first because Finish passes null pointers.
  if (!line.empty() && std::memchr(line.data(), 0, line.size())) {
    sawZero_ = true;
    scratch_.clear();
    for (const char c : line) {
      if (c == '\0') {
        scratch_ += ZeroByteStandIn;
      } else {
        scratch_ += c;
      }
    }
    line = scratch_;
  }
  const bool taken = sink.Line(line);
  // Cleared only after the sink has returned, since line may be a view of pending_.
  pending_.clear();
  return taken;
}

void TTextLineSplitter::Keep(const char* from, const char* to) {
  pending_.append(from, static_cast<std::size_t>(to - from));
}

namespace {

// True when the source holds a CR LF pair anywhere (read from its start).
bool HoldsCrLf(TByteSource& source, char* buffer, std::size_t size) {
  source.Rewind();
  char last = '\0';
  for (;;) {
    const std::size_t got = source.Read(buffer, size);
    if (got == 0) return false;
    // Catches a pair split between two reads, which the loop below cannot see.
    if (last == '\r' && buffer[0] == '\n') return true;
    for (std::size_t k = 0; k + 1 < got; ++k)
      if (buffer[k] == '\r' && buffer[k + 1] == '\n') return true;
    last = buffer[got - 1];
  }
}

}  // namespace

// splitter_ is built from mode_, which works because mode_ is declared before it in the class and
// so already holds mdDetect.
TTextLineReader::TTextLineReader(TByteSource& source, TLineSink& sink, char* buffer,
                                 std::size_t size, bool takeBom)
    : source_(source),
      sink_(sink),
      buffer_(buffer),
      size_(size),
      takeBom_(takeBom),
      splitter_(mode_, takeBom) {}

bool TTextLineReader::Step(std::size_t bytes) {
  if (done_) return true;
  std::size_t stepRead = 0;
  do {
    const std::size_t got = source_.Read(buffer_, size_);
    bytesRead_ += got;
    stepRead += got;
    const TTextLineSplitter::TResult result =
        got == 0 ? splitter_.Finish(sink_) : splitter_.Feed(buffer_, got, sink_);
    // A restart also leaves the loop here, with false, so the next Step begins the second pass.
    if (result != TTextLineSplitter::rsMore) return Ended(result);
  } while (stepRead < bytes);
  return false;
}

// There is at most one restart: it sets mdCrLf, under which the splitter never enters FeedLf, the
// source of rsRestart, and asLf stays false.
bool TTextLineReader::Ended(TTextLineSplitter::TResult result) {
  // Read as an LF file so far, the file may still hold a CR LF pair further on, which
  // makes the whole file a CR LF file.
  const bool asLf = mode_ == TTextLineSplitter::mdDetect && splitter_.LineEnd() == leLf;
  if (result == TTextLineSplitter::rsRestart ||
      (result == TTextLineSplitter::rsStopped && asLf && HoldsCrLf(source_, buffer_, size_))) {
    source_.Rewind();
    sink_.Restart();
    mode_ = TTextLineSplitter::mdCrLf;
    splitter_ = TTextLineSplitter(mode_, takeBom_);
    bytesRead_ = 0;
    return false;
  }
  outcome_ = {result == TTextLineSplitter::rsStopped,
              splitter_.LineEnd(),
              splitter_.SawZeroBytes(),
              splitter_.SawEndMark(),
              splitter_.Encoding(),
              splitter_.SawBom()};
  done_ = true;
  return true;
}

TReadOutcome ReadTextLines(TByteSource& source, TLineSink& sink, char* buffer, std::size_t size,
                           bool takeBom) {
  TTextLineReader reader(source, sink, buffer, size, takeBom);
  // One call is not enough even with SIZE_MAX, because a restart makes Step return false before
  // the reading has ended.
  while (!reader.Step(SIZE_MAX)) {}
  return reader.Outcome();
}

TDecodingSource::TDecodingSource(TByteSource& file, TTextEncoding encoding)
    : file_(file), asked_(encoding), encoding_(encoding), utf16_(encoding == teUtf16Be) {}

void TDecodingSource::Rewind() {
  file_.Rewind();
  encoding_ = asked_;
  utf16_ = TUtf16ToUtf8(asked_ == teUtf16Be);
  atStart_ = true;
  sawBom_ = false;
  ended_ = false;
  head_.clear();
  out_.clear();
  outAt_ = 0;
}

void TDecodingSource::Decode(std::string_view bytes) {
  if (encoding_ == teLatin1) {
    // The byte value is the character's code point. The cast keeps bytes from 0x80 up from turning
    // negative where char is signed.
    for (const char c : bytes) AppendUtf8(out_, static_cast<unsigned char>(c));
    return;
  }
  if (atStart_) {
    // The mark is two bytes, which may come in two pieces.
    head_.append(bytes);
    // A file of a single byte never fills the two; the empty Decode call that Read makes at the
    // end, with ended_ set, lets that byte through.
    if (head_.size() < 2 && !ended_) return;
    atStart_ = false;
    std::string_view rest = head_;
    for (const TTextEncoding order : {teUtf16Le, teUtf16Be}) {
      if (!rest.starts_with(ByteOrderMark(order))) continue;
      encoding_ = order;
      sawBom_ = true;
      rest.remove_prefix(2);
      utf16_ = TUtf16ToUtf8(order == teUtf16Be);
    }
    utf16_.Feed(rest, out_);
    head_.clear();
    return;
  }
  utf16_.Feed(bytes, out_);
}

std::size_t TDecodingSource::Read(char* buffer, std::size_t size) {
  // Loops because a read may yield no output yet, such as the first byte of a UTF-16 file alone,
  // and returning 0 then would tell the reader that the file had ended.
  while (outAt_ == out_.size() && !ended_) {
    out_.clear();
    outAt_ = 0;
    raw_.resize(std::max<std::size_t>(size, 4096));
    const std::size_t got = file_.Read(raw_.data(), raw_.size());
    if (got == 0) {
      ended_ = true;
      if (encoding_ != teLatin1) {
        Decode({});
        utf16_.Finish(out_);
      }
    } else {
      Decode(std::string_view(raw_.data(), got));
    }
  }
  // Decoded text can be longer than the buffer, as an ISO-8859-1 byte from 0x80 up becomes two
  // bytes. outAt_ marks where the next call goes on.
  const std::size_t n = std::min(size, out_.size() - outAt_);
  std::copy_n(out_.data() + outAt_, n, buffer);
  outAt_ += n;
  return n;
}

void WriteParagraphs(const TParaList& list, TLineEnd lineEnd, TByteSink& sink,
                     std::size_t bufferSize) {
  (void)WriteParagraphsIn(list, lineEnd, teUtf8, teUtf8, sink, bufferSize);
}

// Must count by the same rules as WriteParagraphsIn, including the empty last paragraph that is
// left out. For one paragraph of "a", "é" and a character beyond the basic plane, in UTF-16 with a
// mark and CR LF, it gives 2 + 2 + 2 + 4 + 4 = 14.
std::int64_t Utf8HeldFileSize(const TParaList& list, TLineEnd lineEnd, TTextEncoding encoding,
                              bool bom) {
  // Only ISO-8859-1 and UTF-16 are provided for; any other encoding would be counted at two bytes
  // a unit.
  const std::int64_t unit = encoding == teLatin1 ? 1 : 2;
  std::int64_t size = bom ? static_cast<std::int64_t>(ByteOrderMark(encoding).size()) : 0;
  const std::int64_t end = (lineEnd == leCrLf ? 2 : 1) * unit;
  for (const TParaNode* node = list.Head(); node; node = node->Next()) {
    if (!node->Next() && node->TextLength() == 0) break;
    const std::string_view text(node->Text(), static_cast<std::size_t>(node->TextLength()));
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t n = CharLength(text, at);
      // Beyond the basic plane a UTF-16 character takes two code units.
      size += n == 4 && unit == 2 ? 2 * unit : unit;
      at += n;
    }
    size += end;
  }
  return size;
}

std::optional<TUnwritable> WriteParagraphsIn(const TParaList& list, TLineEnd lineEnd,
                                             TTextEncoding held, TTextEncoding to, TByteSink& sink,
                                             std::size_t bufferSize) {
  const bool asHeld = held == to && !HeldAsUtf8(to);
  const std::string end = *FileBytes(lineEnd == leCrLf ? "\r\n" : "\n", held, to);
  std::string buffer;
  // The buffer is emptied only after a whole paragraph, so it may run past bufferSize; the extra
  // room is there to spare a reallocation.
  buffer.reserve(bufferSize + 2 * MaxParaLength);
  std::int32_t para = 1;
  for (const TParaNode* node = list.Head(); node; node = node->Next(), ++para) {
    if (!node->Next() && node->TextLength() == 0) break;
    const std::string_view text(node->Text(), static_cast<std::size_t>(node->TextLength()));
    if (asHeld) {
      buffer.append(text);
    } else {
      TUnwritable refused{para, 0};
      const std::optional<std::string> bytes = FileBytes(text, held, to, &refused.Char);
      // What is still in buffer is dropped, but pieces flushed earlier are already with the sink.
      // para counts from 1.
      if (!bytes) return refused;
      buffer.append(*bytes);
    }
    buffer.append(end);
    if (buffer.size() >= bufferSize) {
      sink.Write(buffer.data(), buffer.size());
      buffer.clear();
    }
  }
  if (!buffer.empty()) sink.Write(buffer.data(), buffer.size());
  return std::nullopt;
}

}  // namespace zyn
