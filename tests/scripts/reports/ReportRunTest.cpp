// The four reports run on their worker against record files of a few scripts, each written to
// a PDF file and read back with poppler's tools: order, grouping, sources, footers, names in
// any script, a deleted script, and Cancel while reading.
#include "PdfProbe.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/ReportOutput.h"
#include "scripts/reports/ReportRun.h"
#include "scripts/runtime/Dates.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>

namespace zyn::test {
namespace {

// The store session requires a listener for its opening steps; these tests have no use for them.
class TNoListener final : public TOpenListener {
public:
  void OpenStep(const TOpenEvent&) override {}
};

// Tests write records through store_, then have RunToPdf read them back through a TReportRun and
// check the text of the resulting PDF. The run shares only config_ with the store, that is, the
// directory, so what it prints comes from the record files. Both record files are opened in SetUp
// before a test adds to them.
class ReportRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    config_.directory = dir_.path().toStdString();
    store_ = std::make_unique<TStoreSession>(config_, listener_);
    ASSERT_TRUE(store_->Open(fiScripts));
    ASSERT_TRUE(store_->Open(fiTypes));
  }

  // Returns the record as it was filled in, so that a test can hand it on as the key of a script
  // report. Without a description it gets "about " and the name, which lets tests count or rebuild
  // it.
  TScriptsRecord AddScript(const std::string& name, const std::string& type,
                           const std::string& extension, const std::string& source = "",
                           std::int32_t revision = 1001, const std::string& description = "") {
    TScriptsRecord r;
    r.Name = name;
    r.Description = description.empty() ? "about " + name : description;
    r.Revision = revision;
    r.Date = 72500;
    r.Script_Type = type;
    r.Extension = extension;
    r.Source = source;
    EXPECT_TRUE(store_->AddScript(r).Ok());
    return r;
  }
  void AddType(const std::string& type, const std::string& extension) {
    TTypesRecord t;
    t.Script_Type = type;
    t.Extension = extension;
    EXPECT_TRUE(store_->AddType(t).Ok());
  }

  // Runs the report to its end and writes it to a PDF file; returns the file's pages' texts.
  QStringList RunToPdf(TReportKind kind, const TScriptsRecord& key = {}) {
    TReportRequest request;
    request.kind = kind;
    request.key = key;
    request.paper = QPageSize(QPageSize::Letter);
    TReportRun run(request, config_);
    run.Start();
    // The result and the document are looked at only after the worker has ended.
    run.Wait();
    EXPECT_TRUE(run.Finished());
    EXPECT_TRUE(run.Result().Ok()) << run.Result().errorText;
    // Kept in the fixture rather than in a local, so that a test can still ask for the band count
    // after the PDF has been read.
    document_ = run.TakeDocument();
    // ASSERT macros return void and cannot be used in a function with a result, so the failure is
    // added by hand and an empty list returned.
    if (!document_) {
      ADD_FAILURE() << "no document";
      return {};
    }
    // The counter gives each run its own file, report1.pdf, report2.pdf and so on, so a test with
    // two runs does not read an old one.
    const QString pdf = dir_.filePath(QStringLiteral("report%1.pdf").arg(++files_));
    const TOutputResult written = WriteReportPdf(*document_, pdf, QStringLiteral("Report"));
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), document_->PageCount());
    return PdfPageTexts(pdf);
  }

  // Where each of the words first stands in text; -1 for a missing one.
  static std::vector<qsizetype> Positions(const QString& text, const std::vector<QString>& words) {
    std::vector<qsizetype> at;
    // Finds the first occurrence only. A name is repeated in its default description, but in the
    // same script's row, so the order of the scripts still shows.
    for (const QString& w : words) at.push_back(text.indexOf(w));
    return at;
  }

  QTemporaryDir dir_;
  TStoreConfig config_;
  // Declared before store_, which was given it, so that it is destroyed after the session.
  TNoListener listener_;
  std::unique_ptr<TStoreSession> store_;
  std::unique_ptr<TReportDocument> document_;
  int files_ = 0;
};

