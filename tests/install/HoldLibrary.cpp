// A second program on a library for the command-line tests, through the windows' store session:
//   HoldLibrary DIR seed       adds the script types the tests use, then ends;
//   HoldLibrary DIR many N     adds N scripts "Many 1" ... "Many N" in one go, then ends;
//   HoldLibrary DIR hold MS    adds a script "Held", then keeps the library's write lock for MS
//                              milliseconds ("locked" and "released" on standard output), and
//                              keeps the session open until standard input ends.
#include "scripts/store/StoreSession.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

class TQuietListener final : public zyn::TOpenListener {
public:
  void OpenStep(const zyn::TOpenEvent& event) override {
    std::cerr << "HoldLibrary: open step " << int(event.step) << " of " << event.file << ": "
              << event.errorText << "\n";
  }
};

int Seed(zyn::TStoreSession& session) {
  const char* types[][2] = {{"Shell", "SH"}, {"Batch", "BAT"}, {"Batch", "CMD"}};
  for (const auto& pair : types) {
    zyn::TTypesRecord type;
    type.Script_Type = pair[0];
    type.Extension = pair[1];
    if (const zyn::TStoreResult added = session.AddType(type); !added) {
      std::cerr << "HoldLibrary: " << added.errorText << "\n";
      return 1;
    }
  }
  return 0;
}

int Many(zyn::TStoreSession& session, int count) {
  std::vector<zyn::TScriptsRecord> scripts(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    scripts[static_cast<std::size_t>(i)].Name = "Many " + std::to_string(i + 1);
    scripts[static_cast<std::size_t>(i)].Description = "one of many scripts";
    scripts[static_cast<std::size_t>(i)].Source = "echo many";
  }
  if (const zyn::TStoreResult added = session.AddScripts(scripts); !added) {
    std::cerr << "HoldLibrary: " << added.errorText << "\n";
    return 1;
  }
  return 0;
}

int Hold(zyn::TStoreSession& session, int ms) {
  zyn::TScriptsRecord held;
  held.Name = "Held";
  held.Source = "echo held";
  if (const zyn::TStoreResult added = session.AddScript(held); !added) {
    std::cerr << "HoldLibrary: " << added.errorText << "\n";
    return 1;
  }
  if (session.Db().Exec("BEGIN IMMEDIATE") != 0) {
    std::cerr << "HoldLibrary: the write lock could not be taken\n";
    return 1;
  }
  std::cout << "locked" << std::endl;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  if (session.Db().Exec("COMMIT") != 0) return 1;
  std::cout << "released" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {}
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Usage: HoldLibrary DIR seed | DIR many N | DIR hold MS\n";
    return 2;
  }
  TQuietListener listener;
  zyn::TStoreConfig config;
  config.directory = argv[1];
  zyn::TStoreSession session(config, listener);
  if (!session.Open(zyn::fiScripts) || !session.Open(zyn::fiTypes)) return 1;
  const std::string_view mode = argv[2];
  int code = 2;
  if (mode == "seed") code = Seed(session);
  if (mode == "many" && argc > 3) code = Many(session, std::atoi(argv[3]));
  if (mode == "hold" && argc > 3) code = Hold(session, std::atoi(argv[3]));
  session.Close(zyn::fiTypes);
  session.Close(zyn::fiScripts);
  return code;
}
