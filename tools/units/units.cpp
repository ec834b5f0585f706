#include "tools/units/units.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "puzzle/board/matice.h"
#include "puzzle/board/overeni.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/cover/plocha_kryti.h"
#include "solver/cover/vlakna_kryti.h"
#include "solver/cover/zapis_reseni.h"
#include "solver/search/plocha.h"
#include "solver/search/plocha_slovy.h"
#include "solver/search/reseni_soubor.h"
#include "solver/search/zbyvajici_cas.h"
#include "solver/units/beh_jednotky.h"
#include "solver/units/slouceni.h"
#include "solver/units/vlakna.h"
#include "solver/units/zapis_vysledku.h"
#include "tools/units/cover.h"

namespace tilesmith::units {
namespace {

const char* const kMe = "tilesmith-units: ";
// The rule tilesmith --headless --engine cover searches with.
constexpr PravidloVolby kCoverRule = PravidloVolby::Pritulne;

int fail(std::ostream& err, int status, const std::string& why) {
  err << kMe << why << '\n';
  return status;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::size_t count_units(const std::vector<Polozka>& entries) {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const Polozka& p) { return p.je_jednotka(); }));
}

const char* ending(KonecUseku k) {
  switch (k) {
    case KonecUseku::Vyplneno:
      return "the region was filled";
    case KonecUseku::Hotovo:
      return "a complete solution";
    case KonecUseku::Zbytecne:
      return "not needed";
    default:
      return "searched";
  }
}

// A split cut by size stops with an error beyond this many units.
constexpr std::size_t kMostSizedUnits = 100'000;

// The probes' view of a split: the estimates' sum and the largest, and how
// many units stay above the target (too deep to cut further).
std::string estimate_line(const std::vector<Polozka>& entries, int64_t target) {
  double sum = 0;
  int64_t most = 0;
  std::size_t above = 0;
  for (const Polozka& p : entries) {
    if (!p.je_jednotka() || p.odhad < 0) continue;
    sum += static_cast<double>(p.odhad);
    most = std::max(most, p.odhad);
    above += target > 0 && p.odhad > target;
  }
  char text[160];
  std::snprintf(text, sizeof text, "the probes expect %.3g iterations in the units in all, %.3g in the largest", sum,
                static_cast<double>(most));
  std::string line = text;
  if (above > 0) line += "; " + std::to_string(above) + " stay above the target at the deepest cut";
  return line;
}

// ---- claims and locks ----

std::string host_name() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
  return name;
}

// Changes to the plan and claims of units, one process at a time: a POSIX
// lock on WORK/.lock, which network file systems pass on to other hosts.
// Without locking the work goes on: the exclusive NAME.running still keeps
// two runs of a unit apart. A link or a special file planted at .lock is
// refused: it is never followed nor waited on.
class FolderLock {
 public:
  explicit FolderLock(const WorkDir& w) {
    fd_ = ::open(w.lock().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd_ < 0 && errno == ELOOP) {
      why_ = shown(w.lock()) + " is a symbolic link; the lock is never taken through one (remove it)";
    } else if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
      why_ = shown(w.lock()) + " is " + druh_souboru(st.st_mode) + ", not a regular file (remove it)";
    }
    if (fd_ < 0 || !why_.empty()) return;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_SETLKW, &whole) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Empty when the lock is held, or cannot be had on this file system.
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

// When the process pid started, in clock ticks since the boot of this
// host; -1 when that cannot be read. With the pid it names one process:
// a pid used again later has another start.
long long process_start(long pid) {
  std::string stat, proc;
  if (!cely_soubor(("/proc/" + std::to_string(pid) + "/stat").c_str(), stat, proc, 4096)) return -1;
  // Field 22; the name in field 2 may hold spaces and parentheses.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 1));
  std::string field;
  for (int k = 3; k <= 22 && rest >> field; ++k)
    if (k == 22) return std::atoll(field.c_str());
  return -1;
}

// An empty mark younger than this may be a claim being written on a file
// system without locks; an older one was left by a run that died at once.
constexpr auto kEmptyMarkAge = std::chrono::seconds(10);

// NAME.running, made exclusively: one process at a time runs or splits a
// unit. It is written whole under a temporary name and linked into place, so
// it is never seen empty; it holds the host, the pid and the process's start.
// A mark that is no regular file, one left empty for kEmptyMarkAge, and one
// of a process of this host that is gone (its pid free, or used by a process
// that started later) are taken over; one of another host is the user's to
// judge.
class RunningMark {
 public:
  ~RunningMark() { release(); }
  RunningMark() = default;
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

  // kOk, kBadInput when another process holds the unit, or kNotWritten.
  // Called under the folder's lock, so that two claims of a dead process's
  // mark cannot both succeed.
  int claim(const fs::path& path, std::string& why) {
    const std::string me = host_name();
    const std::string text = "host " + me + "\npid " + std::to_string(::getpid()) + "\nstarted " +
                             std::to_string(process_start(::getpid())) + "\n";
    for (int attempt = 0; attempt < 2; ++attempt) {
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

  void release() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
    path_.clear();
  }

 private:
  // kOk when the mark is made, kBadInput when the name is taken.
  int make(const fs::path& path, const std::string& text, std::string& why) {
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
      path_ = path;
      return kOk;
    }
    if (error == EEXIST) return kBadInput;
    why = "cannot make " + shown(path) + ": " + std::strerror(written && closed ? error : EIO);
    return kNotWritten;
  }

  // Whether the mark at path may be taken over; else who holds it, in taken.
  static bool stale(const fs::path& path, const std::string& me, std::string& taken) {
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
      const auto age = std::chrono::system_clock::now() -
                       std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
      taken = "a process it does not name (written less than " + std::to_string(kEmptyMarkAge.count()) + " s ago)";
      return age >= kEmptyMarkAge;
    }
    taken = "pid " + std::to_string(pid) + " on " + host;
    if (host != me) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    const long long now = process_start(pid);
    return started >= 0 && now >= 0 && now != started;
  }

  fs::path path_;
};

// Claims a unit under the folder's lock; kOk, else the status and why.
int claim_unit(const WorkDir& w, const std::string& name, RunningMark& mark, std::string& why) {
  const FolderLock lock(w);
  if (!lock.why().empty()) return why = lock.why(), kBadInput;
  return mark.claim(w.file(name, kRunningExt), why);
}

// ---- stopping a running unit ----

// A store into a lock-free atomic is safe in a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> g_command{kBez};
constexpr int kCheckpointNow = 2;  // stop, write the checkpoint, go on

extern "C" void on_stop_signal(int) { g_command.store(kZastav); }

