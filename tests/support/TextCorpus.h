// Real text files for round-trip tests: the licence texts every Debian system carries and a
// sample of the system's C headers, UTF-8 and Latin-1 ones among them.
#pragma once

#include "common/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zyn::test {

inline std::string CorpusBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Every regular file below root whose name ends in suffix, in a fixed order.
inline std::vector<std::string> FilesBelow(const std::string& root, const std::string& suffix) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string path = it->path().string();
    if (it->is_regular_file(ec) && path.ends_with(suffix)) out.push_back(path);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The same text in Latin-1 where a character has a Latin-1 byte; other characters keep their
// UTF-8 bytes, as in files that were edited with both.
inline std::string ToLatin1(const std::string& utf8) {
  std::string out;
  for (std::size_t k = 0; k < utf8.size(); k = NextCharBoundary(utf8, k)) {
    const char32_t ch = DecodeChar(utf8, k);
    if (ch >= 0x80 && ch < 0x100) {
      out += static_cast<char>(ch);
    } else {
      out.append(utf8, k, NextCharBoundary(utf8, k) - k);
    }
  }
  return out;
}

struct TTextCorpus {
  std::vector<std::string> Files;
  std::size_t Licences = 0;
  int Utf8 = 0;
  int Latin1 = 0;
};

// The licences, every 20th header, every header that is not valid UTF-8, and the first UTF-8
// ones with a Latin-1 copy of each (written into scratch) where that differs.
inline TTextCorpus TextCorpus(const std::filesystem::path& scratch) {
  TTextCorpus corpus;
  corpus.Files = FilesBelow("/usr/share/common-licenses", "");
  corpus.Licences = corpus.Files.size();
  const std::vector<std::string> headers = FilesBelow("/usr/include", ".h");
  std::vector<std::string> converted;
  for (std::size_t k = 0; k < headers.size(); ++k) {
    if (std::filesystem::file_size(headers[k]) > (1u << 20)) continue;
    const std::string bytes = CorpusBytes(headers[k]);
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0x80) != 0;
    });
    const bool valid = IsValidUtf8(bytes);
    if (high && !valid) {
      ++corpus.Latin1;
      corpus.Files.push_back(headers[k]);
    } else if (high && corpus.Utf8 < 20) {
      ++corpus.Utf8;
      corpus.Files.push_back(headers[k]);
      const std::string latin = ToLatin1(bytes);
      if (!IsValidUtf8(latin)) {
        const auto copy = scratch / ("latin1-" + std::to_string(converted.size()) + ".h");
        std::ofstream(copy, std::ios::binary) << latin;
        converted.push_back(copy.string());
      }
    } else if (k % 20 == 0) {
      corpus.Files.push_back(headers[k]);
    }
  }
  corpus.Latin1 += static_cast<int>(converted.size());
  corpus.Files.insert(corpus.Files.end(), converted.begin(), converted.end());
  return corpus;
}

}  // namespace zyn::test
