// Reading super journals and the trailers of rollback journals that point to them.
#include "scripts/store/SuperJournals.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zyn {

namespace {

namespace fs = std::filesystem;

// The last eight bytes of a journal that names a super journal.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// Each byte is widened to 32 unsigned bits before it is shifted, since a byte of 0x80 or more
// moved up by 24 would not fit a signed int. The bytes 00 00 01 02 give 258.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Equal text settles it without touching the disk. Otherwise the file system compares the files
// themselves, so a relative and an absolute spelling of one file match; an error counts as
// different.
bool SamePath(const std::string& a, const fs::path& b) {
  if (a == b.string()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

// Only the first byte decides, because a header in use starts with the nonzero byte 0xd9. A file
// that cannot be opened gives false, an empty one true.
bool JournalHeaderZeroed(const std::string& journalPath) {
  std::ifstream in(journalPath, std::ios::binary);
  if (!in) return false;
  char first = 0;
  return !in.get(first) || first == '\0';
}

int RemoveZeroedJournals(const std::string& directory,
                         const std::vector<std::string>& databaseFiles) {
  int removed = 0;
  for (const std::string& db : databaseFiles) {
    const fs::path journal = fs::path(directory) / (db + "-journal");
    std::error_code ec;
    // Never through a link: only a file of our own in the folder goes.
    const fs::file_status status = fs::symlink_status(journal, ec);
    if (ec || !fs::is_regular_file(status)) continue;
    if (JournalHeaderZeroed(journal.string()) && fs::remove(journal, ec)) ++removed;
  }
  return removed;
}

// Works backwards from the end of the file: in a journal of 1000 bytes with a name of 40, the tail
// starts at 984 and the name at 944. Whatever does not fit this layout gives an empty string.
std::string SuperJournalOf(const std::string& journalPath) {
  // The trailer: the name, its length and checksum (32 bits each, big-endian), the magic.
  std::ifstream in(journalPath, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size < 16) return {};
  unsigned char tail[16];
  in.seekg(size - 16);
  if (!in.read(reinterpret_cast<char*>(tail), 16)) return {};
  if (std::memcmp(tail + 8, kJournalMagic, 8) != 0) return {};
  const std::uint32_t length = BigEndian32(tail);
  std::uint32_t checksum = BigEndian32(tail + 4);
  // Checked before the length is used, so a damaged one can neither ask for a huge buffer nor put
  // the seek before the start of the file.
  if (length == 0 || length > 65536 || static_cast<std::streamoff>(length) > size - 16) return {};
  std::string name(length, '\0');
  in.seekg(size - 16 - static_cast<std::streamoff>(length));
  if (!in.read(name.data(), static_cast<std::streamsize>(length))) return {};
  // SQLite sums the name's bytes as (signed) chars.
  for (char c : name) checksum -= static_cast<std::uint32_t>(static_cast<signed char>(c));
  if (checksum != 0) return {};
  const std::size_t nul = name.find('\0');
  if (nul != std::string::npos) name.resize(nul);
  return name;
}

int RemoveDeadSuperJournals(const std::string& directory,
                            const std::vector<std::string>& databaseFiles) {
  std::error_code ec;
  std::vector<fs::path> supers;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const std::string& db : databaseFiles) {
      const std::string prefix = db + "-mj";
      // Something must follow the prefix: a file named just "SCRIPTS.sqlite-mj" does not match.
      if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
          it->is_regular_file(ec)) {
        // Collected first and removed later, so the folder does not change while it is being
        // listed.
        supers.push_back(fs::absolute(it->path(), ec));
      }
    }
  }
  int removed = 0;
  for (const fs::path& super : supers) {
    // The journals it lists, each name ending in a NUL.
    const std::string list = ReadAll(super);
    bool needed = false;
    // For a list of "a", NUL, "b", NUL, the names start at 0 and 2, and the loop ends at 4. A last
    // name without its NUL runs to the end of the list.
    for (std::size_t at = 0; at < list.size() && !needed;) {
      std::size_t end = list.find('\0', at);
      if (end == std::string::npos) end = list.size();
      const std::string journal = list.substr(at, end - at);
      at = end + 1;
      if (journal.empty() || !fs::exists(journal, ec) || JournalHeaderZeroed(journal)) continue;
      const std::string pointsTo = SuperJournalOf(journal);
      // Being listed is not enough: the journal may since have been written again for another
      // commit, and then its trailer names a different super journal or none.
      if (!pointsTo.empty() && SamePath(pointsTo, super)) needed = true;
    }
    if (!needed && fs::remove(super, ec)) ++removed;
  }
  return removed;
}

}  // namespace zyn