class StopSignals {
 public:
  StopSignals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &old_int_);
    ::sigaction(SIGTERM, &sa, &old_term_);
  }
  ~StopSignals() {
    ::sigaction(SIGINT, &old_int_, nullptr);
    ::sigaction(SIGTERM, &old_term_, nullptr);
  }

 private:
  struct sigaction old_int_ {
  }, old_term_{};
};

// Asks for a checkpoint every period, unless a stop was asked for already.
class CheckpointTimer {
 public:
  explicit CheckpointTimer(double minutes) {
    if (minutes > 0) thread_ = std::thread([this, minutes] { tick(std::chrono::duration<double>(minutes * 60)); });
  }
  ~CheckpointTimer() {
    {
      std::lock_guard l(m_);
      done_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void tick(std::chrono::duration<double> period) {
    std::unique_lock l(m_);
    while (!cv_.wait_for(l, period, [this] { return done_; })) {
      int idle = kBez;
      g_command.compare_exchange_strong(idle, kCheckpointNow);
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

// ---- reading a split ----

struct Survey {
  int done = 0, running = 0, stopped = 0, waiting = 0, unneeded = 0;
  int64_t iterations = 0, by_splitter = 0;
  // Units run to their end with their time noted: what the rate is seen from.
  int64_t timed_iterations = 0, timed_ms = 0;
  std::vector<int64_t> progress;  // per entry: iterations of a unit's checkpoint, else 0
};

// Reads every result into the plan's entries (and counts what the folder
// holds); every file read is checked against the plan.
bool survey(const WorkDir& w, Plan& plan, Survey& s, bool with_checkpoints, std::string& why) {
  if (!read_plan(w.plan(), plan, why)) return false;
  s.progress.assign(plan.entries.size(), 0);
  for (std::size_t i = 0; i < plan.entries.size(); ++i) {
    Polozka& p = plan.entries[i];
    if (!p.je_jednotka()) {
      if (__builtin_add_overflow(s.iterations, p.vysledek->kroku, &s.iterations) ||
          __builtin_add_overflow(s.by_splitter, p.vysledek->kroku, &s.by_splitter))
        return why = "the iteration counts add up past 2^63", false;
      continue;
    }
    const bool done = present(w.file(p.jmeno, kResultExt));
    const bool stopped = present(w.file(p.jmeno, kCheckpointExt));
    if (!done && present(w.file(p.jmeno, kRunningExt)))
      ++s.running;
    else if (!done && stopped)
      ++s.stopped;
    else if (!done)
      ++s.waiting;
    if (!done && !(stopped && with_checkpoints)) continue;
    Polozka unit;
    Vysledek v;
    if (!load_unit(w, plan, p.jmeno, unit, why)) return false;
    if (!load_result(w, plan, unit, !done, v, why)) {
      if (!done && !present(w.file(p.jmeno, kCheckpointExt))) continue;  // its run ended meanwhile
      return false;
    }
    if (__builtin_add_overflow(s.iterations, v.kroku, &s.iterations))
      return why = "the iteration counts add up past 2^63", false;
    if (!done) {
      s.progress[i] = v.kroku;
      continue;
    }
    ++s.done;
    if (v.konec == KonecUseku::Zbytecne) ++s.unneeded;
    if (v.konec != KonecUseku::Zbytecne && v.milisekund > 0 &&
        !__builtin_add_overflow(s.timed_iterations, v.kroku, &s.timed_iterations))
      s.timed_ms += v.milisekund;
    p.vysledek = std::move(v);
  }
  return true;
}

// An entry before `unit`, of its first piece, whose result ends that first
// piece (a region filled, or the search complete): the one search never
// reaches the unit. Only results beside it are read; one that cannot be read
// proves nothing, and merge decides in the end. The entry's name, or empty.
std::string ended_before(const WorkDir& w, const Plan& plan, const Polozka& unit) {
  std::string by;
  for (const Polozka& p : plan.entries) {
    if (p.je_jednotka() && p.jmeno == unit.jmeno) break;
    if (p.prvni_prvek != unit.prvni_prvek) continue;
    Polozka earlier;
    Vysledek v;
    std::string why;
    const Vysledek* r = p.je_jednotka() ? nullptr : &*p.vysledek;
    if (p.je_jednotka() && present(w.file(p.jmeno, kResultExt)) && load_unit(w, plan, p.jmeno, earlier, why) &&
        load_result(w, plan, earlier, false, v, why))
      r = &v;
    if (r && (r->konec == KonecUseku::Vyplneno || r->konec == KonecUseku::Hotovo))
      by = (p.je_jednotka() ? "unit " + p.jmeno : std::string("the splitter's own part")) +
           (r->konec == KonecUseku::Hotovo ? " completed the search" : " filled the region");
  }
  return by;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    v.push_back(text.substr(at, end - at));
  return v;
}

std::string names(const std::vector<std::string>& list, std::size_t most) {
  std::string t;
  for (std::size_t i = 0; i < list.size() && i < most; ++i) t += "  " + list[i] + "\n";
  if (list.size() > most) t += "  and " + std::to_string(list.size() - most) + " more\n";
  return t;
}

bool check_pieces(const WorkDir& w, const Zadani& z, std::string& why) {
  std::string bytes;
  if (!read_bytes(w.pieces(), bytes, why)) return why = "the piece file cannot be read: " + why, false;
  if (otisk(bytes) == z.otisk_prvku) return true;
  why = shown(w.pieces()) + " is not the piece file the plan was made with";
  return false;
}

// Every unit file in the folder is an entry of the plan: a plan cut short or
// one of another split does not name them all.
bool every_unit_planned(const WorkDir& w, const Plan& plan, std::string& why) {
  std::set<std::string> planned;
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka()) planned.insert(p.jmeno);
  std::error_code ec;
  for (fs::directory_iterator i(w.units(), ec), end; !ec && i != end; i.increment(ec)) {
    const fs::path f = i->path();
    if (f.extension() == kUnitExt && !planned.count(f.stem().string())) {
      why = shown(f) + " is not in the plan " + shown(w.plan()) + ": the plan is not the one of this folder's units";
      return false;
    }
  }
  if (ec) return why = "cannot list " + shown(w.units()) + ": " + ec.message(), false;
  return true;
}

// The files of new units, and the results of those the splitter ran at once.
// On failure the files written so far are removed.
bool write_units(const fs::path& folder, const Zadani& z, const std::vector<Polozka>& entries, std::string& why) {
  std::vector<fs::path> written;
  auto put = [&](const fs::path& path, const std::string& text) {
    if (!write_file(path, text, why)) return false;
    written.push_back(path);
    return true;
  };
  for (const Polozka& p : entries) {
    if (!p.je_jednotka()) continue;
    if (put(folder / (p.jmeno + kUnitExt), unit_text(z, p)) &&
        (!p.vysledek || put(folder / (p.jmeno + kResultExt), result_text(z, p, *p.vysledek, false))))
      continue;
    std::error_code ec;
    for (const fs::path& f : written) fs::remove(f, ec);
    return false;
  }
  return true;
}

std::string unit_range(const std::vector<Polozka>& entries) {
  std::string first, last;
  for (const Polozka& p : entries)
    if (p.je_jednotka()) (first.empty() ? first : last) = p.jmeno;
  return last.empty() ? first : first + " .. " + last;
}

}  // namespace

std::unique_ptr<Stav> load_pieces(const fs::path& path, std::string& why) {
  auto s = std::make_unique<Stav>();
  if (nacti_hadanku(*s, path.c_str()) != 0) {
    why = "the piece file " + shown(path) + " cannot be read";
    return nullptr;
  }
  return s;
}

namespace {

// Whether WORK can take a new split; reads the piece file into `bytes`, and
// `copy` says whether WORK/zdroj.txt is still to be written. The empty text,
// else why not.
std::string check_split_target(const UnitsCommand& c, const WorkDir& w, std::string& bytes, bool& copy) {
  std::error_code ec;
  if (present(w.plan()))
    return shown(w.root) + " already holds a plan (" + shown(w.plan()) + "); split into a folder of its own";
  if (present(w.root) && !fs::is_directory(w.root, ec)) return shown(w.root) + " is not a folder";
  if (present(w.units()) && !(fs::is_directory(w.units(), ec) && fs::is_empty(w.units(), ec)))
    return shown(w.units()) + " is there but there is no plan (a split cut short?); remove it first";
  std::string why;
  if (!read_bytes(c.pieces, bytes, why)) return "the piece file cannot be read: " + why;
  copy = !present(w.pieces());
  if (!copy) {
    std::string there;
    if (!read_bytes(w.pieces(), there, why) || there != bytes)
      return shown(w.pieces()) + " holds another piece file than " + shown(c.pieces);
  }
  return {};
}

// The unit files go into a folder of their own (written there by
// `write_units`), renamed into place whole; the plan comes last: a WORK
// without it holds no saved work. kOk, else the status after the message.
int place_split(const WorkDir& w, const std::string& bytes, bool copy,
                const std::function<bool(const fs::path&, std::string&)>& write_units, const std::string& plan,
                std::ostream& err) {
  std::error_code ec;
  std::string why;
  const bool made_root = !present(w.root);
  const fs::path staging = w.root / (".units-" + std::to_string(::getpid()));
  bool units_placed = false, pieces_copied = false;
  auto undo = [&](const std::string& reason) {
    std::error_code e;
    fs::remove_all(staging, e);
    if (units_placed) fs::remove_all(w.units(), e);
    if (pieces_copied) fs::remove(w.pieces(), e);
    if (made_root) fs::remove(w.root, e);
    return fail(err, kNotWritten, reason + "; nothing was written");
  };
  fs::create_directories(w.root, ec);
  if (ec) return undo("cannot make the folder " + shown(w.root) + ": " + ec.message());
  fs::remove_all(staging, ec);
  if (!fs::create_directory(staging, ec)) return undo("cannot make the folder " + shown(staging) + ": " + ec.message());
  if (!write_units(staging, why)) return undo(why);
  if (present(w.units())) fs::remove(w.units(), ec);  // empty, as checked
  fs::rename(staging, w.units(), ec);
  if (ec) return undo("cannot rename " + shown(staging) + " to " + shown(w.units()) + ": " + ec.message());
  units_placed = true;
  if (copy) {
    if (!write_file(w.pieces(), bytes, why)) return undo(why);
    pieces_copied = true;
  }
  if (!write_file(w.plan(), plan, why)) return undo(why);
  return kOk;
}

// ---- the cover engine ----

// The pieces as tilesmith --headless --engine cover loads them.
std::unique_ptr<Stav> cover_pieces(const fs::path& path, std::string& why) {
  auto s = std::make_unique<Stav>();
  napln_matici(*s);
  if (nacti_prvky(*s, path.c_str()) != 0) {
    why = "the piece file " + shown(path) + " cannot be read";
    return nullptr;
  }
  return s;
}

const CoverEntry* find_cover_unit(const CoverPlan& plan, const std::string& name) {
  for (const CoverEntry& e : plan.entries)
    if (e.name == name) return &e;
  return nullptr;
}

bool same_cover_entry(const CoverEntry& a, const CoverEntry& b) {
  return a.name == b.name && a.path == b.path && a.nodes_before == b.nodes_before && a.floor == b.floor;
}

// A unit's file (and with `result` its result) read and checked against the plan.
bool load_cover_unit(const WorkDir& w, const CoverPlan& plan, const std::string& name, CoverResult* result,
                     std::string& why) {
  const CoverEntry* e = find_cover_unit(plan, name);
  if (!e) return why = shown(w.plan()) + " has no unit " + name, false;
  const fs::path path = result ? w.file(name, kResultExt) : w.file(name, kUnitExt);
  CoverSetup s;
  CoverEntry unit;
  if (result ? !read_cover_result(path, s, unit, *result, why) : !read_cover_unit(path, s, unit, why)) return false;
  if (!same_cover_setup(s, plan.setup) || !same_cover_entry(unit, *e)) {
    why = shown(path) + " belongs to another plan: its inputs or its entry differ from those of " + shown(w.plan());
    return false;
  }
  return true;
}

// Why a unit's file and its plan cannot go together: one of each engine.
std::string engines_mixed(const WorkDir& w, const std::string& name) {
  const fs::path unit = w.file(name, kUnitExt);
  const bool cover_plan = is_cover_file(w.plan());
  if (!present(unit) || !present(w.plan()) || cover_plan == is_cover_file(unit)) return {};
  return shown(unit) + " is a unit of " + (cover_plan ? "the rule-based search" : "the cover engine") + ", but " +
         shown(w.plan()) + " is a plan of " + (cover_plan ? "the cover engine" : "the rule-based search") +
         ": files of two splits are mixed";
}

int split_cover(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  auto refuse = [&](const std::string& why) { return fail(err, kBadInput, why + "; nothing was written"); };
  std::string bytes, why;
  bool copy = false;
  if (const std::string problem = check_split_target(c, w, bytes, copy); !problem.empty()) return refuse(problem);
  const std::unique_ptr<Stav> s = cover_pieces(c.pieces, why);
  if (!s) return refuse(why);
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(c.inputs));
  const std::size_t wanted = c.units > 0 ? static_cast<std::size_t>(c.units) : 100;
  CoverPlan plan;
  plan.setup = {Zadani{c.inputs, otisk(bytes)}, c.most, c.numbered, static_cast<int>(kCoverRule)};
  plan.depth = hloubka_pro_jednotek(k, kCoverRule, {}, c.depth, wanted);
  std::size_t units = 0;
  for (KusKryti& kus : rozdel_kryti(k, kCoverRule, {}, plan.depth, plan.splitter_nodes)) {
    char name[16] = "";
    if (!kus.je_reseni) std::snprintf(name, sizeof name, "c%05zu", ++units);
    plan.entries.push_back({name, std::move(kus.cesta), kus.uzlu_pred, kus.dno});
  }
  const auto units_into = [&](const fs::path& folder, std::string& failure) {
    for (const CoverEntry& e : plan.entries)
      if (!e.name.empty() && !write_file(folder / (e.name + kUnitExt), cover_unit_text(plan.setup, e), failure))
        return false;
    return true;
  };
  if (const int st = place_split(w, bytes, copy, units_into, cover_plan_text(plan), err); st != kOk) return st;
  out << units << " units of the cover engine rooted at depth " << plan.depth << " in " << shown(w.units()) << " (plan "
      << shown(w.plan()) << ")\n";
  if (units < wanted && c.depth == 0 && c.units > 0)
    out << "no depth up to " << plan.depth << " gives " << wanted << " units\n";
  out << "the splitter ran " << plan.splitter_nodes << " nodes itself and found " << plan.entries.size() - units
      << " solutions above the cut; unit sizes are not estimated\n";
  return kOk;
}

int list_cover(const WorkDir& w, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  std::string why, text;
  if (!read_cover_plan(w.plan(), plan, why)) return fail(err, kBadInput, why);
  for (const CoverEntry& e : plan.entries)
    if (!e.name.empty() && !present(w.file(e.name, kResultExt))) text += w.file(e.name, kUnitExt).string() + "\n";
  out << text;
  return kOk;
}

// Keeps a unit's first solutions, as the threads' units do; stops on a signal.
class CoverUnitRun : public PozorovatelKryti {
 public:
  CoverUnitRun(const Resitel& r, const CoverSetup& s, CoverResult& v) : r_(r), s_(s), v_(v) {}
  bool reseni(std::span<const int32_t> m) override {
    if (static_cast<int64_t>(v_.kept.size()) < cover_kept(s_)) {
      v_.kept.emplace_back(m.begin(), m.end());
      v_.nodes_at.push_back(r_.citace().uzlu);
    }
    return s_.most == 0 || r_.citace().reseni < s_.most;
  }
  bool pokracovat() override { return g_command.load() != kZastav; }

 private:
  const Resitel& r_;
  const CoverSetup& s_;
  CoverResult& v_;
};

int run_cover(const WorkDir& w, const std::string& name, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  std::string why;
  if (!read_cover_plan(w.plan(), plan, why) || !load_cover_unit(w, plan, name, nullptr, why) ||
      !check_pieces(w, plan.setup.zadani, why))
    return fail(err, kBadInput, why);
  const fs::path result = w.file(name, kResultExt);
  auto done = [&] {
    out << "unit " << name << " is done already: " << shown(result) << '\n';
    return kOk;
  };
  if (present(result)) return done();
  g_command.store(kBez);
  StopSignals signals;  // before the mark, so that a stop never leaves it behind
  RunningMark mark;
  if (const int st = claim_unit(w, name, mark, why); st != kOk) return fail(err, st, why);
  if (present(result)) return done();  // finished by another process meanwhile
  const std::unique_ptr<Stav> s = cover_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(plan.setup.zadani.vstupy));
  const CoverEntry& unit = *find_cover_unit(plan, name);
  Resitel r(k, static_cast<PravidloVolby>(plan.setup.rule));
  if (why = r.nastav(unit.path); !why.empty())
    return fail(err, kBadInput, "unit " + name + " does not fit the puzzle of its plan: " + why);
  CoverResult v;
  CoverUnitRun watch(r, plan.setup, v);
  const KonecKryti end = r.hledej(watch, unit.floor);
  if (end == KonecKryti::Zastaveno) {
    out << "unit " << name << " stopped after " << r.citace().uzlu
        << " nodes; the cover engine keeps no checkpoint of a unit: the same command runs it again from its start\n";
    return kStopped;
  }
  v.enough = end == KonecKryti::DostReseni;
  v.nodes = r.citace().uzlu;
  v.solutions = r.citace().reseni;
  if (!write_file(result, cover_result_text(plan.setup, unit, v), why)) return fail(err, kNotWritten, why);
  out << "unit " << name << ": " << v.solutions << " solutions after " << v.nodes << " nodes; result " << shown(result)
      << '\n';
  return kOk;
}

// The one run's outcome from the plan and the results at hand.
struct CoverMerge {
  std::vector<std::string> missing;              // units that decide it, without a result
  std::vector<std::vector<int32_t>> written;     // the solutions the one run writes, in order
  int64_t solutions = 0, nodes = 0, beyond = 0;  // beyond: nodes run in parts the one run never reaches
  int done = 0, running = 0, waiting = 0;
};

// Walks the entries as the threads hand them on (vlakna_kryti.cpp).
bool merge_cover_results(const WorkDir& w, const CoverPlan& plan, const Kryti* k, CoverMerge& m, std::string& why) {
  const CoverSetup& s = plan.setup;
  const auto keep = static_cast<std::size_t>(s.numbered ? s.most : 1);
  int64_t from_units = 0;
  bool decided = false, overflow = false;
  // Counts are bounded where read; their sums are checked all the same.
  auto add = [&](int64_t& to, int64_t n) {
    if (__builtin_add_overflow(to, n, &to) || to > (int64_t{1} << 61)) overflow = true;
  };
  auto take = [&](const std::vector<int32_t>& solution, int64_t nodes) {
    ++m.solutions;
    if (m.written.size() < keep) m.written.push_back(solution);
    if (s.most > 0 && m.solutions == s.most) decided = true, m.nodes = nodes;
  };
  for (const CoverEntry& e : plan.entries) {
    if (e.name.empty()) {
      if (!decided) take(e.path, e.nodes_before + from_units);
      continue;
    }
    const bool has_result = present(w.file(e.name, kResultExt));
    if (!has_result) {
      ++(present(w.file(e.name, kRunningExt)) ? m.running : m.waiting);
      if (!decided) m.missing.push_back(e.name);
      continue;
    }
    ++m.done;
    CoverResult v;
    if (!load_cover_unit(w, plan, e.name, &v, why)) return false;
    if (k)
      for (const auto& solution : v.kept)
        for (const int32_t o : solution)
          if (o >= static_cast<int32_t>(k->moznosti.size()))
            return why = shown(w.file(e.name, kResultExt)) + ": option " + std::to_string(o) + " is not in the puzzle",
                   false;
    if (decided || !m.missing.empty()) {
      add(m.beyond, v.nodes);
      continue;
    }
    for (std::size_t t = 0; t < v.kept.size() && !decided; ++t)
      take(v.kept[t], e.nodes_before + from_units + v.nodes_at[t]);
    if (decided) {
      add(m.beyond, v.nodes - (m.nodes - e.nodes_before - from_units));
      continue;
    }
    if (s.most == 0) add(m.solutions, v.solutions - static_cast<int64_t>(v.kept.size()));
    add(from_units, v.nodes);
    if (overflow) return why = "the node counts of the results add up past 2^63", false;
  }
  if (!decided) add(m.nodes = plan.splitter_nodes, from_units);
  if (overflow) return why = "the node counts of the results add up past 2^63", false;
  if (!m.missing.empty()) m.solutions = 0, m.written.clear();
  return true;
}

int status_cover(const WorkDir& w, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  CoverMerge m;
  std::string why;
  if (!read_cover_plan(w.plan(), plan, why) || !merge_cover_results(w, plan, nullptr, m, why))
    return fail(err, kBadInput, why);
  out << m.done + m.running + m.waiting << " units of the cover engine: " << m.done << " done, " << m.running
      << " running, " << m.waiting << " waiting; " << m.done << " of " << m.done + m.running + m.waiting << " done, "
      << m.running + m.waiting << " left\n";
  if (m.missing.empty())
    out << "merge can decide everything now\n";
  else
    out << "merge needs the results of " << m.missing.size() << " more units\n";
  return kOk;
}

int merge_cover(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  CoverMerge m;
  std::string why;
  if (!read_cover_plan(w.plan(), plan, why) || !check_pieces(w, plan.setup.zadani, why))
    return fail(err, kBadInput, why);
  const std::unique_ptr<Stav> s = cover_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(plan.setup.zadani.vstupy));
  for (const CoverEntry& e : plan.entries)
    for (const int32_t o : e.path)
      if (o >= static_cast<int32_t>(k.moznosti.size()))
        return fail(err, kBadInput, shown(w.plan()) + ": option " + std::to_string(o) + " is not in the puzzle");
  if (!merge_cover_results(w, plan, &k, m, why)) return fail(err, kBadInput, why);
  if (!m.missing.empty()) {
    std::vector<std::string> listed = m.missing;
    out << "not complete: " << m.missing.size() << " units that decide the outcome have no result yet:\n"
        << names(listed, 20) << "nothing was written\n";
    return kIncomplete;
  }
  // Each solution is checked on a board of its own before anything is written.
  for (std::size_t i = 0; i < m.written.size(); ++i) {
    std::vector<Umisteni> stack;
    for (const int32_t o : m.written[i]) stack.push_back(k.moznosti[o].umisteni);
    const KontrolaVyplne check = zkontroluj_zasobnik(*s, stack, oblast_vstupu(plan.setup.zadani.vstupy));
    if (!check.complete())
      return fail(err, kBadInput,
                  "solution " + std::to_string(i + 1) + " of the results is no filling of the area: " +
                      (check.valid() ? "cell " + check.gaps.front() + " is not full" : check.problems.front()) +
                      "; nothing was written");
  }
  const fs::path dir = c.out;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return fail(err, kNotWritten, "cannot make the folder " + shown(dir));
  std::string written;
  for (std::size_t i = 0; i < m.written.size(); ++i) {
    const std::string file = plan.setup.numbered ? "cover_" + std::to_string(i + 1) + ".txt" : kVychoziReseni;
    if (std::string failure; !uloz_reseni(k, m.written[i], (dir / file).string(), failure))
      return fail(err, kNotWritten, failure);
    written += " " + file;
  }
  out << m.beyond << " further nodes were run in parts the one run never reaches\n";
  out << (written.empty() ? "wrote nothing into " + shown(dir) : "wrote into " + shown(dir) + ":" + written) << '\n';
  out << "area: " << plocha_slovy(plan.setup.zadani.vstupy) << '\n';
  if (plan.setup.most == 0)
    out << "solutions: " << m.solutions << " after " << m.nodes << " nodes, as the one run counts them\n";
  else
    out << m.solutions << " solution" << (m.solutions == 1 ? "" : "s") << " after " << m.nodes
        << " nodes, as the one run counts them\n";
  return kOk;
}

}  // namespace

