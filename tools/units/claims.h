// Who may change a split folder, and who runs a unit: the folder's lock and
// the NAME.running mark.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/units/work.h"

namespace tilesmith::units {

// Changes to the plan and claims of units, one process at a time: a POSIX
// lock on WORK/.lock, which network file systems pass on to other hosts.
// Without locking the work goes on: the exclusive NAME.running still keeps
// two runs of a unit apart. A link or a special file planted at .lock is
// refused: it is never followed nor waited on.
class FolderLock {
 public:
  explicit FolderLock(const WorkDir& w);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Empty when the lock is held, or cannot be had on this file system.
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

// NAME.running, made exclusively: one process at a time runs or splits a
// unit. It is written whole under a temporary name and linked into place, so
// it is never seen empty; it holds the host, the pid and the process's start.
// A mark that is no regular file, one left empty for kEmptyMarkAge, and one
// of a process of this host that is gone (its pid free, or used by a process
// that started later) are taken over; one of another host is the user's to
// judge.
class RunningMark {
 public:
  RunningMark() = default;
  ~RunningMark();
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

  // kOk, kBadInput when another process holds the unit, or kNotWritten.
  // Called under the folder's lock, so that two claims of a dead process's
  // mark cannot both succeed.
  int claim(const fs::path& path, std::string& why);
  void release();

 private:
  // kOk when the mark is made, kBadInput when the name is taken.
  int make(const fs::path& path, const std::string& text, std::string& why);
  // Whether the mark at path may be taken over; else who holds it, in taken.
  static bool stale(const fs::path& path, const std::string& me, std::string& taken);

  fs::path path_;
};

// Claims a unit under the folder's lock; kOk, else the status and why.
int claim_unit(const WorkDir& w, const std::string& name, RunningMark& mark, std::string& why);

// Claims a unit to run it, unless it has a result (before the claim, or by
// another process meanwhile). False when it is not to be run, with the exit
// status in `status` after the message (done already: kOk on out; not
// claimed: the error on err). Catch the stop signals before, so that a stop
// never leaves the mark behind.
bool claim_to_run(const WorkDir& w, const std::string& name, RunningMark& mark, int& status, std::ostream& out,
                  std::ostream& err);

}  // namespace tilesmith::units
