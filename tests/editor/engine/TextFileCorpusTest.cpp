// Real files through the file-bound editor and back: the licence texts every Debian system
// carries and a sample of the system's C headers (UTF-8 ones and Latin-1 ones among them)
// must come back byte for byte with TrimWhiteSpace off.
#include "editor/engine/TextFileEditor.h"

#include "common/TextCodec.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zyn;
namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Every regular file below root whose name ends in suffix, in a fixed order.
std::vector<std::string> FilesBelow(const std::string& root, const std::string& suffix) {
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

bool HasHighBytes(const std::string& bytes) {
  unsigned char any = 0;
  for (const char c : bytes) any |= static_cast<unsigned char>(c);
  return (any & 0x80) != 0;
}

// The same text in Latin-1 where a character has a Latin-1 byte; other characters keep their
// UTF-8 bytes, as in files that were edited with both.
std::string ToLatin1(const std::string& utf8) {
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

// The round trip is about the bytes, not about their way to the disk: flushing hundreds of
// small files would only make the test slow.
class TNoFlushFileSystem : public TFileSystem {
public:
  int Sync(int) override { return 0; }
};

TEST(TextFileCorpus, RealFilesComeBackByteForByte) {
  const zyn::test::ScratchDir dir("corpus");
  std::vector<std::string> corpus = FilesBelow("/usr/share/common-licenses", "");
  const std::size_t licences = corpus.size();
  ASSERT_GE(licences, 10u) << "the licence texts of base-files are missing";

  // Every 20th header, every one that is not valid UTF-8, and the first UTF-8 ones.
  const std::vector<std::string> headers = FilesBelow("/usr/include", ".h");
  int utf8 = 0;
  int latin1 = 0;
  std::vector<std::string> converted;
  for (std::size_t k = 0; k < headers.size(); ++k) {
    if (fs::file_size(headers[k]) > (1u << 20)) continue;
    const std::string bytes = ReadBytes(headers[k]);
    const bool high = HasHighBytes(bytes);
    const bool valid = IsValidUtf8(bytes);
    if (high && !valid) {
      ++latin1;
      corpus.push_back(headers[k]);
    } else if (high && utf8 < 20) {
      ++utf8;
      corpus.push_back(headers[k]);
      const std::string latin = ToLatin1(bytes);
      if (!IsValidUtf8(latin)) {
        const std::string copy = dir / ("latin1-" + std::to_string(converted.size()) + ".h");
        std::ofstream(copy, std::ios::binary) << latin;
        converted.push_back(copy);
      }
    } else if (k % 20 == 0) {
      corpus.push_back(headers[k]);
    }
  }
  latin1 += static_cast<int>(converted.size());
  corpus.insert(corpus.end(), converted.begin(), converted.end());
  ASSERT_GE(corpus.size() - licences, 300u);
  EXPECT_GT(utf8, 0);
  EXPECT_GT(latin1, 0);

  TNoEditorWindow window;
  TNoFlushFileSystem files;
  TZynTextFileEditor editor(&window, &files);
  editor.SetTrimWhiteSpace(false);
  const std::string out = dir / "out";
  std::size_t bytesChecked = 0;
  for (const std::string& file : corpus) {
    SCOPED_TRACE(file);
    const std::string original = ReadBytes(file);
    editor.LoadFromFile(file);
    EXPECT_EQ(editor.LoadNotices(), 0);
    EXPECT_EQ(editor.LineEnd(), original.find("\r\n") == std::string::npos ? leLf : leCrLf);
    editor.SaveToFile(out);
    // A last line without a line end gains one; nothing else may change.
    const bool gainsEnd = !original.empty() && original.back() != '\n';
    EXPECT_TRUE(ReadBytes(out) == original + (gainsEnd ? "\n" : ""));
    bytesChecked += original.size();
  }
  std::printf("corpus: %zu files (%zu licences, %d UTF-8, %d Latin-1), %zu bytes\n", corpus.size(),
              licences, utf8, latin1, bytesChecked);
}

}  // namespace