int split_work(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  if (c.cover) return split_cover(c, out, err);
  const WorkDir w{c.work};
  auto refuse = [&](const std::string& why) { return fail(err, kBadInput, why + "; nothing was written"); };
  std::string bytes, why;
  bool copy = false;
  if (const std::string problem = check_split_target(c, w, bytes, copy); !problem.empty()) return refuse(problem);
  std::unique_ptr<Stav> s = load_pieces(c.pieces, why);
  if (!s) return refuse(why);
  auto helper = std::make_unique<Stav>(*s);
  nastav_vstupy(*helper, c.inputs);
  if (!c.resume.empty()) {
    if (je_zaloha(c.resume))
      return refuse(shown(c.resume) + " is a checkpoint of tilesmith --headless --threads: go on with that");
    if (!nacti_reseni(*s, c.resume.c_str(), &why)) return refuse("the file to resume from cannot be read: " + why);
  }
  // By depth: without one, the shallowest giving enough units (the splitter
  // runs everything above the cut, so deeper costs more). Depths count from
  // the resumed stack (on an empty board, from the top).
  const bool by_size = c.unit_iterations > 0;
  const std::size_t wanted = c.units > 0 ? static_cast<std::size_t>(c.units) : 100;
  int depth = c.depth > 0 ? c.depth : (s->stupen > 0 || by_size ? 1 : 2);
  const int deepest = c.depth > 0 || by_size ? depth : depth + 5;
  auto copy_of = std::make_unique<Stav>();
  Rozdeleni r;
  for (;; ++depth) {
    *copy_of = *s;
    JakDelit how;
    how.hloubka = depth;
    if (by_size) {
      how.cil = static_cast<double>(c.unit_iterations);
      how.nejvice_jednotek = kMostSizedUnits;
    }
    r = rozdel_hledani(*copy_of, c.inputs, *helper, how);
    if (!r.chyba.empty()) return refuse("the search cannot be split: " + r.chyba);
    if (c.depth > 0 || by_size || count_units(r.polozky) >= wanted || depth >= deepest) break;
  }
  // Cut by depth, the units are estimated too, for status.
  odhadni_jednotky(*helper, r, JakDelit{}.sond);

  const Plan plan{Zadani{c.inputs, otisk(bytes)}, std::move(r.polozky)};
  const auto units_into = [&](const fs::path& folder, std::string& failure) {
    return write_units(folder, plan.zadani, plan.entries, failure);
  };
  if (const int st = place_split(w, bytes, copy, units_into, plan_text(plan), err); st != kOk) return st;

  const std::size_t units = count_units(plan.entries);
  std::size_t ran = 0;
  int64_t by_splitter = 0;
  for (const Polozka& p : plan.entries) {
    if (p.je_jednotka() && p.vysledek) ++ran;
    if (!p.je_jednotka()) by_splitter += p.vysledek->kroku;
  }
  if (by_size)
    out << units << " units of at most about " << c.unit_iterations << " iterations each, as the probes expect, in "
        << shown(w.units()) << " (plan " << shown(w.plan()) << ")\n";
  else
    out << units << " units rooted at depth " << depth << " in " << shown(w.units()) << " (plan " << shown(w.plan())
        << ")\n";
  if (units < wanted && c.depth == 0 && c.units > 0)
    out << "no depth up to " << depth << " gives " << wanted << " units\n";
  out << "the splitter ran " << by_splitter << " iterations itself";
  if (ran > 0) out << " and " << ran << " of the units, whose results are written";
  out << '\n' << estimate_line(plan.entries, c.unit_iterations) << '\n';
  return kOk;
}

