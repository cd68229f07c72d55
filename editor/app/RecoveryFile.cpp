// The recovery file's layout, its checks, and the look at the difference.
#include "editor/app/RecoveryFile.h"

#include "common/FileReplacement.h"

#include <cerrno>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace zyn {

namespace {

// Turns a document's unsaved text into the bytes of a recovery file and back, and shows where two
// texts differ. Writing formats the record and replaces the file as a whole; reading gathers the
// bytes, parses them, then compares the document's own file with the stamp kept. The text follows
// the header raw, after a blank line, so the length and checksum in the header are what vouch for
// it. A failed check returns a fresh, empty record, so no half-read value reaches the caller.
constexpr std::string_view kHeader = "ZynEdit recovery 1\n";

// FNV-1a over the text: enough to tell a text cut or changed on the disk from the one written.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the upper bits of the hash and make the sum differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

// A value stays on its line: backslashes and line breaks are written as escapes.
std::string Escape(std::string_view value) {
  std::string out;
  for (const char c : value) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // A backslash must have a partner: one that ends the value, or stands before an unknown
    // letter, refuses the whole value.
    if (++i == value.size()) return std::nullopt;
    switch (value[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The number must take up the whole text, so "12x" is refused, as is a value too large for the
  // type.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

TRecoveryRead Damaged(std::string problem) {
  TRecoveryRead read;
  read.Problem = std::move(problem);
  return read;
}

// The lines of a text, with CR LF and CR taken as line ends as LF is.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one line end; without this step "a\r\nb" would give an empty line between a
    // and b.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // What follows the last line end is a line too, even when empty: "a\n" gives "a" and "", and an
  // empty text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

void AddLines(std::string& out, char mark, const std::vector<std::string_view>& lines,
              std::size_t from, std::size_t to, int maxLines) {
  std::size_t shown = 0;
  for (std::size_t i = from; i < to; ++i, ++shown) {
    // With 20 lines and a limit of 8, the ninth pass has i eight past from and reports the 12
    // lines left.
    if (shown == static_cast<std::size_t>(maxLines)) {
      out += mark;
      out += " ... (" + std::to_string(to - i) + " more lines)\n";
      return;
    }
    out += mark;
    out += ' ';
    out += lines[i];
    out += '\n';
  }
}

}  // namespace

std::string FormatRecovery(const TRecoveryRecord& r) {
  std::string out(kHeader);
  const auto put = [&out](std::string_view key, const std::string& value) {
    out += key;
    out += ": ";
    out += Escape(value);
    out += '\n';
  };
  put("File", r.FileName);
  put("Caption", r.Caption);
  put("FileExists", r.Stamp.Exists ? "1" : "0");
  put("FileDevice", std::to_string(r.Stamp.Device));
  put("FileInode", std::to_string(r.Stamp.Inode));
  put("FileSize", std::to_string(r.Stamp.Size));
  put("FileModifiedNs", std::to_string(r.Stamp.ModifiedNs));
  put("ChangedMs", std::to_string(r.ChangedMs));
  put("TextBytes", std::to_string(r.Text.size()));
  // A 64-bit sum takes at most 16 hex digits; to_chars writes no terminator, so the seventeenth,
  // zeroed char ends the string.
  char hex[17] = {};
  const std::uint64_t sum = Checksum(r.Text);
  std::to_chars(hex, hex + 16, sum, 16);
  put("TextChecksum", hex);
  out += '\n';
  out += r.Text;
  return out;
}

TRecoveryRead ParseRecovery(const std::string& bytes) {
  if (!std::string_view(bytes).starts_with(kHeader))
    return Damaged(bytes.starts_with("ZynEdit recovery ")
                       ? "it was written by another version of ZynEdit"
                       : "it does not start as a recovery file");
  std::map<std::string, std::string, std::less<>> values;
  std::size_t at = kHeader.size();
  for (;;) {
    const std::size_t lf = bytes.find('\n', at);
    if (lf == std::string::npos) return Damaged("it ends before its text");
    const std::string_view line = std::string_view(bytes).substr(at, lf - at);
    at = lf + 1;
    // Only the blank line can be empty here: a value's line breaks are escaped, and an empty value
    // still leaves its key and colon on the line.
    if (line.empty()) break;
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return Damaged("a line of its header cannot be read");
    std::optional<std::string> value = Unescape(line.substr(colon + 2));
    if (!value) return Damaged("a line of its header cannot be read");
    // A repeated key keeps its last value, and a key that is not asked for below is ignored.
    values[std::string(line.substr(0, colon))] = std::move(*value);
  }
  const auto text = [&values](std::string_view key) -> const std::string* {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  };
  const auto number = [&text]<typename Number>(std::string_view key, Number& value, int base) {
    const std::string* t = text(key);
    if (!t) return false;
    const std::optional<Number> n = ParseNumber<Number>(*t, base);
    if (n) value = *n;
    return n.has_value();
  };
  TRecoveryRead read;
  TRecoveryRecord& r = read.Record;
  std::uint64_t length = 0;
  std::uint64_t sum = 0;
  const std::string* file = text("File");
  const std::string* caption = text("Caption");
  const std::string* exists = text("FileExists");
  if (!file || !caption || !exists || (*exists != "0" && *exists != "1") ||
      !number("FileDevice", r.Stamp.Device, 10) || !number("FileInode", r.Stamp.Inode, 10) ||
      !number("FileSize", r.Stamp.Size, 10) || !number("FileModifiedNs", r.Stamp.ModifiedNs, 10) ||
      !number("ChangedMs", r.ChangedMs, 10) || !number("TextBytes", length, 10) ||
      !number("TextChecksum", sum, 16))
    return Damaged("a value of its header is missing or cannot be read");
  // The length must match exactly, and at now stands on the first byte of the text. With the text
  // starting at 200 and TextBytes 5, the file must hold 205 bytes.
  if (bytes.size() - at != length)
    return Damaged(bytes.size() - at < length ? "its text is cut short"
                                              : "it holds more than its text");
  r.Text = bytes.substr(at);
  if (Checksum(r.Text) != sum) return Damaged("its text was changed or damaged on the disk");
  r.FileName = *file;
  r.Caption = *caption;
  r.Stamp.Exists = *exists == "1";
  // The state starts as rcDamaged and is raised only here, after the last check.
  read.State = rcReadable;
  return read;
}

int WriteRecoveryFile(TFileSystem& fs, const std::string& path, const TRecoveryRecord& record) {
  const std::string bytes = FormatRecovery(record);
  TFileReplacement replacement(fs, path, rlReplaceLink);
  // The first error ends the sequence, so Commit is not reached after a failed Begin or Write.
  if (const int error = replacement.Begin()) return error;
  if (const int error = replacement.Write(bytes.data(), bytes.size())) return error;
  return replacement.Commit();
}

TRecoveryRead ReadRecoveryFile(TFileSystem& fs, const std::string& path) {
  struct stat info {};
  if (const int error = fs.LinkStat(path, info))
    return Damaged(error == ENOENT ? "it is gone" : "it cannot be read");
  // Tested before the open, since opening a pipe for reading can wait for a writer.
  if (!S_ISREG(info.st_mode)) return Damaged("it is not a plain file");
  int fd = -1;
  if (fs.OpenRead(path, fd) != 0) return Damaged("it cannot be read");
  std::string bytes;
  char buffer[65536];
  int error = 0;
  for (;;) {
    std::size_t got = 0;
    error = fs.Read(fd, buffer, sizeof buffer, got);
    // A read of no bytes is the end of the file. An error leaves the loop rather than the
    // function, so that the descriptor is closed first.
    if (error || got == 0) break;
    bytes.append(buffer, got);
  }
  (void)fs.Close(fd);
  if (error) return Damaged("it cannot be read");
  TRecoveryRead read = ParseRecovery(bytes);
  // A document that was never saved has no file to compare, and a damaged result keeps its state.
  if (read.State == rcReadable && !read.Record.FileName.empty() &&
      TFileStamp::Of(read.Record.FileName) != read.Record.Stamp)
    read.State = rcFileChanged;
  return read;
}

std::string RecoveryDifference(const std::string& oldText, const std::string& newText,
                               int maxLines) {
  const std::vector<std::string_view> a = Lines(oldText);
  const std::vector<std::string_view> b = Lines(newText);
  std::size_t first = 0;
  while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
  // Line ends are not compared, so texts that differ only in CR LF against LF count as equal.
  if (first == a.size() && first == b.size()) return {};
  std::size_t endA = a.size();
  std::size_t endB = b.size();
  // The common tail may not reach back into the common head. For old lines a, a and new line a,
  // first is 1 and endB is already 1, so the loop stops and the second a shows as removed.
  while (endA > first && endB > first && a[endA - 1] == b[endB - 1]) {
    --endA;
    --endB;
  }
  std::string out = "@ line " + std::to_string(first + 1) + "\n";
  AddLines(out, '-', a, first, endA, maxLines);
  AddLines(out, '+', b, first, endB, maxLines);
  return out;
}

}  // namespace zyn