TEST_F(ReportRunTest, ByNameListsEveryScriptInNameOrderOnPagesWithTheirHeads) {
  // Added from 1299 down to 1000, the reverse of the expected order. Starting at 1000 gives every
  // number four digits, so the order of the names as text is also the order of the numbers.
  for (int i = 299; i >= 0; --i)
    AddScript("Script" + std::to_string(1000 + i), "Batch", "BAT", "", 1002003);
  const QStringList pages = RunToPdf(rkScriptsByName);
  ASSERT_GT(pages.size(), 2);
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Scripts Sorted by Name - Zyn Script Manager")));
    for (const char* heading :
         {"Script Name", "Description", "Revision", "Date", "Script Type", "Extension"})
      EXPECT_TRUE(pages[p].contains(QLatin1String(heading))) << heading;
    // The number must be the last text on the page apart from white space, and counts from 1:
    // index 0 carries "Page 1".
    EXPECT_TRUE(
        pages[p].contains(QRegularExpression(QStringLiteral("Page\\s+%1\\s*$").arg(p + 1))));
  }
  const QString all = pages.join(u'\n');
  // A missing name gives -1, which is not greater than this start value, so even the first script
  // cannot be missing unnoticed.
  qsizetype last = -1;
  for (int i = 0; i < 300; ++i) {
    const qsizetype at = all.indexOf(QStringLiteral("Script%1 ").arg(1000 + i));
    ASSERT_GT(at, last) << "Script" << 1000 + i << " in name order";
    last = at;
  }
  // Revision 1002003 is printed as 1.002.003, once for each of the 300 rows.
  EXPECT_EQ(all.count(QStringLiteral("1.002.003")), 300) << "revisions grouped by dots";
  EXPECT_EQ(all.count(QStringLiteral("about Script")), 300);
  EXPECT_TRUE(all.contains(QString::fromStdString(FormatDate(72500)))) << "dates as mm/dd/yyyy";
}

TEST_F(ReportRunTest, ByTypeKeepsTheScriptsOfATypeTogetherTypesAscending) {
  // Added out of order, so that only the key puts them together.
  AddScript("z-one", "Zeta", "ZZ");
  // Added before a-one, yet it must come after it: both are of type Alpha, and extension A sorts
  // before B.
  AddScript("b-one", "Alpha", "B");
  AddScript("a-one", "Alpha", "A");
  AddScript("z-two", "Zeta", "ZZ");
  AddScript("a-two", "alpha", "a");  // the key ignores letter case
  AddScript("b-two", "Alpha", "B");
  AddScript("m-one", "Mid", "M");
  const QString all = RunToPdf(rkScriptsByType).join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("Scripts Sorted by Script Type - Zyn Script Manager")));
  const std::vector<qsizetype> at =
      Positions(all, {QStringLiteral("a-one"), QStringLiteral("a-two"), QStringLiteral("b-one"),
                      QStringLiteral("b-two"), QStringLiteral("m-one"), QStringLiteral("z-one"),
                      QStringLiteral("z-two")});
  // Within a type the order is the key's tie-break (record position): a-one before a-two.
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i], 0) << i;
    // The first position has no predecessor to compare with.
    if (i > 0) {
      EXPECT_GT(at[i], at[i - 1]) << i;
    }
  }
}

TEST_F(ReportRunTest, TypesReportListsEveryTypeAscendingAlsoOnesNoScriptUses) {
  // Pascal goes in first but must come out after both Batch entries, which are in turn ordered by
  // extension, BAT before CMD.
  AddType("Pascal", "PAS");
  AddType("Batch", "BAT");
  AddType("Batch", "CMD");
  AddType("Unused Type", "UNU");
  // Uses one of the four types; the other three must be listed all the same, and the script itself
  // must not.
  AddScript("uses batch", "Batch", "BAT");
  const QStringList pages = RunToPdf(rkTypes);
  ASSERT_EQ(pages.size(), 1);
  const QString& page = pages[0];
  EXPECT_TRUE(page.contains(QStringLiteral("Active Script Types Report - Zyn Script Manager")));
  EXPECT_TRUE(page.contains(QStringLiteral("Script Type")));
  EXPECT_TRUE(page.contains(QStringLiteral("File Extension")));
  const std::vector<qsizetype> at =
      Positions(page, {QStringLiteral("BAT"), QStringLiteral("CMD"), QStringLiteral("PAS"),
                       QStringLiteral("Unused Type")});
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i], 0) << i;
    if (i > 0) {
      EXPECT_GT(at[i], at[i - 1]) << i;
    }
  }
  EXPECT_FALSE(page.contains(QStringLiteral("uses batch"))) << "types only";
}

