// The session file: documents with their views and bookmarks, the recent files, and what
// a damaged or odd file gives.
#include "editor/app/Session.h"

#include <gtest/gtest.h>

#include <string>

namespace zyn {

// Lets a failed comparison show both sessions as text. Bookmarks, the upper pane, the lower height
// and word wrap are not printed, so two unequal sessions can look the same in the message.
std::ostream& operator<<(std::ostream& out, const TSession& s) {
  out << "active " << s.Active << ";";
  for (const TSessionDocument& d : s.Documents)
    out << " [" << d.FileName << " " << d.Lower.SelStart.Para << ":" << d.Lower.SelStart.Pos << "-"
        << d.Lower.SelEnd.Para << ":" << d.Lower.SelEnd.Pos << " top " << d.Lower.TopLine
        << (d.Split ? " split" : "") << "]";
  for (const std::string& r : s.RecentFiles) out << " recent " << r;
  return out;
}

}  // namespace zyn

namespace {

using namespace zyn;

// The first document leaves split, upper pane and wrap at their defaults and the second sets them,
// so a round trip meets both kinds. The equals sign and brackets in a name are characters the
// file's own syntax uses.
TSession Sample() {
  TSession s;
  TSessionDocument a;
  a.FileName = "/home/ann/notes.txt";
  a.Lower = {{3, 2}, {5, 7}, true, 2};
  a.Bookmarks[0] = {4, 1};
  a.Bookmarks[9] = {1, 3};
  TSessionDocument b;
  b.FileName = "/home/ann/odd = name [x].txt";
  b.Split = true;
  b.LowerHeight = 120;
  b.Lower = {{1, 1}, {1, 1}, false, 1};
  b.Upper = {{9, 4}, {9, 4}, false, 6};
  b.WordWrap = false;
  s.Documents = {a, b};
  // Counted from zero: the second document, b.
  s.Active = 1;
  s.RecentFiles = {"/home/ann/odd = name [x].txt", "/home/ann/notes.txt", "/tmp/a&b.txt"};
  return s;
}

TEST(Session, WrittenAndReadBack) {
  TIniFile file;
  WriteSession(file, Sample());
  // A second object parses the text, so only what really was written can come back.
  TIniFile read;
  read.Parse(file.Text());
  EXPECT_EQ(ReadSession(read), Sample());
}

TEST(Session, WritingReplacesTheWholeOldSession) {
  TIniFile file;
  WriteSession(file, Sample());
  TSession one = Sample();
  one.Documents.resize(1);
  one.Active = 0;
  // The first write left a Document2 section, which must go although the new session has nothing
  // to put in its place.
  WriteSession(file, one);
  EXPECT_EQ(file.Text().find("Document2"), std::string::npos);
  EXPECT_EQ(ReadSession(file), one);
}

TEST(Session, NamesThatBreakTheirLineAreLeftOut) {
  TSession s = Sample();
  // A line break would end the entry early and turn the rest of the name into a line of its own.
  s.Documents[0].FileName = "/home/ann/two\nlines.txt";
  s.RecentFiles.push_back("/x\ry");
  TIniFile file;
  WriteSession(file, s);
  const TSession read = ReadSession(file);
  ASSERT_EQ(read.Documents.size(), 1u);
  EXPECT_EQ(read.Documents[0].FileName, "/home/ann/odd = name [x].txt");
  // With the first document left out, b moves from index 1 to 0 and the active index follows it.
  EXPECT_EQ(read.Active, 0);
  EXPECT_EQ(read.RecentFiles.size(), 3u);
}

TEST(Session, AnOddFileGivesWhatCanBeRead) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t documents;
    int active;
  };
  // An active index outside the documents read, or none given, becomes -1.
  const Case cases[] = {
      {"empty", "", 0, -1},
      {"no file name", "[Session]\nDocuments=1\nActive=0\n[Document1]\nTopLine=3\n", 0, -1},
      {"a bad number keeps the default",
       "[Session]\nDocuments=1\nActive=0\n[Document1]\nFile=/a\nTopLine=x\n", 1, 0},
      {"active out of range", "[Session]\nDocuments=1\nActive=7\n[Document1]\nFile=/a\n", 1, -1},
      {"more documents said than there are", "[Session]\nDocuments=3\n[Document1]\nFile=/a\n", 1,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile file;
    file.Parse(c.text);
    const TSession s = ReadSession(file);
    EXPECT_EQ(s.Documents.size(), c.documents);
    EXPECT_EQ(s.Active, c.active);
    for (const TSessionDocument& d : s.Documents) EXPECT_EQ(d.Lower.TopLine, 1);
  }
}

TEST(Session, RecentFilesKeepTheNewestTenOnce) {
  std::vector<std::string> recent;
  // Each name goes to the front, so after twelve /f2 and /f1 have dropped off the end.
  for (int n = 1; n <= 12; ++n) AddRecentFile(recent, "/f" + std::to_string(n));
  ASSERT_EQ(recent.size(), MaxRecentFiles);
  EXPECT_EQ(recent.front(), "/f12");
  EXPECT_EQ(recent.back(), "/f3");
  // Already listed, so it moves to the front and pushes nothing out.
  AddRecentFile(recent, "/f5");
  EXPECT_EQ(recent.size(), MaxRecentFiles);
  EXPECT_EQ(recent.front(), "/f5");
  EXPECT_EQ(std::count(recent.begin(), recent.end(), "/f5"), 1);
}

TEST(Session, RecentFileItemsHaveTheirNumbersAsKeys) {
  struct Case {
    std::size_t index;
    const char* name;
    const char* item;
  };
  // The index counts from zero and the label from one. The tenth item takes 0 as its key, since 1
  // belongs to the first. An ampersand in a name is doubled, or the menu would read it as a key
  // mark.
  const Case cases[] = {
      {0, "/a.txt", "&1 /a.txt"},
      {8, "/b.txt", "&9 /b.txt"},
      {9, "/c.txt", "1&0 /c.txt"},
      {1, "/fish&chips.txt", "&2 /fish&&chips.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(RecentFileItemText(c.index, c.name), c.item);
  }
}

}  // namespace
