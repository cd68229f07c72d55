// The reports of the Script Manager: what each one reads and in which order, its progress
// text, its paper, and how its records become bands on its pages.
#pragma once

#include "scripts/reports/ReportBands.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/store/Records.h"
#include "scripts/store/StoreSession.h"

#include <QPageSize>
#include <QStringList>

#include <memory>

namespace zyn {

enum TReportKind : std::uint8_t {
  rkScriptsByType,  // PrintSCR:TYPE
  rkScriptsByName,  // PrintSCR:Script_Name
  rkTypes,          // PrintTYP:Type
  rkScript,         // PrintScript
};

struct TReportInfo {
  const char* procedure;     // the procedure's name, also its section in the settings file
  const char* progressText;  // shown in the progress window
  TFileId file;
  const char* title;  // the page title; none for the script report
};

[[nodiscard]] const TReportInfo& ReportInfo(TReportKind kind);

// The report's page on the chosen paper: the script lists across the paper (six columns), the
// others upright, with half-inch margins.
[[nodiscard]] QPageLayout ReportPageLayout(TReportKind kind, const QPageSize& paper);

// Forms one report's pages from its records, given in key order.
class TReportBuilder {
public:
  TReportBuilder(TReportKind kind, const QPageSize& paper, const TTextMeasure& measure);
  ~TReportBuilder();
  TReportBuilder(const TReportBuilder&) = delete;
  TReportBuilder& operator=(const TReportBuilder&) = delete;
  TReportBuilder(TReportBuilder&&) = delete;
  TReportBuilder& operator=(TReportBuilder&&) = delete;

  void AddScript(const TScriptsRecord& script);
  void AddType(const TTypesRecord& type);
  // What the script report's footer names where no script is printed.
  void SetDefaultNote(const QString& note);
  [[nodiscard]] std::size_t Details() const;
  // The finished document; the builder takes nothing more.
  [[nodiscard]] std::unique_ptr<TReportDocument> Finish();

private:
  TReportKind kind_;
  const TTextMeasure& measure_;
  TColumns columns_;
  std::unique_ptr<TReportDocument> document_;
};

// The pages of a list of text lines: the title over a rule at the head of every page, each
// line wrapped within the width, the page number at the foot. Upright on the paper given.
[[nodiscard]] std::unique_ptr<TReportDocument> MakeTextLinesReport(const QString& title,
                                                                   const QStringList& lines,
                                                                   const QPageSize& paper,
                                                                   const TTextMeasure& measure);

// A text field of a record as printed (stored as UTF-8, trailing blanks dropped).
[[nodiscard]] QString FieldText(const std::string& field);

}  // namespace zyn
