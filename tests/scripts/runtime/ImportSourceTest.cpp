// A file chosen for import: refused unless regular, looked at for text, copied into IMPORT.
#include "scripts/runtime/ImportSource.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "scripts/runtime/ScratchFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Utf16Bytes.h"

namespace {

using namespace zyn;
namespace fs = std::filesystem;
using test::FileBytes;
using test::Utf16Bytes;
using test::WriteFileBytes;
using namespace std::string_literals;

// Takes chosen files through the two steps of an import, Open and then CopyTo, using real files in
// a scratch folder. Chosen writes the file with the wanted rights, Open accepts or refuses it, and
// CopyTo puts its content into an IMPORT file inside the folder that Run gives. The telling of
// text from other content and the UTF-16 decoder are also tried by themselves, on strings in
// memory. This progress lets every copy run to its end.
class TGoOn final : public TImportProgress {
public:
  bool Continue(double) override { return true; }
};

class ImportSource : public ::testing::Test {
protected:
  // Writes bytes as the chosen file with the given rights.
  std::string Chosen(const std::string& bytes,
                     fs::perms rights = fs::perms::owner_read | fs::perms::owner_write) {
    const std::string path = dir_ / "chosen.txt";
    // An earlier case may have left the file without the right to write, as the 0444 one does, and
    // writing over it could then fail.
    fs::remove(path);
    WriteFileBytes(path, bytes);
    // Set after writing, so that a read-only file can be made at all and the process's umask has
    // no say in the rights.
    fs::permissions(path, rights);
    return path;
  }
  std::string Run() { return scratch_.Place().folder; }

