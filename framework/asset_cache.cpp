#include "asset_cache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "files.h"

namespace sys::cache {

namespace {

using SheetPtr = std::shared_ptr<SheetBands>;

// A band of a sheet is a block mapped of its own (see MapBigBlocks), so each
// goes back to the system the moment its texture rows are made.
constexpr size_t kBandBytes = size_t{1} << 20;

SheetPtr DecodePng(const std::string& path) {
  std::optional<Sheet> sheet = ReadPng(path);
  if (!sheet) return nullptr;
  Premultiply(sheet->rgba);
  return std::make_shared<SheetBands>(InBands(*sheet, kBandBytes));
}

// A few workers draining a queue of decode jobs.
class Workers {
 public:
  void Start(std::deque<std::function<void()>> jobs) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& job : jobs) jobs_.push_back(std::move(job));
    }
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::min<unsigned>(cores - 1, 4);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Drain(); });
  }

  void Join() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.clear();
    }
    threads_.clear();  // jthreads join
  }

 private:
  void Drain() {
    for (;;) {
      std::function<void()> job;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::jthread> threads_;
};

template <typename T>
using Entries = std::map<std::string, std::shared_future<T>>;

std::mutex g_mutex;
Entries<SheetPtr> g_sheets;
Workers g_workers;

// Queues `decode` of `path` and records its future; skipped when already known.
template <typename T>
void Schedule(Entries<T>& entries, const std::string& path, T (*decode)(const std::string&),
              std::deque<std::function<void()>>& jobs) {
  if (entries.count(path)) return;
  auto task = std::make_shared<std::packaged_task<T()>>([path, decode] { return decode(path); });
  entries[path] = task->get_future().share();
  jobs.emplace_back([task] { (*task)(); });
}

struct Found {
  std::string path;
  uintmax_t size;
};

std::vector<Found> DataFiles() {
  std::vector<Found> files;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(DataRoot(), error), end;
  for (; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string extension = it->path().extension().string();
    if (extension != ".png") continue;
    files.push_back({it->path().string(), it->file_size(error)});
  }
  // Smallest first: the font and logo tiles are wanted first, the big
  // backdrop sheet much later.
  std::sort(files.begin(), files.end(),
            [](const Found& a, const Found& b) { return a.size < b.size; });
  return files;
}

// glibc raises its mapping threshold to the size of each mapped block freed,
// so after the first big sheet every later one would come from the heap and
// the decodes in flight together would stay there. A fixed threshold gives
// blocks of kBandBytes and more mappings of their own, returned when freed.
// Fixing it also fixes the heap's trim threshold at 128 KiB, and a frame's
// passing allocations would then be handed back and faulted in again every
// frame: that one is set high instead (a loaded sheet trims explicitly).
void MapBigBlocks() {
  constexpr int kKeptHeapTop = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kBandBytes));
  mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
}

}  // namespace

void PrefetchDataFolder() {
  MapBigBlocks();
  std::deque<std::function<void()>> jobs;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Found& file : DataFiles()) {
      Schedule(g_sheets, file.path, DecodePng, jobs);
    }
  }
  g_workers.Start(std::move(jobs));
}

std::optional<SheetBands> TakePremultipliedPng(const std::string& path) {
  std::shared_future<SheetPtr> pending;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto found = g_sheets.find(path);
    if (found != g_sheets.end()) {
      pending = found->second;
      g_sheets.erase(found);
    }
  }
  const SheetPtr sheet = pending.valid() ? pending.get() : DecodePng(path);
  if (!sheet) return std::nullopt;
  return std::move(*sheet);  // nothing else holds it once it is out of the map
}

void Reset() {
  g_workers.Join();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sheets.clear();
}

}  // namespace sys::cache