TEST_F(ReportRunTest, NamesInAnyScriptPrintIntact) {
  const char* names[] = {"Grüße aus Köln", "Ελληνικά σενάριο", "Русский сценарий", "naïve—café"};
  for (const char* n : names) AddScript(n, "Tÿpe", "ÄÖ", "Ünïcode source: ½ € ✓");
  const QString byName = RunToPdf(rkScriptsByName).join(u'\n');
  for (const char* n : names) EXPECT_TRUE(byName.contains(QString::fromUtf8(n))) << n;
  EXPECT_TRUE(byName.contains(QStringLiteral("Tÿpe")));
  // Built by hand from name, description, revision and date, with the values AddScript used. Type,
  // extension and source stay at their defaults, and the script must still be found.
  TScriptsRecord key;
  key.Name = names[2];
  key.Description = std::string("about ") + names[2];
  key.Revision = 1001;
  key.Date = 72500;
  const QString script = RunToPdf(rkScript, key).join(u'\n');
  EXPECT_TRUE(script.contains(QStringLiteral("Report on: Русский сценарий")));
  EXPECT_TRUE(script.contains(QStringLiteral("Ünïcode source: ½ € ✓"))) << script.toStdString();
}

TEST_F(ReportRunTest, ScriptReportPrintsEveryEqualScriptWithItsOwnSource) {
  // The key of the report. Scripts that match it in name, description, revision and date are
  // printed, so the second twin belongs to it as well.
  const TScriptsRecord first = AddScript("Twin", "Batch", "BAT", "first twin's source", 7);
  AddScript("Twin", "Batch", "BAT", "second twin's source", 7);
  AddScript("Twin", "Batch", "BAT", "another revision", 8);           // other revision
  AddScript("twin", "Batch", "BAT", "name in other letter case", 7);  // filter regards case
  AddScript("Twin", "Batch", "BAT", "other description", 7, "not the same");
  AddScript("Twins", "Batch", "BAT", "a longer name");
  const QString all = RunToPdf(rkScript, first).join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("first twin's source")));
  EXPECT_TRUE(all.contains(QStringLiteral("second twin's source")));
  for (const char* other :
       {"another revision", "name in other letter case", "other description", "a longer name"})
    EXPECT_FALSE(all.contains(QLatin1String(other))) << other;
  // Labels are counted to show that each of the two twins has a full detail block and that no
  // other script has one.
  EXPECT_EQ(all.count(QStringLiteral("Script Name:")), 2);
  for (const char* label : {"Description:", "Revision:", "Date:", "Script Type:", "Extension:"})
    EXPECT_EQ(all.count(QLatin1String(label)), 2) << label;
  // One band for each script printed.
  EXPECT_EQ(document_->BandCount(), 2u);
}

// Bytes changed on the disk inside a record (its name, or deep in its source, which a page
// leaves to be checked where it is printed) print as "(damaged record)", never as the script.
TEST_F(ReportRunTest, ADamagedScriptPrintsAsDamaged) {
  struct Case {
    const char* name;
    TReportKind kind;
    const char* from;  // bytes of the record as written
    const char* to;    // as the disk gives them back
  };
  const Case cases[] = {
      {"the name, in the name report", rkScriptsByName, "Hurt-Name", "HXrt-Name"},
      {"deep in the source, printed", rkScript, "hurt-source-end", "hurt-sourcX-end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own directory, so the bytes changed in one cannot reach the next. It is
    // removed at the end of the round, when the store has already been closed.
    const QTemporaryDir caseDir;
    ASSERT_TRUE(caseDir.isValid());
    config_.directory = caseDir.path().toStdString();
    store_ = std::make_unique<TStoreSession>(config_, listener_);
    ASSERT_TRUE(store_->Open(fiScripts));
    // A sound neighbour, to show that damage to one record does not keep the others from being
    // printed.
    AddScript("Sound-Name", "Batch", "BAT", "sound source");
    const TScriptsRecord hurt =
        AddScript("Hurt-Name", "Batch", "BAT", std::string(3000, 'h') + " hurt-source-end");
    // Closes the session before the file is edited, so that the records are on the disk and no
    // open session works on the file meanwhile.
    store_.reset();
    const std::string file = config_.directory + "/SCRIPTS.sqlite";
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = bytes.find(c.from);
    // The record's text must stand in the file as plain bytes for the edit to work; otherwise the
    // test would go on with an undamaged file.
    ASSERT_NE(at, std::string::npos);
    // The two texts of a case have the same length, for example nine bytes for "Hurt-Name" and
    // "HXrt-Name", so nothing else in the file moves and only the content of the record is wrong.
    bytes.replace(at, std::strlen(c.to), c.to);
    // The temporary stream is closed at the end of the statement, so the run below reads the
    // complete file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const QString all = RunToPdf(c.kind, hurt).join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("(damaged record)"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("HXrt-Name")));
    // Only the name report covers both scripts; the script report prints just the damaged one.
    if (c.kind == rkScriptsByName) {
      EXPECT_TRUE(all.contains(QStringLiteral("Sound-Name")));
    }
  }
}

TEST_F(ReportRunTest, EveryPageOfALongScriptNamesItInItsFooter) {
  std::string source;
  // Stops at the first line that brings the source to 63000 characters. With 31 to 34 characters a
  // line this gives 1886 lines, numbered 0 to 1885.
  for (int i = 0; source.size() < 63000; ++i)
    source += "    Line " + std::to_string(i) + " of the long script\r\n";
  const TScriptsRecord s = AddScript("Long Runner", "Batch", "BAT", source);
  const QStringList pages = RunToPdf(rkScript, s);
  ASSERT_GE(pages.size(), 3) << "a source this long runs over three pages at least";
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Report on: Long Runner")));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Zyn Script Manager")));
    EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Page\\s+%1\\b").arg(p + 1))));
  }
  const QString all = pages.join(u'\n');
  const int lines = static_cast<int>(std::count(source.begin(), source.end(), '\n'));
  for (int i = 0; i < lines; ++i)
    ASSERT_EQ(all.count(QRegularExpression(QStringLiteral("\\bLine %1 of").arg(i))), 1)
        << "line " << i << " printed once";
}