int list_units(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  if (is_cover_file(w.plan())) return list_cover(w, out, err);
  Plan plan;
  std::string why;
  if (!read_plan(w.plan(), plan, why)) return fail(err, kBadInput, why);
  std::string text;
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka() && !present(w.file(p.jmeno, kResultExt))) text += w.file(p.jmeno, kUnitExt).string() + "\n";
  out << text;
  return kOk;
}

int run_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  WorkDir w;
  std::string name, why;
  if (!locate_unit(c.unit, w, name, why)) return fail(err, kBadInput, why);
  if (!present(w.file(name, kUnitExt)) && present(w.units() / (name + kUnitExt + kAsideExt)))
    return fail(err, kBadInput,
                "unit " + name + " was split further: its parts are in the plan (tilesmith-units list)");
  if (const std::string mixed = engines_mixed(w, name); !mixed.empty()) return fail(err, kBadInput, mixed);
  if (is_cover_file(w.plan())) return run_cover(w, name, out, err);
  Plan plan;
  Polozka unit;
  if (!read_plan(w.plan(), plan, why) || !load_unit(w, plan, name, unit, why) || !check_pieces(w, plan.zadani, why))
    return fail(err, kBadInput, why);
  const fs::path result = w.file(name, kResultExt), checkpoint = w.file(name, kCheckpointExt);
  auto done = [&] {
    out << "unit " << name << " is done already: " << shown(result) << '\n';
    return kOk;
  };
  if (present(result)) return done();

  g_command.store(kBez);
  StopSignals signals;  // before the mark, so that a stop never leaves it behind
  RunningMark mark;
  if (const int st = claim_unit(w, name, mark, why); st != kOk) return fail(err, st, why);
  if (present(result)) return done();  // finished by another process meanwhile
  if (!present(w.file(name, kUnitExt)))
    return fail(err, kBadInput, "unit " + name + " was split further meanwhile: its parts are in the plan");
  std::optional<Vysledek> so_far;
  if (present(checkpoint)) {
    if (!load_result(w, plan, unit, true, so_far.emplace(), why)) return fail(err, kBadInput, why);
  }
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);

  // A unit the one search never reaches ends at once; its result keeps the
  // iterations an earlier run of it spent.
  if (const std::string by = ended_before(w, plan, unit); !by.empty()) {
    Vysledek v;
    v.konec = KonecUseku::Zbytecne;
    v.kroku = so_far ? so_far->kroku : 0;
    v.milisekund = so_far ? std::max<int64_t>(so_far->milisekund, 0) : 0;
    if (!write_file(result, result_text(plan.zadani, unit, v, false), why)) return fail(err, kNotWritten, why);
    std::error_code ec;
    fs::remove(checkpoint, ec);
    out << "unit " << name << " is not needed: " << by << " earlier in its first piece; result " << shown(result)
        << '\n';
    return kOk;
  }

  BehJednotky how;
  how.prikaz = &g_command;
  CheckpointTimer timer(c.checkpoint_minutes);
  const int64_t ms_before = so_far ? std::max<int64_t>(so_far->milisekund, 0) : 0;
  const auto began = std::chrono::steady_clock::now();
  for (;;) {
    const Zacatek start = so_far ? *so_far->pokracovani : unit.zacatek;
    std::optional<Vysledek> v = spust_jednotku(*s, start, so_far ? &*so_far : nullptr, how, &why);
    if (!v) return fail(err, kBadInput, "unit " + name + " cannot be built: " + why);
    v->milisekund =
        ms_before +
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
    if (v->konec != KonecUseku::Zastaveno) {
      so_far = std::move(v);
      break;
    }
    int asked = kCheckpointNow;
    const bool periodic = g_command.compare_exchange_strong(asked, kBez);
    const bool written = write_file(checkpoint, result_text(plan.zadani, unit, *v, true), why);
    const std::string after = std::to_string(v->kroku) + " iterations";
    if (!periodic) {
      if (!written) return fail(err, kNotWritten, "unit " + name + " stopped after " + after + ", but " + why);
      out << "unit " << name << " stopped after " << after << "; checkpoint " << shown(checkpoint)
          << ": the same command goes on from it\n";
      return kStopped;
    }
    if (written)
      err << kMe << name << ": checkpoint after " << after << '\n';
    else
      err << kMe << why << "; the unit goes on\n";
    so_far = std::move(v);
  }
  if (!write_file(result, result_text(plan.zadani, unit, *so_far, false), why)) return fail(err, kNotWritten, why);
  std::error_code ec;
  fs::remove(checkpoint, ec);
  out << "unit " << name << ": " << ending(so_far->konec) << " after " << so_far->kroku << " iterations; result "
      << shown(result) << '\n';
  return kOk;
}

