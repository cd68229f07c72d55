// The real file system with one chosen call made to fail, for the failure paths of loading
// and saving that a real disk gives only rarely (a full disk, a failing flush or rename).
#pragma once

#include "common/FileSystem.h"

#include <cerrno>
#include <string>
#include <vector>

namespace zyn::test {

class TFaultyFileSystem : public TFileSystem {
public:
  enum TCall {
    fcOpenRead,
    fcProbeWrite,
    fcCreateNew,
    fcCreateUnnamed,
    fcNameUnnamed,
    fcOpenDirectory,
    fcRead,
    fcWrite,
    fcSync,
    fcClose,
    fcSetMode,
    fcLink,
    fcRename,
    fcOpenWrite,
    fcTruncate,
    fcReserve,
  };

  // The nth use of call (counted from 1) whose path holds pathPart fails with error; paths
  // are not known to calls on an open file, which count every use.
  void Fail(TCall call, int error, int nth = 1, std::string pathPart = {}) {
    faults_.push_back({call, error, nth, std::move(pathPart), 0});
  }
  void Reset() { faults_.clear(); }
  // Off: unnamed files are refused as by a file system that has none.
  void SetUnnamedFiles(bool on) { unnamedFiles_ = on; }
  // Off: names cannot be swapped, as on a file system that cannot.
  void SetExchanges(bool on) { exchanges_ = on; }

  int OpenRead(const std::string& path, int& fd) override {
    if (const int fault = Hit(fcOpenRead, path)) return fault;
    return TFileSystem::OpenRead(path, fd);
  }
  int ProbeWrite(const std::string& path) override {
    if (const int fault = Hit(fcProbeWrite, path)) return fault;
    return TFileSystem::ProbeWrite(path);
  }
  int CreateNew(const std::string& path, mode_t mode, int& fd) override {
    if (const int fault = Hit(fcCreateNew, path)) return fault;
    return TFileSystem::CreateNew(path, mode, fd);
  }
  int CreateUnnamed(const std::string& folder, mode_t mode, int& fd) override {
    if (!unnamedFiles_) return EOPNOTSUPP;
    if (const int fault = Hit(fcCreateUnnamed, folder)) return fault;
    return TFileSystem::CreateUnnamed(folder, mode, fd);
  }
  int NameUnnamed(int fd, const std::string& path) override {
    if (const int fault = Hit(fcNameUnnamed, path)) return fault;
    return TFileSystem::NameUnnamed(fd, path);
  }
  int OpenDirectory(const std::string& path, int& fd) override {
    if (const int fault = Hit(fcOpenDirectory, path)) return fault;
    return TFileSystem::OpenDirectory(path, fd);
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    if (const int fault = Hit(fcRead, {})) return fault;
    return TFileSystem::Read(fd, buffer, size, got);
  }
  int Write(int fd, const char* data, std::size_t size) override {
    if (const int fault = Hit(fcWrite, {})) return fault;
    return TFileSystem::Write(fd, data, size);
  }
  int Sync(int fd) override {
    if (const int fault = Hit(fcSync, {})) return fault;
    return TFileSystem::Sync(fd);
  }
  int Close(int fd) override {
    // A failing close still frees the descriptor, as on Linux.
    const int error = TFileSystem::Close(fd);
    if (const int fault = Hit(fcClose, {})) return fault;
    return error;
  }
  int SetMode(int fd, mode_t mode) override {
    if (const int fault = Hit(fcSetMode, {})) return fault;
    return TFileSystem::SetMode(fd, mode);
  }
  int OpenWrite(const std::string& path, int& fd) override {
    if (const int fault = Hit(fcOpenWrite, path)) return fault;
    return TFileSystem::OpenWrite(path, fd);
  }
  int Truncate(int fd, off_t size) override {
    if (const int fault = Hit(fcTruncate, {})) return fault;
    return TFileSystem::Truncate(fd, size);
  }
  int Reserve(int fd, off_t size) override {
    if (const int fault = Hit(fcReserve, {})) return fault;
    return TFileSystem::Reserve(fd, size);
  }
  int Link(const std::string& from, const std::string& to) override {
    if (const int fault = Hit(fcLink, to)) return fault;
    return TFileSystem::Link(from, to);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (const int fault = Hit(fcRename, to)) return fault;
    return TFileSystem::Rename(from, to);
  }
  // A swap of names is a rename to b as far as faults go.
  int Exchange(const std::string& a, const std::string& b) override {
    if (!exchanges_) return EINVAL;
    if (const int fault = Hit(fcRename, b)) return fault;
    return TFileSystem::Exchange(a, b);
  }

private:
  struct TFault {
    TCall call;
    int error;
    int nth;
    std::string pathPart;
    int seen;
  };

  int Hit(TCall call, const std::string& path) {
    for (TFault& f : faults_) {
      if (f.call != call || path.find(f.pathPart) == std::string::npos) continue;
      if (++f.seen == f.nth) return f.error;
    }
    return 0;
  }

  std::vector<TFault> faults_;
  bool unnamedFiles_ = true;
  bool exchanges_ = true;
};

}  // namespace zyn::test