TEST_F(ReportRunTest, ADeletedScriptPrintsNoDetail) {
  TScriptsRecord gone = AddScript("Gone", "Batch", "BAT", "source of the deleted one");
  // Its name begins with that of the deleted script and must not be taken for it.
  AddScript("Gone but other", "Batch", "BAT");
  ASSERT_TRUE(store_->DeleteScript(gone).Ok());
  const QStringList pages = RunToPdf(rkScript, gone);
  // With nothing to print there is still one page, and its footer names the script that was asked
  // for.
  ASSERT_EQ(pages.size(), 1);
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Script Name:")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("source of the deleted one")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Report on: Gone")));
  EXPECT_EQ(document_->BandCount(), 0u);
}

TEST_F(ReportRunTest, CancelWhileReadingStopsAtOnceAndFormsNothing) {
  std::vector<TScriptsRecord> batch;
  for (int i = 0; i < 500; ++i) {
    TScriptsRecord r;
    r.Name = "s" + std::to_string(i);
    batch.push_back(r);
  }
  // Stored in one batch; the count of 500 returns below as the total of the progress.
  ASSERT_TRUE(store_->AddScripts(batch).Ok());
  TReportRequest request;
  request.kind = rkScriptsByName;
  TReportRun run(request, config_);
  // The worker waits inside its reading, at the 100th record, until the test has cancelled.
  std::mutex mutex;
  // Serves both directions: the worker announces reached, the test announces release, and each
  // waits on its own flag, so a notification sent too early is not lost.
  std::condition_variable wake;
  bool reached = false;
  bool release = false;
  // Runs on the worker's thread with the number of records done. Waiting gives up the mutex, so
  // the test can take it to see reached and to set release.
  run.SetRecordHook([&](std::int64_t done) {
    if (done != 100) return;
    std::unique_lock<std::mutex> lock(mutex);
    reached = true;
    wake.notify_all();
    wake.wait(lock, [&] { return release; });
  });
  // The hook is set before the start, so the worker cannot get past the 100th record without it.
  run.Start();
  {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [&] { return reached; });
  }
  EXPECT_FALSE(run.Finished());
  // Must come before the release; otherwise the worker could read further records first and the
  // count of 100 would not hold.
  run.Cancel();
  {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  wake.notify_all();
  // The hook refers to locals that are destroyed before run, because they are declared after it,
  // so the worker must have ended before this scope is left.
  run.Wait();
  EXPECT_TRUE(run.Finished());
  EXPECT_TRUE(run.Cancelled());
  EXPECT_EQ(run.Progress().done, 100) << "not one record read after Cancel";
  EXPECT_EQ(run.Progress().total, 500);
  // A cancelled run hands out no document, not even one with the records read so far.
  EXPECT_EQ(run.TakeDocument(), nullptr);
  // Cancelling is not an error: the result stays good, and only Cancelled() tells the difference.
  EXPECT_TRUE(run.Result().Ok());
}

}  // namespace
}  // namespace zyn::test