  // Must stand before scratch_, whose initializer uses its path. Members are destroyed in reverse,
  // so the scratch folder also goes before the directory around it.
  test::ScratchDir dir_{"import-source"};
  TScratchFolder scratch_{dir_.Path() / "zyn-scripts"};
};

TEST_F(ImportSource, RefusesAnythingButARegularFileBeforeReadingIt) {
  // A plain blocking open of a pipe for reading waits until a writer comes, so a source that
  // opened it that way would hang here.
  const std::string fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, dir_.Path() / "link-to-pipe");
  struct Case {
    const char* name;
    std::string path;
    TImportStatus status;
    const char* what;
  };
  // The link is named by what it leads to, so links are followed before the kind is judged. A
  // missing file is a failure with the system's error text, while the others are refused with a
  // description of what they are.
  const Case cases[] = {
      {"a named pipe without a writer", fifo, isRefused, "a named pipe"},
      {"a link to a named pipe", dir_ / "link-to-pipe", isRefused, "a named pipe"},
      {"a folder", dir_.Path().string(), isRefused, "a folder"},
      {"a device", "/dev/zero", isRefused, "a character device"},
      {"a missing file", dir_ / "missing", isFailed, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportSource source;
    const TImportStepResult opened = source.Open(c.path);
    EXPECT_EQ(opened.status, c.status);
    EXPECT_EQ(opened.errorText, c.what);
  }
}

TEST_F(ImportSource, TellsTextFromWhatIsPlainlyNot) {
  struct Case {
    const char* name;
    std::string head;
    TImportKind kind;
    const char* reason;
  };
  // The s suffix keeps the bytes after a NUL, which a plain literal would lose on its way into the
  // string. UTF-16 text holds NUL bytes as well, so the byte order mark has to win over the NUL
  // check. In the last case the NUL is at offset kImportSniffBytes, just behind the part that is
  // looked at.
  const Case cases[] = {
      {"text", "echo hi\r\n", ikText, ""},
      {"Windows-1252", "caf\xE9\n", ikText, ""},
      {"empty", "", ikText, ""},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFhi", ikUtf8Bom, ""},
      {"UTF-16 LE", "\xFF\xFEh\0"s, ikUtf16Le, ""},
      {"UTF-16 BE", "\xFE\xFF\0h"s, ikUtf16Be, ""},
      {"an ELF program",
       "\x7F"
       "ELF\x02\x01"s,
       ikBinary, "it is a program (an ELF file)"},
      {"a NUL byte", "a\0b"s, ikBinary, "it holds NUL bytes"},
      {"a NUL byte past the first block", std::string(kImportSniffBytes, 'a') + '\0', ikText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_EQ(ImportKindOf(c.head, &reason), c.kind);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST_F(ImportSource, CopiesIntoIMPORTAsTheReadingRulesTakeIt) {
  // U+1F600 needs a surrogate pair in UTF-16.
  const std::u16string text = u"caf\u00E9\r\n\U0001F600 ok\r\n";
  const std::string utf8 = "caf\xC3\xA9\r\n\xF0\x9F\x98\x80 ok\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::string copied;
  };
  // Without a byte order mark nothing is converted, not even a bare CR or the byte E9. A lone
  // surrogate and a left-over odd byte each become U+FFFD. In the last case the mark takes 2 bytes
  // and the letters 2 * 524,286, so the first half of the pair ends at byte 1,048,576 and the
  // second half begins the next piece.
  const Case cases[] = {
      {"bytes as they are", "a\rb\0c\xE9\n"s, "a\rb\0c\xE9\n"s},
      {"UTF-8 without its byte order mark", "\xEF\xBB\xBF" + utf8, utf8},
      {"UTF-16 LE decoded", Utf16Bytes(text, false), utf8},
      {"UTF-16 BE decoded", Utf16Bytes(text, true), utf8},
      {"a lone surrogate and an odd byte", Utf16Bytes(u"a\xD800z", false) + "\x41",
       "a\xEF\xBF\xBDz\xEF\xBF\xBD"},
      {"a surrogate pair across two pieces",
       Utf16Bytes(std::u16string(((1 << 20) - 2) / 2 - 1, u'a') + u"\U0001F600", false),
       std::string(((1 << 20) - 2) / 2 - 1, 'a') + "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportSource source;
    ASSERT_EQ(source.Open(Chosen(c.bytes)).status, isDone);
    TScratchFile import(Run(), "IMPORT");
    TGoOn goOn;
    ASSERT_EQ(source.CopyTo(import, goOn).status, isDone);
    // Compared while import still exists and without closing it, so the bytes must have reached
    // the file by the time CopyTo returns.
    EXPECT_EQ(FileBytes(import.Path()), c.copied);
  }
}

TEST_F(ImportSource, TheCopyKeepsTheRightsOfTheFile) {
  using fs::perms;
  // These are 0600, 0640, 0444 and 0700. The third has no right to write, so the copy must be
  // filled although its final rights would forbid opening it for writing.
  const perms cases[] = {
      perms::owner_read | perms::owner_write,
      perms::owner_read | perms::owner_write | perms::group_read,
      perms::owner_read | perms::group_read | perms::others_read,
      perms::owner_all,
  };
  for (const perms rights : cases) {
    // The trace shows the rights as a decimal number: 0444 reads 292.
    SCOPED_TRACE(static_cast<int>(rights));
    TImportSource source;
    ASSERT_EQ(source.Open(Chosen("text\n", rights)).status, isDone);
    TScratchFile import(Run(), "IMPORT");
    TGoOn goOn;
    ASSERT_EQ(source.CopyTo(import, goOn).status, isDone);
    EXPECT_EQ(fs::status(import.Path()).permissions(), rights);
  }
}

TEST(Utf16ToUtf8, GivesTheSameTextFedByteByByte) {
  const std::string bytes = Utf16Bytes(u"x\U0001F600\u00E9\r\n", true, false);
  TUtf16ToUtf8 whole(true);
  TUtf16ToUtf8 bytewise(true);
  std::string a, b;
  whole.Feed(bytes, a);
  whole.Finish(a);
  // One byte is half a UTF-16 unit and a quarter of the surrogate pair, so the decoder has to
  // carry both kinds of remainder from one Feed to the next.
  for (const char c : bytes) bytewise.Feed(std::string_view(&c, 1), b);
  bytewise.Finish(b);
  // Fixes the expected text itself, as two outputs that were wrong in the same way would still be
  // equal.
  EXPECT_EQ(a, "x\xF0\x9F\x98\x80\xC3\xA9\r\n");
  EXPECT_EQ(b, a);
}

}  // namespace
