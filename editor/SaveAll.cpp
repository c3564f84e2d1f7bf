// Saving every editable table of the rule-table editor at once. The writers only read the store,
// so the files' bytes are made on a few threads side by side, the two big keyword tables in slices
// of their records; then the files go to their temporary files in writing order and replace the
// tables together.
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "Dialogs.h"
#include "Lookup.h"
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

// Runs every job, on up to four threads, taken in the order given (the big ones first, so that
// none is left to run alone at the end); a job's exception comes back from here.
void runAll(const std::vector<Job>& jobs, const std::vector<std::size_t>& order,
            std::vector<Lookup::TableFiles>& results) {
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(jobs.size());
    auto work = [&] {
        for (std::size_t k; (k = next++) < order.size();) {
            const std::size_t j = order[k];
            try {
                jobs[j](results[j]);
            } catch (...) {
                failures[j] = std::current_exception();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

} // namespace

bool Lookup::SaveAll() {
    SortSpells(); // the spell file is written in order
    const Lookup& self = *this;
    constexpr int slices = 4;
    // In writing order; the slices of the two big tables are taken first.
    std::vector<Job> jobs;
    jobs.push_back([&](TableFiles& files) {
        self.SaveRaces(files);
        self.SaveTalents(files);
        self.SaveSkills(files);
    });
    addSlices(jobs, "Disciplines2", 1, table_writers::disciplineEnd(self), slices,
              [&](table_text::Sink& out, int from, int to, bool title) {
                  table_writers::disciplines(out, self, from, to, title);
              });
    jobs.push_back([&](TableFiles& files) { self.SaveCircleAbilities(files); });
    jobs.push_back([&](TableFiles& files) {
        files.emplace_back(
            "Spells", table_writers::bytes([&](table_text::Sink& out) { table_writers::spells(out, self); }));
    });
    jobs.push_back([&](TableFiles& files) { table_writers::weaponsAndArmour(files, self); });
    const std::size_t threadItems = jobs.size();
    addSlices(jobs, "EqThread", 0, table_writers::threadItemEnd(self), slices,
              [&](table_text::Sink& out, int from, int to, bool title) {
                  table_writers::threadItems(out, self, from, to, title);
              });
    const std::size_t afterThreadItems = jobs.size();
    jobs.push_back([&](TableFiles& files) { table_writers::otherEquipment(files, self); });
    jobs.push_back([&](TableFiles& files) { self.SaveKnacks(files); });

    std::vector<std::size_t> order;
    for (std::size_t j = threadItems; j < afterThreadItems; ++j)
        order.push_back(j);
    for (std::size_t j = 0; j < jobs.size(); ++j)
        if (j < threadItems || j >= afterThreadItems) order.push_back(j);
    std::vector<TableFiles> results(jobs.size());
    runAll(jobs, order, results);

    // Slices of one table follow each other and make one file.
    TableFileStream stream(BasePath / "Data");
    const std::string* open = nullptr;
    for (const TableFiles& files : results)
        for (const auto& [table, bytes] : files) {
            if (!open || *open != table) {
                if (open) stream.end();
                stream.begin(table);
                open = &table;
            }
            stream.write(bytes);
        }
    if (open) stream.end();
    const std::string failure = stream.commit();
    if (failure.empty()) return true;
    dialogs().showMessage(failure);
    return false;
}
