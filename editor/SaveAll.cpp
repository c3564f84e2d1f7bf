// Saving every editable table of the rule-table editor at once. The writers only read the store,
// so the files' bytes are made on a few threads side by side, the two big keyword tables in slices
// of their records, while each file that is ready goes to its temporary file in writing order (a
// table not read whole only once the user has chosen to write it); the files replace the tables
// together.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <sched.h>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "Dialogs.h"
#include "Lookup.h"
#include "RuleTables.h"
#include "TableFileCommit.h"
#include "TableWriters.h"

namespace {

// One piece of work: whole files, or a slice of one, appended to its own list.
using Job = std::function<void(Lookup::TableFiles&)>;

// Slices of first..end-1, a job each, writing that slice of a table; the first one with the title.
template <class WriteSlice>
void addSlices(std::vector<Job>& jobs, const char* table, int first, int end, int slices,
               WriteSlice writeSlice) {
    const int count = std::max(end - first, 0);
    for (int s = 0; s < slices; ++s) {
        const int from = first + count * s / slices, to = first + count * (s + 1) / slices;
        const bool title = s == 0;
        if (!title && from == to) continue;
        jobs.push_back([=](Lookup::TableFiles& files) {
            files.emplace_back(table, table_writers::bytes(
                                          [&](table_text::Sink& out) { writeSlice(out, from, to, title); }));
        });
    }
}

// The processors this process may run on (fewer than the machine's when it is pinned to some).
unsigned usableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// Runs jobs in their order on up to three threads beside the caller, who takes each job's files as
// soon as it is done and runs jobs itself while it waits, so that one processor is enough.
class Jobs {
  public:
    explicit Jobs(std::vector<Job> jobs) : jobs_(std::move(jobs)), slots_(jobs_.size()) {
        const unsigned helpers = std::clamp(usableProcessors(), 1u, 4u) - 1;
        for (unsigned t = 0; t < helpers; ++t) {
            try {
                threads_.emplace_back([this] {
                    while (runNext()) {
                    }
                });
            } catch (const std::system_error&) {
                break; // fewer helpers
            }
        }
    }
    ~Jobs() {
        for (std::thread& thread : threads_)
            thread.join();
    }
    Jobs(const Jobs&) = delete;
    Jobs& operator=(const Jobs&) = delete;

    // The files of job j once it is done; a job's exception comes back from here.
    const Lookup::TableFiles& result(std::size_t j) {
        Slot& slot = slots_[j];
        while (!slot.done.load(std::memory_order_acquire))
            if (!runNext()) slot.done.wait(false, std::memory_order_acquire);
        if (slot.failure) std::rethrow_exception(slot.failure);
        return slot.files;
    }

  private:
    struct Slot {
        Lookup::TableFiles files;
        std::exception_ptr failure;
        std::atomic<bool> done{false};
    };

    bool runNext() {
        const std::size_t j = next_++;
        if (j >= jobs_.size()) return false;
        Slot& slot = slots_[j];
        try {
            jobs_[j](slot.files);
        } catch (...) {
            slot.failure = std::current_exception();
        }
        slot.done.store(true, std::memory_order_release);
        slot.done.notify_all();
        return true;
    }

    std::vector<Job> jobs_;
    std::vector<Slot> slots_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_;
};

} // namespace

bool Lookup::SaveAll(UnreadTables unread) {
    return SaveAll([unread](const std::vector<std::string>&, const std::vector<std::string>&) {
        return std::optional<UnreadTables>(unread);
    });
}

bool Lookup::SaveAll(const UnreadTablesChoice& choose) {
    SortSpells(); // the spell file is written in order
    const Lookup& self = *this;
    constexpr int slices = 4;
    // In writing order, which is also the order they are taken in.
    std::vector<Job> jobs;
    jobs.push_back([&](TableFiles& files) {
        self.SaveRaces(files);
        self.SaveTalents(files);
        self.SaveSkills(files);
    });
    addSlices(jobs, rule_tables::DisciplineTable.texts.file, rule_tables::DisciplineTable.texts.first,
              table_writers::disciplineEnd(self), slices,
              [&](table_text::Sink& out, int from, int to, bool title) {
                  table_writers::disciplines(out, self, from, to, title);
              });
    jobs.push_back([&](TableFiles& files) { self.SaveCircleAbilities(files); });
    jobs.push_back([&](TableFiles& files) {
        files.emplace_back(
            rule_tables::SpellTable.texts.file,
            table_writers::bytes([&](table_text::Sink& out) { table_writers::spells(out, self); }));
    });
    jobs.push_back([&](TableFiles& files) { table_writers::weaponsAndArmour(files, self); });
    addSlices(jobs, rule_tables::ThreadItemTable.texts.file, rule_tables::ThreadItemTable.texts.first,
              table_writers::threadItemEnd(self), slices,
              [&](table_text::Sink& out, int from, int to, bool title) {
                  table_writers::threadItems(out, self, from, to, title);
              });
    jobs.push_back([&](TableFiles& files) { table_writers::otherEquipment(files, self); });
    jobs.push_back([&](TableFiles& files) { self.SaveKnacks(files); });

    const std::size_t count = jobs.size();
    Jobs running(std::move(jobs));

    // Slices of one table follow each other and make one file. The tables read whole go to their
    // temporary files as they come; the others wait in memory for the answer to the question, so
    // that a table left as it is never needs a temporary file of its own.
    struct Waiting {
        std::string table;
        std::vector<std::string_view> parts;
    };
    std::vector<Waiting> waiting;
    std::vector<std::string> whole;
    TableFileStream stream(BasePath / "Data");
    const std::string* open = nullptr;
    for (std::size_t j = 0; j < count; ++j)
        for (const auto& [table, bytes] : running.result(j)) {
            if (!waiting.empty() && waiting.back().table == table) {
                waiting.back().parts.push_back(bytes);
                continue;
            }
            if (open && *open == table) {
                stream.write(bytes);
                continue;
            }
            if (tableReading(table) != FileReading::Whole) {
                waiting.push_back({table, {bytes}});
                continue;
            }
            if (open) stream.end();
            stream.begin(table);
            whole.push_back(table);
            open = &table;
            stream.write(bytes);
        }
    if (open) stream.end();
    // Asked before any failure is said: the answer decides which files are written at all.
    if (!waiting.empty()) {
        std::vector<std::string> unread;
        for (const Waiting& w : waiting)
            unread.push_back(w.table);
        const std::optional<UnreadTables> choice = choose(unread, whole);
        if (!choice) return false; // the temporary files go with the stream
        if (*choice == UnreadTables::Write)
            for (const Waiting& w : waiting) {
                stream.begin(w.table);
                for (const std::string_view part : w.parts)
                    stream.write(part);
                stream.end();
            }
    }
    const std::string failure = stream.commit();
    if (failure.empty()) return true;
    dialogs().showMessage(failure);
    return false;
}