int resplit_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  WorkDir w;
  std::string name, why;
  if (!locate_unit(c.unit, w, name, why)) return fail(err, kBadInput, why);
  if (!present(w.file(name, kUnitExt)) && present(w.units() / (name + kUnitExt + kAsideExt)))
    return fail(err, kBadInput, "unit " + name + " was split further already");
  if (is_cover_file(w.plan()) || is_cover_file(w.file(name, kUnitExt)))
    return fail(err, kBadInput,
                "resplit does not take units of the cover engine: split the work again with a greater --depth");
  const FolderLock lock(w);  // held to the end: the plan is read and rewritten
  if (!lock.why().empty()) return fail(err, kBadInput, lock.why());
  Plan plan;
  Polozka unit;
  if (!read_plan(w.plan(), plan, why) || !load_unit(w, plan, name, unit, why) || !check_pieces(w, plan.zadani, why))
    return fail(err, kBadInput, why);
  const fs::path checkpoint = w.file(name, kCheckpointExt);
  if (present(w.file(name, kResultExt)))
    return fail(err, kBadInput, "unit " + name + " is done: nothing is left to split");
  RunningMark mark;
  if (const int st = mark.claim(w.file(name, kRunningExt), why); st != kOk)
    return fail(err, st, "unit " + name + " cannot be split while it runs: " + why);
  const bool stopped = present(checkpoint);
  if (stopped && (c.depth > 0 || c.units > 0))
    return fail(err, kBadInput,
                "a stopped unit is split at every level of its stack: --depth and --units do not apply");
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);

  Rozdeleni r;
  if (stopped) {
    Vysledek so_far;
    if (!load_result(w, plan, unit, true, so_far, why)) return fail(err, kBadInput, why);
    r = rozdel_zbytek(*s, unit, so_far, name);
  } else {
    auto helper = std::make_unique<Stav>(*s);
    int depth = c.depth > 0 ? c.depth : 1;
    const int deepest = c.units > 0 ? 6 : depth;
    for (;; ++depth) {
      JakDelit how;
      how.hloubka = depth;
      how.predpona = name;
      r = rozdel_jednotku(*s, unit.zacatek, *helper, how);
      if (!r.chyba.empty() || c.units == 0 || count_units(r.polozky) >= static_cast<std::size_t>(c.units) ||
          depth >= deepest)
        break;
    }
  }
  if (!r.chyba.empty()) return fail(err, kBadInput, "unit " + name + " cannot be split: " + r.chyba);

  if (!write_units(w.units(), plan.zadani, r.polozky, why))
    return fail(err, kNotWritten, why + "; the plan is unchanged");
  Plan changed{plan.zadani, {}};
  for (Polozka& p : plan.entries) {
    if (p.je_jednotka() && p.jmeno == name)
      changed.entries.insert(changed.entries.end(), r.polozky.begin(), r.polozky.end());
    else
      changed.entries.push_back(std::move(p));
  }
  if (!write_file(w.plan(), plan_text(changed), why)) {
    std::error_code ec;
    for (const Polozka& p : r.polozky)
      if (p.je_jednotka()) fs::remove(w.file(p.jmeno, kUnitExt), ec), fs::remove(w.file(p.jmeno, kResultExt), ec);
    return fail(err, kNotWritten, why + "; the plan is unchanged");
  }
  // The plan no longer names the unit; its files stay for the record.
  for (const char* ext : {kUnitExt, kCheckpointExt}) {
    const fs::path from = w.file(name, ext);
    std::error_code ec;
    if (present(from)) fs::rename(from, fs::path(from.string() + kAsideExt), ec);
    if (ec)
      err << kMe << "cannot rename " << shown(from) << " aside: " << ec.message() << " (the plan no longer names it)\n";
  }
  const std::size_t units = count_units(r.polozky);
  std::size_t ran = 0;
  for (const Polozka& p : r.polozky) ran += p.je_jednotka() && p.vysledek;
  if (units == 0)
    out << "unit " << name << " was searched whole while splitting it: nothing is left to run\n";
  else
    out << "unit " << name << " split into " << units << " units (" << unit_range(r.polozky) << ") in "
        << shown(w.units()) << (ran > 0 ? "; " + std::to_string(ran) + " of them run already" : std::string()) << '\n';
  return kOk;
}

