/*
 * Keeps two processes from changing one split folder, or running one unit, at the same time. A
 * claim takes the folder's lock, then tries to link a finished mark into place; when the name is
 * taken, the mark there is read and either removed as a leftover, with one more try, or reported
 * with its holder. A claim to run looks for the unit's result both before and after taking the
 * mark. The lock lasts only for the claim, while the mark stays until its object is released or
 * destroyed.
 */
#include "tools/units/claims.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>

#include "puzzle/files/radkovy_vstup.h"
#include "tools/units/support.h"

namespace tilesmith::units {

namespace {

std::string host_name() {
  // One byte is held back from gethostname, so a name cut to fit still ends in a null.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
  return name;
}

}  // namespace

FolderLock::FolderLock(const WorkDir& w) {
  // O_NOFOLLOW makes a symbolic link fail with ELOOP, and O_NONBLOCK keeps the open from waiting
  // on a special file.
  fd_ = ::open(w.lock().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd_ < 0 && errno == ELOOP) {
    why_ = shown(w.lock()) + " is a symbolic link; the lock is never taken through one (remove it)";
  } else if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
    why_ = shown(w.lock()) + " is " + druh_souboru(st.st_mode) + ", not a regular file (remove it)";
  }
  // An open that failed for another reason, such as a read-only folder, leaves why_ empty, so the
  // caller goes on without the lock.
  if (fd_ < 0 || !why_.empty()) return;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // Waits for the present holder; a signal only restarts the wait. Another error ends the loop
  // with neither a lock nor a reason.
  while (::fcntl(fd_, F_SETLKW, &whole) != 0 && errno == EINTR) {
  }
}

FolderLock::~FolderLock() {
  // Closing gives the lock up. POSIX locks belong to the process, so two of these objects in one
  // process do not hold each other off.
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// When the process pid started, in clock ticks since the boot of this
// host; -1 when that cannot be read. With the pid it names one process:
// a pid used again later has another start.
long long process_start(long pid) {
  std::string stat, proc;
  if (!cely_soubor(("/proc/" + std::to_string(pid) + "/stat").c_str(), stat, proc, 4096)) return -1;
  // Field 22; the name in field 2 may hold spaces and parentheses.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // What follows the last parenthesis begins with field 3, so "42 (a) b) S 1" counts S as 3.
  std::istringstream rest(stat.substr(close + 1));
  std::string field;
  for (int k = 3; k <= 22 && rest >> field; ++k)
    if (k == 22) return std::atoll(field.c_str());
  return -1;
}

// An empty mark younger than this may be a claim being written on a file
// system without locks; an older one was left by a run that died at once.
constexpr auto kEmptyMarkAge = std::chrono::seconds(10);

}  // namespace

RunningMark::~RunningMark() { release(); }

int RunningMark::claim(const fs::path& path, std::string& why) {
  const std::string me = host_name();
  const std::string text = "host " + me + "\npid " + std::to_string(::getpid()) + "\nstarted " +
                           std::to_string(process_start(::getpid())) + "\n";
  for (int attempt = 0; attempt < 2; ++attempt) {
    // kBadInput means only that the name is taken; success and a failed write both settle the
    // claim here.
    if (const int st = make(path, text, why); st != kBadInput) return st;
    std::string taken;
    if (attempt == 0 && stale(path, me, taken)) {
      std::error_code ec;
      fs::remove(path, ec);
      if (!ec) continue;
      why = "cannot take over " + shown(path) + ": " + ec.message();
      return kNotWritten;
    }
    why = shown(path) + " says the unit is taken by " + taken + "; remove that file if that process is gone";
    return kBadInput;
  }
  why = "cannot claim " + shown(path);
  return kBadInput;
}

void RunningMark::release() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove(path_, ec);
  path_.clear();
}

int RunningMark::make(const fs::path& path, const std::string& text, std::string& why) {
  // The temporary lies in the same folder because a hard link cannot cross file systems. link
  // fails when the name exists, which makes the claim exclusive.
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    why = "cannot make " + shown(path) + ": " + std::strerror(errno);
    return kNotWritten;
  }
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const bool closed = ::close(fd) == 0;
  int linked = written && closed ? ::link(temp.c_str(), path.c_str()) : -1;
  int error = errno;
  if (linked != 0 && written && closed && error != EEXIST) {
    // A file system without hard links: made exclusively, written at once.
    const int direct = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    error = errno;
    if (direct >= 0) {
      const bool ok = ::write(direct, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      linked = ::close(direct) == 0 && ok ? 0 : -1;
      error = EIO;
      if (linked != 0) ::unlink(path.c_str());
    }
  }
  ::unlink(temp.c_str());
  if (linked == 0) {
    // Set only once the mark is ours, so release never removes the mark of another process.
    path_ = path;
    return kOk;
  }
  if (error == EEXIST) return kBadInput;
  why = "cannot make " + shown(path) + ": " + std::strerror(written && closed ? error : EIO);
  return kNotWritten;
}

bool RunningMark::stale(const fs::path& path, const std::string& me, std::string& taken) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;  // gone since
  if (!S_ISREG(st.st_mode)) return true;             // no mark of a run: never read, never waited on
  std::string bytes, proc;
  cely_soubor(path.c_str(), bytes, proc, 4096, true);
  std::istringstream in(bytes);
  std::string host, key;
  long pid = 0;
  long long started = -1;
  while (in >> key) {
    if (key == "host") in >> host;
    if (key == "pid") in >> pid;
    if (key == "started") in >> started;
  }
  if (host.empty() || pid <= 0) {
    // The age is taken from whole seconds of the file's time; a time in the future gives a
    // negative age, and the mark stands.
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
    taken = "a process it does not name (written less than " + std::to_string(kEmptyMarkAge.count()) + " s ago)";
    return age >= kEmptyMarkAge;
  }
  taken = "pid " + std::to_string(pid) + " on " + host;
  // A pid can be checked only on its own host.
  if (host != me) return false;
  // Signal 0 only asks whether the process exists. EPERM means that it does, under another user,
  // so only ESRCH frees the mark.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
  const long long now = process_start(pid);
  // With either start unknown (-1) the mark stands. A mark with start 5000 whose pid now shows
  // 9000 belongs to an earlier process.
  return started >= 0 && now >= 0 && now != started;
}

int claim_unit(const WorkDir& w, const std::string& name, RunningMark& mark, std::string& why) {
  const FolderLock lock(w);
  if (!lock.why().empty()) return why = lock.why(), kBadInput;
  return mark.claim(w.file(name, kRunningExt), why);
}

bool claim_to_run(const WorkDir& w, const std::string& name, RunningMark& mark, int& status, std::ostream& out,
                  std::ostream& err) {
  const fs::path result = w.file(name, kResultExt);
  auto done = [&] {
    out << "unit " << name << " is done already: " << shown(result) << '\n';
    status = kOk;
    return false;
  };
  if (present(result)) return done();
  std::string why;
  if (const int st = claim_unit(w, name, mark, why); st != kOk) return status = fail(err, st, why), false;
  // The mark is still held on this return; the caller's object removes it.
  if (present(result)) return done();  // finished by another process meanwhile
  return true;
}

}  // namespace tilesmith::units
