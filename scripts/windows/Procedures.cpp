// The windows the frame starts by procedure name.
#include "scripts/windows/Procedures.h"

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/reports/PrintReport.h"
#include "scripts/windows/AboutBox.h"
#include "scripts/windows/BrowseScripts.h"
#include "scripts/windows/BrowseTypes.h"
#include "scripts/windows/ImpExport.h"
#include "scripts/windows/License.h"
#include "scripts/windows/LocateScript.h"
#include "scripts/windows/PrinterSetup.h"
#include "scripts/windows/SearchForText.h"

#include <QCoreApplication>

namespace zyn {

// Turns a procedure name into a running window. The table pairs names with factories, so a window
// is constructed only when its name is picked, and each call gets a new one. The print entries
// share one report class and differ in the report kind, all on the program's one printer.
// CallProcedure looks the name up and hands the new window to the caller, or shows the notice from
// NotAvailableMessage and answers at once.
std::map<QString, TProcedureFactory> ProcedureFactories() {
  return {
      {QStringLiteral("BrowseScripts"), [] { return new TBrowseScripts(); }},
      {QStringLiteral("BrowseTypes"), [] { return new TBrowseTypes(); }},
      {QStringLiteral("LocateScript"), [] { return new TLocateScript(); }},
      {QStringLiteral("ImpExport"), [] { return new TImpExport(); }},
      {QStringLiteral("AboutBox"), [] { return new TAboutBox(); }},
      {QStringLiteral("LICENSE"), [] { return new TLicense(); }},
      {QStringLiteral("SearchForText"), [] { return new TSearchForText(); }},
      {QStringLiteral("PrintSCR:TYPE"),
       [] { return new TPrintReport(rkScriptsByType, ProgramPrinter()); }},
      {QStringLiteral("PrintSCR:Script_Name"),
       [] { return new TPrintReport(rkScriptsByName, ProgramPrinter()); }},
      {QStringLiteral("PrintTYP:Type"), [] { return new TPrintReport(rkTypes, ProgramPrinter()); }},
      {QStringLiteral("PrintScript"), [] { return new TPrintReport(rkScript, ProgramPrinter()); }},
  };
}

TMessage NotAvailableMessage(const QString& title) {
  // The title is put in after the translation, so a translated text has to keep its %1 or the
  // title is lost.
  return InformationMessage(
      QCoreApplication::translate("Procedures", "Not Available").toStdString(),
      QCoreApplication::translate("Procedures",
                                  "\"%1\" is not available yet in this version of the Script "
                                  "Manager.")
          .arg(title)
          .toStdString());
}

void CallProcedure(TProcedureWindow& caller, const QString& name, const QString& title,
                   TRequest request, std::function<void(TResponse)> then) {
  const std::map<QString, TProcedureFactory> factories = ProcedureFactories();
  const auto it = factories.find(name);
  // Names match exactly, case included: "LICENSE" is found, while "License" would end up here.
  if (it == factories.end()) {
    (void)caller.Show(NotAvailableMessage(title));
    // An empty then is allowed; a set one runs before this function returns, so the caller still
    // gets its one answer.
    if (then) then(RequestCancelled);
    return;
  }
  caller.Call(it->second(), request, std::move(then));
}

}  // namespace zyn