// The share of the estimated work settled (done, or no longer needed) and
// the time the rest takes at the rate seen so far, on as many runs at once as
// are running now (at least one).
std::string estimate_status(const Plan& plan, const Survey& s, const Slouceni& m) {
  const std::set<std::string> open(m.chybi.begin(), m.chybi.end());
  double all = 0, left = 0;
  for (std::size_t i = 0; i < plan.entries.size(); ++i) {
    const Polozka& p = plan.entries[i];
    if (!p.je_jednotka()) continue;
    if (p.odhad < 0)
      return "the plan holds no estimates of its units (an earlier version split it): no share done or time left";
    all += static_cast<double>(p.odhad);
    if (open.count(p.jmeno)) left += static_cast<double>(std::max<int64_t>(p.odhad - s.progress[i], 0));
  }
  char text[200];
  const double share = all > 0 ? 100.0 * (all - left) / all : 100.0;
  std::snprintf(text, sizeof text, "estimated: %.1f %% of the units' work settled, %.3g iterations left", share, left);
  std::string line = text;
  if (left <= 0) return line;
  if (s.timed_ms <= 0) return line + "; the time left is known once a unit has run to its end";
  const double rate = 1000.0 * static_cast<double>(s.timed_iterations) / static_cast<double>(s.timed_ms);
  if (rate <= 0) return line;
  const int runs = std::max(s.running, 1);
  std::snprintf(text, sizeof text, " left at %.3g iterations a second per run, %d at once", rate, runs);
  return line + "; about " + doba(left / (rate * runs)) + text;
}

