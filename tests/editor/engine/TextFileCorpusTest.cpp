// Real files through the file-bound editor and back: the licence texts every Debian system
// carries and a sample of the system's C headers (UTF-8 ones and Latin-1 ones among them)
// must come back byte for byte with TrimWhiteSpace off; ZynEdit's own round trip of them is in
// the application's tests.
#include "editor/engine/TextFileEditor.h"

#include "tests/support/ScratchDir.h"
#include "tests/support/TextCorpus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zyn;
using namespace zyn::test;

// The round trip is about the bytes, not about their way to the disk: flushing hundreds of
// small files would only make the test slow.
class TNoFlushFileSystem : public TFileSystem {
public:
  int Sync(int) override { return 0; }
};

TEST(TextFileCorpus, RealFilesComeBackByteForByte) {
  const ScratchDir dir("corpus");
  const TTextCorpus corpus = TextCorpus(dir.Path());
  const std::size_t licences = corpus.Licences;
  ASSERT_GE(licences, 10u) << "the licence texts of base-files are missing";
  ASSERT_GE(corpus.Files.size() - licences, 300u);
  EXPECT_GT(corpus.Utf8, 0);
  EXPECT_GT(corpus.Latin1, 0);

  TNoEditorWindow window;
  TNoFlushFileSystem files;
  TZynTextFileEditor editor(&window, &files);
  editor.SetTrimWhiteSpace(false);
  const std::string out = dir / "out";
  std::size_t bytesChecked = 0;
  for (const std::string& file : corpus.Files) {
    SCOPED_TRACE(file);
    const std::string original = CorpusBytes(file);
    editor.LoadFromFile(file);
    EXPECT_EQ(editor.LoadNotices(), 0);
    EXPECT_EQ(editor.LineEnd(), original.find("\r\n") == std::string::npos ? leLf : leCrLf);
    editor.SaveToFile(out);
    // A last line without a line end gains one; nothing else may change.
    const bool gainsEnd = !original.empty() && original.back() != '\n';
    EXPECT_TRUE(CorpusBytes(out) == original + (gainsEnd ? "\n" : ""));
    bytesChecked += original.size();
  }
  std::printf("corpus: %zu files (%zu licences, %d UTF-8, %d Latin-1), %zu bytes\n",
              corpus.Files.size(), licences, corpus.Utf8, corpus.Latin1, bytesChecked);
}

}  // namespace