int show_status(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  if (is_cover_file(w.plan())) return status_cover(w, out, err);
  Plan plan;
  Survey s;
  std::string why;
  if (!survey(w, plan, s, true, why)) return fail(err, kBadInput, why);
  const Slouceni m = sluc(plan.entries);
  out << s.done + s.running + s.stopped + s.waiting << " units: " << s.done << " done, " << s.running << " running, "
      << s.stopped << " stopped with a checkpoint, " << s.waiting << " waiting; " << s.done << " of "
      << s.done + s.running + s.stopped + s.waiting << " done, " << s.running + s.stopped + s.waiting << " left\n";
  out << "iterations run so far: " << s.iterations << " (" << s.by_splitter << " by the splitter)";
  if (s.unneeded > 0) out << "; " << s.unneeded << " units ended at once as not needed";
  out << '\n' << estimate_status(plan, s, m) << '\n';
  if (!m.nesedi.empty()) {
    out << "merge cannot use this plan: units ended where the split did not expect them:\n" << names(m.nesedi, 20);
    return kBadInput;
  }
  if (!m.bez_duvodu.empty()) {
    out << "merge cannot use these results: units were left as not needed with no filling of their first piece "
           "before them (remove their .result files and run them):\n"
        << names(m.bez_duvodu, 20);
    return kBadInput;
  }
  const int open = s.running + s.stopped + s.waiting;
  if (m.uplne)
    out << "merge can decide everything now";
  else
    out << "merge needs the results of " << m.chybi.size() << " more units";
  if (open > static_cast<int>(m.chybi.size()))
    out << "; " << open - static_cast<int>(m.chybi.size()) << " units without a result no longer matter";
  out << '\n';
  return kOk;
}

int merge_work(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  if (is_cover_file(w.plan())) return merge_cover(c, w, out, err);
  Plan plan;
  Survey s;
  std::string why;
  if (!survey(w, plan, s, false, why) || !check_pieces(w, plan.zadani, why) || !every_unit_planned(w, plan, why))
    return fail(err, kBadInput, why + "; nothing was written");
  // Every stack a result reports is checked on a board of its own before
  // anything is written.
  const std::unique_ptr<Stav> pieces = load_pieces(w.pieces(), why);
  if (!pieces) return fail(err, kBadInput, why + "; nothing was written");
  for (const Polozka& p : plan.entries) {
    if (!p.vysledek) continue;
    if (std::string bad; !over_vysledek(*pieces, plan.zadani.vstupy, *p.vysledek, bad))
      return fail(err, kBadInput,
                  (p.je_jednotka() ? shown(w.file(p.jmeno, kResultExt))
                                   : shown(w.plan()) + ", the stretch of piece " + std::to_string(p.prvni_prvek)) +
                      ": " + bad + "; nothing was written");
  }
  const Slouceni m = sluc(plan.entries);
  if (m.preteceni)
    return fail(err, kBadInput, "the iteration counts of the results add up past 2^63; nothing was written");
  if (!m.nesedi.empty())
    return fail(err, kBadInput,
                "units ended where the split did not expect them, so the plan cannot be merged:\n" +
                    names(m.nesedi, 20) + "nothing was written");
  if (!m.bez_duvodu.empty())
    return fail(err, kBadInput,
                "units were left as not needed, but no filling of their first piece comes before them; remove "
                "their .result files and run them:\n" +
                    names(m.bez_duvodu, 20) + "nothing was written");
  if (!m.uplne) {
    out << "not complete: " << m.chybi.size() << " units that decide the outcome have no result yet:\n"
        << names(m.chybi, 20) << "nothing was written\n";
    return kIncomplete;
  }
  const fs::path dir = c.out;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return fail(err, kNotWritten, "cannot make the folder " + shown(dir));
  std::vector<std::pair<std::string, const Zasobnik*>> files;
  for (const auto& [n, z] : m.vyplne) files.emplace_back(jmeno_vyplne_v(dir.string(), n, z), &z);
  // big.txt is replaced only by a filling at least as good as the one there.
  const int big_there = zbytek_na_disku(*pieces, plan.zadani.vstupy, (dir / kNejlepsiReseni).c_str());
  if (m.nejlepsi && m.zbytek <= big_there) files.emplace_back(kNejlepsiReseni, &*m.nejlepsi);
  if (m.nejlepsi && m.zbytek > big_there)
    out << shown(dir / kNejlepsiReseni) << " is left as it is: "
        << (big_there < 0 ? std::string("it is no filling of these pieces")
                          : "it holds a better partial filling (" + std::to_string(big_there) + " cells not full, " +
                                std::to_string(m.zbytek) + " here)")
        << '\n';
  files.emplace_back(kVychoziReseni, &m.konec);
  std::string written;
  for (const auto& [file, z] : files) {
    if (!uloz_zasobnik(*z, (dir / file).string(), &why))
      return fail(err, kNotWritten, "cannot write " + shown(dir / file) + ": " + why);
    written += " " + file;
  }
  out << (m.hotovo ? "complete solution: all 209 pieces placed after " : "every first piece tried after ") << m.kroku
      << " iterations, as the one search counts them\n";
  out << m.navic << " further iterations were run in parts the one search never reaches\n";
  out << "wrote into " << shown(dir) << ":" << written << '\n';
  out << "area: " << plocha_slovy(plan.zadani.vstupy) << '\n';
  return kOk;
}

int verify_work(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  if (is_cover_file(w.plan()))
    return fail(err, kBadInput, "verify takes the rule-based search's units; the cover engine's are not run again");
  Plan plan;
  std::string why;
  if (!read_plan(w.plan(), plan, why) || !check_pieces(w, plan.zadani, why)) return fail(err, kBadInput, why);
  // Units left as not needed have nothing to run again (merge checks that a
  // filling comes before them).
  std::vector<std::string> done;
  std::size_t unneeded = 0;
  for (const Polozka& p : plan.entries) {
    if (!p.je_jednotka() || !present(w.file(p.jmeno, kResultExt))) continue;
    Polozka unit;
    Vysledek stored;
    if (!load_unit(w, plan, p.jmeno, unit, why) || !load_result(w, plan, unit, false, stored, why))
      return fail(err, kBadInput, why);
    if (stored.konec == KonecUseku::Zbytecne)
      ++unneeded;
    else
      done.push_back(p.jmeno);
  }
  if (c.sample > 0 && static_cast<std::size_t>(c.sample) < done.size()) {
    std::shuffle(done.begin(), done.end(), std::mt19937_64(std::random_device{}()));
    done.resize(static_cast<std::size_t>(c.sample));
    std::sort(done.begin(), done.end());
  }
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);
  g_command.store(kBez);
  StopSignals signals;
  BehJednotky how;
  how.prikaz = &g_command;
  std::size_t differ = 0;
  for (const std::string& name : done) {
    Polozka unit;
    Vysledek stored;
    if (!load_unit(w, plan, name, unit, why) || !load_result(w, plan, unit, false, stored, why))
      return fail(err, kBadInput, why);
    std::optional<Vysledek> again = spust_jednotku(*s, unit.zacatek, nullptr, how, &why);
    if (!again) return fail(err, kBadInput, "unit " + name + " cannot be built: " + why);
    if (again->konec == KonecUseku::Zastaveno) {
      out << "stopped: " << done.size() << " units to run again, " << differ << " differences so far\n";
      return kStopped;
    }
    again->milisekund = stored.milisekund;  // the time a run takes is no finding
    const std::string a = result_text(plan.zadani, unit, stored, false),
                      b = result_text(plan.zadani, unit, *again, false);
    if (a == b) continue;
    ++differ;
    // The first line that differs, as the files would show it.
    const std::vector<std::string> la = lines_of(a), lb = lines_of(b);
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    err << kMe << "unit " << name << " differs from its result " << shown(w.file(name, kResultExt)) << " at line "
        << i + 1 << ": the result says '" << (i < la.size() ? la[i] : "") << "', a second run '"
        << (i < lb.size() ? lb[i] : "") << "'\n";
  }
  out << done.size()
      << " units run again: " << (differ == 0 ? "every result agrees" : std::to_string(differ) + " differ");
  if (unneeded > 0) out << "; " << unneeded << " not needed were not run";
  out << '\n';
  return differ == 0 ? kOk : kBadInput;
}

int run_command(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  switch (c.action) {
    case Action::Split:
      return split_work(c, out, err);
    case Action::List:
      return list_units(c, out, err);
    case Action::Run:
      return run_unit(c, out, err);
    case Action::Resplit:
      return resplit_unit(c, out, err);
    case Action::Status:
      return show_status(c, out, err);
    case Action::Merge:
      return merge_work(c, out, err);
    case Action::Verify:
      return verify_work(c, out, err);
  }
  return kBadInput;
}

}  // namespace tilesmith::units
